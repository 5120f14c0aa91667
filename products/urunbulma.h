#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class KxArkaPlanIsi;

// The find panel of the product cards, in the database: a product is listed when every typed word
// occurs, letter case ignored the Turkish way (kxTurkceBuyukHarf), in the shown text of one of the
// listed columns, numbers shown through their display formats. The statements run on the worker's
// connection (KxArkaPlanSorgusu) and hand back only IDs, so no product row is read into the program.

// A listed column as the grid shows it.
struct KxBulmaSutunu
{
    QString alan;
    QMetaType tur;  // the field's type: numbers are shown through the format
    QString format; // the display format ("" for none)
};

// The words of a find text: its Turkish upper case, cut at blanks.
QStringList kxBulmaKelimeleri(const QString &metin);

using KxSutunDegerleri = QHash<QString, QStringList>;

struct KxBulmaIstegi
{
    QStringList kelimeler;
    QList<KxBulmaSutunu> sutunlar;
    // The shown values of the listed text columns of few values (unit, barcode type, shown flag, group),
    // upper-cased, by field; read when the list is read, or by the first search that needs them. A
    // column left out has too many to be of use.
    bool degerlerOkundu = false;
    KxSutunDegerleri sutunDegerleri;
    // Only the matches among this many first rows of the list's order (of listeSatirSayisi rows);
    // then the whole search follows.
    int ilkSayfa = 0;
    int listeSatirSayisi = 0;
    // The first rows held fewer than a screenful: the words are rare, and a cheap test of the engine
    // lets only the few rows that may hold them reach the exact one.
    bool seyrek = false;
};

// The matches a first test of the list's order stops at: a screenful.
constexpr int kxBulmaEkrani = 100;

struct KxBulmaSonucu
{
    QList<qint64> idler; // ascending
    bool tamam = false;  // every match; otherwise only those among the first rows of the list's order
    bool degerlerOkundu = false;
    KxSutunDegerleri sutunDegerleri;
};

// Runs the search on the worker's connection. A word that the text index can narrow (three letters or
// more that no number shows and no value of the other text columns holds) names the candidates
// through the index; otherwise the table is read once, without any row reaching the program. With
// ilkSayfa only the first rows of the list's order are tested (tamam unless the list is longer); the
// whole search is a second call. Throws KxHata.
KxBulmaSonucu kxUrunBul(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek);

// The values of istek.sutunlar's columns of few values, as kxUrunBul reads them. Throws KxHata.
KxSutunDegerleri kxBulmaSutunDegerleri(KxArkaPlanIsi &isi, const KxBulmaIstegi &istek);
