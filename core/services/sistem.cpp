/*
 * Answers a few questions about the running machine and acts on it: the processor's word size, the
 * desktop folder and a launcher file written there, and the start and stop of the database
 * server's systemd unit. The service routines speak only to a KxServisYoneticisi; when the caller
 * passes none they build a SystemdYoneticisi for that one call, which sends blocking calls over
 * the system bus. That manager remembers each unit's object path in birimVarMi, so durumOku
 * answers nothing for a unit that was not looked up first, and the start and stop routines always
 * call birimVarMi before reading a state. Starting polls the unit's state every 250 ms until it
 * runs, fails or 30 s pass; stopping sends the request and returns at once.
 */
#include "core/services/sistem.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/settings/ayarlar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

namespace {

// Keeps the hourglass up for as long as the reading runs, also when an error passes through.
class BeklemeImleci
{
public:
    BeklemeImleci()
    {
        // The override cursor exists only in a GUI application; in a console or test run nothing
        // is set, and m_acik keeps the destructor from restoring a cursor that was never pushed.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            // Lets the new cursor appear before the blocking work that follows begins.
            QCoreApplication::processEvents();
            m_acik = true;
        }
    }
    ~BeklemeImleci()
    {
        if (m_acik)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    BeklemeImleci(const BeklemeImleci &) = delete;
    BeklemeImleci &operator=(const BeklemeImleci &) = delete;

private:
    bool m_acik = false;
};

QString isletimSistemiMimarisi()
{
    const QString mimari = QSysInfo::currentCpuArchitecture();
    // Any name containing "64" (x86_64, arm64, ...) counts as 64 bit; s390x and sparcv9 are 64-bit
    // names without it. Everything else, "i386" or "arm" for example, answers "32 bit".
    const bool bit64 = mimari.contains(QLatin1String("64")) || mimari == QLatin1String("s390x") ||
                       mimari == QLatin1String("sparcv9");
    return bit64 ? QStringLiteral("64 bit") : QStringLiteral("32 bit");
}

// Desktop-entry strings escape the backslash and control characters.
QString masaustuMetni(const QString &s)
{
    // Each backslash is doubled and newline, tab and carriage return become two-character escapes;
    // every other character is copied unchanged.
    QString r;
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            r += QLatin1String("\\\\");
            break;
        case '\n':
            r += QLatin1String("\\n");
            break;
        case '\t':
            r += QLatin1String("\\t");
            break;
        case '\r':
            r += QLatin1String("\\r");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// One argument of an Exec line: always quoted, so blanks, quotes, "$" and backticks in a path stay
// part of the path and never reach a shell as syntax; "%" is doubled so it is no field code.
QString execArgumani(const QString &yol)
{
    QString r = QStringLiteral("\"");
    for (const QChar c : yol) {
        // The backslash added here is doubled again by masaustuMetni at the end: the path /t/a"b%c
        // becomes "/t/a\"b%%c" here and is written as "/t/a\\"b%%c".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            r += QLatin1Char('%');
        r += c;
    }
    r += QLatin1Char('"');
    return masaustuMetni(r);
}

// The start waits 30 s in all and reads the state every 250 ms, so at most about 120 readings.
constexpr int kBaslatmaSuresiMs = 30000;
constexpr int kOkumaAraligiMs = 250;

const QString kSystemd = QStringLiteral("org.freedesktop.systemd1");
const QString kSystemdYolu = QStringLiteral("/org/freedesktop/systemd1");
const QString kYonetici = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString kBirim = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString kOzellikler = QStringLiteral("org.freedesktop.DBus.Properties");

// systemd over the system bus. A start or stop may need an administrator's consent, which polkit asks
// for in a window of its own; the calls wait long enough for a person to give it.
class SystemdYoneticisi : public KxServisYoneticisi
{
public:
    SystemdYoneticisi() : m_bus(QDBusConnection::systemBus()) {}

    bool baglan() override { return m_bus.isConnected(); }

    bool birimVarMi(const QString &birim, QString *hata) override
    {
        // A reply alone does not mean installed: only LoadState "loaded" does, and any other or
        // unreadable state gives the not-installed text. hata must point to a string.
        const QDBusMessage cevap = cagir(kSystemdYolu, kYonetici, QStringLiteral("LoadUnit"), {birim});
        if (cevap.type() != QDBusMessage::ReplyMessage) {
            *hata = cevap.errorMessage();
            return false;
        }
        // The path is stored even when LoadState then says the unit is not loaded.
        m_yollar.insert(birim, cevap.arguments().value(0).value<QDBusObjectPath>().path());
        const QString yukleme = ozellik(m_yollar.value(birim), kBirim, QStringLiteral("LoadState"));
        if (yukleme == QLatin1String("loaded"))
            return true;
        *hata = QStringLiteral("Servis bu bilgisayarda kurulu değil.");
        return false;
    }

    std::optional<QString> durumOku(const QString &birim) override
    {
        const QString yol = m_yollar.value(birim);
        // An empty path means birimVarMi never stored one for this unit in this manager.
        if (yol.isEmpty())
            return std::nullopt;
        const QDBusMessage cevap =
            cagir(yol, kOzellikler, QStringLiteral("Get"), {kBirim, QStringLiteral("ActiveState")});
        if (cevap.type() != QDBusMessage::ReplyMessage)
            return std::nullopt;
        // Properties.Get wraps the value in a variant; unwrapping it gives the ActiveState text.
        return cevap.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    bool baslat(const QString &birim, QString *is, QString *hata) override
    {
        // The reply's object path names the queued job that isSuruyor asks about later.
        const QDBusMessage cevap =
            cagir(kSystemdYolu, kYonetici, QStringLiteral("StartUnit"), {birim, QStringLiteral("replace")});
        if (cevap.type() != QDBusMessage::ReplyMessage) {
            *hata = cevap.errorMessage();
            return false;
        }
        *is = cevap.arguments().value(0).value<QDBusObjectPath>().path();
        return true;
    }

    bool isSuruyor(const QString &is) override
    {
        // A finished job's object is gone from the bus.
        const QDBusMessage cevap =
            cagir(is, kOzellikler, QStringLiteral("Get"),
                  {QStringLiteral("org.freedesktop.systemd1.Job"), QStringLiteral("State")});
        // Any reply other than a normal one, including an error for a job object that is gone,
        // counts as finished.
        return cevap.type() == QDBusMessage::ReplyMessage;
    }

    bool durdur(const QString &birim, QString *hata) override
    {
        const QDBusMessage cevap =
            cagir(kSystemdYolu, kYonetici, QStringLiteral("StopUnit"), {birim, QStringLiteral("replace")});
        if (cevap.type() != QDBusMessage::ReplyMessage) {
            *hata = cevap.errorMessage();
            return false;
        }
        return true;
    }

    // Really sleeps the calling thread, so the event loop stands still between readings.
    void bekle(int ms) override { QThread::msleep(ms); }
    qint64 simdi() override
    {
        // The clock starts at the first call, so its values only mean something compared with each
        // other, which is all kxSQLServisiBaslat does.
        if (!m_saat.isValid())
            m_saat.start();
        return m_saat.elapsed();
    }

private:
    QDBusMessage cagir(const QString &yol, const QString &arayuz, const QString &yontem,
                       const QVariantList &argumanlar)
    {
        QDBusMessage istek = QDBusMessage::createMethodCall(kSystemd, yol, arayuz, yontem);
        istek.setArguments(argumanlar);
        // Lets polkit ask for consent; the 120-second timeout leaves a person time to answer while
        // the thread blocks.
        istek.setInteractiveAuthorizationAllowed(true);
        return m_bus.call(istek, QDBus::Block, 120000);
    }

    QString ozellik(const QString &yol, const QString &arayuz, const QString &ad)
    {
        const QDBusMessage cevap = cagir(yol, kOzellikler, QStringLiteral("Get"), {arayuz, ad});
        if (cevap.type() != QDBusMessage::ReplyMessage)
            return {};
        return cevap.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    QDBusConnection m_bus;
    QHash<QString, QString> m_yollar; // unit name -> object path
    QElapsedTimer m_saat;
};

bool calisiyor(const QString &durum)
{
    return durum == QLatin1String("active") || durum == QLatin1String("reloading");
}

bool durmus(const QString &durum)
{
    // "activating" and "deactivating" are neither running nor stopped, so the start loop keeps
    // waiting on them.
    return durum == QLatin1String("inactive") || durum == QLatin1String("failed");
}

} // namespace

QString kxWmiDegeriAl(const QString &sinif, const QString &ozellik)
{
    BeklemeImleci imlec;
    // The hourglass goes up even for the answers that need no work.
    if (sinif != QLatin1String("Win32_OperatingSystem"))
        return QStringLiteral("None");
    if (ozellik == QLatin1String("OSArchitecture"))
        return isletimSistemiMimarisi().trimmed();
    return QString();
}

QString kxMasaustuKlasoru()
{
    const QString yol = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A path that is set but is no existing folder counts as no desktop.
    if (yol.isEmpty() || !QFileInfo(yol).isDir())
        return QString();
    return QDir::cleanPath(yol);
}

bool kxMasaustuKisayolu(const QString &dosya)
{
    const QString masaustu = kxMasaustuKlasoru();
    if (masaustu.isEmpty())
        return false;
    const QFileInfo hedef(dosya);
    // Named after the target's file name: "/home/k/rapor.pdf" gives "<desktop>/rapor.pdf.desktop".
    const QString kisayol = masaustu + QLatin1Char('/') + hedef.fileName() + QStringLiteral(".desktop");

    QString icerik = QStringLiteral("[Desktop Entry]\n");
    // Only an executable regular file becomes an Application entry; any other file or a folder
    // becomes a Link.
    if (hedef.isFile() && hedef.isExecutable()) {
        icerik += QStringLiteral("Type=Application\nExec=") + execArgumani(hedef.absoluteFilePath()) +
                  QStringLiteral("\nPath=") + masaustuMetni(hedef.absolutePath()) +
                  QStringLiteral("\nTerminal=false\n");
    } else {
        // A document or a folder opens with the desktop's own program for it.
        icerik += QStringLiteral("Type=Link\nURL=") +
                  masaustuMetni(QUrl::fromLocalFile(hedef.absoluteFilePath()).toString(QUrl::FullyEncoded)) +
                  QLatin1Char('\n');
    }
    icerik += QStringLiteral("Name=") + masaustuMetni(hedef.fileName()) + QStringLiteral("\nComment=") +
              QStringLiteral("Description ...") + QLatin1Char('\n');

    // NewOnly: an existing shortcut, even one made a moment ago by someone else, is never overwritten.
    QFile f(kisayol);
    // A symbolic link at the shortcut's name is refused rather than written through.
    if (QFileInfo(kisayol).isSymLink() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray veri = icerik.toUtf8();
    // A short write or failed flush removes the partial file, so no broken entry blocks the next
    // attempt through NewOnly.
    if (f.write(veri) != veri.size() || !f.flush()) {
        f.close();
        f.remove();
        return false;
    }
    f.close();
    // Desktops launch only entries their owner marked as executable.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

QString kxUrlDosyaAdi(const QString &url)
{
    // lastIndexOf gives -1 without a slash, so mid(0) returns the whole text; "a/b/" returns empty
    // text.
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

QString kxGelistiriciIsaretDosyasi()
{
    return QStringLiteral("/usr/local/share/knsatis-gelistirme/gelistirici-makinesi");
}

bool kxGelistiriciMakinesiMi()
{
    // Only the file's existence counts; its contents are never read.
    return QFileInfo::exists(kxGelistiriciIsaretDosyasi());
}

QString kxSQLServisAdi()
{
    const QString varsayilan = QStringLiteral("postgresql@15-main");
    QString birim = kxAyarOku(QStringLiteral("PostgreSQLServisi"), varsayilan).trimmed();
    // A setting that is blank after trimming falls back to the default.
    if (birim.isEmpty())
        birim = varsayilan;
    // A unit name without its type is a service, as systemctl reads it.
    static const QStringList turler{QStringLiteral(".service"), QStringLiteral(".socket"),
                                    QStringLiteral(".target")};
    // "postgresql@15-main" matches no suffix and gets ".service"; "pg.socket" is returned as it
    // is.
    for (const QString &tur : turler) {
        if (birim.endsWith(tur))
            return birim;
    }
    return birim + QStringLiteral(".service");
}

bool kxSQLServisiBaslat(const QString &birim, KxServisYoneticisi *yonetici)
{
    SystemdYoneticisi systemd;
    // The local systemd manager lives only for this call.
    KxServisYoneticisi &y = yonetici ? *yonetici : static_cast<KxServisYoneticisi &>(systemd);
    QString hata;
    // A missing bus or unit returns false quietly; the reason in hata is not shown.
    if (!y.baglan() || !y.birimVarMi(birim, &hata))
        return false;

    // systemd accepts a start of a running unit without a word, so ask first.
    const std::optional<QString> once = y.durumOku(birim);
    if (once && calisiyor(*once)) {
        kxMesaj(QStringLiteral("Servis Şuan Çalışıyor !"), QString(), nullptr, 20);
        kxSessizIptal();
    }

    QString is;
    if (!y.baslat(birim, &is, &hata))
        return false;
    // The deadline is taken after the start request, so the 30 s count only the wait for the
    // state, not a polkit dialog.
    const qint64 son = y.simdi() + kBaslatmaSuresiMs;
    std::optional<QString> durum = y.durumOku(birim);
    // Only the first reading must succeed; a later unreadable state just means another wait and
    // reading.
    if (!durum)
        return false;
    // Trace: "inactive" while the job still runs waits, "activating" waits, "active" returns true;
    // "failed" once the job is gone returns false; 30 s without either returns false.
    for (;;) {
        if (durum) {
            if (calisiyor(*durum))
                return true;
            // Right after the request the unit may not have left "inactive" yet: it counts as stopped
            // only once the start job is over.
            if (durmus(*durum) && !y.isSuruyor(is))
                return false;
        }
        // Checked after the state, so a unit that turns active on the last reading still counts as
        // started.
        if (y.simdi() >= son)
            return false;
        y.bekle(kOkumaAraligiMs);
        durum = y.durumOku(birim);
    }
}

bool kxSQLServisiDurdur(const QString &birim, KxServisYoneticisi *yonetici)
{
    SystemdYoneticisi systemd;
    KxServisYoneticisi &y = yonetici ? *yonetici : static_cast<KxServisYoneticisi &>(systemd);
    // Unlike starting, every failure here throws KxHata instead of returning false.
    if (!y.baglan())
        throw KxHata(QStringLiteral("Servis Kontrol Yöneticisi açılamadı"));
    QString hata;
    if (!y.birimVarMi(birim, &hata))
        throw KxHata(birim + QStringLiteral(" isimli servis açılamadı. Hata: ") + hata);
    // systemd also accepts stopping a stopped unit, so ask first.
    const std::optional<QString> durum = y.durumOku(birim);
    // An unreadable state does not hold back the request; only a known "inactive" or "failed"
    // returns false.
    if (durum && durmus(*durum))
        return false;
    if (!y.durdur(birim, &hata))
        throw KxHata(QStringLiteral("Servis durdurulamadı"));
    return true;
}
