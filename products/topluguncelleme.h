#pragma once

#include "core/text/para.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class KxArkaPlanSorgusu;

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
// The changes are made in a few statements over all listed rows, not one statement per product, and
// the connection may be a worker's (kxBilgileriGuncelleArkaPlanda): db is that open connection; the
// main connection's lost state is looked after only when db is the main connection.
void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g, QSqlDatabase db);
// Refuses what the input alone refuses (an order number that is not a whole number), before any work.
void kxTopluGuncellemeDenetle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g);
// Runs kxBilgileriGuncelle on the runner's worker connection, then on the server makes the product
// table ready for the list's read (kxUrunTablosunuHazirla: a vacuum after many rows were written), so
// neither freezes the screen. teslim(hata) comes on the screen's thread: empty when the update was
// kept (a failed vacuum only costs speed and is kept as the last error text), else the update's reason.
void kxBilgileriGuncelleArkaPlanda(KxArkaPlanSorgusu &calistirici, const QList<int> &urunIDListesi,
                                   const KxTopluGuncelleme &g,
                                   const std::function<void(const QString &hata)> &teslim);
// The same on the main connection; a failure is also kept as the last error text.
void kxBilgileriGuncelle(const QList<int> &urunIDListesi, const KxTopluGuncelleme &g);
