#include "records/satiskayitlari.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/veritabani.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <utility>

QString kxSatisListesiSql()
{
    return QStringLiteral("Select * From tblEvraklar \n"
                          "where UPPER(TahsilatTipi) <> UPPER('Beklemede') and Tarih >=:tarih1\n"
                          "And Tarih <=:tarih2\n"
                          "order by Tarih desc");
}

QString kxSatisHrSql()
{
    return QStringLiteral(
        "Select tblEvrakHareketleri.UrunID,tblEvrakHareketleri.Miktari,tblEvrakHareketleri.Fiyati,"
        "tblEvrakHareketleri.Tutari ,tblUrunler.UrunAdi,tblEvrakHareketleri.EvrakID from tblEvrakHareketleri "
        "left join tblUrunler ON tblEvrakHareketleri.UrunID = tblUrunler.ID where "
        "tblEvrakHareketleri.EvrakID =:EvrakID order by tblEvrakHareketleri.ID");
}

bool kxSatisListesiAc(KxSorgu &qrSatisListesi, const QDateTime &tarih1, const QDateTime &tarih2)
{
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

namespace {

// Runs the statements in one transaction; the failure's text goes to the last error text.
bool tekIslemdeCalistir(const QList<std::pair<QString, QVariantList>> &komutlar)
{
    try {
        QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
        try {
            for (const auto &[sql, degerler] : komutlar) {
                KxSorgu s(nullptr, kxAnaDBAdi);
                s.sqlAta(sql);
                for (int i = 0; i < degerler.size(); ++i)
                    s.parametreAta(i, degerler.at(i));
                s.calistir();
            }
            if (!db.commit())
                throw KxHata(db.lastError().text());
        } catch (...) {
            db.rollback();
            throw;
        }
    } catch (const KxHata &h) {
        kxSonHataAta(h.mesaj());
        return false;
    }
    kxSonHataAta(QString());
    return true;
}

} // namespace

bool kxSatisSil(int evrakID)
{
    return tekIslemdeCalistir(
        {{QStringLiteral("Delete from tblEvrakHareketleri Where EvrakID=:ID"), {evrakID}},
         {QStringLiteral("Delete from tblEvraklar Where ID=:ID"), {evrakID}}});
}

bool kxTumSatislariSil()
{
    return tekIslemdeCalistir({{QStringLiteral("Delete from tblEvrakHareketleri"), {}},
                               {QStringLiteral("Delete from tblEvraklar"), {}}});
}
