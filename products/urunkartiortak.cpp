#include "products/urunkartiortak.h"

#include "core/barkod.h"
#include "core/kxsorgu.h"
#include "core/sqlyardimci.h"
#include "core/tdm.h"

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
    if (!barkodTipi.contains(QLatin1String("EAN")))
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
