#pragma once

#include "core/base/kxhata.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

class KxSorgu;
class KxVeriKumesi;
class QObject;

// The SQL helpers every screen uses, and the generic record save. Values always reach SQL as bound
// parameters: value i goes to parameter i, in the order in which the ":name" parameters first appear.
//
// Errors: the execute helpers (kxSQLCalistir, kxDegerlerleCalistir, kxSQLDegerlerleCalistir) never
// raise on a statement error; they record its message in the out text and in the last error text
// (kxSonHata), and both are empty after a success. Every other helper lets the KxHata travel on.
//
// Fillers give the parameter name "Dosya" a meaning of its own: a text value is the path of a file
// whose bytes are bound (a QByteArray value goes in as it is).

// A new query on the main connection; opened through kxSorguYenile when asked and the text is not
// empty. The owner (or, without one, the caller) releases it.
KxSorgu *kxYeniSorgu(QObject *sahip, const QString &sql, bool hemenAc);

// "SELECT columns|* FROM table [WHERE filter] [GROUP BY columns] [ORDER BY order]"; true when the first
// column of the first row is not null.
bool kxSelectAc(KxSorgu &sorgu, const QString &tablo, const QString &filtre, const QString &sira,
                const QString &alanlar);
// Sets the text and opens; with the positive test: the first value read as a number is above 0.
bool kxSorguAc(KxSorgu &sorgu, const QString &sql, bool pozitifTest = false);
// Fills the parameters ("Dosya" as above) and opens; false without running anything
// when the query's connection is not open.
bool kxDegerlerleAc(KxSorgu &sorgu, const QVariantList &degerler);
// Sets the text, fills the parameters plainly and opens.
bool kxSQLDegerlerleAc(KxSorgu &sorgu, const QString &sql, const QVariantList &degerler);

// Runs the text as one batch (several statements allowed). Recorded, never raised; an empty text only
// empties the error texts.
void kxSQLCalistir(KxSorgu &sorgu, const QString &sql, QString &hataMetni);
// Fills the parameters by position and executes; rows a statement returns stay readable.
void kxDegerlerleCalistir(KxSorgu &sorgu, const QVariantList &degerler, QString &hataMetni);
// The same after setting the text; without a query a temporary one on the main connection is used.
void kxSQLDegerlerleCalistir(KxSorgu *sorgu, const QString &sql, const QVariantList &degerler,
                             QString &hataMetni);
// Fills the parameters ("Dosya" as above) and executes when asked. Raises.
void kxParametreleriDoldurCalistir(KxSorgu &sorgu, const QVariantList &degerler, bool calistir);
// Runs the statements, each with its values, in one transaction on the main connection: all or none.
// The failure's text becomes the last error text (empty on success).
bool kxTekIslemdeCalistir(const QList<std::pair<QString, QVariantList>> &komutlar);

// Joins the names, leaving out empty ones and the name to leave out (exact comparison). Form text ""
// gives N, ":" gives :N, "::" gives N=:N; any other text is put in front of each name.
void kxAlanListesi(const QStringList &adlar, const QString &ayrac, const QString &bicim, const QString &haric,
                   QString &liste);

// The record an UPDATE was to change no longer exists.
class KxKayitBulunamadi : public KxHata
{
public:
    KxKayitBulunamadi(const QString &tablo, int kayitID)
        : KxHata(QStringLiteral("Kayıt bulunamadı: %1, ID %2").arg(tablo).arg(kayitID))
    {}
};

// Saves one row: an UPDATE by key when the ID is not 0 (the ID is returned as it was given; an UPDATE
// that changes no row throws KxKayitBulunamadi), otherwise an INSERT that returns the new row's ID
// ("INSERT ... RETURNING ID"). IDs are never reused. For tblDosya a DosyaAdi value keeps only its
// file-name part. Raises.
int kxKayitKaydet(const QString &tablo, const QString &anahtar, int kayitID, const QStringList &adlar,
                  const QVariantList &degerler);

// The highest value of a column (0 when there is no row), optionally among rows whose date column
// equals the given date-time.
int kxSonKayitNo(const QString &tablo, const QString &alan, const QString &tarihAlani,
                 const QDateTime &tarih);

// Rereads a query keeping its current row (the same row number), optionally deleting the current row
// of the held result first. The after-scroll signal fires exactly once, at the end, even on failure.
void kxSorguYenile(KxSorgu &sorgu, bool onceSil = false);

// Posts a pending edit or insert of an in-memory table; true when there was one.
bool kxKayitDurumIslemi(KxVeriKumesi &tablo);
