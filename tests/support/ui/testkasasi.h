#pragma once

#include "sales/satisekrani.h"
#include "sales/satiskaydi.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class SatisSepeti;

// The sales screen as after a sign-in on the test database: the sales page, an empty basket, the
// start-up flag off.
struct TestKasasi
{
    TSatisEkrani ekran;
    QLineEdit *eBarkod = nullptr;
    SatisSepeti *sepet = nullptr;

    TestKasasi();
    // Types the text into the barcode box (as the scanner does), presses Enter and waits for the search
    // it may start.
    void okut(const QString &metin);
    QList<double> miktarlar() const;
    QComboBox *aciklama() const;
};

// A product of the test database.
void kxTestUrunu(const QString &ad, double fiyat, const QString &barkod, const QString &grup = QString());
// A sale stored through the program's own routine; returns its ID.
int kxTestSatisi(const QDateTime &tarih, const QString &tip, const QList<SatisSatiri> &satirlar,
                 const QString &aciklama = QString(), double indirim = 0);
