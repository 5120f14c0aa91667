/*
 * Shows a modal, frameless window that lists the completed sales of a date range, with the lines
 * and the description of the sale the grid shows. actAramaYapExecute reopens the list query for
 * ilkTarih to sonTarih, and satirlariGoster then loads the lines of the shown document into the
 * second query. m_satirlariGosterilen remembers whose lines are loaded, so scrolling queries again
 * only when the shown document changes. Opening a sale and printing a receipt go through the
 * satisiAc and fisYazdir callbacks, the list report goes through kxRaporHazirla, and FormClose
 * stores both grid layouts once on closing.
 */
#include "records/satislistesi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/services/gridayar.h"
#include "core/text/bicim.h"
#include "core/text/tarih.h"
#include "core/ui/ekranklavyesi.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "core/ui/tema.h"
#include "records/satiskayitlari.h"
#include "records/tariharaligi.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace KxKayitGorunumu;

namespace {

// View names of the two grids; each column's name is the view name followed by its field, as the
// panel methods build them.
const QString listeGorunumu = QStringLiteral("gSatisDBTableView1");
const QString satirGorunumu = QStringLiteral("gridSatisHrDBTableView1");

// Column indexes of the sales grid, in the order of the columns given to it in solPanelKur;
// esnekSutun and the footers use them, so they must keep that order.
enum ListeSutunu
{
    lsID,
    lsTarih,
    lsTahsilatTipi,
    lsAraToplam,
    lsAciklama,
    lsIndirimTutari,
    lsGenelToplam
};
// Column indexes of the lines grid, in the order of its columns in sagPanelKur.
enum SatirSutunu
{
    ssUrunID,
    ssEvrakID,
    ssUrunAdi,
    ssMiktari,
    ssFiyati,
    ssTutari
};

} // namespace

// Both queries use the main connection kxAnaDBAdi and are children of the dialog. They get their
// SQL before arayuzuKur, because the grids are built over them.
TSatisListesi::TSatisListesi(QWidget *parent)
    : QDialog(parent), m_qrSatisListesi(new KxSorgu(this, kxAnaDBAdi)),
      m_qrSatisHr(new KxSorgu(this, kxAnaDBAdi))
{
    setObjectName(QStringLiteral("SatisListesi"));
    // Not shown (the window has no frame), but it names the grid layouts.
    setWindowTitle(QStringLiteral("SatisListesi"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(1024, 768);
    m_qrSatisListesi->setObjectName(QStringLiteral("qrSatisListesi"));
    m_qrSatisListesi->sqlAta(kxSatisListesiSql());
    m_qrSatisHr->setObjectName(QStringLiteral("qrSatisHr"));
    m_qrSatisHr->sqlAta(kxSatisHrSql());
    arayuzuKur();
    // The lines and the detail follow the sale the grid shows, never one its filters hide.
    kxBagla(m_gSatis, &KxListeIzgarasi::gosterilenDegisti, this, &TSatisListesi::qrSatisListesiAfterScroll);
    eylemleriKur();
    // FormCreate comes last: it uses the combo, the date editors and both grids built above, and
    // it runs the first listing.
    FormCreate();
}

TSatisListesi::~TSatisListesi() = default;

// ---------------------------------------------------------------------------------------------------
// Building the window

void TSatisListesi::arayuzuKur()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setStyleSheet(KxTema::stil(u"#SatisListesi { border: 1px solid @koyuMavi; }"));

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(1, 1, 1, 1);
    dikey->setSpacing(0);

    // The cast relies on ustSerit giving the strip a horizontal box layout.
    QWidget *serit = ustSerit(this);
    auto *ust = static_cast<QHBoxLayout *>(serit->layout());
    btnKlavye = ustDugme(serit, "btnKlavye", QStringLiteral("Klavye"), 77);
    btnKlavye->setCheckable(true);
    btnKlavye->setFixedWidth(71);
    ust->addWidget(btnKlavye);
    auto *logo = new QLabel(serit);
    logo->setPixmap(Img64().pixmap(84).scaled(52, 52, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ust->addWidget(logo);
    lblBaslik = baslik(serit, QStringLiteral("SATIŞ LİSTESİ"), 33);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: white;"));
    ust->addWidget(lblBaslik, 1);
    // Balances the keyboard button and the picture, so the title stands in the middle.
    ust->addSpacing(52);
    btnKapat = ustDugme(serit, "btnKapat", QStringLiteral("Kapat"), 25);
    btnKapat->setFixedWidth(67);
    ust->addWidget(btnKapat);
    dikey->addWidget(serit);

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(6, 6, 6, 6);
    govde->setSpacing(8);
    // The left panel takes the spare width; the right panel has a fixed width of 412.
    govde->addWidget(solPanelKur(), 1);
    govde->addWidget(sagPanelKur());
    dikey->addLayout(govde, 1);

    // The on-screen keyboard sits under the panels and stays hidden until btnKlavye toggles it.
    klavye = new KxEkranKlavyesi(this);
    klavye->setObjectName(QStringLiteral("klavye"));
    klavye->setFixedHeight(180);
    klavye->hide();
    dikey->addWidget(klavye);

    connect(btnKlavye, &QToolButton::clicked, this, &TSatisListesi::btnKlavyeClick);
}

QWidget *TSatisListesi::solPanelKur()
{
    auto *sol = new QWidget(this);
    auto *dikey = new QVBoxLayout(sol);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(4);

    auto *cubuk = new QWidget(sol);
    cubuk->setFixedHeight(82);
    auto *yatay = new QHBoxLayout(cubuk);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(8);
    // One sheet for the combo, the date editors and the group box, set on the bar so that its
    // children take it.
    const QString girisStili =
        KxTema::girisKutusu(u"QComboBox, QDateTimeEdit",
                            u"font-size: 16px; padding: 2px 6px; background: white; min-height: 38px;") +
        KxTema::ayracliAcilirOk(u"QComboBox, QDateTimeEdit", 32) +
        KxTema::stil(
            u"QComboBox QAbstractItemView { font-size: 16px; }"
            u"QGroupBox { font-size: 13px; font-weight: bold; color: @koyuMavi; border: 1px solid @cizgi;"
            u" border-radius: 5px; margin-top: 9px; }"
            u"QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }");
    cubuk->setStyleSheet(girisStili);

    cbListele = new QComboBox(cubuk);
    cbListele->setObjectName(QStringLiteral("cbListele"));
    cbListele->addItems(kxTarihAraligiSecenekleri());
    cbListele->setMinimumWidth(140);
    // The drop-down list is tall enough for seven entries of 36 px.
    cbListele->view()->setMinimumHeight(7 * 36);
    auto *cbKutu = new QVBoxLayout;
    cbKutu->setContentsMargins(0, 18, 0, 4);
    cbKutu->addWidget(cbListele);
    yatay->addLayout(cbKutu);

    auto *grup = new QGroupBox(QStringLiteral("Tarih aralığında Listele"), cubuk);
    auto *grupYatay = new QHBoxLayout(grup);
    grupYatay->setContentsMargins(8, 12, 8, 6);
    grupYatay->setSpacing(6);
    // Date-only editors; the times of the range come from ilkTarih and sonTarih, not from these
    // boxes.
    auto tarihKutusu = [grup](const char *ad) {
        auto *d = new QDateTimeEdit(grup);
        d->setObjectName(QLatin1String(ad));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumWidth(140);
        return d;
    };
    dtpTarih1 = tarihKutusu("dtpTarih1");
    dtpTarih2 = tarihKutusu("dtpTarih2");
    grupYatay->addWidget(dtpTarih1, 1);
    grupYatay->addWidget(dtpTarih2, 1);
    btnArama = new QToolButton(grup);
    btnArama->setObjectName(QStringLiteral("btnArama"));
    btnArama->setText(QStringLiteral("Listele"));
    btnArama->setIcon(Img64().ikon(10));
    btnArama->setIconSize(QSize(24, 24));
    btnArama->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnArama->setMinimumSize(110, 40);
    btnArama->setStyleSheet(KxTema::stil(
        u"QToolButton { background: @parlakMavi; color: white; border: none; border-radius: 5px; font-size: "
        u"15px;"
        u" font-weight: bold; padding: 2px 10px; } QToolButton:pressed { background: @koyuMavi; }"));
    grupYatay->addWidget(btnArama);
    yatay->addWidget(grup, 1);
    dikey->addWidget(cubuk);

    // The sales grid has a filter row and a find prompt, 40 px rows with word wrap, and a
    // stretching description column.
    KxListeIzgarasi::Ayarlar ayar;
    ayar.bulmaIstemi = QStringLiteral("Aramak istediğiniz kelimeyi giriniz.");
    ayar.filtreSatiri = true;
    ayar.satirYuksekligi = 40;
    ayar.kelimeKaydir = true;
    ayar.esnekSutun = lsAciklama;
    const QString g = listeGorunumu;
    m_gSatis = new KxListeIzgarasi(
        g, m_qrSatisListesi,
        {
            {g + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("Fiş No"), true, 44},
            {g + QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("Tarih"), true, 88},
            {g + QStringLiteral("TahsilatTipi"), QStringLiteral("TahsilatTipi"),
             QStringLiteral("Tahsilat Tipi"), true, 74},
            {g + QStringLiteral("AraToplam"), QStringLiteral("AraToplam"), QStringLiteral("Ara Toplam"), true,
             100},
            {g + QStringLiteral("Aciklama"), QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), true,
             100},
            {g + QStringLiteral("IndirimTutari"), QStringLiteral("IndirimTutari"),
             QStringLiteral("İndirim Tutarı"), true, 74},
            {g + QStringLiteral("GenelToplam"), QStringLiteral("GenelToplam"), QStringLiteral("Genel Toplam"),
             true, 112},
        },
        ayar, sol);
    m_gSatis->setObjectName(QStringLiteral("gSatis"));
    // Footers: the money total under GenelToplam, and the row count with its caption under
    // Aciklama.
    m_gSatis->altBilgiAta(
        {{lsGenelToplam, KxListeIzgarasi::AltBilgi::Para, {}},
         {lsAciklama, KxListeIzgarasi::AltBilgi::Sayim, QStringLiteral("Satır Sayısı : ")}});
    dikey->addWidget(m_gSatis, 1);

    // A new range choice recomputes the dates and lists again; a double click opens the shown
    // sale.
    kxBagla(cbListele, &QComboBox::currentIndexChanged, this, &TSatisListesi::cxComboBox1PropertiesChange);
    kxBagla(m_gSatis, &KxListeIzgarasi::ciftTiklandi, this, &TSatisListesi::actSatisAcExecute);
    return sol;
}

QWidget *TSatisListesi::sagPanelKur()
{
    auto *sag = new QWidget(this);
    sag->setFixedWidth(412);
    auto *dikey = new QVBoxLayout(sag);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(6);

    auto *cubuk = new QWidget(sag);
    cubuk->setFixedHeight(80);
    auto *yatay = new QHBoxLayout(cubuk);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(4);
    const QString menuStili = KxTema::menu(15, u"12px 24px 12px 12px");

    // The main part of the button triggers actSatisSil (connected in eylemleriKur), and its arrow
    // opens a menu that holds the delete-all action.
    btnSatisSil =
        dugme(cubuk, "btnSatisSil", QStringLiteral("Satışı Sil"), 9, KxTema::renk(u"kirmiziTuruncu"));
    btnSatisSil->setPopupMode(QToolButton::MenuButtonPopup);
    btnSatisSil->setFixedWidth(100);
    kxSatisSil = new QMenu(btnSatisSil);
    kxSatisSil->setObjectName(QStringLiteral("kxSatisSil"));
    kxSatisSil->setStyleSheet(menuStili);
    btnSatisSil->setMenu(kxSatisSil);
    btnSatisAc = dugme(cubuk, "btnSatisAc", QStringLiteral("Satışı Aç"), 65, KxTema::renk(u"parlakMavi"));
    cxButton1 = dugme(cubuk, "cxButton1", QStringLiteral("Fiş Yazdır"), 58, KxTema::renk(u"celikMavi"));
    cxButton1->setFixedWidth(84);
    btnYazdir = dugme(cubuk, "btnYazdir", QStringLiteral("Liste Yazdır"), 53, KxTema::renk(u"koyuMavi"));
    // The main part and both menu entries all call btnYazdirClick; only the Dizayn entry opens the
    // designer, and the other two preview.
    btnYazdir->setPopupMode(QToolButton::MenuButtonPopup);
    btnYazdir->setFixedWidth(110);
    kxFisYazdir = new QMenu(btnYazdir);
    kxFisYazdir->setObjectName(QStringLiteral("kxFisYazdir"));
    kxFisYazdir->setStyleSheet(menuStili);
    nizlemedeGster = kxFisYazdir->addAction(Img64().ikon(53), QStringLiteral("Önizlemede Göster"));
    nizlemedeGster->setObjectName(QStringLiteral("nizlemedeGster1"));
    Dizayn = kxFisYazdir->addAction(Img64().ikon(59), QStringLiteral("Dizayn"));
    Dizayn->setObjectName(QStringLiteral("Dizayn1"));
    btnYazdir->setMenu(kxFisYazdir);
    for (QToolButton *d : {btnSatisSil, btnSatisAc, cxButton1, btnYazdir})
        yatay->addWidget(d);
    dikey->addWidget(cubuk);

    auto *detay = new QWidget(sag);
    detay->setObjectName(QStringLiteral("pnlDetay"));
    detay->setFixedHeight(128);
    detay->setAttribute(Qt::WA_StyledBackground);
    detay->setStyleSheet(KxTema::stil(u"#pnlDetay { background: white; border: 1px solid @cizgi;"
                                      u" border-radius: 5px; }"));
    auto *detayDikey = new QVBoxLayout(detay);
    detayDikey->setContentsMargins(10, 6, 10, 6);
    detayDikey->setSpacing(2);
    QLabel *detayBaslik = baslik(detay, QStringLiteral("SATIŞ DETAY"), 20);
    detayBaslik->setStyleSheet(KxTema::stil(u"color: @koyuMavi;"));
    detayDikey->addWidget(detayBaslik);
    lblDetayTarih = new QLabel(detay);
    lblDetayTarih->setObjectName(QStringLiteral("lblDetayTarih"));
    lblDetayTarih->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDetayTarih->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-size: 15px; font-weight: bold;"));
    detayDikey->addWidget(lblDetayTarih);
    auto *aciklamaSatiri = new QHBoxLayout;
    auto *aciklamaEtiketi = new QLabel(QStringLiteral("Açıklama:"), detay);
    aciklamaEtiketi->setStyleSheet(
        KxTema::stil(u"color: @aciklamaYazisi; font-size: 14px; font-weight: bold;"));
    aciklamaEtiketi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDetayAciklama = new QLabel(detay);
    lblDetayAciklama->setObjectName(QStringLiteral("lblDetayAciklama"));
    lblDetayAciklama->setWordWrap(true);
    lblDetayAciklama->setTextFormat(Qt::PlainText); // the cashier's description, never markup
    lblDetayAciklama->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDetayAciklama->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-size: 14px;"));
    aciklamaSatiri->addWidget(aciklamaEtiketi, 0, Qt::AlignTop);
    aciklamaSatiri->addWidget(lblDetayAciklama, 1);
    detayDikey->addLayout(aciklamaSatiri, 1);
    dikey->addWidget(detay);

    // The lines grid uses smaller rows and text, and the product name column stretches.
    KxListeIzgarasi::Ayarlar ayar;
    ayar.satirYuksekligi = 34;
    ayar.yaziBoyu = 13;
    ayar.esnekSutun = ssUrunAdi;
    const QString g = satirGorunumu;
    m_gridSatisHr = new KxListeIzgarasi(
        g, m_qrSatisHr,
        {
            {g + QStringLiteral("UrunID"), QStringLiteral("UrunID"), QStringLiteral("Ürün ID"), false},
            {g + QStringLiteral("EvrakID"), QStringLiteral("EvrakID"), QStringLiteral("Fiş No"), false},
            {g + QStringLiteral("UrunAdi"), QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"), true, 124},
            {g + QStringLiteral("Miktari"), QStringLiteral("Miktari"), QStringLiteral("Miktarı"), true, 64},
            {g + QStringLiteral("Fiyati"), QStringLiteral("Fiyati"), QStringLiteral("Fiyatı"), true, 64},
            {g + QStringLiteral("Tutari"), QStringLiteral("Tutari"), QStringLiteral("Tutarı"), true, 100},
        },
        ayar, sag);
    m_gridSatisHr->setObjectName(QStringLiteral("gridSatisHr"));
    // Footers: the amount total, the line count, and the quantity total.
    m_gridSatisHr->altBilgiAta(
        {{ssTutari, KxListeIzgarasi::AltBilgi::Para, {}},
         {ssUrunAdi, KxListeIzgarasi::AltBilgi::Sayim, QStringLiteral("Satır Sayısı : ")},
         {ssMiktari, KxListeIzgarasi::AltBilgi::Miktar, {}}});
    dikey->addWidget(m_gridSatisHr, 1);

    kxBagla(cxButton1, &QToolButton::clicked, this, &TSatisListesi::cxButton1Click);
    // Each handler passes its own sender, which btnYazdirClick uses to choose between design and
    // preview.
    kxBagla(btnYazdir, &QToolButton::clicked, this, [this] { btnYazdirClick(btnYazdir); });
    kxBagla(nizlemedeGster, &QAction::triggered, this, [this] { btnYazdirClick(nizlemedeGster); });
    kxBagla(Dizayn, &QAction::triggered, this, [this] { btnYazdirClick(Dizayn); });
    return sag;
}

void TSatisListesi::eylemleriKur()
{
    // Each action is added to the dialog with a window shortcut context, so its shortcut works
    // anywhere in this window.
    auto eylem = [this](const char *ad, const QString &metin, void (TSatisListesi::*isleyici)()) {
        auto *a = new QAction(metin, this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        kxBagla(a, &QAction::triggered, this, isleyici);
        return a;
    };
    // The close action has no text; it exists for the Escape key and the close button.
    actKapat = eylem("actKapat", QString(), &TSatisListesi::actKapatExecute);
    actKapat->setShortcut(QKeySequence(Qt::Key_Escape));
    actSatisAc = eylem("actSatisAc", QStringLiteral("SATIŞI AÇ"), &TSatisListesi::actSatisAcExecute);
    actSatisSil = eylem("actSatisSil", QStringLiteral("SATIŞI SİL"), &TSatisListesi::actSatisSilExecute);
    actAramaYap = eylem("actAramaYap", QStringLiteral("Arama"), &TSatisListesi::actAramaYapExecute);
    actTumSatislariSil = eylem("actTumSatislariSil", QStringLiteral("Tüm Satışları Sil"),
                               &TSatisListesi::actTumSatislariSilExecute);
    actTumSatislariSil->setIcon(Img64().ikon(9));
    // The delete-all action lives only in the delete button's menu.
    kxSatisSil->addAction(actTumSatislariSil);
    // The buttons keep their own captions.
    connect(btnKapat, &QToolButton::clicked, actKapat, &QAction::trigger);
    connect(btnSatisAc, &QToolButton::clicked, actSatisAc, &QAction::trigger);
    connect(btnSatisSil, &QToolButton::clicked, actSatisSil, &QAction::trigger);
    connect(btnArama, &QToolButton::clicked, actAramaYap, &QAction::trigger);
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void TSatisListesi::FormCreate()
{
    // The blocker stops setting index 0 from firing cxComboBox1PropertiesChange; the dates and the
    // listing are then run once, explicitly.
    const QSignalBlocker sessiz(cbListele);
    cbListele->setCurrentIndex(0);
    TarihAraligiAyarla();
    actAramaYapExecute();
}

// Each time the dialog is shown, it is centred over the top-level window of its parent.
void TSatisListesi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *ana = parentWidget())
        move(ana->window()->geometry().center() - rect().center());
}

// FormClose runs before the base done. If FormClose throws, the error is shown and the base done
// is not reached.
void TSatisListesi::done(int sonuc)
try {
    FormClose();
    QDialog::done(sonuc);
} catch (...) {
    kxYakalananHatayiGoster();
}

void TSatisListesi::actKapatExecute()
{
    close();
}

void TSatisListesi::FormClose()
{
    // The flag makes the layouts get stored once, however many times the dialog is closed.
    if (m_kapandi)
        return;
    m_kapandi = true;
    // Layouts that cannot be stored are said; the closing goes on.
    kxSinirda([this] {
        // Only the grid of an open query has its layout stored.
        if (m_qrSatisListesi->acik())
            kxGridAyarKaydet(KxTabloGorunumu(m_gSatis->tablo()));
        if (m_qrSatisHr->acik())
            kxGridAyarKaydet(KxTabloGorunumu(m_gridSatisHr->tablo()));
    });
}

// The range starts at midnight of the first date.
QDateTime TSatisListesi::ilkTarih() const
{
    return QDateTime(dtpTarih1->date(), QTime(0, 0));
}

QDateTime TSatisListesi::sonTarih() const
{
    // The end of the range is derived from midnight of the second date by kxTarihHesapla; the list
    // query compares Tarih against it inclusively.
    return kxTarihHesapla(2, 0, QString(), QDateTime(dtpTarih2->date(), QTime(0, 0)));
}

// The editors' current values are passed by reference to kxTarihAraligiAyarla, together with the
// chosen index and the current time, and the resulting dates are written back into the editors.
void TSatisListesi::TarihAraligiAyarla()
{
    QDateTime ilk = ilkTarih();
    QDateTime son = sonTarih();
    kxTarihAraligiAyarla(cbListele->currentIndex(), QDateTime::currentDateTime(), ilk, son);
    dtpTarih1->setDate(ilk.date());
    dtpTarih2->setDate(son.date());
}

void TSatisListesi::cxComboBox1PropertiesChange()
{
    TarihAraligiAyarla();
    actAramaYapExecute();
}

// The layout is stored before reopening and loaded again afterwards, whether or not the open ran.
// Field formats and footers are set only after a successful open. The lines are then reloaded by
// force, because the list rows changed even if the shown ID did not.
void TSatisListesi::actAramaYapExecute()
{
    KxTabloGorunumu gorunum(m_gSatis->tablo());
    if (m_qrSatisListesi->acik())
        kxGridAyarKaydet(gorunum);
    if (kxSatisListesiAc(*m_qrSatisListesi, ilkTarih(), sonTarih())) {
        kxAlanlariFormatla(*m_qrSatisListesi);
        m_gSatis->altBilgiHesapla();
    }
    kxGridAyarYukle(gorunum);
    satirlariGoster(true);
}

// 0 stands for no document: the grid gives a negative row when it shows none, and every caller
// treats 0 that way.
int TSatisListesi::gosterilenBelge() const
{
    const int satir = m_gSatis->gosterilenSatir();
    return satir < 0 ? 0 : m_qrSatisListesi->deger(satir, QStringLiteral("ID")).toInt();
}

void TSatisListesi::qrSatisListesiAfterScroll()
{
    satirlariGoster(false);
}

// With yeniden false, the lines query runs only when the shown document changed. For example,
// scrolling from document 12 to 15 reloads the lines, but a filter that keeps 15 shown does not.
// An ID of 0 closes the query, so the lines grid empties. The detail box is refreshed every time.
void TSatisListesi::satirlariGoster(bool yeniden)
{
    const int id = gosterilenBelge();
    if (yeniden || id != m_satirlariGosterilen) {
        m_satirlariGosterilen = id;
        KxTabloGorunumu gorunum(m_gridSatisHr->tablo());
        if (m_qrSatisHr->acik())
            kxGridAyarKaydet(gorunum);
        if (id == 0)
            m_qrSatisHr->kapat();
        else if (kxSatisHrAc(*m_qrSatisHr, id))
            kxAlanlariFormatla(*m_qrSatisHr);
        m_gridSatisHr->altBilgiHesapla();
        kxGridAyarYukle(gorunum);
    }
    detayGoster();
}

void TSatisListesi::detayGoster()
{
    const int satir = m_gSatis->gosterilenSatir();
    const QVariant tarih = m_qrSatisListesi->deger(satir, QStringLiteral("Tarih"));
    // A null date leaves the label blank instead of showing a formatted null.
    lblDetayTarih->setText(tarih.isNull() ? QString() : kxDegerMetni(tarih));
    lblDetayAciklama->setText(m_qrSatisListesi->deger(satir, QStringLiteral("Aciklama")).toString());
}

// Nothing happens when no satisiAc callback is set. A false result keeps the dialog open and lists
// again; success closes it.
void TSatisListesi::actSatisAcExecute()
{
    const int id = gosterilenBelge();
    if (id == 0) {
        kxMesaj(QStringLiteral("Listede açılacak satış yok !"), QString(), btnSatisAc, 4);
        return;
    }
    if (!satisiAc)
        return;
    if (!satisiAc(id)) {
        // The basket was busy, or the sale was deleted meanwhile at another till: the list shows what
        // is stored now.
        actAramaYapExecute();
        return;
    }
    close();
}

void TSatisListesi::actSatisSilExecute()
{
    const int id = gosterilenBelge();
    if (id == 0) {
        kxMesaj(QStringLiteral("Listede silinecek satış yok !"), QString(), btnSatisSil, 4);
        return;
    }
    if (!kxTemkinliSoru(QStringLiteral("Satış Kaydını Silmek istediğinize emin misiniz ?"), false, 6))
        return;
    // The global delete function is named with :: because a member of the same name exists.
    const bool silindi = ::kxSatisSil(id);
    // The list is queried again and the lines reloaded whether or not the delete succeeded, so the
    // grid matches the database either way.
    if (m_qrSatisListesi->acik())
        kxSorguYenile(*m_qrSatisListesi);
    satirlariGoster(true);
    silmeSonucunuBildir(silindi, QStringLiteral("Satış Kaydı Silindi"),
                        QStringLiteral("Satış Kaydı Silinemedi !"));
}

void TSatisListesi::actTumSatislariSilExecute()
{
    if (!kxTemkinliSoru(QStringLiteral("Tüm Satış Kayıtlarını Silmek istediğinize emin misiniz ?"), false, 6))
        return;
    kxTemkinliSoru(QStringLiteral("Emin misiniz ?"), true, 7);
    kxTemkinliSoru(QStringLiteral("Son Kararınız mı ?"), true, 7);
    // Deletes every document and line, followed by the same refresh and report as a single delete.
    const bool silindi = kxTumSatislariSil();
    if (m_qrSatisListesi->acik())
        kxSorguYenile(*m_qrSatisListesi);
    satirlariGoster(true);
    silmeSonucunuBildir(silindi, QStringLiteral("Tüm Satış Kayıtları Silindi"),
                        QStringLiteral("Satış Kayıtları Silinemedi !"));
}

void TSatisListesi::silmeSonucunuBildir(bool silindi, const QString &tamam, const QString &hata)
{
    // A delete that was rolled back must never be announced as done: the sales are all still there.
    if (silindi)
        kxMesaj(tamam, QStringLiteral("Bilgi"), btnSatisSil, 4, 2000);
    else
        kxMesaj(hata + QStringLiteral("\r\n") + kxSonHata(), QStringLiteral("Hata"), nullptr, 3);
}

// The copy holds only the rows the grid shows, in the shown order, and is owned by sahip.
KxVeriKumesi *TSatisListesi::raporListesi(QObject *sahip)
{
    KxVeriKumesi *liste = kxVeriKumesiKopyasi(*m_qrSatisListesi, m_gSatis->gosterilenSatirlar(), sahip);
    // While the report walks the documents, the lines follow each one. A document whose lines cannot
    // be read shows none, never those of the document before it; a failed read is said once.
    auto okunamadi = std::make_shared<bool>(false);
    // With m_qrSatisHr as the context object, the connection ends when the copy is destroyed with
    // its owner.
    connect(liste, &KxVeriKumesi::kayitDegisti, m_qrSatisHr, [this, liste, okunamadi] {
        m_qrSatisHr->kapat();
        if (*okunamadi)
            return;
        *okunamadi = !kxSinirda([&] {
            if (kxSatisHrAc(*m_qrSatisHr, liste->deger(QStringLiteral("ID")).toInt()))
                kxAlanlariFormatla(*m_qrSatisHr);
        });
    });
    return liste;
}

void TSatisListesi::btnYazdirClick(QObject *sender)
{
    const TkxPrintType mod = sender == Dizayn ? kxPtDizayn : kxPtOnizleme;
    // The copy and its connection live only until this function returns, after the report is done.
    QObject sahip;
    // The report gets the sales the list shows, never one its search or filters hide; the designer
    // opens over them even when there are none.
    KxVeriKumesi *liste = m_qrSatisListesi->acik() ? raporListesi(&sahip) : m_qrSatisListesi;
    if (mod != kxPtDizayn && liste->bos()) {
        kxMesaj(QStringLiteral("Listede yazdırılacak satış yok !"), QString(), btnYazdir, 4);
        return;
    }
    // Whatever the report did, the lines grid shows the shown sale's lines again.
    const auto geriAl = qScopeGuard([this] { satirlariGoster(true); });
    // The report gets the shown-sales copy and the lines query that follows it from document to
    // document.
    kxRaporHazirla(QStringLiteral("satislistesi.fr3"), {liste, m_qrSatisHr}, mod, QString(), 1);
}

void TSatisListesi::cxButton1Click()
{
    // With no sale in sight there is nothing to print; 0 would print some other one.
    const int id = gosterilenBelge();
    if (id == 0) {
        kxMesaj(QStringLiteral("Listede yazdırılacak satış yok !"), QString(), cxButton1, 4);
        return;
    }
    // With no fisYazdir callback set, the button does nothing.
    if (fisYazdir)
        fisYazdir(id, kxPtOnizleme);
}

void TSatisListesi::btnKlavyeClick()
{
    // The checked state is set from the keyboard's visibility, so the button and the keyboard stay
    // in step.
    klavye->setVisible(!klavye->isVisible());
    btnKlavye->setChecked(klavye->isVisible());
}
