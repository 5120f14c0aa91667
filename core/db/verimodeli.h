#pragma once

#include "core/db/verikumesi.h"

#include <QAbstractTableModel>
#include <QPointer>

// The header role under which a table model may name the field behind a column, so grid layouts key on
// fields rather than captions.
inline constexpr int kxAlanAdiRolu = Qt::UserRole + 0x4b58;

// A table model over a dataset, for grids: one column per field, header = field name (or the caption
// set for it). Follows the dataset's changes.
class KxVeriModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit KxVeriModeli(KxVeriKumesi *veri, QObject *parent = nullptr);

    KxVeriKumesi *veriKumesi() const { return m_veri; }
    void baslikAta(const QString &alan, const QString &baslik);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<KxVeriKumesi> m_veri;
    QHash<QString, QString> m_basliklar;
};
