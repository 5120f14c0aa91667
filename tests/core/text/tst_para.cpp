#include "core/text/para.h"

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
};

void TstPara::kurusaYuvarla_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("yarım yukarı") << 0.495 << 0.50;
    QTest::newRow("0,99 × 0,5") << 0.99 * 0.5 << 0.50;
    QTest::newRow("ikili gürültü") << 37.04999999999999 << 37.05;
    QTest::newRow("1,005") << 1.005 << 1.01;
    QTest::newRow("aşağı") << 2.344 << 2.34;
    QTest::newRow("eksi yarım") << -0.125 << -0.13;
    QTest::newRow("büyük") << 9999999.994 << 9999999.99;
    QTest::newRow("kuruş sayısı taşmaz") << 1e17 << 1e17;
    QTest::newRow("eksi, taşmaz") << -3e18 << -3e18;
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
    double sonuc = -99;
    QCOMPARE(kxYazilanSayiOku(metin, &sonuc), okunur);
    QCOMPARE(sonuc, okunur ? beklenen : -99.0);
}

void TstPara::sinirlar()
{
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

QTEST_GUILESS_MAIN(TstPara)
#include "tst_para.moc"
