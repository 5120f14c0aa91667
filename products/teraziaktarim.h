#pragma once

#include "core/text/kodsayfasi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class KxVeriKumesi;

// Export of listed products to shop weighing scales: a sheet for one series, fixed-width text files
// laid out by the user for two others. The scales never talk to the program; they import these files.

// Scale models, by their index in the model list.
enum KxTeraziModeli : int
{
    kxTmCAS = 0,     // ".xls" sheet
    kxTmTEM = 1,     // text; money as the amount x 100
    kxTmBIZERBA = 2, // text; money with two decimals
};
inline const QStringList kxTeraziModelleri = {
    QStringLiteral("CAS CL-PL Serisi"), QStringLiteral("TEM Serisi"), QStringLiteral("BIZERBA SC800 Serisi")};

// The product columns the layout may name.
inline const QStringList kxTeraziAlanAdlari = {QStringLiteral("ID"),      QStringLiteral("Barkodu"),
                                               QStringLiteral("UrunAdi"), QStringLiteral("Grubu"),
                                               QStringLiteral("Birimi"),  QStringLiteral("Fiyati")};

// Settings: the chosen model in section "FORMS" and the last text file in "GENEL".
inline const QString kxTeraziModelAnahtari = QStringLiteral("TeraziSecimi Terazi");
inline const QString kxTeraziDosyaYoluAnahtari = QStringLiteral("TeraziDosyaYolu");

// One field of a text line: the column, where in its value the piece starts (from 1) and its width.
struct KxTeraziAlani
{
    QString AlanAdi;
    int Baslangic = 1;
    int KarakterSayisi = 0;
    bool operator==(const KxTeraziAlani &) const = default;
};

// "TeraziAyar.txt" in the "Sets" folder.
QString kxTeraziAyarDosyasi();
// The layout file's text: "AlanAdi=Baslangic|KarakterSayisi" per row with CR LF; rows without a name
// are left out.
QByteArray kxTeraziAyarMetni(const QList<KxTeraziAlani> &alanlar);
// Reads a layout file; a missing file gives no rows. A number that does not read gives 0.
QList<KxTeraziAlani> kxTeraziAyarOku(const QString &yol);
// Replaces the layout file. Throws KxHata when it cannot be written.
void kxTeraziAyarYaz(const QString &yol, const QList<KxTeraziAlani> &alanlar);

// Reads the listed products (every column of tblUrunler) into an in-memory dataset, on the first
// shared work query. The rows come in the database's order. Throws KxHata with the database's message.
void kxTeraziUrunleriOku(const QList<int> &urunIDListesi, KxVeriKumesi &hedef);

// One fixed-width line of a product row for TEM or BIZERBA. Money is rounded to kuruş: TEM writes the
// whole number of kuruş, BIZERBA the amount with two decimals. A number (money, ID, any number column)
// whose piece would not be the same number, by its width or its start position, or a price that is
// negative or beyond the till's limit, is refused, never cut; texts are cut as the layout says, but a
// piece that comes out empty from a value that is not is refused. Throws KxHata naming the product and
// the field, or when a layout row names a column the products do not have.
QString kxTeraziSatiri(const KxVeriKumesi &urunler, int satir, const QList<KxTeraziAlani> &alanlar,
                       int model);
// Every product's line in the code page, each ended by CR LF. Throws KxHata, before any line, when
// products share the PLU number the layout takes from the barcode ("00012", "012" and "12" are one
// PLU; every clash is named, with how to export them) or a line is refused.
QByteArray kxTeraziMetinDosyasi(const KxVeriKumesi &urunler, const QList<KxTeraziAlani> &alanlar, int model);

// The sheet's cells: a header row "PLU No", "ItemCode", "Name1", "Barkod No", "U/Price", then one row per
// product: the last five characters of the barcode twice, the name, the barcode, the price in whole
// kuruş. A missing value is an invalid QVariant (an empty cell). Throws KxHata when products share a PLU
// number (naming every clash) or a price is negative or beyond the till's limit.
QList<QVariantList> kxTeraziSayfasi(const KxVeriKumesi &urunler);
// Writes those cells as an ".xls" workbook, replacing the file. Throws KxHata.
void kxTeraziSayfasiKaydet(const QList<QVariantList> &hucreler, const QString &yol);
