#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// File and text dialogs that wait for a person. With the test seam on they take the queued answer
// instead (a file name; "İPTAL" or an empty text cancels).

// Filters are written "Caption|patterns|Caption|patterns" (patterns separated by ";"), as the program's
// texts give them. The dialog opens in the folder when one is given (the seam records it as the
// preset). Returns the chosen full path, or an empty text when cancelled.
QString kxDosyaAcDiyalogu(QWidget *sahip, const QString &baslik, const QString &filtre,
                          const QString &klasor = QString());
QString kxDosyaKaydetDiyalogu(QWidget *sahip, const QString &baslik, const QString &filtre,
                              const QString &dosyaAdi = QString(),
                              const QString &varsayilanUzanti = QString());

// The filter in Qt's notation: "Caption (*.a *.b);;Caption2 (*.c)".
QString kxQtDosyaFiltresi(const QString &filtre);

// A one-line text input: the caption, the prompt and the preset; no value when cancelled.
std::optional<QString> kxMetinGirisi(const QString &baslik, const QString &istem, const QString &varsayilan);

// Qt's own file dialog shows its columns through the system locale and a few untranslated words
// ("Folder", English month names on a machine running "C"): this puts a view over its model that
// writes type, size and date in Turkish and sizes those columns to fit. The application does it for
// every file dialog, before it is polished and when it is shown.
void kxDosyaDiyaloguTurkcelestir(QFileDialog *diyalog);
