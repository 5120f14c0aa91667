#pragma once

#include <QString>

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
// The one lookup that must use an index, the exact barcode lookup, has its own condition per engine:

// The condition "this barcode, letter case ignored" that the barcode index serves, e.g.
// "Barkodu = :Barkodu COLLATE NOCASE" (embedded) or "UPPER(Barkodu) = UPPER(:Barkodu)" (server).
QString kxBarkodKosulu(const QString &parametre = QStringLiteral(":Barkodu"),
                       const QString &alan = QStringLiteral("Barkodu"));
