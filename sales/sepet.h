#pragma once

#include "core/db/verikumesi.h"

// The basket of the sale in progress: the in-memory table memSatisHr with the fields RecId, UrunID,
// UrunAdi, Miktari, Fiyati and the calculated Tutari (Fiyati x Miktari, rounded to kuruş). Its current row
// is the focused row of the basket grid; every row action works on that row.
class SatisSepeti : public KxVeriKumesi
{
    Q_OBJECT
public:
    explicit SatisSepeti(QObject *parent = nullptr);

    enum Alan
    {
        RecId,
        UrunID,
        UrunAdi,
        Miktari,
        Fiyati,
        Tutari
    };

    // Closes and reopens the table empty, with the display formats of the basket's fields.
    void yenidenAc();

    // Adds a product: merged into the focused row when that row holds the same product, otherwise a
    // new row that becomes the focused one. True when a new row was appended.
    bool urunEkle(int urunId, const QString &urunAdi, double fiyati, double miktar);

    // The quantity the row would hold after urunEkle: the focused row's plus the new one when they
    // are the same product. The screen checks it against the till's limit before adding.
    double eklenecekMiktar(int urunId, double miktar) const;

    // Appends a row whatever the focused row holds (a stored sale read back).
    void satirEkle(int urunId, const QString &urunAdi, double fiyati, double miktar);

    // Focused-row values; 0 when the basket is empty.
    int odakUrunId() const;
    double odakMiktar() const;
    double odakFiyat() const;
    void odakMiktarAta(double miktar);
    void odakFiyatAta(double fiyat);

    // The plus and minus buttons: the quantity rounded to a whole number (halves to even) then +/- 1.
    // The "+" and "-" keys change it by exactly 1. A result below 0 or above the till's largest
    // quantity leaves the row as it is; false then (and on an empty basket).
    bool butonArti();
    bool butonEksi();
    bool tusArti();
    bool tusEksi();

    // Deletes the focused row.
    void odakSatiriSil();

    // The sum of the rows' Tutari (each already in kuruş), as the grid footer shows it.
    double toplam() const;
    double miktarToplami() const;

signals:
    // After every post or delete of a row; the screen recomputes its totals.
    void satirKaydedildi();

private:
    bool odakMiktarDene(double miktar);
    void tutarHesapla(int satir);
    int m_sonRecId = 0;
};

class KxAltBilgi;

// The basket grid's footer: the row count under the name, the quantity sum ("0") and the amount sum
// (money) under their columns. The sales screen and the customer screen show the same footer.
void kxSepetAltBilgisiYaz(KxAltBilgi &altBilgi, const SatisSepeti &sepet);
