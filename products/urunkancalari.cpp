#include "products/urunkancalari.h"

#include "core/ui/kxformlar.h"
#include "sales/satisekrani.h"

void kxBilgileriGuncelleAc() {}

void kxTeraziSecimiAc() {}

void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType)
{
    if (auto *satis = qobject_cast<TSatisEkrani *>(kxAnaForm()))
        satis->BarkodFisYazdir(fUrunID, fMiktar, kxPrintType);
}
