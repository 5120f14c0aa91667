#pragma once

#include <QString>
#include <QStringList>

// Values the sales screen hands to the product card form before it opens it.
// The barcode to preset on a new card (written by the barcode box when a scan matched no product);
// when it is not empty, the card hands the product it shows back to the sale on closing.
QString &YeniUrunBarkodu();
// The product the card is to show (written by the sales screen's "Kartı Aç").
int &AktifUrunID();

// The IDs of the products the card window's grid lists, one decimal text per row in display order;
// built anew before the bulk update, the scale export and the product list report, which read it.
QStringList &UrunIDListesi();

// EAN completion of the barcode box: for a type containing "EAN", the digits typed so far padded with
// zeros and cut to 12 (EAN-13) or 7 (EAN-8) digits, followed by the check digit; other types and an
// empty box leave the text as it is.
QString kxEANTamamla(const QString &barkod, const QString &barkodTipi);

// The next order number in a group: the group's highest SiraNo plus 1 (1 for a group without numbered
// products). Runs on the first shared work query.
int kxSiradakiSiraNo(const QString &grup);

// Deletes a product with its picture rows in one transaction, then the files in "Pictures" those rows
// named unless another row names them; the database's message, or empty.
QString kxUrunSil(int urunID);
