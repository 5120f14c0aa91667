#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A product catalogue for benchmarks: realistic Turkish product names and groups, EAN-13 barcodes
// with valid check digits (all different, "869" prefix), prices and VAT rates. The same count always
// gives the same catalogue.

struct KxKatalogUrunu
{
    QString urunAdi;
    QString grubu;
    QString barkodu;
    double fiyati = 0;
    double kdvOrani = 0;
    QString birimi;
};

// The EAN-13 check digit of the first twelve digits.
int kxKatalogKontrolHanesi(const QString &ilk12);

// The i-th product of the catalogue (0-based).
KxKatalogUrunu kxKatalogUrunu(int i);

// Fills tblUrunler of the main connection with the first `adet` products in one transaction.
// Throws KxHata with the database's message.
void kxKatalogYukle(int adet);

// A fresh embedded database in a temporary program folder, with the schema and the first `adet`
// catalogue products, made once per size and kept until another size is asked for. The data module
// and the main connection stay open for the benchmark.
void kxKatalogVeritabani(int adet);
void kxKatalogVeritabaniniKapat();

// 1024 barcodes that exist, spread over a catalogue of `adet` products, as the scanner delivers them.
QStringList kxKatalogBarkodlari(int adet);
