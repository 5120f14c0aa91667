#pragma once

#include <QDateTime>
#include <QString>

class KxSorgu;

// The stored sales as the sales list reads and deletes them. Parked sales (payment type "BEKLEMEDE")
// are never listed; the comparison goes through Turkish upper case, so any spelling of it matches.

// The documents of a range, newest first (parameters tarih1, tarih2).
QString kxSatisListesiSql();
// The lines of one document with the current product names; a line whose product was deleted since
// reads kxSilinmisUrunAdi (parameter EvrakID).
QString kxSatisHrSql();

// How the records screens and reports name the product of a line whose product was deleted since.
QString kxSilinmisUrunAdi();

// Opens the list for the range; false without running anything while the main connection is closed.
// Database errors travel on.
bool kxSatisListesiAc(KxSorgu &qrSatisListesi, const QDateTime &tarih1, const QDateTime &tarih2);
bool kxSatisHrAc(KxSorgu &qrSatisHr, int evrakID);

// Deletes one document with its lines, or every document and line of the database (parked sales and
// every date included), each in one transaction: all of it goes or, on failure, nothing. A failure
// is not raised: its text becomes the last error text (kxSonHata), which is empty after a success.
bool kxSatisSil(int evrakID);
bool kxTumSatislariSil();
