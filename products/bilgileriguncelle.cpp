/*
 * Shows a dialog that applies one set of changes to a list of products at once: the left pane sets
 * a value on every product or raises or lowers sale prices by a rate and an amount, and the right
 * pane takes a first barcode and a first order number for bulk numbering. The product ids are
 * handed over through UrunIDListesiAta before the dialog is built, because the constructor copies
 * them. On the update button the two numbers are checked here, the whole choice is gathered by
 * secimler and checked by kxTopluGuncellemeDenetle, and only then does the work start on the
 * background worker. The panes stay locked until the worker's callback runs, and reject refuses
 * every way of closing meanwhile.
 */
#include "products/bilgileriguncelle.h"

#include "core/ui/tema.h"
#include "products/urunkartiortak.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/tdm.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/combodoldur.h"
#include "core/ui/formbaglama.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Holds the ids between UrunIDListesiAta and the constructor. The constructor copies it without
// clearing it, so a dialog built later without a new call gets the same ids.
QList<int> &bekleyenListe()
{
    static QList<int> liste;
    return liste;
}

// Shared by both barcode type boxes. The left box appends "*" after these entries and the bulk box
// does not, so only the left one offers the star that Label1 asks for on fields to be emptied.
const QStringList kBarkodTipleri = {QString(), QStringLiteral("EAN-8"), QStringLiteral("EAN-13"),
                                    QStringLiteral("CODE39"), QStringLiteral("DİĞER")};

// Sizes are set in pixels, matching the pixel sizes the style sheets give the same widgets.
QFont calibri(int piksel, bool kalin)
{
    QFont yazi(QStringLiteral("Calibri"));
    yazi.setPixelSize(piksel);
    yazi.setBold(kalin);
    return yazi;
}

} // namespace

// Must be called before the dialog is constructed. A call made afterwards does not reach an
// existing dialog, only the next one built.
void TBilgileriGuncelle::UrunIDListesiAta(const QList<int> &idler)
{
    bekleyenListe() = idler;
}

// The ids are copied once here, so they stay fixed for the dialog's whole life.
TBilgileriGuncelle::TBilgileriGuncelle(QWidget *parent) : QDialog(parent), m_urunIDListesi(bekleyenListe())
{
    setObjectName(QStringLiteral("BilgileriGuncelle"));
    // listeyiDoldur reads this property as the first of the two names it passes when filling the
    // group and unit lists.
    setProperty("HelpKeyword", QStringLiteral("tblUrunler"));
    // With no frame there is no title-bar close button, so btnKapat and Escape are the ways out,
    // and reject stops both while an update runs.
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("BİLGİ GÜNCELLEME"));
    arayuzuKur();
}

void TBilgileriGuncelle::arayuzuKur()
{
    setFixedSize(831, 496);
    setStyleSheet(
        KxTema::stil(u"TBilgileriGuncelle { background: @guncellemeZemini; }"
                     u"#pnlUst, #pnlSol, #pnlSag { background: white; }"
                     u"QLabel { color: @koyuMavi; font-size: 14px; }") +
        KxTema::girisKutusu(u"QComboBox, QLineEdit",
                            u"font-size: 15px; min-height: 30px; padding: 0 6px; background: white;") +
        KxTema::acilirOk(u"QComboBox", 28, 16) +
        KxTema::stil(
            u"QComboBox QAbstractItemView { font-size: 15px; }"
            u"QGroupBox { font-size: 14px; font-weight: bold; color: @koyuMavi; border: 1px solid @kenar;"
            u" border-radius: 6px; margin-top: 10px; padding: 10px 8px 6px 8px; }"
            u"QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
            u"QRadioButton { font-size: 14px; color: @koyuMavi; min-height: 30px; }"
            u"QRadioButton::indicator { width: 20px; height: 20px; }") +
        KxTema::beyazDugme(u"#btnKapat", u"font-size: 16px; padding: 0 14px;") +
        KxTema::stil(u"#btnGuncelle { color: @guncelleYazisi; background: @guncelleZemini;"
                     u" border: 2px solid @guncelleKenari; border-radius: 8px; }"
                     u"#btnGuncelle:hover { background: @guncelleUzerinde; }"
                     u"#btnGuncelle:pressed { background: @guncelleBasili; }"));

    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(2, 2, 2, 2);
    dis->setSpacing(2);

    // Top strip: banner, title, close.
    auto *pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    // A plain QWidget paints the white background its style sheet rule gives it only when this
    // attribute is set.
    pnlUst->setAttribute(Qt::WA_StyledBackground);
    pnlUst->setFixedHeight(80);
    auto *ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(12, 8, 12, 8);
    auto *afis = new QLabel(pnlUst);
    afis->setObjectName(QStringLiteral("imgAfis"));
    afis->setPixmap(QIcon(QStringLiteral(":/knsatis.svg")).pixmap(60, 60));
    ust->addWidget(afis);
    auto *cxLabel1 = new QLabel(QStringLiteral("BİLGİ GÜNCELLEME"), pnlUst);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setFont(calibri(33, true));
    cxLabel1->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-size: 33px;"));
    cxLabel1->setAlignment(Qt::AlignCenter);
    ust->addWidget(cxLabel1, 1);
    btnKapat = new QPushButton(Img32().ikon(21), QStringLiteral("Kapat"), pnlUst);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setIconSize(QSize(24, 24));
    btnKapat->setMinimumSize(110, 52);
    // Without this, a focused button in a QDialog could become the default, and Enter in a field
    // would press it.
    btnKapat->setAutoDefault(false);
    ust->addWidget(btnKapat);
    dis->addWidget(pnlUst);

    auto *govde = new QHBoxLayout;
    govde->setSpacing(2);
    dis->addLayout(govde, 1);

    // Left pane: the fields that set one value on every product.
    auto *pnlSol = new QWidget(this);
    // Kept so calismaKilidi can disable the whole pane with a single call.
    m_pnlSol = pnlSol;
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    pnlSol->setAttribute(Qt::WA_StyledBackground);
    pnlSol->setFixedWidth(408);
    auto *sol = new QVBoxLayout(pnlSol);
    sol->setContentsMargins(12, 8, 12, 8);
    sol->setSpacing(4);
    auto *Label1 =
        new QLabel(QStringLiteral("Boşaltmak istediğiniz alanlar için '*' işareti koyunuz"), pnlSol);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(calibri(13, true));
    Label1->setStyleSheet(KxTema::stil(u"color: @uyariYazisi; font-size: 13px; font-weight: bold;"));
    sol->addWidget(Label1);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(6);
    cbGrubu = new QComboBox(pnlSol);
    cbGrubu->setObjectName(QStringLiteral("cbGrubu"));
    cbGrubu->setProperty("HelpKeyword", QStringLiteral("Grubu"));
    // Editable so any value can be typed, "*" included. NoInsert keeps typed text out of the list
    // items, so the list holds only what listeyiDoldur loads.
    cbGrubu->setEditable(true);
    cbGrubu->setInsertPolicy(QComboBox::NoInsert);
    cbGrubu->lineEdit()->setMaxLength(50);
    // Every focus-in refills the list through eventFilter, so values added elsewhere since the
    // last fill show up.
    cbGrubu->installEventFilter(this);
    form->addRow(QStringLiteral("Grubu"), cbGrubu);
    cbBirimi = new QComboBox(pnlSol);
    cbBirimi->setObjectName(QStringLiteral("cbBirimi"));
    cbBirimi->setProperty("HelpKeyword", QStringLiteral("Birimi"));
    cbBirimi->setEditable(true);
    cbBirimi->setInsertPolicy(QComboBox::NoInsert);
    cbBirimi->lineEdit()->setMaxLength(10);
    cbBirimi->installEventFilter(this);
    form->addRow(QStringLiteral("Birimi"), cbBirimi);
    cbBarkodTipi = new QComboBox(pnlSol);
    cbBarkodTipi->setObjectName(QStringLiteral("cbBarkodTipi"));
    // The trailing "*" item lets the barcode type be emptied like the other fields.
    cbBarkodTipi->addItems(kBarkodTipleri + QStringList{QStringLiteral("*")});
    cbBarkodTipi->setToolTip(QStringLiteral("TİPİ"));
    form->addRow(QStringLiteral("Barkod Tipi"), cbBarkodTipi);
    eSiraNo = new QLineEdit(pnlSol);
    eSiraNo->setObjectName(QStringLiteral("eSiraNo"));
    eSiraNo->setMaxLength(11);
    form->addRow(QStringLiteral("Sıra No"), eSiraNo);
    sol->addLayout(form);

    auto *grpGoster = new QGroupBox(QStringLiteral("Satış Ekranında Göster"), pnlSol);
    grpGoster->setObjectName(QStringLiteral("grpSatisEkranindaGoster"));
    auto *gosterSatiri = new QHBoxLayout(grpGoster);
    gosterSatiri->setContentsMargins(8, 4, 8, 2);
    // Buttons get ids 0, 1 and 2 in the order of secenekler, and secimler passes checkedId on.
    // Reordering the texts therefore changes what each choice sends.
    rgSatisEkranindaGoster = new QButtonGroup(this);
    rgSatisEkranindaGoster->setObjectName(QStringLiteral("rgSatisEkranindaGoster"));
    const QStringList secenekler = {QStringLiteral("Göster"), QStringLiteral("Gösterme"),
                                    QStringLiteral("İşlem Yapma")};
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *r = new QRadioButton(secenekler.at(i), grpGoster);
        r->setObjectName(QStringLiteral("rgSatisEkranindaGoster%1").arg(i));
        rgSatisEkranindaGoster->addButton(r, i);
        gosterSatiri->addWidget(r);
    }
    // Id 2, "İşlem Yapma", starts checked. Since the group is exclusive and something is already
    // checked, checkedId never returns -1 here.
    rgSatisEkranindaGoster->button(2)->setChecked(true);
    sol->addWidget(grpGoster);

    auto *grpFiyat = new QGroupBox(QStringLiteral("Satış Fiyatlarını Artır/Azalt"), pnlSol);
    grpFiyat->setObjectName(QStringLiteral("grpFiyat"));
    auto *fiyat = new QFormLayout(grpFiyat);
    fiyat->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fiyat->setVerticalSpacing(6);
    auto *lblFiyatGuncelleBilgi = new QLabel(
        QStringLiteral(
            "NOT: Satış fiyatlarını azaltmak için girilen değerin başına '-'(eksi) işareti koyunuz. "),
        grpFiyat);
    lblFiyatGuncelleBilgi->setObjectName(QStringLiteral("lblFiyatGuncelleBilgi"));
    lblFiyatGuncelleBilgi->setWordWrap(true);
    lblFiyatGuncelleBilgi->setStyleSheet(
        KxTema::stil(u"font-size: 13px; font-weight: normal; color: @bilgiYazisi;"));
    fiyat->addRow(lblFiyatGuncelleBilgi);
    // Typed only: "," or "." is the decimal mark, no grouping is read.
    auto sayiKutusu = [grpFiyat](const QString &ad, const QString &format) {
        auto *k = new KxSayiEdit(grpFiyat);
        k->setObjectName(ad);
        k->gosterimFormatiAta(format);
        k->degerAta(0);
        return k;
    };
    ceKdvOrani = sayiKutusu(QStringLiteral("ceKdvOrani"), kxOranFormati);
    fiyat->addRow(QStringLiteral("Artırılacak % Oran"), ceKdvOrani);
    ceFiyat = sayiKutusu(QStringLiteral("ceFiyat"), kxParaFormati);
    fiyat->addRow(QStringLiteral("Artırılacak Tutar"), ceFiyat);
    sol->addWidget(grpFiyat);
    sol->addStretch(1);
    govde->addWidget(pnlSol);

    // Right pane: the running numbers, then the button that applies everything.
    auto *pnlSag = new QWidget(this);
    m_pnlSag = pnlSag;
    pnlSag->setObjectName(QStringLiteral("pnlSag"));
    pnlSag->setAttribute(Qt::WA_StyledBackground);
    auto *sag = new QVBoxLayout(pnlSag);
    sag->setContentsMargins(12, 8, 12, 12);
    sag->setSpacing(8);

    auto *grpBarkod = new QGroupBox(QStringLiteral("Toplu Ürün Barkodu Oluşturma"), pnlSag);
    grpBarkod->setObjectName(QStringLiteral("grpBarkod"));
    auto *barkod = new QVBoxLayout(grpBarkod);
    barkod->setSpacing(4);
    auto etiket = [](const QString &metin, QWidget *ust) {
        auto *l = new QLabel(metin, ust);
        l->setStyleSheet(QStringLiteral("font-weight: normal;"));
        return l;
    };
    barkod->addWidget(etiket(QStringLiteral("Barkod Tipini Seçiniz"), grpBarkod));
    cbBarkodTipiToplu = new QComboBox(grpBarkod);
    cbBarkodTipiToplu->setObjectName(QStringLiteral("cbBarkodTipiToplu"));
    cbBarkodTipiToplu->addItems(kBarkodTipleri);
    cbBarkodTipiToplu->setToolTip(QStringLiteral("TİPİ"));
    barkod->addWidget(cbBarkodTipiToplu);
    barkod->addWidget(etiket(QStringLiteral("Oluşacak İlk Ürün Barkodunu Giriniz"), grpBarkod));
    eBarkod = new QLineEdit(grpBarkod);
    eBarkod->setObjectName(QStringLiteral("eBarkod"));
    eBarkod->setToolTip(QStringLiteral("2700001"));
    eBarkod->setPlaceholderText(QStringLiteral("2700001"));
    eBarkod->setMaxLength(20);
    barkod->addWidget(eBarkod);
    sag->addWidget(grpBarkod);

    auto *grpSiraNo = new QGroupBox(QStringLiteral("Toplu Sıra No Oluşturma"), pnlSag);
    grpSiraNo->setObjectName(QStringLiteral("grpSiraNo"));
    auto *siraNo = new QVBoxLayout(grpSiraNo);
    siraNo->setSpacing(4);
    siraNo->addWidget(etiket(QStringLiteral("Oluşturulacak İlk Sıra No Giriniz"), grpSiraNo));
    eSiraNoToplu = new QLineEdit(grpSiraNo);
    eSiraNoToplu->setObjectName(QStringLiteral("eSiraNoToplu"));
    eSiraNoToplu->setMaxLength(11);
    siraNo->addWidget(eSiraNoToplu);
    sag->addWidget(grpSiraNo);
    sag->addStretch(1);

    // Img64().ikon(65) and the 72-pixel height make this the dominant control of the right pane.
    btnGuncelle = new QPushButton(Img64().ikon(65), QStringLiteral("Bilgileri Güncelle"), pnlSag);
    btnGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    btnGuncelle->setFont(calibri(27, true));
    btnGuncelle->setIconSize(QSize(40, 40));
    btnGuncelle->setMinimumHeight(72);
    // Same reason as for btnKapat: Enter in a field must not start the update.
    btnGuncelle->setAutoDefault(false);
    sag->addWidget(btnGuncelle);
    govde->addWidget(pnlSag, 1);

    // Shown while the update runs: it moves, so the screen is seen to be alive.
    m_ilerleme = new QProgressBar(this);
    m_ilerleme->setObjectName(QStringLiteral("pbGuncelleme"));
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a percentage,
    // since no step count is ever given.
    m_ilerleme->setRange(0, 0);
    m_ilerleme->setTextVisible(true);
    m_ilerleme->setFormat(QStringLiteral("Güncelleniyor, lütfen bekleyiniz..."));
    m_ilerleme->setAlignment(Qt::AlignCenter);
    m_ilerleme->setFixedHeight(26);
    // Stays hidden until calismaKilidi(true) shows it.
    m_ilerleme->hide();
    dis->addWidget(m_ilerleme);
    // One worker serves the dialog. btnGuncelleClick hands it to the update, and calisiyor asks it
    // whether that update is still running.
    m_isci = new KxArkaPlanSorgusu(this);

    kxBagla(btnGuncelle, &QPushButton::clicked, this, &TBilgileriGuncelle::btnGuncelleClick);
    connect(btnKapat, &QPushButton::clicked, this, &TBilgileriGuncelle::btnKapatClick);
}

// The function-try-block catches an exception from filling the list so it is shown here instead of
// escaping into Qt's event dispatch. Returning false lets the focus event go on.
bool TBilgileriGuncelle::eventFilter(QObject *nesne, QEvent *olay)
try {
    // Only FocusIn on the two editable boxes triggers a fill. Every other event goes to the base
    // filter unchanged.
    if (olay->type() == QEvent::FocusIn && (nesne == cbGrubu || nesne == cbBirimi))
        listeyiDoldur(static_cast<QComboBox *>(nesne));
    return QDialog::eventFilter(nesne, olay);
} catch (...) {
    // The list stays as it was; the box still gets its focus.
    kxYakalananHatayiGoster();
    return false;
}

void TBilgileriGuncelle::listeyiDoldur(QComboBox *kutu)
{
    // Passes the dialog's keyword "tblUrunler" and the box's own keyword ("Grubu" or "Birimi"), so
    // one method serves both boxes.
    kxComboDoldurArkaPlanda(kutu, property("HelpKeyword").toString(),
                            kutu->property("HelpKeyword").toString(), QString(), false, true);
}

// Collects every field exactly as shown, blanks and "*" included, and checks nothing:
// sayilarGecerli and kxTopluGuncellemeDenetle do that. The amount is converted to kuruş, while the
// rate stays a double.
KxTopluGuncelleme TBilgileriGuncelle::secimler() const
{
    KxTopluGuncelleme g;
    g.yuzde = ceKdvOrani->deger();
    g.tutar = KxKurus::liradanYaDaSifir(ceFiyat->deger());
    g.grubu = cbGrubu->currentText();
    g.birimi = cbBirimi->currentText();
    g.barkodTipi = cbBarkodTipi->currentText();
    g.siraNo = eSiraNo->text();
    g.goster = rgSatisEkranindaGoster->checkedId();
    g.barkodTipiToplu = cbBarkodTipiToplu->currentText();
    g.barkod = eBarkod->text();
    g.siraNoToplu = eSiraNoToplu->text();
    return g;
}

// Checks the rate box first, then the amount box, and stops at the first failure with a message
// tied to that box. Returns false without touching anything else.
bool TBilgileriGuncelle::sayilarGecerli()
{
    for (KxSayiEdit *kutu : {ceKdvOrani, ceFiyat}) {
        if (!kutu->okunur()) {
            kxMesaj(QStringLiteral("Geçerli bir sayı giriniz !"), QString(), kutu, 3, 2000);
            return false;
        }
    }
    const double yuzde = ceKdvOrani->deger(), tutar = ceFiyat->deger();
    // Money and a rate take two decimals: a third would be rounded away unseen.
    const auto ikiOndalik = [](double d) { return KxKurus::liradan(d) && KxKurus::liradan(d)->lira() == d; };
    if (!ikiOndalik(yuzde)) {
        kxMesaj(QStringLiteral("Oran en çok iki ondalık haneyle girilir !"), QString(), ceKdvOrani, 3, 2000);
        return false;
    }
    if (!ikiOndalik(tutar)) {
        kxMesaj(QStringLiteral("Tutar en çok iki ondalık haneyle girilir !"), QString(), ceFiyat, 3, 2000);
        return false;
    }
    // A negative amount lowers prices, so the limit applies to its size either way: -50 is checked
    // as 50. The rate gets no upper limit in this method.
    if (!kxFiyatGecerli(std::abs(tutar))) {
        kxMesaj(QStringLiteral("Tutar en çok %1 olabilir !").arg(kxSayiBicimle(kxAzamiFiyat, kxParaFormati)),
                QString(), ceFiyat, 3, 2000);
        return false;
    }
    return true;
}

void TBilgileriGuncelle::btnGuncelleClick()
{
    if (!sayilarGecerli())
        return;
    kxSoru(QStringLiteral(
               "Listedeki tüm kayıtlara belirlediğiniz güncellemeler uygulanacaktır ! \nEmin Misiniz?"),
           true, 6);
    const KxTopluGuncelleme g = secimler();
    // What is refused by the input alone is said at once, before any work starts.
    try {
        // Throws KxHata when the ids and choices cannot make a valid update together. The message
        // is shown and no work starts.
        kxTopluGuncellemeDenetle(m_urunIDListesi, g);
    } catch (const KxHata &hata) {
        kxMesaj(hata.mesaj(), QStringLiteral("Hata"), nullptr, 3);
        return;
    }
    // A million products take seconds: the update runs on a worker connection while the window shows
    // its progress and takes no input, and the screen keeps running.
    calismaKilidi(true);
    // The callback runs when the worker ends. It unlocks the window first, so the form works again
    // whether the update failed or succeeded.
    kxBilgileriGuncelleArkaPlanda(*m_isci, m_urunIDListesi, g, [this](const QString &hata) {
        calismaKilidi(false);
        if (!hata.isEmpty()) {
            // Nothing was changed: the window stays open so the input can be corrected.
            kxSonHataAta(hata);
            kxMesaj(hata, QStringLiteral("Hata"), nullptr, 3);
            return;
        }
        kxMesaj(QStringLiteral("Bilgiler güncellendi."), QStringLiteral("Bilgi"), nullptr, 4);
        // Goes through reject like any close.
        close();
    });
}

bool TBilgileriGuncelle::calisiyor() const
{
    return m_isci->calisiyor();
}

void TBilgileriGuncelle::calismaKilidi(bool kilitli)
{
    // The progress bar lies outside both panes, so it stays usable. btnKapat sits in the top
    // strip, so it is listed separately.
    for (QWidget *w : {m_pnlSol, m_pnlSag, static_cast<QWidget *>(btnKapat)})
        w->setEnabled(!kilitli);
    m_ilerleme->setVisible(kilitli);
}

// QDialog's close event calls reject, so Escape, close() and btnKapat all end here.
void TBilgileriGuncelle::reject()
{
    // Closing mid-way would cut the update short: it ends by itself.
    if (calisiyor())
        return;
    QDialog::reject();
}

void TBilgileriGuncelle::btnKapatClick()
{
    // Refused by reject while an update runs, though calismaKilidi has also disabled this button
    // by then.
    close();
}
