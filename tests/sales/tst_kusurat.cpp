/*
 * Tests the rounding-discount menu, where a basket total in kuruş gets a list of discount amounts
 * from kxKusuratOgeleri, ending in a free-entry "TUTAR GİR" item. The same file checks the
 * captions that kxKusuratBasligi and kxIndirimButonBasligi build from those amounts. A
 * table-driven test compares whole menus, and a seeded random sweep checks the remainder rule for
 * each offered amount.
 */
#include "sales/kusurat.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

class TstKusurat : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish default locale is set once before any test, so expected captions use comma
    // decimals and dot thousands, as in "1.234,50₺".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void menu_data();
    void menu();
    void indirimToplamiAsmaz();
    void basliklar();
};

namespace {

// The amounts of the items in kuruş, "TUTAR GİR" as -1.
QList<qint64> tutarlar(const QList<KusuratOgesi> &ogeler)
{
    QList<qint64> t;
    for (const KusuratOgesi &o : ogeler)
        t.append(o.tutarGirMi() ? -1 : o.tutar->kurus());
    return t;
}

} // namespace

void TstKusurat::menu_data()
{
    QTest::addColumn<qint64>("toplam");
    QTest::addColumn<QList<qint64>>("beklenen");
    // Each amount strips a tail of the total, for example 3775 minus 25, 75, 275 and 775 leaves
    // 3750, 3700, 3500 and 3000.
    QTest::newRow("37,75") << qint64(3775) << QList<qint64>{0, 25, 75, 275, 775, -1};
    QTest::newRow("37,50") << qint64(3750) << QList<qint64>{0, 50, 250, 750, -1};
    QTest::newRow("40,00") << qint64(4000) << QList<qint64>{0, 1000, -1};
    // An empty total still gets the zero item and the free-entry item.
    QTest::newRow("boş") << qint64(0) << QList<qint64>{0, -1};
    // The amounts here leave 1234,50, 1234,00, 1230,00, 1200,00 and 1000,00 respectively.
    QTest::newRow("1234,99") << qint64(123499) << QList<qint64>{0, 49, 99, 499, 3499, 23499, -1};
}

void TstKusurat::menu()
{
    QFETCH(qint64, toplam);
    QFETCH(QList<qint64>, beklenen);
    QCOMPARE(tutarlar(kxKusuratOgeleri(KxKurus::kurustan(toplam))), beklenen);
}

void TstKusurat::indirimToplamiAsmaz()
{
    // Every amount the menu offers leaves a total of whole lira (or half lira) that is not negative.
    QRandomGenerator rnd(37);
    for (int i = 0; i < 20000; ++i) {
        // The fixed seed makes the 20000 totals, each below 10^10 kuruş, the same on every run.
        const qint64 toplam = rnd.bounded(qint64(10000000000));
        for (const KusuratOgesi &o : kxKusuratOgeleri(KxKurus::kurustan(toplam))) {
            if (o.tutarGirMi())
                continue;
            const qint64 kalan = toplam - o.tutar->kurus();
            // `kalan == toplam` admits the zero item, which leaves the total untouched.
            QVERIFY2(kalan >= 0 && (kalan == toplam || kalan % 50 == 0),
                     qPrintable(QStringLiteral("%1 - %2").arg(toplam).arg(o.tutar->kurus())));
        }
    }
}

void TstKusurat::basliklar()
{
    QCOMPARE(kxKusuratBasligi({KxKurus::kurustan(775)}), QString("\"7,75₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxKusuratBasligi({KxKurus()}), QString("\"0,00₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxKusuratBasligi({std::nullopt}), QString("TUTAR GİR"));
    QCOMPARE(kxKusuratBasligi({KxKurus::kurustan(123450)}), QString("\"1.234,50₺\" Tutarında İndirim Yap"));
    QCOMPARE(kxIndirimButonBasligi(KxKurus::kurustan(775)), QString("İsk.7,75₺"));
    // A zero amount gives an empty button caption rather than "İsk.0,00₺".
    QCOMPARE(kxIndirimButonBasligi(KxKurus()), QString());
}

QTEST_GUILESS_MAIN(TstKusurat)
#include "tst_kusurat.moc"
