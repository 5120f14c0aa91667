/*
 * Draws a footer row of texts, one per column, under a QTableView. The constructor ties the
 * header's resize, move and geometry signals and the horizontal scroll bar to a repaint, so
 * paintEvent works out each text's place from the live header every time instead of storing
 * positions. metinAta keeps one text and its alignment per column index, and yaziBoyuAta only
 * shrinks the bold font.
 */
#include "core/ui/kxaltbilgi.h"

#include "core/ui/tema.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

KxAltBilgi::KxAltBilgi(QTableView *tablo, QWidget *parent, int pikselBoyu)
    : QWidget(parent), m_tablo(tablo), m_pikselBoyu(pikselBoyu), m_tasarimBoyu(pikselBoyu)
{
    // The height comes from the designed size and stays put: 14 pixels gives a row of 30, however
    // small yaziBoyuAta later makes the text.
    setFixedHeight(pikselBoyu * 2 + 2);
    QHeaderView *baslik = tablo->horizontalHeader();
    connect(baslik, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(baslik, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(baslik, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(tablo->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void KxAltBilgi::metinAta(int sutun, const QString &metin, bool soldan)
{
    m_metinler.insert(sutun, {metin, soldan});
    update();
}

void KxAltBilgi::yaziBoyuAta(int piksel)
{
    // Kept between 8 and the designed size, so the text never outgrows the row it was sized for.
    piksel = qBound(8, piksel, m_tasarimBoyu);
    if (piksel != m_pikselBoyu) {
        m_pikselBoyu = piksel;
        update();
    }
}

QFont KxAltBilgi::yazi() const
{
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(m_pikselBoyu);
    return f;
}

int KxAltBilgi::gerekenGenislik(int sutun) const
{
    // The advance plus the padding paintEvent leaves on both sides, half a size each, plus 2: for
    // a 14 pixel font, 7 + 7 + 2 extra.
    return QFontMetrics(yazi()).horizontalAdvance(metin(sutun)) + m_pikselBoyu + 2;
}

void KxAltBilgi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), KxTema::renk(u"altBilgiZemini"));
    p.setPen(KxTema::renk(u"altBilgiCizgisi"));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setFont(yazi());
    p.setPen(KxTema::renk(u"koyuMavi"));
    const QHeaderView *baslik = m_tablo->horizontalHeader();
    // Header section positions are relative to the table's viewport and already include scrolling,
    // so they are offset by the viewport's left edge as seen from this widget.
    const int sol = mapFromGlobal(m_tablo->viewport()->mapToGlobal(QPoint(0, 0))).x();
    const int bosluk = m_pikselBoyu / 2;
    for (auto i = m_metinler.cbegin(); i != m_metinler.cend(); ++i) {
        if (baslik->isSectionHidden(i.key()))
            continue;
        const int x = sol + baslik->sectionViewportPosition(i.key());
        const bool soldan = i.value().second;
        // A left-aligned text's cell runs to the footer's right edge, letting a count spill over
        // the columns beside it; right-aligned sums stay within their column.
        const QRect hucre(x, 0, soldan ? width() - x : baslik->sectionSize(i.key()), height());
        p.drawText(hucre.adjusted(bosluk, 0, -bosluk, 0),
                   Qt::AlignVCenter | (soldan ? Qt::AlignLeft : Qt::AlignRight), i.value().first);
    }
}
