/*
 * Keeps a dataset in memory: field names and types, one QVariantList per row, a current row and an
 * edit state. Reads and writes call the virtual satirYukle before touching a row whose list is
 * empty. Whole-structure changes are bracketed by yapiDegisecek/yapiDegisti, and single inserts
 * and deletes have their own signal pairs. Every move of the current row goes through kayitNoAta,
 * which emits kayitDegisti unless notification is held.
 */
#include "core/db/verikumesi.h"

#include "core/text/bicim.h"
#include "core/text/metin.h"

namespace {

// Format and mask hashes are keyed by the upper-cased name, so "fiyat" and "Fiyat" share one
// entry.
QString anahtar(const QString &alan)
{
    return alan.toUpper();
}

} // namespace

KxVeriKumesi::KxVeriKumesi(QObject *parent) : QObject(parent) {}

int KxVeriKumesi::alanIndeksi(const QString &ad) const
{
    for (int i = 0; i < m_alanlar.size(); ++i) {
        if (m_alanlar.at(i).compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void KxVeriKumesi::alanlariTanimla(const QStringList &adlar, const QList<QMetaType> &turler)
{
    emit yapiDegisecek();
    m_alanlar = adlar;
    m_turler = turler;
    // Pads the types to the field count so the two lists stay parallel; a longer type list is kept
    // as given.
    while (m_turler.size() < m_alanlar.size())
        m_turler.append(QMetaType());
    // The old rows no longer fit the new fields; the cursor resets here without emitting
    // kayitDegisti.
    m_satirlar.clear();
    m_kayit = -1;
    emit yapiDegisti();
}

void KxVeriKumesi::ac()
{
    emit yapiDegisecek();
    m_acik = true;
    emit yapiDegisti();
}

void KxVeriKumesi::kapat()
{
    emit yapiDegisecek();
    m_acik = false;
    m_satirlar.clear();
    m_kayit = -1;
    emit yapiDegisti();
}

QVariant KxVeriKumesi::deger(int satir, int alan) const
{
    if (satir < 0 || satir >= m_satirlar.size() || alan < 0 || alan >= m_alanlar.size())
        return {};
    // The base class's satirYukle does nothing, so such a row stays empty and the value comes back
    // as an invalid QVariant.
    if (m_satirlar.at(satir).isEmpty())
        satirYukle(satir);
    return m_satirlar.at(satir).value(alan);
}

QVariantList KxVeriKumesi::satir(int satir) const
{
    if (satir < 0 || satir >= m_satirlar.size())
        return {};
    if (m_satirlar.at(satir).isEmpty())
        satirYukle(satir);
    return m_satirlar.at(satir);
}

QVariant KxVeriKumesi::deger(int satir, const QString &alan) const
{
    return deger(satir, alanIndeksi(alan));
}

QVariant KxVeriKumesi::deger(const QString &alan) const
{
    return deger(m_kayit, alanIndeksi(alan));
}

bool KxVeriKumesi::ilk()
{
    return git(0);
}

bool KxVeriKumesi::son()
{
    return git(kayitSayisi() - 1);
}

bool KxVeriKumesi::sonraki()
{
    // On the last row it returns false and leaves the cursor where it is.
    return m_kayit + 1 < kayitSayisi() && git(m_kayit + 1);
}

bool KxVeriKumesi::onceki()
{
    return m_kayit > 0 && git(m_kayit - 1);
}

bool KxVeriKumesi::git(int satir)
{
    if (satir < 0 || satir >= kayitSayisi())
        return false;
    kayitNoAta(satir);
    return true;
}

void KxVeriKumesi::kayitNoAta(int satir)
{
    // No signal is emitted when the row is unchanged, so git to the current row stays silent.
    if (m_kayit == satir)
        return;
    m_kayit = satir;
    if (!kaydirmaBildirimiDurdu())
        emit kayitDegisti();
}

void KxVeriKumesi::gonder()
{
    if (m_durum == Gozat)
        return;
    m_durum = Gozat;
    emit gonderildi();
}

int KxVeriKumesi::ekle(const QVariantList &degerler)
{
    QVariantList s = degerler;
    // Fits the values to the field count: with three fields, {a} becomes {a, null, null} and {a,
    // b, c, d} becomes {a, b, c}.
    while (s.size() < m_alanlar.size())
        s.append(QVariant());
    s.resize(m_alanlar.size());
    const int satir = kayitSayisi();
    emit satirEklenecek(satir);
    m_satirlar.append(s);
    emit satirEklendi(satir);
    kayitNoAta(satir);
    return satir;
}

void KxVeriKumesi::degerAta(int satir, int alan, const QVariant &deger)
{
    if (satir < 0 || satir >= m_satirlar.size() || alan < 0 || alan >= m_alanlar.size())
        return;
    if (m_satirlar.at(satir).isEmpty())
        satirYukle(satir);
    // A row filled by satirYukle may be shorter than the field list; resizing makes the index
    // valid before the write.
    m_satirlar[satir].resize(m_alanlar.size());
    m_satirlar[satir][alan] = deger;
    emit degerDegisti(satir, alan);
}

void KxVeriKumesi::degerAta(int satir, const QString &alan, const QVariant &deger)
{
    degerAta(satir, alanIndeksi(alan), deger);
}

void KxVeriKumesi::sil(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size())
        return;
    emit satirSilinecek(satir);
    m_satirlar.removeAt(satir);
    emit satirSilindi(satir);
    // Keeps the same position, or moves to the new last row when the last one went. Of five rows,
    // deleting row 4 leaves row 3 current; deleting row 1 leaves row 1, the former row 2, current.
    const int yeni = m_satirlar.isEmpty() ? -1 : qMin(satir, kayitSayisi() - 1);
    m_kayit = -2; // force the after-scroll signal: the row under the cursor is another one now
    kayitNoAta(yeni);
}

void KxVeriKumesi::temizle()
{
    emit yapiDegisecek();
    m_satirlar.clear();
    m_kayit = -1;
    emit yapiDegisti();
    // Emitted even when the cursor was already -1, unless notification is held.
    if (!kaydirmaBildirimiDurdu())
        emit kayitDegisti();
}

QString KxVeriKumesi::alanFormati(const QString &alan) const
{
    return m_formatlar.value(anahtar(alan));
}

void KxVeriKumesi::alanFormatiAta(const QString &alan, const QString &format)
{
    m_formatlar.insert(anahtar(alan), format);
}

QString KxVeriKumesi::alanMaskesi(const QString &alan) const
{
    return m_maskeler.value(anahtar(alan));
}

void KxVeriKumesi::alanMaskesiAta(const QString &alan, const QString &maske)
{
    m_maskeler.insert(anahtar(alan), maske);
}

void KxVeriKumesi::sonucAta(const QStringList &alanlar, const QList<QMetaType> &turler,
                            QList<QVariantList> satirlar)
{
    emit yapiDegisecek();
    m_alanlar = alanlar;
    m_turler = turler;
    m_satirlar = std::move(satirlar);
    m_acik = true;
    m_kayit = m_satirlar.isEmpty() ? -1 : 0;
    emit yapiDegisti();
    if (!kaydirmaBildirimiDurdu())
        emit kayitDegisti();
}

void kxAlanlariFormatla(KxVeriKumesi &veri)
{
    for (int i = 0; i < veri.alanSayisi(); ++i) {
        const QString ad = veri.alanAdi(i);
        // This is a case-sensitive match; such a field gets neither a format nor a mask.
        if (ad.contains(QLatin1String("Numara")))
            continue;
        const QMetaType tur = veri.alanTuru(i);
        if (kxSayiTuruMu(tur))
            veri.alanFormatiAta(ad, kxAlanFormati(ad));
        else if (tur.id() == QMetaType::QString &&
                 kxListedeVarMi(ad,
                                {QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Faks")},
                                true, true))
            veri.alanMaskesiAta(ad, kxTelefonMaskesi);
    }
}
