#pragma once

#include <QString>
#include <QStringList>

// Case-insensitive Turkish text comparisons in SQL: write them ONE way and they work on both engines.
//
//   equality     UPPER(UrunAdi) = UPPER(:Ad)
//   search       UPPER(UrunAdi) LIKE UPPER(:Ara)          (the value carries the % signs)
//   order        ORDER BY UrunAdi COLLATE TURKCE
//
// "istanbul" then finds "İSTANBUL", "ılık" finds "ILIK" (and not "ilik"), 'Beklemede' matches
// "BEKLEMEDE", and "Çay" sorts between "Cam" and "Dut". How: the embedded engine gets Turkish upper()
// and lower() and the collation TURKCE on every connection (core/db/sqlite_turkce.h); a server database is
// created with the ICU locale tr-TR, so its UPPER/LOWER follow Turkish rules, and the upgrade makes the
// collation "turkce" (ICU tr-TR) beside the schema. Never compare raw text with = or LIKE where letter
// case must not count, and do not use ILIKE (the embedded engine has none).
//
// Barcodes follow one rule of their own on both engines (kxBarkodAnahtari in core/text/barkod.h):
// letter case ignored, with i, ı, İ and I one letter, whatever the database's locale. The unique
// barcode index is built on the same expression from the engines' built-in functions only, so the
// embedded file stays usable by the standard sqlite3 tool. An empty barcode equals no other.

// The key a barcode is compared by, for a column or a parameter; on the embedded engine it is
// compared under NOCASE (the conditions below add it).
QString kxBarkodAnahtarIfadesi(const QString &ifade);
// The indexed expression of the barcode indexes, as written in CREATE INDEX ... ON tblUrunler (...).
QString kxBarkodIndeksIfadesi();
// A text every barcode index of the current rule holds in its stored definition, on both engines.
QString kxBarkodIndeksImi();

// The condition "this barcode, by the barcode rule" that the barcode index serves, e.g.
// (<key of Barkodu> = <key of :Barkodu> AND Barkodu<>'').
QString kxBarkodKosulu(const QString &parametre = QStringLiteral(":Barkodu"),
                       const QString &alan = QStringLiteral("Barkodu"));
// The condition "one of these barcodes": the column's key among the parameters' keys.
QString kxBarkodListeKosulu(const QStringList &parametreler, const QString &alan = QStringLiteral("Barkodu"));
