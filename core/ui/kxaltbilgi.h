#pragma once

#include <QHash>
#include <QWidget>

#include <utility>

class QTableView;

// The footer row of a grid: a text under each column that has one, kept under it as columns move or
// resize. Sums read from the right; a count reads from the left and may run on under the columns
// beside it. The basket, the customer screen and the record lists all use it.
class KxAltBilgi : public QWidget
{
    Q_OBJECT
public:
    // pikselBoyu: the bold text's size; the row is a little taller than the text.
    KxAltBilgi(QTableView *tablo, QWidget *parent, int pikselBoyu = 14);
    void metinAta(int sutun, const QString &metin, bool soldan = false);
    QString metin(int sutun) const { return m_metinler.value(sutun).first; }
    // The width a column needs to show its footer text whole.
    int gerekenGenislik(int sutun) const;
    // A narrow grid draws its footer smaller, down from the designed size; the row keeps its height.
    void yaziBoyuAta(int piksel);
    int tasarimBoyu() const { return m_tasarimBoyu; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont yazi() const;

    QTableView *m_tablo;
    int m_pikselBoyu;
    int m_tasarimBoyu;
    QHash<int, std::pair<QString, bool>> m_metinler;
};
