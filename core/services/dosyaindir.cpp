/*
 * Provides file and process helpers, a transfer-rate meter and the asynchronous downloader
 * KxIndirici. A download normally runs boyutSor first, whose HEAD reply gives the expected size,
 * then indir, which streams the GET body into a QSaveFile and commits it only when it is complete.
 * Both go through istek, which stores the newest reply in m_cevap so that durdur and the
 * destructor can abort it. Results arrive through the signals boyutGeldi, ilerleme, bitti and
 * hata. ProsesSonlandir ends this user's processes that run a given executable.
 */
#include "core/services/dosyaindir.h"

#include "core/settings/ayarlar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kVarsayilanWebSunucusu = QStringLiteral("https://indir.knsatis.invalid/");

// Upper case for the letters a to z only: other letters compare as they are.
QString asciiBuyuk(const QString &s)
{
    // Only a to z change case, so for example "setup.exe" and "SETUP.EXE" match while other
    // letters compare exactly as they are.
    QString r = s;
    for (QChar &c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return r;
}

// "#.##": at most two decimals, no trailing zeros, no leading zero, no grouping.
QString ikiOndalik(double deger)
{
    // Rounds to hundredths once and then splits the result. For example, 1.236 becomes 124, giving
    // "1" and "24", so "1.24" with the locale's decimal point; 1.999 becomes 200 and gives "2".
    const qint64 yuzde = std::llround(deger * 100.0);
    const qint64 tam = yuzde / 100;
    const int kesir = int(yuzde % 100);
    // A zero whole part is left out, so 0.25 gives ".25" and 0 gives an empty string.
    QString s = tam > 0 ? QString::number(tam) : QString();
    if (kesir != 0) {
        QString k = QStringLiteral("%1").arg(kesir, 2, 10, QLatin1Char('0'));
        // kesir is not zero here, so at most one trailing zero can be dropped: 50 becomes "5".
        if (k.endsWith(QLatin1Char('0')))
            k.chop(1);
        s += QLocale().decimalPoint() + k;
    }
    return s;
}

bool yasiyor(pid_t pid)
{
    // Signal 0 only probes. ESRCH means there is no such process; any other error, such as a lack
    // of permission, leaves the answer to /proc.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    // A child that has ended but not been collected yet counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that is gone from /proc counts as ended.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray satir = stat.readAll();
    const qsizetype kapanis = satir.lastIndexOf(')');
    // The state letter follows the command name's closing parenthesis and a space. Searching from
    // the end copes with names that contain ')'. A line with no ')' counts as alive.
    return kapanis < 0 || satir.mid(kapanis + 2, 1) != "Z";
}

QString hataSinifi(QNetworkReply::NetworkError kod)
{
    // Names the error by its enum key, for example "QNetworkReply::TimeoutError"; a value with no
    // key gives UnknownError.
    const QMetaEnum e = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *ad = e.valueToKey(kod);
    return QStringLiteral("QNetworkReply::") + (ad ? QLatin1String(ad) : QLatin1String("UnknownError"));
}

} // namespace

// The thresholds are strict: exactly 1024 bytes gives "1024 Byte", and 1536 bytes gives "1.5 Kb"
// with the locale's decimal point.
QString BoyutMetni(qint64 bayt)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1048576;
    constexpr qint64 gb = 1073741824;
    if (bayt > gb)
        return ikiOndalik(double(bayt) / double(gb)) + QStringLiteral(" Gb");
    if (bayt > mb)
        return ikiOndalik(double(bayt) / double(mb)) + QStringLiteral(" Mb");
    if (bayt > kb)
        return ikiOndalik(double(bayt) / double(kb)) + QStringLiteral(" Kb");
    return ikiOndalik(double(bayt)) + QStringLiteral(" Byte");
}

// Directories and missing paths give 0.
qint64 DosyaBoyutu(const QString &yol)
{
    const QFileInfo bilgi(yol);
    return bilgi.isFile() ? bilgi.size() : 0;
}

// Clears only the execute bits; the read and write bits stay as they were.
void kxCalistirmaIzniniKaldir(const QString &yol)
{
    QFile::setPermissions(yol, QFile::permissions(yol) &
                                   ~(QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));
}

// Returns the text after the last slash. A path with no slash is returned whole, because
// lastIndexOf gives -1.
QString DosyaAdiAl(const QString &yol)
{
    return yol.mid(yol.lastIndexOf(QLatin1Char('/')) + 1);
}

// Ends this user's processes whose executable has the same file name as dosya, ignoring a to z
// case, but never the calling process. Every match first gets SIGTERM; each then has up to 2
// seconds (40 × 50 ms) before SIGKILL and up to one more second after it. Returns how many
// processes were seen to end.
int ProsesSonlandir(const QString &dosya)
{
    const QString aranan = asciiBuyuk(DosyaAdiAl(dosya));
    if (aranan.isEmpty())
        return 0;
    const uid_t ben = ::getuid();
    const pid_t kendim = ::getpid();
    QList<pid_t> bulunanlar;
    // Every numeric entry in /proc is a process; its owner is taken from the owner of its
    // directory.
    const QStringList girdiler = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &g : girdiler) {
        bool sayi = false;
        const pid_t pid = pid_t(g.toInt(&sayi));
        if (!sayi || pid == kendim)
            continue;
        struct stat st;
        const QByteArray klasor = QByteArrayLiteral("/proc/") + g.toLatin1();
        if (::stat(klasor.constData(), &st) != 0 || st.st_uid != ben)
            continue;
        // The exe link of a binary that was replaced or removed on disk reads with " (deleted)"
        // appended. Dropping that suffix lets a process still running an updated file match.
        QString hedef = QFile::symLinkTarget(QString::fromLatin1(klasor) + QStringLiteral("/exe"));
        if (hedef.endsWith(QLatin1String(" (deleted)")))
            hedef.chop(10);
        if (!hedef.isEmpty() && asciiBuyuk(DosyaAdiAl(hedef)) == aranan)
            bulunanlar.append(pid);
    }
    // All matches are signalled before any waiting starts, so the waits overlap instead of adding
    // up.
    for (const pid_t pid : std::as_const(bulunanlar))
        ::kill(pid, SIGTERM);
    int sonlanan = 0;
    for (const pid_t pid : std::as_const(bulunanlar)) {
        for (int i = 0; i < 40 && yasiyor(pid); ++i)
            QThread::msleep(50);
        if (yasiyor(pid)) {
            ::kill(pid, SIGKILL);
            for (int i = 0; i < 20 && yasiyor(pid); ++i)
                QThread::msleep(50);
        }
        sonlanan += !yasiyor(pid);
    }
    return sonlanan;
}

QString kxWebSunucusu()
{
    return kxAyarOku(QStringLiteral("WebSunucusu"), kVarsayilanWebSunucusu);
}

// Adds a slash only when the setting does not already end with one.
QString kxWebAdresi(const QString &yol)
{
    QString kok = kxWebSunucusu();
    if (!kok.endsWith(QLatin1Char('/')))
        kok += QLatin1Char('/');
    return kok + yol;
}

// Plain http is allowed only to this machine, meaning "localhost" or a loopback IP address. Any
// other scheme, an invalid URL or one without a host is refused, and the reason goes into neden
// when it is given.
bool kxIndirmeAdresiIzinli(const QUrl &adres, QString *neden)
{
    const QString sema = adres.scheme().toLower();
    const QString sunucu = adres.host();
    bool izin = false;
    if (adres.isValid() && !sunucu.isEmpty()) {
        if (sema == QLatin1String("https"))
            izin = true;
        else if (sema == QLatin1String("http"))
            izin = sunucu == QLatin1String("localhost") || QHostAddress(sunucu).isLoopback();
    }
    if (!izin && neden)
        *neden = QStringLiteral("Yalnızca güvenli (https) adreslerden dosya indirilebilir: %1")
                     .arg(adres.toDisplayString());
    return izin;
}

// Accepts only a bare file name: no slash, no NUL, and neither "." nor "..".
bool kxIndirmeDosyaAdiGecerli(const QString &ad)
{
    return !ad.isEmpty() && ad != QLatin1String(".") && ad != QLatin1String("..") &&
           !ad.contains(QLatin1Char('/')) && !ad.contains(QChar(0));
}

// Clears the ring of samples. rapor divides by 10, so until ten samples exist the empty slots pull
// the rate down.
void KxHizOlcer::basla(qint64 simdiMs)
{
    m_halka.fill(0);
    m_konum = 0;
    m_sonSayi = 0;
    m_sonTik = simdiMs;
    m_hiz = 0;
}

// Each call with a new time adds one sample, the bytes per second since the previous call, and
// sets the rate to the ring's sum divided by 10. For example, 50000 bytes in 500 ms is a sample of
// 100000; with every other slot empty, the rate is 10000. A call in the same millisecond adds no
// sample but still moves the reference count.
qint64 KxHizOlcer::rapor(qint64 sayi, qint64 simdiMs)
{
    if (simdiMs != m_sonTik) {
        const double ornek = double(sayi - m_sonSayi) / (double(simdiMs - m_sonTik) / 1000.0);
        m_halka[size_t(m_konum)] = qint64(std::nearbyint(ornek));
        qint64 toplam = 0;
        for (const qint64 h : m_halka)
            toplam += h;
        m_hiz = qint64(std::nearbyint(double(toplam) / 10.0));
        m_konum = (m_konum + 1) % int(m_halka.size());
    }
    m_sonSayi = sayi;
    m_sonTik = simdiMs;
    return m_hiz;
}

// Uses direct connections only; any system proxy is bypassed.
KxIndirici::KxIndirici(QObject *parent) : QObject(parent)
{
    m_ag.setProxy(QNetworkProxy::NoProxy);
}

// Disconnects before aborting so that the finished signal the abort causes does not reach handlers
// of an object being destroyed. An unfinished file is cancelled instead of committed.
KxIndirici::~KxIndirici()
{
    if (m_cevap) {
        m_cevap->disconnect(this);
        m_cevap->abort();
    }
    if (m_dosya)
        m_dosya->cancelWriting();
}

// Each request replaces m_cevap, which durdur and the destructor abort. A redirect is followed
// only after its new target passes kxIndirmeAdresiIzinli; otherwise the reply is aborted.
QNetworkReply *KxIndirici::istek(const QUrl &adres, bool bas)
{
    QNetworkRequest r(adres);
    r.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible; KNSatis)"));
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A server that stops sending ends the transfer instead of holding the window for ever.
    r.setTransferTimeout(60000);
    QNetworkReply *c = bas ? m_ag.head(r) : m_ag.get(r);
    m_cevap = c;
    connect(c, &QNetworkReply::redirected, c, [c](const QUrl &yeni) {
        if (kxIndirmeAdresiIzinli(yeni))
            emit c->redirectAllowed();
        else
            c->abort();
    });
    return c;
}

void KxIndirici::cevapHatasi(QNetworkReply *cevap)
{
    // The server's own refusal says more than the transfer error around it; anything else gets a
    // Turkish sentence before Qt's words.
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString mesaj;
    // An HTTP status of 400 or more takes precedence, for example "Sunucu yanıtı: 404 Not Found".
    // trimmed removes the trailing space left when the reason phrase is empty.
    if (durum >= 400) {
        mesaj = QStringLiteral("Sunucu yanıtı: %1 %2")
                    .arg(durum)
                    .arg(cevap->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                    .trimmed();
    } else {
        switch (cevap->error()) {
        case QNetworkReply::SslHandshakeFailedError:
            mesaj = QStringLiteral("Güvenli bağlantı kurulamadı (%1)").arg(cevap->errorString());
            break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            // The server had answered: the transfer broke off. Without an answer it was never reached.
            if (durum > 0) {
                mesaj = QStringLiteral("Aktarım yarıda kesildi (%1)").arg(cevap->errorString());
                break;
            }
            [[fallthrough]];
        default:
            mesaj = QStringLiteral("Sunucuya ulaşılamadı (%1)").arg(cevap->errorString());
            break;
        }
    }
    // The first argument names the error kind for the caller; the second is the message for the
    // user.
    emit hata(hataSinifi(cevap->error()), mesaj);
}

// Sends HEAD only. The size comes from Content-Length, or is -1 when the server gives none; errors
// go through cevapHatasi.
void KxIndirici::boyutSor(const QUrl &adres)
{
    QNetworkReply *c = istek(adres, true);
    connect(c, &QNetworkReply::finished, this, [this, c] {
        // Uses deleteLater rather than delete, because the reply is still emitting finished.
        c->deleteLater();
        if (c->error() != QNetworkReply::NoError) {
            cevapHatasi(c);
            return;
        }
        const QVariant boyut = c->header(QNetworkRequest::ContentLengthHeader);
        emit boyutGeldi(boyut.isValid() ? boyut.toLongLong() : -1);
    });
}

// Opens the target before sending anything. On failure, hata is emitted on the next turn of the
// event loop, so a caller that connects after calling indir still receives it.
void KxIndirici::indir(const QUrl &adres, const QString &hedef, qint64 beklenenBoyut)
{
    m_dosya = std::make_unique<QSaveFile>(hedef);
    if (!m_dosya->open(QIODevice::WriteOnly)) {
        const QString mesaj = m_dosya->errorString();
        m_dosya.reset();
        QTimer::singleShot(0, this, [this, mesaj] { emit hata(QStringLiteral("QSaveFile"), mesaj); });
        return;
    }
    QNetworkReply *c = istek(adres, false);
    // Writes data as it arrives. A failed write aborts the reply, and the finished handler then
    // reports the file's own error.
    connect(c, &QNetworkReply::readyRead, this, [this, c] {
        if (m_dosya && m_dosya->write(c->readAll()) < 0)
            c->abort();
    });
    connect(c, &QNetworkReply::downloadProgress, this,
            [this](qint64 alinan, qint64) { emit ilerleme(alinan); });
    connect(c, &QNetworkReply::finished, this, [this, c, beklenenBoyut] {
        c->deleteLater();
        // Moving the file out of m_dosya means the destructor finds no file. Leaving this scope
        // without commit discards the partial file.
        std::unique_ptr<QSaveFile> dosya = std::move(m_dosya);
        if (c->error() == QNetworkReply::NoError && dosya) {
            // Reads any bytes still buffered after the last readyRead.
            dosya->write(c->readAll());
            // A body without a length of its own runs until the connection ends, and so looks whole
            // when the connection is cut: the size HEAD named must have arrived.
            const qint64 alinan = dosya->size();
            if (beklenenBoyut > 0 && !c->header(QNetworkRequest::ContentLengthHeader).isValid() &&
                alinan != beklenenBoyut) {
                dosya->cancelWriting();
                emit hata(QStringLiteral("KxIndirici"),
                          QStringLiteral("Aktarım yarıda kesildi (%1 / %2 bayt alındı)")
                              .arg(alinan)
                              .arg(beklenenBoyut));
                return;
            }
            const QString hedef = dosya->fileName();
            // The last piece may wait in the buffer: a disk without room shows only at the flush.
            if (dosya->flush() && dosya->commit()) {
                // QSaveFile keeps the permissions of a file it replaces: data never carries the
                // executable bit.
                kxCalistirmaIzniniKaldir(hedef);
                emit bitti();
                return;
            }
            emit hata(QStringLiteral("QSaveFile"), dosya->errorString());
            return;
        }
        // A write error on the file explains an abort from readyRead better than the reply's error
        // does; without one, the network error is reported.
        if (dosya) {
            const QString yazmaHatasi =
                dosya->error() != QFileDevice::NoError ? dosya->errorString() : QString();
            dosya->cancelWriting();
            if (!yazmaHatasi.isEmpty()) {
                emit hata(QStringLiteral("QSaveFile"), yazmaHatasi);
                return;
            }
        }
        cevapHatasi(c);
    });
}

// Aborting makes the reply finish with an error, so the finished handler still runs and reports it
// through hata.
void KxIndirici::durdur()
{
    if (m_cevap)
        m_cevap->abort();
}
