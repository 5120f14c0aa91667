/*
 * A frameless window downloads one file from the address in IndirmeDosyasi into IndirilecekKlasor
 * through a KxIndirici and shows its name, progress and speed. One second after construction the
 * timer starts the run: the address is checked, the server is asked for the size, and boyutGeldi
 * either accepts a local copy of the same size or deletes it and starts the transfer. Progress
 * reports update the bar, the speed and the title. The end opens the file if asked, makes a
 * desktop shortcut and closes the window, which deletes itself. Kapat marks a confirmed cancel.
 * While a dialog is open, m_acikSoru defers an end or an error, and bekleyeniIsle replays it
 * afterwards.
 */
#include "core/ui/indirme.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "core/base/resimlistesi.h"
#include "core/services/kabuk.h"
#include "core/services/sistem.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxformlar.h"
#include "core/ui/tema.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <limits>
#include <utility>

namespace {

// The theme colours for the window's ground, the file-name band and the speed text.
constexpr QColor kKoyuGri = KxTema::renk(u"indirmeZemini");
constexpr QColor kZeytinYesili = KxTema::renk(u"indirmeYesili");
constexpr QColor kKirmiziTuruncu = KxTema::renk(u"kirmiziTuruncu");

// The application's own font at a fixed pixel size, so the absolutely placed labels keep their
// sizes.
QFont yazi(int piksel, bool kalin = false)
{
    QFont f = QApplication::font();
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

// Two overlapping sheets: the copy glyph of the address button.
QIcon kopyaIkonu()
{
    // The glyph is drawn at 32 px and shown at 16 px on the button; the second sheet is offset by
    // 7 and 6 px from the first.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(KxTema::renk(u"kopyaSimgesi"), 2.5));
    c.setBrush(Qt::white);
    c.drawRoundedRect(QRectF(4, 4, 16, 19), 2, 2);
    c.drawRoundedRect(QRectF(11, 10, 16, 19), 2, 2);
    return QIcon(p);
}

} // namespace

// Qt::Window makes the widget a top-level window even though it has a parent. WA_DeleteOnClose
// means every close() below destroys the object, so nothing may touch members after it. All
// children are placed at fixed positions.
TDownload::TDownload(QWidget *sahip) : QWidget(sahip, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Download"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(genislik, yukseklik);
    setWindowTitle(QStringLiteral("Dosya İndir"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kKoyuGri);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    lblFileName = new QLabel(this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setFont(yazi(24));
    lblFileName->setAutoFillBackground(true);
    QPalette yesil = lblFileName->palette();
    yesil.setColor(QPalette::Window, kZeytinYesili);
    yesil.setColor(QPalette::WindowText, Qt::white);
    lblFileName->setPalette(yesil);
    lblFileName->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    lblFileName->setContentsMargins(8, 0, 8, 0);
    // Only the position is set here; btnDownloadClick sizes the label to the file name.
    lblFileName->move(13, 86);

    lblUrl = new QLabel(this);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    QFont altiCizili = yazi(12);
    altiCizili.setUnderline(true);
    lblUrl->setFont(altiCizili);
    lblUrl->setCursor(Qt::PointingHandCursor);
    lblUrl->setGeometry(13, 128, 597, 18);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(yazi(12, true));
    lblInfo->setGeometry(15, 154, 238, 18);

    lblSpeed = new QLabel(this);
    lblSpeed->setObjectName(QStringLiteral("lblSpeed"));
    lblSpeed->setFont(yazi(12, true));
    QPalette turuncu = lblSpeed->palette();
    turuncu.setColor(QPalette::WindowText, kKirmiziTuruncu);
    lblSpeed->setPalette(turuncu);
    lblSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSpeed->setGeometry(250, 154, 170, 18);

    btnCopy = new QPushButton(kopyaIkonu(), QStringLiteral("Dosya Yolunu Kopyala"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setFont(yazi(12, true));
    btnCopy->setFlat(true);
    btnCopy->setIconSize(QSize(16, 16));
    btnCopy->setCursor(Qt::PointingHandCursor);
    btnCopy->setFocusPolicy(Qt::NoFocus);
    btnCopy->setStyleSheet(KxTema::stil(u"QPushButton { color: white; background: @beyazHafif; "
                                        u"border: 1px solid @beyazOrta;"
                                        u" border-radius: 3px; padding: 0 6px; }"
                                        u"QPushButton:pressed { background: @beyazOrta; }"));
    btnCopy->setGeometry(428, 148, 182, 26);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(13, 177, 597, 22);
    ProgressBar1->setStyleSheet(
        KxTema::stil(u"QProgressBar { background: @ilerlemeZemini; border: 1px solid @ilerlemeKenari; "
                     u"border-radius: 3px; }"
                     u"QProgressBar::chunk { background: @indirmeYesili; border-radius: 2px; }"));

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(Img32().ikon(21));
    SpeedButton1->setIconSize(QSize(26, 26));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("İptal"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(584, 6, 34, 34);

    kxBagla(btnCopy, &QPushButton::clicked, this, &TDownload::btnCopyClick);
    kxBagla(SpeedButton1, &QToolButton::clicked, this, &TDownload::SpeedButton1Click);
    // The downloader's four signals drive the rest of the run: size, progress, end and failure.
    kxBagla(&m_indirici, &KxIndirici::boyutGeldi, this, &TDownload::boyutGeldi);
    kxBagla(&m_indirici, &KxIndirici::ilerleme, this, &TDownload::HttpWork);
    kxBagla(&m_indirici, &KxIndirici::bitti, this, &TDownload::aktarimBitti);
    kxBagla(&m_indirici, &KxIndirici::hata, this, &TDownload::istekHatasi);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // The run starts one second after construction. While the timer is still pending, a confirmed
    // cancel just closes the window.
    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    kxBagla(&Timer1, &QTimer::timeout, this, &TDownload::Timer1Timer);
    Timer1.start();
}

TDownload::~TDownload() = default;

void TDownload::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    FormShow();
}

void TDownload::FormShow()
{
    // A newly shown window starts with no cancel requested.
    Kapat = false;
    // Bottom right, just above the panels: the available area leaves every panel out, wherever it is.
    QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect alan = ekran->availableGeometry();
        move(alan.x() + alan.width() - width(), alan.y() + alan.height() - height());
    }
    QCoreApplication::processEvents();
    // Restarts the delay only when the download has not begun and the timer is idle, so a second
    // show cannot start the run twice.
    if (!m_basladi && !Timer1.isActive())
        Timer1.start();
}

void TDownload::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kKoyuGri);

    // The background picture: a dark panel with the download mark.
    const QRectF resim(5, 4, 615, 198);
    QLinearGradient gecis(resim.topLeft(), resim.bottomRight());
    gecis.setColorAt(0, KxTema::renk(u"indirmePaneliUst"));
    gecis.setColorAt(1, KxTema::renk(u"indirmePaneliAlt"));
    p.setPen(Qt::NoPen);
    p.setBrush(gecis);
    p.drawRoundedRect(resim, 4, 4);

    // The download mark is a faint circle of radius 48 around this point, with an arrow from 30 px
    // above it to 24 px below and a bar under it.
    const QPointF merkez(520, 62);
    p.setBrush(KxTema::renk(u"beyazSoluk"));
    p.drawEllipse(merkez, 48, 48);
    QPainterPath ok;
    ok.moveTo(merkez + QPointF(-10, -30));
    ok.lineTo(merkez + QPointF(10, -30));
    ok.lineTo(merkez + QPointF(10, 0));
    ok.lineTo(merkez + QPointF(24, 0));
    ok.lineTo(merkez + QPointF(0, 24));
    ok.lineTo(merkez + QPointF(-24, 0));
    ok.lineTo(merkez + QPointF(-10, 0));
    ok.closeSubpath();
    p.setBrush(KxTema::renk(u"indirmeOku"));
    p.drawPath(ok);
    p.fillRect(QRectF(merkez.x() - 26, merkez.y() + 30, 52, 5), KxTema::renk(u"indirmeOku"));

    p.setPen(Qt::white);
    p.setFont(yazi(22, true));
    p.drawText(QRectF(18, 14, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KNSatis"));
    p.setPen(KxTema::renk(u"indirmeAltYazisi"));
    p.setFont(yazi(13));
    p.drawText(QRectF(18, 44, 380, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dosya İndirme"));
}

void TDownload::Timer1Timer()
{
    Timer1.stop();
    // m_basladi keeps FormShow from arming the timer again.
    m_basladi = true;
    btnDownloadClick();
}

void TDownload::btnDownloadClick()
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // With folder "/tmp/in" and file name "a.zip" taken from the address, InenDosya becomes
    // "/tmp/in/a.zip"; the slash is added only when missing.
    const QString ad = kxUrlDosyaAdi(IndirmeDosyasi);
    QString klasor = IndirilecekKlasor;
    if (!klasor.endsWith(QLatin1Char('/')))
        klasor += QLatin1Char('/');
    InenDosya = klasor + ad;

    // The speed meter and the clock start here; aktar restarts the meter at the elapsed time, so
    // the size query is not counted as transfer time.
    m_hiz.basla(0);
    m_saat.start();
    lblSpeed->clear();
    lblUrl->clear();
    lblInfo->clear();
    const QString dosyaAdi = DosyaAdiAl(InenDosya);
    // Kept left of the download mark; a long name loses its middle.
    constexpr int enGenis = 450;
    // The name is elided to 434 px (450 less the 8 px side margins), and the label is then capped
    // at 450 px wide and 38 px high.
    lblFileName->setText(lblFileName->fontMetrics().elidedText(dosyaAdi, Qt::ElideMiddle, enGenis - 16));
    lblFileName->adjustSize();
    lblFileName->resize(qMin(lblFileName->width(), enGenis), 38);
    lblUrl->setText(lblUrl->fontMetrics().elidedText(IndirmeDosyasi, Qt::ElideMiddle, lblUrl->width()));
    lblUrl->setToolTip(IndirmeDosyasi);

    // Neither the address nor its file name may take the file anywhere but the target folder, and
    // only a checked connection (or this machine) may deliver it.
    QString neden;
    const QUrl adres(IndirmeDosyasi);
    if (!kxIndirmeDosyaAdiGecerli(ad))
        neden = QStringLiteral("Adres bir dosya adı içermiyor: %1").arg(IndirmeDosyasi);
    else
        kxIndirmeAdresiIzinli(adres, &neden);
    if (!neden.isEmpty()) {
        // Clearing m_dosyaVar stops istekHatasi from taking an old local copy as the result of a
        // refused address.
        m_dosyaVar = false;
        istekHatasi(QStringLiteral("KxHata"), neden);
        return;
    }
    // The folder and its parents are created only after the address has passed the checks.
    QDir().mkpath(klasor);

    ProsesSonlandir(InenDosya);

    // A directory or anything else of that name is not a local copy; a stale link is removed.
    const QFileInfo yerel(InenDosya);
    // exists() follows the link, so a link whose target is gone is removed; a link to a regular
    // file counts as a local copy through isFile().
    if (yerel.isSymLink() && !yerel.exists())
        QFile::remove(InenDosya);
    m_dosyaVar = yerel.isFile();
    if (m_dosyaVar) {
        // A local copy is data like a downloaded one: whoever put it there, it is never a program here.
        kxCalistirmaIzniniKaldir(InenDosya);
    }
    // The answer comes back through boyutGeldi or, on failure, through istekHatasi.
    m_indirici.boyutSor(adres);
}

// The order matters. While a dialog is open the failure is only stored. A confirmed cancel closes
// without a message. A failure before any transfer, with a local copy present, falls back to that
// copy. Otherwise the reason is shown.
void TDownload::istekHatasi(const QString &sinif, const QString &mesaj)
{
    if (m_acikSoru > 0) {
        m_bekleyen = Bekleyen::Hata;
        m_bekleyenSinif = sinif;
        m_bekleyenMesaj = mesaj;
        return;
    }
    if (Kapat) {
        // The user's own cancel: the window goes, nothing is kept.
        close();
        return;
    }
    if (!m_aktarim && m_dosyaVar) {
        // The server did not answer: the local copy is taken as complete.
        boyutGeldi(DosyaBoyutu(InenDosya));
        return;
    }
    hataGoster(mesaj);
}

// m_durdu makes the cancel button close directly. The info label is widened to 405 px over the
// cleared speed label, and the bar leaves its moving mode.
void TDownload::hataGoster(const QString &mesaj)
{
    // The window stays with the reason until the user closes it.
    m_durdu = true;
    m_aktarim = false;
    lblSpeed->clear();
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lblInfo->setGeometry(15, 154, 405, 18);
    lblInfo->setText(lblInfo->fontMetrics().elidedText(QStringLiteral("İndirilemedi: ") + mesaj,
                                                       Qt::ElideRight, lblInfo->width()));
    lblInfo->setToolTip(mesaj);
    SpeedButton1->setToolTip(QStringLiteral("Kapat"));
    setWindowTitle(DosyaAdiAl(InenDosya) + QStringLiteral(" - İndirilemedi"));
}

void TDownload::boyutGeldi(qint64 sunucuBoyutu)
{
    if (Kapat) {
        close();
        return;
    }
    // A local copy is kept only when its size equals the server's. The run then ends at once
    // without a transfer, and m_aktarim stays false, so a later cancel does not delete it.
    if (m_dosyaVar) {
        const qint64 yerel = DosyaBoyutu(InenDosya);
        if (yerel == sunucuBoyutu) {
            m_toplam = yerel;
            ilerlemeAraligi();
            lblInfo->setText(QStringLiteral("0 Byte / ") + BoyutMetni(m_toplam));
            aktarimBitti();
            return;
        }
        QFile::remove(InenDosya);
        m_dosyaVar = false;
    }
    m_toplam = sunucuBoyutu;
    ilerlemeAraligi();
    lblInfo->setText(m_toplam > 0 ? QStringLiteral("0 Byte / ") + BoyutMetni(m_toplam)
                                  : QStringLiteral("0 Byte"));
    aktar();
}

void TDownload::ilerlemeAraligi()
{
    if (m_toplam <= 0) {
        // The server named no size: a moving bar instead of a fraction.
        ProgressBar1->setRange(0, 0);
        return;
    }
    // QProgressBar takes int values, so above INT_MAX bytes the range counts KiB: 3 GiB
    // (3221225472 bytes) gives a range of 3145728. HttpWork applies the same scale.
    const qint64 olcek = m_toplam > std::numeric_limits<int>::max() ? 1024 : 1;
    ProgressBar1->setRange(0, int(m_toplam / olcek));
    ProgressBar1->setValue(0);
}

void TDownload::aktar()
{
    // Set before the cancel check: from here on a failure is not answered with a local copy, and a
    // cancelled end deletes the file.
    m_aktarim = true;
    if (Kapat) {
        // Cancelled while the size was being asked for.
        close();
        return;
    }
    m_hiz.basla(m_saat.elapsed());
    m_indirici.indir(QUrl(IndirmeDosyasi), InenDosya, m_toplam);
}

void TDownload::aktarimBitti()
{
    // A deferred end is replayed by bekleyeniIsle once the dialog closes.
    if (m_acikSoru > 0) {
        m_bekleyen = Bekleyen::Bitti;
        return;
    }
    if (Kapat) {
        // The last bytes arrived with the cancel: the user still asked for nothing to be kept (a local
        // copy that was there before stays).
        if (m_aktarim)
            QFile::remove(InenDosya);
        close();
        return;
    }
    if (DosyayiAc)
        kxDosyaAc(InenDosya);
    kxMasaustuKisayolu(InenDosya);
    close();
}

void TDownload::HttpWork(qint64 sayi)
{
    // A cancel seen at a progress report stops the request here.
    if (Kapat) {
        m_indirici.durdur();
        return;
    }
    const qint64 olcek = m_toplam > std::numeric_limits<int>::max() ? 1024 : 1;
    // Reports beyond the announced size are clamped to it; with no known size the bar stays moving
    // and only the byte count is shown.
    if (m_toplam > 0)
        ProgressBar1->setValue(int(qMin(sayi, m_toplam) / olcek));
    const qint64 hiz = m_hiz.rapor(sayi, m_saat.elapsed());
    lblSpeed->setText(QStringLiteral("Hız: ") + BoyutMetni(hiz) + QStringLiteral("/sn"));
    lblInfo->setText(m_toplam > 0 ? BoyutMetni(sayi) + QStringLiteral(" / ") + BoyutMetni(m_toplam)
                                  : BoyutMetni(sayi));
    setWindowTitle(DosyaAdiAl(InenDosya) + QStringLiteral(" - ") + lblInfo->text());
}

// Returns false when the window was deleted while the dialog's event loop ran; the caller must
// then return without touching members. If the dialog throws, the count is lowered only when the
// window still exists, and the exception is passed on.
template <typename Soru> bool TDownload::soruSor(Soru soru)
{
    // The question runs its own event loop: the transfer may end, fail or close the window meanwhile.
    const QPointer<TDownload> pencere(this);
    ++m_acikSoru;
    try {
        soru();
    } catch (...) {
        if (pencere)
            --m_acikSoru;
        throw;
    }
    if (!pencere)
        return false;
    --m_acikSoru;
    return true;
}

void TDownload::bekleyeniIsle()
{
    // The slot is cleared before the replay, so at most one stored event runs and the replayed
    // handler sees no pending event.
    const Bekleyen b = std::exchange(m_bekleyen, Bekleyen::Yok);
    if (b == Bekleyen::Bitti)
        aktarimBitti();
    else if (b == Bekleyen::Hata)
        istekHatasi(m_bekleyenSinif, m_bekleyenMesaj);
}

// After the question the checks run in this order: a deleted window, a refused or already failed
// run, a download not yet begun, an end or failure stored during the question, and only then a
// request to stop the running transfer.
void TDownload::SpeedButton1Click()
{
    if (m_durdu) {
        // Nothing runs any more: the close button just closes.
        close();
        return;
    }
    bool onay = false;
    if (!soruSor([&] {
            onay = kxOnay(QStringLiteral("\"%1\" Dosya indirme işlemi iptal edilecek ?")
                              .arg(kxUrlDosyaAdi(IndirmeDosyasi)),
                          false, 6);
        }))
        return;
    if (!onay || m_durdu) {
        // Kept going, or it failed meanwhile and now shows why.
        bekleyeniIsle();
        return;
    }
    Kapat = true;
    if (Timer1.isActive()) {
        Timer1.stop();
        close();
        return;
    }
    // With Kapat set, a stored end deletes what this run wrote, and a stored failure simply
    // closes.
    if (m_bekleyen != Bekleyen::Yok) {
        // It ended while the question was open: handled as a cancel, nothing is kept.
        bekleyeniIsle();
        return;
    }
    // The running request stops now rather than at its next report: a stalled server sends none.
    m_indirici.durdur();
}

void TDownload::btnCopyClick()
{
    // The tooltip holds the full address, while the label may show it elided.
    QGuiApplication::clipboard()->setText(lblUrl->toolTip());
    // The message box runs its own event loop as well, so an end or failure arriving meanwhile is
    // replayed after it closes.
    if (soruSor([] { kxMesaj(QStringLiteral("Link Kopyalandı")); }))
        bekleyeniIsle();
}

TDownload *kxDosyaIndir(const QString &url, const QString &klasor, bool dosyayiAc)
{
    try {
        // The main form is the parent, but the window deletes itself when closed. The fields are
        // set before the timer fires, and btnDownloadClick reads them only then.
        auto *pencere = new TDownload(kxAnaForm());
        pencere->IndirmeDosyasi = url;
        pencere->IndirilecekKlasor = klasor;
        pencere->DosyayiAc = dosyayiAc;
        pencere->show();
        return pencere;
    } catch (...) {
        // A failure while building the window gives nullptr and no window.
        return nullptr;
    }
}
