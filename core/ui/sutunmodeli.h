#pragma once

#include "core/db/verimodeli.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

// Columns picked from a dataset model by field name, a field may appear twice; each with its caption.
// Display, edit and alignment come from the dataset model; the header also answers the field name
// under KxTabloGorunumu::kxAlanAdiRolu, so grid layouts key on fields.
class KxSutunModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Sutun
    {
        QString ad; // the column's own name ("gUrunlerDBTableView1UrunAdi")
        QString alan;
        QString baslik;
        bool gorunur = true;
        int genislik = 0; // 0: the view's default
    };

    KxSutunModeli(KxVeriModeli *kaynak, const QList<Sutun> &sutunlar, QObject *parent = nullptr);

    const QList<Sutun> &sutunlar() const { return m_sutunlar; }
    int alanSutunu(int sutun) const; // the dataset field behind a column, -1 when missing
    KxVeriModeli *kaynak() const { return m_kaynak; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<KxVeriModeli> m_kaynak;
    QList<Sutun> m_sutunlar;
};
