/*
 * Supplies the SQL texts of the sales list and of one document's lines, opens queries with them,
 * and deletes documents with their lines. Both open functions give a query its text only when it
 * differs from the wanted one, then run it with the given values bound in order. Both delete
 * functions hand their statements to kxTekIslemdeCalistir in one call, lines before documents.
 */
#include "records/satiskayitlari.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/veritabani.h"

#include <utility>

QString kxSatisListesiSql()
{
    // Both bounds are inclusive, so a sale stamped exactly at tarih2 is listed; the payment type
    // is upper-cased on both sides before the comparison.
    return QStringLiteral("Select * From tblEvraklar \n"
                          "where UPPER(TahsilatTipi) <> UPPER('Beklemede') and Tarih >=:tarih1\n"
                          "And Tarih <=:tarih2\n"
                          "order by Tarih desc");
}

QString kxSilinmisUrunAdi()
{
    return QStringLiteral("(silinmiş ürün)");
}

QString kxSatisHrSql()
{
    // The left join keeps lines whose product row no longer exists; their UrunAdi is null and
    // COALESCE turns it into kxSilinmisUrunAdi. Ordering by the line ID keeps the order the lines
    // were stored in.
    return QStringLiteral(
               "Select tblEvrakHareketleri.UrunID,tblEvrakHareketleri.Miktari,tblEvrakHareketleri.Fiyati,"
               "tblEvrakHareketleri.Tutari ,COALESCE(tblUrunler.UrunAdi, '") +
           kxSilinmisUrunAdi() +
           QStringLiteral("') As UrunAdi,tblEvrakHareketleri.EvrakID from tblEvrakHareketleri "
                          "left join tblUrunler ON tblEvrakHareketleri.UrunID = tblUrunler.ID where "
                          "tblEvrakHareketleri.EvrakID =:EvrakID order by tblEvrakHareketleri.ID");
}

bool kxSatisListesiAc(KxSorgu &qrSatisListesi, const QDateTime &tarih1, const QDateTime &tarih2)
{
    // The text is assigned only when it differs, so repeated opens on the same query leave its
    // current SQL in place.
    if (qrSatisListesi.sql() != kxSatisListesiSql())
        qrSatisListesi.sqlAta(kxSatisListesiSql());
    return kxDegerlerleAc(qrSatisListesi, {tarih1, tarih2});
}

bool kxSatisHrAc(KxSorgu &qrSatisHr, int evrakID)
{
    if (qrSatisHr.sql() != kxSatisHrSql())
        qrSatisHr.sqlAta(kxSatisHrSql());
    return kxDegerlerleAc(qrSatisHr, {evrakID});
}

bool kxSatisSil(int evrakID)
{
    return kxTekIslemdeCalistir(
        {{QStringLiteral("Delete from tblEvrakHareketleri Where EvrakID=:ID"), {evrakID}},
         {QStringLiteral("Delete from tblEvraklar Where ID=:ID"), {evrakID}}});
}

bool kxTumSatislariSil()
{
    return kxTekIslemdeCalistir({{QStringLiteral("Delete from tblEvrakHareketleri"), {}},
                                 {QStringLiteral("Delete from tblEvraklar"), {}}});
}
