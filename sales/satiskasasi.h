#pragma once

#include "core/text/para.h"
#include "sales/satiskaydi.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class SatisSepeti;

// The till's state without a window: the basket, its totals, the discount and the document the basket
// belongs to (a new sale, a recalled parked sale or a reopened stored one). Every amount is whole
// kuruş and every quantity whole thousandths; every action keeps the rules below, so no sequence of
// actions leaves a negative, oversized or finer-than-kuruş amount behind:
//   each line = price × quantity rounded once; subtotal = sum of the lines;
//   0 <= discount <= subtotal; total = subtotal - discount;
//   0 <= quantity <= 99.999 and 0 <= price <= 9.999.999,99 on every line.
// The sales screen shows it and forwards the cashier's actions to it; tests drive it directly.
class SatisKasasi : public QObject
{
    Q_OBJECT
public:
    explicit SatisKasasi(QObject *parent = nullptr);

    SatisSepeti *sepet() const { return m_sepet; }
    bool bos() const;

    // Totals.
    KxKurus araToplam() const;
    KxKurus indirim() const { return m_indirim; }
    KxKurus genelToplam() const { return araToplam() - m_indirim; }

    // The document the basket belongs to: 0 for a new sale.
    int belgeId() const { return m_belgeId; }
    // Its payment type as it was read; empty for a new sale.
    QString okunanTahsilatTipi() const { return m_okunanTahsilatTipi; }
    // The stored time of a reopened sale, which its completion keeps; none otherwise.
    std::optional<QDateTime> donukTarih() const { return m_donukTarih; }

    // Adding a product: merged into the focused row when that row holds the same product, otherwise a
    // new row that becomes the focused one. Refused, with nothing changed, when the quantity is 0 or the
    // price or the resulting quantity lies beyond the till's limits.
    enum class Ekleme
    {
        YeniSatir,
        Birlesti,
        Reddedildi
    };
    Ekleme urunEkle(int urunId, const QString &urunAdi, KxKurus fiyat, KxMiktar miktar,
                    QString *hata = nullptr);

    // Row actions on the focused row; false, with nothing changed, on an empty basket or when the result
    // would lie beyond the limits. The buttons round the quantity to a whole number first (halves to
    // even); the keys change it by exactly 1.
    bool odakMiktarAta(KxMiktar miktar);
    bool odakFiyatAta(KxKurus fiyat);
    bool butonArti();
    bool butonEksi();
    bool tusArti();
    bool tusEksi();
    void odakSatiriSil();

    // The discount: refused (false) when negative or above the subtotal.
    bool indirimAta(KxKurus indirim);
    // "TUTAR GİR": the total the customer is to pay. Equal to the subtotal (a cancelled keypad): nothing
    // changes. Above it: refused, the till gives no surcharge. Otherwise the discount becomes the
    // difference.
    enum class TutarGir
    {
        Degismedi,
        Uygulandi,
        ToplamdanBuyuk
    };
    TutarGir tutarGir(KxKurus girilen);

    // Empties the basket for a new sale; a recalled parked sale dropped here is let go, so that another
    // till may recall it at once.
    void yeniSatis();
    // A stored sale into the empty basket. A reopened sale (the sales list) keeps its stored time on its
    // next completion; a recalled parked one is stamped with the time of its completion.
    void kayitliSatisYukle(const KayitliSatis &satis, bool tarihiKoru);

    // The basket as a document to store, with the payment type, the moment and the description.
    SatisBelgesi belge(const QString &tahsilatTipi, const QDateTime &tarih, const QString &aciklama) const;
    // Stores the basket (kxSatisKaydet) and, once stored, starts a new sale. Returns the document's ID;
    // KxHata carries why nothing was stored, and the basket then stays as it was. A document another
    // till changed meanwhile is not stored over (KxSatisBaskaKasadaDegisti); yeniFis stores the basket
    // as a new receipt instead.
    int kaydet(const QString &tahsilatTipi, const QDateTime &tarih, const QString &aciklama,
               bool yeniFis = false);
    // The last sale this till completed (not parked) in this run.
    int sonTamamlanan() const { return m_sonTamamlanan; }

signals:
    // After every change of the rows, the discount or the document: the total may have changed.
    void degisti();
    // The subtotal fell below the discount, which was therefore removed.
    void indirimKaldirildi();

private:
    void sepetDegisti();
    // The focused row's quantity moved by a step, from its whole-number rounding or as it is.
    bool odakMiktariKaydir(qint64 adimBinde, bool tamaYuvarlanir);

    SatisSepeti *m_sepet = nullptr;
    KxKurus m_indirim;
    int m_belgeId = 0;
    QString m_okunanTahsilatTipi;
    int m_okunanDegisiklikNo = 0;
    std::optional<QDateTime> m_donukTarih;
    int m_sonTamamlanan = 0;
};
