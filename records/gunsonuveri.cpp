#include "records/gunsonuveri.h"

#include "core/base/kxdurum.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/text/bicim.h"

namespace {

KxSorgu *sorgu(QObject *sahip, const char *ad)
{
    auto *s = new KxSorgu(sahip, kxAnaDBAdi);
    s->setObjectName(QLatin1String(ad));
    return s;
}

// The product's columns of a line; a deleted product is named as such.
QString urunAlanlari()
{
    return QStringLiteral("COALESCE(U.UrunAdi, '(silinmiş ürün)') As UrunAdi, U.Barkodu, U.Grubu, U.Birimi");
}

} // namespace

KxGunSonuVerisi::KxGunSonuVerisi(QObject *parent)
    : QObject(parent), m_cdsKriterler(new KxVeriKumesi(this)), m_qrSatis(sorgu(this, "qrSatis")),
      m_qrSatisHr(sorgu(this, "qrSatisHr")), m_qrSatisToplamlari(sorgu(this, "qrSatisToplamlari")),
      m_qrUrunToplamlari(sorgu(this, "qrUrunToplamlari"))
{
    m_cdsKriterler->setObjectName(QStringLiteral("cdsKriterler"));
    m_cdsKriterler->alanlariTanimla({QStringLiteral("RaporIlkTarihi"), QStringLiteral("RaporSonTarihi")},
                                    {QMetaType::fromType<QDateTime>(), QMetaType::fromType<QDateTime>()});
    m_cdsKriterler->ac();
}

QString KxGunSonuVerisi::bazSql()
{
    // Parked sales are stored as "BEKLEMEDE": compared in Turkish upper case on both engines.
    return QStringLiteral("Select * from TblEvraklar Where Tarih>=:Tarih1 And Tarih<=:Tarih2 And "
                          "UPPER(TahsilatTipi) <> UPPER('Beklemede')");
}

QString KxGunSonuVerisi::satisHrSql()
{
    // A product deleted since still has its lines, so they add up to the payment totals.
    return QStringLiteral("Select SHR.*, ") + urunAlanlari() +
           QStringLiteral(" from TblEvrakHareketleri SHR\n"
                          "Left Join tblUrunler U on U.ID=SHR.UrunID\n"
                          "Where Exists(") +
           bazSql() + QStringLiteral(" And ID=SHR.EvrakID)\nOrder by SHR.EvrakID, SHR.ID");
}

QString KxGunSonuVerisi::satisToplamlariSql()
{
    return QStringLiteral("Select TahsilatTipi, Sum(AraToplam) As AraToplam, Sum(IndirimTutari) As "
                          "IndirimTutari, Sum(GenelToplam) As GenelToplam from tblEvraklar S\n"
                          "Where Exists(") +
           bazSql() +
           QStringLiteral(" And ID=S.ID)\n"
                          "Group By TahsilatTipi\n"
                          "Order by Sum(GenelToplam) Desc");
}

QString KxGunSonuVerisi::urunToplamlariSql()
{
    return QStringLiteral(
               "Select Grubu, UrunAdi, Barkodu, Birimi, SUM(Miktari) As ToplamMiktar, SUM(Tutari) As "
               "ToplamTutar from (Select ") +
           urunAlanlari() +
           QStringLiteral(", SHR.Miktari, SHR.Tutari from tblEvrakHareketleri SHR\n"
                          "Left Join tblUrunler U on U.ID=SHR.UrunID\n"
                          "Where Exists(") +
           bazSql() +
           QStringLiteral(" And ID=SHR.EvrakID)) H\n"
                          "Group by Grubu, UrunAdi, Barkodu, Birimi\n"
                          "Order by SUM(Miktari) Desc, SUM(Tutari) Desc");
}

void KxGunSonuVerisi::yenile(const QDateTime &ilk, const QDateTime &son)
{
    if (m_cdsKriterler->bos())
        m_cdsKriterler->ekle();
    m_cdsKriterler->degerAta(0, 0, ilk);
    m_cdsKriterler->degerAta(0, 1, son);
    m_cdsKriterler->ilk();

    const std::pair<KxSorgu *, QString> sorgular[] = {
        {m_qrSatis, bazSql()},
        {m_qrSatisHr, satisHrSql()},
        {m_qrSatisToplamlari, satisToplamlariSql()},
        {m_qrUrunToplamlari, urunToplamlariSql()},
    };
    for (const auto &[s, sql] : sorgular) {
        s->sqlAta(sql);
        if (kxDegerlerleAc(*s, {ilk, son}))
            kxAlanlariFormatla(*s);
    }
}
