#include "sales/satiskaydi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/text/para.h"

#include <QSqlDatabase>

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

namespace {

// A parked document this basket recalled, completed by another till in the meantime. The no-op
// update takes the row's write lock first (on both engines), so the type read after it cannot change
// before this transaction ends.
bool baskaKasaTamamladi(const SatisBelgesi &belge)
{
    if (!kxBeklemedeMi(belge.okunanTahsilatTipi))
        return false;
    KxSorgu s;
    s.sqlAta(QStringLiteral("Update tblEvraklar Set TahsilatTipi=TahsilatTipi Where ID=:ID"));
    s.parametreAta(0, belge.id);
    s.calistir();
    s.sqlAta(QStringLiteral("Select TahsilatTipi From tblEvraklar Where ID=:ID"));
    s.parametreAta(0, belge.id);
    s.ac();
    return !s.bos() && !kxBeklemedeMi(s.deger(0, 0).toString());
}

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
        // A document deleted elsewhere while the basket held it updates nothing, and a parked one that
        // another till completed meanwhile is that till's sale: either way this sale is stored as a new
        // document.
        int id = 0;
        if (belge.id >= 1 && !baskaKasaTamamladi(belge)) {
            try {
                id = kxKayitKaydet(QStringLiteral("tblEvraklar"), QStringLiteral("ID"), belge.id, adlar,
                                   degerler);
                KxSorgu sil;
                sil.sqlAta(QStringLiteral("Delete from tblEvrakHareketleri Where EvrakID=:EvrakID"));
                sil.parametreAta(0, belge.id);
                sil.calistir();
            } catch (const KxKayitBulunamadi &) {
                id = 0;
            }
        }
        if (id == 0)
            id = kxKayitKaydet(QStringLiteral("tblEvraklar"), QStringLiteral("ID"), 0, adlar, degerler);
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

QList<BekleyenSatis> kxBekleyenSatislar()
{
    // Parked documents are "BEKLEMEDE"; the filter compares without regard to letter case.
    KxSorgu &s = kxIsSorgusu1();
    kxSQLDegerlerleAc(s,
                      QStringLiteral("Select ID,GenelToplam,Aciklama From tblEvraklar "
                                     "Where UPPER(TahsilatTipi) = UPPER(:Tip) order by ID desc"),
                      {kxBeklemede});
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
