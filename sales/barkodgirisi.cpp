/*
 * Reads what was typed or scanned into the barcode box and classifies it. Control characters are
 * stripped and the multiplier or scale weight is split off. The resulting quantity is checked, and
 * then an exact barcode lookup on the caller's product query chooses between adding, searching and
 * asking about a new product.
 */
#include "sales/barkodgirisi.h"

#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/turkcesql.h"
#include "core/text/barkod.h"
#include "core/text/para.h"

QString kxBarkodTemizle(const QString &metin)
{
    QString temiz;
    temiz.reserve(metin.size());
    // Only Unicode category Cc is dropped; spaces, letters and "*" stay.
    for (const QChar c : metin) {
        if (c.category() != QChar::Other_Control)
            temiz += c;
    }
    return temiz;
}

BarkodKarari kxBarkodGirisiCoz(KxSorgu &qrUrunler, const QString &girilen)
{
    const QString metin = kxBarkodTemizle(girilen);
    const KxBarkodGirdisi girdi = kxMiktarBarkodAyir(metin);
    BarkodKarari karar;
    karar.barkod = girdi.barkod;
    if (!girdi.carpanOkundu) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = QStringLiteral("\"*\" işaretinden önceki miktar sayı olarak okunamadı !");
        return karar;
    }
    if (!girdi.kontrolHanesiDogru) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = QStringLiteral("Etiket okunamadı: kontrol hanesi hatalı ! Lütfen tekrar okutunuz.");
        return karar;
    }
    // The multiplier is a quantity like any other: three decimals. The weight is whole grams.
    const std::optional<KxMiktar> carpan = KxMiktar::sayidan(girdi.carpan);
    const std::optional<KxMiktar> agirlik = KxMiktar::sayidan(girdi.agirlik);
    // The quantity is the multiplier times the weight; if either does not convert, there is no
    // quantity and the entry is refused below.
    const std::optional<KxMiktar> miktar =
        carpan && agirlik ? KxMiktar::sayidan(carpan->sayi() * agirlik->sayi()) : std::nullopt;
    // The multiplier is also checked on its own, so an oversized multiplier is refused even when
    // its product with a small weight is within limits.
    if (!miktar || miktar->sifirMi() || !kxMiktarGecerli(*miktar) || !kxMiktarGecerli(*carpan)) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = kxMiktarSiniriMetni();
        return karar;
    }
    karar.miktar = *miktar;

    const QString tam =
        QStringLiteral("Select * from tblUrunler Where ") + kxBarkodKosulu(QStringLiteral(":barkodu"));
    const bool bulundu = kxSQLDegerlerleAc(qrUrunler, tam, {girdi.barkod});
    // A text with "*" never goes to the search: without an exact hit it ends at the question.
    if (metin.contains(QLatin1Char('*'))) {
        karar.tur = bulundu ? BarkodKarari::UrunEkle : BarkodKarari::YeniUrunSorusu;
        return karar;
    }
    if (bulundu && !metin.isEmpty()) {
        karar.tur = BarkodKarari::UrunEkle;
        return karar;
    }
    // An empty box matches every ending and every name, and ends at the question either way.
    if (metin.isEmpty()) {
        karar.tur = BarkodKarari::YeniUrunSorusu;
        return karar;
    }
    // What is left is plain text without an exact hit, for the caller's ending and name lookups.
    karar.tur = BarkodKarari::Aranacak;
    return karar;
}

QString kxYeniUrunSorusu(const QString &barkod)
{
    return QStringLiteral("Girilen barkoda ait stok bulunamadı !\n\"") + barkod +
           QStringLiteral("\" Barkodu ile yeni stok tanımlamak istermisiniz ?");
}
