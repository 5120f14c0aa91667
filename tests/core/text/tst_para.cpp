/*
 * Tests the money and quantity helpers in para.h. It covers rounding doubles to kuruş, strict
 * reading of typed numbers, and price and quantity limits. It also covers the KxKurus and KxMiktar
 * integer types built from doubles or text, and kxSatirTutari, which multiplies a kuruş price by a
 * quantity in thousandths. The last slot checks kxSatirTutari against exact 128-bit arithmetic
 * over many random price and quantity pairs.
 */
#include "core/text/para.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

class TstPara : public QObject
{
    Q_OBJECT

private slots:
    void kurusaYuvarla_data();
    void kurusaYuvarla();
    void yazilanSayi_data();
    void yazilanSayi();
    void sinirlar();
    void kurustanVeMetne_data();
    void kurustanVeMetne();
    void yazilanTutar_data();
    void yazilanTutar();
    void miktarBinde_data();
    void miktarBinde();
    void satirTutari_data();
    void satirTutari();
    void satirTutariYarimKurusIcinde();
};

void TstPara::kurusaYuvarla_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("beklenen");
    // 0.495 and 1.005 are stored slightly below their decimal value as doubles, yet the expected
    // results round the half up.
    QTest::newRow("yarım yukarı") << 0.495 << 0.50;
    QTest::newRow("0,99 × 0,5") << 0.99 * 0.5 << 0.50;
    QTest::newRow("ikili gürültü") << 37.04999999999999 << 37.05;
    QTest::newRow("1,005") << 1.005 << 1.01;
    QTest::newRow("aşağı") << 2.344 << 2.34;
    // A negative half rounds away from zero: -0.125 gives -0.13.
    QTest::newRow("eksi yarım") << -0.125 << -0.13;
    QTest::newRow("büyük") << 9999999.994 << 9999999.99;
    // 1e17 × 100 = 1e19 exceeds the qint64 maximum of about 9.22e18, yet the value is expected
    // back unchanged, as is -3e18.
    QTest::newRow("kuruş sayısı taşmaz") << 1e17 << 1e17;
    QTest::newRow("eksi, taşmaz") << -3e18 << -3e18;
    // Non-finite inputs round to 0 rather than propagating.
    QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TstPara::kurusaYuvarla()
{
    QFETCH(double, deger);
    QFETCH(double, beklenen);
    QCOMPARE(kxKurusaYuvarla(deger), beklenen);
}

void TstPara::yazilanSayi_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("nokta ondalık") << "12.5" << true << 12.5;
    QTest::newRow("virgül ondalık") << "12,5" << true << 12.5;
    // The dot is always a decimal mark, never a thousands separator, so 1.500 reads as 1.5 and
    // text holding both marks is refused.
    QTest::newRow("gruplama okunmaz") << "1.500" << true << 1.5;
    QTest::newRow("boşluklu") << "  7 " << true << 7.0;
    QTest::newRow("eksi") << "-3,25" << true << -3.25;
    QTest::newRow("ayıraçla biter") << "4," << true << 4.0;
    QTest::newRow("iki ayıraç") << "1.234,5" << false << 0.0;
    QTest::newRow("üs") << "1e308" << false << 0.0;
    QTest::newRow("sonsuz") << "inf" << false << 0.0;
    QTest::newRow("harf") << "12a" << false << 0.0;
    QTest::newRow("boş") << "" << false << 0.0;
    QTest::newRow("yalnız ayıraç") << "," << false << 0.0;
    QTest::newRow("içte eksi") << "1-2" << false << 0.0;
}

void TstPara::yazilanSayi()
{
    QFETCH(QString, metin);
    QFETCH(bool, okunur);
    QFETCH(double, beklenen);
    // Starting from -99 checks that a refused text leaves the output untouched.
    double sonuc = -99;
    QCOMPARE(kxYazilanSayiOku(metin, &sonuc), okunur);
    QCOMPARE(sonuc, okunur ? beklenen : -99.0);
}

void TstPara::sinirlar()
{
    // Quantities are valid from 0 to 99999 inclusive and prices up to 9999999.99; negatives and
    // the non-finite values tried fail.
    QVERIFY(kxMiktarGecerli(0));
    QVERIFY(kxMiktarGecerli(99999));
    QVERIFY(!kxMiktarGecerli(99999.001));
    QVERIFY(!kxMiktarGecerli(-0.5));
    QVERIFY(!kxMiktarGecerli(std::nan("")));
    QVERIFY(kxFiyatGecerli(9999999.99));
    QVERIFY(!kxFiyatGecerli(10000000));
    QVERIFY(!kxFiyatGecerli(-1));
    QVERIFY(!kxFiyatGecerli(std::numeric_limits<double>::infinity()));
}

void TstPara::kurustanVeMetne_data()
{
    QTest::addColumn<double>("lira");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<QString>("noktali");
    // liradan returns an empty optional for non-finite or out-of-range amounts such as 1e14, and
    // liradanYaDaSifir then yields 0 kuruş, printed "0.00". Valid amounts print with a dot and two
    // decimals.
    QTest::newRow("yarım yukarı") << 0.495 << true << qint64(50) << "0.50";
    QTest::newRow("1,005") << 1.005 << true << qint64(101) << "1.01";
    QTest::newRow("eksi yarım") << -0.125 << true << qint64(-13) << "-0.13";
    QTest::newRow("sınır") << 9999999.99 << true << qint64(999999999) << "9999999.99";
    QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << false << qint64(0) << "0.00";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0) << "0.00";
    QTest::newRow("sayılamaz") << 1e14 << false << qint64(0) << "0.00";
}

void TstPara::kurustanVeMetne()
{
    QFETCH(double, lira);
    QFETCH(bool, okunur);
    QFETCH(qint64, kurus);
    QFETCH(QString, noktali);
    const std::optional<KxKurus> k = KxKurus::liradan(lira);
    QCOMPARE(k.has_value(), okunur);
    QCOMPARE(KxKurus::liradanYaDaSifir(lira).kurus(), kurus);
    QCOMPARE(KxKurus::liradanYaDaSifir(lira).noktaliMetin(), noktali);
}

void TstPara::yazilanTutar_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<qint64>("kurus"); // -1: refused
    QTest::newRow("virgül") << "12,5" << qint64(1250);
    QTest::newRow("nokta") << "12.50" << qint64(1250);
    QTest::newRow("tam") << "25" << qint64(2500);
    // Typed amounts keep at most two decimals: a third decimal is refused, not rounded.
    QTest::newRow("üç ondalık reddedilir") << "2,005" << qint64(-1);
    QTest::newRow("binde reddedilir") << "0.001" << qint64(-1);
    QTest::newRow("harf") << "1a" << qint64(-1);
    QTest::newRow("gruplama okunmaz") << "1.234,50" << qint64(-1);
}

void TstPara::yazilanTutar()
{
    QFETCH(QString, metin);
    QFETCH(qint64, kurus);
    const std::optional<KxKurus> k = KxKurus::metindenOku(metin);
    QCOMPARE(k ? k->kurus() : -1, kurus);
}

void TstPara::miktarBinde_data()
{
    QTest::addColumn<double>("miktar");
    QTest::addColumn<qint64>("binde"); // -1: refused
    QTest::newRow("yarım") << 0.5 << qint64(500);
    // 1.1 - 1.0 is 0.10000000000000009 as a double and still gives exactly 100 thousandths; the
    // next two rows show the fourth decimal rounding half up.
    QTest::newRow("ikili gürültü") << 1.1 - 1.0 << qint64(100);
    QTest::newRow("dört ondalık yukarı") << 0.0005 << qint64(1);
    QTest::newRow("dört ondalık sıfıra") << 0.0004 << qint64(0);
    QTest::newRow("eksi") << -2.25 << qint64(-2250);
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(-1);
}

void TstPara::miktarBinde()
{
    QFETCH(double, miktar);
    QFETCH(qint64, binde);
    const std::optional<KxMiktar> m = KxMiktar::sayidan(miktar);
    QCOMPARE(m ? m->binde() : -1, binde);
}

void TstPara::satirTutari_data()
{
    QTest::addColumn<qint64>("fiyat");
    QTest::addColumn<qint64>("binde");
    QTest::addColumn<qint64>("tutar");
    // Worked case: 1999 × 1234 = 2466766 thousandths of a kuruş, which rounds to 2467.
    QTest::newRow("0,10 × 3") << qint64(10) << qint64(3000) << qint64(30);
    QTest::newRow("1,15 × 3") << qint64(115) << qint64(3000) << qint64(345);
    // 99 × 500 = 49500 thousandths, exactly 49.5 kuruş, and the half rounds up to 50.
    QTest::newRow("0,99 × 0,5 yarım yukarı") << qint64(99) << qint64(500) << qint64(50);
    QTest::newRow("19,99 × 1,234") << qint64(1999) << qint64(1234) << qint64(2467);
    // Both inputs at their limits: 999999999 × 99999000 = 99998999900001000, which divides by 1000
    // exactly.
    QTest::newRow("en büyük satır") << qint64(999999999) << qint64(99999000) << qint64(99998999900001);
}

void TstPara::satirTutari()
{
    QFETCH(qint64, fiyat);
    QFETCH(qint64, binde);
    QFETCH(qint64, tutar);
    QCOMPARE(kxSatirTutari(KxKurus::kurustan(fiyat), KxMiktar::bindeden(binde)).kurus(), tutar);
}

void TstPara::satirTutariYarimKurusIcinde()
{
    // For every price and quantity the till takes, the line lies within half a kuruş of the exact
    // product, and a half goes up.
    QRandomGenerator rnd(20261212);
    // A fixed seed keeps any failing pair reproducible. The bounds are the largest price and
    // quantity that kxFiyatGecerli and kxMiktarGecerli accept, in kuruş and thousandths.
    for (int i = 0; i < 100000; ++i) {
        const qint64 f = rnd.bounded(qint64(999999999) + 1);
        const qint64 b = rnd.bounded(qint64(99999000) + 1);
        const qint64 t = kxSatirTutari(KxKurus::kurustan(f), KxMiktar::bindeden(b)).kurus();
        // 128-bit arithmetic holds both products, each up to about 1e17, with room to spare.
        const __int128 fark = __int128(t) * 1000 - __int128(f) * b; // in thousandths of a kuruş
        // The window excludes -500 and includes +500: a result half a kuruş below the exact
        // product would mean a half was rounded down.
        if (fark > 500 || fark <= -500)
            QFAIL(qPrintable(QStringLiteral("%1 kuruş × %2 binde = %3").arg(f).arg(b).arg(t)));
    }
}

QTEST_GUILESS_MAIN(TstPara)
#include "tst_para.moc"
