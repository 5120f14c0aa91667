/*
 * Writes the basket's row count and its two sums into the footer, keyed by SatisSepeti's column
 * numbers; only the row-count text passes true as the third argument.
 */
#include "sales/sepetaltbilgisi.h"

#include "core/ui/kxaltbilgi.h"
#include "sales/sepet.h"

void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet)
{
    altBilgi.metinAta(SatisSepeti::UrunAdi, QStringLiteral("Satır Sayısı : %1").arg(sepet.kayitSayisi()),
                      true);
    altBilgi.metinAta(SatisSepeti::Miktari, sepet.miktarToplami().bicimli());
    altBilgi.metinAta(SatisSepeti::Tutari, sepet.toplam().bicimli());
}
