/*
 * Tests the system helpers: reading a value by class and property name, taking a file name from a
 * URL, making desktop shortcuts under a temporary home, and starting or stopping a database
 * service through a service manager interface. The service tests hand the code a scripted manager
 * whose clock moves only when the code waits, so timeouts are measured without real sleeping. The
 * manager also counts state readings, start calls and stop calls, which the tests compare. The
 * last test uses the real manager with a unit name that cannot exist and accepts either outcome of
 * the system bus.
 */
#include "core/base/kxhata.h"
#include "core/services/sistem.h"
#include "tests/support/kxtest.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A service manager that plays a script: the states the unit goes through after a start request, one
// per reading, the last one repeated.
class SahteYonetici : public KxServisYoneticisi
{
public:
    // What baglan reports; false stands for a manager that cannot be reached.
    bool bagli = true;
    bool birimVar = true;
    QString ilkDurum = QStringLiteral("inactive");
    QStringList sonrakiDurumlar;
    int isBitisOkumasi = 0; // the start job is over from this reading on
    bool baslatKabul = true;
    bool durdurKabul = true;

    // Counts only readings taken after an accepted start, since durumOku returns early before
    // that.
    int okumalar = 0;
    int baslatmalar = 0;
    int durdurmalar = 0;
    // Fake clock in milliseconds; only bekle moves it, so the time the code under test waits is
    // summed here.
    qint64 saat = 0;
    // Set only by an accepted start; until then every reading is ilkDurum.
    bool baslatildi = false;

    bool baglan() override { return bagli; }
    // Writes through hata only when the unit is missing, so the caller must pass a valid pointer
    // in that case.
    bool birimVarMi(const QString &, QString *hata) override
    {
        if (!birimVar)
            *hata = QStringLiteral("yok");
        return birimVar;
    }
    std::optional<QString> durumOku(const QString &) override
    {
        if (!baslatildi)
            return ilkDurum;
        const int i = okumalar++;
        if (sonrakiDurumlar.isEmpty())
            return ilkDurum;
        // Past the end of the script the last state repeats: with {"activating", "failed"},
        // readings 0, 1, 2 and 3 give activating, failed, failed, failed.
        return sonrakiDurumlar.value(i, sonrakiDurumlar.constLast());
    }
    // Counts every call, rejected ones too; on success it fills *is and on refusal *hata, so both
    // pointers must be valid.
    bool baslat(const QString &, QString *is, QString *hata) override
    {
        ++baslatmalar;
        if (!baslatKabul) {
            *hata = QStringLiteral("reddedildi");
            return false;
        }
        baslatildi = true;
        *is = QStringLiteral("/job/1");
        return true;
    }
    // With isBitisOkumasi 2 the job counts as running after zero, one or two readings and as over
    // from the third reading on.
    bool isSuruyor(const QString &) override { return okumalar <= isBitisOkumasi; }
    // Counts the call even when it is refused, which lets servisDurdur see whether a stop was
    // tried.
    bool durdur(const QString &, QString *hata) override
    {
        ++durdurmalar;
        if (!durdurKabul)
            *hata = QStringLiteral("reddedildi");
        return durdurKabul;
    }
    void bekle(int ms) override { saat += ms; }
    qint64 simdi() override { return saat; }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class TstSistem : public QObject
{
    Q_OBJECT

private slots:
    void wmiDegeri_data();
    void wmiDegeri();
    void urlDosyaAdi_data();
    void urlDosyaAdi();
    void masaustuKisayolu();
    void kisayolYolunuKabugaBirakmaz();
    void masaustuYoksaKisayolYok();
    void servisBaslat_data();
    void servisBaslat();
    void calisanServisSessizceKeser();
    void servisDurdur_data();
    void servisDurdur();
    void gercekYoneticiBirimYoksa();
};

void TstSistem::wmiDegeri_data()
{
    QTest::addColumn<QString>("sinif");
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<QString>("beklenen");
    // The expected text follows the build machine: an architecture string such as "x86_64"
    // contains "64" and gives "64 bit", while "i386" gives "32 bit".
    const QString mimari = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"))
                               ? QStringLiteral("64 bit")
                               : QStringLiteral("32 bit");
    QTest::newRow("mimari") << "Win32_OperatingSystem"
                            << "OSArchitecture" << mimari;
    // A misspelt class gives "None", whereas a misspelt or wrongly cased property gives an empty
    // string.
    QTest::newRow("yanlış sınıf") << "Win32_OperatingSistem"
                                  << "OSArchitecture"
                                  << "None";
    QTest::newRow("yanlış özellik") << "Win32_OperatingSystem"
                                    << "OSArchitektur"
                                    << "";
    QTest::newRow("büyük küçük harf") << "Win32_OperatingSystem"
                                      << "osarchitecture"
                                      << "";
}

void TstSistem::wmiDegeri() KX_KORUMALI
{
    QFETCH(QString, sinif);
    QFETCH(QString, ozellik);
    QFETCH(QString, beklenen);
    QCOMPARE(kxWmiDegeriAl(sinif, ozellik), beklenen);
}
KX_KORUMA_SONU

void TstSistem::urlDosyaAdi_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("dosya") << "https://example.com/indir/Alpemix.exe"
                           << "Alpemix.exe";
    QTest::newRow("bölü yok") << "Alpemix.exe"
                              << "Alpemix.exe";
    QTest::newRow("bölü ile biter") << "https://example.com/indir/"
                                    << "";
}

void TstSistem::urlDosyaAdi() KX_KORUMALI
{
    QFETCH(QString, url);
    QFETCH(QString, beklenen);
    QCOMPARE(kxUrlDosyaAdi(url), beklenen);
}
KX_KORUMA_SONU

namespace {
// Points the desktop folder into a temporary home for the length of one test.
class SahteEv
{
public:
    // The old variables are read in the initialiser list, before the body overwrites them, so the
    // destructor can put them back.
    explicit SahteEv(bool masaustuVar) : m_eskiEv(qgetenv("HOME")), m_eskiAyar(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_ev.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_ev.path() + QStringLiteral("/.config")).toUtf8());
        if (masaustuVar)
            QDir(m_ev.path()).mkdir(QStringLiteral("Desktop"));
    }
    // The body runs before m_ev is destroyed, so the variables are restored while the temporary
    // home still exists.
    ~SahteEv()
    {
        qputenv("HOME", m_eskiEv);
        qputenv("XDG_CONFIG_HOME", m_eskiAyar);
    }
    QString yol(const QString &ad) const { return m_ev.path() + QLatin1Char('/') + ad; }

private:
    QTemporaryDir m_ev;
    QByteArray m_eskiEv;
    QByteArray m_eskiAyar;
};

// Gives an empty string when the file cannot be opened, so a missing shortcut fails the content
// checks.
QString oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

void TstSistem::masaustuKisayolu() KX_KORUMALI
{
    SahteEv ev(true);
    QCOMPARE(kxMasaustuKlasoru(), ev.yol(QStringLiteral("Desktop")));
    const QString arac = ev.yol(QStringLiteral("tool.exe"));
    QFile f(arac);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The execute bit makes the file a program; the document further down gets none.
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));

    QVERIFY(kxMasaustuKisayolu(arac));
    // The shortcut is named after the whole file name with ".desktop" added, extension included.
    const QString kisayol = ev.yol(QStringLiteral("Desktop/tool.exe.desktop"));
    const QString icerik = oku(kisayol);
    QVERIFY(icerik.startsWith(QLatin1String("[Desktop Entry]\n")));
    QVERIFY(icerik.contains(QLatin1String("Type=Application\n")));
    QVERIFY(icerik.contains(QStringLiteral("Exec=\"") + arac + QStringLiteral("\"\n")));
    // ev.yol(QString()) ends in '/', so chopped(1) yields the home folder itself, the folder that
    // holds the tool.
    QVERIFY(icerik.contains(QStringLiteral("Path=") + ev.yol(QString()).chopped(1) + QLatin1Char('\n')));

    // The second time the existing shortcut stays as it was.
    QFile k(kisayol);
    QVERIFY(k.open(QIODevice::Append));
    k.write("# elle\n");
    k.close();
    // A second call on the same target returns false and leaves the shortcut as it is, including
    // the appended line.
    QVERIFY(!kxMasaustuKisayolu(arac));
    QVERIFY(oku(kisayol).endsWith(QLatin1String("# elle\n")));

    // A document is a link that opens with its own program.
    const QString belge = ev.yol(QStringLiteral("not.pdf"));
    QFile b(belge);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();
    // Without an execute bit the file is written as a link to its own path.
    QVERIFY(kxMasaustuKisayolu(belge));
    QVERIFY(oku(ev.yol(QStringLiteral("Desktop/not.pdf.desktop")))
                .contains(QLatin1String("Type=Link\nURL=file://")));
}
KX_KORUMA_SONU

void TstSistem::kisayolYolunuKabugaBirakmaz() KX_KORUMALI
{
    SahteEv ev(true);
    // Quote, dollar, backtick and percent signs all appear in the folder name, and the file name
    // adds a backslash.
    const QString klasor = ev.yol(QStringLiteral("a \"b\" $HOME `x` 100%"));
    QVERIFY(QDir().mkpath(klasor));
    const QString arac = klasor + QStringLiteral("/araç\\1");
    QFile f(arac);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    QVERIFY(kxMasaustuKisayolu(arac));
    const QString icerik = oku(ev.yol(QStringLiteral("Desktop/araç\\1.desktop")));
    // Inside the quotes each of " ` $ \ is escaped, then every backslash once more for the file's own
    // string rules; "%" is doubled so it is no field code.
    const QString beklenen = QStringLiteral("Exec=\"") + ev.yol(QString()) +
                             QStringLiteral("a \\\\\"b\\\\\" \\\\$HOME \\\\`x\\\\` 100%%/araç\\\\\\\\1\"\n");
    QVERIFY2(icerik.contains(beklenen), qPrintable(icerik));
}
KX_KORUMA_SONU

void TstSistem::masaustuYoksaKisayolYok() KX_KORUMALI
{
    SahteEv ev(false);
    QCOMPARE(kxMasaustuKlasoru(), QString());
    // With no Desktop folder the folder lookup is empty and no shortcut is written.
    QVERIFY(!kxMasaustuKisayolu(ev.yol(QStringLiteral("tool.exe"))));
}
KX_KORUMA_SONU

void TstSistem::servisBaslat_data()
{
    QTest::addColumn<bool>("bagli");
    QTest::addColumn<bool>("birimVar");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<QStringList>("durumlar");
    QTest::addColumn<int>("isBitisi");
    QTest::addColumn<bool>("beklenen");
    QTest::addColumn<int>("baslatmalar");
    // When the manager or the unit is missing, no start request is sent at all; a refused start is
    // still one request.
    QTest::newRow("yönetici yok") << false << true << true << QStringList() << 0 << false << 0;
    QTest::newRow("birim yok") << true << false << true << QStringList() << 0 << false << 0;
    QTest::newRow("başlatma reddedildi") << true << true << false << QStringList() << 0 << false << 1;
    QTest::newRow("çalışmaya başlar")
        << true << true << true << QStringList{"inactive", "activating", "activating", "active"} << 2 << true
        << 1;
    // The job lasts five readings while the script shows inactive twice; success is expected, so
    // inactive readings during the job do not end the wait.
    QTest::newRow("iş bitmeden durgun sayılmaz")
        << true << true << true << QStringList{"inactive", "inactive", "active"} << 5 << true << 1;
    // The job is over after one reading and the unit then reads failed, so the start fails.
    QTest::newRow("başlayamaz") << true << true << true << QStringList{"activating", "failed"} << 1 << false
                                << 1;
    // The job never ends within the test and the unit stays activating, so the start gives up;
    // servisBaslat checks the fake clock stayed within 30000 ms.
    QTest::newRow("30 saniyede vazgeçer")
        << true << true << true << QStringList{"activating"} << 1000000 << false << 1;
}

void TstSistem::servisBaslat() KX_KORUMALI
{
    QFETCH(bool, bagli);
    QFETCH(bool, birimVar);
    QFETCH(bool, kabul);
    QFETCH(QStringList, durumlar);
    QFETCH(int, isBitisi);
    QFETCH(bool, beklenen);
    QFETCH(int, baslatmalar);
    TestOrtami ortam;
    SahteYonetici y;
    y.bagli = bagli;
    y.birimVar = birimVar;
    y.baslatKabul = kabul;
    y.sonrakiDurumlar = durumlar;
    y.isBitisOkumasi = isBitisi;
    QCOMPARE(kxSQLServisiBaslat(QStringLiteral("postgresql@15-main.service"), &y), beklenen);
    QCOMPARE(y.baslatmalar, baslatmalar);
    // The fake clock bounds the total waiting, for rows that fail as well as rows that succeed.
    QVERIFY(y.saat <= 30000);
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty()); // failures say nothing themselves
}
KX_KORUMA_SONU

void TstSistem::calisanServisSessizceKeser() KX_KORUMALI
{
    TestOrtami ortam;
    SahteYonetici y;
    y.ilkDurum = QStringLiteral("active");
    // One answer is queued for the single message the code is expected to show.
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // An already active unit ends the call with SessizIptal after the message and before any start
    // request.
    QVERIFY_THROWS_EXCEPTION(SessizIptal,
                             kxSQLServisiBaslat(QStringLiteral("postgresql@15-main.service"), &y));
    QCOMPARE(y.baslatmalar, 0);
    const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
    QCOMPARE(sorulanlar.size(), 1);
    QCOMPARE(sorulanlar.first().metin, QStringLiteral("Servis Şuan Çalışıyor !"));
    QCOMPARE(sorulanlar.first().resimTuru, 20);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSistem::servisDurdur_data()
{
    QTest::addColumn<bool>("bagli");
    QTest::addColumn<bool>("birimVar");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<bool>("beklenen");
    QTest::addColumn<QString>("hata");
    QTest::newRow("durdurulur") << true << true << "active" << true << true << "";
    QTest::newRow("çalışmıyor") << true << true << "inactive" << true << false << "";
    QTest::newRow("başarısız durumda") << true << true << "failed" << true << false << "";
    QTest::newRow("yönetici yok") << false << true << "active" << true << false
                                  << "Servis Kontrol Yöneticisi açılamadı";
    QTest::newRow("birim yok") << true << false << "active" << true << false
                               << "postgresql@15-main.service isimli servis açılamadı. Hata: yok";
    // The refusal text of the fake does not appear in this message.
    QTest::newRow("reddedildi") << true << true << "active" << false << false << "Servis durdurulamadı";
}

void TstSistem::servisDurdur() KX_KORUMALI
{
    QFETCH(bool, bagli);
    QFETCH(bool, birimVar);
    QFETCH(QString, durum);
    QFETCH(bool, kabul);
    QFETCH(bool, beklenen);
    QFETCH(QString, hata);
    SahteYonetici y;
    y.bagli = bagli;
    y.birimVar = birimVar;
    y.ilkDurum = durum;
    y.durdurKabul = kabul;
    // A row either returns normally with an empty expected error or throws KxHata whose message
    // must match. A stop call is counted only in the row that returns true, so inactive and failed
    // units are never sent a stop.
    try {
        QCOMPARE(kxSQLServisiDurdur(QStringLiteral("postgresql@15-main.service"), &y), beklenen);
        QVERIFY2(hata.isEmpty(), "hata bekleniyordu");
        QCOMPARE(y.durdurmalar, beklenen ? 1 : 0);
    } catch (const KxHata &h) {
        QCOMPARE(h.mesaj(), hata);
    }
}
KX_KORUMA_SONU

void TstSistem::gercekYoneticiBirimYoksa() KX_KORUMALI
{
    TestOrtami ortam;
    // The process id in the name keeps the unit from matching any service that really exists.
    const QString ornek = QStringLiteral("knsatis-olmayan-") +
                          QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".service");
    // Called without a manager argument; a missing unit makes the start return false without
    // showing anything.
    QVERIFY(!kxSQLServisiBaslat(ornek));
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    try {
        kxSQLServisiDurdur(ornek);
        QFAIL("olmayan bir servis durduruldu");
    } catch (const KxHata &h) {
        // The message depends on the system bus: when connected, the unit lookup fails with the
        // manager's reason appended; otherwise the manager itself cannot be opened.
        if (QDBusConnection::systemBus().isConnected())
            QVERIFY2(h.mesaj().startsWith(ornek + QStringLiteral(" isimli servis açılamadı. Hata: ")),
                     qPrintable(h.mesaj()));
        else
            QCOMPARE(h.mesaj(), QStringLiteral("Servis Kontrol Yöneticisi açılamadı"));
    }
    // A shop's machine has no developer marker (a developer's own machine may).
    if (!QFileInfo::exists(QStringLiteral("/usr/local/share/knsatis-gelistirme")))
        QVERIFY(!kxGelistiriciMakinesiMi());
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstSistem)
#include "tst_sistem.moc"
