#pragma once

#include <QList>
#include <QString>

#include <optional>

// The bulk update of listed products: the same changes applied to every product of the list, and
// running order numbers and barcodes handed out in list order.

// What the user asked for. Every field left at its start value changes nothing.
struct KxTopluGuncelleme
{
    double yuzde = 0;        // prices raised (lowered when negative) by this percentage
    double tutar = 0;        // then by this amount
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

// Applies the changes to the products in list order, one step after the other, each step walking the
// whole list: percentage, amount, group, unit, barcode type, order number, sales-screen flag, running
// order numbers, running barcodes, clearing barcodes. Each product's statement runs and commits on its
// own on the first shared work query; a failing statement only becomes the last error text and the
// walk goes on. A failing price look-up throws KxHata (what was written so far stays).
void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g);
