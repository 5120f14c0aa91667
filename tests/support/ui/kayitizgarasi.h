#pragma once

#include <QList>
#include <QStringList>

class KxListeIzgarasi;

// The numbers of a records grid that a person would see cut: a cell or a footer text wider than the
// room its column leaves it, measured with the fonts they are drawn in. One line per fault.
QStringList kxKesilenSayilar(const KxListeIzgarasi *izgara, const QList<int> &sutunlar);

// True when the column, and so its footer text, lies whole within the grid's visible width.
bool kxSutunGorunuyor(const KxListeIzgarasi *izgara, int sutun);
