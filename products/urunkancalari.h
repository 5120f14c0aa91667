#pragma once

#include "core/report/raporortak.h"

// Where the product card window reaches windows and printing that live elsewhere.

// The bulk update of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxBilgileriGuncelleAc();
// The scale export of the listed products (reads UrunIDListesi). Its window comes later: nothing yet.
void kxTeraziSecimiAc();

// Barcode labels of one product: the template "barkod.fr3" over the product's row (dataset rptUrun)
// with fMiktar copies. Stands in for the sales screen's own label printing until that is there.
void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType);
