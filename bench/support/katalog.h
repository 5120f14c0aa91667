#pragma once

#include "core/db/veritabani.h"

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

// The catalogue of `adet` products as the main connection, on the embedded engine or on the PostgreSQL
// server named by KNSATIS_PG_SOCKET / KNSATIS_PG_PORT (a benchmark without it is skipped: see
// kxKatalogSunucusuVar). A million products take minutes to load, so the database is kept between
// runs: the embedded file in the program folder KNSATIS_BENCH_KLASORU (by default "knsatis-bench" in
// the temporary folder), the server database "katalog<adet>"; a database that holds the catalogue is
// reused, anything else is loaded again. The data module and the main connection stay open for the
// benchmark until another catalogue is asked for.
void kxKatalogVeritabani(int adet, KxMotor motor = KxMotor::SQLite);
void kxKatalogVeritabaniniKapat();
bool kxKatalogSunucusuVar();
// "sqlite" or "postgresql", for benchmark labels.
const char *kxKatalogMotorAdi(KxMotor motor);

// 1024 barcodes that exist, spread over a catalogue of `adet` products, as the scanner delivers them.
QStringList kxKatalogBarkodlari(int adet);
