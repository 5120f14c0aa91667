#include "sales/satiskaydi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/settings/ayarlar.h"
#include "core/text/para.h"

#include <QSqlDatabase>
#include <QSysInfo>

KxKurus SatisBelgesi::araToplam() const
{
    KxKurus s;
    for (const SatisSatiri &satir : satirlar)
        s += satir.tutar();
    return s;
}

QString kxSatisBelgesiHatasi(const SatisBelgesi &belge)
{
    if (belge.satirlar.isEmpty())
        return QStringLiteral("Satışta miktarı girilmiş ürün yok !");
    for (const SatisSatiri &s : belge.satirlar) {
        if (!kxMiktarGecerli(s.miktar) || s.miktar.sifirMi() || !kxFiyatGecerli(s.fiyat))
            return QStringLiteral("Satışta geçersiz miktar, fiyat veya tutar var !");
    }
    if (belge.indirim < KxKurus() || belge.genelToplam() < KxKurus())
        return QStringLiteral("İndirim tutarı ara toplamdan büyük olamaz !");
    return {};
}

bool kxBeklemedeMi(const QString &tahsilatTipi)
{
    return tahsilatTipi.compare(kxBeklemede, Qt::CaseInsensitive) == 0;
}

KxSatisBaskaKasadaDegisti::KxSatisBaskaKasadaDegisti(int id)
    : KxHata(QStringLiteral("Fiş No: %1, bu kasada açıldıktan sonra başka bir kasada tamamlanmış veya "
                            "değiştirilmiş; bu sepet onun üzerine kaydedilmedi.")
                 .arg(id)),
      m_id(id)
{}

KxKasa kxBuKasa()
{
    return {kxAyarOku(QStringLiteral("KasaAdi"), QSysInfo::machineHostName()), kxCalismaKimligi()};
}

namespace {

// Now in whole seconds on the database's clock: the tills' own clocks need not agree.
QString simdiSql()
{
    return kxAnaMotor() == KxMotor::SQLite
               ? QStringLiteral("CAST(strftime('%s','now') AS INTEGER)")
               : QStringLiteral("CAST(EXTRACT(EPOCH FROM CURRENT_TIMESTAMP) AS BIGINT)");
}

// A parked document this till may take: nobody holds it, this run does, or the hold ran out.
QString serbestKosulu()
{
    return QStringLiteral("(AcanOturum IS NULL OR AcanOturum = :Oturum OR AcilisZamani < ") + simdiSql() +
           QStringLiteral(" - :Sure)");
}

const QString sahiplikYok = QStringLiteral("AcanKasa=NULL, AcanOturum=NULL, AcilisZamani=NULL");

} // namespace

int kxSatisKaydet(const SatisBelgesi &belge)
{
    const QString gecersiz = kxSatisBelgesiHatasi(belge);
    if (!gecersiz.isEmpty())
        throw KxHata(gecersiz);
    QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
    try {
        const QStringList adlar{QStringLiteral("Tarih"),       QStringLiteral("Aciklama"),
                                QStringLiteral("AraToplam"),   QStringLiteral("IndirimTutari"),
                                QStringLiteral("GenelToplam"), QStringLiteral("TahsilatTipi"),
                                QStringLiteral("EvrakTuru")};
        const QVariantList degerler{belge.tarih,
                                    belge.aciklama,
                                    belge.araToplam().lira(),
                                    belge.indirim.lira(),
                                    belge.genelToplam().lira(),
                                    belge.tahsilatTipi,
                                    kxSatisEvrakTuru};
        // The header is written first: its row lock makes a second till completing the same document
        // wait until this one commits, and only then delete the lines, this till's among them. Deleting
        // first would miss lines not yet committed and leave both tills' lines under one header.
        // The change number is compared in the same statement that takes the lock, so of two tills that
        // read the same document only the first to store it passes; the other finds it changed. A
        // document deleted elsewhere while the basket held it updates nothing and is stored anew.
        int id = 0;
        if (belge.id >= 1) {
            KxSorgu kilit;
            kilit.sqlAta(QStringLiteral("Update tblEvraklar Set DegisiklikNo=DegisiklikNo+1, ") +
                         sahiplikYok + QStringLiteral(" Where ID=:ID And DegisiklikNo=:Okunan"));
            kilit.parametreAta(0, belge.id);
            kilit.parametreAta(1, belge.okunanDegisiklikNo);
            if (kilit.calistir() == 1) {
                id = kxKayitKaydet(QStringLiteral("tblEvraklar"), QStringLiteral("ID"), belge.id, adlar,
                                   degerler);
                KxSorgu sil;
                sil.sqlAta(QStringLiteral("Delete from tblEvrakHareketleri Where EvrakID=:EvrakID"));
                sil.parametreAta(0, belge.id);
                sil.calistir();
            } else if (kxSQLDegerlerleAc(kilit, QStringLiteral("Select ID From tblEvraklar Where ID=:ID"),
                                         {belge.id})) {
                throw KxSatisBaskaKasadaDegisti(belge.id);
            }
        }
        if (id == 0) {
            // A receipt of its own belongs to the day it is completed, not to the document it came from.
            QVariantList yeni = degerler;
            if (belge.id >= 1)
                yeni[0] = QDateTime::currentDateTime();
            id = kxKayitKaydet(QStringLiteral("tblEvraklar"), QStringLiteral("ID"), 0, adlar, yeni);
        }
        // One prepared statement, bound once per line.
        KxSorgu satir;
        satir.sqlAta(
            QStringLiteral("INSERT INTO tblEvrakHareketleri(EvrakID,UrunID,Miktari,Fiyati,Tutari,KdvOrani) "
                           "VALUES(:EvrakID,:UrunID,:Miktari,:Fiyati,:Tutari,0)"));
        for (const SatisSatiri &s : belge.satirlar) {
            satir.parametreAta(0, id);
            satir.parametreAta(1, s.urunId);
            satir.parametreAta(2, s.miktar.sayi());
            satir.parametreAta(3, s.fiyat.lira());
            satir.parametreAta(4, s.tutar().lira());
            satir.calistir();
        }
        kxIslemOnayla(db, kxAnaDBAdi);
        return id;
    } catch (...) {
        db.rollback();
        throw;
    }
}

QString kxOncekiTahsilatTipi(int id)
{
    KxSorgu &s = kxIsSorgusu1();
    kxSQLDegerlerleAc(s, QStringLiteral("Select TahsilatTipi from tblEvraklar Where ID=:ID"), {id});
    return s.bos() ? QString() : s.deger(QStringLiteral("TahsilatTipi")).toString();
}

int kxSonTamamlananSatis()
{
    KxSorgu &s = kxIsSorgusu1();
    kxSQLDegerlerleAc(
        s,
        QStringLiteral("Select ID From tblEvraklar Where NOT (UPPER(TahsilatTipi) = UPPER(:Tip)) "
                       "order by ID desc LIMIT 1"),
        {kxBeklemede});
    return s.bos() ? 0 : s.deger(QStringLiteral("ID")).toInt();
}

QList<BekleyenSatis> kxBekleyenSatislar(const KxKasa &kasa)
{
    // Parked documents are "BEKLEMEDE"; the filter compares without regard to letter case. One that
    // another till has recalled is that till's until it lets go.
    KxSorgu &s = kxIsSorgusu1();
    kxSQLDegerlerleAc(s,
                      QStringLiteral("Select ID,GenelToplam,Aciklama From tblEvraklar "
                                     "Where UPPER(TahsilatTipi) = UPPER(:Tip) And ") +
                          serbestKosulu() + QStringLiteral(" order by ID desc"),
                      {kxBeklemede, kasa.oturum, kxBeklemeSahiplikSuresiSn});
    QList<BekleyenSatis> liste;
    for (int i = 0; i < s.kayitSayisi(); ++i)
        liste.append({s.deger(i, QStringLiteral("ID")).toInt(),
                      KxKurus::liradanYaDaSifir(s.deger(i, QStringLiteral("GenelToplam")).toDouble()),
                      s.deger(i, QStringLiteral("Aciklama")).toString()});
    return liste;
}

KayitliSatis kxKayitliSatisOku(int id)
{
    KayitliSatis satis;
    KxSorgu &sorgu = kxIsSorgusu1();
    if (!kxSQLDegerlerleAc(sorgu, QStringLiteral("Select * From tblEvraklar Where ID=:ID"), {id}))
        return satis;
    satis.id = sorgu.deger(QStringLiteral("ID")).toInt();
    satis.aciklama = sorgu.deger(QStringLiteral("Aciklama")).toString();
    satis.indirim = KxKurus::liradanYaDaSifir(sorgu.deger(QStringLiteral("IndirimTutari")).toDouble());
    satis.tarih = sorgu.deger(QStringLiteral("Tarih")).toDateTime();
    satis.tahsilatTipi = sorgu.deger(QStringLiteral("TahsilatTipi")).toString();
    satis.degisiklikNo = sorgu.deger(QStringLiteral("DegisiklikNo")).toInt();
    // The current product names, as the basket shows them; the header's values are taken above.
    kxSQLDegerlerleAc(
        sorgu,
        QStringLiteral("Select h.UrunID, u.UrunAdi, h.Miktari, h.Fiyati From tblEvrakHareketleri h "
                       "Left Join tblUrunler u On u.ID=h.UrunID Where h.EvrakID=:ID Order By h.ID"),
        {id});
    for (int i = 0; i < sorgu.kayitSayisi(); ++i)
        satis.satirlar.append(
            {sorgu.deger(i, QStringLiteral("UrunID")).toInt(),
             sorgu.deger(i, QStringLiteral("UrunAdi")).toString(),
             KxMiktar::sayidanYaDaSifir(sorgu.deger(i, QStringLiteral("Miktari")).toDouble()),
             KxKurus::liradanYaDaSifir(sorgu.deger(i, QStringLiteral("Fiyati")).toDouble())});
    return satis;
}

KayitliSatis kxBekleyenSatisiAl(int id, const KxKasa &kasa)
{
    QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
    try {
        // One statement takes the hold and checks that it is free: of two tills only one gets it.
        KxSorgu s;
        s.sqlAta(QStringLiteral("Update tblEvraklar Set AcanKasa=:Ad, AcanOturum=:Oturum, AcilisZamani=") +
                 simdiSql() + QStringLiteral(" Where ID=:ID And UPPER(TahsilatTipi) = UPPER(:Tip) And ") +
                 serbestKosulu());
        s.parametreAta(QStringLiteral("Ad"), kasa.ad);
        s.parametreAta(QStringLiteral("Oturum"), kasa.oturum);
        s.parametreAta(QStringLiteral("ID"), id);
        s.parametreAta(QStringLiteral("Tip"), kxBeklemede);
        s.parametreAta(QStringLiteral("Sure"), kxBeklemeSahiplikSuresiSn);
        if (s.calistir() != 1) {
            QString neden;
            if (!kxSQLDegerlerleAc(
                    s, QStringLiteral("Select TahsilatTipi, AcanKasa From tblEvraklar Where ID=:ID"), {id}))
                neden = QStringLiteral("Fiş No: %1 bulunamadı; başka bir kasada silinmiş olabilir.").arg(id);
            else if (!kxBeklemedeMi(s.deger(0, 0).toString()))
                neden =
                    QStringLiteral("Fiş No: %1 artık beklemede değil; başka bir kasada tamamlanmış.").arg(id);
            else if (s.deger(0, 1).toString().isEmpty())
                neden = QStringLiteral("Fiş No: %1 şu anda başka bir kasada açık; orada tamamlanınca ya da "
                                       "bırakılınca alınabilir.")
                            .arg(id);
            else
                neden = QStringLiteral("Fiş No: %1 şu anda \"%2\" kasasında açık; orada tamamlanınca ya da "
                                       "bırakılınca alınabilir.")
                            .arg(id)
                            .arg(s.deger(0, 1).toString());
            throw KxHata(neden);
        }
        KayitliSatis satis = kxKayitliSatisOku(id);
        kxIslemOnayla(db, kxAnaDBAdi);
        return satis;
    } catch (...) {
        db.rollback();
        throw;
    }
}

void kxBekleyenSatisiBirak(int id, const KxKasa &kasa)
{
    // A connection known to be down is not dialled again for this: the hold runs out by itself.
    if (kxBaglantiKoptuIsaretli(kxAnaDBAdi))
        return;
    QString hata;
    kxSQLDegerlerleCalistir(nullptr,
                            QStringLiteral("Update tblEvraklar Set ") + sahiplikYok +
                                QStringLiteral(" Where ID=:ID And AcanOturum=:Oturum"),
                            {id, kasa.oturum}, hata);
}

void kxKasaninEskiSahiplikleriniBirak(const KxKasa &kasa)
{
    // The name alone proves nothing: another till may run under it. Only a run that no longer runs
    // lets go; a run that ended never comes back, so nothing is freed from under a living till.
    try {
        KxSorgu s;
        kxSQLDegerlerleAc(s,
                          QStringLiteral("Select Distinct AcanOturum From tblEvraklar "
                                         "Where AcanKasa=:Ad And AcanOturum<>:Oturum"),
                          {kasa.ad, kasa.oturum});
        QStringList bitenler;
        for (int i = 0; i < s.kayitSayisi(); ++i) {
            const QString oturum = s.deger(i, 0).toString();
            if (!kxCalismaCanli(oturum))
                bitenler << oturum;
        }
        for (const QString &oturum : std::as_const(bitenler)) {
            QString hata;
            kxSQLDegerlerleCalistir(nullptr,
                                    QStringLiteral("Update tblEvraklar Set ") + sahiplikYok +
                                        QStringLiteral(" Where AcanKasa=:Ad And AcanOturum=:Oturum"),
                                    {kasa.ad, oturum}, hata);
        }
    } catch (const KxHata &h) {
        // The holds run out by themselves.
        kxSonHataAta(h.mesaj());
    }
}
