/*
 * Adds for each engine one row with the given fixed seed and one with a fresh seed, which all
 * engines share and which is logged once.
 */
#include "tests/support/tohumlar.h"

#include "tests/support/kxveritabanitest.h"

#include <QRandomGenerator>
#include <QTest>

void kxMotorVeTohumSatirlari(quint32 sabitTohum)
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<quint32>("tohum");
    const quint32 yeni = QRandomGenerator::global()->generate();
    qInfo("fresh seed: %u", yeni);
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s, sabit", ad) << int(motor) << sabitTohum;
        QTest::addRow("%s, yeni", ad) << int(motor) << yeni;
    }
}
