/*
 * Tests the GirisAraclari service buttons against a fake service manager, the choice and web
 * address of the LocalDb setup package, and its download from a local HTTP server. Each test
 * builds a TestOrtami, queues dialog answers with DiyalogKancasi::cevapla, and calls one
 * GirisAraclari entry point. It then checks KX_BEKLENMEYEN_SORU_YOK and the last recorded dialog.
 * The fake manager records the unit it was asked about, so a test can see which unit name the
 * setting produced. main points HOME and XDG_CONFIG_HOME at a temporary directory before any test
 * runs.
 */
#include "core/base/kxhata.h"
#include "core/services/sistem.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/indirme.h"
#include "core/ui/kxuygulama.h"
#include "sales/girisaraclari.h"
#include "tests/support/kxtest.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// A service manager with one unit whose state the test sets; it remembers the unit it was asked about.
class SahteYonetici : public KxServisYoneticisi
{
public:
    // Returned by baglan; false makes cxButton3Click throw KxHata before any dialog is shown, as
    // yoneticiHatasiYayilir checks.
    bool bagli = true;
    QString durum = QStringLiteral("inactive");
    QString sonrakiDurum = QStringLiteral("active"); // after a start request
    // Set only by birimVarMi, which always answers that the unit exists.
    QString sorulanBirim;

    bool baglan() override { return bagli; }
    bool birimVarMi(const QString &birim, QString *) override
    {
        sorulanBirim = birim;
        return true;
    }
    std::optional<QString> durumOku(const QString &) override { return durum; }
    // The state jumps straight to sonrakiDurum, so the next durumOku already sees the outcome of
    // the start.
    bool baslat(const QString &, QString *is, QString *) override
    {
        durum = sonrakiDurum;
        *is = QStringLiteral("/job/1");
        return true;
    }
    bool isSuruyor(const QString &) override { return false; }
    bool durdur(const QString &, QString *) override { return true; }
    // Waiting only advances the fake clock that simdi reports, so any polling loop runs without
    // real delay.
    void bekle(int ms) override { m_saat += ms; }
    qint64 simdi() override { return m_saat; }

private:
    qint64 m_saat = 0;
};

// When no dialog was recorded, this gives a default DiyalogKaydi, so the comparisons that follow
// fail instead of reading past an empty list.
DiyalogKaydi sonMesaj()
{
    const QList<DiyalogKaydi> s = DiyalogKancasi::sorulanlar();
    return s.isEmpty() ? DiyalogKaydi{} : s.last();
}

} // namespace

class TstGirisAraclari : public QObject
{
    Q_OBJECT

private slots:
    void servisAdiAyardan_data();
    void servisAdiAyardan();
    void servisBaslat_data();
    void servisBaslat();
    void calisanServis();
    void servisDurdur_data();
    void servisDurdur();
    void yoneticiHatasiYayilir();
    void paket_data();
    void paket();
    void localDbIndirir();
};

void TstGirisAraclari::servisAdiAyardan_data()
{
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<QString>("birim");
    // A name without ".service" gets the suffix appended; a name that already ends in it is kept
    // as is.
    QTest::newRow("unit without suffix") << "postgresql@16-ana"
                                         << "postgresql@16-ana.service";
    QTest::newRow("full unit name") << "postgresql.service"
                                    << "postgresql.service";
    // A whitespace-only setting counts as unset and gives the default unit, the same unit the
    // other tests expect.
    QTest::newRow("blank falls back") << "  "
                                      << "postgresql@15-main.service";
}

// The buttons act on the unit of the setting, whatever the server box says.
void TstGirisAraclari::servisAdiAyardan() KX_KORUMALI
{
    QFETCH(QString, ayar);
    QFETCH(QString, birim);
    TestOrtami ortam;
    kxAyarYaz(QStringLiteral("PostgreSQLServisi"), ayar);
    SahteYonetici y;
    // The unit is active, so the stop path reaches its success message, which the queued TAMAM
    // closes.
    y.durum = QStringLiteral("active");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    GirisAraclari::cxButton3Click(&y);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(y.sorulanBirim, birim);
}
KX_KORUMA_SONU

void TstGirisAraclari::servisBaslat_data()
{
    QTest::addColumn<QString>("sonrakiDurum");
    QTest::addColumn<QString>("mesaj");
    // Image type of the final message: 5 in the success rows and 3 in the failure rows.
    QTest::addColumn<int>("resim");
    QTest::newRow("started") << "active"
                             << "Servis Başlatıldı." << 5;
    QTest::newRow("failed") << "failed"
                            << "Servis Başlatılamadı." << 3;
}

void TstGirisAraclari::servisBaslat() KX_KORUMALI
{
    QFETCH(QString, sonrakiDurum);
    QFETCH(QString, mesaj);
    QFETCH(int, resim);
    TestOrtami ortam;
    SahteYonetici y;
    y.sonrakiDurum = sonrakiDurum;
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    GirisAraclari::btnServisBaslatClick(&y);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(y.sorulanBirim, QStringLiteral("postgresql@15-main.service"));
    QCOMPARE(sonMesaj().metin, mesaj);
    QCOMPARE(sonMesaj().resimTuru, resim);
}
KX_KORUMA_SONU

void TstGirisAraclari::calisanServis() KX_KORUMALI
{
    TestOrtami ortam;
    SahteYonetici y;
    y.durum = QStringLiteral("active");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // A service that is already running gets one notice, and then SessizIptal ends the click; the
    // next check confirms no second dialog appears.
    QVERIFY_THROWS_EXCEPTION(SessizIptal, GirisAraclari::btnServisBaslatClick(&y));
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(sonMesaj().metin, QStringLiteral("Servis Şuan Çalışıyor !"));
}
KX_KORUMA_SONU

void TstGirisAraclari::servisDurdur_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<int>("resim");
    QTest::newRow("running") << "active"
                             << "Servis Durduruldu." << 5;
    QTest::newRow("not running") << "inactive"
                                 << "Servis Durdurulamadı." << 3;
}

void TstGirisAraclari::servisDurdur() KX_KORUMALI
{
    QFETCH(QString, durum);
    QFETCH(QString, mesaj);
    QFETCH(int, resim);
    TestOrtami ortam;
    SahteYonetici y;
    y.durum = durum;
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    GirisAraclari::cxButton3Click(&y);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(y.sorulanBirim, QStringLiteral("postgresql@15-main.service"));
    QCOMPARE(sonMesaj().metin, mesaj);
    QCOMPARE(sonMesaj().resimTuru, resim);
}
KX_KORUMA_SONU

void TstGirisAraclari::yoneticiHatasiYayilir() KX_KORUMALI
{
    TestOrtami ortam;
    SahteYonetici y;
    y.bagli = false;
    // With no manager connection, the error propagates as KxHata and no message is shown.
    QVERIFY_THROWS_EXCEPTION(KxHata, GirisAraclari::cxButton3Click(&y));
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
}
KX_KORUMA_SONU

void TstGirisAraclari::paket_data()
{
    QTest::addColumn<QString>("mimari");
    QTest::addColumn<QString>("paket");
    QTest::newRow("64 bit") << "64 bit"
                            << "LocalDbSetup.rar";
    // Only the exact text "64 bit" selects LocalDbSetup.rar; "64-bit" and a failed query ("None")
    // both fall back to LocalDBx86.rar.
    QTest::newRow("64-bit") << "64-bit"
                            << "LocalDBx86.rar";
    QTest::newRow("32 bit") << "32 bit"
                            << "LocalDBx86.rar";
    QTest::newRow("failed query") << "None"
                                  << "LocalDBx86.rar";
}

void TstGirisAraclari::paket() KX_KORUMALI
{
    QFETCH(QString, mimari);
    QFETCH(QString, paket);
    TestOrtami ortam;
    QCOMPARE(GirisAraclari::LocalDbPaketi(mimari), paket);
    // The setting ends in a slash here, while localDbIndirir sets one without it; both must yield
    // exactly one slash before "Download/".
    kxAyarYaz(QStringLiteral("WebSunucusu"), QStringLiteral("https://dukkan.example.com/"));
    QCOMPARE(GirisAraclari::LocalDbAdresi(mimari),
             QStringLiteral("https://dukkan.example.com/Download/") + paket);
}
KX_KORUMA_SONU

void TstGirisAraclari::localDbIndirir() KX_KORUMALI
{
    TestOrtami ortam;
    // The web host is a local server that answers every path with the path's own name.
    QTcpServer sunucu;
    QVERIFY(sunucu.listen(QHostAddress::LocalHost, 0));
    QStringList istenenler;
    connect(&sunucu, &QTcpServer::newConnection, &sunucu, [&] {
        QTcpSocket *s = sunucu.nextPendingConnection();
        connect(s, &QTcpSocket::readyRead, s, [s, &istenenler] {
            const QByteArray istek = s->readAll();
            // Takes the first two space-separated fields of the request line, the method and the
            // path, e.g. "GET /Download/LocalDBx86.rar".
            const QList<QByteArray> ilk = istek.left(istek.indexOf("\r\n")).split(' ');
            istenenler << QString::fromUtf8(ilk.value(0) + ' ' + ilk.value(1));
            const QByteArray govde = ilk.value(1);
            // The body is the requested path itself, so the saved file's content shows which URL
            // was fetched; a HEAD gets the same Content-Length but no body.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n");
            if (ilk.value(0) == "GET")
                s->write(govde);
        });
    });
    kxAyarYaz(QStringLiteral("WebSunucusu"), QStringLiteral("http://127.0.0.1:%1").arg(sunucu.serverPort()));

    // Built from this machine's reported architecture, so the expected path matches whichever
    // package the host selects.
    const QString paket = GirisAraclari::LocalDbPaketi(
        kxWmiDegeriAl(QStringLiteral("Win32_OperatingSystem"), QStringLiteral("OSArchitecture")));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QPointer<TDownload> w = GirisAraclari::btnLocalDbClick();
    QVERIFY(w);
    // The download window goes away when it finishes; the QPointer turns null then, and the test
    // waits up to 10 s for it.
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    const QString yol = QStringLiteral("/Download/") + paket;
    // Exactly one HEAD and then one GET for the same path, in that order.
    QCOMPARE(istenenler, (QStringList{"HEAD " + yol, "GET " + yol}));
    QFile f(kxIndirmeKlasoru() + paket);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), yol.toUtf8());
    // A setup package is only saved: the user is told where, nothing is started.
    QCOMPARE(sonMesaj().tur, QStringLiteral("mesaj"));
    QVERIFY(sonMesaj().metin.contains(kxIndirmeKlasoru() + paket));
}
KX_KORUMA_SONU

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    // Downloads put shortcuts on the desktop: a home of the test's own keeps the real one clean.
    QTemporaryDir ev;
    // Set before the test object exists, so every download writes its shortcuts under the
    // temporary home.
    qputenv("HOME", ev.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (ev.path() + QStringLiteral("/.config")).toUtf8());
    TstGirisAraclari test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_girisaraclari.moc"
