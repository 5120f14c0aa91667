#pragma once

#include "core/ui/tema.h"

#include <QWidget>

// The seven-segment total display: digits drawn as segments, right-aligned in a fixed number of digit
// cells; "." and "," become dots in the gap between cells, other characters are drawn as text.
class YediSegmentGosterge : public QWidget
{
    Q_OBJECT
public:
    explicit YediSegmentGosterge(QWidget *parent = nullptr);

    QString metin() const { return m_metin; }
    void metinAta(const QString &metin);
    int haneSayisi() const { return m_haneSayisi; }
    void haneSayisiAta(int hane);

signals:
    void tiklandi();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_metin;
    int m_haneSayisi = 7;
    QColor m_segment = KxTema::renk(u"yediSegment");
};
