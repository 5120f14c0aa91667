/*
 * Lays a report template out over its datasets as prepared pages of items placed in millimetres.
 * For each template page a Duzenleyici opens a page with its page headers and any repeating data
 * headers, then prints the report-title bands, then each top-level data band with its headers,
 * group bands, detail bands and footers, and then the summary bands. It closes each page with its
 * page footers. The same object is the expression context: fields read the row held in m_satirlar,
 * totals walk a group's rows or the whole dataset, and Page#, TotalPages# and Line# come from the
 * pass's counters. kxRaporDuzenle runs the pass a second time, with the final page count, when any
 * object text mentions TotalPages#.
 */
#include "core/report/raporduzeni.h"

#include "core/base/kxhata.h"
#include "core/base/temarenkleri.h"
#include "core/db/verikumesi.h"
#include "core/report/raporbarkod.h"
#include "core/report/raporifade.h"

#include <QFontMetricsF>
#include <QHash>
#include <QScopeGuard>

#include <limits>

namespace {

// Text is measured at this resolution; painting uses the same inner padding.
constexpr double olcumDpi = 300.0;
constexpr double icBosluk = 0.5; // mm left and right of a text

// Trims whitespace and drops one enclosing pair of square brackets, so "  [Orders."Id"]  " parses
// as Orders."Id".
QString koseliAyikla(QString s)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// One layout pass, and the context in which every expression of that pass is evaluated. m_sonuc
// and both parse caches only grow, so each pass needs a fresh object.
class Duzenleyici : public KxIfadeBaglami
{
public:
    Duzenleyici(const KxRapor &rapor, const QList<KxRaporVeriKumesi> &veriler, const QDateTime &simdi,
                int toplamSayfa)
        : m_rapor(rapor), m_veriler(veriler), m_simdi(simdi), m_toplamSayfa(toplamSayfa)
    {}

    // Bands are swept three times per page, whatever their order in the list: report titles, then
    // data bands without an ustBant, then summaries. Headers, footers, groups and detail bands
    // print only through veriBandiBas.
    KxHazirRapor calistir()
    {
        m_sonuc.baslik = m_rapor.baslik;
        // The result starts with the template's own problems; sorunEkle later adds only sentences
        // that are not yet listed.
        m_sonuc.sorunlar = kxSablonSorunlari(m_rapor);
        for (const KxRaporSayfasi &p : m_rapor.sayfalar) {
            m_p = &p;
            yeniSayfa();
            for (const KxRaporBandi &b : p.bantlar) {
                if (b.tur == KxBantTuru::RaporBasligi)
                    bantBas(b);
            }
            for (const KxRaporBandi &b : p.bantlar) {
                if (b.tur == KxBantTuru::Veri && b.ustBant.isEmpty())
                    veriBandiBas(b);
            }
            for (const KxRaporBandi &b : p.bantlar) {
                if (b.tur == KxBantTuru::Ozet)
                    bantBas(b);
            }
            sayfayiBitir();
        }
        // A template without pages still gives one blank 210 × 297 mm page, so painting and
        // preview always have a page to show.
        if (m_sonuc.sayfalar.isEmpty())
            m_sonuc.sayfalar.append(KxHazirSayfa{QSizeF(210, 297), {}});
        return m_sonuc;
    }

    // KxIfadeBaglami
    QVariant alanDegeri(const QString &veriKumesi, const QString &alan) override
    {
        // An unknown dataset or field throws KxIfadeHatasi; ogeler turns that into a red error
        // item in the object's place.
        KxVeriKumesi *k = bilinenKume(veriKumesi);
        if (k->alanIndeksi(alan) < 0)
            throw KxIfadeHatasi(QStringLiteral("Bilinmeyen alan: %1.\"%2\"").arg(veriKumesi, alan));
        const auto it = m_satirlar.constFind(veriKumesi.toLower());
        // Inside a data band this is the row being printed; outside one it is the dataset's
        // current record. A negative row falls back to row 0.
        int satir = it != m_satirlar.constEnd() ? *it : k->kayitNo();
        if (satir < 0)
            satir = 0;
        return k->deger(satir, alan);
    }

    QString alanFormati(const QString &veriKumesi, const QString &alan) override
    {
        KxVeriKumesi *k = kume(veriKumesi);
        return k ? k->alanFormati(alan) : QString();
    }

    // Page# is the count of pages opened so far, which is the current page's 1-based number
    // because yeniSayfa appends the page before placing anything on it. TotalPages# is 0 in the
    // first pass.
    QVariant degisken(const QString &ad) override
    {
        if (ad == QLatin1String("Page#"))
            return qlonglong(m_sonuc.sayfalar.size());
        if (ad == QLatin1String("TotalPages#"))
            return qlonglong(m_toplamSayfa);
        if (ad == QLatin1String("Line#"))
            return qlonglong(m_satirNo);
        if (ad == QLatin1String("Date"))
            return m_simdi.date();
        if (ad == QLatin1String("Time"))
            return m_simdi.time();
        return {};
    }

    // Evaluates the argument once per row, with that row set as the dataset's printed row. If the
    // argument reads no field, COUNT gives 0 and the other functions give a null value.
    QVariant toplam(const QString &fonksiyon, const KxIfade &arguman) override
    {
        const QStringList kumeler = arguman.veriKumeleri();
        if (kumeler.isEmpty())
            return fonksiyon == QLatin1String("COUNT") ? QVariant(0) : QVariant();
        // Inside a group or data footer the rows of that group; otherwise every row of the dataset.
        QString ad;
        QList<int> satirlar;
        // The scope is set by altlikBas. For example, a group footer over rows 3, 4 and 5 of
        // Orders makes SUM(Orders."Amount") add only those three rows.
        if (m_kapsam && kumeler.contains(m_kapsam->veriKumesi, Qt::CaseInsensitive)) {
            ad = m_kapsam->veriKumesi;
            satirlar = m_kapsam->satirlar;
        } else {
            // Only the first dataset named in the argument is walked; any other dataset keeps its
            // printed or current row.
            ad = kumeler.first();
            KxVeriKumesi *k = bilinenKume(ad);
            for (int i = 0; i < k->kayitSayisi(); ++i)
                satirlar.append(i);
        }
        const QString anahtar = ad.toLower();
        const bool oncekiVar = m_satirlar.contains(anahtar);
        const int onceki = m_satirlar.value(anahtar, -1);
        // The row being printed is put back however the walk ends, an error included.
        const auto geriKoy = qScopeGuard([&] {
            if (oncekiVar)
                m_satirlar[anahtar] = onceki;
            else
                m_satirlar.remove(anahtar);
        });
        double toplamDeger = 0;
        bool tamSayi = true;
        qlonglong sayi = 0;
        QVariant enKucuk, enBuyuk;
        for (int s : satirlar) {
            m_satirlar[anahtar] = s;
            const QVariant v = arguman.hesapla(*this);
            // Null and invalid values are skipped: they count for nothing and never become the
            // minimum or maximum.
            if (v.isNull() || !v.isValid())
                continue;
            ++sayi;
            // One floating value turns SUM into a double. For example, 2 and 3 sum to the integer
            // 5, while 2 and 2.5 sum to 4.5.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                tamSayi = false;
            toplamDeger += v.toDouble();
            if (!enKucuk.isValid() || QVariant::compare(v, enKucuk) == QPartialOrdering::Less)
                enKucuk = v;
            if (!enBuyuk.isValid() || QVariant::compare(v, enBuyuk) == QPartialOrdering::Greater)
                enBuyuk = v;
        }
        if (fonksiyon == QLatin1String("COUNT"))
            return sayi;
        if (fonksiyon == QLatin1String("SUM"))
            return tamSayi ? QVariant(qlonglong(toplamDeger)) : QVariant(toplamDeger);
        // AVG over no values is null rather than a division by zero.
        if (fonksiyon == QLatin1String("AVG"))
            return sayi ? QVariant(toplamDeger / double(sayi)) : QVariant();
        if (fonksiyon == QLatin1String("MIN"))
            return enKucuk;
        // MAX, and any other function name, returns the largest value.
        return enBuyuk;
    }

private:
    // The dataset and rows that totals use while a group or data footer prints.
    struct Kapsam
    {
        QString veriKumesi;
        QList<int> satirlar;
    };

    // Looks the dataset up by report name, ignoring case; the first match wins, and the result is
    // null when no name matches.
    KxVeriKumesi *kume(const QString &ad) const
    {
        for (const KxRaporVeriKumesi &v : m_veriler) {
            if (v.ad.compare(ad, Qt::CaseInsensitive) == 0)
                return v.kume;
        }
        return nullptr;
    }

    KxVeriKumesi *bilinenKume(const QString &ad) const
    {
        KxVeriKumesi *k = kume(ad);
        if (!k)
            throw KxIfadeHatasi(QStringLiteral("Bilinmeyen veri kümesi: %1").arg(ad));
        return k;
    }

    // Stops an error that repeats on every row from being listed more than once.
    void sorunEkle(const QString &sorun)
    {
        if (!m_sonuc.sorunlar.contains(sorun))
            m_sonuc.sorunlar.append(sorun);
    }

    // A group's condition: an error is said in the list and counts as no value.
    QVariant grupKosulu(const KxRaporBandi &grup)
    {
        try {
            return ifade(grup.kosul).hesapla(*this);
        } catch (const KxIfadeHatasi &h) {
            sorunEkle(QStringLiteral("\"%1\" bandının grup koşulu: %2").arg(grup.ad, h.mesaj()));
            return {};
        }
    }

    // Each distinct object text is parsed once per pass. A parse error (KxHata) thrown by the
    // constructor leaves the layout uncaught.
    const KxMetinSablonu &sablon(const QString &metin)
    {
        auto it = m_sablonlar.find(metin);
        if (it == m_sablonlar.end())
            it = m_sablonlar.insert(metin, KxMetinSablonu(metin));
        return *it;
    }

    // Caches parsed expressions the same way, after their enclosing brackets are stripped.
    const KxIfade &ifade(const QString &metin)
    {
        auto it = m_ifadeler.find(metin);
        if (it == m_ifadeler.end())
            it = m_ifadeler.insert(metin, KxIfade(koseliAyikla(metin)));
        return *it;
    }

    // Total height of the page-footer bands, which is kept free at the bottom of every fixed-size
    // page.
    double sayfaAltligiYuksekligi() const
    {
        double h = 0;
        for (const KxRaporBandi &b : m_p->bantlar) {
            if (b.tur == KxBantTuru::SayfaAltligi)
                h += b.yukseklik;
        }
        return h;
    }

    // Closes the open page first, so its footer lands before the new page starts.
    void yeniSayfa()
    {
        if (m_sayfaAcik)
            sayfayiBitir();
        m_sonuc.sayfalar.append(KxHazirSayfa{QSizeF(m_p->kagitGenisligi(), m_p->kagitYuksekligi()), {}});
        m_sayfaAcik = true;
        m_y = m_p->ustKenar;
        // On a continuous page bands never break. Otherwise, for example, 297 mm paper with a 10
        // mm bottom margin and 15 mm of footers gives a lower limit of 272 mm.
        m_altSinir = m_p->surekli ? std::numeric_limits<double>::max()
                                  : m_p->kagitYuksekligi() - m_p->altKenar - sayfaAltligiYuksekligi();
        // Cleared so that the first band on a page is placed even when it is taller than the
        // space. Without this, bantBas would break pages endlessly.
        m_sayfadaVeriVar = false;
        for (const KxRaporBandi &b : m_p->bantlar) {
            if (b.tur == KxBantTuru::SayfaBasligi)
                yerlestir(b);
        }
        // Data headers marked herSayfada whose data band is still printing repeat under the page
        // header on each new page.
        const auto basliklar = m_tekrarlar;
        for (const KxRaporBandi *b : basliklar)
            yerlestir(*b);
    }

    void sayfayiBitir()
    {
        if (!m_sayfaAcik)
            return;
        m_sayfaAcik = false;
        // On fixed pages the footers move to the bottom edge; on a continuous page they follow the
        // last band.
        if (!m_p->surekli)
            m_y = m_p->kagitYuksekligi() - m_p->altKenar - sayfaAltligiYuksekligi();
        for (const KxRaporBandi &b : m_p->bantlar) {
            if (b.tur == KxBantTuru::SayfaAltligi)
                yerlestir(b);
        }
        if (m_p->surekli)
            m_sonuc.sayfalar.last().boyut.setHeight(m_y + m_p->altKenar);
    }

    // The band's items at the current position, and the band's height (grown for stretching text).
    QList<KxHazirOge> ogeler(const KxRaporBandi &b, double *yukseklik)
    {
        QList<KxHazirOge> liste;
        double h = b.yukseklik;
        const double x0 = m_p->solKenar;
        for (const KxRaporNesnesi &n : b.nesneler) {
            // Object rectangles are relative to the band; they are shifted by the left margin and
            // the current y.
            const QRectF alan = n.alan.translated(x0, m_y);
            try {
                nesneOgeleri(n, alan, liste, h);
            } catch (const KxIfadeHatasi &hata) {
                // Only a missing value is caught here. The object prints its reason instead, and
                // the other objects of the band still print.
                liste.append(kxHataOgesi(n, alan, hata.mesaj()));
                sorunEkle(QStringLiteral("\"%1\" bandındaki \"%2\": %3").arg(b.ad, n.ad, hata.mesaj()));
            }
        }
        *yukseklik = h;
        return liste;
    }

    // Appends the object's items; throws KxIfadeHatasi, having appended nothing, when it has no value.
    void nesneOgeleri(const KxRaporNesnesi &n, const QRectF &alan, QList<KxHazirOge> &liste, double &h)
    {
        KxHazirOge o = kxHazirOge(n, alan);
        switch (n.tur) {
        case KxNesneTuru::Metin:
            o.metin = sablon(n.metin).hesapla(*this, n.format, &o.deger, &o.format);
            if (n.uzayabilir) {
                // Stretching text grows its own rectangle and the band. For example, an object at
                // y = 2 mm whose text needs 12 mm makes the band at least 14 mm high.
                const double gereken = kxMetinYuksekligi(o, o.alan.width());
                if (gereken > o.alan.height()) {
                    o.alan.setHeight(gereken);
                    h = std::max(h, n.alan.y() + gereken);
                }
            }
            break;
        case KxNesneTuru::Resim:
            // Embedded picture data wins over a picture field. The field's value must be a byte
            // array, otherwise the item has no picture.
            if (!n.resimVerisi.isEmpty()) {
                o.resim = QImage::fromData(n.resimVerisi);
            } else if (!n.resimAlani.trimmed().isEmpty()) {
                const QVariant v = ifade(n.resimAlani).hesapla(*this);
                if (v.typeId() == QMetaType::QByteArray)
                    o.resim = QImage::fromData(v.toByteArray());
            }
            break;
        case KxNesneTuru::Barkod: {
            const QString veri = sablon(n.metin).hesapla(*this, QString());
            QList<KxHazirOge> yazilar;
            QString neden;
            // The barcode routine fills the bar rectangles and any human-readable text items; the
            // text items are appended after the bar item.
            if (!kxBarkodOlustur(n.barkodTuru, veri, n.barkodYazisi, o.alan, n.yaziTipi, &o.cubuklar,
                                 &yazilar, &neden))
                throw KxIfadeHatasi(QStringLiteral("Barkod çizilemedi: %1").arg(neden));
            liste.append(o);
            liste.append(yazilar);
            return;
        }
        case KxNesneTuru::Cizgi:
        case KxNesneTuru::Dikdortgen:
            break;
        }
        liste.append(o);
    }

    // Places a band with no page-break check, for page headers, page footers and repeated headers.
    void yerlestir(const KxRaporBandi &b)
    {
        double h = 0;
        const QList<KxHazirOge> liste = ogeler(b, &h);
        m_sonuc.sayfalar.last().ogeler.append(liste);
        m_y += h;
    }

    // The band is laid out before the check, so its stretched height counts.
    void bantBas(const KxRaporBandi &b)
    {
        double h = 0;
        QList<KxHazirOge> liste = ogeler(b, &h);
        // The 1e-6 tolerance keeps rounding from breaking a band that fits exactly. A break needs
        // something already on the page.
        if (m_y + h > m_altSinir + 1e-6 && m_sayfadaVeriVar) {
            // Page numbers and positions change with the page: lay the band out again there.
            yeniSayfa();
            liste = ogeler(b, &h);
        }
        m_sonuc.sayfalar.last().ogeler.append(liste);
        m_y += h;
        m_sayfadaVeriVar = true;
    }

    // All rows, or for a detail band only the rows whose link field equals the master's field in
    // the master's printed row. Null never matches, so a missing master band (anahtar stays null)
    // gives no rows.
    QList<int> satirlar(const KxRaporBandi &b, KxVeriKumesi *k)
    {
        QList<int> liste;
        const bool filtre = !b.ustBant.isEmpty() && !b.baglantiAlani.isEmpty() && !b.ustAlan.isEmpty();
        QVariant anahtar;
        if (filtre) {
            if (k->alanIndeksi(b.baglantiAlani) < 0) {
                sorunEkle(QStringLiteral("\"%1\" bandının bağlantı alanı: Bilinmeyen alan: %2.\"%3\"")
                              .arg(b.ad, b.veriKumesi, b.baglantiAlani));
                return liste;
            }
            if (const KxRaporBandi *ust = bant(b.ustBant)) {
                try {
                    anahtar = alanDegeri(ust->veriKumesi, b.ustAlan);
                } catch (const KxIfadeHatasi &h) {
                    sorunEkle(QStringLiteral("\"%1\" bandının ana bant alanı: %2").arg(b.ad, h.mesaj()));
                    return liste;
                }
            }
        }
        for (int i = 0; i < k->kayitSayisi(); ++i) {
            if (filtre) {
                const QVariant v = k->deger(i, b.baglantiAlani);
                if (v.isNull() || anahtar.isNull() ||
                    QVariant::compare(v, anahtar) != QPartialOrdering::Equivalent)
                    continue;
            }
            liste.append(i);
        }
        return liste;
    }

    // Matches the band name exactly, with case.
    const KxRaporBandi *bant(const QString &ad) const
    {
        for (const KxRaporBandi &b : m_p->bantlar) {
            if (b.ad == ad)
                return &b;
        }
        return nullptr;
    }

    // Detail data bands link to their master through ustBant; headers, footers and groups link
    // through veriBandi. An empty name matches nothing.
    QList<const KxRaporBandi *> bagliBantlar(KxBantTuru tur, const QString &veriBandi) const
    {
        QList<const KxRaporBandi *> liste;
        for (const KxRaporBandi &b : m_p->bantlar) {
            const QString bag = tur == KxBantTuru::Veri ? b.ustBant : b.veriBandi;
            if (b.tur == tur && bag == veriBandi && !veriBandi.isEmpty())
                liste.append(&b);
        }
        return liste;
    }

    // The local scope exists only during bantBas; the previous scope is put back for nested
    // footers.
    void altlikBas(const KxRaporBandi &b, const QString &veriKumesi, QList<int> kapsamSatirlari)
    {
        Kapsam k{veriKumesi, std::move(kapsamSatirlari)};
        Kapsam *onceki = m_kapsam;
        m_kapsam = &k;
        bantBas(b);
        m_kapsam = onceki;
    }

    // A master band also moves the dataset's current record, so dependent queries follow it;
    // detail bands only set m_satirlar. An unknown dataset or an empty row list prints nothing,
    // headers and footers included.
    void veriBandiBas(const KxRaporBandi &b)
    {
        KxVeriKumesi *k = kume(b.veriKumesi);
        if (!k)
            return;
        const QList<int> satirListesi = satirlar(b, k);
        if (satirListesi.isEmpty())
            return;
        const QString anahtar = b.veriKumesi.toLower();
        const bool ana = b.ustBant.isEmpty();
        const int eskiKayit = k->kayitNo();

        const QList<const KxRaporBandi *> basliklar = bagliBantlar(KxBantTuru::VeriBasligi, b.ad);
        const QList<const KxRaporBandi *> altliklar = bagliBantlar(KxBantTuru::VeriAltligi, b.ad);
        const QList<const KxRaporBandi *> gruplar = bagliBantlar(KxBantTuru::GrupBasligi, b.ad);
        const QList<const KxRaporBandi *> detaylar = bagliBantlar(KxBantTuru::Veri, b.ad);
        QList<const KxRaporBandi *> grupAltliklari;
        // Each group's footer is the last GrupAltligi band naming it; the entry is null when the
        // group has none, keeping the indexes aligned with gruplar.
        for (const KxRaporBandi *g : gruplar) {
            const KxRaporBandi *altlik = nullptr;
            for (const KxRaporBandi &a : m_p->bantlar) {
                if (a.tur == KxBantTuru::GrupAltligi && a.grupBandi == g->ad && !g->ad.isEmpty())
                    altlik = &a;
            }
            grupAltliklari.append(altlik);
        }

        // Headers print with the first row set, so fields in them show that row.
        m_satirlar[anahtar] = satirListesi.first();
        for (const KxRaporBandi *bs : basliklar) {
            bantBas(*bs);
            if (bs->herSayfada)
                m_tekrarlar.append(bs);
        }

        QList<QVariant> grupDegerleri(gruplar.size());
        QList<int> grupBaslangici(gruplar.size(), 0);
        // Prints group footers from the innermost level outwards down to seviye, with row son set.
        // Each footer's totals cover the rows from its group's start to son; for example, start 0
        // and son 2 give satirListesi.mid(0, 3).
        const auto gruplariKapat = [&](int seviye, int son) {
            const int eski = m_satirlar.value(anahtar);
            m_satirlar[anahtar] = satirListesi.at(son);
            for (int g = int(gruplar.size()) - 1; g >= seviye; --g) {
                if (grupAltliklari.at(g))
                    altlikBas(*grupAltliklari.at(g), b.veriKumesi,
                              satirListesi.mid(grupBaslangici.at(g), son - grupBaslangici.at(g) + 1));
            }
            m_satirlar[anahtar] = eski;
        };

        for (int i = 0; i < satirListesi.size(); ++i) {
            const int satir = satirListesi.at(i);
            if (ana)
                k->git(satir);
            m_satirlar[anahtar] = satir;
            m_satirNo = i + 1;
            // The lowest level whose value changed; a change at an outer level reopens every inner
            // level too. On the first row every group opens.
            int degisen = int(gruplar.size());
            for (int g = 0; g < gruplar.size(); ++g) {
                const QVariant v = grupKosulu(*gruplar.at(g));
                if (i == 0 || degisen < g || v != grupDegerleri.at(g)) {
                    degisen = std::min(degisen, g);
                }
                grupDegerleri[g] = v;
            }
            // Footers of closing groups print before the new row's headers, with the previous row
            // set.
            if (i > 0 && degisen < gruplar.size())
                gruplariKapat(degisen, i - 1);
            for (int g = degisen; g < gruplar.size(); ++g) {
                grupBaslangici[g] = i;
                bantBas(*gruplar.at(g));
            }
            bantBas(b);
            for (const KxRaporBandi *d : detaylar) {
                veriBandiBas(*d);
                // Line# is put back because a detail band numbers its own rows.
                m_satirNo = i + 1;
            }
        }
        // After the last row every open group closes, over the last row.
        if (!gruplar.isEmpty())
            gruplariKapat(0, int(satirListesi.size()) - 1);
        m_satirlar[anahtar] = satirListesi.last();
        for (const KxRaporBandi *a : altliklar)
            altlikBas(*a, b.veriKumesi, satirListesi);
        // Repeating headers stop once their data band is done.
        for (const KxRaporBandi *bs : basliklar)
            m_tekrarlar.removeAll(bs);
        m_satirlar.remove(anahtar);
        // Puts back the record that was current before, when the walk moved it and it was valid.
        if (ana && eskiKayit != k->kayitNo() && eskiKayit >= 0)
            k->git(eskiKayit);
    }

    const KxRapor &m_rapor;
    const QList<KxRaporVeriKumesi> &m_veriler;
    QDateTime m_simdi;
    int m_toplamSayfa = 0;
    const KxRaporSayfasi *m_p = nullptr;
    KxHazirRapor m_sonuc;
    bool m_sayfaAcik = false;
    bool m_sayfadaVeriVar = false;
    double m_y = 0;
    double m_altSinir = 0;
    int m_satirNo = 0;
    QHash<QString, int> m_satirlar; // lower-case dataset name -> the row being printed
    Kapsam *m_kapsam = nullptr;
    QList<const KxRaporBandi *> m_tekrarlar;
    QHash<QString, KxMetinSablonu> m_sablonlar;
    QHash<QString, KxIfade> m_ifadeler;
};

// A plain text search that ignores case. A match inside literal text costs only a needless second
// pass.
bool toplamSayfaGerekli(const KxRapor &rapor)
{
    for (const KxRaporSayfasi &p : rapor.sayfalar) {
        for (const KxRaporBandi &b : p.bantlar) {
            for (const KxRaporNesnesi &n : b.nesneler) {
                if (n.metin.contains(QLatin1String("TotalPages#"), Qt::CaseInsensitive))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

KxHazirRapor kxRaporDuzenle(const KxRapor &rapor, const QList<KxRaporVeriKumesi> &veriler,
                            const QDateTime &simdi)
{
    // Both passes share one time, so [Date] and [Time] agree between them.
    const QDateTime zaman = simdi.isValid() ? simdi : QDateTime::currentDateTime();
    // The first pass prints TotalPages# as 0 and supplies the page count.
    KxHazirRapor sonuc = Duzenleyici(rapor, veriler, zaman, 0).calistir();
    // The page count is known only once laid out; a second pass prints it.
    if (toplamSayfaGerekli(rapor))
        sonuc = Duzenleyici(rapor, veriler, zaman, int(sonuc.sayfalar.size())).calistir();
    return sonuc;
}

// Measures on a 1 × 1 image set to 300 dpi, so the result does not depend on the screen.
double kxMetinYuksekligi(const KxHazirOge &oge, double genislik)
{
    QFont f(oge.yaziTipi);
    f.setPointSizeF(oge.punto);
    f.setBold(oge.kalin);
    f.setItalic(oge.italik);
    QImage olcu(1, 1, QImage::Format_Mono);
    olcu.setDotsPerMeterX(qRound(olcumDpi / 0.0254));
    olcu.setDotsPerMeterY(qRound(olcumDpi / 0.0254));
    const QFontMetricsF fm(f, &olcu);
    const double pxMm = olcumDpi / 25.4;
    // For example, a 50 mm wide object gives (50 − 1) × 300 / 25.4 ≈ 578.7 px. The width is at
    // least 1 px, so a narrow object still measures.
    const double w = std::max(1.0, (genislik - 2 * icBosluk) * pxMm);
    const int bayrak = int(oge.hiza) | (oge.kelimeKaydir ? int(Qt::TextWordWrap) : 0);
    const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e6), bayrak, oge.metin);
    // The height is converted back to mm, plus 0.4 mm.
    return r.height() / pxMm + 0.4;
}

KxHazirOge kxHazirOge(const KxRaporNesnesi &n, const QRectF &alan)
{
    KxHazirOge o;
    o.tur = n.tur;
    o.alan = alan;
    o.yaziTipi = n.yaziTipi;
    o.punto = n.punto;
    o.kalin = n.kalin;
    o.italik = n.italik;
    o.hiza = n.hiza;
    o.kelimeKaydir = n.kelimeKaydir;
    o.cerceve = n.cerceve;
    o.cizgiKalinligi = n.cizgiKalinligi;
    o.renk = n.renk;
    o.dolgu = n.dolgu;
    o.oranKoru = n.oranKoru;
    return o;
}

// The error is always a text item, whatever the object's kind, so pictures and barcodes show their
// reason as well.
KxHazirOge kxHataOgesi(const KxRaporNesnesi &nesne, const QRectF &alan, const QString &neden)
{
    KxHazirOge o = kxHazirOge(nesne, alan);
    o.tur = KxNesneTuru::Metin;
    o.metin = neden;
    // Red, so it stands out on the preview.
    o.renk = KxTema::renk(u"raporHataYazisi");
    o.kelimeKaydir = true;
    return o;
}
