#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/veritabani.h"
#include "core/ui/kxuygulama.h"
#include "products/topluguncelleme.h"
#include "products/urunkartiortak.h"
#include "records/satiskayitlari.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/testkasasi.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <unistd.h>

namespace {

// The throwaway PostgreSQL cluster of the test run, stopped and started as a restart or an outage
// of the shop's server would.
bool pgCtl(const QStringList &komut)
{
    QString program = qEnvironmentVariable("KNSATIS_PG_BIN") + QStringLiteral("/pg_ctl");
    QStringList argumanlar = QStringList{"-D", qEnvironmentVariable("KNSATIS_PG_DIR")} + komut;
    if (geteuid() == 0) {
        argumanlar = QStringList{"-u", "postgres", "--", program} + argumanlar;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, argumanlar);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool sunucuyuDurdur()
{
    return pgCtl({"-m", "fast", "-w", "stop"});
}

bool sunucuyuBaslat()
{
    const QString secenekler =
        QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off")
            .arg(qEnvironmentVariable("KNSATIS_PG_SOCKET"), qEnvironmentVariable("KNSATIS_PG_PORT"));
    return pgCtl(
        {"-w", "-l", qEnvironmentVariable("KNSATIS_PG_DIR") + "/../server.log", "-o", secenekler, "start"});
}

// The embedded engine's file stops being a database under the open connection: another program
// writes (so the till reads the file again at its next statement) and the header is overwritten.
QByteArray dosyayiBoz(const QString &dosya)
{
    {
        QSqlDatabase y = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("yabanci"));
        y.setDatabaseName(dosya);
        if (!y.open())
            return {};
        QSqlQuery q(y);
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS yabanci_iz (x)"));
        q.exec(QStringLiteral("INSERT INTO yabanci_iz VALUES (1)"));
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.finish();
        y.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("yabanci"));
    QFile f(dosya);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    const QByteArray bas = f.read(100);
    f.seek(0);
    f.write(QByteArray(100, 'x'));
    return bas;
}

void dosyayiOnar(const QString &dosya, const QByteArray &bas)
{
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write(bas);
}

} // namespace

class TstBaglantiKopmasi : public QObject
{
    Q_OBJECT

private slots:
    void koparVeDoner_data();
    void koparVeDoner();
};

// The first action once the database is back: each begins its own transaction.
void TstBaglantiKopmasi::koparVeDoner_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("ilkIslem");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        for (const char *islem : {"satış", "ürün silme", "satış silme", "toplu güncelleme"})
            QTest::addRow("%s, %s", ad, islem) << int(motor) << QString::fromUtf8(islem);
    }
}

// The connection goes away under a signed-in till and comes back: each action in between fails with
// the reason, the basket stays, and the till works again without a restart.
void TstBaglantiKopmasi::koparVeDoner() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, ilkIslem);
    const bool pg = KxMotor(motor) == KxMotor::PostgreSQL;
    if (pg)
        KX_GEREKLI(!qEnvironmentVariableIsEmpty("KNSATIS_PG_DIR") &&
                       !qEnvironmentVariableIsEmpty("KNSATIS_PG_BIN"),
                   "a PostgreSQL test cluster to stop and start (KNSATIS_PG_DIR, KNSATIS_PG_BIN)");
    TestVeritabani db{KxMotor(motor)};
    kxTestUrunu(QStringLiteral("Ekmek"), 10, QStringLiteral("1"));
    kxTestUrunu(QStringLiteral("Simit"), 5, QStringLiteral("2"));
    const int simit = kxTestSayisi(QStringLiteral("SELECT MAX(ID) FROM tblUrunler"));
    const int eskiSatis = kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {{1, 1, 5, 5}});
    TestKasasi k;
    k.okut(QStringLiteral("1"));
    QCOMPARE(k.sepet->kayitSayisi(), 1);

    QByteArray bas;
    if (pg) {
        QVERIFY(sunucuyuDurdur());
    } else {
        bas = dosyayiBoz(kxVeriDosyasi());
        QCOMPARE(bas.left(15), QByteArray("SQLite format 3"));
    }
    auto sunucuyuGeriGetir = qScopeGuard([&] {
        if (pg)
            sunucuyuBaslat();
    });

    // Every try during the outage says what happened and why; the basket is kept.
    for (int deneme = 0; deneme < 2; ++deneme) {
        DiyalogKancasi::temizle();
        try {
            k.ekran.actNakitExecute();
            QFAIL("a sale was completed without a database");
        } catch (const KxHata &h) {
            QVERIFY2(h.mesaj().startsWith(kxBaglantiKoptuMetni + QStringLiteral(":\r\n")),
                     qPrintable(h.mesaj()));
            QVERIFY2(h.mesaj().size() > kxBaglantiKoptuMetni.size() + 4, qPrintable(h.mesaj()));
        }
        QCOMPARE(k.sepet->kayitSayisi(), 1);
        QVERIFY(kxAnaDBAcik());
    }
    try {
        kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {{1, 1, 5, 5}});
        QFAIL("a sale was stored without a database");
    } catch (const KxHata &h) {
        QVERIFY(h.mesaj().startsWith(kxBaglantiKoptuMetni));
    }

    if (pg)
        QVERIFY(sunucuyuBaslat());
    else
        dosyayiOnar(kxVeriDosyasi(), bas);
    sunucuyuGeriGetir.dismiss();

    // Back: the next action reconnects by itself, before its transaction begins, so the whole of it is
    // stored and reported as done.
    // Nothing may touch the connection before the action: the action itself must reconnect.
    QVERIFY(kxBaglantiKoptuIsaretli(kxAnaDBAdi));
    int satislar = 1;
    if (ilkIslem == QStringLiteral("satış")) {
        QVERIFY(kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {{1, 1, 5, 5}}) > 0);
        ++satislar;
    } else if (ilkIslem == QStringLiteral("ürün silme")) {
        QCOMPARE(kxUrunSil(simit), QString());
        QCOMPARE(kxTestSayisi(QStringLiteral("SELECT COUNT(*) FROM tblUrunler WHERE ID=%1").arg(simit)), 0);
    } else if (ilkIslem == QStringLiteral("satış silme")) {
        QVERIFY2(kxSatisSil(eskiSatis), qPrintable(kxSonHata()));
        --satislar;
    } else {
        KxTopluGuncelleme g;
        g.yuzde = 10;
        kxBilgileriGuncelle({simit}, g);
        QCOMPARE(kxTestSayisi(
                     QStringLiteral("SELECT COUNT(*) FROM tblUrunler WHERE ID=%1 AND Fiyati=5.5").arg(simit)),
                 1);
    }
    DiyalogKancasi::temizle();
    k.ekran.actNakitExecute();
    QCOMPARE(k.sepet->kayitSayisi(), 0);
    QCOMPARE(kxTestSayisi(QStringLiteral("SELECT COUNT(*) FROM tblEvraklar")), satislar + 1);
    QCOMPARE(kxTestSayisi(QStringLiteral("SELECT COUNT(*) FROM tblEvrakHareketleri")), satislar + 1);
}
KX_KORUMA_SONU

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    TstBaglantiKopmasi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_baglantikopmasi.moc"
