/*
 * Text helpers for product codes and barcodes: raising a code's trailing number, EAN-8 and EAN-13
 * check digits, numeric ordering of codes, a letter-case key for lookups, and splitting scanner
 * input into a multiplier, a barcode and a scale label's weight. Codes are handled character by
 * character; only the multiplier and the weight are read as numbers in the regional format.
 * kxMiktarBarkodAyir builds on the others: after the "*" split it tests the scale prefix, checks
 * the last digit with kxEANKontrolHanesi and cuts the label to its first seven characters.
 */
#include "core/text/barkod.h"

#include <algorithm>

#include "core/text/para.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool rakam(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a number in the regional format; false for text that does not read or is not finite.
bool sayiOku(const QString &metin, double &sonuc)
{
    bool tamam = false;
    // QLocale() is the default locale, so the decimal and group marks follow the regional
    // settings.
    const double d = QLocale().toDouble(metin, &tamam);
    if (!tamam || !std::isfinite(d))
        return false;
    sonuc = d;
    return true;
}

} // namespace

QString kxKodArttir(const QString &kod, const QString &onEk)
{
    // An empty code starts from the prefix and six zeros, so prefix "A" gives "A000001".
    QString k = kod.isEmpty() ? onEk + QStringLiteral("000000") : kod;
    // Decimal addition on the text itself: no width or 64-bit limit, leading zeros kept.
    qsizetype i = k.size() - 1;
    // Only the trailing digits are counted up: "AB99" becomes "AB100", and a code with no trailing
    // digit such as "X" becomes "X1".
    const qsizetype bas = kxSonRakamlarBasi(k);
    for (; i >= bas; --i) {
        if (k.at(i) != QLatin1Char('9')) {
            k[i] = QChar(k.at(i).unicode() + 1);
            return k;
        }
        k[i] = QLatin1Char('0');
    }
    // Reached only when every trailing digit was 9 and turned to 0, or there was none.
    k.insert(bas, QLatin1Char('1'));
    return k;
}

qsizetype kxSonRakamlarBasi(const QString &kod)
{
    qsizetype bas = kod.size();
    // For "A12B34" this stops at 4, the index of the "3".
    while (bas > 0 && rakam(kod.at(bas - 1)))
        --bas;
    return bas;
}

QString kxEANKontrolHanesi(const QString &rakamlar)
{
    const qsizetype n = rakamlar.size();
    // Any other length is returned unchanged, with no digit added.
    if (n != 7 && n != 12)
        return rakamlar;
    int toplam = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rakamlar.at(i);
        // A character that is not a digit counts as 0.
        const int deger = rakam(c) ? c.unicode() - u'0' : 0;
        // Position i + 1: EAN-13 weighs the even positions 3, EAN-8 the odd ones.
        const bool ucKat = n == 12 ? (i % 2 == 1) : (i % 2 == 0);
        toplam += deger * (ucKat ? 3 : 1);
    }
    // For "1234567" the sum is 3+2+9+4+15+6+21 = 60, so the digit is 0 and the result "12345670";
    // the outer % 10 turns 10 into 0.
    const int hane = (10 - toplam % 10) % 10;
    return rakamlar + QString::number(hane);
}

QString kxEANDogruKodu(const QString &barkod, const QString &barkodTipi)
{
    const qsizetype uzunluk = barkodTipi == QLatin1String("EAN-13")  ? 13
                              : barkodTipi == QLatin1String("EAN-8") ? 8
                                                                     : 0;
    // The empty text stands both for a correct code and for one that cannot be checked (unknown
    // type, wrong length or a non-digit).
    if (uzunluk == 0 || barkod.size() != uzunluk || !std::all_of(barkod.cbegin(), barkod.cend(), rakam))
        return {};
    const QString dogru = kxEANKontrolHanesi(barkod.left(uzunluk - 1));
    return dogru == barkod ? QString() : dogru;
}

// The check digit is dropped only when the length matches the type; anything else comes back
// whole.
QString kxSayisalTaban(const QString &barkod, const QString &barkodTipi)
{
    if (barkodTipi == QLatin1String("EAN-13") && barkod.size() == 13)
        return barkod.left(12);
    if (barkodTipi == QLatin1String("EAN-8") && barkod.size() == 8)
        return barkod.left(7);
    return barkod;
}

bool kxSayisalKucuk(const QString &a, const QString &b)
{
    auto sayi = [](const QString &kod) {
        // Only the trailing digits count, leading zeros removed; a longer number is larger, and
        // equal lengths compare as text, which here is numeric order. "A007" is smaller than
        // "B10"; a code with no trailing digit gives an empty view, smaller than any number.
        QStringView r = QStringView(kod).mid(kxSonRakamlarBasi(kod));
        while (r.size() > 1 && r.front() == u'0')
            r = r.mid(1);
        return r;
    };
    const QStringView x = sayi(a), y = sayi(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

QString kxBarkodAnahtari(const QString &barkod)
{
    QString anahtar = barkod;
    for (QChar &c : anahtar) {
        const char16_t u = c.unicode();
        // a-z become A-Z, both Turkish i's become "I", and ç ö ü ğ ş move to their capitals by
        // their Unicode offsets, so "ışık" gives "IŞIK"; other characters stay.
        if (u >= u'a' && u <= u'z')
            c = QChar(u - 32);
        else if (u == u'ı' || u == u'İ')
            c = QLatin1Char('I');
        else if (u == u'ç' || u == u'ö' || u == u'ü')
            c = QChar(u - 32);
        else if (u == u'ğ' || u == u'ş')
            c = QChar(u - 1);
    }
    return anahtar;
}

bool kxTeraziEtiketiMi(const QString &barkod)
{
    // Only a full 13-character label: an EAN-8 such as 27000012 starts the same way but is a product.
    if (barkod.size() != 13)
        return false;
    const QStringView onEk = QStringView(barkod).left(2);
    return onEk == u"24" || onEk == u"27" || onEk == u"28" || onEk == u"29";
}

KxBarkodGirdisi kxMiktarBarkodAyir(const QString &girdi)
{
    KxBarkodGirdisi sonuc;
    // Only the first "*" splits: the text before it is the multiplier, the rest the barcode.
    const qsizetype yildiz = girdi.indexOf(QLatin1Char('*'));
    if (yildiz >= 0) {
        const QString carpan = girdi.left(yildiz);
        // A blank multiplier is not read, so "*8690000000001" is only a barcode.
        if (!carpan.trimmed().isEmpty())
            sonuc.carpanOkundu = kxYazilanSayiOku(carpan, &sonuc.carpan);
        sonuc.barkod = girdi.mid(yildiz + 1);
    } else {
        sonuc.barkod = girdi;
    }
    if (kxTeraziEtiketiMi(sonuc.barkod)) {
        sonuc.teraziEtiketi = true;
        const QString ilkOnIki = sonuc.barkod.left(12);
        // A label with a wrong check digit still gets its weight and is cut; kontrolHanesiDogru
        // tells the caller.
        sonuc.kontrolHanesiDogru = std::all_of(sonuc.barkod.cbegin(), sonuc.barkod.cend(), rakam) &&
                                   kxEANKontrolHanesi(ilkOnIki) == sonuc.barkod;
        double gram = 1000;
        // Characters 7 to 11 are grams: "2700012015002" gives "01500", 1500 g, so 1.5; text that
        // does not read counts as 1000 g.
        if (!sayiOku(sonuc.barkod.mid(7, 5), gram))
            gram = 1000;
        sonuc.agirlik = gram / 1000;
        // The first seven characters, prefix and item number, are the code that is looked up.
        sonuc.barkod = sonuc.barkod.left(7);
    }
    return sonuc;
}
