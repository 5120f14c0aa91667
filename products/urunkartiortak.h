#pragma once

#include <QString>

// Values the sales screen hands to the product card form before it opens it.
// The barcode to preset on a new card (written by the barcode box when a scan matched no product);
// when it is not empty, the card hands the product it shows back to the sale on closing.
QString &YeniUrunBarkodu();
// The product the card is to show (written by the sales screen's "Kartı Aç").
int &AktifUrunID();
