#pragma once

#include "core/report/raporortak.h"

// Where the product card window reaches windows and printing that live elsewhere.

// Opens the bulk update of the listed products (UrunIDListesi), modal.
void kxBilgileriGuncelleAc();
// Opens the scale export of the listed products (UrunIDListesi), modal.
void kxTeraziSecimiAc();

// Barcode labels of one product with fMiktar copies ("barkod.fr3"); the sales screen prints them
// through this too.
void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType);
