#pragma once

#include <QString>
#include <QStringList>

class KxSorgu;

// Adds the distinct values of a column to an item list: "SELECT column FROM table [WHERE filter]
// GROUP BY column ORDER BY column" (descending for the day and month columns "Gun" and "Ay"), run on the
// given work query, which is closed afterwards. With temizle the list is emptied first; with bosEkle an
// empty item heads it. Values already in the list (compared in Turkish upper case, as the database
// compares them) are not added again. A failing statement throws KxHata before the list is touched.
// Table, column and filter are program texts (form and control keywords), never a person's input.
void kxListeDoldur(KxSorgu &sorgu, QStringList &liste, const QString &tablo, const QString &alan,
                   const QString &filtre, bool bosEkle, bool temizle);

// The statement kxListeDoldur runs, and how it adds the values read to the list: the parts a caller
// that reads them elsewhere (off the screen's thread) uses.
QString kxListeDoldurSql(const QString &tablo, const QString &alan, const QString &filtre);
void kxListeyeEkle(QStringList &liste, QStringList degerler, const QString &alan, bool bosEkle, bool temizle);
