/*
 * Checks a window for layout faults and drives widgets as a person or a code reader would.
 * kxEkranKusurlari settles pending events and grabs the window, then walks its visible non-window
 * children. It reports each child cut off by the window or its parent, each caption too wide or
 * too tall through basliklariDenetle, and each overlapping pair of siblings placed by a layout,
 * every fault as a text line built by tanim. kxTestEkraniBoyutu points the offscreen platform at a
 * screen of the chosen size, so it only takes effect before the application starts. kxKisiYazar
 * and kxOkutur type through tusGonder and wait on KxOkuyucu's timing, and kxPencerelerAcikken runs
 * steps on each new modal window.
 */
#include "tests/support/ui/ekrandenetimi.h"

#include "core/base/kxmessages.h"
#include "core/ui/kxokuyucu.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtMath>

namespace {

// Children of a scroll area's viewport move with its scroll bars: being outside is their nature.
bool kayanIcerikte(const QWidget *w, const QWidget *pencere)
{
    // Walks up from the parent towards the window, and any parent that is a scroll area's viewport
    // marks w as scrolled content.
    for (const QWidget *p = w->parentWidget(); p && p != pencere; p = p->parentWidget()) {
        const auto *alan = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (alan && alan->viewport() == p)
            return true;
    }
    return false;
}

QString tanim(const QWidget *w)
{
    // A QPushButton named ok with the caption Save reads as "QPushButton ok \"Save\"".
    QString t = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        t += QLatin1Char(' ') + w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        t += QStringLiteral(" \"%1\"").arg(b->text());
    else if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty())
        t += QStringLiteral(" \"%1\"").arg(l->text());
    return t;
}

// The widest line of a caption as drawn: "&" marks a shortcut and takes no room, "&&" is one "&".
int metinGenisligi(const QFontMetrics &fm, QString metin)
{
    // "&&" is held as \x01 while each lone "&" is removed, then turned back into one "&": "Fish &&
    // &Chips" becomes "Fish & Chips".
    metin.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    metin.remove(QLatin1Char('&'));
    metin.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    int en = 0;
    // Only the widest line counts; the callers check the height themselves.
    for (const QString &satir : metin.split(QLatin1Char('\n')))
        en = std::max(en, fm.horizontalAdvance(satir));
    return en;
}

// The room a button leaves its caption, beside or under its icon and indicator.
int metinAlani(const QAbstractButton *b)
{
    const int bosluk = 4;
    const bool ikonVar = !b->icon().isNull();
    // For a tool button whose caption is not shown, -1 tells the caller to skip it.
    if (const auto *t = qobject_cast<const QToolButton *>(b)) {
        // Without an icon even an icon-only button shows its text.
        if (ikonVar && (t->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                        t->toolButtonStyle() == Qt::ToolButtonFollowStyle))
            return -1;
        // A split button's menu arrow has its own part of the button; the text gets the rest.
        int genislik = t->width();
        // The style's own rectangle for the menu part is measured with an option built like the
        // button's, and taken off the width.
        if (t->popupMode() == QToolButton::MenuButtonPopup) {
            QStyleOptionToolButton secenek;
            secenek.initFrom(t);
            secenek.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
            secenek.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
            secenek.toolButtonStyle = t->toolButtonStyle();
            secenek.text = t->text();
            genislik -= t->style()
                            ->subControlRect(QStyle::CC_ToolButton, &secenek, QStyle::SC_ToolButtonMenu, t)
                            .width();
        }
        // Text beside an icon loses the icon's width and 4 px of spacing: a 100 px button with a
        // 16 px icon leaves 100 - 2 - 16 - 4 = 78.
        if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && ikonVar)
            return genislik - 2 - b->iconSize().width() - bosluk;
        return genislik - 2;
    }
    // Check boxes and radio buttons lose the indicator and the gap after it, as the style measures
    // them.
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        const QStyle *s = b->style();
        return b->width() - s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) -
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    }
    // A push button's own contents rectangle: its frame, padding and style sheet taken off.
    int alan = b->width() - 2;
    if (const auto *p = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton secenek;
        secenek.initFrom(p);
        secenek.text = p->text();
        secenek.icon = p->icon();
        secenek.iconSize = p->iconSize();
        // For push buttons the style's contents rectangle replaces the plain width minus 2; other
        // buttons keep that estimate.
        alan = p->style()->subElementRect(QStyle::SE_PushButtonContents, &secenek, p).width();
    }
    // An icon takes its width plus 4 px from the room, whatever the kind of button.
    return alan - (ikonVar ? b->iconSize().width() + bosluk : 0);
}

void basliklariDenetle(const QWidget *w, QStringList &kusurlar)
{
    const QFontMetrics fm = w->fontMetrics();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        const int alan = metinAlani(b);
        // An empty caption, or one that is not shown (-1), is not checked.
        if (b->text().isEmpty() || alan < 0)
            return;
        if (metinGenisligi(fm, b->text()) > alan)
            kusurlar << tanim(w) + QStringLiteral(": the caption is wider than the button");
        // The height allows one font line per caption line: two lines at 16 px need 32 px.
        if (fm.height() * int(b->text().count(QLatin1Char('\n')) + 1) > b->height())
            kusurlar << tanim(w) + QStringLiteral(": the caption is taller than the button");
        return;
    }
    const auto *l = qobject_cast<const QLabel *>(w);
    // Labels that wrap or show a pixmap are skipped.
    if (!l || l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
        return;
    // AutoText counts as rich text when Qt::mightBeRichText says so.
    const bool zengin = l->textFormat() == Qt::RichText ||
                        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    int genislik = 0;
    int yukseklik = 0;
    if (zengin) {
        QTextDocument belge;
        belge.setDefaultFont(l->font());
        // With no document margin, the ideal width and the size are those of the text alone.
        belge.setDocumentMargin(0);
        belge.setHtml(l->text());
        genislik = qCeil(belge.idealWidth());
        yukseklik = qCeil(belge.size().height());
    } else {
        genislik = metinGenisligi(fm, l->text());
        yukseklik = fm.height() * int(l->text().count(QLatin1Char('\n')) + 1);
    }
    // The label's margin comes off all four sides of the contents rectangle, and a positive indent
    // is also taken off the width.
    const QRect alan =
        l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
    if (genislik > alan.width() - std::max(0, l->indent()))
        kusurlar << tanim(w) + QStringLiteral(": the text is wider than the label");
    // A text up to one pixel taller than the room still passes.
    if (yukseklik > alan.height() + 1)
        kusurlar << tanim(w) + QStringLiteral(": the text is taller than the label");
}

} // namespace

void kxTestEkraniBoyutu(int genislik, int yukseklik)
{
    // Only the offscreen platform reads this configuration; on any other platform nothing changes.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString yol =
        QDir::temp().filePath(QStringLiteral("knsatis-ekran-%1x%2.json").arg(genislik).arg(yukseklik));
    // QSaveFile writes the file completely on commit or leaves the old one, so no reader sees a
    // partly written file.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": %1, "height": %2,)"
                           R"( "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                .arg(genislik)
                .arg(yukseklik)
                .toUtf8());
    // Only a committed file is put into QT_QPA_PLATFORM, as its configfile option.
    if (f.commit())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + yol.toUtf8());
}

QStringList kxEkranKusurlari(QWidget *pencere, const QString &ad)
{
    QStringList kusurlar;
    // Posted events go first, so layouts and resizes still queued take effect before the grab and
    // the checks.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPixmap resim = pencere->grab();
    // Compares in device-independent pixels, so a higher device pixel ratio alone does not count
    // as a fault.
    if (resim.isNull() || resim.deviceIndependentSize().toSize() != pencere->size())
        kusurlar << QStringLiteral("the window gives no picture of its size");
    if (const QScreen *ekran = pencere->screen()) {
        const QSize yer = ekran->availableGeometry().size();
        if (pencere->width() > yer.width() || pencere->height() > yer.height())
            kusurlar << QStringLiteral("the window (%1 x %2) is larger than its screen (%3 x %4)")
                            .arg(pencere->width())
                            .arg(pencere->height())
                            .arg(yer.width())
                            .arg(yer.height());
    }
    // With KNSATIS_EKRAN_GORUNTUSU set, the picture is also saved in that folder as <ad>.png.
    const QString hedef = qEnvironmentVariable("KNSATIS_EKRAN_GORUNTUSU");
    if (!hedef.isEmpty())
        resim.save(QDir(hedef).filePath(ad + QStringLiteral(".png")));

    QList<QWidget *> gorunenler;
    for (QWidget *w : pencere->findChildren<QWidget *>()) {
        // Windows of their own, hidden widgets and scrolled content are left out of every check
        // below.
        if (!w->isWindow() && w->isVisibleTo(pencere) && !kayanIcerikte(w, pencere))
            gorunenler << w;
    }
    for (const QWidget *w : std::as_const(gorunenler)) {
        const QWidget *ust = w->parentWidget();
        // The child's rectangle in window coordinates must lie inside the window, and its own
        // parent is checked only if it does, so each cut is reported once.
        if (!pencere->rect().contains(QRect(w->mapTo(pencere, QPoint(0, 0)), w->size())))
            kusurlar << tanim(w) + QStringLiteral(" is cut off by the window's edge");
        else if (ust != pencere && !ust->rect().contains(w->geometry()))
            kusurlar << tanim(w) + QStringLiteral(" is cut off by ") + tanim(ust);
        basliklariDenetle(w, kusurlar);
    }
    // Controls a layout places never lie over each other.
    for (qsizetype i = 0; i < gorunenler.size(); ++i) {
        const QWidget *a = gorunenler.at(i);
        // Only siblings whose shared parent has a layout are compared; children placed by hand may
        // overlap.
        if (!a->parentWidget()->layout())
            continue;
        for (qsizetype j = i + 1; j < gorunenler.size(); ++j) {
            const QWidget *b = gorunenler.at(j);
            if (b->parentWidget() != a->parentWidget())
                continue;
            const QRect ortak = a->geometry().intersected(b->geometry());
            // A shared strip one pixel wide is tolerated, as with two buttons touching at their
            // edges.
            if (ortak.width() > 1 && ortak.height() > 1)
                kusurlar << tanim(a) + QStringLiteral(" lies over ") + tanim(b);
        }
    }
    return kusurlar;
}

QStringList kxGorunenSatirlar(const QTableView *tablo, int sutun)
{
    QStringList l;
    const QAbstractItemModel *m = tablo->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, sutun);
        // A row counts when it is not hidden and its cell lies wholly inside the viewport, so a
        // row shown only in part is left out.
        if (!tablo->isRowHidden(r) && tablo->viewport()->rect().contains(tablo->visualRect(i)))
            l << i.data(Qt::DisplayRole).toString();
    }
    return l;
}

int kxSutunBul(const QTableView *tablo, const QString &metin)
{
    const QAbstractItemModel *m = tablo->model();
    // Columns are searched left to right, each from top to bottom, so the first column holding the
    // text wins, and -1 means none does.
    for (int c = 0; c < m->columnCount(); ++c) {
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, c).data(Qt::DisplayRole).toString() == metin)
                return c;
        }
    }
    return -1;
}

namespace {
void tusGonder(QWidget *hedef, QChar c)
{
    // A carriage return is sent as the Return key.
    if (c == QLatin1Char('\r')) {
        QTest::keyClick(hedef, Qt::Key_Return);
        return;
    }
    // Letters beyond Latin-1 ("ı", "ş") as the keyboard sends them: a key with its text.
    const QChar buyuk = c.toUpper();
    // ASCII characters map to the key code of their upper case, so "a" becomes Key_A; any other
    // character goes as Key_unknown, with the character as its text.
    const Qt::Key tus = c == QLatin1Char(' ')   ? Qt::Key_Space
                        : buyuk.unicode() < 128 ? Qt::Key(buyuk.unicode())
                                                : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, hedef, tus, QString(c), Qt::NoModifier);
}
} // namespace

// Until the reader has handed on or read what it held, however late its timer comes on a busy machine.
static void okuyucuyuBekle()
{
    KxOkuyucu *okuyucu = KxOkuyucu::program();
    // A missing reader counts as done, and after 10 s the wait gives up with a warning rather than
    // a failure.
    if (!QTest::qWaitFor([okuyucu] { return !okuyucu || !okuyucu->tutuyor(); }, 10000))
        qWarning("the reader still holds keys after 10 s");
}

void kxKisiYazar(QWidget *hedef, const QString &metin)
{
    for (const QChar c : metin) {
        // Each key waits 20 ms longer than KxOkuyucu::dizideAralikMs, so no two keys fall within
        // that interval.
        QTest::qWait(KxOkuyucu::dizideAralikMs + 20);
        okuyucuyuBekle();
        tusGonder(hedef, c);
    }
    QTest::qWait(KxOkuyucu::dizideAralikMs + 20);
    okuyucuyuBekle();
}

void kxOkutur(QWidget *hedef, const QString &kod, bool enterIle)
{
    QTest::qWait(KxOkuyucu::dizideAralikMs + 20);
    // The code's keys follow each other with no pause, unlike in kxKisiYazar.
    for (const QChar c : kod)
        tusGonder(hedef, c);
    if (enterIle)
        QTest::keyClick(hedef, Qt::Key_Return);
    QTest::qWait(KxOkuyucu::dizideAralikMs + 20);
    okuyucuyuBekle();
}

void kxPencerelerAcikken(const std::function<void()> &ac,
                         const QList<std::function<void(QWidget *)>> &adimlar)
{
    // DiyalogKancasi is stopped so that real modal windows open for the steps, and the guard below
    // starts it again.
    DiyalogKancasi::bitir();
    struct Durum
    {
        QPointer<QWidget> son;
        int sira = 0;
        bool adimda = false;
    };
    auto durum = std::make_shared<Durum>();
    QTimer bakici;
    bakici.setInterval(20);
    // Every 20 ms the timer looks at the active modal widget. It ignores one it has already seen,
    // and any that appears while a step runs.
    QObject::connect(&bakici, &QTimer::timeout, &bakici, [durum, &adimlar] {
        QWidget *pencere = QApplication::activeModalWidget();
        if (!pencere || pencere == durum->son || durum->adimda)
            return;
        durum->son = pencere;
        durum->adimda = true;
        // Steps are used in order, one for each new window, and windows beyond the list get none.
        if (durum->sira < adimlar.size())
            adimlar.at(durum->sira++)(pencere);
        // A dialog the step left open is rejected so that ac() can go on; son is a QPointer and
        // becomes null if the step deleted the window.
        if (auto *diyalog = qobject_cast<QDialog *>(durum->son.data()); diyalog && diyalog->isVisible())
            diyalog->reject();
        durum->adimda = false;
    });
    bakici.start();
    // A "No" that ends the action still gives the test its seam back.
    const auto sonra = qScopeGuard([] { DiyalogKancasi::baslat(); });
    // Modal windows that ac() opens run nested event loops, and bakici fires inside them.
    ac();
}
