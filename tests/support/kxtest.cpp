#include "tests/support/kxtest.h"

#include <QCoreApplication>
#include <QProcess>

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/settings/klasorler.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>

namespace {

// The schemes the stand-in takes over; "" is a bare name, which the desktop reads as a file.
const QStringList acilanSemalar{QString(),
                                QStringLiteral("file"),
                                QStringLiteral("http"),
                                QStringLiteral("https"),
                                QStringLiteral("ftp"),
                                QStringLiteral("mailto")};

// The test's own rule for a program file, kept apart from the program's so that a fault there does not
// hide itself.
bool programDosyasi(const QString &yol)
{
    const QFileInfo dosya(yol);
    if (dosya.isFile() && dosya.isExecutable())
        return true;
    static const QStringList uzantilar{QStringLiteral("exe"),    QStringLiteral("bat"), QStringLiteral("cmd"),
                                       QStringLiteral("com"),    QStringLiteral("msi"), QStringLiteral("rar"),
                                       QStringLiteral("desktop")};
    return uzantilar.contains(dosya.suffix().toLower());
}

// Tests print through a print system of their own that has no printer: CUPS_SERVER names a socket in
// a folder that does not exist, and no default destination is named, so whatever printers the machine
// has (a shop's, a developer's default printer) no test sees them or prints on them. Set as the
// executable loads, before anything asks the print system (which keeps the first server it is given),
// and inherited by the child processes a test starts.
void yazdirmaSistemiKendinin()
{
    const QByteArray yok = QDir::tempPath().toLocal8Bit() + "/knsatis-test-yazicisiz-" +
                           QByteArray::number(QCoreApplication::applicationPid()) + "/cups.sock";
    qputenv("CUPS_SERVER", yok);
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}
Q_CONSTRUCTOR_FUNCTION(yazdirmaSistemiKendinin)

} // namespace

// Stands in for the desktop's opener (QDesktopServices hands every open of these schemes to it, also
// one that passes by kxDosyaAc).
class KxMasaustuAcici : public QObject
{
    Q_OBJECT
public slots:
    void ac(const QUrl &adres)
    {
        const bool dosya = adres.isLocalFile() || adres.scheme().isEmpty();
        const QString yol = adres.isLocalFile() ? adres.toLocalFile() : adres.path();
        DiyalogKancasi::kaydet({QStringLiteral("ac"), dosya ? yol : adres.toString(), {}, {}, 0, {}});
        if (!dosya || !programDosyasi(yol))
            return;
        const QByteArray mesaj = "a program file was handed to the desktop's opener: " + yol.toUtf8();
        if (!QTest::currentTestFunction())
            qFatal("%s", mesaj.constData());
        QTest::qFail(mesaj.constData(), __FILE__, __LINE__);
    }
};

namespace {

// What reached the application's last net so far (0 without the program's application object).
int agaDusenler()
{
    return QCoreApplication::instance() ? QCoreApplication::instance()->property("agaDusenSayisi").toInt()
                                        : 0;
}

} // namespace

TestOrtami::TestOrtami() : m_acici(std::make_unique<KxMasaustuAcici>()), m_agaDusen(agaDusenler())
{
    kxProgramKlasoruDegistir(m_klasor.path());
    kxSonHataAta(QString());
    kxBaslangicModuAta(false);
    DiyalogKancasi::baslat();
    for (const QString &sema : acilanSemalar)
        QDesktopServices::setUrlHandler(sema, m_acici.get(), "ac");
}

TestOrtami::~TestOrtami()
{
    if (agaDusenler() != m_agaDusen && QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail("an exception passed a handler's boundary and reached the event loop's last net "
                     "(see HataLog.ini)",
                     __FILE__, __LINE__);
    for (const QString &sema : acilanSemalar)
        QDesktopServices::unsetUrlHandler(sema);
    DiyalogKancasi::bitir();
    kxProgramKlasoruDegistir(QString());
}

void TestOrtami::agaDusenleriKabulEt()
{
    m_agaDusen = agaDusenler();
}

QString TestOrtami::klasor() const
{
    return kxProgramKlasoru();
}

QProcess *kxTestAltSureci(const QStringList &argumanlar)
{
    auto *p = new QProcess;
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments(argumanlar);
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(ortam);
    p->start();
    return p;
}

QByteArray kxTestDosyasi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
}

QString kxHataLogMetni()
{
    return QString::fromUtf8(kxTestDosyasi(kxProgramKlasoru() + QStringLiteral("HataLog.ini")));
}

std::unique_ptr<KxVeriKumesi> kxTestKumesi(const QString &ad, const QStringList &alanlar,
                                           const QList<QVariantList> &satirlar)
{
    auto k = std::make_unique<KxVeriKumesi>();
    k->setObjectName(ad);
    k->alanlariTanimla(alanlar);
    k->ac();
    for (const QVariantList &s : satirlar)
        k->ekle(s);
    k->ilk();
    return k;
}

bool kxEksiklerAtlanir()
{
    return qEnvironmentVariableIntValue("KNSATIS_TEST_EKSIKLERI_ATLA") == 1;
}

QByteArray kxEksikMesaji(const QString &neden)
{
    if (kxEksiklerAtlanir())
        return "KNSATIS_TEST_EKSIK: " + neden.toUtf8() + " (skipped: KNSATIS_TEST_EKSIKLERI_ATLA=1)";
    return neden.toUtf8() + "; ./knsatis.sh test provides it (only a quick local run may skip it, with "
                            "KNSATIS_TEST_EKSIKLERI_ATLA=1)";
}

void kxBeklenmeyenHata(const char *dosya, int satir)
{
    QByteArray mesaj;
    try {
        throw;
    } catch (const KxTestEksik &e) {
        if (kxEksiklerAtlanir()) {
            QTest::qSkip(kxEksikMesaji(QString::fromUtf8(e.what())).constData(), dosya, satir);
            return;
        }
        mesaj = kxEksikMesaji(QString::fromUtf8(e.what()));
    } catch (const SessizIptal &) {
        mesaj = "unexpected silent abort (SessizIptal)";
    } catch (const std::exception &e) {
        // On one line: the test log shows only the first.
        mesaj = "unexpected exception: " + QString::fromUtf8(e.what()).simplified().toUtf8();
    } catch (...) {
        mesaj = "unexpected exception of an unknown type";
    }
    QTest::qFail(mesaj.constData(), dosya, satir);
}

KxDiskDolu::KxDiskDolu(unsigned long long sinir)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit simdiki{};
    getrlimit(RLIMIT_FSIZE, &simdiki);
    m_eskiSinir = simdiki.rlim_cur;
    simdiki.rlim_cur = sinir;
    if (setrlimit(RLIMIT_FSIZE, &simdiki) != 0)
        throw std::runtime_error("the file size limit cannot be set");
}

KxDiskDolu::~KxDiskDolu()
{
    rlimit sinir{};
    getrlimit(RLIMIT_FSIZE, &sinir);
    sinir.rlim_cur = m_eskiSinir;
    setrlimit(RLIMIT_FSIZE, &sinir);
    std::signal(SIGXFSZ, SIG_DFL);
}

#include "kxtest.moc"
