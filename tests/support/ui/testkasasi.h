#pragma once

#include "sales/satisekrani.h"
#include "sales/satiskaydi.h"

#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class SatisKasasi;
class SatisSepeti;

// The sales screen as after a sign-in on the test database: the sales page, an empty basket, the
// start-up flag off.
struct TestKasasi
{
    TSatisEkrani ekran;
    QLineEdit *eBarkod = nullptr;
    SatisKasasi *kasa = nullptr;
    SatisSepeti *sepet = nullptr;

    TestKasasi();
    // Types the text into the barcode box (as the scanner does), presses Enter and waits for the search
    // it may start.
    void okut(const QString &metin);
    QList<double> miktarlar() const;
    QComboBox *aciklama() const;
    // The focused row's quantity and price, the row names and the total after discount, in lira.
    double odakMiktar() const;
    double odakFiyat() const;
    QString urunAdi(int satir) const;
    double toplam() const;
    // The amount tendered and the change due as their boxes hold them.
    double alinanPara() const;
    double paraUstu() const;
};

// A product of the test database.
void kxTestUrunu(const QString &ad, double fiyat, const QString &barkod, const QString &grup = QString());
// A document line of a test: product, quantity and unit price in lira.
SatisSatiri kxSatir(int urunId, double miktar, double fiyat);

// A line of a sample sale as a test writes it: product, quantity, unit price, and the line amount the
// test expects (the program computes its own).
struct TestSatiri
{
    int urunId = 0;
    double miktar = 0;
    double fiyat = 0;
    double tutar = 0;
};
// A sale stored through the program's own routine; returns its ID.
int kxTestSatisi(const QDateTime &tarih, const QString &tip, const QList<TestSatiri> &satirlar,
                 const QString &aciklama = QString(), double indirim = 0);
