#pragma once

#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <utility>

// The files the program writes, opened by readers nobody here wrote: xlrd for Excel 97, openpyxl for
// XLSX (both through okuyucu.py), poppler's pdftotext and pdfinfo for PDF. A reader that is missing or
// refuses the file gives an empty result and the reason in *hata, which the test then fails with.

struct KxOkunanSayfa
{
    QString ad;
    // Row and column from 0. A text cell holds a QString, a number cell a double.
    QMap<std::pair<int, int>, QVariant> hucreler;
    QMap<std::pair<int, int>, QString> bicimler; // each cell's number format as the reader names it
    QMap<int, double> genislikler;               // columns given a width, in characters
};

// How a cell reads, its type included: a text in double quotes, a number bare ("\"Şeker\"", "1234.5").
// QVariant's own comparison takes the text "1250" for the number 1250; these do not.
QString kxHucreYazimi(const QVariant &hucre);
QMap<std::pair<int, int>, QString> kxHucreYazimlari(const QMap<std::pair<int, int>, QVariant> &hucreler);

QList<KxOkunanSayfa> kxXlsOku(const QString &yol, QString *hata);
QList<KxOkunanSayfa> kxXlsxOku(const QString &yol, QString *hata);

// The text of every page as pdftotext lays it out, pages ended by form feeds.
QString kxPdfMetni(const QString &yol, QString *hata);
// pdfinfo's fields ("Pages", "Author", "Creator", ...).
QMap<QString, QString> kxPdfBilgisi(const QString &yol, QString *hata);
// Each page's paper in millimetres, as pdfinfo gives it.
QList<QSizeF> kxPdfSayfaBoyutlari(const QString &yol, QString *hata);

// A word pdftotext -bbox found: its page (from 0), its box in millimetres from the paper's top-left
// corner, and its text.
struct KxPdfKelimesi
{
    int sayfa = 0;
    QRectF kutu;
    QString metin;
};
QList<KxPdfKelimesi> kxPdfKelimeleri(const QString &yol, QString *hata);
