/*
 * Opens documents and web addresses through the desktop, refusing program files, and checks
 * whether the internet can be reached. kxInternetKontrol takes the host from settings and calls
 * kxPingAt, which asks the system's reachability backend, resolves the name, and sends one
 * unprivileged ICMP echo. Only when the system refuses such a socket, or the address is not IPv4,
 * does a TCP connection to the SMTP port take its place. The echo result depends on whether the
 * request could be sent, not on a reply arriving.
 */
#include "core/services/kabuk.h"

#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/settings/ayarlar.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QTcpSocket>
#include <QUrl>

#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kxMail = QStringLiteral("MAIL");

bool sistemBagli()
{
    // Without a reachability backend (no network manager) the state is unknown: count it as online
    // and let the echo test decide.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *bilgi = QNetworkInformation::instance();
    return !bilgi || bilgi->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// -1: no ICMP socket allowed here; 0: could not send; 1: sent.
int icmpYankisi(const QHostAddress &adres)
{
    // Only IPv4 addresses get an echo; any other address gives -1 and so goes to the TCP attempt.
    if (adres.protocol() != QAbstractSocket::IPv4Protocol)
        return -1;
    // A datagram ICMP socket needs no special rights where the system allows it; where it does
    // not, socket fails and -1 hands the decision to the TCP attempt.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s < 0)
        return -1;
    sockaddr_in hedef{};
    hedef.sin_family = AF_INET;
    hedef.sin_addr.s_addr = htonl(adres.toIPv4Address());
    icmphdr istek{};
    istek.type = ICMP_ECHO;
    istek.un.echo.sequence = htons(1);
    // sendto's result alone decides the answer; the poll waits at most 100 ms for a reply, and
    // what it finds does not change the result.
    const bool gonderildi =
        ::sendto(s, &istek, sizeof istek, 0, reinterpret_cast<sockaddr *>(&hedef), sizeof hedef) >= 0;
    if (gonderildi) {
        pollfd p{s, POLLIN, 0};
        ::poll(&p, 1, 100);
    }
    ::close(s);
    return gonderildi ? 1 : 0;
}

} // namespace

bool kxProgramDosyasiMi(const QString &yol)
{
    const QFileInfo dosya(yol);
    // A regular file with the executable bit counts at once, whatever its name.
    if (dosya.isFile() && dosya.isExecutable())
        return true;
    // Desktops start these through their own helpers (an emulator, an archive's installer, a launcher).
    static const QStringList uzantilar{QStringLiteral("exe"),    QStringLiteral("bat"), QStringLiteral("cmd"),
                                       QStringLiteral("com"),    QStringLiteral("msi"), QStringLiteral("rar"),
                                       QStringLiteral("desktop")};
    // suffix() is the text after the last dot, lowered: "Setup.EXE" and "paket.tar.rar" both
    // match.
    return uzantilar.contains(dosya.suffix().toLower());
}

bool kxDosyaAc(const QString &yolVeyaAdres)
{
    const QUrl adres(yolVeyaAdres, QUrl::StrictMode);
    // StrictMode rejects loose input, a scheme longer than one letter keeps a drive path such as
    // "C:/x" from being taken as a web address, and file: URLs count as local files.
    const bool webAdresi = adres.isValid() && adres.scheme().size() > 1 && !adres.isLocalFile();
    const QString yol = adres.isLocalFile() ? adres.toLocalFile() : yolVeyaAdres;
    if (!webAdresi && kxProgramDosyasiMi(yol)) {
        // A downloaded tool or package may come from anywhere: it is saved, never run from here.
        kxMesaj(
            QStringLiteral("\"%1\" bir program dosyasıdır; KNSatis programları çalıştırmaz.\r\n"
                           "Dosya kaydedildi: %2")
                .arg(QFileInfo(yol).fileName(), QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath())),
            QString(), nullptr, 4);
        return false;
    }
    if (webAdresi)
        return QDesktopServices::openUrl(adres);
    const QFileInfo dosya(yol);
    return dosya.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(dosya.absoluteFilePath()));
}

bool kxPingAt(const QString &sunucu)
{
    if (!sistemBagli())
        return false;
    const QHostInfo bilgi = QHostInfo::fromName(sunucu.trimmed());
    QCoreApplication::processEvents();
    if (bilgi.error() != QHostInfo::NoError || bilgi.addresses().isEmpty())
        return false;
    const QHostAddress adres = bilgi.addresses().first();
    const int icmp = icmpYankisi(adres);
    // An ICMP socket gives the final answer; TCP is tried only when none could be opened.
    if (icmp >= 0)
        return icmp == 1;
    QTcpSocket soket;
    soket.connectToHost(adres,
                        quint16(kxAyarSayiOku(QStringLiteral("SmtpPort"), QStringLiteral("465"), kxMail)));
    soket.waitForConnected(100);
    const auto hata = soket.error();
    // Refused or silent still means the host is out there; only an unreachable network is offline.
    return hata != QAbstractSocket::NetworkError && hata != QAbstractSocket::HostNotFoundError;
}

bool kxInternetKontrol()
{
    // PingSunucusu falls back to SmtpSunucu, both read from section MAIL.
    const QString sunucu = kxAyarOku(QStringLiteral("PingSunucusu"),
                                     kxAyarOku(QStringLiteral("SmtpSunucu"), QString(), kxMail), kxMail);
    if (sistemBagli() && kxPingAt(sunucu))
        return true;
    kxMesaj(QStringLiteral("İnternet bağlantınızı kontrol ediniz !"), QString(), nullptr, 4);
    kxSessizIptal();
}
