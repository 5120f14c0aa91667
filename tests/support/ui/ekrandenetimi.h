#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

class QTableView;
class QWidget;

// Called first in main, before the application is built: an offscreen test run gets one screen of
// the given size instead of the platform's 800 x 800, so windows are looked at on the screen they are
// made for (a till's is 1024 x 768). Other platforms keep their own screens.
void kxTestEkraniBoyutu(int genislik, int yukseklik);

// What a person looking at a shown window would frown at, found without a person: a window larger
// than its screen, a control cut off by the window's edge or by the panel it sits in, a caption wider
// or taller than its button or label, two controls a layout placed over each other. Contents that
// scroll are left out. One line per fault; none when the window looks right.
//
// The window's picture is taken as well; when KNSATIS_EKRAN_GORUNTUSU names a folder it is saved there
// as <ad>.png for a person to look at too.
QStringList kxEkranKusurlari(QWidget *pencere, const QString &ad);

// Fails the test with the faults of the shown window, one a line.
#define KX_EKRAN_KUSURSUZ(pencere, ad)                                                                       \
    do {                                                                                                     \
        const QStringList kusurlar_ = kxEkranKusurlari((pencere), (ad));                                     \
        QVERIFY2(kusurlar_.isEmpty(), qPrintable(kusurlar_.join(QLatin1Char('\n'))));                        \
    } while (false)

// The texts of one column as shown, for the rows a person sees whole in the table, top to bottom.
QStringList kxGorunenSatirlar(const QTableView *tablo, int sutun);
// The first column of the table where some row shows the text; -1 when none does.
int kxSutunBul(const QTableView *tablo, const QString &metin);

// Keys as a person types them, apart enough that the program's reader hands each one on as typed; the
// last one has arrived when this returns. Enter may end the text as "\r".
void kxKisiYazar(QWidget *hedef, const QString &metin);
// Keys as a scanner types them: all at once, ending with Enter unless told otherwise; the reader has
// decided about them when this returns.
void kxOkutur(QWidget *hedef, const QString &kod, bool enterIle = true);

// Runs `ac`, which opens windows that wait for a person, as the running program does: the test seam is
// off meanwhile. Each window that opens gets the next step (scan into it, type, look); a window a step
// leaves open is then cancelled, as Esc would. The seam is on again when this returns.
void kxPencerelerAcikken(const std::function<void()> &ac,
                         const QList<std::function<void(QWidget *)>> &adimlar);
