#include "core/base/kxhata.h"
#include "core/db/arkaplansorgu.h"
#include "tests/support/kxveritabanitest.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>

namespace {

// A statement that runs well beyond kSure unless it is cut short.
QString uzunSql(KxMotor motor)
{
    return motor == KxMotor::SQLite
               ? QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                "FROM c WHERE x < 200000000) SELECT count(*) FROM c")
               : QStringLiteral("SELECT pg_sleep(40)");
}

// What a job reported back, on the test's thread.
struct Kayit
{
    std::shared_ptr<std::atomic<bool>> basladi = std::make_shared<std::atomic<bool>>(false);
    int teslim = 0;
    QString hata;
    KxSorguSonucu sonuc;
};

void baslat(KxArkaPlanSorgusu &a, Kayit &k, const QString &sql)
{
    auto sonuc = std::make_shared<KxSorguSonucu>();
    a.baslat(
        [sql, sonuc, basladi = k.basladi](KxArkaPlanIsi &isi) {
            *basladi = true;
            *sonuc = isi.ac(sql);
        },
        [&k, sonuc](const QString &hata) {
            ++k.teslim;
            k.hata = hata;
            k.sonuc = *sonuc;
        });
}

// A cancelled statement must end long before it would by itself.
constexpr int kSure = 20000;

} // namespace

class TstArkaPlanSorgusu : public QObject
{
    Q_OBJECT

private slots:
    void yeniIsCalisaniKeser_data() { kxMotorSatirlari(); }
    void yeniIsCalisaniKeser();
    void iptalSonucuBirakir_data() { kxMotorSatirlari(); }
    void iptalSonucuBirakir();
    void hataVeTurkceKurallar_data() { kxMotorSatirlari(); }
    void baskaVeritabaninaGecer_data() { kxMotorSatirlari(); }
    void baskaVeritabaninaGecer();
    void hataVeTurkceKurallar();
    void teslimHatasiSinirda();
};

void TstArkaPlanSorgusu::yeniIsCalisaniKeser()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    KxArkaPlanSorgusu a;
    Kayit uzun, kisa;
    baslat(a, uzun, uzunSql(KxMotor(motor)));
    // Well inside its statement before the newer job comes.
    QTRY_VERIFY(uzun.basladi->load());
    QTest::qWait(300);
    baslat(a, kisa, QStringLiteral("SELECT 7"));
    QVERIFY(a.calisiyor());
    QTRY_COMPARE_WITH_TIMEOUT(kisa.teslim, 1, kSure);
    QCOMPARE(kisa.hata, QString());
    QCOMPARE(kisa.sonuc.kayitSayisi(), 1);
    QCOMPARE(kisa.sonuc.deger(0, 0).toInt(), 7);
    QVERIFY(!a.calisiyor());
    // The overtaken job never reports, not even its cancellation.
    QTest::qWait(100);
    QCOMPARE(uzun.teslim, 0);
}

void TstArkaPlanSorgusu::iptalSonucuBirakir()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    KxArkaPlanSorgusu a;
    QSignalSpy bitti(&a, &KxArkaPlanSorgusu::bitti);
    Kayit uzun, sonra;
    baslat(a, uzun, uzunSql(KxMotor(motor)));
    QTRY_VERIFY(uzun.basladi->load());
    QTest::qWait(300);
    a.iptal();
    QVERIFY(!a.calisiyor());
    QCOMPARE(bitti.size(), 1);
    // The worker is free again at once: the cancelled statement does not hold it.
    baslat(a, sonra, QStringLiteral("SELECT 8"));
    QTRY_COMPARE_WITH_TIMEOUT(sonra.teslim, 1, kSure);
    QCOMPARE(sonra.sonuc.deger(0, 0).toInt(), 8);
    QCOMPARE(uzun.teslim, 0);
}

void TstArkaPlanSorgusu::hataVeTurkceKurallar()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    KxArkaPlanSorgusu a;
    Kayit hatali, turkce;
    baslat(a, hatali, QStringLiteral("SELECT * FROM tblYok"));
    QTRY_COMPARE(hatali.teslim, 1);
    QVERIFY(hatali.hata.startsWith(QStringLiteral("Veritabanı işlemi yapılamadı:")));
    // The worker's own connection compares the Turkish way too, and follows the main connection's
    // database: the rows the main connection wrote are there.
    kxTestSqlCalistir(QStringLiteral("INSERT INTO tblUrunler (UrunAdi) VALUES ('istanbul ılık')"));
    baslat(a, turkce,
           QStringLiteral(
               "SELECT UPPER(UrunAdi) FROM tblUrunler WHERE UPPER(UrunAdi) LIKE UPPER('%İSTANBUL IL%')"));
    QTRY_COMPARE(turkce.teslim, 1);
    QCOMPARE(turkce.hata, QString());
    QCOMPARE(turkce.sonuc.kayitSayisi(), 1);
    QCOMPARE(turkce.sonuc.deger(0, 0).toString(), QStringLiteral("İSTANBUL ILIK"));
}

// When the main connection moves to another database, the worker's next job runs there, not on the
// database it opened first.
void TstArkaPlanSorgusu::baskaVeritabaninaGecer() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani ilk{KxMotor(motor)};
    kxTestSqlCalistir(QStringLiteral("INSERT INTO tblUrunler (UrunAdi) VALUES ('ilk')"));
    std::optional<TestVeritabani> ikinci;
    {
        KxArkaPlanSorgusu a;
        Kayit once, sonra;
        const QString sql = QStringLiteral("SELECT UrunAdi FROM tblUrunler");
        baslat(a, once, sql);
        QTRY_COMPARE(once.teslim, 1);
        QCOMPARE(once.hata, QString());
        QCOMPARE(once.sonuc.kayitSayisi(), 1);
        ikinci.emplace(KxMotor(motor));
        baslat(a, sonra, sql);
        QTRY_COMPARE(sonra.teslim, 1);
        QCOMPARE(sonra.hata, QString());
        QCOMPARE(sonra.sonuc.kayitSayisi(), 0);
    }
}
KX_KORUMA_SONU

// An error the receiver lets out of the delivery ends there, shown once; those waiting for the job still
// hear that it is done, and the next job runs.
void TstArkaPlanSorgusu::teslimHatasiSinirda() KX_KORUMALI
{
    TestVeritabani db{KxMotor::SQLite};
    KxArkaPlanSorgusu a;
    QSignalSpy bitti(&a, &KxArkaPlanSorgusu::bitti);
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    a.baslat([](KxArkaPlanIsi &isi) { isi.ac(QStringLiteral("SELECT 1")); },
             [](const QString &) { throw KxHata(QStringLiteral("Liste gösterilemedi.")); });
    QTRY_COMPARE(bitti.size(), 1);
    QVERIFY(!a.calisiyor());
    KX_BEKLENMEYEN_SORU_YOK();
    const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
    QCOMPARE(sorulanlar.size(), 1);
    QCOMPARE(sorulanlar.constFirst().metin, QStringLiteral("Liste gösterilemedi."));
    QCOMPARE(sorulanlar.constFirst().baslik, QStringLiteral("Hata"));
    Kayit sonraki;
    baslat(a, sonraki, QStringLiteral("SELECT 7"));
    QTRY_COMPARE(sonraki.teslim, 1);
    QCOMPARE(sonraki.sonuc.deger(0, 0).toInt(), 7);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstArkaPlanSorgusu)
#include "tst_arkaplansorgu.moc"
