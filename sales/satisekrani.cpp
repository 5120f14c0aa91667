/*
 * Builds and runs the till's main window: a stacked pair of pages, sign-in and sales, where the
 * sales page holds a top panel, a left panel, a middle column around the basket grid and a right
 * column that flips between payment and quantity buttons. The constructor order matters: both
 * pages are built first, then timers, then baglantilariKur, which finds buttons by the object
 * names the page builders gave them, then ayarlariOku. SatisKasasi owns the basket and the totals;
 * its degisti signal runs ToplamlariHesapla, which pushes the total to the seven-segment display,
 * the hidden total label, the customer screen and the pole display through SeriCihazlar. The event
 * filter turns key presses and focus changes into payment or quantity pages, sign-in clicks and
 * barcode handling, while a clock timer also pulls the focus back to the barcode box.
 */
#include "sales/satisekrani.h"

#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/services/cihazayarlari.h"
#include "core/settings/ayarlar.h"
#include "core/text/bicim.h"
#include "core/text/para.h"
#include "core/ui/kxaltbilgi.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/tema.h"
#include "core/ui/tkxgenelform.h"
#include "knsatis_surum.h"
#include "sales/girisaraclari.h"
#include "sales/musteriekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/sepetgorunumu.h"
#include "sales/seriaicihazlar.h"
#include "sales/yedisegment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name shown on the sign-in panel and as the application's display name; baslik() adds the
// version to it for the window title.
const QString uygulamaBasligi = QStringLiteral("TORVEN Vedovize Dodod");
const QString surum = QStringLiteral(KNSATIS_SURUM);

// The foot of the top panel's white-to-grey ground.
constexpr QColor baslikZemini = KxTema::renk(u"logoZemini");

// A tall payment or quantity button that grows with its column; it never takes the focus, so a
// click leaves the focus where it was, normally on the barcode box.
QPushButton *buyukButon(const QString &metin, QWidget *parent, const QString &ad)
{
    auto *b = new QPushButton(metin, parent);
    b->setObjectName(ad);
    b->setMinimumHeight(60);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The sales till's main window; it owns the cash register logic (SatisKasasi) and the serial
// devices (SeriCihazlar), both parented to it.
TSatisEkrani::TSatisEkrani(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SatisEkrani"));
    // Created before the pages, because ortaSutunKur hands its basket to the grid as the model.
    m_kasa = new SatisKasasi(this);
    m_cihazlar = new SeriCihazlar(this);

    // Page order is fixed: tsGirisEkrani is the sign-in page and tsSatis the sales page; the
    // shortcuts and the event filter compare against these widgets.
    pcAna = new QStackedWidget(this);
    pcAna->setObjectName(QStringLiteral("pcAna"));
    tsGirisEkrani = new QWidget(pcAna);
    tsGirisEkrani->setObjectName(QStringLiteral("tsGirisEkrani"));
    tsSatis = new QWidget(pcAna);
    tsSatis->setObjectName(QStringLiteral("tsSatis"));
    pcAna->addWidget(tsGirisEkrani);
    pcAna->addWidget(tsSatis);
    setCentralWidget(pcAna);
    // The page builders create every widget the later connections and findChild lookups rely on,
    // so they must run before baglantilariKur.
    girisSayfasiniKur(tsGirisEkrani);
    satisSayfasiniKur(tsSatis);

    // Fires once per showing: showEvent starts it and its handler stops it before sizing the
    // window, so the resize waits 100 ms after the window appears.
    tmrPrgAcilis = new QTimer(this);
    tmrPrgAcilis->setObjectName(QStringLiteral("tmrPrgAcilis"));
    tmrPrgAcilis->setInterval(100);
    connect(tmrPrgAcilis, &QTimer::timeout, this, &TSatisEkrani::tmrPrgAcilisTimer);
    // The auto sign-in countdown: one tick per second, each tick restarting it until
    // tBeniHatirlaTag reaches zero.
    tBeniHatirla = new QTimer(this);
    tBeniHatirla->setObjectName(QStringLiteral("tBeniHatirla"));
    tBeniHatirla->setInterval(1000);
    connect(tBeniHatirla, &QTimer::timeout, this, &TSatisEkrani::tBeniHatirlaTimer);
    // The first tick comes after 100 ms; tmrSaatTimer then sets the interval to 1000 ms.
    tmrSaat = new QTimer(this);
    tmrSaat->setObjectName(QStringLiteral("tmrSaat"));
    tmrSaat->setInterval(100);
    connect(tmrSaat, &QTimer::timeout, this, &TSatisEkrani::tmrSaatTimer);
    tmrSaat->start();
    // Fills the clock label at once, so it is never blank before the first tick.
    saatGoster(QDateTime::currentDateTime());
    // Single-shot, 3 s: while it runs, ToplamlariHesapla leaves the pole display alone; when it
    // runs out, the current total is recorded as shown and written with the "to" value type.
    tmrMusteriDisplayToplamGoster = new QTimer(this);
    tmrMusteriDisplayToplamGoster->setObjectName(QStringLiteral("tmrMusteriDisplayToplamGoster"));
    tmrMusteriDisplayToplamGoster->setInterval(3000);
    tmrMusteriDisplayToplamGoster->setSingleShot(true);
    kxBagla(tmrMusteriDisplayToplamGoster, &QTimer::timeout, this, [this] {
        m_gosterilenToplam = GenelToplam();
        HariciMusteriEkraniYaz(QStringLiteral("to"), GenelToplam());
    });
    // The drawer button exists only after satisSayfasiniKur, so this connection comes after the
    // page builders.
    kxBagla(btnParaCekmecesi, &QPushButton::clicked, this, &TSatisEkrani::actParaCekmecesiExecute);

    // Every change in the register (rows, prices, discounts) recomputes everything that shows the
    // total.
    kxBagla(m_kasa, &SatisKasasi::degisti, this, &TSatisEkrani::ToplamlariHesapla);
    kxBagla(m_kasa, &SatisKasasi::indirimKaldirildi, this, [this] {
        kxMesaj(QStringLiteral("Ara toplam indirim tutarının altına indiği için indirim kaldırıldı."),
                QString(), btnIndirim, 4);
    });
    // Needs every named button from the page builders to exist: findChild lookups there return
    // null otherwise.
    baglantilariKur();
    // Runs last: it reads saved values into widgets that now exist and picks the starting page.
    ayarlariOku();
    resize(1024, 768);
}

TSatisEkrani::~TSatisEkrani() = default;

// The window title: the application name, " vs." and the build's version string.
QString TSatisEkrani::baslik()
{
    return uygulamaBasligi + versiyon();
}

QString TSatisEkrani::versiyon()
{
    return QStringLiteral(" vs.") + surum;
}

// Builds the sign-in page: a gradient ground and one fixed-width panel centred on it, holding
// server and database boxes, service and setup buttons, the auto sign-in box, the sign-in button,
// a scrolling status and a progress bar.
void TSatisEkrani::girisSayfasiniKur(QWidget *sayfa)
{
    sayfa->setAutoFillBackground(true);
    QPalette pal = sayfa->palette();
    // The gradient spans 800 pixels downward; on a taller page the bottom colour carries on past
    // it.
    QLinearGradient zemin(0, 0, 0, 800);
    zemin.setColorAt(0, KxTema::renk(u"girisSayfasiUst"));
    zemin.setColorAt(1, KxTema::renk(u"girisSayfasiAlt"));
    pal.setBrush(QPalette::Window, zemin);
    sayfa->setPalette(pal);

    pnlLogin = new QFrame(sayfa);
    pnlLogin->setObjectName(QStringLiteral("pnlLogin"));
    // As tall as its rows need: the status below the button keeps room for a reason of several lines.
    pnlLogin->setFixedWidth(502);
    pnlLogin->setMinimumHeight(376);
    pnlLogin->setStyleSheet(KxTema::stil(
        u"#pnlLogin { border: 1px solid @koyuKenar; border-radius: 6px;"
        u" background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 @girisPaneliAlt); }"
        u"QLabel { color: @koyuMavi; font-size: 15px; }"
        u"QLineEdit { font-size: 17px; padding: 4px 8px; border: 1px solid @koyuKenar; border-radius: 4px;"
        u" background: white; min-height: 30px; }"
        u"QCheckBox { color: @koyuMavi; font-size: 15px; spacing: 8px; }"
        u"QCheckBox::indicator { width: 22px; height: 22px; }"
        u"QToolButton { border: 1px solid @koyuKenar; border-radius: 4px; background: @panelZemini; }"
        u"QToolButton:hover { background: @girisAraciUzerinde; }"
        u"#btnGirisYap { font-size: 20px; font-weight: bold; color: white; border-radius: 6px;"
        u" background: @girisDugmesi; min-height: 52px; }"
        u"#btnGirisYap:hover { background: @girisDugmesiUzerinde; } #btnGirisYap:disabled { background: "
        u"@girisDugmesiPasif; }"
        u"#lblLoginDurum { color: @durumYazisi; font-size: 14px; }"));

    auto *baslikEtiketi = new QLabel(uygulamaBasligi, pnlLogin);
    baslikEtiketi->setStyleSheet(KxTema::stil(u"font-size: 22px; font-weight: bold; color: @koyuMavi;"));
    baslikEtiketi->setAlignment(Qt::AlignCenter);

    auto *cxLabel1 = new QLabel(QStringLiteral("Sunucu Adı"), pnlLogin);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    // A default server name; ayarlariOku replaces it with the saved value and uses this text when
    // nothing is saved.
    eSunucuAdi = new QLineEdit(QStringLiteral("(localdb)\\KXL2012"), pnlLogin);
    eSunucuAdi->setObjectName(QStringLiteral("eSunucuAdi"));
    // Small square tool buttons beside the boxes; like the large ones, they never take the focus,
    // so the typing box keeps it.
    auto kucukButon = [this](const QString &ad, QStyle::StandardPixmap resim, const QString &ipucu) {
        auto *b = new QToolButton(pnlLogin);
        b->setObjectName(ad);
        b->setIcon(style()->standardIcon(resim));
        b->setIconSize(QSize(22, 22));
        b->setFixedSize(40, 40);
        b->setToolTip(ipucu);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnServisBaslat =
        kucukButon(QStringLiteral("btnServisBaslat"), QStyle::SP_MediaPlay, QStringLiteral("Servisi Başlat"));
    cxButton3 =
        kucukButon(QStringLiteral("cxButton3"), QStyle::SP_MediaStop, QStringLiteral("Servisi Durdur"));
    cxLabel2 = new QLabel(QStringLiteral("Veritabanı"), pnlLogin);
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    // Lets the event filter see double-clicks on this caption, which run cxLabel2DblClick.
    cxLabel2->installEventFilter(this);
    // A default database name; as with the server box, a saved value replaces it in ayarlariOku.
    eVeritabani = new QLineEdit(QStringLiteral("ZADADOZ"), pnlLogin);
    eVeritabani->setObjectName(QStringLiteral("eVeritabani"));
    cbxLocalDb = new QCheckBox(QStringLiteral("Tek Kullanıcı (LocalDb)"), pnlLogin);
    cbxLocalDb->setObjectName(QStringLiteral("cbxLocalDb"));
    cbxLocalDb->setChecked(true);
    btnLocalDb =
        kucukButon(QStringLiteral("btnLocalDb"), QStyle::SP_ArrowDown, QStringLiteral("LocalDb Kurulumu"));
    cbxBeniHatirla = new QCheckBox(QStringLiteral("Otomatik Giriş"), pnlLogin);
    cbxBeniHatirla->setObjectName(QStringLiteral("cbxBeniHatirla"));
    btnGirisYap = new QPushButton(QStringLiteral("Giriş Yap"), pnlLogin);
    btnGirisYap->setObjectName(QStringLiteral("btnGirisYap"));
    btnGirisYap->setCursor(Qt::PointingHandCursor);
    // Plain text so that a reason coming from the server is never read as markup; word wrap,
    // together with the scroll area below, lets a long reason break into lines.
    lblLoginDurum = new QLabel(QStringLiteral("..."), pnlLogin);
    lblLoginDurum->setTextFormat(Qt::PlainText);
    lblLoginDurum->setObjectName(QStringLiteral("lblLoginDurum"));
    lblLoginDurum->setWordWrap(true);
    lblLoginDurum->setAlignment(Qt::AlignCenter);
    // The status is the one place that says why a sign-in stopped: a long reason scrolls, never cut.
    auto *durumAlani = new QScrollArea(pnlLogin);
    durumAlani->setObjectName(QStringLiteral("sbLoginDurum"));
    durumAlani->setFrameShape(QFrame::NoFrame);
    // With a resizable widget and no horizontal bar, the label takes the viewport's width and
    // wraps; only the vertical bar can appear.
    durumAlani->setWidgetResizable(true);
    durumAlani->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    durumAlani->setFocusPolicy(Qt::NoFocus);
    durumAlani->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: "
                                             "transparent; }"));
    // A fixed height of 84 pixels keeps the panel's size steady whatever the status says; a longer
    // text scrolls inside.
    durumAlani->setFixedHeight(84);
    durumAlani->setWidget(lblLoginDurum);
    pbGiris = new QProgressBar(pnlLogin);
    pbGiris->setObjectName(QStringLiteral("pbGiris"));
    pbGiris->setTextVisible(false);
    pbGiris->setFixedHeight(8);
    cxButton1 = new QToolButton(pnlLogin);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cxButton1->setIconSize(QSize(20, 20));
    cxButton1->setFixedSize(34, 34);
    cxButton1->setAutoRaise(true);
    cxButton1->setToolTip(QStringLiteral("Çıkış (Esc)"));
    // Closing the window from the sign-in panel; the top panel's close button on the sales page
    // does the same.
    connect(cxButton1, &QToolButton::clicked, this, &QWidget::close);

    // Column 0 holds the text boxes and stretches; columns 1 and 2 take the 40-pixel tool buttons;
    // column 3 keeps 34 pixels for the close button in row 0.
    auto *izgara = new QGridLayout(pnlLogin);
    izgara->setContentsMargins(28, 14, 14, 10);
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(8);
    izgara->addWidget(baslikEtiketi, 0, 0, 1, 3);
    izgara->addWidget(cxButton1, 0, 3, Qt::AlignRight | Qt::AlignTop);
    izgara->addWidget(cxLabel1, 1, 0, 1, 4);
    izgara->addWidget(eSunucuAdi, 2, 0);
    izgara->addWidget(btnServisBaslat, 2, 1);
    izgara->addWidget(cxButton3, 2, 2);
    izgara->addWidget(cxLabel2, 3, 0, 1, 4);
    izgara->addWidget(eVeritabani, 4, 0);
    izgara->addWidget(cbxLocalDb, 5, 0);
    izgara->addWidget(btnLocalDb, 5, 1);
    izgara->addWidget(cbxBeniHatirla, 6, 0);
    izgara->addWidget(btnGirisYap, 7, 0, 1, 3);
    izgara->addWidget(durumAlani, 8, 0, 1, 4);
    izgara->addWidget(pbGiris, 9, 0, 1, 4);
    izgara->setColumnStretch(0, 1);
    izgara->setColumnMinimumWidth(3, 34);

    // The panel stays in the middle of the page whatever the window's size.
    auto *orta = new QGridLayout(sayfa);
    orta->addWidget(pnlLogin, 0, 0, Qt::AlignCenter);
}

// Builds the sales page: the top panel above, a body row of the left panel, the middle column
// (which takes all spare width) and the right column, and a thin database-name strip at the foot.
void TSatisEkrani::satisSayfasiniKur(QWidget *sayfa)
{
    sayfa->setAutoFillBackground(true);
    QPalette pal = sayfa->palette();
    pal.setColor(QPalette::Window, Qt::white);
    sayfa->setPalette(pal);

    auto *dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    dikey->addWidget(ustPanelKur());

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(4, 4, 4, 0);
    govde->setSpacing(6);
    // A frameless, resizable scroll area whose focus-in event returns the right column to the
    // payment page.
    pnlSol = new QScrollArea(sayfa);
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    // pnlSol is made as a QScrollArea just above, so these casts address the widget's real type.
    static_cast<QScrollArea *>(pnlSol)->setFrameShape(QFrame::NoFrame);
    static_cast<QScrollArea *>(pnlSol)->setWidgetResizable(true);
    pnlSol->setStyleSheet(KxTema::stil(u"#pnlSol { background: @panelZemini; border-radius: 6px; }"));
    // Kept at least 110 pixels wide, matching the right column's fixed width.
    pnlSol->setMinimumWidth(110);
    pnlSol->installEventFilter(this);
    govde->addWidget(pnlSol);
    govde->addWidget(ortaSutunKur(), 1);
    govde->addWidget(sagSutunKur());
    dikey->addLayout(govde, 1);

    // Plain text, so a database name is shown exactly as it is.
    lblVeritabaniAdi = new QLabel(sayfa);
    lblVeritabaniAdi->setTextFormat(Qt::PlainText);
    lblVeritabaniAdi->setObjectName(QStringLiteral("lblVeritabaniAdi"));
    lblVeritabaniAdi->setFixedHeight(18);
    lblVeritabaniAdi->setStyleSheet(
        KxTema::stil(u"background: @baslikZemini; color: @koyuMavi; padding-left: 6px;"
                     u" font-size: 11px;"));
    dikey->addWidget(lblVeritabaniAdi);
}

// Builds the 150-pixel top panel: version and clock in the top row, then logo, shop title and the
// button strip (new sale, receipt printing with its menu, menu, close).
QWidget *TSatisEkrani::ustPanelKur()
{
    // Parented to tsSatis; satisSayfasiniKur puts the returned panel into the page's layout.
    pnlLogo = new QWidget(tsSatis);
    pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    pnlLogo->setFixedHeight(150);
    pnlLogo->setAutoFillBackground(true);
    QPalette pal = pnlLogo->palette();
    // The gradient spans exactly the panel's fixed 150-pixel height, from white to baslikZemini.
    QLinearGradient zemin(0, 0, 0, 150);
    zemin.setColorAt(0, Qt::white);
    zemin.setColorAt(1, baslikZemini);
    pal.setBrush(QPalette::Window, zemin);
    pnlLogo->setPalette(pal);
    // Focus arriving on the panel sends the right column back to the payment page.
    pnlLogo->installEventFilter(this);

    auto *logo = new QLabel(pnlLogo);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(QIcon(QStringLiteral(":/knsatis.svg")).pixmap(96, 96));
    logo->setCursor(Qt::PointingHandCursor);
    // A press on the logo moves the focus to the barcode box; the event filter matches it by the
    // object name "Image1".
    logo->installEventFilter(this);

    lblVersiyon = new QLabel(pnlLogo);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblUstBaslik = new QLabel(QStringLiteral("HOŞ GELDİNİZ"), pnlLogo);
    lblUstBaslik->setTextFormat(Qt::PlainText); // the shop's own words, never markup
    lblUstBaslik->setObjectName(QStringLiteral("lblUstBaslik"));
    QFont baslikYazisi(QStringLiteral("Calibri"));
    baslikYazisi.setPixelSize(33);
    baslikYazisi.setBold(true);
    lblUstBaslik->setFont(baslikYazisi);
    lblUstBaslik->setStyleSheet(KxTema::stil(u"color: @koyuMavi;"));
    lblUstBaslik->setAlignment(Qt::AlignCenter);
    // Hidden until tmrPrgAcilisTimer has sized the window, then shown.
    lblUstBaslik->setVisible(false);

    lblSaat = new QLabel(pnlLogo);
    lblSaat->setObjectName(QStringLiteral("lblSaat"));
    lblSaat->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-size: 18px; font-weight: bold;"));
    lblSaat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pnlUst = new QWidget(pnlLogo);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    // A fixed 588 by 88 pixels; a press on the strip's free area, like one on the logo, sends the
    // focus to the barcode box.
    pnlUst->setFixedSize(588, 88);
    pnlUst->installEventFilter(this);
    pnlUst->setStyleSheet(
        KxTema::beyazDugme(u"QPushButton, QToolButton", u"font-size: 16px;") +
        KxTema::stil(u"QToolButton::menu-button { width: 26px; border-left: 1px solid @kenar; }"));
    btnYeniSatis = new QPushButton(QStringLiteral("Yeni Satış(F2)"), pnlUst);
    btnYeniSatis->setObjectName(QStringLiteral("btnYeniSatis"));
    btnFisYazdir = new QToolButton(pnlUst);
    btnFisYazdir->setObjectName(QStringLiteral("btnFisYazdir"));
    btnFisYazdir->setText(QStringLiteral("Son Fişi Yaz"));
    // A click on the main part prints the last receipt; the arrow part opens the menu of preview,
    // design and automatic printing.
    btnFisYazdir->setPopupMode(QToolButton::MenuButtonPopup);
    kxFisYazdir = new QMenu(btnFisYazdir);
    kxFisYazdir->setObjectName(QStringLiteral("kxFisYazdir"));
    kxFisYazdir->addAction(Img64().ikon(53), QStringLiteral("Önizlemede Göster"))
        ->setObjectName(QStringLiteral("nizlemedeGster1"));
    kxFisYazdir->addAction(Img64().ikon(59), QStringLiteral("Fiş Dizaynı"))
        ->setObjectName(QStringLiteral("FiDizayn1"));
    // A checkable entry whose state is saved under its own object name when triggered and read
    // back in ayarlariOku.
    pmbtnSatisSonrasiYazdir = kxFisYazdir->addAction(QStringLiteral("Satış sonrası otomatik yazdır"));
    pmbtnSatisSonrasiYazdir->setObjectName(QStringLiteral("pmbtnSatisSonrasiYazdir"));
    pmbtnSatisSonrasiYazdir->setCheckable(true);
    btnFisYazdir->setMenu(kxFisYazdir);
    btnMenu = new QToolButton(pnlUst);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("Menü"));
    // The whole button opens pmMenu; menuyuKur fills it.
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    pmMenu = new QMenu(btnMenu);
    pmMenu->setObjectName(QStringLiteral("pmMenu"));
    btnMenu->setMenu(pmMenu);
    btnKapat = new QPushButton(pnlUst);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnKapat->setIconSize(QSize(32, 32));
    btnKapat->setToolTip(QStringLiteral("Çıkış (Esc)"));
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    auto *ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(0, 0, 0, 0);
    ust->setSpacing(6);
    // The three main buttons share width 2:2:2 and never take the focus.
    for (QWidget *b : {static_cast<QWidget *>(btnYeniSatis), static_cast<QWidget *>(btnFisYazdir),
                       static_cast<QWidget *>(btnMenu)}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        ust->addWidget(b, 2);
    }
    // The close button keeps 65 pixels; the other buttons share the rest.
    btnKapat->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btnKapat->setFixedWidth(65);
    btnKapat->setFocusPolicy(Qt::NoFocus);
    ust->addWidget(btnKapat);

    auto *izgara = new QGridLayout(pnlLogo);
    izgara->setContentsMargins(10, 6, 10, 6);
    izgara->addWidget(lblVersiyon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    izgara->addWidget(lblSaat, 0, 2, Qt::AlignRight | Qt::AlignTop);
    izgara->addWidget(logo, 1, 0, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    izgara->addWidget(lblUstBaslik, 1, 1, 2, 1);
    izgara->addWidget(pnlUst, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The title's column takes all spare width, pushing the button strip to the right edge.
    izgara->setColumnStretch(1, 1);
    return pnlLogo;
}

// Builds the middle column from top to bottom: description box, barcode row with the drawer
// button, basket grid with its footer, received and change amounts, and the grand total display
// with the discount button.
QWidget *TSatisEkrani::ortaSutunKur()
{
    auto *sutun = new QWidget(tsSatis);
    auto *d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);

    cbAciklama = new QComboBox(sutun);
    cbAciklama->setObjectName(QStringLiteral("cbAciklama"));
    cbAciklama->setEditable(true);
    // Descriptions are held to 150 characters.
    cbAciklama->lineEdit()->setMaxLength(150);
    cbAciklama->lineEdit()->setPlaceholderText(QStringLiteral("Açıklama Giriniz..."));
    cbAciklama->setMinimumHeight(34);
    cbAciklama->setStyleSheet(
        KxTema::stil(u"QComboBox { background: @aciklamaKutusu; font-size: 16px; padding: 2px 6px;"
                     u" border: 1px solid @aciklamaKutusuKenari; border-radius: 3px; }") +
        KxTema::acilirOk(u"QComboBox", 30, 18));
    // Focus arriving here runs cbAciklamaEnter through the event filter.
    cbAciklama->installEventFilter(this);
    d->addWidget(cbAciklama);

    pnlBarkod = new QWidget(sutun);
    pnlBarkod->setObjectName(QStringLiteral("pnlBarkod"));
    pnlBarkod->setFixedHeight(53);
    auto *b = new QHBoxLayout(pnlBarkod);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(4);
    // The barcode box: its key presses go to eBarkodTusu through the event filter, and its
    // focus-in or focus-out sets the right column to the payment page.
    eBarkod = new QLineEdit(pnlBarkod);
    eBarkod->setObjectName(QStringLiteral("eBarkod"));
    eBarkod->setAlignment(Qt::AlignCenter);
    eBarkod->setPlaceholderText(QStringLiteral("Stok Arama Motoru"));
    QFont barkodYazisi(QStringLiteral("Tahoma"));
    barkodYazisi.setPixelSize(25);
    eBarkod->setFont(barkodYazisi);
    eBarkod->setStyleSheet(
        KxTema::stil(u"QLineEdit { background: @barkodKutusu; border: 2px solid @barkodKutusuKenari;"
                     u" border-radius: 4px; color: @barkodYazisi; }"
                     u"QLineEdit:focus { border-color: @koyuMavi; }"));
    eBarkod->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    eBarkod->installEventFilter(this);
    b->addWidget(eBarkod);
    // Never shown; its text changes run eStokIDPropertiesChange, connected in baglantilariKur.
    eStokID = new QLineEdit(pnlBarkod);
    eStokID->setObjectName(QStringLiteral("eStokID"));
    eStokID->setVisible(false);
    // Opens the cash drawer through SeriCihazlar; it is connected in the constructor.
    btnParaCekmecesi = new QPushButton(pnlBarkod);
    btnParaCekmecesi->setObjectName(QStringLiteral("btnParaCekmecesi"));
    btnParaCekmecesi->setToolTip(QStringLiteral("Çekmeyi Aç"));
    btnParaCekmecesi->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    btnParaCekmecesi->setIconSize(QSize(32, 32));
    btnParaCekmecesi->setFixedWidth(84);
    btnParaCekmecesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btnParaCekmecesi->setFocusPolicy(Qt::NoFocus);
    b->addWidget(btnParaCekmecesi);
    d->addWidget(pnlBarkod);

    gridSatisHr = new QTableView(sutun);
    gridSatisHr->setObjectName(QStringLiteral("gridSatisHr"));
    // The grid shows SatisKasasi's basket directly; edits happen through the quantity and price
    // actions, never in the cells.
    gridSatisHr->setModel(m_kasa->sepet());
    gridSatisHr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSatisHr->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSatisHr->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridSatisHr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridSatisHr->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridSatisHr->setAlternatingRowColors(true);
    // Rows 60 pixels high; the row header is a fixed 20-pixel strip.
    gridSatisHr->verticalHeader()->setDefaultSectionSize(60);
    gridSatisHr->verticalHeader()->setFixedWidth(20);
    gridSatisHr->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridSatisHr->horizontalHeader()->setHighlightSections(false);
    gridSatisHr->setWordWrap(true);
    QFont izgaraYazisi(QStringLiteral("Calibri"));
    izgaraYazisi.setPixelSize(16);
    izgaraYazisi.setBold(true);
    gridSatisHr->setFont(izgaraYazisi);
    gridSatisHr->setStyleSheet(
        KxTema::sepetTablosu(
            u"selection-background-color: palette(highlight); selection-color: palette(highlighted-text);") +
        KxTema::izgaraBasligi(u"font-weight: bold; padding: 6px;"));
    // Key presses on the grid go to gridTusu; focus on it switches the right column to the
    // quantity page.
    gridSatisHr->installEventFilter(this);
    // A resize of the viewport refits the basket's columns and footer in the event filter.
    gridSatisHr->viewport()->installEventFilter(this);
    // The record and product id columns stay in the model but are not shown.
    gridSatisHr->setColumnHidden(SatisSepeti::RecId, true);
    gridSatisHr->setColumnHidden(SatisSepeti::UrunID, true);
    QHeaderView *baslik = gridSatisHr->horizontalHeader();
    // The product name takes all width left over; quantity, price and amount keep 66, 92 and 100
    // pixels.
    baslik->setSectionResizeMode(SatisSepeti::UrunAdi, QHeaderView::Stretch);
    baslik->resizeSection(SatisSepeti::Miktari, 66);
    baslik->resizeSection(SatisSepeti::Fiyati, 92);
    baslik->resizeSection(SatisSepeti::Tutari, 100);
    d->addWidget(gridSatisHr, 1);
    // A footer bound to the grid; kxSepetAltBilgisiYaz fills it from the basket in
    // ToplamlariHesapla.
    sepetAltBilgi = new KxAltBilgi(gridSatisHr, sutun);
    d->addWidget(sepetAltBilgi);

    auto *tahsilat = new QWidget(sutun);
    tahsilat->setFixedHeight(41);
    auto *t = new QHBoxLayout(tahsilat);
    t->setContentsMargins(0, 0, 0, 0);
    // Builds the two amount boxes, received and change, with the same size and type rules.
    auto paraKutusu = [tahsilat](const QString &ad) {
        auto *k = new KxTutarKutusu(tahsilat);
        k->setObjectName(ad);
        k->setMinimumHeight(36);
        // The column is narrow at 1024 pixels; the box's own width hint (from its range) must not widen it.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        k->setMinimumWidth(90);
        QFont yazi = k->font();
        yazi.setBold(true);
        k->setFont(yazi);
        // Up to 18 pixels; a long amount is drawn smaller, never cut.
        k->yaziBoyuAta(18);
        return k;
    };
    auto *tahsilEtiketi = new QLabel(QStringLiteral("Tahsil Tutarı"), tahsilat);
    ceAlinanPara = paraKutusu(QStringLiteral("ceAlinanPara"));
    // Focus in the received box does not count toward the clock timer's return of focus to the
    // barcode box.
    ceAlinanPara->installEventFilter(this);
    auto *ustuEtiketi = new QLabel(QStringLiteral("Para Üstü  "), tahsilat);
    ceParaUstu = paraKutusu(QStringLiteral("ceParaUstu"));
    // Change is only ever written by ceAlinanParaChange, so the box can be neither typed in nor
    // focused.
    ceParaUstu->setReadOnly(true);
    ceParaUstu->setFocusPolicy(Qt::NoFocus);
    for (QLabel *l : {tahsilEtiketi, ustuEtiketi})
        l->setStyleSheet(KxTema::stil(u"font-size: 16px; color: @koyuMavi; font-weight: bold;"));
    t->addWidget(tahsilEtiketi);
    t->addWidget(ceAlinanPara, 1);
    t->addSpacing(12);
    t->addWidget(ustuEtiketi);
    t->addWidget(ceParaUstu, 1);
    d->addWidget(tahsilat);
    // Each change of the received amount recomputes the change at once.
    kxBagla(ceAlinanPara, &KxTutarKutusu::degisti, this, &TSatisEkrani::ceAlinanParaChange);

    pnlGenelToplam = new QWidget(sutun);
    pnlGenelToplam->setObjectName(QStringLiteral("pnlGenelToplam"));
    pnlGenelToplam->setFixedHeight(90);
    // Focus arriving on the total panel sends the right column back to the payment page.
    pnlGenelToplam->installEventFilter(this);
    auto *g = new QHBoxLayout(pnlGenelToplam);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    // The seven-segment total; tmrPrgAcilisTimer sets its digit count from the window's width.
    dxGaugeControl2 = new YediSegmentGosterge(pnlGenelToplam);
    dxGaugeControl2->setObjectName(QStringLiteral("dxGaugeControl2"));
    g->addWidget(dxGaugeControl2, 1);
    btnIndirim = new QToolButton(pnlGenelToplam);
    btnIndirim->setObjectName(QStringLiteral("btnIndirim"));
    btnIndirim->setFixedWidth(77);
    btnIndirim->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btnIndirim->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnIndirim->setIconSize(QSize(32, 32));
    btnIndirim->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnIndirim->setFocusPolicy(Qt::NoFocus);
    btnIndirim->setStyleSheet(
        KxTema::stil(u"QToolButton { background: white; border: 1px solid @kenar;"
                     u" border-radius: 6px; font-weight: bold; color: @silmeYazisi; }"));
    g->addWidget(btnIndirim);
    // Never shown; it holds the formatted total that genelToplamMetni returns.
    lblGenelToplam = new QLabel(pnlGenelToplam);
    lblGenelToplam->setObjectName(QStringLiteral("lblGenelToplam"));
    lblGenelToplam->setVisible(false);
    d->addWidget(pnlGenelToplam);
    // A click on the total display sends the focus back to the barcode box.
    connect(dxGaugeControl2, &YediSegmentGosterge::tiklandi, this, [this] { eBarkod->setFocus(); });
    return sutun;
}

// Builds the right column as two stacked pages: page 0 with the payment buttons (cash, card,
// other, hold), page 1 with the quantity, price, product card and row deletion buttons.
QWidget *TSatisEkrani::sagSutunKur()
{
    // A fixed 110 pixels wide; sayfaGoster picks the page, refusing page 1 while the basket is
    // empty.
    pcTahsilat_Miktar = new QStackedWidget(tsSatis);
    pcTahsilat_Miktar->setObjectName(QStringLiteral("pcTahsilat_Miktar"));
    pcTahsilat_Miktar->setFixedWidth(110);
    pcTahsilat_Miktar->setStyleSheet(KxTema::stil(
        u"QPushButton { font-size: 15px; font-weight: bold; border-radius: 6px; border: 1px solid @koyuKenar;"
        u" background: white; color: @koyuMavi; padding: 4px; }"
        u"QPushButton:hover { background: @uzerindeZemin; }"
        u"#btnNakit { background: @nakit; color: white; border-color: @nakitKenari; }"
        u"#btnKrediKarti { background: @krediKarti; color: white; border-color: @krediKartiKenari; }"
        u"#btnDiger { background: @digerOdeme; color: white; border-color: @digerOdemeKenari; }"
        u"#btnBeklemeyeAl { background: @beklemede; color: white; border-color: @beklemedeKenari; }"
        u"#btnSatirSil { color: @silmeYazisi; }"));

    auto *tahsilat = new QWidget(pcTahsilat_Miktar);
    tahsilat->setObjectName(QStringLiteral("pcTahsilatPage"));
    auto *t = new QVBoxLayout(tahsilat);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(6);
    // The object names made here are the ones baglantilariKur looks up to connect clicks; renaming
    // one leaves its button unconnected.
    for (const auto &[ad, metin] :
         {std::pair{"btnNakit", "Nakit\n(F5)"}, std::pair{"btnKrediKarti", "Kredi\nKartı\n(F6)"},
          std::pair{"btnDiger", "Diğer\n(F7)"}, std::pair{"btnBeklemeyeAl", "Beklet\n(F8)"}})
        t->addWidget(buyukButon(QString::fromUtf8(metin), tahsilat, QLatin1String(ad)), 1);
    pcTahsilat_Miktar->addWidget(tahsilat);

    auto *miktar = new QWidget(pcTahsilat_Miktar);
    miktar->setObjectName(QStringLiteral("pcMiktarPage"));
    auto *m = new QVBoxLayout(miktar);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(6);
    auto *ustSatir = new QHBoxLayout;
    ustSatir->setSpacing(4);
    ustSatir->addWidget(buyukButon(QStringLiteral("Miktar\nGir"), miktar, QStringLiteral("btnMiktarGir")), 1);
    auto *artiEksi = new QVBoxLayout;
    artiEksi->setSpacing(4);
    auto *arti = buyukButon(QStringLiteral("+"), miktar, QStringLiteral("btnMiktarArti"));
    // The caption is the Unicode minus sign, not a hyphen.
    auto *eksi = buyukButon(QStringLiteral("−"), miktar, QStringLiteral("btnMiktarEksi"));
    for (QPushButton *pm : {arti, eksi}) {
        pm->setFixedWidth(42);
        pm->setMinimumHeight(28);
        pm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        pm->setStyleSheet(QStringLiteral("font-size: 22px;"));
        artiEksi->addWidget(pm);
    }
    ustSatir->addLayout(artiEksi);
    m->addLayout(ustSatir, 1);
    m->addWidget(buyukButon(QStringLiteral("Fiyat\nGir"), miktar, QStringLiteral("btnFiyatGir")), 1);
    m->addWidget(buyukButon(QStringLiteral("Kartı\nAç"), miktar, QStringLiteral("btnUrunKartiAc")), 1);
    m->addWidget(buyukButon(QStringLiteral("Satır\nSil"), miktar, QStringLiteral("btnSatirSil")), 1);
    pcTahsilat_Miktar->addWidget(miktar);
    return pcTahsilat_Miktar;
}

// Connects the widgets built by the page builders, mostly by object name, and registers the window
// with the program's code reader.
void TSatisEkrani::baglantilariKur()
{
    qrUrunler = new KxSorgu(this);
    qrUrunler->setObjectName(QStringLiteral("qrUrunler"));
    qrUrunler2 = new KxSorgu(this);
    qrUrunler2->setObjectName(QStringLiteral("qrUrunler2"));
    // The second product query fetches one product row by its ID parameter.
    qrUrunler2->sqlAta(QStringLiteral("Select * from tblUrunler\nWhere ID=:ID"));

    kxBagla(btnGirisYap, &QPushButton::clicked, this, &TSatisEkrani::btnGirisYapClick);
    kxBagla(btnServisBaslat, &QToolButton::clicked, this, [] { GirisAraclari::btnServisBaslatClick(); });
    kxBagla(cxButton3, &QToolButton::clicked, this, [] { GirisAraclari::cxButton3Click(); });
    kxBagla(btnLocalDb, &QToolButton::clicked, this, [] { GirisAraclari::btnLocalDbClick(); });
    kxBagla(eStokID, &QLineEdit::textChanged, this, &TSatisEkrani::eStokIDPropertiesChange);
    kxBagla(btnYeniSatis, &QPushButton::clicked, this, &TSatisEkrani::actYeniSatisExecute);
    // Keys of the sales page: F2 a new sale, F5 to F8 the payments.
    const std::pair<Qt::Key, void (TSatisEkrani::*)()> kisayollar[] = {
        {Qt::Key_F2, &TSatisEkrani::actYeniSatisExecute},
        {Qt::Key_F5, &TSatisEkrani::actNakitExecute},
        {Qt::Key_F6, &TSatisEkrani::actKrediKartiExecute},
        {Qt::Key_F7, &TSatisEkrani::actDigerExecute},
        {Qt::Key_F8, &TSatisEkrani::actBeklemeyeAlExecute}};
    // Each shortcut works only while the sales page is shown; on the sign-in page F2 and F5 to F8
    // do nothing.
    for (const auto &[tus, islem] : kisayollar) {
        auto *k = new QShortcut(QKeySequence(tus), this);
        // The member function pointer is copied into the lambda, so each shortcut keeps its own
        // action.
        kxBagla(k, &QShortcut::activated, this, [this, islem] {
            if (pcAna->currentWidget() == tsSatis)
                (this->*islem)();
        });
    }
    // The hold button is left out here: it carries a menu instead of a click action.
    const std::pair<const char *, void (TSatisEkrani::*)()> odemeler[] = {
        {"btnNakit", &TSatisEkrani::actNakitExecute},
        {"btnKrediKarti", &TSatisEkrani::actKrediKartiExecute},
        {"btnDiger", &TSatisEkrani::actDigerExecute}};
    for (const auto &[ad, islem] : odemeler)
        kxBagla(findChild<QPushButton *>(QLatin1String(ad)), &QPushButton::clicked, this, islem);
    // Pressing the hold button opens its menu; BekleyenleriListele fills it each time just before
    // it is shown.
    auto *btnBeklemeyeAl = findChild<QPushButton *>(QStringLiteral("btnBeklemeyeAl"));
    pmBeklemede = new QMenu(btnBeklemeyeAl);
    pmBeklemede->setObjectName(QStringLiteral("pmBeklemede"));
    pmBeklemede->setStyleSheet(KxTema::menu(17, u"12px 24px 12px 48px"));
    btnBeklemeyeAl->setMenu(pmBeklemede);
    kxBagla(pmBeklemede, &QMenu::aboutToShow, this, &TSatisEkrani::BekleyenleriListele);
    // The discount button opens the rounding menu from KusuratMenusuGoster.
    kxBagla(btnIndirim, &QToolButton::clicked, this, &TSatisEkrani::KusuratMenusuGoster);
    const std::pair<const char *, void (TSatisEkrani::*)()> dugmeler[] = {
        {"btnMiktarGir", &TSatisEkrani::actMiktarGirExecute},
        {"btnMiktarArti", &TSatisEkrani::actMiktarArtiExecute},
        {"btnMiktarEksi", &TSatisEkrani::actMiktarEksiExecute},
        {"btnFiyatGir", &TSatisEkrani::actFiyatGirExecute},
        {"btnUrunKartiAc", &TSatisEkrani::actUrunKartiAcExecute},
        {"btnSatirSil", &TSatisEkrani::actSatirSilExecute}};
    for (const auto &[ad, islem] : dugmeler)
        kxBagla(findChild<QPushButton *>(QLatin1String(ad)), &QPushButton::clicked, this, islem);
    menuyuKur();
    // All three printing paths print the current document, whose id Tag() takes from the register.
    kxBagla(btnFisYazdir, &QToolButton::clicked, this, [this] { SatisFisYazdir(Tag(), kxPtYazdir); });
    kxBagla(findChild<QAction *>(QStringLiteral("nizlemedeGster1")), &QAction::triggered, this,
            [this] { SatisFisYazdir(Tag(), kxPtOnizleme); });
    kxBagla(findChild<QAction *>(QStringLiteral("FiDizayn1")), &QAction::triggered, this,
            [this] { SatisFisYazdir(Tag(), kxPtDizayn); });
    // The checkbox entry saves its new state under its object name, then
    // pmbtnSatisSonrasiYazdirGuncelle applies it.
    kxBagla(pmbtnSatisSonrasiYazdir, &QAction::triggered, this, [this] {
        kxAyarAnahtarYaz(QStringLiteral("pmbtnSatisSonrasiYazdir"), pmbtnSatisSonrasiYazdir->isChecked());
        pmbtnSatisSonrasiYazdirGuncelle();
    });
    // Double-clicking a row opens the quantity entry for it.
    kxBagla(gridSatisHr, &QTableView::doubleClicked, this, &TSatisEkrani::actMiktarGirExecute);
    // The grid's focused row and the basket's current row are one.
    kxBagla(gridSatisHr->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &yeni) {
                // An invalid index (no current row) leaves the basket's focus alone.
                if (yeni.isValid())
                    memSatisHr()->odakAta(yeni.row());
            });
    // The other direction: the basket's row moves the grid's current index.
    kxBagla(memSatisHr(), &SatisSepeti::odakDegisti, this, [this](int satir) {
        // The row check ends the echo: setting the grid's index raises currentRowChanged, which
        // calls odakAta with the same row; a negative row (no focus) is ignored.
        if (satir >= 0 && gridSatisHr->currentIndex().row() != satir)
            gridSatisHr->setCurrentIndex(gridSatisHr->model()->index(satir, SatisSepeti::UrunAdi));
    });
    // Focus on these panels sets the right column back to the payment page.
    for (QWidget *w : {static_cast<QWidget *>(pnlBarkod), static_cast<QWidget *>(pnlGenelToplam)})
        w->installEventFilter(this);
    // The window's own key presses let Return or Enter sign in from anywhere on the sign-in page.
    installEventFilter(this);
    // Boxes where a scanned code would be taken for text: it rings the product up instead, or, on the
    // sign-in page, is refused with a word.
    for (QWidget *w : {static_cast<QWidget *>(cbAciklama), static_cast<QWidget *>(eSunucuAdi),
                       static_cast<QWidget *>(eVeritabani)})
        kxOkutmayaKapat(w);
    // Only with a program-wide reader: a scanned code then goes to okutmaGeldi with the widget it
    // was aimed at.
    if (KxOkuyucu *okuyucu = KxOkuyucu::program())
        okuyucu->isleyiciAta(this,
                             [this](const QString &kod, QWidget *hedef) { return okutmaGeldi(kod, hedef); });
}

// Last step of construction: reads the saved values into the widgets, sets the start-up flag,
// shows the sign-in page and sets the window's title and application data.
void TSatisEkrani::ayarlariOku()
{
    // Creation steps: settings, the start-up flag, the sign-in page.
    cbxBeniHatirla->setChecked(kxAyarOku(QStringLiteral("BeniHatirla"), QStringLiteral("0")) ==
                               QLatin1String("1"));
    // No first-start script is run from the working folder: the sign-in creates the database itself.
    kxBaslangicModuAta(true);
    // The till starts on the sign-in page and on the payment buttons.
    pcAna->setCurrentWidget(tsGirisEkrani);
    // Makes this window the program's main form for kxformlar.
    kxAnaFormAta(this);
    pcTahsilat_Miktar->setCurrentIndex(0);
    // The progress bar appears only during a sign-in.
    pbGiris->setVisible(false);
    setWindowTitle(baslik());
    lblVersiyon->setText(versiyon());
    lblVersiyon->setStyleSheet(KxTema::stil(u"color: @koyuMavi; font-size: 12px;"));
    QApplication::setApplicationDisplayName(uygulamaBasligi);
    QApplication::setApplicationVersion(surum);
    setStyleSheet(QStringLiteral("TSatisEkrani { background: white; }"));
    // Parented to the window, so the window owns it.
    new TkxGenelForm(this);
    // The current box text is the fallback, so a first start keeps the built-in defaults.
    eVeritabani->setText(kxAyarOku(QStringLiteral("eVeritabani"), eVeritabani->text()));
    eSunucuAdi->setText(kxAyarOku(QStringLiteral("eSunucuAdi"), eSunucuAdi->text()));
    cbxLocalDb->setChecked(kxAyarAnahtarOku(QStringLiteral("cbxLocalDb"), QStringLiteral("-1")));
    pmbtnSatisSonrasiYazdir->setChecked(
        kxAyarAnahtarOku(QStringLiteral("pmbtnSatisSonrasiYazdir"), QStringLiteral("0")));
    // Whether the customer screen is used, and whether to show the start bar, both read once here.
    m_musteriEkrani = kxAyarAnahtarOku(QStringLiteral("MüsteriEkrani"), QStringLiteral("0"));
    m_baslatCubugu = kxAyarAnahtarOku(QStringLiteral("BaslatCubugunuGoster"), QStringLiteral("0"));
    // Reads the device settings, such as the pole display's port that ToplamlariHesapla checks.
    kxCihazAyarlariniOku();
}

// Opens the cash drawer; a non-empty return is the error text, shown in a balloon on the drawer
// button.
void TSatisEkrani::actParaCekmecesiExecute()
{
    const QString hata = m_cihazlar->paraCekmecesiAc();
    if (!hata.isEmpty())
        kxMesaj(hata, QString(), btnParaCekmecesi, 3, 2000);
}

// Sends one value with its type to the customer pole display; an empty return means it was sent,
// anything else is the error to show.
void TSatisEkrani::HariciMusteriEkraniYaz(const QString &DegerTipi, KxKurus Deger)
{
    const QString hata = m_cihazlar->hariciMusteriEkraniYaz(DegerTipi, Deger);
    // The drawer button may be hidden when no drawer is configured; the balloon then points at the
    // barcode panel, where the button would stand.
    if (!hata.isEmpty())
        kxMesaj(hata, QString(),
                btnParaCekmecesi->isVisible() ? static_cast<QWidget *>(btnParaCekmecesi) : pnlBarkod, 3,
                2000);
}

// Starts the post-showing resize and, when auto sign-in is on with seconds left, the countdown.
void TSatisEkrani::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    tmrPrgAcilis->start();
    // A bare X session has no window manager to activate the window: the countdown starts on showing.
    if (tBeniHatirlaTag > 0 && cbxBeniHatirla->isChecked() && !tBeniHatirla->isActive())
        tBeniHatirla->start();
}

// When the window becomes active, the checkbox decides: unchecked stops the countdown, checked
// starts it if stopped.
void TSatisEkrani::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // tBeniHatirlaTag above zero means the countdown is still to finish; at zero nothing is
    // started again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && tBeniHatirlaTag > 0) {
        // A running countdown goes on where it is.
        if (!cbxBeniHatirla->isChecked())
            tBeniHatirla->stop();
        else if (!tBeniHatirla->isActive())
            tBeniHatirla->start();
    }
}

// Sizes the window once after it is shown: a "kx.txt" file in the working folder keeps it at 1024
// by 768, otherwise it fills the screen's available area.
void TSatisEkrani::tmrPrgAcilisTimer()
{
    // Stopping first makes it a one-shot per showing.
    tmrPrgAcilis->stop();
    if (QFile::exists(QStringLiteral("kx.txt"))) {
        resize(1024, 768);
    } else {
        // Without a window manager a maximise request does nothing, so take the screen's size too.
        if (screen())
            setGeometry(screen()->availableGeometry());
        showMaximized();
    }
    // The shop title appears only once the window has its real size.
    lblUstBaslik->setVisible(true);
    // Nine digits on a window wider than 1100 pixels, seven otherwise: at 1024 pixels the total
    // shows seven.
    dxGaugeControl2->haneSayisiAta(width() > 1100 ? 9 : 7);
}

// One second of the auto sign-in countdown; at zero it clicks the sign-in button.
void TSatisEkrani::tBeniHatirlaTimer()
{
    // Each tick stops the timer and restarts it only when the count goes on, so it never fires
    // again after the click.
    tBeniHatirla->stop();
    // Unchecking the box or running out of seconds ends the countdown with no sign-in.
    if (!cbxBeniHatirla->isChecked() || tBeniHatirlaTag <= 0)
        return;
    // While a question or any other window waits for the user, the count waits too.
    if (QApplication::activeModalWidget()) {
        tBeniHatirla->start();
        return;
    }
    // With tBeniHatirlaTag at 3 the label shows "(2 sn)", "(1 sn)" and "(0 sn)" on three ticks,
    // and the third tick clicks the button.
    --tBeniHatirlaTag;
    lblLoginDurum->setText(
        QStringLiteral("%1 (%2 sn)").arg(QStringLiteral("Giriş Yapılıyor ")).arg(tBeniHatirlaTag));
    if (tBeniHatirlaTag > 0)
        tBeniHatirla->start();
    else
        btnGirisYap->click();
}

// Shows the given moment on the clock label and keeps it in m_saat.
void TSatisEkrani::saatGoster(const QDateTime &an)
{
    m_saat = an;
    const QLocale yerel;
    // The long time format without the time zone, as a shop's clock shows it.
    QString saatFormati = yerel.timeFormat(QLocale::LongFormat);
    // Every 't' in the locale's long format is dropped, taking out the time zone; trimmed then
    // drops the space left behind, so "HH:mm:ss t" becomes "HH:mm:ss".
    saatFormati.remove(QLatin1Char('t'));
    // The short date, two spaces, then the time.
    lblSaat->setText(yerel.toString(an.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
                     yerel.toString(an.time(), saatFormati.trimmed()));
}

// Each tick updates the clock and, after enough seconds with the focus elsewhere in the window,
// puts it back on the barcode box.
void TSatisEkrani::tmrSaatTimer()
{
    // A stopped clock (a reopened sale) stands still.
    if (!tmrSaat->isActive())
        return;
    // The shown time moves only while tmrSaat runs; a time set with saatGoster while it is stopped
    // stays.
    saatGoster(QDateTime::currentDateTime());
    // The first tick came after 100 ms; from here on one a second.
    tmrSaat->setInterval(1000);
    QWidget *odak = QApplication::focusWidget();
    // The count runs only while the focus is on a widget of this window that is neither the
    // barcode box nor the received amount box.
    if (odak && odak != eBarkod && !ceAlinanPara->isAncestorOf(odak) && odak != ceAlinanPara &&
        isAncestorOf(odak)) {
        // The counter is cleared when the barcode box gets the focus; after 11 counted ticks,
        // about 11 seconds, the focus goes back to the barcode box.
        if (++tmrSaatTag > 10) {
            tmrSaatTag = 0;
            // Not during start-up, and only to a barcode box that can take the focus.
            if (!kxBaslangicModu() && eBarkod->isVisible() && eBarkod->isEnabled())
                eBarkod->setFocus();
        }
    }
}

// The formatted total written by ToplamlariHesapla.
QString TSatisEkrani::genelToplamMetni() const
{
    return lblGenelToplam->text();
}

SatisSepeti *TSatisEkrani::memSatisHr() const
{
    return m_kasa->sepet();
}

// The current document's id from the register; the receipt printing actions pass it on.
int TSatisEkrani::Tag() const
{
    return m_kasa->belgeId();
}

KxKurus TSatisEkrani::GenelToplam() const
{
    return m_kasa->genelToplam();
}

// Runs after every register change: writes the formatted total to the hidden label and the
// seven-segment display, updates the discount button, the basket's footer and column widths, the
// change, the customer screen and the pole display.
void TSatisEkrani::ToplamlariHesapla()
{
    const KxKurus toplam = GenelToplam();
    const QString metin = toplam.bicimli();
    lblGenelToplam->setText(metin);
    dxGaugeControl2->metinAta(metin);
    const KxKurus indirim = m_kasa->indirim();
    // The caption from kxIndirimButonBasligi for the current discount.
    btnIndirim->setText(kxIndirimButonBasligi(indirim));
    // Without a caption the picture sits in the middle of the tall button, not on an empty strip.
    btnIndirim->setToolButtonStyle(indirim.sifirMi() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    // The footer must be written before the columns are fitted, since fitting uses it.
    kxSepetAltBilgisiYaz(*sepetAltBilgi, *memSatisHr());
    kxSepetSutunlariniSigdir(*gridSatisHr, *sepetAltBilgi);
    // A new total changes the change for the same received amount.
    ceAlinanParaChange();
    // Only while a customer screen is open; its total label is found by the object name
    // "lblAltToplam".
    if (DovrakMusteriEkrani) {
        if (auto *etiket = DovrakMusteriEkrani->findChild<QLabel *>(QStringLiteral("lblAltToplam"))) {
            // The total followed by an empty centred paragraph in markup.
            etiket->setText(metin + QStringLiteral("<P align=\"center\"></P>"));
            // Starts from the customer screen's 67-pixel type and draws a total too wide for the
            // label smaller.
            kxYaziyiSigdir(*etiket, TDovrakMusteriEkrani::toplamYaziBoyu);
        }
    }
    // The pole shows the total after every change; while an added product's price is on it, the
    // total follows when its timer runs out.
    if (m_gosterilenToplam != toplam && !tmrMusteriDisplayToplamGoster->isActive()) {
        // Recorded even with no pole port, so the same total is never sent twice: a recompute that
        // leaves the total at 12,50 sends nothing.
        m_gosterilenToplam = toplam;
        // A pole display port must be set in the device settings.
        if (!kxCihazAyarlari().hariciMusteriPort.isEmpty())
            HariciMusteriEkraniYaz(QStringLiteral("to"), toplam);
    }
}

// Switches the main stack to the sales page.
void TSatisEkrani::satisSayfasiniGoster()
{
    pcAna->setCurrentWidget(tsSatis);
}

// Change is received minus total, or zero when either is zero: received 50,00 against a total of
// 47,50 shows 2,50.
void TSatisEkrani::ceAlinanParaChange()
{
    const KxKurus alinan = ceAlinanPara->tutar();
    ceParaUstu->tutarAta(alinan.sifirMi() || GenelToplam().sifirMi() ? KxKurus() : alinan - GenelToplam());
}

// Picks the right column's page: 0 for payments, 1 for quantity.
void TSatisEkrani::sayfaGoster(int sayfa)
{
    // The quantity page acts on basket rows, so with an empty basket a request for it leaves the
    // page unchanged.
    if (sayfa == 1 && m_kasa->bos())
        return;
    pcTahsilat_Miktar->setCurrentIndex(sayfa);
}

// Central handler for the filtered widgets and the window itself; any exception is caught at the
// end of the function.
bool TSatisEkrani::eventFilter(QObject *nesne, QEvent *olay)
try {
    // A new size of the basket: its figures are fitted again.
    if (olay->type() == QEvent::Resize && nesne == gridSatisHr->viewport())
        kxSepetSutunlariniSigdir(*gridSatisHr, *sepetAltBilgi);
    // Barcode and grid keys go to their own handlers, whose return says whether the key is used
    // up.
    if (olay->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        if (nesne == eBarkod)
            return eBarkodTusu(tus);
        if (nesne == gridSatisHr)
            return gridTusu(tus);
        // On the sign-in page, Return or Enter in the window or any widget inside it signs in and
        // is used up.
        if (pcAna->currentWidget() == tsGirisEkrani &&
            (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) &&
            (nesne == this || isAncestorOf(qobject_cast<QWidget *>(nesne)))) {
            btnGirisYap->click();
            return true;
        }
    }
    // Focus entering a widget chooses the right column's page or runs the description box's entry
    // step.
    if (olay->type() == QEvent::FocusIn) {
        if (nesne == eBarkod) {
            tmrSaatTag = 0;
            // Clears the clock's count, so the return of focus to the barcode box starts over.
            sayfaGoster(0);
        } else if (nesne == cbAciklama) {
            cbAciklamaEnter();
        } else if (nesne == pnlBarkod || nesne == pnlLogo || nesne == pnlGenelToplam || nesne == pnlSol) {
            sayfaGoster(0);
        } else if (nesne == gridSatisHr) {
            // Focus on the basket grid shows the quantity page, unless the basket is empty.
            sayfaGoster(1);
        }
    } else if (olay->type() == QEvent::FocusOut && nesne == eBarkod) {
        // Leaving the barcode box also returns to the payment page.
        sayfaGoster(0);
    } else if (olay->type() == QEvent::MouseButtonDblClick && nesne == cxLabel2) {
        cxLabel2DblClick();
        return true;
    } else if (olay->type() == QEvent::MouseButtonDblClick && nesne == lblUstBaslik) {
        lblUstBaslikDblClick();
        return true;
    } else if (olay->type() == QEvent::MouseButtonPress &&
               (nesne->objectName() == QLatin1String("Image1") || nesne == pnlUst)) {
        // A press on the logo or the button strip sends the focus to the barcode box; the press
        // still goes on to the base class.
        kxOdakVer(eBarkod);
    }
    // Every event not used up above continues on its normal path.
    return QMainWindow::eventFilter(nesne, olay);
} catch (...) {
    // The caught error is shown to the user; the event is not passed on to the base class.
    kxYakalananHatayiGoster();
    // A key the action was for is spent; any other event still reaches its control.
    return olay->type() == QEvent::KeyPress;
}
