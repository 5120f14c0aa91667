#pragma once

#include "core/base/kxhata.h"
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
    // The stored document's change number when the basket read it (KayitliSatis::degisiklikNo).
    int okunanDegisiklikNo = 0;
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

// Thrown by kxSatisKaydet when the document was completed or changed on another till (its change
// number is no longer the one read): nothing was stored, the other till's sale stays as it is.
class KxSatisBaskaKasadaDegisti : public KxHata
{
public:
    explicit KxSatisBaskaKasadaDegisti(int id);
    int id() const { return m_id; }

private:
    int m_id;
};

// Stores the sale on the main connection in one transaction: the old lines of a rewritten document
// go, the header is inserted or updated, every line is inserted. Either all of it is stored or, on any
// failure, nothing: the transaction is rolled back and KxHata carries the database's message. A
// document kxSatisBelgesiHatasi refuses is not stored either; KxHata carries the reason. Returns
// the document's ID. A rewritten document is stored only while its change number is still the one read
// (checked and raised under its row lock, so two tills cannot both pass); otherwise
// KxSatisBaskaKasadaDegisti. One that no longer exists is stored under a new ID. Every rewrite raises
// the change number and ends any till's hold on the document.
int kxSatisKaydet(const SatisBelgesi &belge);

// The till as the other tills see it: its name (setting "KasaAdi", else the machine's host name), shown
// to the others, and this run of the program (kxCalismaKimligi), which owns what the till holds: two
// programs under one name still tell their holds apart.
struct KxKasa
{
    QString ad;
    QString oturum;
};
KxKasa kxBuKasa();

// How long a till's hold on a recalled parked sale lasts when nothing ends it (a till that went down
// with the sale open), on the database's clock.
inline constexpr int kxBeklemeSahiplikSuresiSn = 10 * 60;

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
// Parked sales that no other till holds now.
QList<BekleyenSatis> kxBekleyenSatislar(const KxKasa &kasa = kxBuKasa());

// A stored document read back for the basket: header values and lines with the current product names.
struct KayitliSatis
{
    int id = 0;
    QString aciklama;
    KxKurus indirim;
    QDateTime tarih;
    QString tahsilatTipi;
    int degisiklikNo = 0; // raised by every rewrite of the document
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

// Recalls a parked sale for the till: in one transaction the till takes hold of it and reads it. Other
// tills then leave it out of their parked lists and are refused it until this till stores it, lets go
// of it, or its hold runs out. KxHata, naming the till, when another till holds it, and saying so when
// it is parked no more or gone.
KayitliSatis kxBekleyenSatisiAl(int id, const KxKasa &kasa = kxBuKasa());
// Lets go of the till's hold on a recalled parked sale it drops. Never raises: a failure is kept as the
// last error text and the hold runs out by itself.
void kxBekleyenSatisiBirak(int id, const KxKasa &kasa = kxBuKasa());
// At sign-in: the holds that earlier runs under this till's name left (they went down with a sale open).
// A hold whose run still runs (kxCalismaCanli) stays, whatever its till is called. Never raises.
void kxKasaninEskiSahiplikleriniBirak(const KxKasa &kasa = kxBuKasa());
