#include "sales/barkodgirisi.h"

#include "core/barkod.h"
#include "core/kxsorgu.h"
#include "core/sqlyardimci.h"
#include "core/turkcesql.h"
#include "sales/urunarama.h"

namespace {

bool varMi(KxSorgu &sorgu, const QString &sql, const QString &deger)
{
    return kxSQLDegerlerleAc(sorgu, sql, {deger});
}

} // namespace

BarkodKarari kxBarkodGirisiCoz(KxSorgu &qrUrunler, KxSorgu &isSorgusu, const QString &metin)
{
    const KxBarkodGirdisi girdi = kxMiktarBarkodAyir(metin);
    BarkodKarari karar;
    karar.barkod = girdi.barkod;
    karar.miktar = girdi.carpan * girdi.agirlik;

    const QString tam = QStringLiteral("Select * from tblUrunler Where ") + kxBarkodKosulu(QStringLiteral(":barkodu"));
    const bool bulundu = varMi(qrUrunler, tam, girdi.barkod);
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
    // Only whether something matches counts here, so one row is enough.
    const QString son = QStringLiteral("Select ID from tblUrunler Where UPPER(Barkodu) LIKE UPPER(:barkodu) "
                                       "ESCAPE '\\' LIMIT 1");
    const QString ad = QStringLiteral("Select ID From tblUrunler Where UPPER(UrunAdi) LIKE UPPER(:Barkod) "
                                      "ESCAPE '\\' LIMIT 1");
    if (varMi(isSorgusu, son, QLatin1Char('%') + kxLikeKacis(metin)) ||
        varMi(isSorgusu, ad, QLatin1Char('%') + kxLikeKacis(metin) + QLatin1Char('%')))
        karar.tur = BarkodKarari::AramaListesi;
    else
        karar.tur = BarkodKarari::YeniUrunSorusu;
    return karar;
}

QString kxYeniUrunSorusu(const QString &barkod)
{
    return QStringLiteral("Girilen barkoda ait stok bulunamadı !\n\"") + barkod +
           QStringLiteral("\" Barkodu ile yeni stok tanımlamak istermisiniz ?");
}
