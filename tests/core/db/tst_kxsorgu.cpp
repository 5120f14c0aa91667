/*
 * Tests KxSorgu against an in-memory SQLite database registered under kxAnaDBAdi, which the
 * queries here use without naming a connection. initTestCase creates table t once, and slots run
 * in declaration order, so the row ekleVeOku adds is still in t when model runs. The cases cover
 * parameter parsing, RETURNING, errors, datetime typing, column names after ALTER TABLE and model
 * updates.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/verimodeli.h"
#include "tests/support/kxtest.h"

#include <QAbstractItemModelTester>
#include <QSqlDatabase>
#include <QTest>

class TstKxSorgu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() KX_KORUMALI
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kxAnaDBAdi);
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        KxSorgu s;
        s.sqlAta("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ad TEXT, Fiyat NUMERIC)");
        s.calistir();
    }
    KX_KORUMA_SONU
    void parametreler_data();
    void parametreler();
    void ekleVeOku();
    void hataFirlatir();
    void model();
    void tarihSutunuTarihOlarakOkunur();
    void tabloDegisinceSutunlarYenilenir();
};

void TstKxSorgu::tabloDegisinceSutunlarYenilenir() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("CREATE TABLE d (ID INTEGER PRIMARY KEY, Ad text)");
    s.calistir();
    s.sqlAta("INSERT INTO d (Ad) VALUES ('bir')");
    s.calistir();
    KxSorgu oku;
    oku.sqlAta("SELECT * FROM d WHERE ID > :id");
    oku.parametreAta(0, 0);
    oku.ac();
    QCOMPARE(oku.alanAdlari(), QStringList({"ID", "Ad"}));
    s.sqlAta("ALTER TABLE d ADD COLUMN Fiyati float");
    s.calistir();
    // The same kept statement, run again: the new column is there, named.
    oku.sqlAta("SELECT * FROM d WHERE ID > :id");
    oku.parametreAta(0, 0);
    oku.ac();
    // The same SQL text is reopened after ALTER TABLE and must now report three names, so a column
    // list kept from the first open would fail here.
    QCOMPARE(oku.alanAdlari(), QStringList({"ID", "Ad", "Fiyati"}));
    QCOMPARE(oku.deger("Ad").toString(), QString("bir"));
}
KX_KORUMA_SONU

void TstKxSorgu::tarihSutunuTarihOlarakOkunur() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("CREATE TABLE e (ID INTEGER PRIMARY KEY, Tarih datetime, Not_ text)");
    s.calistir();
    // The 353 ms part checks that fractional seconds survive the round trip through a datetime
    // column.
    const QDateTime an(QDate(2026, 12, 12), QTime(14, 34, 16, 353));
    s.sqlAta("INSERT INTO e (Tarih, Not_) VALUES (:t, :n)");
    s.parametreAta(0, an);
    // The same moment is written as text into a text column, and it must come back as a QString,
    // not a date.
    s.parametreAta(1, "2026-12-12T14:34:16.353");
    s.calistir();
    s.sqlAta("SELECT Tarih, Not_ FROM e");
    s.ac();
    QCOMPARE(s.deger("Tarih").toDateTime(), an);
    QCOMPARE(s.alanTuru(0), QMetaType::fromType<QDateTime>());
    QCOMPARE(s.deger("Not_").typeId(), QMetaType::QString); // a text column stays text
}
KX_KORUMA_SONU

void TstKxSorgu::parametreler_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QString>("konumsal");
    QTest::newRow("sıra") << "UPDATE t SET Ad=:Ad, Fiyat=:Fiyat WHERE ID=:ID"
                          << QStringList{"Ad", "Fiyat", "ID"} << "UPDATE t SET Ad=?, Fiyat=? WHERE ID=?";
    // :a and :A are one name, listed once in its first spelling, yet each occurrence still becomes
    // its own ?.
    QTest::newRow("tekrar") << "SELECT * FROM t WHERE Ad=:a OR Ad LIKE :b OR :A IS NULL"
                            << QStringList{"a", "b"}
                            << "SELECT * FROM t WHERE Ad=? OR Ad LIKE ? OR ? IS NULL";
    // Colons inside single or double quotes, the :: cast and both comment forms are not
    // parameters; only :id is.
    QTest::newRow("metin ve dönüşüm")
        << "SELECT ':x', \":y\", ID::text FROM t -- :z\nWHERE ID=:id /* :w */" << QStringList{"id"}
        << "SELECT ':x', \":y\", ID::text FROM t -- :z\nWHERE ID=? /* :w */";
    // A doubled quote stays inside the literal, and a name may contain non-ASCII letters.
    QTest::newRow("tırnak içinde tırnak")
        << "SELECT 'it''s :x' WHERE a=:Türkçe" << QStringList{"Türkçe"} << "SELECT 'it''s :x' WHERE a=?";
}

void TstKxSorgu::parametreler() KX_KORUMALI
{
    QFETCH(QString, sql);
    QFETCH(QStringList, adlar);
    QFETCH(QString, konumsal);
    KxSorgu s;
    s.sqlAta(sql);
    QStringList bulunan;
    for (int i = 0; i < s.parametreSayisi(); ++i)
        bulunan << s.parametreAdi(i);
    QCOMPARE(bulunan, adlar);
    QCOMPARE(KxSorgu::konumsalSql(sql, nullptr), konumsal);
}
KX_KORUMA_SONU

void TstKxSorgu::ekleVeOku() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("INSERT INTO t (Ad, Fiyat) VALUES (:Ad, :Fiyat) RETURNING ID");
    s.parametreAta(0, "Çay 'Rize'");
    s.parametreAta(1, 12.5);
    // This uses ac rather than calistir because RETURNING yields a row to read.
    s.ac();
    QCOMPARE(s.kayitSayisi(), 1);
    // Field names are looked up regardless of case: "id" finds ID here and "AD" finds Ad below.
    const qlonglong id = s.deger("id").toLongLong();
    QVERIFY(id > 0);
    // :ID appears twice but is one parameter, bound once by name in lower case; both conditions
    // match the same row, so there is one record.
    s.sqlAta("SELECT Ad, Fiyat FROM t WHERE ID=:ID OR ID=:ID");
    s.parametreAta("id", id);
    s.ac();
    QCOMPARE(s.kayitSayisi(), 1);
    QCOMPARE(s.deger("AD").toString(), QString("Çay 'Rize'"));
    QCOMPARE(s.deger("Fiyat").toDouble(), 12.5);
}
KX_KORUMA_SONU

void TstKxSorgu::hataFirlatir() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("SELECT * FROM yok");
    QVERIFY_THROWS_EXCEPTION(KxHata, s.ac());
    QVERIFY(!s.acik());
    bool firladi = false;
    try {
        s.ac();
    } catch (const KxHata &h) {
        firladi = true;
        // The engine's English reason comes after a Turkish sentence.
        QVERIFY2(h.mesaj().startsWith(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n")),
                 qPrintable(h.mesaj()));
        QVERIFY2(h.mesaj().contains("yok"), qPrintable(h.mesaj()));
    }
    QVERIFY(firladi);
}
KX_KORUMA_SONU

void TstKxSorgu::model() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("SELECT ID, Ad FROM t");
    KxVeriModeli m(&s);
    QAbstractItemModelTester tester(&m);
    // The model is attached before the query opens, so it must follow the open itself.
    s.ac();
    // t may already hold rows from ekleVeOku, so the counts below are taken relative to n.
    const int n = m.rowCount();
    s.ekle({99, "Yeni"});
    QCOMPARE(m.rowCount(), n + 1);
    s.degerAta(n, "Ad", "Değişti");
    QCOMPARE(m.index(n, 1).data().toString(), QString("Değişti"));
    s.sil(n);
    QCOMPARE(m.rowCount(), n);
    s.kapat();
    QCOMPARE(m.rowCount(), 0);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstKxSorgu)
#include "tst_kxsorgu.moc"
