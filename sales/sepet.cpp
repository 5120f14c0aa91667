/*
 * Keeps the sale's rows in a list together with a focus index, a counter for row ids and a flag
 * that is set while a row is being removed. The till acts only on the focused row. Changes that
 * add, remove or clear rows are wrapped in Qt's begin/end calls, and edits in place emit
 * dataChanged, so attached views stay in step. After each change the model emits odakDegisti
 * and/or degisti. The model's data shows formatted text in DisplayRole and raw numbers in
 * EditRole.
 */
#include "sales/sepet.h"

#include "core/db/verimodeli.h"

SatisSepeti::SatisSepeti(QObject *parent) : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("memSatisHr"));
}

void SatisSepeti::odakAta(int satir)
{
    // A view moves its current row while a row is being removed; the basket places its focus itself.
    if (m_siliniyor || satir < 0 || satir >= kayitSayisi() || satir == m_odak)
        return;
    // Reaching here means the row is in range and differs from the current focus, so odakDegisti
    // fires only on a real move.
    m_odak = satir;
    emit odakDegisti(m_odak);
}

const SepetSatiri *SatisSepeti::odakSatiri() const
{
    // The pointer points into m_satirlar and is valid only until the list next changes.
    return m_odak >= 0 && m_odak < kayitSayisi() ? &m_satirlar.at(m_odak) : nullptr;
}

void SatisSepeti::temizle()
{
    // A reset lets views drop every row at once rather than removing them one by one.
    beginResetModel();
    m_satirlar.clear();
    m_odak = -1;
    // Row ids start again from 1 for the next sale.
    m_sonRecId = 0;
    endResetModel();
    emit odakDegisti(m_odak);
    emit degisti();
}

void SatisSepeti::satirEkle(int urunId, const QString &urunAdi, KxKurus fiyat, KxMiktar miktar)
{
    const int satir = kayitSayisi();
    beginInsertRows(QModelIndex(), satir, satir);
    // Ids grow 1, 2, 3 in the order rows are added, and a deleted row's id is never reused. The
    // name is kept to 150 characters.
    m_satirlar.append({++m_sonRecId, urunId, urunAdi.left(150), miktar, fiyat});
    endInsertRows();
    // Focus is set after endInsertRows, so views already know the new row when odakDegisti
    // arrives.
    m_odak = satir;
    emit odakDegisti(m_odak);
    emit degisti();
}

void SatisSepeti::odakMiktarAta(KxMiktar miktar)
{
    // An empty basket has focus -1, so there is no row to edit.
    if (m_odak < 0)
        return;
    m_satirlar[m_odak].miktar = miktar;
    satirDegisti(m_odak);
}

void SatisSepeti::odakFiyatAta(KxKurus fiyat)
{
    if (m_odak < 0)
        return;
    m_satirlar[m_odak].fiyat = fiyat;
    satirDegisti(m_odak);
}

void SatisSepeti::odakSatiriSil()
{
    if (m_odak < 0)
        return;
    const int silinen = m_odak;
    // The flag covers only the span between begin and end, when views report current-row changes
    // that odakAta must ignore.
    m_siliniyor = true;
    beginRemoveRows(QModelIndex(), silinen, silinen);
    m_satirlar.removeAt(silinen);
    endRemoveRows();
    m_siliniyor = false;
    // The row below takes the place of the deleted one; after the last, the one above.
    m_odak = qMin(silinen, kayitSayisi() - 1);
    // With 3 rows, deleting index 2 gives qMin(2, 1) = 1; deleting the only row gives qMin(0, -1)
    // = -1.
    emit odakDegisti(m_odak);
    emit degisti();
}

KxKurus SatisSepeti::toplam() const
{
    // Adds each row's already rounded amount, so the total matches the sum of the Tutari figures
    // shown.
    KxKurus s;
    for (const SepetSatiri &satir : m_satirlar)
        s += satir.tutar();
    return s;
}

KxMiktar SatisSepeti::miktarToplami() const
{
    KxMiktar s;
    for (const SepetSatiri &satir : m_satirlar)
        s = s + satir.miktar;
    return s;
}

void SatisSepeti::satirDegisti(int satir)
{
    // The whole row is refreshed, because a new quantity or price also changes Tutari.
    emit dataChanged(index(satir, 0), index(satir, AlanSayisi - 1));
    emit degisti();
}

int SatisSepeti::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : kayitSayisi();
}

int SatisSepeti::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AlanSayisi;
}

QVariant SatisSepeti::data(const QModelIndex &index, int role) const
{
    // A stale index past the last row gets an empty value instead of an out-of-range read.
    if (!index.isValid() || index.row() >= kayitSayisi())
        return {};
    const SepetSatiri &s = m_satirlar.at(index.row());
    const int alan = index.column();
    if (role == Qt::TextAlignmentRole)
        return alan >= Miktari ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool metin = role == Qt::DisplayRole;
    switch (alan) {
    case RecId:
        return s.recId;
    case UrunID:
        return s.urunId;
    case UrunAdi:
        return s.urunAdi;
    case Miktari:
        return metin ? QVariant(s.miktar.bicimli()) : QVariant(s.miktar.sayi());
    case Fiyati:
        return metin ? QVariant(s.fiyat.bicimli()) : QVariant(s.fiyat.lira());
    case Tutari:
        return metin ? QVariant(s.tutar().bicimli()) : QVariant(s.tutar().lira());
    default:
        return {};
    }
}

QVariant SatisSepeti::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= AlanSayisi)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The array is indexed by Alan and must stay in enum order.
    static const char *const adlar[] = {"RecId", "UrunID", "UrunAdi", "Miktari", "Fiyati", "Tutari"};
    // This role returns the field name rather than the caption.
    if (role == kxAlanAdiRolu)
        return QString::fromLatin1(adlar[section]);
    if (role == Qt::TextAlignmentRole)
        return section >= Miktari ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case UrunAdi:
        return QStringLiteral("Ürün Adı");
    case Miktari:
        return QStringLiteral("Miktarı");
    case Fiyati:
        return QStringLiteral("Fiyatı");
    case Tutari:
        return QStringLiteral("Tutarı");
    // RecId and UrunID use their field names as captions.
    default:
        return QString::fromLatin1(adlar[section]);
    }
}
