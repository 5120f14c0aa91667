/*
 * Paints a text as seven-segment digits. paintEvent splits m_metin into digit cells, each with an
 * optional trailing dot, plus a suffix made of any other non-space characters. It right-aligns the
 * cells, pads them on the left with blank cells up to haneSayisi, and narrows them to fit the
 * width. Unlit segments and dots are drawn in a dim shade of the segment colour, so the whole grid
 * stays visible.
 */
#include "sales/yedisegment.h"

#include "core/ui/tema.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Segments a..g of each digit, as bits 0..6.
int segmentler(QChar c)
{
    // Bit k lights parcalar[k] in paintEvent: 0 top, 1 upper right, 2 lower right, 3 bottom, 4
    // lower left, 5 upper left, 6 middle. For example, '7' is 0b0000111, which lights the top and
    // both right segments. Any other character, including a padding cell's null QChar, lights
    // nothing.
    switch (c.unicode()) {
    case '0':
        return 0b0111111;
    case '1':
        return 0b0000110;
    case '2':
        return 0b1011011;
    case '3':
        return 0b1001111;
    case '4':
        return 0b1100110;
    case '5':
        return 0b1101101;
    case '6':
        return 0b1111101;
    case '7':
        return 0b0000111;
    case '8':
        return 0b1111111;
    case '9':
        return 0b1101111;
    case '-':
        return 0b1000000;
    default:
        return 0;
    }
}

// One drawn cell; a padding cell has a null karakter and so shows no lit segment.
struct Hucre
{
    QChar karakter;
    bool nokta = false; // a "." or "," after the character
};

} // namespace

YediSegmentGosterge::YediSegmentGosterge(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 60);
    setCursor(Qt::PointingHandCursor);
}

void YediSegmentGosterge::metinAta(const QString &metin)
{
    if (m_metin == metin)
        return;
    m_metin = metin;
    setAccessibleName(metin);
    update();
}

void YediSegmentGosterge::haneSayisiAta(int hane)
{
    // Keeping at least one cell means the cell count that paintEvent divides by is never zero.
    m_haneSayisi = qMax(1, hane);
    update();
}

void YediSegmentGosterge::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit tiklandi();
}

void YediSegmentGosterge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = rect();
    p.fillRect(alan, KxTema::renk(u"yediSegmentZemini"));

    // Split the text into digit cells (with a trailing dot) and a suffix such as the lira sign.
    QList<Hucre> hucreler;
    QString sonEk;
    for (const QChar c : m_metin) {
        // A dot or comma marks the cell before it. With no cell yet, it falls through to the
        // suffix, as do letters or signs anywhere in the text.
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !hucreler.isEmpty())
            hucreler.last().nokta = true;
        else if (c.isDigit() || c == QLatin1Char('-'))
            hucreler.append({c, false});
        else if (!c.isSpace())
            sonEk += c;
    }
    const int hucreSayisi = qMax(m_haneSayisi, int(hucreler.size()));
    const qreal kenar = alan.height() * 0.14;
    const qreal yukseklik = alan.height() - 2 * kenar;
    const qreal sonEkGenislik = sonEk.isEmpty() ? 0 : yukseklik * 0.55;
    qreal genislik = yukseklik * 0.55;
    const qreal aralik = genislik * 0.32;
    const qreal kullanilabilir = alan.width() - 2 * kenar - sonEkGenislik;
    // Example, 200 x 60 with a suffix and 7 cells: margin 8.4, height 43.2, width 23.76, gap 7.60,
    // room 159.44. Seven cells need 7 x 31.36 = 219.5, which is too much, so the width becomes
    // 159.44 / 7 - 7.60 = 15.17 while the gap keeps its first value.
    if (hucreSayisi * (genislik + aralik) > kullanilabilir)
        genislik = kullanilabilir / hucreSayisi - aralik;
    const qreal kalinlik = qMax<qreal>(2.0, genislik * 0.18);
    // An eighth of each channel plus a small offset; for example, (255, 128, 0) gives (49, 38,
    // 26).
    const QColor sonuk(m_segment.red() / 8 + 18, m_segment.green() / 8 + 22, m_segment.blue() / 8 + 26);

    auto yatay = [&](qreal x, qreal y, qreal w) {
        QPainterPath yol;
        const qreal h = kalinlik / 2;
        yol.moveTo(x, y);
        yol.lineTo(x + h, y - h);
        yol.lineTo(x + w - h, y - h);
        yol.lineTo(x + w, y);
        yol.lineTo(x + w - h, y + h);
        yol.lineTo(x + h, y + h);
        yol.closeSubpath();
        return yol;
    };
    auto dikey = [&](qreal x, qreal y, qreal h2) {
        QPainterPath yol;
        const qreal h = kalinlik / 2;
        yol.moveTo(x, y);
        yol.lineTo(x + h, y + h);
        yol.lineTo(x + h, y + h2 - h);
        yol.lineTo(x, y + h2);
        yol.lineTo(x - h, y + h2 - h);
        yol.lineTo(x - h, y + h);
        yol.closeSubpath();
        return yol;
    };

    // Puts the last cell's right edge exactly where the suffix box begins; only that cell's dot
    // falls past it.
    qreal x = alan.right() - kenar - sonEkGenislik - hucreSayisi * (genislik + aralik) + aralik;
    const qreal ust = kenar;
    const qreal orta = ust + yukseklik / 2;
    const qreal alt = ust + yukseklik;
    // Leading blank cells keep the digits right-aligned.
    const int bos = hucreSayisi - int(hucreler.size());
    for (int i = 0; i < hucreSayisi; ++i) {
        const Hucre h = i < bos ? Hucre{QChar(), false} : hucreler.at(i - bos);
        const int s = segmentler(h.karakter);
        const QPainterPath parcalar[7] = {yatay(x, ust, genislik),
                                          dikey(x + genislik, ust, yukseklik / 2),
                                          dikey(x + genislik, orta, yukseklik / 2),
                                          yatay(x, alt, genislik),
                                          dikey(x, orta, yukseklik / 2),
                                          dikey(x, ust, yukseklik / 2),
                                          yatay(x, orta, genislik)};
        for (int k = 0; k < 7; ++k)
            p.fillPath(parcalar[k], (s >> k) & 1 ? m_segment : sonuk);
        // Without NoPen the dot would get the painter's outline; fillPath above uses no pen.
        p.setPen(Qt::NoPen);
        p.setBrush(h.nokta ? m_segment : sonuk);
        p.drawEllipse(QPointF(x + genislik + aralik / 2, alt), kalinlik * 0.6, kalinlik * 0.6);
        x += genislik + aralik;
    }
    if (!sonEk.isEmpty()) {
        QFont f = font();
        f.setPixelSize(int(yukseklik * 0.8));
        f.setBold(true);
        p.setFont(f);
        p.setPen(m_segment);
        p.drawText(QRectF(alan.right() - kenar - sonEkGenislik, ust, sonEkGenislik, yukseklik),
                   Qt::AlignCenter, sonEk);
    }
}
