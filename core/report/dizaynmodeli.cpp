/*
 * Holds the report template being designed, the selection, and undo/redo stacks of whole-template
 * snapshots. Each edit checks its indexes and returns early when nothing would change. Otherwise
 * it calls adimKaydet to push the previous template and changes the first page through duzenlenen.
 * bitti then marks the document changed, repairs the selection and emits raporDegisti. Within an
 * islemBaslat/islemBitir pair only the outermost call records a step. Loading or assigning a
 * template clears the history.
 */
#include "core/report/dizaynmodeli.h"

#include "core/base/kxhata.h"

#include <algorithm>

namespace {

// Undo keeps at most this many snapshots; past it, the oldest is dropped.
constexpr int geriAlmaSiniri = 200;

int sira(KxBantTuru t)
{
    return int(t);
}

QString adOneki(KxNesneTuru t)
{
    return kxNesneTuruAdi(t);
}

} // namespace

KxDizaynModeli::KxDizaynModeli(QObject *parent) : QObject(parent)
{
    m_rapor = kxBosRapor();
}

void KxDizaynModeli::yukle(const QString &yol)
{
    KxRapor r = kxRaporYukle(yol);
    if (r.sayfalar.isEmpty())
        r.sayfalar.append(KxRaporSayfasi());
    raporAta(r);
    m_yol = yol;
}

void KxDizaynModeli::raporAta(const KxRapor &rapor)
{
    m_rapor = rapor;
    // Every accessor reads sayfalar.first(), so a document is kept with at least one page.
    if (m_rapor.sayfalar.isEmpty())
        m_rapor.sayfalar.append(KxRaporSayfasi());
    m_geri.clear();
    m_ileri.clear();
    m_degisti = false;
    m_secim = {};
    emit raporDegisti();
    emit secimDegisti();
}

void KxDizaynModeli::kaydet(const QString &yol)
{
    // A template that would print blank, or lose a section, is not written over the one that prints.
    const QStringList sorunlar = kxSablonSorunlari(m_rapor);
    if (!sorunlar.isEmpty())
        throw KxHata(QStringLiteral("Rapor şablonu kaydedilmedi:\r\n") +
                     sorunlar.join(QStringLiteral("\r\n")));
    // An empty path saves to the loaded one. The stored path moves to the target only after
    // kxRaporKaydet returns, so a throwing write leaves it unchanged.
    const QString hedef = yol.isEmpty() ? m_yol : yol;
    kxRaporKaydet(m_rapor, hedef);
    m_yol = hedef;
    m_degisti = false;
    emit raporDegisti();
}

KxRaporSayfasi &KxDizaynModeli::duzenlenen()
{
    return m_rapor.sayfalar.first();
}

void KxDizaynModeli::adimKaydet()
{
    // Inside an islemBaslat/islemBitir pair, edits record nothing themselves; the snapshot taken
    // at the start covers them all.
    if (m_islemDerinligi > 0)
        return;
    m_geri.append(m_rapor);
    if (m_geri.size() > geriAlmaSiniri)
        m_geri.removeFirst();
    m_ileri.clear();
}

void KxDizaynModeli::bitti()
{
    m_degisti = true;
    secimiDuzelt();
    emit raporDegisti();
}

void KxDizaynModeli::islemBaslat()
{
    if (m_islemDerinligi == 0)
        adimKaydet();
    ++m_islemDerinligi;
}

void KxDizaynModeli::islemBitir()
{
    if (m_islemDerinligi > 0)
        --m_islemDerinligi;
    // A drag that changed nothing leaves no undo step.
    if (m_islemDerinligi == 0 && !m_geri.isEmpty() && m_geri.last() == m_rapor)
        m_geri.removeLast();
}

void KxDizaynModeli::geriAl()
{
    if (m_geri.isEmpty())
        return;
    // The current template goes onto the opposite stack before the other is restored, so undo and
    // redo reverse each other. These pushes are not held to the step limit.
    m_ileri.append(m_rapor);
    m_rapor = m_geri.takeLast();
    bitti();
}

void KxDizaynModeli::yinele()
{
    if (m_ileri.isEmpty())
        return;
    m_geri.append(m_rapor);
    m_rapor = m_ileri.takeLast();
    bitti();
}

QString KxDizaynModeli::yeniAd(const QString &onEk) const
{
    QStringList adlar;
    for (const KxRaporBandi &b : sayfa().bantlar) {
        adlar << b.ad;
        for (const KxRaporNesnesi &n : b.nesneler)
            adlar << n.ad;
    }
    // Band and object names share one namespace, compared ignoring case, and the first free number
    // wins. With "X1" and "x2" present, prefix "X" gives "X3".
    for (int i = 1;; ++i) {
        const QString ad = onEk + QString::number(i);
        if (!adlar.contains(ad, Qt::CaseInsensitive))
            return ad;
    }
}

int KxDizaynModeli::bantEkle(KxBantTuru tur)
{
    adimKaydet();
    KxRaporSayfasi &p = duzenlenen();
    KxRaporBandi b;
    b.tur = tur;
    b.ad = yeniAd(kxBantTuruAdi(tur));
    b.yukseklik = tur == KxBantTuru::Veri ? 6 : 10;
    // A header, footer or group belongs to the last data band; a group footer closes the last group.
    for (const KxRaporBandi &v : p.bantlar) {
        // veriBandi takes the first data band without ustBant, and later ones do not replace it.
        // grupBandi ends as the last group header in the list.
        if (v.tur == KxBantTuru::Veri && v.ustBant.isEmpty() && b.veriBandi.isEmpty())
            b.veriBandi = v.ad;
        if (v.tur == KxBantTuru::GrupBasligi)
            b.grupBandi = v.ad;
    }
    // Afterwards the links are cleared for types they do not apply to. Only a group footer keeps
    // grupBandi, and only data headers, data footers and group headers keep veriBandi.
    if (tur != KxBantTuru::GrupAltligi)
        b.grupBandi.clear();
    if (tur != KxBantTuru::VeriBasligi && tur != KxBantTuru::VeriAltligi && tur != KxBantTuru::GrupBasligi)
        b.veriBandi.clear();
    int yer = 0;
    // Inserts after the last band whose type value is not greater, so the new band follows
    // existing bands of its type. With types [0,2,2,5], a new 2 goes to index 3.
    for (int i = 0; i < p.bantlar.size(); ++i) {
        if (sira(p.bantlar.at(i).tur) <= sira(tur))
            yer = i + 1;
    }
    p.bantlar.insert(yer, b);
    m_secim = {yer, -1};
    bitti();
    emit secimDegisti();
    return yer;
}

void KxDizaynModeli::bantSil(int bant)
{
    if (bant < 0 || bant >= sayfa().bantlar.size())
        return;
    adimKaydet();
    duzenlenen().bantlar.removeAt(bant);
    m_secim = {};
    bitti();
    emit secimDegisti();
}

void KxDizaynModeli::bantAta(int bant, const KxRaporBandi &yeni)
{
    if (bant < 0 || bant >= sayfa().bantlar.size())
        return;
    KxRaporBandi b = yeni;
    b.nesneler = sayfa().bantlar.at(bant).nesneler;
    b.yukseklik = std::max(1.0, b.yukseklik);
    if (b == sayfa().bantlar.at(bant))
        return;
    adimKaydet();
    duzenlenen().bantlar[bant] = b;
    bitti();
}

int KxDizaynModeli::nesneEkle(int bant, KxNesneTuru tur, const QRectF &alan, const QString &metin)
{
    if (bant < 0 || bant >= sayfa().bantlar.size())
        return -1;
    adimKaydet();
    KxRaporBandi &b = duzenlenen().bantlar[bant];
    KxRaporNesnesi n;
    n.tur = tur;
    n.ad = yeniAd(adOneki(tur));
    n.metin = metin;
    if (tur == KxNesneTuru::Barkod && metin.isEmpty())
        n.metin = QStringLiteral("8690000000012");
    QRectF a = alan;
    // A line may have zero width or height; any other object is at least 1 unit each way.
    a.setWidth(std::max(tur == KxNesneTuru::Cizgi ? 0.0 : 1.0, a.width()));
    a.setHeight(std::max(tur == KxNesneTuru::Cizgi ? 0.0 : 1.0, a.height()));
    // The band grows to hold what was put in it.
    b.yukseklik = std::max(b.yukseklik, a.bottom());
    // Keeps the object within the inner page width. With width 190, an object 50 wide at left 170
    // moves to 140; an object wider than the page sits at 0.
    a.moveLeft(std::clamp(a.left(), 0.0, std::max(0.0, sayfa().icGenislik() - a.width())));
    a.moveTop(std::max(0.0, a.top()));
    n.alan = a;
    b.nesneler.append(n);
    m_secim = {bant, int(b.nesneler.size()) - 1};
    bitti();
    emit secimDegisti();
    return m_secim.nesne;
}

void KxDizaynModeli::nesneSil(int bant, int nesne)
{
    if (bant < 0 || bant >= sayfa().bantlar.size() || nesne < 0 ||
        nesne >= sayfa().bantlar.at(bant).nesneler.size())
        return;
    adimKaydet();
    duzenlenen().bantlar[bant].nesneler.removeAt(nesne);
    m_secim = {bant, -1};
    bitti();
    emit secimDegisti();
}

void KxDizaynModeli::seciliyiSil()
{
    if (m_secim.nesne >= 0)
        nesneSil(m_secim.bant, m_secim.nesne);
    else if (m_secim.bant >= 0)
        bantSil(m_secim.bant);
}

void KxDizaynModeli::nesneTasi(int bant, int nesne, const QPointF &fark)
{
    const KxRaporNesnesi *n = nullptr;
    if (bant >= 0 && bant < sayfa().bantlar.size() && nesne >= 0 &&
        nesne < sayfa().bantlar.at(bant).nesneler.size())
        n = &sayfa().bantlar.at(bant).nesneler.at(nesne);
    if (!n)
        return;
    nesneAlaniAta(bant, nesne, n->alan.translated(fark));
}

void KxDizaynModeli::nesneAlaniAta(int bant, int nesne, const QRectF &alan)
{
    if (bant < 0 || bant >= sayfa().bantlar.size() || nesne < 0 ||
        nesne >= sayfa().bantlar.at(bant).nesneler.size())
        return;
    const KxRaporBandi &b = sayfa().bantlar.at(bant);
    const bool cizgi = b.nesneler.at(nesne).tur == KxNesneTuru::Cizgi;
    QRectF a = alan;
    // Unlike nesneEkle, this never grows the band. Width is capped at the inner page width and
    // height at the band height, then the position is clamped inside. In a band 10 high, an object
    // 4 high at top 8 moves to top 6.
    a.setWidth(std::clamp(a.width(), cizgi ? 0.0 : 1.0, sayfa().icGenislik()));
    a.setHeight(std::clamp(a.height(), cizgi ? 0.0 : 1.0, std::max(1.0, b.yukseklik)));
    a.moveLeft(std::clamp(a.left(), 0.0, sayfa().icGenislik() - a.width()));
    a.moveTop(std::clamp(a.top(), 0.0, std::max(0.0, b.yukseklik - a.height())));
    // A clamped area equal to the current one records no step and emits nothing.
    if (a == b.nesneler.at(nesne).alan)
        return;
    adimKaydet();
    duzenlenen().bantlar[bant].nesneler[nesne].alan = a;
    bitti();
}

void KxDizaynModeli::nesneAta(int bant, int nesne, const KxRaporNesnesi &yeni)
{
    if (bant < 0 || bant >= sayfa().bantlar.size() || nesne < 0 ||
        nesne >= sayfa().bantlar.at(bant).nesneler.size())
        return;
    if (yeni == sayfa().bantlar.at(bant).nesneler.at(nesne))
        return;
    adimKaydet();
    duzenlenen().bantlar[bant].nesneler[nesne] = yeni;
    bitti();
}

int KxDizaynModeli::nesneBandaTasi(int bant, int nesne, int yeniBant, const QRectF &alan)
{
    if (bant == yeniBant) {
        nesneAlaniAta(bant, nesne, alan);
        return nesne;
    }
    if (bant < 0 || bant >= sayfa().bantlar.size() || yeniBant < 0 || yeniBant >= sayfa().bantlar.size() ||
        nesne < 0 || nesne >= sayfa().bantlar.at(bant).nesneler.size())
        return nesne;
    adimKaydet();
    KxRaporSayfasi &p = duzenlenen();
    // The object leaves the source band before it is appended. The target grows to fit its bottom,
    // and the object becomes the selection at its new last index.
    KxRaporNesnesi n = p.bantlar[bant].nesneler.takeAt(nesne);
    KxRaporBandi &hedef = p.bantlar[yeniBant];
    n.alan = alan;
    // The top is clamped against the target's height before the band grows, so the object starts
    // inside the band unless it is taller than the band.
    n.alan.moveTop(std::clamp(alan.top(), 0.0, std::max(0.0, hedef.yukseklik - alan.height())));
    n.alan.moveLeft(std::clamp(alan.left(), 0.0, std::max(0.0, p.icGenislik() - alan.width())));
    hedef.yukseklik = std::max(hedef.yukseklik, n.alan.bottom());
    hedef.nesneler.append(n);
    m_secim = {yeniBant, int(hedef.nesneler.size()) - 1};
    bitti();
    emit secimDegisti();
    return m_secim.nesne;
}

void KxDizaynModeli::sayfaAta(const KxRaporSayfasi &ayar)
{
    KxRaporSayfasi p = ayar;
    p.bantlar = sayfa().bantlar;
    p.genislik = std::max(20.0, p.genislik);
    p.yukseklik = std::max(20.0, p.yukseklik);
    if (p == sayfa())
        return;
    adimKaydet();
    duzenlenen() = p;
    bitti();
}

void KxDizaynModeli::secimAta(const Secim &secim)
{
    if (secim == m_secim)
        return;
    m_secim = secim;
    secimiDuzelt();
    emit secimDegisti();
}

void KxDizaynModeli::secimiDuzelt()
{
    const auto &bantlar = sayfa().bantlar;
    // A selection past the last band is dropped, and an object index past its band's end falls
    // back to selecting the band.
    if (m_secim.bant >= bantlar.size())
        m_secim = {};
    if (m_secim.bant >= 0 && m_secim.nesne >= bantlar.at(m_secim.bant).nesneler.size())
        m_secim.nesne = -1;
}

const KxRaporBandi *KxDizaynModeli::seciliBant() const
{
    if (m_secim.bant < 0 || m_secim.bant >= sayfa().bantlar.size())
        return nullptr;
    return &sayfa().bantlar.at(m_secim.bant);
}

const KxRaporNesnesi *KxDizaynModeli::seciliNesne() const
{
    const KxRaporBandi *b = seciliBant();
    if (!b || m_secim.nesne < 0 || m_secim.nesne >= b->nesneler.size())
        return nullptr;
    return &b->nesneler.at(m_secim.nesne);
}
