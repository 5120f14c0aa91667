/*
 * Computes the end-of-day data: a one-row criteria table holding the range, the sales documents in
 * that range, their lines joined to products, and two computed tables of totals. yenile drives the
 * whole flow. It stores the range and reopens both queries with the same two parameters. It then
 * groups the sales by payment type and the lines by product, sorts each list and loads it into a
 * KxHesapTablosu in one call. Amounts are summed as KxKurus and quantities as KxMiktar, and they
 * are turned back into plain numbers only when the rows are written.
 */
#include "records/gunsonuveri.h"

#include "core/base/kxdurum.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/text/bicim.h"
#include "records/satiskayitlari.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>

namespace {

KxSorgu *sorgu(QObject *sahip, const char *ad)
{
    // Each query runs on the kxAnaDBAdi connection and is owned by sahip, so it is deleted along
    // with the KxGunSonuVerisi.
    auto *s = new KxSorgu(sahip, kxAnaDBAdi);
    s->setObjectName(QLatin1String(ad));
    return s;
}

} // namespace

// A table of computed rows, filled in one go: its grid is reset once, not told of every row.
class KxHesapTablosu : public KxVeriKumesi
{
public:
    KxHesapTablosu(QObject *sahip, const char *ad, const QStringList &alanlar, const QList<QMetaType> &turler)
        : KxVeriKumesi(sahip)
    {
        setObjectName(QLatin1String(ad));
        alanlariTanimla(alanlar, turler);
        kxAlanlariFormatla(*this);
    }
    // The rows anew, the first current.
    void doldur(QList<QVariantList> satirlar)
    {
        // The field types are read back from the table itself, so callers pass only values, in
        // field order.
        QList<QMetaType> turler;
        for (int a = 0; a < alanSayisi(); ++a)
            turler.append(alanTuru(a));
        sonucAta(alanAdlari(), turler, std::move(satirlar));
    }
};

namespace {

KxKurus kurus(const KxVeriKumesi &k, int satir, int alan)
{
    return KxKurus::liradanYaDaSifir(k.deger(satir, alan).toDouble());
}

QCollator turkceSira()
{
    // Numeric mode compares runs of digits as numbers, so "Kart 2" sorts before "Kart 10".
    QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    c.setNumericMode(true);
    return c;
}

} // namespace

QList<KxTahsilatToplami> kxTahsilatToplamlari(const KxVeriKumesi &satislar)
{
    const int tip = satislar.alanIndeksi(QStringLiteral("TahsilatTipi"));
    const int ara = satislar.alanIndeksi(QStringLiteral("AraToplam"));
    const int indirim = satislar.alanIndeksi(QStringLiteral("IndirimTutari"));
    const int genel = satislar.alanIndeksi(QStringLiteral("GenelToplam"));
    QList<KxTahsilatToplami> toplamlar;
    // sira maps each payment type to its index in toplamlar, so each row adds into its group with
    // one hash lookup; names are compared exactly, case included.
    QHash<QString, qsizetype> sira;
    for (int r = 0; r < satislar.kayitSayisi(); ++r) {
        const QString ad = satislar.deger(r, tip).toString();
        auto i = sira.constFind(ad);
        if (i == sira.cend()) {
            i = sira.insert(ad, toplamlar.size());
            toplamlar.append({ad, {}, {}, {}});
        }
        KxTahsilatToplami &t = toplamlar[*i];
        t.araToplam += kurus(satislar, r, ara);
        t.indirimTutari += kurus(satislar, r, indirim);
        t.genelToplam += kurus(satislar, r, genel);
    }
    const QCollator c = turkceSira();
    // Largest general total first; equal totals fall back to Turkish alphabetical order. For
    // example, rows Nakit 100, Kart 50 and Nakit 30 give Nakit 130, then Kart 50.
    std::sort(toplamlar.begin(), toplamlar.end(),
              [&c](const KxTahsilatToplami &a, const KxTahsilatToplami &b) {
                  if (a.genelToplam != b.genelToplam)
                      return a.genelToplam > b.genelToplam;
                  return c.compare(a.tahsilatTipi, b.tahsilatTipi) < 0;
              });
    return toplamlar;
}

QList<KxUrunToplami> kxUrunToplamlari(const KxVeriKumesi &satirlar)
{
    const int grubu = satirlar.alanIndeksi(QStringLiteral("Grubu"));
    const int urunAdi = satirlar.alanIndeksi(QStringLiteral("UrunAdi"));
    const int barkodu = satirlar.alanIndeksi(QStringLiteral("Barkodu"));
    const int birimi = satirlar.alanIndeksi(QStringLiteral("Birimi"));
    const int miktari = satirlar.alanIndeksi(QStringLiteral("Miktari"));
    const int tutari = satirlar.alanIndeksi(QStringLiteral("Tutari"));
    QList<KxUrunToplami> toplamlar;
    // A product is keyed by its group, name, barcode and unit as text. Lines of deleted products
    // all get the same name from satisHrSql and empty other fields, so they merge into one total.
    QHash<QStringList, qsizetype> sira;
    for (int r = 0; r < satirlar.kayitSayisi(); ++r) {
        const QVariantList s = satirlar.satir(r);
        const QStringList anahtar{s.value(grubu).toString(), s.value(urunAdi).toString(),
                                  s.value(barkodu).toString(), s.value(birimi).toString()};
        auto i = sira.constFind(anahtar);
        if (i == sira.cend()) {
            i = sira.insert(anahtar, toplamlar.size());
            toplamlar.append({s.value(grubu), s.value(urunAdi), s.value(barkodu), s.value(birimi), {}, {}});
        }
        KxUrunToplami &t = toplamlar[*i];
        t.toplamMiktar = t.toplamMiktar + KxMiktar::sayidanYaDaSifir(s.value(miktari).toDouble());
        t.toplamTutar += KxKurus::liradanYaDaSifir(s.value(tutari).toDouble());
    }
    const QCollator c = turkceSira();
    // Rows are ordered by quantity, then amount, both descending, then by name, barcode, and group
    // with unit, in Turkish collation; the last step gives equal rows a fixed order.
    std::sort(toplamlar.begin(), toplamlar.end(), [&c](const KxUrunToplami &a, const KxUrunToplami &b) {
        if (a.toplamMiktar != b.toplamMiktar)
            return a.toplamMiktar > b.toplamMiktar;
        if (a.toplamTutar != b.toplamTutar)
            return a.toplamTutar > b.toplamTutar;
        if (const int k = c.compare(a.urunAdi.toString(), b.urunAdi.toString()))
            return k < 0;
        if (const int k = c.compare(a.barkodu.toString(), b.barkodu.toString()))
            return k < 0;
        return c.compare(a.grubu.toString() + a.birimi.toString(), b.grubu.toString() + b.birimi.toString()) <
               0;
    });
    return toplamlar;
}

KxGunSonuVerisi::KxGunSonuVerisi(QObject *parent)
    : QObject(parent), m_cdsKriterler(new KxVeriKumesi(this)), m_qrSatis(sorgu(this, "qrSatis")),
      m_qrSatisHr(sorgu(this, "qrSatisHr")),
      m_qrSatisToplamlari(new KxHesapTablosu(this, "qrSatisToplamlari",
                                             {QStringLiteral("TahsilatTipi"), QStringLiteral("AraToplam"),
                                              QStringLiteral("IndirimTutari"), QStringLiteral("GenelToplam")},
                                             {QMetaType::fromType<QString>(), QMetaType::fromType<double>(),
                                              QMetaType::fromType<double>(), QMetaType::fromType<double>()})),
      m_qrUrunToplamlari(new KxHesapTablosu(
          this, "qrUrunToplamlari",
          {QStringLiteral("Grubu"), QStringLiteral("UrunAdi"), QStringLiteral("Barkodu"),
           QStringLiteral("Birimi"), QStringLiteral("ToplamMiktar"), QStringLiteral("ToplamTutar")},
          {QMetaType::fromType<QString>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
           QMetaType::fromType<QString>(), QMetaType::fromType<double>(), QMetaType::fromType<double>()}))
{
    m_cdsKriterler->setObjectName(QStringLiteral("cdsKriterler"));
    // This single row of the range is what the report reads as its criteria; yenile adds it on
    // first use.
    m_cdsKriterler->alanlariTanimla({QStringLiteral("RaporIlkTarihi"), QStringLiteral("RaporSonTarihi")},
                                    {QMetaType::fromType<QDateTime>(), QMetaType::fromType<QDateTime>()});
    m_cdsKriterler->ac();
}

KxVeriKumesi *KxGunSonuVerisi::qrSatisToplamlari() const
{
    return m_qrSatisToplamlari;
}

KxVeriKumesi *KxGunSonuVerisi::qrUrunToplamlari() const
{
    return m_qrUrunToplamlari;
}

// Both ends are inclusive; TGunSonu passes an end stretched to .999 of its last second.
QString KxGunSonuVerisi::bazSql()
{
    // Parked sales are stored as "BEKLEMEDE": compared in Turkish upper case on both engines.
    return QStringLiteral("Select * from TblEvraklar Where Tarih>=:Tarih1 And Tarih<=:Tarih2 And "
                          "UPPER(TahsilatTipi) <> UPPER('Beklemede')");
}

// The lines belong to documents that pass bazSql with the same :Tarih1 and :Tarih2, so both
// queries cover the same sales.
QString KxGunSonuVerisi::satisHrSql()
{
    // A product deleted since still has its lines, so they add up to the payment totals.
    return QStringLiteral("Select SHR.*, COALESCE(U.UrunAdi, '") + kxSilinmisUrunAdi() +
           QStringLiteral("') As UrunAdi, U.Barkodu, U.Grubu, U.Birimi from TblEvrakHareketleri SHR\n"
                          "Left Join tblUrunler U on U.ID=SHR.UrunID\n"
                          "Where Exists(") +
           bazSql() + QStringLiteral(" And ID=SHR.EvrakID)\nOrder by SHR.EvrakID, SHR.ID");
}

void KxGunSonuVerisi::yenile(const QDateTime &ilk, const QDateTime &son)
{
    // ekle runs only the first time; later refreshes overwrite row 0.
    if (m_cdsKriterler->bos())
        m_cdsKriterler->ekle();
    m_cdsKriterler->degerAta(0, 0, ilk);
    m_cdsKriterler->degerAta(0, 1, son);
    m_cdsKriterler->ilk();

    // Nothing of the range before stays beside the new one: a refresh that fails part-way leaves
    // every dataset closed, so the grids show nothing and the next report refreshes first.
    m_qrSatis->kapat();
    m_qrSatisHr->kapat();
    // qrSatis may already be open when qrSatisHr throws, so the guard closes it, leaving the grids
    // and the next report to see the failure.
    auto yarimKaldi = qScopeGuard([this] {
        m_qrSatis->kapat();
        m_qrSatisToplamlari->kapat();
        m_qrUrunToplamlari->kapat();
    });
    for (const auto &[s, sql] : {std::pair{m_qrSatis, bazSql()}, std::pair{m_qrSatisHr, satisHrSql()}}) {
        s->sqlAta(sql);
        // Fields are formatted only when kxDegerlerleAc reports that the query opened.
        if (kxDegerlerleAc(*s, {ilk, son}))
            kxAlanlariFormatla(*s);
    }
    // From here on, both queries opened without throwing.
    yarimKaldi.dismiss();

    // If qrSatis stays closed without an exception, both totals are still emptied.
    if (!m_qrSatis->acik()) {
        m_qrSatisToplamlari->kapat();
        m_qrUrunToplamlari->kapat();
        return;
    }
    QList<QVariantList> satirlar;
    for (const KxTahsilatToplami &t : kxTahsilatToplamlari(*m_qrSatis))
        satirlar.append({t.tahsilatTipi, t.araToplam.lira(), t.indirimTutari.lira(), t.genelToplam.lira()});
    m_qrSatisToplamlari->doldur(satirlar);
    satirlar.clear();
    for (const KxUrunToplami &t : kxUrunToplamlari(*m_qrSatisHr))
        satirlar.append(
            {t.grubu, t.urunAdi, t.barkodu, t.birimi, t.toplamMiktar.sayi(), t.toplamTutar.lira()});
    m_qrUrunToplamlari->doldur(satirlar);
}
