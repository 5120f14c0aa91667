/*
 * Shows a finished report one page at a time as a scaled image in a scroll area, with a dark bar
 * for printing, PDF and Excel export, paging and zoom, and a strip listing the report's problems.
 * The shared state is the current page index, the zoom factor and the fit mode. The paging and
 * zoom paths set that state and call guncelle, which recomputes the zoom for the fit modes and
 * redraws the page and the button states. An event filter on the scroll area's viewport reruns
 * guncelle on resize while a fit mode is active, and yaziciAta sets the printer name and copy
 * count that yazdir uses.
 */
#include "core/report/ui/raporonizleme.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/report/raporciz.h"
#include "core/report/raporortak.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/report/ui/raporyazdir.h"
#include "core/report/xlsyazici.h"
#include "core/ui/tema.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zoom bounds: manual zoom and whole-page fitting are clamped to 0.25..4.0, while page-width
// fitting keeps the 0.25 floor but caps at 2.0.
constexpr double enAzYakinlik = 0.25;
constexpr double enCokYakinlik = 4.0;

// The default SP_CustomBase stands for no icon, so such a button shows only text; with an icon the
// text sits beside it. The 48 x 48 minimum keeps buttons touch-sized, and NoFocus means a click
// never moves keyboard focus onto the bar.
QToolButton *dugme(QWidget *ebeveyn, const QString &metin,
                   QStyle::StandardPixmap simge = QStyle::SP_CustomBase)
{
    auto *d = new QToolButton(ebeveyn);
    d->setText(metin);
    if (simge != QStyle::SP_CustomBase) {
        d->setIcon(ebeveyn->style()->standardIcon(simge));
        d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    d->setMinimumSize(48, 48);
    // Never narrower than its text: a small screen gets a tighter bar, not clipped captions.
    d->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    d->setFocusPolicy(Qt::NoFocus);
    d->setAutoRaise(true);
    return d;
}

// Heading plus at most five bullets; for example 8 problems give five bullets and "... ve 3 sorun
// daha". An empty list yields only the heading, but the constructor hides the strip in that case.
QString sorunMetni(const QStringList &sorunlar)
{
    // A few lines: a template wrong in every row must not push the page off the screen.
    constexpr int enCok = 5;
    QString metin = QStringLiteral("Bu raporda düzeltilmesi gereken yerler var:");
    for (int i = 0; i < sorunlar.size() && i < enCok; ++i)
        metin += QStringLiteral("\n• ") + sorunlar.at(i);
    if (sorunlar.size() > enCok)
        metin += QStringLiteral("\n• ... ve %1 sorun daha").arg(sorunlar.size() - enCok);
    return metin;
}

} // namespace

KxRaporOnizleme::KxRaporOnizleme(const KxHazirRapor &rapor, const QString &sablonAdi, QWidget *parent)
    : QDialog(parent), m_rapor(rapor), m_sablonAdi(sablonAdi)
{
    // The report's own title wins; an empty title falls back to the template name.
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(rapor.baslik.isEmpty() ? sablonAdi : rapor.baslik));
    setObjectName(QStringLiteral("KxRaporOnizleme"));
    // 1100 x 850, or the whole screen where that is smaller (a till's 1024 x 768).
    QSize boyut(1100, 850);
    // Uses the parent's screen, else the primary screen; if neither exists the size stays 1100 x
    // 850.
    if (const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        boyut = boyut.boundedTo(ekran->availableGeometry().size());
    resize(boyut);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto *cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("onizlemeCubugu"));
    cubuk->setStyleSheet(
        KxTema::stil(u"#onizlemeCubugu { background: @raporCubugu; }"
                     u"#onizlemeCubugu QToolButton { color: white; font-size: 10pt; "
                     u"padding: 4px 7px; border-radius: 6px; }"
                     u"#onizlemeCubugu QToolButton:hover { background: @raporCubuguUzerinde; }"
                     u"#onizlemeCubugu QToolButton:pressed { background: @raporCubuguBasili; }"
                     u"#onizlemeCubugu QToolButton:disabled { color: @raporCubuguPasif; }"
                     u"#onizlemeCubugu QLabel { color: white; font-size: 11pt; }"));
    auto *ust = new QHBoxLayout(cubuk);
    ust->setContentsMargins(10, 6, 10, 6);
    ust->setSpacing(4);
    auto *yazdirDugmesi = dugme(cubuk, QStringLiteral("Yazdır"), QStyle::SP_DialogSaveButton);
    yazdirDugmesi->setIcon(QIcon());
    yazdirDugmesi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The export and paging buttons are kept as members: guncelle toggles the paging ones, and the
    // exports pass theirs to kxDisaAktarilaniAc.
    m_pdf = dugme(cubuk, QStringLiteral("PDF"));
    m_excel = dugme(cubuk, QStringLiteral("Excel"));
    m_ilk = dugme(cubuk, QStringLiteral("|◀"));
    m_onceki = dugme(cubuk, QStringLiteral("◀"));
    m_sayfaEtiketi = new QLabel(cubuk);
    m_sayfaEtiketi->setMinimumWidth(96);
    m_sayfaEtiketi->setAlignment(Qt::AlignCenter);
    m_sonraki = dugme(cubuk, QStringLiteral("▶"));
    m_son = dugme(cubuk, QStringLiteral("▶|"));
    auto *uzak = dugme(cubuk, QStringLiteral("−"));
    m_yakinlikEtiketi = new QLabel(cubuk);
    m_yakinlikEtiketi->setMinimumWidth(64);
    m_yakinlikEtiketi->setAlignment(Qt::AlignCenter);
    auto *yakin = dugme(cubuk, QStringLiteral("+"));
    auto *genislik = dugme(cubuk, QStringLiteral("Sayfa Genişliği"));
    auto *tamSayfa = dugme(cubuk, QStringLiteral("Tüm Sayfa"));
    auto *kapat = dugme(cubuk, QStringLiteral("Kapat"));
    // Only the zoom-out and zoom-in glyphs get the larger bold font.
    for (QToolButton *d : {uzak, yakin})
        d->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    ust->addWidget(yazdirDugmesi);
    ust->addWidget(m_pdf);
    ust->addWidget(m_excel);
    ust->addSpacing(24);
    ust->addWidget(m_ilk);
    ust->addWidget(m_onceki);
    ust->addWidget(m_sayfaEtiketi);
    ust->addWidget(m_sonraki);
    ust->addWidget(m_son);
    ust->addSpacing(24);
    ust->addWidget(uzak);
    ust->addWidget(m_yakinlikEtiketi);
    ust->addWidget(yakin);
    ust->addWidget(genislik);
    ust->addWidget(tamSayfa);
    ust->addStretch();
    ust->addWidget(kapat);

    // The page label sits in a transparent widget with 24 px margins; widgetResizable lets that
    // widget fill the viewport, so a small page stays centred at the top. guncelle subtracts these
    // margins when fitting.
    m_alan = new QScrollArea(this);
    m_alan->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_alan->setStyleSheet(KxTema::stil(u"QScrollArea { background: @raporMasasi; border: none; }"));
    m_alan->viewport()->setStyleSheet(KxTema::stil(u"background: @raporMasasi;"));
    auto *masa = new QWidget;
    masa->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *masaDuzeni = new QVBoxLayout(masa);
    masaDuzeni->setContentsMargins(24, 24, 24, 24);
    m_resim = new QLabel(masa);
    m_resim->setStyleSheet(QStringLiteral("background: white;"));
    auto *golge = new QGraphicsDropShadowEffect(m_resim);
    golge->setBlurRadius(18);
    golge->setOffset(0, 3);
    golge->setColor(KxTema::renk(u"sayfaGolgesi"));
    m_resim->setGraphicsEffect(golge);
    masaDuzeni->addWidget(m_resim, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_alan->setWidget(masa);
    m_alan->setWidgetResizable(true);

    // What prints in red on the page is said here in full, before anyone prints it.
    auto *sorunlar = new QLabel(this);
    sorunlar->setObjectName(QStringLiteral("sorunCubugu"));
    sorunlar->setWordWrap(true);
    sorunlar->setTextFormat(Qt::PlainText);
    sorunlar->setStyleSheet(KxTema::stil(u"#sorunCubugu { background: @sorunZemini; color: @sorunYazisi; "
                                         u"font-size: 10.5pt; padding: 8px 12px; "
                                         u"border-bottom: 1px solid @sorunKenari; }"));
    sorunlar->setText(sorunMetni(rapor.sorunlar));
    sorunlar->setVisible(!rapor.sorunlar.isEmpty());

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(cubuk);
    duzen->addWidget(sorunlar);
    // Stretch 1 gives the scroll area all height left after the bar and the problem strip.
    duzen->addWidget(m_alan, 1);

    // Fitting follows the visible area, which is known only once the window is laid out.
    m_alan->viewport()->installEventFilter(this);

    kxBagla(yazdirDugmesi, &QToolButton::clicked, this, &KxRaporOnizleme::yazdir);
    kxBagla(m_pdf, &QToolButton::clicked, this, &KxRaporOnizleme::pdfeAktar);
    kxBagla(m_excel, &QToolButton::clicked, this, &KxRaporOnizleme::excelAktar);
    // These pass unclamped indices on purpose: sayfayaGit clamps them, so "previous" on page 0
    // stays on page 0.
    kxBagla(m_ilk, &QToolButton::clicked, this, [this] { sayfayaGit(0); });
    kxBagla(m_onceki, &QToolButton::clicked, this, [this] { sayfayaGit(m_sayfa - 1); });
    kxBagla(m_sonraki, &QToolButton::clicked, this, [this] { sayfayaGit(m_sayfa + 1); });
    kxBagla(m_son, &QToolButton::clicked, this, [this] { sayfayaGit(sayfaSayisi() - 1); });
    // Each step multiplies or divides by 1.25 (1.0 to 1.25 to 1.5625) and, through yakinlikAta,
    // ends any fit mode.
    kxBagla(uzak, &QToolButton::clicked, this, [this] { yakinlikAta(m_yakinlik / 1.25); });
    kxBagla(yakin, &QToolButton::clicked, this, [this] { yakinlikAta(m_yakinlik * 1.25); });
    kxBagla(genislik, &QToolButton::clicked, this, &KxRaporOnizleme::genisligeSigdir);
    kxBagla(tamSayfa, &QToolButton::clicked, this, &KxRaporOnizleme::sayfayaSigdir);
    // Closing accepts the dialog rather than rejecting it.
    connect(kapat, &QToolButton::clicked, this, &QDialog::accept);
    guncelle();
}

void KxRaporOnizleme::yaziciAta(const QString &yazici, int kopya)
{
    m_yazici = yazici;
    // A copy count below 1 becomes 1.
    m_kopya = std::max(1, kopya);
}

void KxRaporOnizleme::sayfayaGit(int sayfa)
{
    // Clamps into 0..count-1; with no pages, max(0, -1) keeps the range at 0..0 instead of
    // inverting it. Every call scrolls back to the top, even when the page is unchanged.
    m_sayfa = std::clamp(sayfa, 0, std::max(0, sayfaSayisi() - 1));
    guncelle();
    m_alan->verticalScrollBar()->setValue(0);
}

void KxRaporOnizleme::yakinlikAta(double yakinlik)
{
    // Manual zoom drops the fit mode so later viewport resizes no longer overwrite it.
    m_sigdirma = Sigdirma::Yok;
    m_yakinlik = std::clamp(yakinlik, enAzYakinlik, enCokYakinlik);
    guncelle();
}

void KxRaporOnizleme::genisligeSigdir()
{
    m_sigdirma = Sigdirma::Genislik;
    guncelle();
}

void KxRaporOnizleme::sayfayaSigdir()
{
    m_sigdirma = Sigdirma::Sayfa;
    guncelle();
}

void KxRaporOnizleme::guncelle()
{
    // With no pages nothing is drawn and the labels and buttons keep their state; this also keeps
    // at(m_sayfa) from running on an empty list.
    if (m_rapor.sayfalar.isEmpty())
        return;
    const KxHazirSayfa &s = m_rapor.sayfalar.at(m_sayfa);
    // 96 pixels per inch over 25.4 mm per inch, about 3.78 px per mm at zoom 1.
    const double mmPiksel = 96.0 / 25.4;
    // Takes off 48 px for the desk's 24 px margins on each side, plus 20 px more in width.
    const QSize alan = m_alan->viewport()->size() - QSize(48 + 20, 48);
    if (m_sigdirma == Sigdirma::Genislik) {
        // Narrow paper (receipts, labels) is not blown up past twice its size.
        m_yakinlik = std::clamp(alan.width() / (s.boyut.width() * mmPiksel), enAzYakinlik, 2.0);
    } else if (m_sigdirma == Sigdirma::Sayfa) {
        // The smaller of the width and height ratios makes the whole page fit both ways.
        m_yakinlik = std::clamp(std::min(alan.width() / (s.boyut.width() * mmPiksel),
                                         alan.height() / (s.boyut.height() * mmPiksel)),
                                enAzYakinlik, enCokYakinlik);
    }
    // Renders at device pixels and tags the image with the ratio so it stays sharp on high-DPI
    // screens; the label's fixed size is divided back to logical pixels so the scroll area sizes
    // correctly.
    const double oran = devicePixelRatioF();
    QImage resim = kxSayfaResmi(s, 96.0 * m_yakinlik * oran);
    resim.setDevicePixelRatio(oran);
    m_resim->setPixmap(QPixmap::fromImage(resim));
    m_resim->setFixedSize(resim.size() / oran);
    m_sayfaEtiketi->setText(QStringLiteral("Sayfa %1 / %2").arg(m_sayfa + 1).arg(sayfaSayisi()));
    // "%%1" yields a literal percent sign before the number, so 1.25 shows as "%125".
    m_yakinlikEtiketi->setText(QStringLiteral("%%1").arg(qRound(m_yakinlik * 100)));
    m_ilk->setEnabled(m_sayfa > 0);
    m_onceki->setEnabled(m_sayfa > 0);
    // On the last page the forward buttons are off; with a single page all four are.
    m_sonraki->setEnabled(m_sayfa + 1 < sayfaSayisi());
    m_son->setEnabled(m_sayfa + 1 < sayfaSayisi());
}

void KxRaporOnizleme::yazdir()
{
    // When the dialog hook is active its answer names a PDF file to print into; no answer or
    // "İPTAL" cancels. Otherwise the standard print dialog decides.
    QPrinter yazici(QPrinter::HighResolution);
    if (!m_yazici.isEmpty())
        yazici.setPrinterName(m_yazici);
    yazici.setCopyCount(m_kopya);
    if (DiyalogKancasi::etkin()) {
        const auto cevap = DiyalogKancasi::cevapAl(
            {QStringLiteral("yazici"), QStringLiteral("Yazdır"), windowTitle(), {}, 0, yazici.printerName()});
        if (!cevap || cevap->toString() == QStringLiteral("İPTAL"))
            return;
        // Tests print to a PDF file named by the answer.
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(cevap->toString());
    } else {
        QPrintDialog diyalog(&yazici, this);
        diyalog.setWindowTitle(QStringLiteral("Yazdır"));
        if (diyalog.exec() != QDialog::Accepted)
            return;
    }
    // The stored printer name goes along only when printing to a device; output into a file passes
    // an empty name.
    kxRaporYazdir(m_rapor, yazici, yazici.outputFileName().isEmpty() ? m_yazici : QString());
}

void KxRaporOnizleme::pdfeAktar()
{
    // The path comes from the template name; the file and its button are then handed to
    // kxDisaAktarilaniAc.
    const QString yol = kxRaporPdfYolu(m_sablonAdi);
    kxPdfKaydet(m_rapor, yol, QStringLiteral("VORNAK"), kxUygulamaBasligi());
    kxDisaAktarilaniAc(yol, m_pdf);
}

void KxRaporOnizleme::excelAktar()
{
    const QString yol = kxRaporXlsYolu(m_sablonAdi);
    kxXlsKaydet(m_rapor, yol);
    kxDisaAktarilaniAc(yol, m_excel);
}

// The function try block sends any exception from paging, zoom or printing to
// kxYakalananHatayiGoster instead of out of the event handler.
void KxRaporOnizleme::keyPressEvent(QKeyEvent *olay)
try {
    switch (olay->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        sayfayaGit(m_sayfa + 1);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        sayfayaGit(m_sayfa - 1);
        return;
    case Qt::Key_Home:
        sayfayaGit(0);
        return;
    case Qt::Key_End:
        sayfayaGit(sayfaSayisi() - 1);
        return;
    case Qt::Key_Plus:
        yakinlikAta(m_yakinlik * 1.25);
        return;
    case Qt::Key_Minus:
        yakinlikAta(m_yakinlik / 1.25);
        return;
    default:
        break;
    }
    // The Print shortcut is tested after the switch; every other key goes to QDialog so its
    // default keys still work.
    if (olay->matches(QKeySequence::Print)) {
        yazdir();
        return;
    }
    QDialog::keyPressEvent(olay);
} catch (...) {
    kxYakalananHatayiGoster();
}

// Only viewport resizes during a fit mode trigger a redraw; the event is always passed on, never
// swallowed.
bool KxRaporOnizleme::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == m_alan->viewport() && olay->type() == QEvent::Resize && m_sigdirma != Sigdirma::Yok)
        guncelle();
    return QDialog::eventFilter(nesne, olay);
}
