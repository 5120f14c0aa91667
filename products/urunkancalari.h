#pragma once

#include "core/report/raporortak.h"

// Where the product card window reaches windows and printing that live elsewhere.

// The bulk update of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxBilgileriGuncelleAc();
// The scale export of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxTeraziSecimiAc();

// Barcode labels of one product with fMiktar copies, printed by the sales screen (the main form);
// nothing without one.
void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType);
