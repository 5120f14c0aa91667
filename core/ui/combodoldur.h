#pragma once

#include <QString>

class KxSorgu;
class QComboBox;

// Fills a combo box's items with the distinct values of a column (kxListeDoldur). The column spec is
// "table|column", "table.column" or a bare column of varsayilanTablo; the aliases "C1" and "C2" as the
// table stand for varsayilanTablo, and every "C1"/"C2" in the filter is replaced by its name. An editable
// combo keeps the text typed into it.
void kxComboDoldur(KxSorgu &sorgu, QComboBox *kutu, const QString &varsayilanTablo, const QString &alanTanimi,
                   const QString &filtre, bool bosEkle, bool temizle);

// The same off the screen's thread: a worker with a connection of its own reads the values, and the
// items change when they come (the text typed meanwhile stays), unless the box was filled again
// since. Entering the box over a million products no longer holds the screen. A database error is
// shown when it comes.
void kxComboDoldurArkaPlanda(QComboBox *kutu, const QString &varsayilanTablo, const QString &alanTanimi,
                             const QString &filtre, bool bosEkle, bool temizle);
// A fill of the box is still on its way.
bool kxComboDolduruluyor(const QComboBox *kutu);
