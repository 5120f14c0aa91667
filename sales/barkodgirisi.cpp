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
    karar.miktar = girdi.carpan * girdi.agirlik;
    if (!girdi.carpanOkundu) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = QStringLiteral("\"*\" işaretinden önceki miktar sayı olarak okunamadı !");
        return karar;
    }
    if (!kxMiktarGecerli(karar.miktar) || karar.miktar == 0) {
        karar.tur = BarkodKarari::Reddedildi;
        karar.hata = kxMiktarSiniriMetni();
        return karar;
    }

    const QString tam =
        QStringLiteral("Select * from tblUrunler Where ") + kxBarkodKosulu(QStringLiteral(":barkodu"));
    const bool bulundu = kxSQLDegerlerleAc(qrUrunler, tam, {girdi.barkod});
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
    karar.tur = BarkodKarari::Aranacak;
    return karar;
}

QString kxYeniUrunSorusu(const QString &barkod)
{
    return QStringLiteral("Girilen barkoda ait stok bulunamadı !\n\"") + barkod +
           QStringLiteral("\" Barkodu ile yeni stok tanımlamak istermisiniz ?");
}
