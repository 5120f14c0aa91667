/*
 * A modal product card window: on the left a card of editors bound to one product, on the right a
 * searchable, filterable grid over the product list. The list query m_qrUrunler feeds, in turn, a
 * data model, a column model, the header filters (m_filtre) and the find model (m_bulma), which
 * the grid shows. The query's current record and the grid's current row follow each other through
 * gridSatiriniEsitle and gridSatirDegisti, with m_esitleniyor stopping the echo and the counter
 * m_sessiz keeping record moves from loading the card. Degisti switches between browsing and
 * editing, and saving runs in one transaction with the picture. The first list read runs in the
 * background while the window is locked, and closing hands a newly barcoded product back to the
 * sale.
 */
#include "products/urunkartlari.h"

#include "core/base/kxsinir.h"
#include "core/ui/kxrenklidugme.h"
#include "core/ui/tema.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/db/otomatikbarkod.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/turkcesql.h"
#include "core/db/verimodeli.h"
#include "core/db/veritabani.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/services/gridayar.h"
#include "core/text/barkod.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/combodoldur.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/ekranklavyesi.h"
#include "core/ui/formbaglama.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "products/urunkancalari.h"
#include "products/urunkartiortak.h"
#include "products/urunlistesi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Product table name, used as the window's help keyword, as the owner table of picture rows and as
// the source of the group and unit pick lists.
const QString tablo = QStringLiteral("tblUrunler");

// Card button: coloured, with its icon beside the text.
QToolButton *dugme(QWidget *sahip, const char *ad, const QString &metin, int resim, const QColor &renk)
{
    return kxRenkliDugme(sahip, ad, metin, resim, renk, KxDugmeDuzeni::SimgeYaninda);
}

// Caption above a card field: bold, dark blue, 13 px.
QLabel *baslikYap(QWidget *sahip, const QString &metin)
{
    auto *l = new QLabel(metin, sahip);
    l->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-weight: bold; font-size: 13px;"));
    return l;
}

// Stores the product column an editor stands for; cbGrubuEnter and cbBirimiEnter read this
// property back as the column their pick list is filled from.
void bagla(QWidget *kontrol, const QString &alan)
{
    kontrol->setProperty("HelpKeyword", alan);
}

} // namespace

// Order matters: eylemleriKur connects the widgets arayuzuKur creates and installs its event
// filter on every child present at that moment, and FormCreate needs the actions for Degisti and
// the grid for the saved layout.
TUrunKartlari::TUrunKartlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UrunKartlari"));
    setWindowTitle(QStringLiteral("ÜRÜN KARTLARI"));
    // CustomizeWindowHint with only a title hint leaves the title bar without system buttons, so
    // closing goes through Kapat or Escape, and so through reject and FormClose.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("HelpKeyword", tablo);
    setModal(true);
    arayuzuKur();
    eylemleriKur();
    FormCreate();
}

TUrunKartlari::~TUrunKartlari() = default;

// ---------------------------------------------------------------------------------------------------
// Building the window

void TUrunKartlari::arayuzuKur()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // One sheet for the whole dialog: 16 px inputs at least 32 px high, wide combo arrows and
    // large check boxes.
    setStyleSheet(
        KxTema::girisKutusu(u"QLineEdit, QPlainTextEdit, QComboBox",
                            u"font-size: 16px; padding: 3px 6px; background: white; min-height: 32px;") +
        KxTema::acilirOk(u"QComboBox", 28, 16) +
        KxTema::stil(u"QCheckBox { font-size: 15px; font-weight: bold; color: @koyuMavi; }"
                     u"QCheckBox::indicator { width: 26px; height: 26px; }"));

    // A full-width strip on top; below it the fixed-width card and the list, which takes the
    // remaining width (stretch 1).
    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(ustSeritKur());

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    govde->setSpacing(10);
    m_kartPaneli = kartKur();
    govde->addWidget(m_kartPaneli);
    m_listePaneli = listeKur();
    govde->addWidget(m_listePaneli, 1);
    dikey->addLayout(govde, 1);
}

QWidget *TUrunKartlari::ustSeritKur()
{
    QWidget *serit = KxKayitGorunumu::ustSerit(this);
    // Relies on the strip from KxKayitGorunumu::ustSerit having a horizontal box layout; the cast
    // is not checked.
    auto *yatay = static_cast<QHBoxLayout *>(serit->layout());

    // Strip buttons never take focus, so pressing one leaves the caret in the card editor. An
    // empty text gives an icon-only button.
    auto ustDugme = [serit](const char *ad, const QString &metin, int resim) {
        auto *d = new QToolButton(serit);
        d->setObjectName(QLatin1String(ad));
        d->setText(metin);
        d->setIcon(Img64().ikon(resim));
        d->setIconSize(QSize(40, 40));
        d->setToolButtonStyle(metin.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        d->setMinimumSize(72, 70);
        d->setFocusPolicy(Qt::NoFocus);
        return d;
    };
    // Its check mark is kept equal to the keyboard's visibility by btnKlavyeClick.
    btnKlavye = ustDugme("btnKlavye", QStringLiteral("Klavye"), 77);
    btnKlavye->setCheckable(true);
    yatay->addWidget(btnKlavye);

    auto *logo = new QLabel(serit);
    logo->setPixmap(Img64().pixmap(85).scaled(52, 52, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    yatay->addWidget(logo);

    lblBaslik = new QLabel(QStringLiteral("ÜRÜN KARTLARI"), serit);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(33);
    f.setBold(true);
    lblBaslik->setFont(f);
    lblBaslik->setStyleSheet(QStringLiteral("color: white;"));
    lblBaslik->setAlignment(Qt::AlignCenter);
    // Stretch 1 lets the title take the free width, pushing the print, menu and close buttons to
    // the right end.
    yatay->addWidget(lblBaslik, 1);

    // The button's main part and "Önizlemede Göster" both preview (btnYazdirClick(0)); "Dizayn"
    // opens the report designer (btnYazdirClick(1)).
    btnYazdir = ustDugme("btnYazdir", QStringLiteral("Yazdır"), 58);
    btnYazdir->setPopupMode(QToolButton::MenuButtonPopup);
    btnYazdir->setMinimumWidth(96);
    pmFisYazdir = new QMenu(btnYazdir);
    pmFisYazdir->setObjectName(QStringLiteral("pmFisYazdir"));
    QAction *onizleme = pmFisYazdir->addAction(Img64().ikon(53), QStringLiteral("Önizlemede Göster"));
    onizleme->setObjectName(QStringLiteral("piOnizlemedeGoster"));
    QAction *dizayn = pmFisYazdir->addAction(Img64().ikon(59), QStringLiteral("Dizayn"));
    dizayn->setObjectName(QStringLiteral("piFisDizayni"));
    btnYazdir->setMenu(pmFisYazdir);
    kxBagla(btnYazdir, &QToolButton::clicked, this, [this] { btnYazdirClick(0); });
    kxBagla(onizleme, &QAction::triggered, this, [this] { btnYazdirClick(0); });
    kxBagla(dizayn, &QAction::triggered, this, [this] { btnYazdirClick(1); });
    yatay->addWidget(btnYazdir);

    // InstantPopup: a click opens the menu at once and has no action of its own.
    btnMenu = ustDugme("btnMenu", QStringLiteral("Menü"), 91);
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    pmMenu = new QMenu(btnMenu);
    pmMenu->setObjectName(QStringLiteral("pmMenu"));
    QAction *guncelle = pmMenu->addAction(Img64().ikon(65), QStringLiteral("Bilgileri Güncelle"));
    guncelle->setObjectName(QStringLiteral("BLGLERGNCELLE1"));
    QAction *excel = pmMenu->addAction(Img64().ikon(83), QStringLiteral("Listeyi Excel'e Çıkart"));
    excel->setObjectName(QStringLiteral("ListeyiExcelekart1"));
    QAction *terazi = pmMenu->addAction(Img64().ikon(98), QStringLiteral("Terazi Aktarım"));
    terazi->setObjectName(QStringLiteral("erazi1"));
    btnMenu->setMenu(pmMenu);
    kxBagla(guncelle, &QAction::triggered, this, &TUrunKartlari::BLGLERGNCELLE1Click);
    kxBagla(excel, &QAction::triggered, this, &TUrunKartlari::ListeyiExcelekart1Click);
    kxBagla(terazi, &QAction::triggered, this, &TUrunKartlari::erazi1Click);
    yatay->addWidget(btnMenu);

    // Connected to actKapat in eylemleriKur, so it closes the window the same way Escape does.
    btnKapat = ustDugme("btnKapat", QStringLiteral("Kapat"), 25);
    yatay->addWidget(btnKapat);

    const QString menuStili = KxTema::menu(15, u"10px 24px 10px 12px");
    pmFisYazdir->setStyleSheet(menuStili);
    pmMenu->setStyleSheet(menuStili);
    return serit;
}

QWidget *TUrunKartlari::kartKur()
{
    // Fixed at 340 px so the list, not the card, grows with the window; satir counts the grid rows
    // as fields are added.
    auto *kart = new QWidget(this);
    kart->setObjectName(QStringLiteral("pnlKart"));
    kart->setFixedWidth(340);
    auto *izgara = new QGridLayout(kart);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setHorizontalSpacing(6);
    izgara->setVerticalSpacing(4);
    int satir = 0;

    btnYeni = dugme(kart, "btnYeni", QStringLiteral("Yeni (F2)"), 34, KxTema::renk(u"parlakMavi"));
    izgara->addWidget(btnYeni, satir++, 0, 1, 4);

    // Created in the order of the saved statement's columns: the binding takes the children in order.
    izgara->addWidget(baslikYap(kart, QStringLiteral("ÜRÜN ADI :")), satir++, 0, 1, 4);
    // Tab moves to the next field instead of typing a tab into the name.
    mUrunAdi = new QPlainTextEdit(kart);
    mUrunAdi->setObjectName(QStringLiteral("mUrunAdi"));
    mUrunAdi->setTabChangesFocus(true);
    mUrunAdi->setFixedHeight(64);
    bagla(mUrunAdi, QStringLiteral("UrunAdi"));
    izgara->addWidget(mUrunAdi, satir++, 0, 1, 4);

    izgara->addWidget(baslikYap(kart, QStringLiteral("BİRİMİ :")), satir, 0, 1, 2);
    izgara->addWidget(baslikYap(kart, QStringLiteral("Sıra No:")), satir++, 2, 1, 2);
    // Editable without insertion: a typed unit is kept as the current text and is not added to the
    // list.
    cbBirimi = new QComboBox(kart);
    cbBirimi->setObjectName(QStringLiteral("cbBirimi"));
    cbBirimi->setEditable(true);
    cbBirimi->setInsertPolicy(QComboBox::NoInsert);
    bagla(cbBirimi, QStringLiteral("Birimi"));
    izgara->addWidget(cbBirimi, satir, 0, 1, 2);
    // The order number must be whole, which sayilarOkunuyor enforces before a save.
    ceSiraNo = new KxSayiEdit(kart);
    ceSiraNo->setObjectName(QStringLiteral("ceSiraNo"));
    bagla(ceSiraNo, QStringLiteral("SiraNo"));
    izgara->addWidget(ceSiraNo, satir++, 2, 1, 2);

    izgara->addWidget(baslikYap(kart, QStringLiteral("GRUBU :")), satir++, 0, 1, 4);
    cbGrubu = new QComboBox(kart);
    cbGrubu->setObjectName(QStringLiteral("cbGrubu"));
    cbGrubu->setEditable(true);
    cbGrubu->setInsertPolicy(QComboBox::NoInsert);
    bagla(cbGrubu, QStringLiteral("Grubu"));
    izgara->addWidget(cbGrubu, satir++, 0, 1, 4);

    izgara->addWidget(baslikYap(kart, QStringLiteral("BARKODU :")), satir, 0, 1, 3);
    izgara->addWidget(baslikYap(kart, QStringLiteral("TİPİ :")), satir++, 3, 1, 1);
    eBarkod = new QLineEdit(kart);
    eBarkod->setObjectName(QStringLiteral("eBarkod"));
    bagla(eBarkod, QStringLiteral("Barkodu"));
    izgara->addWidget(eBarkod, satir, 0, 1, 3);
    // The empty first entry means "no type". With it, a save makes no automatic barcode and may
    // ask about showing the product on the sales screen. The EAN entries drive completion on
    // double click and the check-digit question on save.
    cbBarkodTipi = new QComboBox(kart);
    cbBarkodTipi->setObjectName(QStringLiteral("cbBarkodTipi"));
    cbBarkodTipi->addItems({QString(), QStringLiteral("EAN-8"), QStringLiteral("EAN-13"),
                            QStringLiteral("CODE39"), QStringLiteral("DİĞER")});
    cbBarkodTipi->setToolTip(QStringLiteral("TİPİ"));
    cbBarkodTipi->setMinimumWidth(112);
    bagla(cbBarkodTipi, QStringLiteral("OtomatikBarkod"));
    izgara->addWidget(cbBarkodTipi, satir++, 3, 1, 1);

    izgara->addWidget(baslikYap(kart, QStringLiteral("FİYATI :")), satir++, 0, 1, 4);
    ceFiyat = new KxSayiEdit(kart);
    ceFiyat->setObjectName(QStringLiteral("ceFiyat"));
    QFont fiyatYazisi = ceFiyat->font();
    fiyatYazisi.setBold(true);
    ceFiyat->setFont(fiyatYazisi);
    ceFiyat->setStyleSheet(KxTema::stil(u"font-size: 20px; color: @koyuMavi;"));
    bagla(ceFiyat, QStringLiteral("Fiyati"));
    izgara->addWidget(ceFiyat, satir++, 0, 1, 4);

    // Created and bound like the others so its value still goes to the database, but both caption
    // and box are hidden.
    auto *kdvBaslik = baslikYap(kart, QStringLiteral("KDV ORAN :"));
    ceKdvOrani = new KxSayiEdit(kart);
    ceKdvOrani->setObjectName(QStringLiteral("ceKdvOrani"));
    bagla(ceKdvOrani, QStringLiteral("KdvOrani"));
    // Its layout item is hidden: the column is still saved.
    kdvBaslik->hide();
    ceKdvOrani->hide();
    izgara->addWidget(kdvBaslik, satir, 0, 1, 2);
    izgara->addWidget(ceKdvOrani, satir++, 2, 1, 2);

    auto *resimCercevesi = new QWidget(kart);
    resimCercevesi->setObjectName(QStringLiteral("pnlResim"));
    resimCercevesi->setAttribute(Qt::WA_StyledBackground);
    resimCercevesi->setStyleSheet(KxTema::stil(u"#pnlResim { border: 1px solid @kenar; border-radius: 6px;"
                                               u" background: @panelZemini; }"));
    resimCercevesi->setFixedSize(130, 130);
    auto *resimYerlesimi = new QVBoxLayout(resimCercevesi);
    resimYerlesimi->setContentsMargins(4, 4, 4, 4);
    imgUrunResmi = new KxResimKutusu(resimCercevesi);
    imgUrunResmi->setObjectName(QStringLiteral("imgUrunResmi"));
    resimYerlesimi->addWidget(imgUrunResmi);
    // The picture spans three grid rows, beside the three picture buttons stacked in columns 2 and
    // 3.
    izgara->addWidget(resimCercevesi, satir, 0, 3, 2, Qt::AlignLeft | Qt::AlignTop);
    btnResimEkle = dugme(kart, "btnResimEkle", QStringLiteral("Resim Ekle"), 34, KxTema::renk(u"celikMavi"));
    btnResimSil = dugme(kart, "btnResimSil", QStringLiteral("Resmi Sil"), 9, KxTema::renk(u"celikMavi"));
    btnResimKaydet =
        dugme(kart, "btnResimKaydet", QStringLiteral("Farklı Kaydet"), 92, KxTema::renk(u"celikMavi"));
    // Shrinks the three picture buttons' text by rewriting their style sheet. This only has an
    // effect when the sheet from kxRenkliDugme contains exactly "font-size: 14px".
    for (QToolButton *d : {btnResimEkle, btnResimSil, btnResimKaydet}) {
        d->setMinimumHeight(40);
        d->setStyleSheet(
            d->styleSheet().replace(QStringLiteral("font-size: 14px"), QStringLiteral("font-size: 12px")));
    }
    izgara->addWidget(btnResimEkle, satir, 2, 1, 2);
    izgara->addWidget(btnResimSil, satir + 1, 2, 1, 2);
    izgara->addWidget(btnResimKaydet, satir + 2, 2, 1, 2);
    satir += 3;

    chSatisEkranindaGoster = new QCheckBox(QStringLiteral("Satış Ekranında Göster"), kart);
    chSatisEkranindaGoster->setObjectName(QStringLiteral("chSatisEkranindaGoster"));
    chSatisEkranindaGoster->setMinimumHeight(40);
    bagla(chSatisEkranindaGoster, QStringLiteral("Goster"));
    izgara->addWidget(chSatisEkranindaGoster, satir++, 0, 1, 4);

    btnKartiCogalt =
        dugme(kart, "btnKartiCogalt", QStringLiteral("Kartı Çoğalt"), -1, KxTema::renk(u"celikMavi"));
    btnSil = dugme(kart, "btnSil", QStringLiteral("Sil"), 9, KxTema::renk(u"kirmiziTuruncu"));
    btnKaydet = dugme(kart, "btnKaydet", QStringLiteral("Kaydet"), 1, KxTema::renk(u"kaydetYesili"));
    btnVazgec = dugme(kart, "btnVazgec", QStringLiteral("Vazgeç"), 36, KxTema::renk(u"vazgecGrisi"));
    izgara->addWidget(btnKartiCogalt, satir, 0, 1, 2);
    izgara->addWidget(btnSil, satir++, 2, 1, 2);
    izgara->addWidget(btnKaydet, satir, 0, 1, 2);
    izgara->addWidget(btnVazgec, satir++, 2, 1, 2);
    // The stretch row below the last buttons takes any spare height, so the fields stay packed at
    // the top.
    izgara->setRowStretch(satir, 1);

    // Display formats: money format for the price, whole percent for KDV.
    ceFiyat->gosterimFormatiAta(kxParaFormati);
    ceKdvOrani->gosterimFormatiAta(QStringLiteral(",0%"));
    return kart;
}

QWidget *TUrunKartlari::listeKur()
{
    auto *liste = new QWidget(this);
    auto *dikey = new QVBoxLayout(liste);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(4);

    // Every text change here goes to m_bulma->aramaAta (see eylemleriKur).
    m_bulmaKutusu = new QLineEdit(liste);
    m_bulmaKutusu->setObjectName(QStringLiteral("bulmaPaneli"));
    m_bulmaKutusu->setPlaceholderText(QStringLiteral("Aramak istediğiniz değeri giriniz."));
    m_bulmaKutusu->addAction(Img64().ikon(10), QLineEdit::LeadingPosition);
    dikey->addWidget(m_bulmaKutusu);

    m_qrUrunler = new KxUrunListesiSorgusu(this);
    m_qrUrunler->setObjectName(QStringLiteral("qrUrunler"));
    m_veriModeli = new KxVeriModeli(m_qrUrunler, this);
    const QString g = QStringLiteral("gUrunlerDBTableView1");
    // Each entry gives an object name, the query field, the caption, visibility and an optional
    // width. Column 2 (UrunAdi) is the anchor column used to map query rows to grid indexes and to
    // place the footer; the last column shows ID again, visibly.
    m_sutunModeli = new KxSutunModeli(
        m_veriModeli,
        {
            {g + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"), false},
            {g + QStringLiteral("SiraNo"), QStringLiteral("SiraNo"), QStringLiteral("Sıra No"), true, 80},
            {g + QStringLiteral("UrunAdi"), QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"), true, 202},
            {g + QStringLiteral("Grubu"), QStringLiteral("Grubu"), QStringLiteral("Grubu"), true, 110},
            {g + QStringLiteral("Fiyati"), QStringLiteral("Fiyati"), QStringLiteral("Fiyatı"), true, 100},
            {g + QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), true, 150},
            {g + QStringLiteral("KdvOrani"), QStringLiteral("KdvOrani"), QStringLiteral("Kdv"), false},
            {g + QStringLiteral("Goster"), QStringLiteral("Goster"), QStringLiteral("G"), true, 46},
            {g + QStringLiteral("Birimi"), QStringLiteral("Birimi"), QStringLiteral("Birimi"), true, 80},
            {g + QStringLiteral("OtomatikBarkod"), QStringLiteral("OtomatikBarkod"),
             QStringLiteral("Barkod Tipi"), true, 96},
            {g + QStringLiteral("Column1"), QStringLiteral("ID"), QStringLiteral("ID"), true, 50},
        },
        this);
    // The header filters choose from the values of every product; the find panel narrows what they let
    // through.
    m_filtre = new KxListeFiltresi(this);
    // Chain: column model → header filters → find model → grid. A query row therefore maps to a
    // grid index through m_filtre and then m_bulma, and back the other way.
    m_filtre->setSourceModel(m_sutunModeli);
    m_bulma = new KxBulmaModeli(this);
    m_bulma->setSourceModel(m_filtre);
    // Hands the find model the hidden ID and KDV columns (0 and 6).
    m_bulma->gizliSutunlarAta({0, 6});
    // Without header filters their rows are the list's rows.
    m_bulma->listeAta(
        m_qrUrunler, [this] { return !m_filtre->kriterVar(); },
        [this](int satir) { return m_filtre->mapToSource(m_filtre->index(satir, 0)).row(); });

    gUrunlerDBTableView1 = new QTableView(liste);
    gUrunlerDBTableView1->setObjectName(g);
    // A header click sorts, as before; the filter button at the section's right end filters.
    auto *baslik = new KxFiltreBasligi(m_filtre, gUrunlerDBTableView1, true);
    gUrunlerDBTableView1->setHorizontalHeader(baslik);
    // The header's filter button opens the pick menu of distinct values for that column.
    kxBagla(baslik, &KxFiltreBasligi::filtreIstendi, this,
            [this](int sutun) { kxBaslikFiltresiMenusu(gUrunlerDBTableView1, m_filtre, sutun); });
    // When the filter criteria change, listeDaraldi puts the grid back on the card's row, or on
    // the first row shown.
    kxBagla(m_filtre, &KxListeFiltresi::kriterDegisti, this, &TUrunKartlari::listeDaraldi);
    gUrunlerDBTableView1->setModel(m_bulma);
    gUrunlerDBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gUrunlerDBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows may be selected; the print and bulk actions still take every listed row
    // (listelenenleriTopla), not the selection.
    gUrunlerDBTableView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gUrunlerDBTableView1->setAlternatingRowColors(true);
    gUrunlerDBTableView1->setWordWrap(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    gUrunlerDBTableView1->setFont(f);
    KxTema::listeyiBoya(gUrunlerDBTableView1, u"", u"font-weight: bold; font-size: 14px; padding: 6px 4px;");
    gUrunlerDBTableView1->verticalHeader()->setDefaultSectionSize(34);
    gUrunlerDBTableView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gUrunlerDBTableView1->verticalHeader()->setFixedWidth(22);
    // Row numbers are painted transparent: the 22 px header stays as a margin but shows no
    // numbers.
    gUrunlerDBTableView1->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: transparent; }"));
    // No sort at first. Because the indicator is clearable, repeated header clicks go ascending,
    // descending, then back to unsorted.
    gUrunlerDBTableView1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    gUrunlerDBTableView1->horizontalHeader()->setSortIndicatorClearable(true);
    gUrunlerDBTableView1->horizontalHeader()->setHighlightSections(false);
    gUrunlerDBTableView1->horizontalHeader()->setStretchLastSection(true);
    gUrunlerDBTableView1->setSortingEnabled(true);
    // Visibility and width of each column come from the column model; widths of 0 leave the
    // default.
    const auto &sutunlar = m_sutunModeli->sutunlar();
    for (int c = 0; c < sutunlar.size(); ++c) {
        gUrunlerDBTableView1->setColumnHidden(c, !sutunlar.at(c).gorunur);
        if (sutunlar.at(c).genislik > 0)
            gUrunlerDBTableView1->setColumnWidth(c, sutunlar.at(c).genislik);
    }
    dikey->addWidget(gUrunlerDBTableView1, 1);

    // The text and left indent are set by altBilgiYaz.
    m_altBilgi = new QLabel(liste);
    m_altBilgi->setObjectName(QStringLiteral("lblToplamKayit"));
    m_altBilgi->setFixedHeight(30);
    m_altBilgi->setStyleSheet(
        KxTema::stil(u"background: @baslikZemini; color: @koyuMavi; font-weight: bold; font-size: 14px;"
                     u" border-radius: 4px;"));
    dikey->addWidget(m_altBilgi);

    // Under the list, so the grid gives up the room and the window stays within the screen.
    klavye = new KxEkranKlavyesi(liste);
    // Hidden until btnKlavyeClick shows it; the grid above gives up the 180 px.
    klavye->setFixedHeight(180);
    klavye->hide();
    dikey->addWidget(klavye);
    return liste;
}

void TUrunKartlari::eylemleriKur()
{
    // Each action is added to the dialog with a window-wide shortcut, so its keys work from any
    // field in the window, and it runs its handler through kxBagla.
    auto eylem = [this](const char *ad, const QString &metin, const QList<QKeySequence> &kisayollar,
                        void (TUrunKartlari::*isleyici)()) {
        auto *a = new QAction(metin, this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcuts(kisayollar);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        kxBagla(a, &QAction::triggered, this, isleyici);
        return a;
    };
    actKaydet = eylem("actKaydet", QStringLiteral("Kaydet (CTRL+S)"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                      &TUrunKartlari::actKaydetExecute);
    // F2 and Ctrl+N both start a new card.
    actYeni =
        eylem("actYeni", QStringLiteral("Yeni (F2)"),
              {QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)}, &TUrunKartlari::actYeniExecute);
    actKartiCogalt = eylem("actKartiCogalt", QStringLiteral("Kartı Çoğalt (ALT+S)"),
                           {QKeySequence(Qt::ALT | Qt::Key_S)}, &TUrunKartlari::actKartiCogaltExecute);
    actSil = eylem("actSil", QStringLiteral("Sil (CTRL+DEL)"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                   &TUrunKartlari::actSilExecute);
    actVazgec = eylem("actVazgec", QStringLiteral("Vazgeç (F3)"), {QKeySequence(Qt::Key_F3)},
                      &TUrunKartlari::actVazgecExecute);
    actResimEkle =
        eylem("actResimEkle", QStringLiteral("Resim Ekle"), {}, &TUrunKartlari::actResimEkleExecute);
    actResimSil = eylem("actResimSil", QStringLiteral("Resmi Sil"), {}, &TUrunKartlari::actResimSilExecute);
    actResimKaydet = eylem("actResimKaydet", QStringLiteral("Resmi Farklı Kaydet"), {},
                           &TUrunKartlari::actResimKaydetExecute);
    actKapat = eylem("actKapat", QString(), {QKeySequence(Qt::Key_Escape)}, &TUrunKartlari::actKapatExecute);
    actBarkodYazdir = eylem("actBarkodYazdir", QString(), {}, &TUrunKartlari::actBarkodYazdirExecute);

    // Buttons run their actions and follow their enabled state.
    auto baglaDugme = [this](QToolButton *d, QAction *a) {
        connect(d, &QToolButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, d, &QWidget::setEnabled);
        // enabledChanged only fires on later changes, so the button takes the action's current
        // state here.
        d->setEnabled(a->isEnabled());
        d->setToolTip(a->text());
        d->setFocusPolicy(Qt::NoFocus);
    };
    baglaDugme(btnYeni, actYeni);
    baglaDugme(btnKartiCogalt, actKartiCogalt);
    baglaDugme(btnSil, actSil);
    baglaDugme(btnKaydet, actKaydet);
    baglaDugme(btnVazgec, actVazgec);
    baglaDugme(btnResimEkle, actResimEkle);
    baglaDugme(btnResimSil, actResimSil);
    baglaDugme(btnResimKaydet, actResimKaydet);
    // Kapat is only connected to the action's trigger; it does not follow the action's enabled
    // state.
    connect(btnKapat, &QToolButton::clicked, actKapat, &QAction::trigger);
    connect(btnKlavye, &QToolButton::clicked, this, &TUrunKartlari::btnKlavyeClick);

    // The barcode box's picture button opens the label menu.
    QAction *etiket = eBarkod->addAction(Img64().ikon(58), QLineEdit::TrailingPosition);
    etiket->setObjectName(QStringLiteral("btnBarkodYazdir"));
    etiket->setToolTip(QStringLiteral("Barkod Yazdır"));
    connect(etiket, &QAction::triggered, actBarkodYazdir, &QAction::trigger);
    kxBarkodYazdir = new QMenu(this);
    kxBarkodYazdir->setObjectName(QStringLiteral("kxBarkodYazdir"));
    kxBarkodYazdir->setStyleSheet(KxTema::menu(15, u"10px 24px 10px 12px"));
    const struct
    {
        const char *ad;
        const char *metin;
        int resim;
    } ogeler[] = {{"bYazdr1", "Barkod Yazdır", 58},
                  {"bnizlemedeGster1", "Önizlemede Göster", 53},
                  {"bFiDizayn1", "Barkod Dizaynı", 59}};
    // The entry's index reaches bYazdr1Click: 0 prints a count of labels, 1 previews, 2 opens the
    // label design.
    for (int i = 0; i < 3; ++i) {
        QAction *a =
            kxBarkodYazdir->addAction(Img64().ikon(ogeler[i].resim), QString::fromUtf8(ogeler[i].metin));
        a->setObjectName(QLatin1String(ogeler[i].ad));
        kxBagla(a, &QAction::triggered, this, [this, i] { bYazdr1Click(i); });
    }

    // Every bound editor's change puts the card into the edit state.
    kxBagla(mUrunAdi, &QPlainTextEdit::textChanged, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    // Loading a stored card also sets these editors and fires most of these signals, which is why
    // each load ends with Degisti(false).
    kxBagla(cbBirimi, &QComboBox::currentTextChanged, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(ceSiraNo, &KxSayiEdit::degisti, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(cbGrubu, &QComboBox::currentTextChanged, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(eBarkod, &QLineEdit::textChanged, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(cbBarkodTipi, &QComboBox::currentIndexChanged, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(ceFiyat, &KxSayiEdit::degisti, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(ceKdvOrani, &KxSayiEdit::degisti, this, &TUrunKartlari::mUrunAdiPropertiesChange);
    kxBagla(chSatisEkranindaGoster, &QCheckBox::toggled, this, &TUrunKartlari::mUrunAdiPropertiesChange);

    // The list and the grid follow each other.
    kxBagla(m_qrUrunler, &KxVeriKumesi::yapiDegisti, this, [this] {
        if (m_qrUrunler->acik())
            kxAlanlariFormatla(*m_qrUrunler);
    });
    // Every record move puts the grid on the new row; the card loads only while m_sessiz is 0.
    kxBagla(m_qrUrunler, &KxVeriKumesi::kayitDegisti, this, [this] {
        gridSatiriniEsitle();
        if (m_sessiz == 0)
            qrUrunlerAfterScroll();
    });
    // Moving the grid's current row moves the query's record (gridSatirDegisti).
    kxBagla(gUrunlerDBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TUrunKartlari::gridSatirDegisti);
    // Trace of a mouse click: the press clears m_tiklamaTasidi; if the row changes,
    // gridSatirDegisti sets it and moves the record, and the click then only clears it. A click on
    // the current row finds it false and runs gUrunlerDBTableView1CellClick, which reloads the
    // card.
    kxBagla(gUrunlerDBTableView1, &QTableView::clicked, this, [this] {
        if (m_tiklamaTasidi) {
            m_tiklamaTasidi = false;
            return;
        }
        gUrunlerDBTableView1CellClick();
    });
    // Catches the viewport's mouse press for the m_tiklamaTasidi reset above.
    gUrunlerDBTableView1->viewport()->installEventFilter(this);
    // The footer count follows every change of the rows the grid shows.
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(m_bulma)}) {
        kxBagla(m, &QAbstractItemModel::modelReset, this, &TUrunKartlari::altBilgiYaz);
        kxBagla(m, &QAbstractItemModel::rowsInserted, this, &TUrunKartlari::altBilgiYaz);
        kxBagla(m, &QAbstractItemModel::rowsRemoved, this, &TUrunKartlari::altBilgiYaz);
        kxBagla(m, &QAbstractItemModel::layoutChanged, this, &TUrunKartlari::altBilgiYaz);
    }
    // A page that cannot be read is told under the list, once, after the paint that asked for it.
    kxBagla(m_qrUrunler, &KxUrunListesiSorgusu::okumaHatasiDegisti, this, &TUrunKartlari::altBilgiYaz,
            Qt::QueuedConnection);
    // The footer's indent follows the name column's position, so resizing, moving or scrolling
    // columns rewrites it.
    kxBagla(gUrunlerDBTableView1->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TUrunKartlari::altBilgiYaz);
    kxBagla(gUrunlerDBTableView1->horizontalHeader(), &QHeaderView::sectionMoved, this,
            &TUrunKartlari::altBilgiYaz);
    kxBagla(gUrunlerDBTableView1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TUrunKartlari::altBilgiYaz);

    // The find panel searches the database off the screen's thread at every key; its rows come back
    // as a new list, on which the grid finds the card's row again.
    kxBagla(m_bulmaKutusu, &QLineEdit::textChanged, m_bulma, &KxBulmaModeli::aramaAta);
    // A finished search resets the find model; listeDaraldi then finds the card's row in the new
    // list.
    kxBagla(m_bulma, &QAbstractItemModel::modelReset, this, &TUrunKartlari::listeDaraldi);

    // Enter moves on, double click completes an EAN, the pick lists fill on entering.
    const QList<QWidget *> hepsi = findChildren<QWidget *>();
    // Only the widgets that exist now get the filter; widgets created later are not covered.
    for (QWidget *w : hepsi)
        w->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------------
// Creation, showing, closing

void TUrunKartlari::FormCreate()
{
    // Restores the grid's saved column layout, and the card starts out browsing rather than
    // editing.
    KxTabloGorunumu gorunum(gUrunlerDBTableView1);
    kxGridAyarYukle(gorunum);
    Degisti(false);
    // With a file named kx.txt in the working directory the window opens at 1024×768, otherwise
    // maximized.
    if (QFileInfo::exists(QStringLiteral("kx.txt")))
        resize(1024, 768);
    else
        setWindowState(Qt::WindowMaximized);
    // A million products take a second to list (and a freshly loaded table a vacuum first): that is
    // read on a worker while the window shows, the card and the list held still until it is in.
    ilkOkumaKilidi(true);
    // The callback gets the read's error text, which is empty on success.
    m_qrUrunler->listeyiArkaPlandaYenile([this](const QString &hata) { ilkOkumaBitti(hata); });
}

// Locks the card, the list and the print and menu buttons while the first read runs. Kapat and the
// keyboard button stay usable, so the window can still close. The footer's waiting text is
// replaced by altBilgiYaz when the read ends.
void TUrunKartlari::ilkOkumaKilidi(bool kilitli)
{
    m_ilkOkuma = kilitli;
    for (QWidget *w :
         {m_kartPaneli, m_listePaneli, static_cast<QWidget *>(btnYazdir), static_cast<QWidget *>(btnMenu)})
        w->setEnabled(!kilitli);
    if (kilitli)
        m_altBilgi->setText(QStringLiteral("Ürünler okunuyor, lütfen bekleyiniz..."));
}

// yeniKart is true when FormShow opened a new card while the read ran. The m_sessiz that FormShow
// added is released here, once. On an error the list is left as it is and the message is shown.
// Otherwise the record moves silently to AktifUrunID's row, and that product is loaded into the
// card unless a new card is being filled.
void TUrunKartlari::ilkOkumaBitti(const QString &hata)
{
    ilkOkumaKilidi(false);
    const bool yeniKart = m_ilkOkumaSessiz;
    if (m_ilkOkumaSessiz) {
        m_ilkOkumaSessiz = false;
        --m_sessiz;
    }
    if (!hata.isEmpty()) {
        altBilgiYaz();
        kxSonHataAta(hata);
        kxMesaj(hata, QStringLiteral("Hata"), nullptr, 3);
        return;
    }
    if (AktifUrunID() != 0) {
        const int satir = listeSatiri(AktifUrunID());
        if (satir >= 0) {
            ++m_sessiz;
            m_qrUrunler->git(satir);
            --m_sessiz;
            if (!yeniKart) {
                kxFormYukle(this, AktifUrunID());
                Degisti(false);
            }
        }
    }
    altBilgiYaz();
    // Focus is given only once the window has been shown; before that FormShow does it.
    if (m_gosterildi)
        kxOdakVer(mUrunAdi);
}

bool TUrunKartlari::ilkOkumaSuruyor() const
{
    return m_ilkOkuma;
}

// Returns at once when no first read runs. Otherwise it spins a nested event loop, checking every
// 5 ms, so the window's events keep running until m_ilkOkuma clears.
void TUrunKartlari::ilkOkumayiBekle()
{
    if (!m_ilkOkuma)
        return;
    QEventLoop dongu;
    QTimer bakici;
    kxBagla(&bakici, &QTimer::timeout, &dongu, [this, &dongu] {
        if (!m_ilkOkuma)
            dongu.quit();
    });
    bakici.start(5);
    dongu.exec();
}

// The first show event runs FormShow, through kxSinirda; later show events return.
void TUrunKartlari::showEvent(QShowEvent *olay)
{
    QDialog::showEvent(olay);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    kxSinirda([this] { FormShow(); });
}

// A negative Tag opens a new card. Trace: Tag -1 and YeniUrunBarkodu "123" → actYeniExecute clears
// the card, then the barcode box gets "123" and the card is in the edit state.
void TUrunKartlari::FormShow()
{
    // The Tag the window was opened with; loading a card below turns it into a record ID.
    const int acilis = kxTag(this);
    // The list read at creation loads its row into the card when it is in (unless a new card is being
    // filled meanwhile); a window shown again reads it anew.
    if (!m_ilkOkuma && !m_ilkGosterim)
        m_qrUrunler->listeyiYenile();
    m_ilkGosterim = false;
    if (acilis < 0) {
        // The list still on its way must not load its first row over the new card.
        if (m_ilkOkuma && !m_ilkOkumaSessiz) {
            m_ilkOkumaSessiz = true;
            ++m_sessiz;
        }
        actYeniExecute();
        // Set after actYeniExecute, which clears every editor.
        if (!YeniUrunBarkodu().isEmpty())
            eBarkod->setText(YeniUrunBarkodu());
    }
    kxOdakVer(mUrunAdi);
}

void TUrunKartlari::FormClose()
{
    // The question comes only in the edit state with a name or barcode typed. A "No" leaves
    // through SessizIptal, which reject catches to keep the window open.
    if (!Degistirebilir && (!mUrunAdi->toPlainText().isEmpty() || !eBarkod->text().isEmpty()))
        kxTemkinliSoru(QStringLiteral("Kaydetmeden kapatılacaktır ! Emin misiniz ?"), true, 6);
    // A picture chosen but never saved leaves no file behind.
    kxSecilenResmiBirak(imgUrunResmi->durum());
    // A layout that cannot be stored is said; the closing goes on.
    kxSinirda([this] { kxGridAyarKaydet(KxTabloGorunumu(gUrunlerDBTableView1)); });
    // The product that joins the sale is the one this window saved with the scanned barcode; none when
    // it saved none. A product another till gave the barcode meanwhile is one the cashier never saw:
    // said, and added only when the cashier chooses it.
    if (const QString barkod = YeniUrunBarkodu(); !barkod.isEmpty()) {
        // Looks the preset barcode up with the shared barcode condition, among all products.
        KxSorgu &s = kxIsSorgusu1();
        if (kxSQLDegerlerleAc(
                s, QStringLiteral("Select ID, UrunAdi, Fiyati from tblUrunler Where ") + kxBarkodKosulu(),
                {barkod})) {
            const int id = s.deger(QStringLiteral("ID")).toInt();
            const QString ad = s.deger(QStringLiteral("UrunAdi")).toString();
            const QString fiyat =
                KxKurus::liradanYaDaSifir(s.deger(QStringLiteral("Fiyati")).toDouble()).bicimli();
            // Trace: this window saved ID 42 with the barcode, so m_kaydedilenler holds 42 and the
            // product joins the sale without a question. If the barcode belongs to ID 57, saved
            // elsewhere, the cashier is asked first.
            if (m_kaydedilenler.contains(id) ||
                kxTemkinliSoru(
                    QStringLiteral("\"%1\" barkodu bu arada başka bir kasada \"%2\" (%3) ürününe "
                                   "verildi; bu kartta kaydedilmedi.\nBu ürün satışa eklensin mi ?")
                        .arg(barkod, ad, fiyat),
                    false, 6))
                emit yeniUrunSatisa(id);
        }
    }
    // The shared values are cleared only after they are used, so the next opening starts with no
    // preset barcode or product.
    YeniUrunBarkodu().clear();
    m_kaydedilenler.clear();
    AktifUrunID() = 0;
}

// Any other error from FormClose is shown and also keeps the window open. urunlerDegisti is
// emitted on every completed close, whether or not anything changed.
void TUrunKartlari::reject()
{
    try {
        FormClose();
    } catch (const SessizIptal &) {
        return; // "No" keeps the window open
    } catch (...) {
        kxYakalananHatayiGoster();
        return;
    }
    QDialog::reject();
    // New, changed and deleted products show on the sales screen at once.
    emit urunlerDegisti();
}

// Escape and Kapat close through reject, so the unsaved-card question and the closing steps run
// either way.
void TUrunKartlari::actKapatExecute()
{
    reject();
}

// The whole filter is a function try block. On an error it returns true for key presses and double
// clicks, so they are swallowed, and false for the rest, so they go on.
bool TUrunKartlari::eventFilter(QObject *nesne, QEvent *olay)
try {
    switch (olay->type()) {
    case QEvent::KeyPress: {
        auto *tus = static_cast<QKeyEvent *>(olay);
        // Enter without modifiers in any widget of the dialog moves focus to the next field, even
        // in the name box. Shift+Enter and the like are not caught here.
        if ((tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) &&
            tus->modifiers() == Qt::NoModifier && nesne->isWidgetType() &&
            isAncestorOf(static_cast<QWidget *>(nesne))) {
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Consumed, so the double click completes the EAN instead of selecting a word.
        if (nesne == eBarkod) {
            eBarkodDblClick();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (nesne == gUrunlerDBTableView1->viewport())
            m_tiklamaTasidi = false;
        break;
    case QEvent::FocusIn:
        // Each time a group or unit box, or its inner line edit, takes focus, its pick list is
        // refilled in the background from the column stored in its HelpKeyword.
        if (nesne == cbGrubu || nesne == cbGrubu->lineEdit())
            cbGrubuEnter();
        else if (nesne == cbBirimi || nesne == cbBirimi->lineEdit())
            cbBirimiEnter();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(nesne, olay);
} catch (...) {
    kxYakalananHatayiGoster();
    return olay->type() == QEvent::KeyPress || olay->type() == QEvent::MouseButtonDblClick;
}

// ---------------------------------------------------------------------------------------------------
// States and the list

void TUrunKartlari::Degisti(bool Evet)
{
    Degistirebilir = !Evet;
    actYeni->setEnabled(!Evet);
    actSil->setEnabled(!Evet);
    actKartiCogalt->setEnabled(!Evet);
    actKaydet->setEnabled(Evet);
    actVazgec->setEnabled(Evet);
}

void TUrunKartlari::mUrunAdiPropertiesChange()
{
    Degisti(true);
}

// Called before the record moves away. While browsing it allows the move. An edited card with no
// name and no barcode is dropped silently. Any other edited card stops the move: kxKontrolEt(true,
// …) ends it, which gridSatirDegisti catches as SessizIptal.
void TUrunKartlari::qrUrunlerBeforeScroll()
{
    if (Degistirebilir)
        return;
    if (eBarkod->text().isEmpty() && mUrunAdi->toPlainText().isEmpty()) {
        Degisti(false);
        return;
    }
    kxKontrolEt(true, QStringLiteral("Öncelikle kaydı tamamlayınız !"), btnKaydet);
}

// In the edit state this is reached only when the record moved without qrUrunlerBeforeScroll
// first; the card is then kept and the user is told.
void TUrunKartlari::qrUrunlerAfterScroll()
{
    if (!Degistirebilir) {
        QApplication::beep();
        kxMesaj(QStringLiteral("Aktif Kaydı Tamamlayınız !"), QStringLiteral("Bilgi"), mUrunAdi, 4, 2000);
        return;
    }
    // A dropped card's chosen picture leaves no file behind.
    kxSecilenResmiBirak(imgUrunResmi->durum());
    // An empty list clears the card and the picture. Otherwise the card is loaded by the current
    // record's ID, and the picture by the Tag that loading has just set.
    if (m_qrUrunler->bos()) {
        kxFormTemizle(this);
        imgUrunResmi->durum() = KxResimDurumu();
        imgUrunResmi->yenidenCiz();
    } else {
        kxFormYukle(this, int(m_qrUrunler->kimlik(m_qrUrunler->kayitNo())));
        kxResimYukle(imgUrunResmi, tablo, kxTag(this), QString());
    }
    Degisti(false);
}

// A click on the row already current checks and then reloads that same card.
void TUrunKartlari::gUrunlerDBTableView1CellClick()
{
    qrUrunlerBeforeScroll();
    qrUrunlerAfterScroll();
}

int TUrunKartlari::listeSatiri(int kayitID) const
{
    // -1 when the ID is not in the list; callers check for a row of 0 or more.
    return m_qrUrunler->satirBul(kayitID);
}

// Trace: record 5 → the column model's index (5, 2) → through the filter → through the find model.
// The result is invalid when there is no record or the filters hide it, and the grid then has no
// current row. m_esitleniyor keeps gridSatirDegisti from moving the record back while the grid is
// set, and the scope guard clears it on both returns.
void TUrunKartlari::gridSatiriniEsitle()
{
    const int satir = m_qrUrunler->kayitNo();
    QModelIndex hedef;
    if (satir >= 0) {
        const QModelIndex kaynak = m_sutunModeli->index(satir, 2);
        hedef = m_bulma->mapFromSource(m_filtre->mapFromSource(kaynak));
    }
    m_esitleniyor = true;
    const auto sonra = qScopeGuard([this] { m_esitleniyor = false; });
    QItemSelectionModel *secim = gUrunlerDBTableView1->selectionModel();
    if (!hedef.isValid()) {
        secim->clearCurrentIndex();
        return;
    }
    // A row that is already current is left alone, so extra rows the user selected stay selected.
    if (secim->currentIndex().row() != hedef.row())
        secim->setCurrentIndex(hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Only up and down: the columns stay where the user scrolled them.
    QScrollBar *yatay = gUrunlerDBTableView1->horizontalScrollBar();
    const int x = yatay->value();
    gUrunlerDBTableView1->scrollTo(hedef);
    yatay->setValue(x);
}

void TUrunKartlari::listeDaraldi()
{
    gridSatiriniEsitle();
    // A card the list no longer shows gives way to the first row shown, so the card's actions act on
    // a listed product; an unsaved card stays.
    if (Degistirebilir && !gUrunlerDBTableView1->currentIndex().isValid() && m_bulma->rowCount() > 0)
        gUrunlerDBTableView1->selectionModel()->setCurrentIndex(
            m_bulma->index(0, 2), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Trace: the grid's row 3 maps through m_bulma and m_filtre to query row 12. If the record is
// already 12, nothing happens; otherwise the card is checked, then the record moves.
// m_tiklamaTasidi tells the click handler that this click has already moved the record.
void TUrunKartlari::gridSatirDegisti(const QModelIndex &yeni, const QModelIndex &)
{
    if (m_esitleniyor || !yeni.isValid())
        return;
    const int satir = m_filtre->mapToSource(m_bulma->mapToSource(yeni)).row();
    if (satir == m_qrUrunler->kayitNo())
        return;
    try {
        qrUrunlerBeforeScroll();
    } catch (const SessizIptal &) {
        // Refused: the grid goes back to the row the card belongs to once this change has settled.
        QTimer::singleShot(0, this, &TUrunKartlari::gridSatiriniEsitle);
        return;
    }
    m_tiklamaTasidi = true;
    m_qrUrunler->git(satir);
}

// Selects the grid row for a query row, which moves the record through gridSatirDegisti. Nothing
// happens when the filters or the search hide that row.
void TUrunKartlari::listeyiKonumla(int satir)
{
    const QModelIndex hedef = m_bulma->mapFromSource(m_filtre->mapFromSource(m_sutunModeli->index(satir, 2)));
    if (!hedef.isValid())
        return;
    gUrunlerDBTableView1->selectionModel()->setCurrentIndex(hedef, QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
}

// Rereads the list without reloading the card, so a just-saved card stays as typed. The record is
// found again by ID because its row can shift after a reread. The guard lowers m_sessiz even when
// the reread throws.
void TUrunKartlari::listeyiSessizYenile(int kayitID)
{
    ++m_sessiz;
    const auto sonra = qScopeGuard([this] { --m_sessiz; });
    m_qrUrunler->listeyiYenile();
    const int satir = listeSatiri(kayitID);
    if (satir >= 0)
        m_qrUrunler->git(satir);
    gridSatiriniEsitle();
}

// The count is padded to two digits: 5 → "Toplam Kayıt : 05", 123 → "123".
void TUrunKartlari::altBilgiYaz()
{
    const int n = m_bulma->rowCount();
    QString metin = QStringLiteral("Toplam Kayıt : %1").arg(n, 2, 10, QLatin1Char('0'));
    // Rows whose page failed stay blank until they read: the footer says why, on one line.
    const QString hata = m_qrUrunler->okumaHatasi();
    if (!hata.isEmpty())
        metin += QStringLiteral("    Bazı satırlar okunamadı: ") + hata.simplified();
    m_altBilgi->setToolTip(hata);
    // The count stands under the name column, wherever that column is.
    const int x = gUrunlerDBTableView1->horizontalHeader()->sectionViewportPosition(2) +
                  gUrunlerDBTableView1->verticalHeader()->width() + gUrunlerDBTableView1->frameWidth();
    m_altBilgi->setIndent(qMax(6, x + 6));
    m_altBilgi->setText(metin);
}

// ---------------------------------------------------------------------------------------------------
// Card actions

void TUrunKartlari::actYeniExecute()
{
    // Tag 0 marks an unsaved card: the save inserts it, the barcode check compares it with every
    // product, and the show-on-screen question may be asked. The unit starts as ADET.
    kxTagAta(this, 0);
    kxFormTemizle(this);
    cbBirimi->setEditText(QStringLiteral("ADET"));
    kxSecilenResmiBirak(imgUrunResmi->durum());
    imgUrunResmi->durum() = KxResimDurumu();
    imgUrunResmi->yenidenCiz();
    Degisti(true);
}

// Keeps every field of the shown card but gets a new Tag, so the save inserts a new product. The
// barcode is cleared because, with Tag 0, the duplicate check would refuse the source's own
// barcode.
void TUrunKartlari::actKartiCogaltExecute()
{
    kxTagAta(this, 0);
    kxMesaj(QStringLiteral("Ürün Kopyalandı"), QStringLiteral("Bilgi"), mUrunAdi, 4, 2000);
    eBarkod->clear();
    // The copy gets a picture row of its own with the bytes shown: changing it never touches the
    // source's.
    kxResimKopyala(imgUrunResmi->durum());
    Degisti(true);
}

void TUrunKartlari::actVazgecExecute()
{
    // The stored values come back, the stored picture too; a new or copied card is dropped, and a
    // picture chosen for it leaves no file behind.
    kxSecilenResmiBirak(imgUrunResmi->durum());
    // The same load as qrUrunlerAfterScroll, but run in the edit state to undo the changes.
    if (m_qrUrunler->bos()) {
        kxFormTemizle(this);
        imgUrunResmi->durum() = KxResimDurumu();
        imgUrunResmi->yenidenCiz();
    } else {
        kxFormYukle(this, int(m_qrUrunler->kimlik(m_qrUrunler->kayitNo())));
        imgUrunResmi->durum().Hint.clear();
        kxResimYukle(imgUrunResmi, tablo, kxTag(this), QString());
    }
    Degisti(false);
    // The row kept through a search that hides it gives way now.
    listeDaraldi();
}

// Checked in order, stopping at the first field that is too long. Trace: a 21-character barcode →
// "Barkod alanı 20 karakterden fazla olamaz !", focus on the barcode box, false; a 151-character
// name is reported only once the barcode fits.
bool TUrunKartlari::UzunlukKontrol()
{
    const struct
    {
        int uzunluk;
        int sinir;
        const char *mesaj;
        QWidget *kontrol;
    } kontroller[] = {
        {int(eBarkod->text().size()), 20, "Barkod alanı 20 karakterden fazla olamaz !", eBarkod},
        {int(mUrunAdi->toPlainText().size()), 150, "Ürün adı 150 karakterden fazla olamaz !", mUrunAdi},
        {int(cbBirimi->currentText().size()), 10, "Birimi 10 karakterden fazla olamaz !", cbBirimi},
        {int(cbGrubu->currentText().size()), 50, "Grubu 50 karakterden fazla olamaz !", cbGrubu},
    };
    for (const auto &k : kontroller) {
        if (k.uzunluk > k.sinir) {
            kxMesaj(QString::fromUtf8(k.mesaj), QString(), k.kontrol, 3, 2000);
            return false;
        }
    }
    return true;
}

bool TUrunKartlari::sayilarOkunuyor()
{
    // A price that does not read must not go to the database as 0.
    // The order number's column holds whole numbers: the server would round what the card shows.
    if (!ceSiraNo->okunur() || ceSiraNo->deger() != std::trunc(ceSiraNo->deger())) {
        // The KDV box is hidden, so errors about hidden boxes point at the price box instead.
        // Trace: Sıra No 3,5 → trunc gives 3, which differs, so it is refused.
        kxMesaj(QStringLiteral("Geçerli bir sayı giriniz !"), QString(),
                ceSiraNo->isVisible() ? ceSiraNo : ceFiyat, 3, 2000);
        return false;
    }
    // Typed numbers: "12.5" is 12,5, never 125.
    double fiyat = 0, oran = 0;
    // Reads both values before any is written back, so a failure leaves every box as typed.
    for (auto [kutu, deger] : {std::pair{ceFiyat, &fiyat}, std::pair{ceKdvOrani, &oran}}) {
        if (!kutu->okunur()) {
            kxMesaj(QStringLiteral("Geçerli bir sayı giriniz !"), QString(),
                    kutu->isVisible() ? kutu : ceFiyat, 3, 2000);
            return false;
        }
        *deger = kutu->deger();
    }
    if (!kxFiyatGecerli(fiyat)) {
        kxMesaj(kxFiyatSiniriMetni(), QString(), ceFiyat, 3, 2000);
        return false;
    }
    // What is stored is what was read, in kuruş.
    if (!ceFiyat->ham().trimmed().isEmpty())
        ceFiyat->degerAta(kxKurusaYuvarla(fiyat));
    if (!ceKdvOrani->ham().trimmed().isEmpty())
        ceKdvOrani->degerAta(oran);
    return true;
}

void TUrunKartlari::barkodKullanimdaMi()
{
    // With no barcode there is nothing to compare.
    if (eBarkod->text().isEmpty())
        return;
    // Any other product with the barcode, letter case ignored; not only the first row found.
    KxSorgu &sorgu = kxIsSorgusu1();
    kxSQLDegerlerleAc(sorgu,
                      QStringLiteral("Select ID, UrunAdi From tblUrunler Where ") + kxBarkodKosulu() +
                          QStringLiteral(" And ID<>:ID Order By ID LIMIT 1"),
                      {eBarkod->text(), kxTag(this)});
    const bool var = !sorgu.bos();
    const QString ad = var ? sorgu.deger(0, QStringLiteral("UrunAdi")).toString() : QString();
    // The shared query is closed before kxKontrolEt, which can end the save.
    sorgu.kapat();
    kxKontrolEt(var, QStringLiteral(" '") + ad + QStringLiteral("' Adlı üründe kullanılmış !"), eBarkod);
}

void TUrunKartlari::actKaydetExecute()
{
    // Blanks around a barcode would hide a duplicate and store a code no scan finds.
    if (const QString barkod = eBarkod->text().trimmed(); barkod != eBarkod->text())
        eBarkod->setText(barkod);
    // Lengths and numbers come before the name and barcode checks; each failure has already told
    // the user and put focus on its box.
    if (!UzunlukKontrol() || !sayilarOkunuyor())
        return;
    kxOdakVer(mUrunAdi);
    // A name of blanks is no name: it would make a product no one can find or tell apart.
    kxKontrolEt(mUrunAdi->toPlainText().trimmed().isEmpty(), QStringLiteral("Ürün Adını boş geçemezsiniz !"),
                mUrunAdi);
    // A duplicate barcode is refused before the check-digit question, so the user is never asked
    // about a code that cannot be saved anyway.
    barkodKullanimdaMi();
    // A mistyped EAN (its last digit not its check digit) is saved only when meant: no scanned label
    // would ever find it. In-store codes without an EAN type are not EANs and stay as typed.
    if (const QString dogru = kxEANDogruKodu(eBarkod->text(), cbBarkodTipi->currentText());
        !dogru.isEmpty() &&
        !kxTemkinliSoru(QStringLiteral("%1 barkodunun kontrol hanesi hatalı; doğru %2 barkodu %3 olurdu.\r\n"
                                       "Okutulan etiket bu ürünü bulamaz. Yine de kaydedilsin mi ?")
                            .arg(eBarkod->text(), cbBarkodTipi->currentText(), dogru),
                        false, 6)) {
        kxOdakVer(eBarkod);
        return;
    }
    // With a barcode type the save gives the product its automatic barcode: no question then.
    const bool barkodsuz = eBarkod->text().isEmpty() && cbBarkodTipi->currentText().isEmpty();
    // Trace: new card (Tag 0), no barcode, no type, not shown → asked. On yes it becomes shown
    // with the group's next number: if the group's highest is 7, it gets 8.
    if (barkodsuz && !chSatisEkranindaGoster->isChecked() && kxTag(this) < 1 &&
        kxSoru(QStringLiteral("Barkod alanını boş bıraktınız,Satış ekranında ürün gösterilsin mi?"), false,
               6)) {
        chSatisEkranindaGoster->setChecked(true);
        ceSiraNo->degerAta(kxSiradakiSiraNo(cbGrubu->currentText()));
    }
    // A product shown on the sales screen never keeps order number 0.
    if (chSatisEkranindaGoster->isChecked() && ceSiraNo->deger() == 0)
        ceSiraNo->degerAta(kxSiradakiSiraNo(cbGrubu->currentText()));

    // The product and its picture are saved together or not at all; a failure leaves the card as it
    // was, still in the edit state.
    const int eskiTag = kxTag(this);
    // Snapshot of what the failure branch puts back.
    const KxResimDurumu eskiResim = imgUrunResmi->durum();
    const QString eskiBarkod = eBarkod->text();
    QSqlDatabase db;
    try {
        db = kxIslemBaslat(kxAnaDBAdi);
    } catch (const KxHata &h) {
        // A failure to start keeps the error's own text behind a prefix; nothing has been written
        // yet.
        throw KxHata(QStringLiteral("Kayıt başlatılamadı: ") + h.mesaj());
    }
    int kayitID = 0;
    QStringList bosalanResimler;
    try {
        // The next automatic barcode is worked out where it is stored, so two saves cannot both take it.
        if (eBarkod->text().isEmpty() && !cbBarkodTipi->currentText().isEmpty()) {
            eBarkod->setText(
                kxOtomatikBarkod(kxIsSorgusu1(), QString(), cbBarkodTipi->currentText(), kxTag(this)));
            // The generated code goes through the same duplicate check as a typed one.
            barkodKullanimdaMi();
        }
        try {
            // Inserts for Tag 0, otherwise updates, and returns the record's ID.
            kayitID = kxFormKaydet(this);
        } catch (const KxKayitBulunamadi &) {
            throw KxHata(QStringLiteral("Ürün kaydı bulunamadı"));
        }
        // The card now carries the stored ID, so a later save updates this row instead of
        // inserting another.
        kxTagAta(this, kayitID);
        QString hata;
        // bosalanResimler collects the file names of pictures this save replaced or removed.
        kxResimKaydet(imgUrunResmi, tablo, kayitID, &hata, &bosalanResimler);
        if (!hata.isEmpty())
            throw KxHata(hata);
        kxIslemOnayla(db, kxAnaDBAdi);
    } catch (...) {
        db.rollback();
        kxTagAta(this, eskiTag);
        eBarkod->setText(eskiBarkod);
        imgUrunResmi->durum() = eskiResim;
        imgUrunResmi->yenidenCiz();
        throw;
    }
    // Files of replaced or removed pictures go only once their rows' change is stored.
    kxSahipsizResimleriSil(bosalanResimler);
    // Lets FormClose add the product to the sale without asking.
    m_kaydedilenler.insert(kayitID);
    kxMesaj(QStringLiteral("Ürün kaydedildi"), QStringLiteral("Bilgi"), btnKaydet, 4, 2000);
    Degisti(false);
    listeyiSessizYenile(kayitID);
}

void TUrunKartlari::actSilExecute()
{
    // Deletes the current record, by its ID, not by the card's Tag.
    if (m_qrUrunler->bos())
        return;
    const int id = int(m_qrUrunler->kimlik(m_qrUrunler->kayitNo()));
    KxSorgu &sorgu = kxIsSorgusu1();
    kxSQLDegerlerleAc(
        sorgu, QStringLiteral("Select ID from tblEvrakHareketleri Where UrunID=:UrunID LIMIT 1"), {id});
    // Any document movement row for the product refuses the delete.
    kxKontrolEt(!sorgu.bos(), QStringLiteral("Satışı yapılan ürün silinemez !"), btnSil);
    // "No" stops here like any refused check.
    kxTemkinliSoru(QStringLiteral("Kayıt silinsin mi ?"), true, 7);
    const QString hata = kxUrunSil(id);
    // Reread whether or not the delete worked, so the list shows what the database holds.
    m_qrUrunler->listeyiYenile();
    // A failed delete is told as such, never as done.
    if (!hata.isEmpty()) {
        kxMesaj(QStringLiteral("Ürün silinemedi !\r\n") + hata, QStringLiteral("Hata"), nullptr, 3);
        return;
    }
    kxMesaj(QStringLiteral("Ürün Kaydı Silindi"), QStringLiteral("Bilgi"), btnSil, 4, 2000);
}

void TUrunKartlari::eBarkodDblClick()
{
    const QString tamam = kxEANTamamla(eBarkod->text(), cbBarkodTipi->currentText());
    // An empty box or a type without "EAN" comes back unchanged, and the box is left alone.
    if (tamam != eBarkod->text())
        eBarkod->setText(tamam);
}

// ---------------------------------------------------------------------------------------------------
// Pictures, labels, keyboard, pick lists

void TUrunKartlari::actResimEkleExecute()
{
    kxResimSec(imgUrunResmi, 100, 100, 1);
    // Edit state, so the chosen picture is stored by Kaydet or dropped by Vazgeç.
    Degisti(true);
}

void TUrunKartlari::actResimSilExecute()
{
    kxResimTemizle(imgUrunResmi);
    Degisti(true);
}

void TUrunKartlari::actResimKaydetExecute()
{
    // Writes the shown picture out; the card's state does not change.
    kxResimFarkliKaydet(imgUrunResmi);
}

void TUrunKartlari::actBarkodYazdirExecute()
{
    // The label menu opens at the mouse, wherever it was triggered from.
    kxBarkodYazdir->popup(QCursor::pos());
}

void TUrunKartlari::bYazdr1Click(int oge)
{
    // The card's Tag: the shown product's ID, or 0 for an unsaved card.
    const int id = kxTag(this);
    switch (oge) {
    case 0: {
        const std::optional<QString> adet = kxMetinGirisi(QStringLiteral("Kaç adet barkod yazdırılacak ?"),
                                                          QStringLiteral("Adet"), QStringLiteral("1"));
        if (!adet)
            return;
        bool sayi = false;
        // Trace: Cancel → nothing. "3" → three labels. "0", "-2" or "abc" → nothing is printed,
        // and no message is shown.
        const int n = adet->trimmed().toInt(&sayi);
        if (sayi && n > 0)
            UrunEtiketiYazdir(id, n, kxPtYazdir);
        break;
    }
    case 1:
        UrunEtiketiYazdir(id, 1, kxPtOnizleme);
        break;
    case 2:
        UrunEtiketiYazdir(id, 1, kxPtDizayn);
        break;
    default:
        break;
    }
}

void TUrunKartlari::cbGrubuEnter()
{
    kxComboDoldurArkaPlanda(cbGrubu, tablo, cbGrubu->property("HelpKeyword").toString(), QString(), false,
                            true);
}

void TUrunKartlari::cbBirimiEnter()
{
    kxComboDoldurArkaPlanda(cbBirimi, tablo, cbBirimi->property("HelpKeyword").toString(), QString(), false,
                            true);
}

void TUrunKartlari::btnKlavyeClick()
{
    // The button's check mark is set from the result, so it matches the keyboard's visibility.
    klavye->setVisible(!klavye->isVisible());
    btnKlavye->setChecked(klavye->isVisible());
}

// ---------------------------------------------------------------------------------------------------
// List actions

void TUrunKartlari::listelenenleriTopla()
{
    // Every listed row, not only the first ones of a search still running.
    m_bulma->bekle();
    // The IDs from the list itself: reading them from the rows would read every product a page at a
    // time.
    QStringList idler;
    // Rows in display order, after sorting, header filters and search, each mapped down to its
    // query row for the ID.
    const int n = m_bulma->rowCount();
    idler.reserve(n);
    for (int r = 0; r < n; ++r) {
        const int satir = m_filtre->mapToSource(m_bulma->mapToSource(m_bulma->index(r, 0))).row();
        idler << QString::number(m_qrUrunler->kimlik(satir));
    }
    UrunIDListesi() = idler;
    const QModelIndex odak = gUrunlerDBTableView1->currentIndex();
    // Moves the current cell to the first visible column in display order, on the same row and
    // without changing the selection; the guard flag is set around it, as in gridSatiriniEsitle.
    for (int c = 0; c < m_bulma->columnCount(); ++c) {
        const int mantiksal = gUrunlerDBTableView1->horizontalHeader()->logicalIndex(c);
        if (!gUrunlerDBTableView1->isColumnHidden(mantiksal)) {
            if (odak.isValid()) {
                m_esitleniyor = true;
                gUrunlerDBTableView1->selectionModel()->setCurrentIndex(odak.siblingAtColumn(mantiksal),
                                                                        QItemSelectionModel::NoUpdate);
                m_esitleniyor = false;
            }
            break;
        }
    }
}

void TUrunKartlari::btnYazdirClick(int oge)
{
    // Fills UrunIDListesi first; the report query is built from that list.
    listelenenleriTopla();
    gUrunlerDBTableView1->clearSelection();
    // The unique_ptr deletes the query once the report call returns.
    std::unique_ptr<KxSorgu> urunler(kxYeniSorgu(nullptr, kxUrunListesiSql(UrunIDListesi()), true));
    urunler->setObjectName(QStringLiteral("Urunler"));
    // The report gets the query under the object name Urunler; oge 1 opens the designer, anything
    // else the preview.
    kxRaporHazirla(QStringLiteral("urunlistesi.fr3"), {urunler.get()}, oge == 1 ? kxPtDizayn : kxPtOnizleme,
                   QString(), 1);
}

void TUrunKartlari::ListeyiExcelekart1Click()
{
    QString yol = kxDosyaKaydetDiyalogu(this, QString(), QStringLiteral("*.xlsx|*.xlsx"),
                                        QStringLiteral("UrunKartlari"), QStringLiteral("xlsx"));
    if (yol.isEmpty())
        return;
    // Trace: "fiyatlar" → "fiyatlar.xlsx"; a name that has any suffix is kept as it is.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".xlsx");
    // Waits for a running search so that every row it finds is exported.
    m_bulma->bekle();
    QList<KxXlsxSutunu> sutunlar;
    const QHeaderView *baslik = gUrunlerDBTableView1->horizontalHeader();
    // Columns in display order, hidden ones skipped, each with its caption, its field's display
    // format and its on-screen width. The rows are the find model's, so only filtered and searched
    // rows are written.
    for (int g = 0; g < baslik->count(); ++g) {
        const int c = baslik->logicalIndex(g);
        if (gUrunlerDBTableView1->isColumnHidden(c))
            continue;
        const QString alan = m_sutunModeli->sutunlar().at(c).alan;
        sutunlar << KxXlsxSutunu{c, m_bulma->headerData(c, Qt::Horizontal).toString(),
                                 m_qrUrunler->alanFormati(alan), gUrunlerDBTableView1->columnWidth(c)};
    }
    kxXlsxYaz(yol, m_bulma, sutunlar);
}

void TUrunKartlari::listeIcinAc(void (*pencere)())
{
    // The list must be in UrunIDListesi before the window opens, because the window reads it.
    listelenenleriTopla();
    pencere();
    gUrunlerDBTableView1->clearSelection();
    // An unsaved card survives: the reread then loads nothing into it.
    if (!Degistirebilir)
        ++m_sessiz;
    const auto sonra = qScopeGuard([this, sessiz = !Degistirebilir] {
        if (sessiz)
            --m_sessiz;
    });
    m_qrUrunler->listeyiYenile();
}

void TUrunKartlari::BLGLERGNCELLE1Click()
{
    // Bulk update of the listed products, then the list is read again.
    listeIcinAc(&kxBilgileriGuncelleAc);
}

void TUrunKartlari::erazi1Click()
{
    // Scale export of the listed products, then the list is read again.
    listeIcinAc(&kxTeraziSecimiAc);
}
