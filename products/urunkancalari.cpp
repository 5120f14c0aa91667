/*
 * Hands the products the card list shows, as whole-number IDs, to the bulk update and scale export
 * windows, which open modally, and prints one product's barcode labels from its table row.
 */
#include "products/urunkancalari.h"

#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/report/ui/kxraporhazirla.h"
#include "core/ui/kxformlar.h"
#include "products/bilgileriguncelle.h"
#include "products/terazisecimi.h"
#include "products/urunkartiortak.h"

namespace {

QList<int> listelenenler()
{
    QList<int> idler;
    // UrunIDListesi holds the IDs as text; an entry that is not a whole number becomes 0 through
    // toInt.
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
    KxSorgu urun;
    urun.setObjectName(QStringLiteral("Urun"));
    // An ID with no product leaves the query without rows.
    kxSQLDegerlerleAc(urun, QStringLiteral("Select * from tblUrunler Where ID=:ID"), {fUrunID});
    kxAlanlariFormatla(urun);
    kxRaporHazirla(QStringLiteral("barkod.fr3"), {&urun}, kxPrintType, QString(), fMiktar);
}
