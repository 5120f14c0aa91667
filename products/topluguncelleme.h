#pragma once

#include "core/text/para.h"

#include <QList>
#include <QString>

#include <optional>

// The bulk update of listed products: the same changes applied to every product of the list, and
// running order numbers and barcodes handed out in list order.

// What the user asked for. Every field left at its start value changes nothing.
struct KxTopluGuncelleme
{
    double yuzde = 0;        // prices raised (lowered when negative) by this percentage (two decimals)
    KxKurus tutar;           // then by this amount
    QString grubu;           // new group; "*" empties it
    QString birimi;          // new unit; "*" empties it
    QString barkodTipi;      // new barcode type; "*" empties it
    QString siraNo;          // new order number for all; "*" stores 0
    int goster = 2;          // 0 shown on the sales screen, 1 hidden, 2 left alone
    QString barkodTipiToplu; // type of the running barcodes
    QString barkod;          // first running barcode; "*" clears every barcode
    QString siraNoToplu;     // first running order number
};

// The order-number text as the column stores it: empty gives 0, a whole number (blanks around it
// allowed) its value; anything else none.
std::optional<int> kxSiraNoDegeri(const QString &metin);

// Applies the changes to the products in list order, in one transaction on the main connection:
// percentage and amount (new prices rounded to kuruş; a product priced 0 keeps 0 under a percentage),
// group, unit, barcode type, order number, sales-screen flag, running order numbers, running barcodes
// (the EAN types get their check digit; codes other products use are skipped), clearing barcodes.
// Refused with KxHata before anything is written: an order number that is not a whole number, a first
// EAN barcode of the wrong length, new prices that would be negative or above the till's limit (the
// text says how many products and names the first few). A database failure rolls everything back and
// throws KxHata with the database's reason; so does a listed product that another till changes while
// the update runs, whose change is kept.
void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g);
