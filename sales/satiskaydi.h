#pragma once

#include "core/text/para.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Payment types and the document type, as stored in tblEvraklar.
inline const QString kxNakit = QStringLiteral("Nakit");
inline const QString kxKrediKarti = QStringLiteral("Kredi Kartı");
inline const QString kxDiger = QStringLiteral("Diğer");
inline const QString kxBeklemede = QStringLiteral("BEKLEMEDE");
inline const QString kxSatisEvrakTuru = QStringLiteral("Satış");

// True for the parked payment type in any letter case, as the SQL filters compare it.
bool kxBeklemedeMi(const QString &tahsilatTipi);

struct SatisSatiri
{
    int urunId = 0;
    KxMiktar miktar;
    KxKurus fiyat;
    KxKurus tutar() const { return kxSatirTutari(fiyat, miktar); }
};

// One sale as the screen shows it, ready to be stored.
struct SatisBelgesi
{
    int id = 0; // 0 for a new sale, else the stored document being rewritten
    // The stored document's payment type when the basket read it; empty for a new sale.
    QString okunanTahsilatTipi;
    QString tahsilatTipi;
    QDateTime tarih;
    QString aciklama;
    KxKurus indirim;
    QList<SatisSatiri> satirlar;

    // The sum of the line amounts, and the total after discount.
    KxKurus araToplam() const;
    KxKurus genelToplam() const { return araToplam() - indirim; }
};

// Why the document may not be stored (no line; a quantity or price that is negative, 0 or beyond the
// till's limits; a discount that is negative or above the subtotal), or empty when it may.
QString kxSatisBelgesiHatasi(const SatisBelgesi &belge);

// Stores the sale on the main connection in one transaction: the old lines of a rewritten document
// go, the header is inserted or updated, every line is inserted. Either all of it is stored or, on any
// failure, nothing: the transaction is rolled back and KxHata carries the database's message. A
// document kxSatisBelgesiHatasi refuses is not stored either; KxHata carries the reason. Returns
// the document's ID. A rewritten document that no longer exists, or a parked one that another till
// completed after this one read it, is stored under a new ID: another till's sale is never replaced.
int kxSatisKaydet(const SatisBelgesi &belge);

// The stored payment type of a document; empty when there is none.
QString kxOncekiTahsilatTipi(int id);

// The newest completed (not parked) sale's ID; 0 when there is none.
int kxSonTamamlananSatis();

// Parked sales, newest first.
struct BekleyenSatis
{
    int id = 0;
    KxKurus genelToplam;
    QString aciklama;
};
QList<BekleyenSatis> kxBekleyenSatislar();

// A stored document read back for the basket: header values and lines with the current product names.
struct KayitliSatis
{
    int id = 0;
    QString aciklama;
    KxKurus indirim;
    QDateTime tarih;
    QString tahsilatTipi;
    struct Satir
    {
        int urunId = 0;
        QString urunAdi;
        KxMiktar miktar;
        KxKurus fiyat;
    };
    QList<Satir> satirlar;
};
KayitliSatis kxKayitliSatisOku(int id);
