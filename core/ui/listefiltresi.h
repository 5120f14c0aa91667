#pragma once

#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

class KxVeriKumesi;

// What a list grid of the records screens filters by, over a column model whose rows are the rows of
// one dataset:
//   - the filter row: per column a text that the cell's shown text must contain;
//   - the header filter: per column the shown values a row may have;
//   - the find panel: every typed word must occur in one of the visible columns.
// Letter case never counts, the Turkish way (i/İ, ı/I). The filter row and the header filter are the
// grid's filter criteria; the rows shown meet them and the find panel's words.
class KxListeFiltresi : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit KxListeFiltresi(QObject *parent = nullptr);

    void satirFiltresiAta(int sutun, const QString &metin);
    QString satirFiltresi(int sutun) const { return m_satirFiltresi.value(sutun); }
    // An empty list drops the column's header filter.
    void degerFiltresiAta(int sutun, const QStringList &degerler);
    QStringList degerFiltresi(int sutun) const { return m_degerFiltresi.value(sutun); }
    void aramaAta(const QString &metin);
    QString arama() const { return m_arama; }
    void gizliSutunlarAta(const QList<int> &sutunlar);
    void kriterleriTemizle();

    bool kriterVar() const;
    // The filter row and header filter, without the find panel.
    bool kriterlereUyar(int kaynakSatir) const;
    // The distinct shown values of a column over every source row, sorted, for the header filter.
    QStringList sutunDegerleri(int sutun) const;

    // True while a refilter is adding and dropping rows: the rows shown are not final yet.
    bool suzuluyor() const { return m_suzuluyor; }

signals:
    void kriterDegisti();
    // A refilter ended: the rows shown are final (one signal however many rows came and went).
    void suzuldu();

protected:
    bool filterAcceptsRow(int kaynakSatir, const QModelIndex &kaynakUst) const override;

private:
    QString hucre(int satir, int sutun) const;
    void yenidenSuz();

    QHash<int, QString> m_satirFiltresi; // upper case
    QHash<int, QStringList> m_degerFiltresi;
    QString m_arama;
    QStringList m_kelimeler;
    QList<int> m_gizli;
    bool m_suzuluyor = false;
};

// A copy of some rows of a dataset (fields, types, display formats and masks, and the object name, so
// a report offers it under the same name), owned by sahip. The copy's current row is its first.
KxVeriKumesi *kxVeriKumesiKopyasi(const KxVeriKumesi &kaynak, const QList<int> &satirlar, QObject *sahip);
