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
