/*
 * Table-driven checks of the barcode text helpers: incrementing a code, completing an EAN check
 * digit, the comparison key for barcodes, and splitting a scanned entry into multiplier, scale
 * weight and barcode. Each _data slot adds rows that its matching slot passes to one helper,
 * comparing the whole result. initTestCase makes Turkish the default locale before any row runs.
 */
#include "core/text/barkod.h"

#include <QLocale>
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
    void barkodAnahtari_data();
    void barkodAnahtari();
    void miktarBarkodAyir_data();
    void miktarBarkodAyir();
};

void TstBarkod::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TstBarkod::kodArttir_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("onEk");
    QTest::addColumn<QString>("sonuc");
    // Only the trailing run of digits is incremented, and its width is kept with leading zeros:
    // 0099 becomes 0100.
    QTest::newRow("uzunluk korunur") << "URN-0099"
                                     << ""
                                     << "URN-0100";
    QTest::newRow("ön ek korunur") << "AB99"
                                   << ""
                                   << "AB100";
    // A code with no digits gets 1 appended.
    QTest::newRow("rakamsız") << "ABC"
                              << ""
                              << "ABC1";
    // A carry past the width adds a digit: 999 becomes 1000.
    QTest::newRow("uzar") << "999"
                          << ""
                          << "1000";
    QTest::newRow("A9") << "A9"
                        << ""
                        << "A10";
    // An empty code starts at six zero-padded digits, 000001, after the prefix; the prefix appears
    // only in these empty-code rows.
    QTest::newRow("boş ön ekli") << ""
                                 << "STK"
                                 << "STK000001";
    QTest::newRow("boş") << ""
                         << ""
                         << "000001";
    // The letter ends the trailing digit run, so only 05 is incremented.
    QTest::newRow("harf araya girer") << "12A05"
                                      << ""
                                      << "12A06";
    QTest::newRow("altı dokuz") << "999999"
                                << ""
                                << "1000000";
    QTest::newRow("yedi hane devam") << "1000000"
                                     << ""
                                     << "1000001";
    // A digit run longer than a 64-bit integer can hold still increments exactly.
    QTest::newRow("64 biti aşar") << "X99999999999999999999"
                                  << ""
                                  << "X100000000000000000000";
    // The largest signed 64-bit value plus one, which would overflow a signed 64-bit counter.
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
    // Twelve digits get a thirteenth and seven get an eighth, by the standard EAN weights.
    QTest::newRow("EAN-13 taban") << "869000000001"
                                  << "8690000000012";
    // Weights 1,3,1,3... from the left give 4+0+0+18+3+24+1+9+3+9+9+9 = 89, so 10 - 9 = 1 is
    // appended.
    QTest::newRow("EAN-13") << "400638133393"
                            << "4006381333931";
    QTest::newRow("EAN-13 hane 0") << "869000000003"
                                   << "8690000000036";
    QTest::newRow("EAN-8") << "8690001"
                           << "86900010";
    // EAN-8 weights start at 3: 27+6+9+8+15+0+21 = 86, so the check digit is 4.
    QTest::newRow("EAN-8 gerçek") << "9638507"
                                  << "96385074";
    // The letter adds 0 to the sum and stays in the output, giving the same check digit 2 as
    // 869000000001.
    QTest::newRow("rakam olmayan 0 sayılır") << "869000A00001"
                                             << "869000A000012";
    // Inputs of 13, 5 or 0 characters come back unchanged.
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

// The barcode rule: letter case ignored, i, ı, İ and I one letter; nothing else is folded.
void TstBarkod::barkodAnahtari_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ayni");
    QTest::newRow("pil1 PIL1") << "pil1"
                               << "PIL1" << true;
    QTest::newRow("pil1 PİL1") << "pil1"
                               << "PİL1" << true;
    QTest::newRow("ABCı ABCI") << "ABCı"
                               << "ABCI" << true;
    QTest::newRow("abc7 ABC7") << "abc7"
                               << "ABC7" << true;
    QTest::newRow("ı İ") << "ı"
                         << "İ" << true;
    QTest::newRow("Türkçe harfler") << "çğöşü"
                                    << "ÇĞÖŞÜ" << true;
    QTest::newRow("başka rakam") << "pil1"
                                 << "pil2" << false;
    // o and ö stay different letters.
    QTest::newRow("o ö değil") << "o1"
                               << "ö1" << false;
    // Trailing blanks are not trimmed.
    QTest::newRow("boşluk sayılır") << "pil1"
                                    << "pil1 " << false;
}

void TstBarkod::barkodAnahtari()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ayni);
    QCOMPARE(kxBarkodAnahtari(a) == kxBarkodAnahtari(b), ayni);
}

void TstBarkod::miktarBarkodAyir_data()
{
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("agirlik");
    QTest::addColumn<QString>("barkod");
    // Only a multiplier that is there and is no number fails to read.
    QTest::addColumn<bool>("okundu");
    // An entry splits into a multiplier before the first star, a scale weight and the barcode;
    // absent parts read as 1.
    QTest::newRow("düz") << "8690000000012" << 1.0 << 1.0 << "8690000000012" << true;
    QTest::newRow("çarpan") << "3*8690000000012" << 3.0 << 1.0 << "8690000000012" << true;
    // The multiplier takes a comma or a point as its decimal separator.
    QTest::newRow("ondalık çarpan") << "0,5*123" << 0.5 << 1.0 << "123" << true;
    QTest::newRow("okunmayan çarpan") << "x*123" << 1.0 << 1.0 << "123" << false;
    QTest::newRow("noktalı çarpan") << "1.5*123" << 1.5 << 1.0 << "123" << true;
    // 1.500 reads as 1.5: the point is a decimal point, not a thousands separator.
    QTest::newRow("gruplama okunmaz") << "1.500*123" << 1.5 << 1.0 << "123" << true;
    // Exponent notation is refused, so the multiplier stays 1 and carpanOkundu is false.
    QTest::newRow("üslü çarpan okunmaz") << "1e308*123" << 1.0 << 1.0 << "123" << false;
    // An empty multiplier is not a failure and gives 1.
    QTest::newRow("boş çarpan") << "*123" << 1.0 << 1.0 << "123" << true;
    // Only the first star splits; the rest stays in the barcode.
    QTest::newRow("ilk yıldız") << "2*3*4" << 2.0 << 1.0 << "3*4" << true;
    // A 13-digit scale label keeps its first 7 digits as the barcode and reads digits 8 to 12 as
    // thousandths: 01250 gives 1.25.
    QTest::newRow("terazi 27") << "2712345012509" << 1.0 << 1.25 << "2712345" << true;
    QTest::newRow("terazi 24") << "2400001005003" << 1.0 << 0.5 << "2400001" << true;
    // A multiplier and a scale label together: the multiplier is 2 and the weight 02000 reads as
    // 2.0.
    QTest::newRow("terazi 29 çarpanlı") << "2*2900001020003" << 2.0 << 2.0 << "2900001" << true;
    // Letters in the weight digits leave the weight at 1, but the barcode is still cut to 7
    // digits.
    QTest::newRow("terazi harfli ağırlık") << "28123450AB1C9" << 1.0 << 1.0 << "2812345" << true;
    // Entries of 8, 4 or 14 characters are not labels, and neither is a 13-digit one starting with
    // 26.
    QTest::newRow("EAN-8 etiket değil") << "27000012" << 1.0 << 1.0 << "27000012" << true;
    QTest::newRow("kısa etiket değil") << "2790" << 1.0 << 1.0 << "2790" << true;
    QTest::newRow("14 hane etiket değil") << "27123450125091" << 1.0 << 1.0 << "27123450125091" << true;
    QTest::newRow("26 etiket değil") << "2612345012509" << 1.0 << 1.0 << "2612345012509" << true;
}

void TstBarkod::miktarBarkodAyir()
{
    QFETCH(QString, girdi);
    QFETCH(double, carpan);
    QFETCH(double, agirlik);
    QFETCH(QString, barkod);
    QFETCH(bool, okundu);
    const KxBarkodGirdisi g = kxMiktarBarkodAyir(girdi);
    QCOMPARE(g.carpanOkundu, okundu);
    QCOMPARE(g.carpan, carpan);
    QCOMPARE(g.agirlik, agirlik);
    QCOMPARE(g.barkod, barkod);
}

QTEST_GUILESS_MAIN(TstBarkod)
#include "tst_barkod.moc"
