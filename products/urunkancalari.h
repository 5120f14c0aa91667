#pragma once

#include "core/report/raporortak.h"

// Where the product card window reaches windows and printing that live elsewhere.

// The bulk update of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxBilgileriGuncelleAc();
// The scale export of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxTeraziSecimiAc();

// Barcode labels of one product with fMiktar copies ("barkod.fr3"); the sales screen prints them
// through this too.
void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType);
