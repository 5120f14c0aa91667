#include "sales/kusurat.h"

#include <QLocale>
#include <QTest>

class TstKusurat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void menu_data();
    void menu();
    void basliklar();
    void tutarGir_data();
    void tutarGir();
};

void TstKusurat::menu_data()
{
    QTest::addColumn<double>("toplam");
    QTest::addColumn<QList<qint64>>("tutarlar");
    QTest::newRow("37,75") << 37.75 << QList<qint64>{0, 2500, 7500, 27500, 77500, kxTutarGir};
    QTest::newRow("37,50") << 37.50 << QList<qint64>{0, 5000, 25000, 75000, kxTutarGir};
    QTest::newRow("40,00") << 40.00 << QList<qint64>{0, 100000, kxTutarGir};
    QTest::newRow("boş") << 0.0 << QList<qint64>{0, kxTutarGir};
    QTest::newRow("1234,99") << 1234.99 << QList<qint64>{0, 4900, 9900, 49900, 349900, 2349900, kxTutarGir};
}

void TstKusurat::menu()
{
    QFETCH(double, toplam);
    QFETCH(QList<qint64>, tutarlar);
    QCOMPARE(kxKusuratTutarlari(toplam), tutarlar);
}

void TstKusurat::basliklar()
{
    QCOMPARE(kxKusuratBasligi(77500), QString("\"7,75₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxKusuratBasligi(0), QString("\"0,00₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxKusuratBasligi(kxTutarGir), QString("TUTAR GİR"));
    QCOMPARE(kxKusuratBasligi(12345000), QString("\"1.234,50₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxIndirimButonBasligi(7.75), QString("İsk.7,75₺"));
    QCOMPARE(kxIndirimButonBasligi(0), QString());
    QCOMPARE(kxIndirimButonBasligi(-2.25), QString());
}

void TstKusurat::tutarGir_data()
{
    QTest::addColumn<double>("girilen");
    QTest::addColumn<bool>("degisir");
    QTest::addColumn<double>("indirim");
    QTest::newRow("35") << 35.0 << true << 2.75;
    QTest::newRow("aynı") << 37.75 << false << 0.0;
    QTest::newRow("40 indirim olmaz") << 40.0 << false << 0.0;
    QTest::newRow("bedava") << 0.0 << true << 37.75;
}

void TstKusurat::tutarGir()
{
    QFETCH(double, girilen);
    QFETCH(bool, degisir);
    QFETCH(double, indirim);
    double sonuc = 0;
    QCOMPARE(kxGirilenTutardanIndirim(37.75, girilen, &sonuc), degisir);
    QCOMPARE(sonuc, indirim);
}

QTEST_GUILESS_MAIN(TstKusurat)
#include "tst_kusurat.moc"
