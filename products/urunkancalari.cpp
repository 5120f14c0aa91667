#include "products/urunkancalari.h"

#include "core/ui/kxformlar.h"
#include "products/bilgileriguncelle.h"
#include "products/terazisecimi.h"
#include "products/urunkartiortak.h"
#include "sales/satisekrani.h"

namespace {

QList<int> listelenenler()
{
    QList<int> idler;
    for (const QString &id : std::as_const(UrunIDListesi()))
        idler.append(id.toInt());
    return idler;
}

} // namespace

void kxBilgileriGuncelleAc()
{
    TBilgileriGuncelle::UrunIDListesiAta(listelenenler());
    kxFormGoster<TBilgileriGuncelle>(0, true);
}

void kxTeraziSecimiAc()
{
    TTeraziSecimi::UrunIDListesiAta(listelenenler());
    kxFormGoster<TTeraziSecimi>(0, true);
}

void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType)
{
    if (auto *satis = qobject_cast<TSatisEkrani *>(kxAnaForm()))
        satis->BarkodFisYazdir(fUrunID, fMiktar, kxPrintType);
}
