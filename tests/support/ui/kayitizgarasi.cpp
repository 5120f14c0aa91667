/*
 * Measures each requested column of a records grid: every row's cell text with the table's font,
 * and the footer text with a bold font one pixel smaller. It reports each text wider than the room
 * its column leaves it. A separate check tells whether a column lies wholly inside the grid's
 * viewport.
 */
#include "tests/support/ui/kayitizgarasi.h"

#include "core/ui/kxaltbilgi.h"
#include "core/ui/listeizgarasi.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>

QStringList kxKesilenSayilar(const KxListeIzgarasi *izgara, const QList<int> &sutunlar)
{
    QStringList kusurlar;
    const QTableView *t = izgara->tablo();
    // An item view keeps this much room on either side of a cell's text.
    const int kenar = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    const QFontMetricsF hucre(t->font());
    // The footer draws bold, a pixel smaller than the cells, with half its size as room on either side.
    QFont f = izgara->altBilgi()->font();
    f.setBold(true);
    f.setPixelSize(t->font().pixelSize() - 1);
    const QFontMetricsF alt(f);
    for (int c : sutunlar) {
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            const QModelIndex i = t->model()->index(r, c);
            const QString metin = i.data().toString();
            // The room is the cell's width minus kenar. With a focus margin of 1, kenar is
            // 2*(1+1)=4, so text in a 60 px cell counts as cut once its advance passes 56 px.
            if (hucre.horizontalAdvance(metin) > t->visualRect(i).width() - kenar)
                kusurlar << QStringLiteral("%1 row %2: \"%3\" in %4 px")
                                .arg(t->objectName())
                                .arg(r)
                                .arg(metin)
                                .arg(t->visualRect(i).width());
        }
        const QString toplam = izgara->altBilgiMetni(c);
        // Columns with an empty footer are skipped. For the rest the room is the column width
        // minus the footer font size, e.g. a 13 px font in an 80 px column leaves 67 px.
        if (!toplam.isEmpty() && alt.horizontalAdvance(toplam) > t->columnWidth(c) - f.pixelSize())
            kusurlar << QStringLiteral("%1 footer: \"%2\" in %3 px")
                            .arg(t->objectName(), toplam)
                            .arg(t->columnWidth(c));
    }
    return kusurlar;
}

bool kxSutunGorunuyor(const KxListeIzgarasi *izgara, int sutun)
{
    const QTableView *t = izgara->tablo();
    const int x = t->columnViewportPosition(sutun);
    // A column scrolled partly off the left gives a negative x, and one reaching past the right
    // edge overruns the viewport width; either way it is reported as not whole.
    return x >= 0 && x + t->columnWidth(sutun) <= t->viewport()->width();
}
