/*
 * Builds the modal end-of-day dialog: a strip with the title and close button, a range chooser
 * with two date-time pickers, the product-totals grid on the left, the payment-type totals grid on
 * the right, and four report buttons. Every refresh and report here goes through btnRaporClick. It
 * maps the pressed button to a print mode and passes the picker range, with its end stretched to
 * the last millisecond, to RaporHazirla. RaporHazirla refreshes the shared KxGunSonuVerisi when
 * needed and hands its datasets to the report. Grid layouts are loaded in FormCreate before the
 * first refresh and saved once on closing.
 */
#include "records/gunsonu.h"

#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/db/kxsorgu.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/services/gridayar.h"
#include "core/services/mail.h"
#include "core/settings/ayarlar.h"
#include "core/text/bicim.h"
#include "core/text/tarih.h"
#include "core/ui/dosyadiyalogu.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxtablogorunumu.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "core/ui/tema.h"
#include "records/gunsonuveri.h"
#include "records/tariharaligi.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KxKayitGorunumu;

namespace {

// The end picker shows whole seconds: the range takes in the whole of its last second.
QDateTime sonAn(const QDateTime &t)
{
    const QTime z = t.time();
    // For example 17:45:30 becomes 17:45:30.999, so a sale stamped 17:45:30.400 still falls inside
    // the range that bazSql compares with Tarih<=.
    return QDateTime(t.date(), QTime(z.hour(), z.minute(), z.second(), 999));
}

QLabel *panelBasligi(QWidget *sahip, const QString &metin)
{
    // Heading above each grid, fixed at 40 pixels so that both panels' grids start at the same
    // height.
    QLabel *l = baslik(sahip, metin, 27);
    l->setFixedHeight(40);
    l->setStyleSheet(KxTema::stil(u"color: @koyuMavi; background: @baslikZemini; border-radius: 4px;"));
    return l;
}

} // namespace

// m_veri is created in the initialiser list because arayuzuKur hands its computed tables to the
// grids.
TGunSonu::TGunSonu(QWidget *parent) : QDialog(parent), m_veri(new KxGunSonuVerisi(this))
{
    setObjectName(QStringLiteral("GunSonu"));
    // An empty caption: the grid layout keys begin with "_".
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The height is only a starting size: showEvent lowers it when the screen's free area is too
    // short.
    setFixedSize(969, 751);
    // FormCreate must follow arayuzuKur, because it reads the grids' tables, sets the pickers and
    // then runs the first refresh.
    arayuzuKur();
    FormCreate();
}

TGunSonu::~TGunSonu() = default;

void TGunSonu::arayuzuKur()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto *dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    pnlUst = ustSerit(this);
    auto *ust = static_cast<QHBoxLayout *>(pnlUst->layout());
    auto *logo = new QLabel(pnlUst);
    logo->setPixmap(Img64().pixmap(86).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ust->addWidget(logo);
    ust->addStretch(1);
    btnKapat = ustDugme(pnlUst, "btnKapat", QStringLiteral("Kapat"), 25);
    btnKapat->setFixedWidth(67);
    ust->addWidget(btnKapat);
    // Placed by hand (FormResize), over the strip.
    lblBaslik = baslik(pnlUst, QStringLiteral("GÜN SONU"), 33);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: white;"));
    lblBaslik->adjustSize();
    dikey->addWidget(pnlUst);

    auto *aralik = new QWidget(this);
    aralik->setFixedHeight(80);
    aralik->setStyleSheet(
        KxTema::girisKutusu(u"QComboBox, QDateTimeEdit",
                            u"font-size: 17px; padding: 2px 8px; background: white; min-height: 42px;") +
        KxTema::ayracliAcilirOk(u"QComboBox, QDateTimeEdit", 34) +
        KxTema::stil(u"QComboBox QAbstractItemView { font-size: 17px; }"
                     u"QLabel { color: @koyuMavi; font-size: 14px; font-weight: bold; }"));
    auto *aralikYatay = new QHBoxLayout(aralik);
    aralikYatay->setContentsMargins(10, 6, 10, 6);
    aralikYatay->setSpacing(12);
    cbListele = new QComboBox(aralik);
    cbListele->setObjectName(QStringLiteral("cbListele"));
    cbListele->addItems(kxTarihAraligiSecenekleri());
    cbListele->setMinimumWidth(180);
    cbListele->view()->setMinimumHeight(7 * 36);
    aralikYatay->addWidget(cbListele);
    // Builds one picker with its label above it and routes the picker's keys through eventFilter,
    // so Return or Enter refreshes.
    auto tarihKutusu = [this, aralik, aralikYatay](const char *ad, const QString &etiket) {
        auto *kutu = new QVBoxLayout;
        kutu->setSpacing(2);
        kutu->addWidget(new QLabel(etiket, aralik));
        auto *d = new QDateTimeEdit(aralik);
        d->setObjectName(QLatin1String(ad));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        d->setCalendarPopup(true);
        d->setMinimumWidth(262);
        d->installEventFilter(this);
        kutu->addWidget(d);
        aralikYatay->addLayout(kutu);
        return d;
    };
    dtpGunSonuIlkTarih = tarihKutusu("dtpGunSonuIlkTarih", QStringLiteral("Rapor İlk Tarih"));
    dtpGunSonuSonTarih = tarihKutusu("dtpGunSonuSonTarih", QStringLiteral("Rapor Son Tarih"));
    aralikYatay->addStretch(1);
    dikey->addWidget(aralik);

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(8, 0, 8, 8);
    govde->setSpacing(8);
    auto *sol = new QVBoxLayout;
    sol->setSpacing(4);
    sol->addWidget(panelBasligi(this, QStringLiteral("ÜRÜN TOPLAMLARI")));
    KxListeIzgarasi::Ayarlar ayar;
    // In the product grid, column 1 (Ürün Adı) is esnekSutun; the same Ayarlar is reused below
    // with other values for the sales grid.
    ayar.esnekSutun = 1;
    // A long product name wraps to a second line rather than being cut.
    ayar.kelimeKaydir = true;
    ayar.satirYuksekligi = 40;
    QString g = QStringLiteral("grUrunToplamlariDBTableView1");
    // Each column entry gives its layout key (the grid key g plus the field), the dataset field,
    // the caption, then a flag and a width.
    m_grUrunToplamlari = new KxListeIzgarasi(
        g, m_veri->qrUrunToplamlari(),
        {
            {g + QStringLiteral("Grubu"), QStringLiteral("Grubu"), QStringLiteral("Grubu"), true, 72},
            {g + QStringLiteral("UrunAdi"), QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"), true, 158},
            {g + QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), true, 124},
            {g + QStringLiteral("Birimi"), QStringLiteral("Birimi"), QStringLiteral("Birimi"), true, 58},
            {g + QStringLiteral("ToplamMiktar"), QStringLiteral("ToplamMiktar"),
             QStringLiteral("Toplam Miktar"), true, 80},
            {g + QStringLiteral("ToplamTutar"), QStringLiteral("ToplamTutar"), QStringLiteral("Toplam Tutar"),
             true, 110},
        },
        ayar, this);
    m_grUrunToplamlari->setObjectName(QStringLiteral("grUrunToplamlari"));
    // Footer sums: column 5 (ToplamTutar) as money and column 4 (ToplamMiktar) as a quantity.
    m_grUrunToplamlari->altBilgiAta(
        {{5, KxListeIzgarasi::AltBilgi::Para, {}}, {4, KxListeIzgarasi::AltBilgi::Miktar, {}}});
    sol->addWidget(m_grUrunToplamlari, 1);
    govde->addLayout(sol, 1);

    auto *sagPanel = new QWidget(this);
    sagPanel->setFixedWidth(400);
    auto *sag = new QVBoxLayout(sagPanel);
    sag->setContentsMargins(0, 0, 0, 0);
    sag->setSpacing(4);
    sag->addWidget(panelBasligi(sagPanel, QStringLiteral("SATIŞ TOPLAMLARI")));
    ayar.esnekSutun = 0;
    ayar.kelimeKaydir = false;
    ayar.satirYuksekligi = 34;
    g = QStringLiteral("grSatisToplamlariDBTableView1");
    m_grSatisToplamlari =
        new KxListeIzgarasi(g, m_veri->qrSatisToplamlari(),
                            {
                                {g + QStringLiteral("TahsilatTipi"), QStringLiteral("TahsilatTipi"),
                                 QStringLiteral("Tahsilat Tipi"), true, 83},
                                {g + QStringLiteral("AraToplam"), QStringLiteral("AraToplam"),
                                 QStringLiteral("Ara Toplam"), true, 96},
                                {g + QStringLiteral("IndirimTutari"), QStringLiteral("IndirimTutari"),
                                 QStringLiteral("İndirim Tutari"), true, 80},
                                {g + QStringLiteral("GenelToplam"), QStringLiteral("GenelToplam"),
                                 QStringLiteral("Genel Toplam"), true, 100},
                            },
                            ayar, sagPanel);
    m_grSatisToplamlari->setObjectName(QStringLiteral("grSatisToplamlari"));
    // The sales grid shows no footer row.
    m_grSatisToplamlari->altBilgi()->hide();
    sag->addWidget(m_grSatisToplamlari, 1);
    govde->addWidget(sagPanel);
    dikey->addLayout(govde, 1);

    auto *alt = new QWidget(this);
    alt->setFixedHeight(69);
    auto *altYatay = new QHBoxLayout(alt);
    altYatay->setContentsMargins(8, 4, 8, 6);
    altYatay->setSpacing(6);
    btnDizayn = dugme(alt, "btnDizayn", QStringLiteral("Dizayn"), 59, KxTema::renk(u"celikMavi"));
    btnDizayn->setFixedWidth(200);
    btnMail = dugme(alt, "btnMail", QStringLiteral("Mail Gönder"), 12, KxTema::renk(u"kirmiziTuruncu"));
    btnMail->setFixedWidth(250);
    btnRapor = dugme(alt, "btnRapor", QStringLiteral("Ekranda Göster"), 65, KxTema::renk(u"parlakMavi"));
    btnOnizleme = dugme(alt, "btnOnizleme", QStringLiteral("Önizleme"), 53, KxTema::renk(u"koyuMavi"));
    btnOnizleme->setFixedWidth(250);
    // Each of the four buttons passes itself as the sender, and btnRaporClick turns that into the
    // print mode.
    for (QToolButton *d : {btnDizayn, btnMail, btnRapor, btnOnizleme}) {
        d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        d->setStyleSheet(d->styleSheet() + QStringLiteral("QToolButton { font-size: 17px; }"));
        altYatay->addWidget(d);
        kxBagla(d, &QToolButton::clicked, this, [this, d] { btnRaporClick(d); });
    }
    dikey->addWidget(alt);

    connect(btnKapat, &QToolButton::clicked, this, &TGunSonu::btnKapatClick);
    // This is connected only after addItems has filled the combo, so the index set while filling
    // it triggers no refresh before FormCreate.
    kxBagla(cbListele, &QComboBox::currentIndexChanged, this, &TGunSonu::cbListelePropertiesChange);
}

void TGunSonu::FormCreate()
{
    KxTabloGorunumu satis(m_grSatisToplamlari->tablo());
    kxGridAyarYukle(satis);
    KxTabloGorunumu urun(m_grUrunToplamlari->tablo());
    kxGridAyarYukle(urun);
    const QDateTime simdi = QDateTime::currentDateTime();
    // Both ends come from kxTarihHesapla over the same captured moment, so the starting range is
    // consistent.
    dtpGunSonuIlkTarih->setDateTime(kxTarihHesapla(1, 0, QString(), simdi));
    dtpGunSonuSonTarih->setDateTime(kxTarihHesapla(2, 0, QString(), simdi));
    // Mode kxPtNone fills the grids for the starting range without running a report.
    btnRaporClick(btnRapor);
}

void TGunSonu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // On a 768-pixel screen the title bar would push the buttons off the bottom: give up the
    // difference from the height and keep the whole frame on the screen.
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        // The frame height is what the title bar and borders add outside the client area.
        int cerceve = frameGeometry().height() - height();
        // Before the window manager reports a frame, the difference can be zero, so the title bar
        // metric plus 4 is used as an estimate.
        if (cerceve <= 0)
            cerceve = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
        // For example, with 728 available pixels and a 30-pixel frame, 751 + 30 = 781 does not
        // fit, so the height becomes 728 − 30 = 698.
        if (height() + cerceve > alan.height())
            setFixedHeight(alan.height() - cerceve);
        QPoint yer = pos();
        // The dialog is centred over the parent's top-level window when there is one; otherwise
        // its current position is kept.
        if (QWidget *ana = parentWidget())
            yer = ana->window()->geometry().center() - rect().center();
        // qBound keeps y between the area's top edge and the last y at which the whole frame still
        // ends inside the area.
        yer.setY(qBound(alan.top(), yer.y(), alan.bottom() + 1 - height() - cerceve));
        // Only the left edge is clamped; the fixed width is never changed.
        yer.setX(qMax(alan.left(), yer.x()));
        move(yer);
    } else if (QWidget *ana = parentWidget()) {
        // Without a screen, the dialog is only centred over the parent window.
        move(ana->window()->geometry().center() - rect().center());
    }
    // This runs after any height change, so the title is placed in the strip at its final size.
    FormResize();
}

void TGunSonu::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TGunSonu::FormResize()
{
    // Centred in the strip, then moved left by the close button's width.
    kxOrtala(lblBaslik, true);
    // The vertical position set here, centred in the strip's height, replaces the one kxOrtala
    // gave.
    lblBaslik->move(lblBaslik->x() - btnKapat->width(), (pnlUst->height() - lblBaslik->height()) / 2);
}

// Every way of closing a QDialog (close, Escape, accept, reject) ends in done, so layouts are
// saved here. If FormClose throws, QDialog::done is skipped and the dialog stays open while the
// error is shown.
void TGunSonu::done(int sonuc)
try {
    FormClose();
    QDialog::done(sonuc);
} catch (...) {
    kxYakalananHatayiGoster();
}

void TGunSonu::FormClose()
{
    // m_kapandi keeps the layouts from being saved twice when done runs more than once.
    if (m_kapandi)
        return;
    m_kapandi = true;
    // Layouts that cannot be stored are said; the closing goes on.
    kxSinirda([this] {
        kxGridAyarKaydet(KxTabloGorunumu(m_grSatisToplamlari->tablo()));
        kxGridAyarKaydet(KxTabloGorunumu(m_grUrunToplamlari->tablo()));
    });
}

void TGunSonu::btnKapatClick()
{
    close();
}

bool TGunSonu::eventFilter(QObject *nesne, QEvent *olay)
try {
    // Only Return and Enter in the two pickers are taken; every other key and object goes on to
    // QDialog.
    if ((nesne == dtpGunSonuIlkTarih || nesne == dtpGunSonuSonTarih) && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            btnRaporClick(btnRapor);
            // Returning true consumes the key, so neither the picker nor the dialog's
            // default-button handling sees it.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
} catch (...) {
    kxYakalananHatayiGoster();
    // After an error, the event counts as handled and goes no further.
    return true;
}

void TGunSonu::TarihAraligiAyarla()
{
    QDateTime ilk = dtpGunSonuIlkTarih->dateTime();
    QDateTime son = dtpGunSonuSonTarih->dateTime();
    // kxTarihAraligiAyarla gets the combo's index, the current time and the pickers' present
    // values, and writes the new ends into ilk and son.
    kxTarihAraligiAyarla(cbListele->currentIndex(), QDateTime::currentDateTime(), ilk, son);
    dtpGunSonuIlkTarih->setDateTime(ilk);
    dtpGunSonuSonTarih->setDateTime(son);
}

void TGunSonu::cbListelePropertiesChange()
{
    TarihAraligiAyarla();
    // Choosing a range refreshes at once.
    btnRaporClick(btnRapor);
}

void TGunSonu::btnRaporClick(QToolButton *sender)
{
    // btnRapor, and any sender not listed, maps to kxPtNone, which means refresh only.
    const TkxPrintType mod = sender == btnDizayn     ? kxPtDizayn
                             : sender == btnOnizleme ? kxPtOnizleme
                             : sender == btnMail     ? kxPtMail
                                                     : kxPtNone;
    RaporHazirla(mod, dtpGunSonuIlkTarih->dateTime(), sonAn(dtpGunSonuSonTarih->dateTime()));
}

void TGunSonu::RaporHazirla(TkxPrintType mod, const QDateTime &ilk, const QDateTime &son)
{
    // A report mode reuses the data of the last refresh and refreshes only when qrSatis is not
    // open, for example after a failed refresh; kxPtNone always refreshes.
    if (mod == kxPtNone || !m_veri->qrSatis()->acik())
        m_veri->yenile(ilk, son);
    if (mod == kxPtNone)
        return;
    // The totals as their grids show them; the documents and lines stay complete.
    QObject gecici;
    KxVeriKumesi *satisToplamlari = m_veri->qrSatisToplamlari();
    KxVeriKumesi *urunToplamlari = m_veri->qrUrunToplamlari();
    // When qrSatis is not open, no copies are made and the uncopied totals are passed on as they
    // are.
    if (m_veri->qrSatis()->acik()) {
        satisToplamlari =
            kxVeriKumesiKopyasi(*satisToplamlari, m_grSatisToplamlari->gosterilenSatirlar(), &gecici);
        urunToplamlari =
            kxVeriKumesiKopyasi(*urunToplamlari, m_grUrunToplamlari->gosterilenSatirlar(), &gecici);
    }
    // A report of nothing the grids show would print or mail totals nobody sees here; the designer
    // still opens over them.
    if (mod != kxPtDizayn && satisToplamlari->bos() && urunToplamlari->bos()) {
        QWidget *dugme = mod == kxPtMail ? btnMail : btnOnizleme;
        kxMesaj(QStringLiteral("Listede raporlanacak satış yok !"), QString(), dugme, 4);
        return;
    }
    if (mod == kxPtMail) {
        // The address last stored under gunsonu_mail in the MAIL section is offered first, with
        // kxGunSonuMailAdresi() as the fallback.
        const std::optional<QString> adres = kxMetinGirisi(
            QStringLiteral("Mail Adresi"), QStringLiteral("Adres"),
            kxAyarOku(QStringLiteral("gunsonu_mail"), kxGunSonuMailAdresi(), QStringLiteral("MAIL")));
        // Cancelling gives no value and ends without storing anything.
        if (!adres)
            return;
        // An empty address is stored too, and it then stops the mail before any report runs.
        kxAyarYaz(QStringLiteral("gunsonu_mail"), *adres, QStringLiteral("MAIL"));
        if (adres->isEmpty())
            return;
        kxGunSonuMailAdresiAta(*adres);
    }
    // The report gets the criteria row, the two totals (the filtered copies when qrSatis is open),
    // and the full sales and lines queries.
    kxRaporHazirla(
        QStringLiteral("gunsonu.fr3"),
        {m_veri->cdsKriterler(), satisToplamlari, urunToplamlari, m_veri->qrSatis(), m_veri->qrSatisHr()},
        mod, QString(), 1);
}
