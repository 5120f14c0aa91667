/*
 * Presents a KxVeriKumesi as a flat Qt table, with one row per record and one column per field.
 * The constructor forwards each of the dataset's paired signals to the matching begin/end call,
 * which keeps views in step. Display text goes through the field's mask or format, and alignment
 * follows number types. The dataset is held through QPointer, so once it is deleted both counts
 * are 0.
 */
#include "core/db/verimodeli.h"

#include "core/db/verikumesi.h"
#include "core/text/bicim.h"

KxVeriModeli::KxVeriModeli(KxVeriKumesi *veri, QObject *parent) : QAbstractTableModel(parent), m_veri(veri)
{
    connect(veri, &KxVeriKumesi::yapiDegisecek, this, [this] { beginResetModel(); });
    connect(veri, &KxVeriKumesi::yapiDegisti, this, [this] { endResetModel(); });
    // The row index comes from the "will" signal: ekle on a three-row table emits
    // satirEklenecek(3), so beginInsertRows covers row 3 alone.
    connect(veri, &KxVeriKumesi::satirEklenecek, this,
            [this](int satir) { beginInsertRows(QModelIndex(), satir, satir); });
    connect(veri, &KxVeriKumesi::satirEklendi, this, [this] { endInsertRows(); });
    connect(veri, &KxVeriKumesi::satirSilinecek, this,
            [this](int satir) { beginRemoveRows(QModelIndex(), satir, satir); });
    connect(veri, &KxVeriKumesi::satirSilindi, this, [this] { endRemoveRows(); });
    connect(veri, &KxVeriKumesi::degerDegisti, this, [this](int satir, int alan) {
        const QModelIndex i = index(satir, alan);
        emit dataChanged(i, i);
    });
}

void KxVeriModeli::baslikAta(const QString &alan, const QString &baslik)
{
    m_basliklar.insert(alan.toUpper(), baslik);
}

int KxVeriModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_veri ? 0 : m_veri->kayitSayisi();
}

int KxVeriModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_veri ? 0 : m_veri->alanSayisi();
}

QVariant KxVeriModeli::data(const QModelIndex &index, int role) const
{
    if (!m_veri || !index.isValid())
        return {};
    switch (role) {
    case Qt::EditRole:
        return m_veri->deger(index.row(), index.column());
    case Qt::DisplayRole: {
        // Shown through the field's display format or mask; editors get the raw value.
        const QVariant deger = m_veri->deger(index.row(), index.column());
        const QString alan = m_veri->alanAdi(index.column());
        const QString maske = m_veri->alanMaskesi(alan);
        // The mask applies only to string values; a null or numeric value falls through to the
        // format.
        if (!maske.isEmpty() && deger.metaType().id() == QMetaType::QString)
            return kxMaskeliMetin(deger.toString(), maske);
        return kxDegerMetni(deger, m_veri->alanFormati(alan));
    }
    case Qt::TextAlignmentRole: {
        const QMetaType tur = m_veri->alanTuru(index.column());
        // When no type is declared (alanlariTanimla called without types), each cell's own value
        // decides, row by row.
        const bool sayi = tur.isValid() ? kxSayiTuruMu(tur)
                                        : kxSayiTuruMu(m_veri->deger(index.row(), index.column()).metaType());
        return int((sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant KxVeriModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_veri || orientation != Qt::Horizontal || role != Qt::DisplayRole ||
        section >= m_veri->alanSayisi())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString alan = m_veri->alanAdi(section);
    // The key is upper-cased as in baslikAta, so a caption matches whatever case the field name
    // has; without a caption the field name shows.
    return m_basliklar.value(alan.toUpper(), alan);
}
