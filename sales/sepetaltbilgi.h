#pragma once

#include <QWidget>

class QLabel;
class QTableView;

// The footer row of the basket grid: the row count under "Ürün Adı", the quantity sum under
// "Miktarı" and the amount sum under "Tutarı", each kept under its column as columns move or resize.
class SepetAltBilgi : public QWidget
{
    Q_OBJECT
public:
    SepetAltBilgi(QTableView *tablo, QWidget *parent = nullptr);

    // Logical column of the model -> the text shown under it.
    void metinAta(int sutun, const QString &metin);
    QString metin(int sutun) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_tablo;
    QHash<int, QString> m_metinler;
};
