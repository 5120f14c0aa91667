/*
 * Tests the barcode helpers in barkod.h: incrementing the trailing number of a code, adding EAN-13
 * and EAN-8 check digits, choosing the next automatic barcode from a product table, and splitting
 * scanned input into a multiplier, a scale weight and the barcode. The database tests run on an
 * in-memory SQLite connection opened once in initTestCase. urunler rebuilds tblUrunler with the
 * rows a case needs before each kxOtomatikBarkod call.
 */
#include "core/barkod.h"
#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/kxsorgu.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QTest>

class TstBarkod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kodArttir_data();
    void kodArttir();
    void eanKontrolHanesi_data();
    void eanKontrolHanesi();
    void otomatikBarkod_data();
    void otomatikBarkod();
    void otomatikBarkodHatasi();
    void miktarBarkodAyir_data();
    void miktarBarkodAyir();

private:
    void urunler(const QList<std::pair<QString, QString>> &barkodTipleri);
};

void TstBarkod::initTestCase()
{
    // Set once for the whole run: the Turkish default locale, and an in-memory SQLite database
    // under kxAnaDBAdi that starts empty each run.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

// A fresh product table holding the given (barcode, type) rows, with IDs 1, 2, ...
void TstBarkod::urunler(const QList<std::pair<QString, QString>> &barkodTipleri)
{
    KxSorgu s;
    // Dropping and recreating the table restarts AUTOINCREMENT, so row IDs follow list order from
    // 1, which the urunId values rely on.
    s.sqlAta("DROP TABLE IF EXISTS tblUrunler");
    s.calistir();
    s.sqlAta(
        "CREATE TABLE tblUrunler (ID INTEGER PRIMARY KEY AUTOINCREMENT, Barkodu TEXT, OtomatikBarkod TEXT)");
    s.calistir();
    // The statement is set once and re-run per row, with positions 0 and 1 binding :b and :t.
    s.sqlAta("INSERT INTO tblUrunler (Barkodu, OtomatikBarkod) VALUES (:b, :t)");
    for (const auto &[barkod, tip] : barkodTipleri) {
        s.parametreAta(0, barkod);
        s.parametreAta(1, tip);
        s.calistir();
    }
}

void TstBarkod::kodArttir_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("onEk");
    QTest::addColumn<QString>("sonuc");
    // Only the last run of digits is incremented, and its width is kept with leading zeros, so
    // 0099 becomes 0100. When the run is all nines it grows, as in 999 to 1000.
    QTest::newRow("uzunluk korunur") << "URN-0099"
                                     << ""
                                     << "URN-0100";
    QTest::newRow("ön ek korunur") << "AB99"
                                   << ""
                                   << "AB100";
    // Without digits a 1 is appended, and an empty code becomes onEk followed by the six-digit
    // 000001.
    QTest::newRow("rakamsız") << "ABC"
                              << ""
                              << "ABC1";
    QTest::newRow("uzar") << "999"
                          << ""
                          << "1000";
    QTest::newRow("A9") << "A9"
                        << ""
                        << "A10";
    QTest::newRow("boş ön ekli") << ""
                                 << "STK"
                                 << "STK000001";
    QTest::newRow("boş") << ""
                         << ""
                         << "000001";
    QTest::newRow("harf araya girer") << "12A05"
                                      << ""
                                      << "12A06";
    QTest::newRow("altı dokuz") << "999999"
                                << ""
                                << "1000000";
    QTest::newRow("yedi hane devam") << "1000000"
                                     << ""
                                     << "1000001";
    // Digit runs longer than qint64 can hold, including its maximum 9223372036854775807, still
    // increment correctly.
    QTest::newRow("64 biti aşar") << "X99999999999999999999"
                                  << ""
                                  << "X100000000000000000000";
    QTest::newRow("64 bit sınırı") << "9223372036854775807"
                                   << ""
                                   << "9223372036854775808";
}

void TstBarkod::kodArttir()
{
    QFETCH(QString, kod);
    QFETCH(QString, onEk);
    QFETCH(QString, sonuc);
    QCOMPARE(kxKodArttir(kod, onEk), sonuc);
}

void TstBarkod::eanKontrolHanesi_data()
{
    QTest::addColumn<QString>("giren");
    QTest::addColumn<QString>("cikan");
    // EAN-13 weights the twelve digits 1, 3, 1, 3 and so on from the left. For 400638133393 the
    // 1-weighted digits sum to 20 and the 3-weighted ones to 23, so 20 + 69 = 89 and the check
    // digit is (10 - 9) mod 10 = 1.
    QTest::newRow("EAN-13 taban") << "869000000001"
                                  << "8690000000012";
    QTest::newRow("EAN-13") << "400638133393"
                            << "4006381333931";
    QTest::newRow("EAN-13 hane 0") << "869000000003"
                                   << "8690000000036";
    // EAN-8 weights its seven digits 3, 1, 3 and so on from the left: for 9638507, (9+3+5+7)×3 +
    // (6+8+0) = 86, giving 4.
    QTest::newRow("EAN-8") << "8690001"
                           << "86900010";
    QTest::newRow("EAN-8 gerçek") << "9638507"
                                  << "96385074";
    // A non-digit counts as 0, so this gets the same check digit 2 as 869000000001.
    QTest::newRow("rakam olmayan 0 sayılır") << "869000A00001"
                                             << "869000A000012";
    // Text of these other lengths (13, 5 and 0) comes back unchanged; the final 9 is kept even
    // though 869000000001 would get 2.
    QTest::newRow("13 hane aynen") << "8690000000019"
                                   << "8690000000019";
    QTest::newRow("kısa aynen") << "12345"
                                << "12345";
    QTest::newRow("boş") << ""
                         << "";
}

void TstBarkod::eanKontrolHanesi()
{
    QFETCH(QString, giren);
    QFETCH(QString, cikan);
    QCOMPARE(kxEANKontrolHanesi(giren), cikan);
}

void TstBarkod::otomatikBarkod_data()
{
    using Urunler = QList<std::pair<QString, QString>>;
    QTest::addColumn<Urunler>("kayitlar");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<qint64>("urunId");
    QTest::addColumn<QString>("sonuc");
    // Only rows typed EAN-13 count towards the EAN-13 maximum; 9999999999999 has an empty type and
    // is ignored.
    const Urunler karisik{{"8690000000050", "EAN-13"}, {"8690000000036", "EAN-13"},
                          {"86900027", "EAN-8"},       {"A-000009", "DİĞER"},
                          {"9999999999999", ""},       {"8690000000999", "EAN-13"}};
    QTest::newRow("ilk EAN-13") << Urunler{} << ""
                                << "EAN-13" << qint64(0) << "8690000000012";
    QTest::newRow("ilk EAN-8") << Urunler{} << ""
                               << "EAN-8" << qint64(0) << "86900010";
    QTest::newRow("ilk diğer") << Urunler{} << ""
                               << "CODE39" << qint64(0) << "000001";
    // The largest EAN-13 is 8690000000999; its first twelve digits 869000000099 plus one give
    // 869000000100, whose check digit is 2.
    QTest::newRow("en büyük EAN-13") << karisik << ""
                                     << "EAN-13" << qint64(0) << "8690000001002";
    // urunId 6 leaves out the product's own row, 8690000000999, so the maximum is 8690000000050
    // and the result is 869000000006 plus check digit 7.
    QTest::newRow("kendi sayılmaz") << karisik << ""
                                    << "EAN-13" << qint64(6) << "8690000000067";
    // 8690002 from 86900027 plus one gives 8690003, with EAN-8 check digit 4.
    QTest::newRow("EAN-8 devam") << karisik << ""
                                 << "EAN-8" << qint64(0) << "86900034";
    QTest::newRow("diğer devam") << karisik << ""
                                 << "DİĞER" << qint64(0) << "A-000010";
    // A given 13-digit EAN-13 has its last digit recomputed, unlike kxEANKontrolHanesi, which
    // returns 13 digits unchanged. A short given code, or one of another type, is returned as it
    // is.
    QTest::newRow("verilen barkod hanesi yenilenir") << karisik << "8690000000019"
                                                     << "EAN-13" << qint64(0) << "8690000000012";
    QTest::newRow("verilen kısa barkod") << karisik << "86900"
                                         << "EAN-13" << qint64(0) << "86900";
    QTest::newRow("verilen diğer aynen") << karisik << "XYZ"
                                         << "CODE39" << qint64(0) << "XYZ";
    // The numeric maximum, not the text order: "999999" sorts after "1000000" as text.
    QTest::newRow("sayısal en büyük")
        << Urunler{{"1000000", "DİĞER"}, {"999999", "DİĞER"}, {"AB99", "CODE39"}} << ""
        << "DİĞER" << qint64(0) << "1000001";
    // Prefixed codes of one type compare by their number, so AB100 beats AB99 and gives AB101; in
    // the row above, the CODE39 row is not counted for DİĞER.
    QTest::newRow("ön ekli devam") << Urunler{{"AB99", "CODE39"}, {"AB100", "CODE39"}} << ""
                                   << "CODE39" << qint64(0) << "AB101";
    // An empty type with no given barcode yields an empty result.
    QTest::newRow("tipsiz boş") << karisik << ""
                                << "" << qint64(0) << "";
}

void TstBarkod::otomatikBarkod()
{
    using Urunler = QList<std::pair<QString, QString>>;
    QFETCH(Urunler, kayitlar);
    QFETCH(QString, barkod);
    QFETCH(QString, tip);
    QFETCH(qint64, urunId);
    QFETCH(QString, sonuc);
    urunler(kayitlar);
    KxSorgu s;
    s.sqlAta("SELECT 1"); // whatever the work query held is replaced
    QCOMPARE(kxOtomatikBarkod(s, barkod, tip, urunId), sonuc);
    // The passed query must not be left open when kxOtomatikBarkod returns.
    QVERIFY(!s.acik());
}

void TstBarkod::otomatikBarkodHatasi()
{
    KxSorgu s;
    s.sqlAta("DROP TABLE IF EXISTS tblUrunler");
    s.calistir();
    // The last error is cleared first, so the check below sees only the message from this failing
    // look-up, which names the missing table.
    kxSonHataAta(QString());
    QVERIFY_THROWS_EXCEPTION(KxHata, kxOtomatikBarkod(s, QString(), "EAN-13", 0));
    QVERIFY2(kxSonHata().contains("tblUrunler"), qPrintable(kxSonHata()));

    // A given barcode needs no look-up, so it still gets its check digit.
    QCOMPARE(kxOtomatikBarkod(s, "869000000001", "EAN-13", 0), QString("8690000000012"));
}

void TstBarkod::miktarBarkodAyir_data()
{
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("agirlik");
    QTest::addColumn<QString>("barkod");
    // Text before the first * is the multiplier, and the rest, even with more stars, is the
    // barcode. A missing or unreadable multiplier counts as 1, and the dot is a decimal mark here
    // too.
    QTest::newRow("düz") << "8690000000012" << 1.0 << 1.0 << "8690000000012";
    QTest::newRow("çarpan") << "3*8690000000012" << 3.0 << 1.0 << "8690000000012";
    QTest::newRow("ondalık çarpan") << "0,5*123" << 0.5 << 1.0 << "123";
    QTest::newRow("okunmayan çarpan") << "x*123" << 1.0 << 1.0 << "123";
    QTest::newRow("noktalı çarpan") << "1.5*123" << 1.5 << 1.0 << "123";
    QTest::newRow("gruplama okunmaz") << "1.500*123" << 1.5 << 1.0 << "123";
    QTest::newRow("üslü çarpan okunmaz") << "1e308*123" << 1.0 << 1.0 << "123";
    QTest::newRow("boş çarpan") << "*123" << 1.0 << 1.0 << "123";
    QTest::newRow("ilk yıldız") << "2*3*4" << 2.0 << 1.0 << "3*4";
    // A 13-digit scale label starting 24, 27, 28 or 29 splits into two parts. Its first seven
    // characters are the barcode, and the next five digits are the weight in thousandths: 01250
    // gives 1.25.
    QTest::newRow("terazi 27") << "2712345012509" << 1.0 << 1.25 << "2712345";
    QTest::newRow("terazi 24") << "2400001005003" << 1.0 << 0.5 << "2400001";
    QTest::newRow("terazi 29 çarpanlı") << "2*2900001020003" << 2.0 << 2.0 << "2900001";
    // Letters in the weight digits give a weight of 1, but the barcode is still cut to seven
    // characters.
    QTest::newRow("terazi harfli ağırlık") << "28123450AB1C9" << 1.0 << 1.0 << "2812345";
    // An 8-digit code, a short one, a 14-digit one and one starting 26 pass through whole.
    QTest::newRow("EAN-8 etiket değil") << "27000012" << 1.0 << 1.0 << "27000012";
    QTest::newRow("kısa etiket değil") << "2790" << 1.0 << 1.0 << "2790";
    QTest::newRow("14 hane etiket değil") << "27123450125091" << 1.0 << 1.0 << "27123450125091";
    QTest::newRow("26 etiket değil") << "2612345012509" << 1.0 << 1.0 << "2612345012509";
}

void TstBarkod::miktarBarkodAyir()
{
    QFETCH(QString, girdi);
    QFETCH(double, carpan);
    QFETCH(double, agirlik);
    QFETCH(QString, barkod);
    const KxBarkodGirdisi g = kxMiktarBarkodAyir(girdi);
    // Only a multiplier that is there and is no number fails to read.
    QCOMPARE(g.carpanOkundu, !girdi.startsWith("x") && !girdi.startsWith("1e"));
    QCOMPARE(g.carpan, carpan);
    QCOMPARE(g.agirlik, agirlik);
    QCOMPARE(g.barkod, barkod);
}

QTEST_GUILESS_MAIN(TstBarkod)
#include "tst_barkod.moc"
