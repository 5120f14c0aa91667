#pragma once

#include <QString>

#include <compare>
#include <optional>

// Money and quantity rules of the till, shared by the basket, the product cards, the bulk update and
// every place a person types a number.

// The largest quantity of one line and the largest unit price the till takes.
inline constexpr double kxAzamiMiktar = 99999.0;
inline constexpr double kxAzamiFiyat = 9999999.99;

// Rounds to two decimals (kuruş), halves away from zero, as the decimal written on the receipt would be
// rounded: 0,495 gives 0,50 although the double just below 0,495 is what is stored. Infinity and NaN
// give 0.
double kxKurusaYuvarla(double deger);

// A number as a person types it: optional sign, digits, at most one decimal separator, which may be
// "," or "."; no grouping, no exponent, no spaces inside ("12.5" and "12,5" are 12,5; "1.500" is 1,5).
// Leading and trailing spaces are ignored. Returns false for anything else, the result then untouched.
bool kxYazilanSayiOku(const QString &metin, double *sonuc);

// True when the value is a quantity the till may hold: finite, not negative, at most kxAzamiMiktar.
bool kxMiktarGecerli(double miktar);
// True when the value is a unit price the till may hold: finite, not negative, at most kxAzamiFiyat.
bool kxFiyatGecerli(double fiyat);

// What the user reads when kxMiktarGecerli refuses a quantity.
QString kxMiktarSiniriMetni();
// What the user reads when kxFiyatGecerli refuses a sum; `ad` names it: a unit price ("Fiyat") or
// another sum of money typed on the keypad ("Tutar").
QString kxFiyatSiniriMetni(const QString &ad = QStringLiteral("Fiyat"));

// Money as a whole number of kuruş. Every amount the till reads, types, sums, shows or stores travels
// as this type; a double appears only at the edges where a stored column or a format wants one, and
// is turned into kuruş there by the decimal rule of kxKurusaYuvarla.
class KxKurus
{
public:
    constexpr KxKurus() = default;
    static constexpr KxKurus kurustan(qint64 kurus) { return KxKurus(kurus); }
    // A lira value as stored or computed (12.5 -> 1250 kuruş), halves away from zero; nothing for
    // infinity, NaN or a value beyond what kuruş can count.
    static std::optional<KxKurus> liradan(double lira);
    // As liradan, 0 for what it refuses: the reading of a stored column, where NULL is 0.
    static KxKurus liradanYaDaSifir(double lira);
    // Typed text: kxYazilanSayiOku's rules and at most two decimals ("2,005" is refused, not rounded).
    static std::optional<KxKurus> metindenOku(const QString &metin);

    constexpr qint64 kurus() const { return m_kurus; }
    // The nearest double to the decimal amount, for a float column or a double format.
    double lira() const { return double(m_kurus) / 100.0; }
    // "1234.50": a point, no grouping; what a device or a file that wants a decimal point receives.
    QString noktaliMetin() const;
    // "1.234,50₺": the money format of the screens and reports.
    QString bicimli() const;

    constexpr bool sifirMi() const { return m_kurus == 0; }
    constexpr auto operator<=>(const KxKurus &) const = default;
    constexpr KxKurus operator+(KxKurus b) const { return KxKurus(m_kurus + b.m_kurus); }
    constexpr KxKurus operator-(KxKurus b) const { return KxKurus(m_kurus - b.m_kurus); }
    constexpr KxKurus &operator+=(KxKurus b)
    {
        m_kurus += b.m_kurus;
        return *this;
    }
    constexpr KxKurus &operator-=(KxKurus b)
    {
        m_kurus -= b.m_kurus;
        return *this;
    }

private:
    constexpr explicit KxKurus(qint64 kurus) : m_kurus(kurus) {}
    qint64 m_kurus = 0;
};

// A quantity as whole thousandths (1,5 kg = 1500).
class KxMiktar
{
public:
    constexpr KxMiktar() = default;
    static constexpr KxMiktar bindeden(qint64 binde) { return KxMiktar(binde); }
    static constexpr KxMiktar tamdan(qint64 adet) { return KxMiktar(adet * 1000); }
    // A quantity as stored or computed, rounded to thousandths (halves away from zero); nothing for
    // infinity, NaN or a value too large to count.
    static std::optional<KxMiktar> sayidan(double miktar);
    static KxMiktar sayidanYaDaSifir(double miktar);

    constexpr qint64 binde() const { return m_binde; }
    double sayi() const { return double(m_binde) / 1000.0; }
    // "2,25": the quantity format of the screens.
    QString bicimli() const;

    constexpr bool sifirMi() const { return m_binde == 0; }
    constexpr auto operator<=>(const KxMiktar &) const = default;
    constexpr KxMiktar operator+(KxMiktar b) const { return KxMiktar(m_binde + b.m_binde); }
    constexpr KxMiktar operator-(KxMiktar b) const { return KxMiktar(m_binde - b.m_binde); }

private:
    constexpr explicit KxMiktar(qint64 binde) : m_binde(binde) {}
    qint64 m_binde = 0;
};

// The till's limits in the value types.
inline constexpr KxMiktar kxAzamiMiktarBinde = KxMiktar::tamdan(99999);
inline constexpr KxKurus kxAzamiFiyatKurus = KxKurus::kurustan(999999999);
bool kxMiktarGecerli(KxMiktar miktar);
bool kxFiyatGecerli(KxKurus fiyat);

// Price × quantity, computed once in whole numbers and rounded once to kuruş, halves away from zero.
// Within the till's limits the product fits in 64 bits.
KxKurus kxSatirTutari(KxKurus fiyat, KxMiktar miktar);

// A percentage of an amount, rounded to kuruş halves away from zero (the percentage in hundredths of
// a percent: 1250 = %12,50).
KxKurus kxYuzdesi(KxKurus tutar, qint64 yuzdeYuzde);
