#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class KxVeriKumesi;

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
