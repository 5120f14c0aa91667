#include "products/urunkartiortak.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/text/barkod.h"
#include "core/text/para.h"

QString &YeniUrunBarkodu()
{
    static QString barkod;
    return barkod;
}

int &AktifUrunID()
{
    static int id = 0;
    return id;
}

QStringList &UrunIDListesi()
{
    static QStringList liste;
    return liste;
}

QString kxEANTamamla(const QString &barkod, const QString &barkodTipi)
{
    // Nothing typed completes to nothing, not to a code of zeros.
    if (!barkodTipi.contains(QLatin1String("EAN")) || barkod.trimmed().isEmpty())
        return barkod;
    const QString dolu = barkod + QStringLiteral("0000000000000");
    if (barkodTipi == QLatin1String("EAN-13"))
        return kxEANKontrolHanesi(dolu.left(12));
    if (barkodTipi == QLatin1String("EAN-8"))
        return kxEANKontrolHanesi(dolu.left(7));
    return barkod;
}

int kxSiradakiSiraNo(const QString &grup)
{
    KxSorgu &sorgu = kxIsSorgusu1();
    // NULLS LAST: the server would otherwise put unnumbered products first in a descending order.
    kxSQLDegerlerleAc(sorgu,
                      QStringLiteral("SELECT SiraNo  FROM tblUrunler Where UPPER(Grubu)=UPPER(:Grubu)"
                                     " order by SiraNo desc NULLS LAST LIMIT 1"),
                      {grup});
    const int son = sorgu.bos() ? 0 : sorgu.deger(0, 0).toInt();
    return son + 1;
}

QString kxUrunSil(int urunID)
{
    // The files its pictures were kept in, to go once the rows are gone.
    QStringList dosyalar;
    try {
        KxSorgu sorgu(nullptr, kxAnaDBAdi);
        kxSQLDegerlerleAc(
            sorgu, QStringLiteral("Select DosyaAdi from tblDosya Where TabloAdi=:TabloAdi And TabloID=:ID"),
            {QStringLiteral("tblUrunler"), urunID});
        for (int r = 0; r < sorgu.kayitSayisi(); ++r)
            dosyalar << sorgu.deger(r, 0).toString();
    } catch (const KxHata &hata) {
        kxSonHataAta(hata.mesaj());
        return hata.mesaj();
    }
    // The product and its picture rows go together, or neither does.
    const bool tamam = kxTekIslemdeCalistir(
        {{QStringLiteral("Delete From tblDosya Where TabloAdi=:TabloAdi And TabloID=:ID"),
          {QStringLiteral("tblUrunler"), urunID}},
         {QStringLiteral("Delete From tblUrunler Where ID=:ID"), {urunID}}});
    if (!tamam)
        return kxSonHata();
    kxSahipsizResimleriSil(dosyalar);
    return QString();
}
