#pragma once

#include "core/report/raporortak.h"

#include <QList>
#include <QString>

class KxVeriKumesi;

// The report runner: runs the template over the open datasets of the list (each under its derived
// report name) in the given mode: preview, print without a dialog (to the named printer, or the
// default one, with the copies), designer, PDF or XLS into "_Takas" and open it, nothing, or PDF and
// mail to the day-end recipient. A template that does not exist is first created blank. Shows the
// wait notice "Rapor Hazırlanıyor..." while it prepares. Errors of the engine (a template it cannot
// read, an export or a printer that fails) are thrown as KxHata.
// While the dialog seam is on, the preview and the designer are recorded (kinds "onizleme" and
// "dizayn", with the template path) instead of opened.
void kxRaporHazirla(const QString &sablonAdi, const QList<KxVeriKumesi *> &kumeler, TkxPrintType mod,
                    const QString &yazici = QString(), int kopya = 1);

// Opens an export just written (PDF, XLS) with the desktop's program for it and tells the user the
// file's full path: a balloon at the control (the message window without one); when no program
// could open it, a warning window says so with the path.
void kxDisaAktarilaniAc(const QString &yol, QObject *kontrol = nullptr);
// The notice alone, for the opener's result.
void kxDisaAktarimBildir(const QString &yol, bool acildi, QObject *kontrol = nullptr);
