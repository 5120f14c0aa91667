#include "sales/barkodgirisi.h"

#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/turkcesql.h"
#include "core/db/veritabani.h"
#include "core/text/barkod.h"
#include "core/text/para.h"
#include "sales/urunarama.h"

namespace {

bool varMi(KxSorgu &sorgu, const QString &sql, const QVariantList &degerler)
{
    return kxSQLDegerlerleAc(sorgu, sql, degerler);
}

// "Some product's column matches the pattern": one row is enough. On the embedded engine the text
// index names the candidates when the text has a piece it can hold, and the cheap pre-filter keeps the
// Turkish upper case off the rest, so an unknown barcode does not read the whole catalogue twice. On the
// server the trigram indexes serve the pattern itself.
bool eslesenVar(KxSorgu &sorgu, const QString &sutun, const QString &onEk, const QString &metin,
                const QString &sonEk)
{
    const QString desen = onEk + kxLikeKacis(metin) + sonEk;
    if (kxAnaMotor() != KxMotor::SQLite) {
        return varMi(sorgu,
                     QStringLiteral("Select ID from tblUrunler Where ") +
                         kxIcerirKosulu(sutun, QStringLiteral(":desen")) + QStringLiteral(" LIMIT 1"),
                     {desen});
    }
    const QString on = onEk + kxOnSuzgecKacis(metin) + sonEk;
    const QString indeks = kxAramaIndeksiIfadesi(metin);
    if (indeks.isEmpty()) {
        return varMi(sorgu,
                     QStringLiteral("Select ID from tblUrunler Where ") +
                         kxIcerirKosulu(sutun, QStringLiteral(":desen"), QStringLiteral(":on")) +
                         QStringLiteral(" LIMIT 1"),
                     {on, desen});
    }
    const QString sql =
        QStringLiteral("Select u.ID from tblUrunlerArama CROSS JOIN tblUrunler u ON u.ID = "
                       "tblUrunlerArama.rowid Where tblUrunlerArama MATCH :m And ") +
        kxIcerirKosulu(QStringLiteral("u.") + sutun, QStringLiteral(":desen"), QStringLiteral(":on")) +
        QStringLiteral(" LIMIT 1");
    const QString m = sutun + QStringLiteral(" : (") + indeks + QLatin1Char(')');
    return varMi(sorgu, sql, {m, on, desen});
}

} // namespace

QString kxBarkodTemizle(const QString &metin)
{
    QString temiz;
    temiz.reserve(metin.size());
    for (const QChar c : metin) {
        if (c.category() != QChar::Other_Control)
            temiz += c;
    }
    return temiz;
}

BarkodKarari kxBarkodGirisiCoz(KxSorgu &qrUrunler, KxSorgu &isSorgusu, const QString &girilen)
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
    const std::optional<KxMiktar> miktar =
        carpan && agirlik ? KxMiktar::sayidan(carpan->sayi() * agirlik->sayi()) : std::nullopt;
    if (!miktar || miktar->sifirMi() || !kxMiktarGecerli(*miktar) || !kxMiktarGecerli(*carpan)) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = kxMiktarSiniriMetni();
        return karar;
    }
    karar.miktar = *miktar;

    const QString tam =
        QStringLiteral("Select * from tblUrunler Where ") + kxBarkodKosulu(QStringLiteral(":barkodu"));
    const bool bulundu = varMi(qrUrunler, tam, {girdi.barkod});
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
    const QString yuzde = QStringLiteral("%");
    if (eslesenVar(isSorgusu, QStringLiteral("Barkodu"), yuzde, metin, QString()) ||
        eslesenVar(isSorgusu, QStringLiteral("UrunAdi"), yuzde, metin, yuzde))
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
