#include "core/db/otomatikbarkod.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/text/barkod.h"

QString kxOtomatikBarkod(KxSorgu &sorgu, const QString &barkod, const QString &barkodTipi, qint64 urunId)
{
    QString sonuc = barkod;
    if (barkod.isEmpty() && !barkodTipi.isEmpty()) {
        kxSonHataAta(QString());
        sorgu.kapat();
        // Every code of the type: text order puts "999999" after "1000000".
        sorgu.sqlAta(
            QStringLiteral("SELECT Barkodu FROM tblUrunler WHERE ID<>:ID AND OtomatikBarkod=:BarkodTipi "
                           "AND Barkodu<>''"));
        sorgu.parametreAta(0, urunId);
        sorgu.parametreAta(1, barkodTipi);
        try {
            sorgu.ac();
        } catch (const KxHata &hata) {
            kxSonHataAta(hata.mesaj());
            throw;
        }
        QString enBuyuk;
        for (int r = 0; r < sorgu.kayitSayisi(); ++r) {
            const QString taban = kxSayisalTaban(sorgu.deger(r, 0).toString().trimmed(), barkodTipi);
            if (!taban.isEmpty() && (enBuyuk.isEmpty() || kxSayisalKucuk(enBuyuk, taban)))
                enBuyuk = taban;
        }
        sorgu.kapat();
        if (enBuyuk.isEmpty() && barkodTipi.contains(QLatin1String("EAN")))
            enBuyuk = kxEANTabani;
        if (barkodTipi == QLatin1String("EAN-13"))
            sonuc = kxKodArttir(enBuyuk.left(12));
        else if (barkodTipi == QLatin1String("EAN-8"))
            sonuc = kxKodArttir(enBuyuk.left(7));
        else
            sonuc = kxKodArttir(enBuyuk);
    }
    if (barkodTipi == QLatin1String("EAN-13"))
        return kxEANKontrolHanesi(sonuc.left(12));
    if (barkodTipi == QLatin1String("EAN-8"))
        return kxEANKontrolHanesi(sonuc.left(7));
    return sonuc;
}
