/*
 * Tests the download service's helpers, none of which downloads anything: the size text shown to
 * the user with its unit thresholds and rounding, reading file sizes and names, a speed meter that
 * averages a ring of ten samples, which URLs and file names a download may use, the web address
 * built from settings, and stopping running programs found by their file name. The speed meter
 * holds state from basla() through each rapor() call, so its checks run in order.
 */
#include "core/services/dosyaindir.h"
#include "core/settings/ayarlar.h"
#include "tests/support/kxtest.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QUuid>

class TstDosyaIndir : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void boyutMetni_data();
    void boyutMetni();
    void dosyaYardimcilari();
    void hizOlcer();
    void adresIzni_data();
    void adresIzni();
    void dosyaAdi_data();
    void dosyaAdi();
    void webAdresi();
    void prosesSonlandir();
};

void TstDosyaIndir::boyutMetni_data()
{
    QTest::addColumn<qint64>("bayt");
    QTest::addColumn<QString>("metin");
    // Zero prints no number at all, only the unit with its leading space.
    QTest::newRow("0") << qint64(0) << " Byte";
    QTest::newRow("512") << qint64(512) << "512 Byte";
    // 1024 is still shown in bytes; a unit changes only once the value is greater than 1024 of the
    // smaller unit, so 1048576 is "1024 Kb" and one byte more is "1 Mb".
    QTest::newRow("1024") << qint64(1024) << "1024 Byte";
    QTest::newRow("1536") << qint64(1536) << "1,5 Kb";
    QTest::newRow("1048576") << qint64(1048576) << "1024 Kb";
    QTest::newRow("1048577") << qint64(1048577) << "1 Mb";
    QTest::newRow("1.5 Gb") << qint64(1610612736) << "1,5 Gb";
    // 1059062 / 1048576 = 1,0100 to four places, so two decimals give "1,01".
    QTest::newRow("two decimals rounded") << qint64(1059062) << "1,01 Mb";
    // 2047 / 1024 = 1,999, which rounds to a whole 2 with no decimals left.
    QTest::newRow("rounds up to a whole") << qint64(2047) << "2 Kb";
    // The first factor is 64-bit, so the product does not overflow int; the Turkish locale would
    // group "5.000", but the text must not.
    QTest::newRow("no grouping") << qint64(5) * 1073741824 * 1000 << "5000 Gb";
}

void TstDosyaIndir::boyutMetni() KX_KORUMALI
{
    QFETCH(qint64, bayt);
    QFETCH(QString, metin);
    QCOMPARE(BoyutMetni(bayt), metin);
}
KX_KORUMA_SONU

void TstDosyaIndir::dosyaYardimcilari() KX_KORUMALI
{
    TestOrtami ortam;
    QFile f(ortam.klasor() + "a.rar");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
    f.close();
    QCOMPARE(DosyaBoyutu(ortam.klasor() + "a.rar"), qint64(1234));
    // A missing file and a folder both give 0 instead of an error.
    QCOMPARE(DosyaBoyutu(ortam.klasor() + "yok.rar"), qint64(0));
    QCOMPARE(DosyaBoyutu(ortam.klasor()), qint64(0));
    QCOMPARE(DosyaAdiAl("/a/b/Araç.exe"), QStringLiteral("Araç.exe"));
    QCOMPARE(DosyaAdiAl("Araç.exe"), QStringLiteral("Araç.exe"));
    // A path ending in a slash has no file name, so the result is empty.
    QCOMPARE(DosyaAdiAl("/a/b/"), QString());
}
KX_KORUMA_SONU

void TstDosyaIndir::hizOlcer() KX_KORUMALI
{
    KxHizOlcer h;
    h.basla(1000);
    // The first report: 5000 bytes in half a second against 0 bytes at the start; averaged over all
    // ten slots.
    QCOMPARE(h.rapor(5000, 1500), qint64(1000));
    // No time has passed: no sample, the last speed stays.
    QCOMPARE(h.rapor(6000, 1500), qint64(1000));
    // 1000 bytes in a second: slots 10000 + 1000.
    QCOMPARE(h.rapor(7000, 2500), qint64(1100));
    // Half to even: the ring sums to 11005 -> 1100,5 -> 1100.
    QCOMPARE(h.rapor(7005, 3500), qint64(1100));
    // After ten samples the first slot is written again.
    for (int i = 0; i < 7; ++i)
        h.rapor(7005, 4500 + i * 1000);
    // The loop's seven samples were 0 B/s; 500 bytes in a second replaces the first slot's 10000,
    // so the ring is 1000 + 5 + 500 = 1505, giving 150,5, rounded to even 150.
    QCOMPARE(h.rapor(7005 + 500, 11500), qint64(150));
    // A new transfer starts from an empty ring.
    h.basla(20000);
    // 100 bytes in a second over ten slots gives 10, with nothing left from the earlier run.
    QCOMPARE(h.rapor(100, 21000), qint64(10));
}
KX_KORUMA_SONU

void TstDosyaIndir::adresIzni_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("izin");
    QTest::newRow("https") << "https://indir.example.com/Download/LocalDbSetup.rar" << true;
    // Plain HTTP is allowed only to the loopback addresses below; other schemes and a missing host
    // are refused.
    QTest::newRow("http remote") << "http://indir.example.com/Download/a.rar" << false;
    QTest::newRow("http loopback") << "http://127.0.0.1:8080/a.rar" << true;
    QTest::newRow("http localhost") << "http://localhost/a.rar" << true;
    QTest::newRow("http ipv6 loopback") << "http://[::1]/a.rar" << true;
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.rar" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "https:///a.rar" << false;
}

void TstDosyaIndir::adresIzni() KX_KORUMALI
{
    QFETCH(QString, adres);
    QFETCH(bool, izin);
    QString neden;
    QCOMPARE(kxIndirmeAdresiIzinli(QUrl(adres), &neden), izin);
    // A reason is given exactly when the address is refused.
    QCOMPARE(neden.isEmpty(), izin);
}
KX_KORUMA_SONU

void TstDosyaIndir::dosyaAdi_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("plain") << "LocalDbSetup.rar" << true;
    // Percent signs are not decoded, so this is one plain name without a slash.
    QTest::newRow("encoded slash stays literal") << "..%2Fx" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
}

void TstDosyaIndir::dosyaAdi() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(bool, gecerli);
    QCOMPARE(kxIndirmeDosyaAdiGecerli(ad), gecerli);
}
KX_KORUMA_SONU

void TstDosyaIndir::webAdresi() KX_KORUMALI
{
    TestOrtami ortam;
    QCOMPARE(QUrl(kxWebSunucusu()).scheme(), QStringLiteral("https"));
    // The built-in server is HTTPS on a ".invalid" host, a name that never resolves.
    QVERIFY(QUrl(kxWebSunucusu()).host().endsWith(QLatin1String(".invalid")));
    kxAyarYaz(QStringLiteral("WebSunucusu"), QStringLiteral("https://dukkan.example.com/kx"));
    // The address joins the configured server and the relative path with one slash.
    QCOMPARE(kxWebAdresi("Download/LocalDBx86.rar"),
             QStringLiteral("https://dukkan.example.com/kx/Download/LocalDBx86.rar"));
}
KX_KORUMA_SONU

void TstDosyaIndir::prosesSonlandir() KX_KORUMALI
{
    TestOrtami ortam;
    // Two copies of a harmless program: one under the name being replaced (found whatever the letter
    // case and folder), one under another name, which must survive.
    const QString ad = QStringLiteral("kxdestek_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(ortam.klasor() + "baska");
    const QString hedef = ortam.klasor() + "baska/" + ad + ".exe";
    const QString diger = ortam.klasor() + ad + "_diger.exe";
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), hedef));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), diger));
    QProcess p1, p2;
    p1.start(hedef, {QStringLiteral("60")});
    p2.start(diger, {QStringLiteral("60")});
    QVERIFY(p1.waitForStarted());
    QVERIFY(p2.waitForStarted());

    // A different folder and upper case still match the running copy, and exactly one process is
    // stopped; the copy with the longer name keeps running.
    QCOMPARE(ProsesSonlandir(ortam.klasor() + "Download/" + ad.toUpper() + ".EXE"), 1);
    QVERIFY(p1.waitForFinished(5000));
    QCOMPARE(p2.state(), QProcess::Running);
    // No running program has this name, so nothing is stopped.
    QCOMPARE(ProsesSonlandir(ortam.klasor() + "yok_boyle_bir_program.exe"), 0);
    // The surviving copy is stopped here so the test leaves no process behind.
    p2.kill();
    p2.waitForFinished();
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstDosyaIndir)
#include "tst_dosyaindir.moc"
