/*
 * Paints footer texts, keyed by the model's logical column, so that each sits under its column in
 * a QTableView. The constructor ties header resizes, moves and geometry changes and horizontal
 * scrolling to update(). Each paint then works out the cells again from the header's current
 * positions, and metinAta stores the text and repaints.
 */
#include "sales/sepetaltbilgi.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

SepetAltBilgi::SepetAltBilgi(QTableView *tablo, QWidget *parent) : QWidget(parent), m_tablo(tablo)
{
    setFixedHeight(30);
    QHeaderView *baslik = tablo->horizontalHeader();
    connect(baslik, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(baslik, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(baslik, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(tablo->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void SepetAltBilgi::metinAta(int sutun, const QString &metin)
{
    m_metinler.insert(sutun, metin);
    update();
}

QString SepetAltBilgi::metin(int sutun) const
{
    return m_metinler.value(sutun);
}

void SepetAltBilgi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 240, 244));
    p.setPen(QColor(200, 206, 212));
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(25, 61, 82));
    const QHeaderView *baslik = m_tablo->horizontalHeader();
    // This maps the viewport's origin into footer coordinates, so the scrolled section positions
    // become x offsets here.
    const int sol = mapFromGlobal(m_tablo->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (auto i = m_metinler.cbegin(); i != m_metinler.cend(); ++i) {
        // A hidden column draws nothing, even when it has text.
        if (baslik->isSectionHidden(i.key()))
            continue;
        const QRect hucre(sol + baslik->sectionViewportPosition(i.key()), 0, baslik->sectionSize(i.key()),
                          height());
        // The first visible column (the row count) reads from the left, the sums from the right.
        const bool ilk = baslik->visualIndex(i.key()) == 0 || baslik->sectionViewportPosition(i.key()) == 0;
        // Each cell keeps 6 pixels clear on both sides.
        p.drawText(hucre.adjusted(6, 0, -6, 0), Qt::AlignVCenter | (ilk ? Qt::AlignLeft : Qt::AlignRight),
                   i.value());
    }
}
