#pragma once

#include <QString>

// Codes and barcodes: numbering, the EAN check digit and the splitting of what the scanner
// delivers at the till.

// The EAN base used when no EAN barcode of a type exists yet.
inline const QString kxEANTabani = QStringLiteral("869000000000");

// The code with its trailing run of digits increased by one, the text before it kept and the run's
// leading zeros kept while the number fits: URN-0099 -> URN-0100, AB99 -> AB100, 999999 -> 1000000,
// ABC -> ABC1. No length limit. An empty code becomes the prefix followed by "000001".
QString kxKodArttir(const QString &kod, const QString &onEk = QString());

// The 7 or 12 digits followed by their EAN-8 / EAN-13 check digit; any other length comes back unchanged.
QString kxEANKontrolHanesi(const QString &rakamlar);

// For a barcode of type "EAN-13" (13 digits) or "EAN-8" (8 digits) whose last digit is not the check
// digit of the others: the code with the right check digit. Empty otherwise (a right EAN, another
// length or type, letters): a scanned label of such a code never finds its product.
QString kxEANDogruKodu(const QString &barkod, const QString &barkodTipi);

// Where the trailing run of digits of a code starts (the code's length when it ends in no digit).
qsizetype kxSonRakamlarBasi(const QString &kod);
// A code of the type without its EAN check digit (a 13-character EAN-13, an 8-character EAN-8).
QString kxSayisalTaban(const QString &barkod, const QString &barkodTipi);
// True when the trailing number of a is smaller than that of b (any length, leading zeros ignored).
bool kxSayisalKucuk(const QString &a, const QString &b);

// The form in which two barcodes are the same barcode: letter case ignored, with i, ı, İ and I one
// letter (a scanner on a Turkish keyboard layout may send "PİL1" for a label that reads PIL1), and the
// other Turkish letters folded with their capitals. The database compares by the same rule
// (kxBarkodKosulu in core/db/turkcesql.h).
QString kxBarkodAnahtari(const QString &barkod);

// What the scanner delivered, split: "3*8690000000012" is three of that barcode; a 13-character label
// starting "24", "27", "28" or "29" comes from a weighing scale: its first 7 characters are the product's
// barcode and characters 8 to 12 the weight in grams. The multiplier is read as a person types a
// number ("1.5" and "1,5" are 1,5; no grouping, no exponent); when it does not read, carpanOkundu is
// false and carpan stays 1. An empty multiplier is 1. Unreadable weights count as 1 kg. A scale label
// whose 13th digit is not the EAN check digit of the first twelve (a misread weight) is marked.
struct KxBarkodGirdisi
{
    double agirlik = 1;
    double carpan = 1;
    bool carpanOkundu = true;
    bool teraziEtiketi = false;
    bool kontrolHanesiDogru = true;
    QString barkod;
};
KxBarkodGirdisi kxMiktarBarkodAyir(const QString &girdi);

// True for a scanned text that is a scale label (13 characters, starting "24", "27", "28" or "29").
bool kxTeraziEtiketiMi(const QString &barkod);
