/*
 * Maps each list column onto a field of the dataset model, then forwards row counts, cell data and
 * header text from that model. The constructor relays the source's reset, insert and remove
 * signals as this model's own, so views see the same row numbers as the source. A change in any
 * source cells repaints the whole row across every column, because one field may feed several
 * columns or none.
 */
#include "core/ui/sutunmodeli.h"

#include "core/db/verikumesi.h"
#include "core/db/verimodeli.h"
#include "core/ui/kxtablogorunumu.h"

KxSutunModeli::KxSutunModeli(KxVeriModeli *kaynak, const QList<Sutun> &sutunlar, QObject *parent)
    : QAbstractTableModel(parent), m_kaynak(kaynak), m_sutunlar(sutunlar)
{
    connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(kaynak, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(kaynak, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int ilk, int son) { beginInsertRows(QModelIndex(), ilk, son); });
    connect(kaynak, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(kaynak, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int ilk, int son) { beginRemoveRows(QModelIndex(), ilk, son); });
    connect(kaynak, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(kaynak, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b) {
                emit dataChanged(index(a.row(), 0), index(b.row(), columnCount() - 1));
            });
}

// The field is looked up by name on every call. A column whose field the dataset lacks gives -1
// and shows an empty cell. A source that has been destroyed, which clears the QPointer, also gives
// -1.
int KxSutunModeli::alanSutunu(int sutun) const
{
    if (!m_kaynak || sutun < 0 || sutun >= m_sutunlar.size())
        return -1;
    return m_kaynak->veriKumesi()->alanIndeksi(m_sutunlar.at(sutun).alan);
}

int KxSutunModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_kaynak ? 0 : m_kaynak->rowCount();
}

int KxSutunModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant KxSutunModeli::data(const QModelIndex &index, int role) const
{
    const int alan = alanSutunu(index.column());
    if (alan < 0)
        return {};
    return m_kaynak->data(m_kaynak->index(index.row(), alan), role);
}

QVariant KxSutunModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_sutunlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_sutunlar.at(section).baslik;
    // Saved layouts key column widths on this field name, not on the column's position. Any other
    // role gives an empty value.
    if (role == KxTabloGorunumu::kxAlanAdiRolu)
        return m_sutunlar.at(section).alan;
    return {};
}
