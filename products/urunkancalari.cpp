#include "products/urunkancalari.h"

#include "core/kxsorgu.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/sqlyardimci.h"

#include <memory>

void kxBilgileriGuncelleAc() {}

void kxTeraziSecimiAc() {}

void UrunEtiketiYazdir(int fUrunID, int fMiktar, TkxPrintType kxPrintType)
{
    std::unique_ptr<KxSorgu> urun(kxYeniSorgu(
        nullptr, QStringLiteral("Select * from tblUrunler Where ID=") + QString::number(fUrunID), true));
    urun->setObjectName(QStringLiteral("Urun"));
    kxRaporHazirla(QStringLiteral("barkod.fr3"), {urun.get()}, kxPrintType, QString(), fMiktar);
}
