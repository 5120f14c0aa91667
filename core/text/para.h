#pragma once

#include <QString>

// Money and quantity rules of the till, shared by the basket, the product cards, the bulk update and
// every place a person types a number.

// The largest quantity of one line and the largest unit price the till takes.
inline constexpr double kxAzamiMiktar = 99999.0;
inline constexpr double kxAzamiFiyat = 9999999.99;

// Rounds to two decimals (kuruş), halves away from zero, as the decimal written on the receipt would be
// rounded: 0,495 gives 0,50 although the double just below 0,495 is what is stored. Infinity and NaN
// give 0.
double kxKurusaYuvarla(double deger);

// A number as a person types it: optional sign, digits, at most one decimal separator, which may be
// "," or "."; no grouping, no exponent, no spaces inside ("12.5" and "12,5" are 12,5; "1.500" is 1,5).
// Leading and trailing spaces are ignored. Returns false for anything else, the result then untouched.
bool kxYazilanSayiOku(const QString &metin, double *sonuc);

// True when the value is a quantity the till may hold: finite, not negative, at most kxAzamiMiktar.
bool kxMiktarGecerli(double miktar);
// True when the value is a unit price the till may hold: finite, not negative, at most kxAzamiFiyat.
bool kxFiyatGecerli(double fiyat);

// What the user reads when kxMiktarGecerli refuses a quantity.
QString kxMiktarSiniriMetni();
// What the user reads when kxFiyatGecerli refuses a sum; `ad` names it: a unit price ("Fiyat") or
// another sum of money typed on the keypad ("Tutar").
QString kxFiyatSiniriMetni(const QString &ad = QStringLiteral("Fiyat"));
