#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sema.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/turkcesql.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxveritabanitest.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

namespace {

const QString kSoru = QStringLiteral("Veri tabanı güncellemesi yapılacak, Emin misiniz ?");
const QString kTamam = QStringLiteral("Veri tabanı güncelleme işlemi tamamlandı...");

struct Calisma
{
    bool sonuc = false;
    QString sonHata;
    QStringList durumlar;
    QString ipucu;
};

Calisma guncelle()
{
    Calisma c;
    c.sonuc = VeritabaniGuncelle(
        [&c](const QString &metin, const QString &ipucu) {
            c.durumlar << metin;
            if (!ipucu.isEmpty())
                c.ipucu = ipucu;
        },
        c.sonHata);
    return c;
}

QList<int> kayitliSurumler()
{
    KxSorgu s;
    kxSorguAc(s, "SELECT VersionNumber FROM tblZEVUpdates ORDER BY ID");
    QList<int> r;
    for (int i = 0; i < s.kayitSayisi(); ++i)
        r << s.deger(i, 0).toInt();
    return r;
}

QStringList ilerleme(int bekleyen)
{
    QStringList r;
    for (int i = 1; i <= bekleyen; ++i)
        r << QString(" Güncellemeler Yükleniyor (%1 / %2)...").arg(i).arg(bekleyen);
    return r;
}

// The number of the newest upgrade script.
int sonSurum()
{
    return int(TDM::DBUpdateMSSQL(KxMotor::SQLite).size()) - 1;
}

QString urunEkle(const QString &ad, const QVariant &barkod)
{
    QString hata;
    kxSQLDegerlerleCalistir(nullptr, "INSERT INTO tblUrunler (UrunAdi, Barkodu) VALUES (:a, :b)",
                            {ad, barkod}, hata);
    return hata;
}

QString indeksTanimi(const QString &ad)
{
    KxSorgu s;
    if (kxAnaMotor() == KxMotor::SQLite)
        kxSQLDegerlerleAc(s, "SELECT sql FROM sqlite_master WHERE name=:a", {ad});
    else
        kxSQLDegerlerleAc(s, "SELECT indexdef FROM pg_indexes WHERE indexname=:a", {ad.toLower()});
    return s.bos() ? QString() : s.deger(0, 0).toString();
}

QList<int> aralik(int ilk, int son)
{
    QList<int> r;
    for (int i = ilk; i <= son; ++i)
        r << i;
    return r;
}

// A database left at version 5 by an older program, holding one sale in the old sales table.
void besinciSurumdeVeritabani(KxMotor motor)
{
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(motor);
    KxSorgu s;
    QString hata;
    for (int n = 1; n <= 5; ++n) {
        kxSQLCalistir(s, betikler.at(n).metin, hata);
        QCOMPARE(hata, QString());
        kxSQLDegerlerleCalistir(&s, "INSERT INTO tblZEVUpdates(VersionNumber) Values(:v)", {n}, hata);
    }
    kxSQLDegerlerleCalistir(&s, "INSERT INTO tblSatis(Aciklama) Values(:a)", {"eski satış"}, hata);
    QCOMPARE(hata, QString());
    kxSQLDegerlerleCalistir(&s, "INSERT INTO tblUrunler(UrunAdi) Values(:a)", {"Dil Peyniri"}, hata);
    QCOMPARE(hata, QString());
}

} // namespace

class TstSema : public QObject
{
    Q_OBJECT

private slots:
    void betikListesi();
    void yeniVeritabani_data() { kxMotorSatirlari(); }
    void yeniVeritabani();
    void besinciSurumden_data() { kxMotorSatirlari(); }
    void besinciSurumden();
    void bosSurumTablosu_data() { kxMotorSatirlari(); }
    void bosSurumTablosu();
    void yarimKalanBetikGeriAlinir_data() { kxMotorSatirlari(); }
    void yarimKalanBetikGeriAlinir();
    void motorunGeriAldigiGuncelleme();
    void surumOkunamazsaDurur_data() { kxMotorSatirlari(); }
    void surumOkunamazsaDurur();
    void tabloYetkisiYok();
    void guncelVeYeniSurum_data() { kxMotorSatirlari(); }
    void guncelVeYeniSurum();
    void hayirCevabi_data() { kxMotorSatirlari(); }
    void hayirCevabi();
    void tekilBarkod_data() { kxMotorSatirlari(); }
    void tekilBarkod();
    void barkodKurali_data();
    void barkodKurali();
    void eskiBarkodIndeksi_data() { kxMotorSatirlari(); }
    void eskiBarkodIndeksi();
    void sqlite3AraciBarkodKurali();
    void ikiKasaAyniAnda_data() { kxMotorSatirlari(); }
    void ikiKasaAyniAnda();
    void indekslerPaylasilanSorguyuBirakir_data() { kxMotorSatirlari(); }
    void indekslerPaylasilanSorguyuBirakir();
    void tutulanIsSorgusu();
};

void TstSema::betikListesi() KX_KORUMALI
{
    for (KxMotor m : {KxMotor::SQLite, KxMotor::PostgreSQL}) {
        const QList<KxBetik> b = TDM::DBUpdateMSSQL(m);
        QCOMPARE(b.size(), 13);
        for (int n = 0; n < b.size(); ++n)
            QCOMPARE(b.at(n).ad, QString("%1").arg(n, 3, 10, QChar('0')));
        QVERIFY(b.at(0).metin.trimmed().isEmpty());
        QVERIFY(b.at(8).metin.contains("'Satış'"));
    }
}
KX_KORUMA_SONU

void TstSema::yeniVeritabani() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    DiyalogKancasi::cevapla("EVET");
    const Calisma c = guncelle();
    QVERIFY2(c.sonuc, qPrintable(c.sonHata));
    QCOMPARE(c.sonHata, QString());
    QCOMPARE(c.durumlar, ilerleme(sonSurum()) << kTamam);
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().at(0).metin, kSoru);
    QCOMPARE(DiyalogKancasi::sorulanlar().at(0).resimTuru, 6);
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum())); // "000" is never run nor recorded

    // The schema is the final one: renamed tables and columns, the automatic barcode type.
    const int urun =
        kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "OtomatikBarkod", "SiraNo"}, {"Su", "DİĞER", 3});
    const int evrak = kxKayitKaydet("tblEvraklar", "ID", 0, {"EvrakTuru"}, {"Satış"});
    kxKayitKaydet("tblEvrakHareketleri", "ID", 0, {"EvrakID", "UrunID"}, {evrak, urun});
    kxKayitKaydet("tblDosya", "ID", 0, {"TabloAdi", "kxUpdateUserID"}, {"tblUrunler", 1});
    KxSorgu s;
    QVERIFY(kxSorguAc(
        s, "SELECT u.OtomatikBarkod FROM tblEvrakHareketleri h JOIN tblUrunler u ON u.ID = h.UrunID"));
    QCOMPARE(s.deger(0, 0).toString(), QString("DİĞER"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::besinciSurumden() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    besinciSurumdeVeritabani(vt.motor());
    if (QTest::currentTestFailed())
        return;

    DiyalogKancasi::cevapla("EVET");
    const Calisma c = guncelle();
    QVERIFY(c.sonuc);
    QCOMPARE(c.durumlar, ilerleme(sonSurum() - 5) << kTamam);
    KxSorgu s;
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum()));
    QVERIFY(kxSorguAc(s, "SELECT EvrakTuru, Aciklama FROM tblEvraklar"));
    QCOMPARE(s.deger("EvrakTuru").toString(), QString("Satış"));
    QCOMPARE(s.deger("Aciklama").toString(), QString("eski satış"));
    if (vt.motor() == KxMotor::SQLite) {
        // A product from before the text index is found through it: the upgrade filled the index.
        QVERIFY(kxSorguAc(s, "SELECT COUNT(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH '\"peyn\"'"));
        QCOMPARE(s.deger(0, 0).toInt(), 1);
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::bosSurumTablosu() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    const int urun = kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi"}, {"Çay"});
    QString hata;
    kxSQLCalistir(kxIsSorgusu1(), "DELETE FROM tblZEVUpdates", hata);
    QCOMPARE(hata, QString());

    // Counts as version 0, so script 001 runs again and fails on the tables that exist: rolled back,
    // not recorded, and the sign-in stops with the script's number and the database's reason.
    DiyalogKancasi::cevapla("EVET");
    const Calisma c = guncelle();
    QVERIFY(!c.sonuc);
    QVERIFY2(c.sonHata.startsWith("\"001\" numaralı veritabanı güncellemesi yapılamadı"),
             qPrintable(c.sonHata));
    QVERIFY2(c.sonHata.contains("already exists"), qPrintable(c.sonHata));
    QCOMPARE(c.durumlar, ilerleme(sonSurum()).mid(0, 1) << " HATA ! " + c.sonHata);
    QVERIFY(!c.durumlar.contains(kTamam));
    QCOMPARE(kayitliSurumler(), QList<int>());
    KxSorgu s;
    QVERIFY(kxSQLDegerlerleAc(s, "SELECT UrunAdi FROM tblUrunler WHERE ID = :id", {urun}));
    QCOMPARE(s.deger(0, 0).toString(), QString("Çay"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::yarimKalanBetikGeriAlinir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    besinciSurumdeVeritabani(vt.motor());
    if (QTest::currentTestFailed())
        return;
    KxSorgu s;
    QString hata;
    // Script 006 renames tblSatis, then fails on its second rename.
    kxSQLCalistir(s, "CREATE TABLE tblEvrakHareketleri(ID int)", hata);
    QCOMPARE(hata, QString());

    DiyalogKancasi::cevapla("EVET");
    const Calisma c = guncelle();
    QVERIFY(!c.sonuc);
    QVERIFY2(c.sonHata.startsWith("\"006\" numaralı"), qPrintable(c.sonHata));
    QCOMPARE(kayitliSurumler(), aralik(1, 5));
    QVERIFY(kxSorguAc(s, "SELECT Aciklama FROM tblSatis"));
    QCOMPARE(s.deger(0, 0).toString(), QString("eski satış"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The disk fills while the lookup indexes are made after the last script: the embedded engine then
// undoes the whole upgrade by itself. The sign-in must not go on as if the database were up to date.
void TstSema::motorunGeriAldigiGuncelleme() KX_KORUMALI
{
    TestVeritabani vt(KxMotor::SQLite, false);
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(KxMotor::SQLite);
    KxSorgu s;
    QString hata;
    for (int n = 1; n < sonSurum(); ++n) {
        kxSQLCalistir(s, betikler.at(n).metin, hata);
        QCOMPARE(hata, QString());
        kxSQLDegerlerleCalistir(&s, "INSERT INTO tblZEVUpdates(VersionNumber) Values(:v)", {n}, hata);
        QCOMPARE(hata, QString());
    }
    // Enough products that their barcode index does not fit in the (small) page cache.
    kxTestSqlCalistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                      "INSERT INTO tblUrunler (UrunAdi, Barkodu) SELECT 'Ürün ' || i, printf('869%09d', i) "
                      "FROM n");
    kxTestSqlCalistir("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA cache_size = 16");

    // No file of this process may grow beyond 64 KiB meanwhile.
    DiyalogKancasi::cevapla("EVET");
    const Calisma c = [&] {
        const KxDiskDolu dolu(64 * 1024);
        return guncelle();
    }();

    QVERIFY(!c.sonuc);
    QVERIFY2(c.sonHata.startsWith("Veritabanı güncellemesi tamamlanamadı"), qPrintable(c.sonHata));
    QVERIFY(!c.durumlar.contains(kTamam));
    // The database is whole at its old version: the next sign-in upgrades it.
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum() - 1));
    DiyalogKancasi::cevapla("EVET");
    const Calisma sonraki = guncelle();
    QVERIFY2(sonraki.sonuc, qPrintable(sonraki.sonHata));
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum()));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::surumOkunamazsaDurur() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    // The version table is there but cannot be read: not a new database, so no script may run.
    QString hata;
    kxSQLCalistir(kxIsSorgusu1(), "DROP TABLE tblZEVUpdates", hata);
    kxSQLCalistir(kxIsSorgusu1(), "CREATE TABLE tblZEVUpdates(Baska int)", hata);
    QCOMPARE(hata, QString());
    const Calisma c = guncelle();
    QVERIFY(!c.sonuc);
    QVERIFY2(c.sonHata.startsWith("Veritabanı sürümü okunamadı:"), qPrintable(c.sonHata));
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QCOMPARE(c.durumlar, QStringList{" HATA ! " + c.sonHata});
}
KX_KORUMA_SONU

void TstSema::tabloYetkisiYok() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani vt(KxMotor::PostgreSQL, false);
    // A login that may connect but not create tables in the new database's schema.
    const QString rol = TestVeritabani::yeniAd();
    kxTestSqlCalistir(QString("CREATE ROLE %1 LOGIN PASSWORD 'kasa'").arg(rol));
    const auto sil = qScopeGuard([&] {
        QSqlDatabase::database(kxAnaDBAdi, false).close();
        QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, vt.sunucu(), vt.ad(), {}, {}, true, false));
        kxTestSqlCalistir(QString("DROP ROLE %1").arg(rol));
    });
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, "127.0.0.1:" + qEnvironmentVariable("KNSATIS_PG_PORT"), vt.ad(),
                                 rol, "kasa", false, false));
    // Told before the question, not over a sales screen without tables.
    const Calisma c = guncelle();
    QVERIFY(!c.sonuc);
    QCOMPARE(c.sonHata,
             QString("\"%1\" kullanıcısının \"%2\" veritabanında tablo oluşturma yetkisi yok.\r\n"
                     "Veritabanı güncellemesi için bu yetkiyi veritabanı yöneticinizden isteyiniz.")
                 .arg(rol, vt.ad()));
    QCOMPARE(c.durumlar, QStringList{" HATA ! " + c.sonHata});
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::guncelVeYeniSurum() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    // Up to date: no question, no status text.
    Calisma c = guncelle();
    QVERIFY(c.sonuc);
    QVERIFY(c.durumlar.isEmpty());

    // Newer than the program: refused before any question or script.
    QString hata;
    kxSQLDegerlerleCalistir(nullptr, "INSERT INTO tblZEVUpdates(VersionNumber) Values(:v)", {sonSurum() + 1},
                            hata);
    c = guncelle();
    QVERIFY(!c.sonuc);
    QCOMPARE(c.sonHata, QString("Kullandığınız versiyon eski, lütfen güncelleme yapınız ! "));
    QVERIFY(c.durumlar.isEmpty());
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum() + 1));
}
KX_KORUMA_SONU

// Barcodes are unique on both engines, letter case ignored, empty ones free to repeat. Duplicates
// already stored keep the sign-in going: it names them and makes the index once they are resolved.
void TstSema::tekilBarkod() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    auto ekle = [](const QString &ad, const QVariant &barkod) {
        QString hata;
        kxSQLDegerlerleCalistir(nullptr, "INSERT INTO tblUrunler (UrunAdi, Barkodu) VALUES (:a, :b)",
                                {ad, barkod}, hata);
        return hata;
    };
    QCOMPARE(ekle("Ayran", "abc1"), QString());
    QVERIFY(!ekle("Süt", "ABC1").isEmpty());
    for (const QVariant &bos : {QVariant(""), QVariant(""), QVariant(QMetaType::fromType<QString>())})
        QCOMPARE(ekle("Boş", bos), QString());

    // Data from before the index: the upgrade neither fails nor makes the index.
    QString hata;
    kxSQLCalistir(kxIsSorgusu3(), "DROP INDEX UX_tblUrunler_Barkodu", hata);
    QCOMPARE(hata, QString());
    QCOMPARE(ekle("Süt", "ABC1"), QString());
    QCOMPARE(ekle("Kefir", "x9"), QString());
    QCOMPARE(ekle("Yoğurt", "X9"), QString());
    DiyalogKancasi::cevapla("TAMAM");
    Calisma c = guncelle();
    QVERIFY(c.sonuc);
    const DiyalogKaydi mesaj = DiyalogKancasi::sorulanlar().constLast();
    QCOMPARE(mesaj.baslik, QString("Uyarı"));
    QVERIFY2(mesaj.metin.contains("abc1: 'Ayran' (ID ") && mesaj.metin.contains("'Süt'") &&
                 mesaj.metin.contains("'Kefir'") && mesaj.metin.contains("'Yoğurt'") &&
                 !mesaj.metin.contains("Boş"),
             qPrintable(mesaj.metin));
    QFile log(kxProgramKlasoru() + "HataLog.ini");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains("Mükerrer Barkod"));
    QCOMPARE(ekle("Kefir 2", "X9"), QString()); // no index yet

    // Resolved: the next sign-in makes the index without a word.
    kxSQLCalistir(kxIsSorgusu3(), "DELETE FROM tblUrunler WHERE UrunAdi IN ('Süt', 'Yoğurt', 'Kefir 2')",
                  hata);
    QCOMPARE(hata, QString());
    DiyalogKancasi::temizle();
    QVERIFY(guncelle().sonuc);
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QVERIFY(!ekle("Süt", "Abc1").isEmpty());
    QCOMPARE(kxBarkodIndeksiOlustur(), QString());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// One barcode rule on both engines: letter case ignored, i, ı, İ and I one letter. The unique index
// refuses the second barcode of an equal pair, and the lookup finds the first by the second through
// an index.
void TstSema::barkodKurali_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("birinci");
    QTest::addColumn<QString>("ikinci");
    QTest::addColumn<bool>("ayni");
    const struct
    {
        const char *birinci, *ikinci;
        bool ayni;
    } ciftler[] = {{"pil1", "PIL1", true}, {"pil1", "PİL1", true},     {"ABCı", "ABCI", true},
                   {"abc7", "ABC7", true}, {"şeker1", "ŞEKER1", true}, {"pil1", "pil2", false},
                   {"o1", "ö1", false}};
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        for (const auto &c : ciftler)
            QTest::addRow("%s %s/%s", ad, c.birinci, c.ikinci)
                << int(motor) << QString::fromUtf8(c.birinci) << QString::fromUtf8(c.ikinci) << c.ayni;
    }
}

void TstSema::barkodKurali() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, birinci);
    QFETCH(QString, ikinci);
    QFETCH(bool, ayni);
    TestVeritabani vt{KxMotor(motor)};
    QCOMPARE(urunEkle("Birinci", birinci), QString());
    const QString hata = urunEkle("İkinci", ikinci);
    QVERIFY2(hata.isEmpty() != ayni, qPrintable(hata));
    KxSorgu s;
    QVERIFY(kxSQLDegerlerleAc(
        s, "SELECT UrunAdi FROM tblUrunler WHERE " + kxBarkodKosulu(":b") + " ORDER BY ID", {ikinci}));
    QCOMPARE(s.deger(0, 0).toString(), ayni ? QString("Birinci") : QString("İkinci"));
    QCOMPARE(s.kayitSayisi(), 1);

    // The lookup is served by an index (a literal in place of the scanned text: the plan is the same).
    const QString sql = "SELECT * FROM tblUrunler WHERE " + kxBarkodKosulu("'PIL1'");
    QString plan;
    if (vt.motor() == KxMotor::SQLite) {
        kxSorguAc(s, "EXPLAIN QUERY PLAN " + sql);
        plan = s.deger(0, "detail").toString();
    } else {
        kxTestSqlCalistir("SET enable_seqscan = off");
        kxSorguAc(s, "EXPLAIN " + sql);
        for (int i = 0; i < s.kayitSayisi(); ++i)
            plan += s.deger(i, 0).toString() + "\n";
        kxTestSqlCalistir("SET enable_seqscan = on");
    }
    QVERIFY2(plan.contains("_tblUrunler_Barkodu", Qt::CaseInsensitive) &&
                 plan.contains("INDEX", Qt::CaseInsensitive),
             qPrintable(plan));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// A database from before the rule: its barcode indexes compared by the engine's own letter case.
// The sign-in replaces them, naming the products the new rule finds sharing a barcode and keeping
// the old unique index meanwhile.
void TstSema::eskiBarkodIndeksi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    const bool sqlite = vt.motor() == KxMotor::SQLite;
    kxTestSqlCalistir("DROP INDEX UX_tblUrunler_Barkodu; DROP INDEX IX_tblUrunler_Barkodu");
    if (sqlite)
        kxTestSqlCalistir("CREATE INDEX IX_tblUrunler_Barkodu ON tblUrunler (Barkodu COLLATE NOCASE); "
                          "CREATE UNIQUE INDEX UX_tblUrunler_Barkodu ON tblUrunler (Barkodu COLLATE NOCASE) "
                          "WHERE Barkodu<>''");
    else
        kxTestSqlCalistir("CREATE INDEX IX_tblUrunler_Barkodu ON tblUrunler (upper(Barkodu)); "
                          "CREATE UNIQUE INDEX UX_tblUrunler_Barkodu ON tblUrunler (UPPER(Barkodu)) "
                          "WHERE Barkodu<>''");
    // Two barcodes the old index let through, one the new rule counts as one.
    const QString ikinci = sqlite ? "PİL1" : "PIL1";
    QCOMPARE(urunEkle("Pil", "pil1"), QString());
    QCOMPARE(urunEkle("Pil Kopya", ikinci), QString());

    DiyalogKancasi::cevapla("TAMAM");
    Calisma c = guncelle();
    QVERIFY2(c.sonuc, qPrintable(c.sonHata));
    const QString mesaj = DiyalogKancasi::sorulanlar().constLast().metin;
    QVERIFY2(mesaj.startsWith("Aynı barkodu kullanan ürünler var.") && mesaj.contains("pil1: 'Pil' (ID ") &&
                 mesaj.contains("'Pil Kopya'"),
             qPrintable(mesaj));
    QVERIFY(indeksTanimi("IX_tblUrunler_Barkodu").contains(kxBarkodIndeksImi()));
    QVERIFY(!indeksTanimi("UX_tblUrunler_Barkodu").contains(kxBarkodIndeksImi()));
    QVERIFY(!indeksTanimi("UX_tblUrunler_Barkodu").isEmpty()); // the old one guards meanwhile

    kxTestSqlCalistir("DELETE FROM tblUrunler WHERE UrunAdi = 'Pil Kopya'");
    DiyalogKancasi::temizle();
    c = guncelle();
    QVERIFY(c.sonuc);
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QVERIFY(indeksTanimi("UX_tblUrunler_Barkodu").contains(kxBarkodIndeksImi()));
    for (const QString b : {"PIL1", "PİL1", "pıl1"})
        QVERIFY(!urunEkle("Pil Kopya", b).isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The upgrade holds its lock in the third shared work query while the indexes are made: making them
// leaves that query as its caller left it, so one routine never holds it under two names.
void TstSema::indekslerPaylasilanSorguyuBirakir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    kxTestSqlCalistir("DROP INDEX IX_tblUrunler_Liste");
    KxSorgu &kilit = kxIsSorgusu3();
    const KxIsSorgusuTutma tutma(kilit);
    QVERIFY(kxSorguAc(kilit, "SELECT 7 AS Kilit"));
    kxIndeksleriOlustur();
    QCOMPARE(kxSonHata(), QString());
    QVERIFY(kilit.acik());
    QCOMPARE(kilit.deger(0, 0).toInt(), 7);
    QVERIFY(!indeksTanimi("IX_tblUrunler_Liste").isEmpty());
}
KX_KORUMA_SONU

// A held shared work query is handed out under no second name, nor held twice, until its hold ends;
// the other shared queries are free meanwhile.
void TstSema::tutulanIsSorgusu() KX_KORUMALI
{
    TestVeritabani vt{KxMotor::SQLite};
    KxSorgu &sorgu = kxIsSorgusu3();
    {
        const KxIsSorgusuTutma tutma(sorgu);
        QVERIFY_THROWS_EXCEPTION(KxHata, kxIsSorgusu3());
        QVERIFY_THROWS_EXCEPTION(KxHata, [&] { const KxIsSorgusuTutma ikinci(sorgu); }());
        QVERIFY(kxSorguAc(kxIsSorgusu1(), "SELECT 1"));
    }
    QCOMPARE(&kxIsSorgusu3(), &sorgu);
}
KX_KORUMA_SONU

// The standard sqlite3 tool writes the file under the same barcode rule and finds it sound.
void TstSema::sqlite3AraciBarkodKurali() KX_KORUMALI
{
    const QString arac = QStandardPaths::findExecutable("sqlite3");
    KX_GEREKLI(!arac.isEmpty(), QStringLiteral("the sqlite3 command is not installed"));
    TestVeritabani vt(KxMotor::SQLite);
    QCOMPARE(urunEkle("Pil", "PİL1"), QString());
    QCOMPARE(urunEkle("Çay", "çay7"), QString());
    // A letter our connection's upper() knows and the tool's does not: the index must not depend on it.
    QCOMPARE(urunEkle("Kağıt", "kâğıt1"), QString());
    auto calistir = [&](const QString &sql) {
        QProcess p;
        p.start(arac, {kxVeriDosyasi(), sql});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    };
    for (const QString b : {"pil1", "PIL1", "ÇAY7"})
        QVERIFY(calistir("INSERT INTO tblUrunler(UrunAdi, Barkodu) VALUES('Kopya', '" + b + "');")
                    .contains("UNIQUE constraint failed"));
    QCOMPARE(calistir("INSERT INTO tblUrunler(UrunAdi, Barkodu) VALUES('Pil 2', 'pil2'); "
                      "SELECT UrunAdi FROM tblUrunler WHERE " +
                      kxBarkodKosulu("'PİL2'") + "; PRAGMA integrity_check;"),
             QString("Pil 2\nok"));
}
KX_KORUMA_SONU

void TstSema::hayirCevabi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    DiyalogKancasi::cevapla("HAYIR");
    const Calisma c = guncelle();
    QVERIFY(!c.sonuc);
    // The status line says in Turkish what was stopped.
    const QString neden("Veritabanı güncellemesi yapılmadı; giriş durduruldu. Programı kullanmak için "
                        "güncellemeyi onaylayınız.");
    QCOMPARE(c.sonHata, neden);
    QCOMPARE(c.durumlar, QStringList{" HATA ! " + neden});
    QCOMPARE(c.ipucu, neden);
    KxSorgu s;
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSorguAc(s, "SELECT * FROM tblZEVUpdates"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSema::ikiKasaAyniAnda() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(vt.motor());
    QSemaphore kilitte;
    QString digerHata;
    // The other till holds the upgrade lock, runs every script and releases it a little later.
    std::unique_ptr<QThread> diger(QThread::create([&] {
        const QString ad = "digerKasa";
        {
            QSqlDatabase db;
            if (vt.motor() == KxMotor::SQLite) {
                db = QSqlDatabase::addDatabase("QSQLITE", ad);
                db.setDatabaseName(kxVeriDosyasi());
            } else {
                db = kxTestSunucuBaglantisi(ad, vt.ad());
            }
            if (!db.isOpen() && !db.open()) {
                digerHata = db.lastError().text();
                kilitte.release();
                return;
            }
            QSqlQuery q(db);
            auto calistir = [&](const QString &sql) {
                if (vt.motor() == KxMotor::SQLite) {
                    if (sqlite3_exec(kxSQLiteTutamaci(db), sql.toUtf8().constData(), nullptr, nullptr,
                                     nullptr) != SQLITE_OK)
                        digerHata += sql;
                } else if (!q.exec(sql)) {
                    digerHata += q.lastError().text();
                }
            };
            calistir(vt.motor() == KxMotor::SQLite
                         ? QString("BEGIN IMMEDIATE")
                         : QString("SELECT pg_advisory_lock(%1)").arg(kxGuncellemeKilidi));
            kilitte.release();
            for (int n = 1; n < betikler.size(); ++n) {
                calistir(betikler.at(n).metin);
                calistir(QString("INSERT INTO tblZEVUpdates(VersionNumber) VALUES (%1)").arg(n));
            }
            QThread::msleep(300);
            calistir(vt.motor() == KxMotor::SQLite
                         ? QString("COMMIT")
                         : QString("SELECT pg_advisory_unlock(%1)").arg(kxGuncellemeKilidi));
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    }));
    diger->start();
    kilitte.acquire();
    DiyalogKancasi::cevapla("EVET");
    const Calisma c = guncelle();
    diger->wait();
    QCOMPARE(digerHata, QString());
    QVERIFY2(c.sonuc, qPrintable(c.sonHata));
    // This till waited for the other and found nothing left to run.
    QCOMPARE(kayitliSurumler(), aralik(1, sonSurum()));
    QVERIFY(!c.durumlar.contains(kTamam));
    DiyalogKancasi::temizle();
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstSema)
#include "tst_sema.moc"
