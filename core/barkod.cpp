/*
 * Barcode helpers: raising a code's trailing number, adding EAN-8 and EAN-13 check digits, and
 * making the next automatic barcode from the highest one stored for its type. It also splits
 * scanner input into a quantity multiplier, a scale label's weight and the product part.
 * kxOtomatikBarkod reads tblUrunler through the caller's query, which it closes before and after
 * use. A failure there is also stored as the last error and thrown again.
 */
#include "core/barkod.h"

#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/kxsorgu.h"
#include "core/para.h"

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
    const double d = QLocale().toDouble(metin, &tamam);
    if (!tamam || !std::isfinite(d))
        return false;
    sonuc = d;
    return true;
}

} // namespace

// Raises the trailing digit run by one, keeping the text before it and the width: "AB0099" reads
// 99 and gives "AB0100". A code with no digits has its last character replaced: "ABC" gives "AB1".
// When the new number is as long as the code or longer, it is returned alone: "99" gives "100". An
// empty code starts from onEk followed by "000000".
QString kxKodArttir(const QString &kod, const QString &onEk)
{
    const QString k = kod.isEmpty() ? onEk + QStringLiteral("000000") : kod;
    qsizetype bas = k.size();
    while (bas > 0 && rakam(k.at(bas - 1)))
        --bas;
    quint64 sayi = 0;
    if (bas < k.size()) {
        bool tamam = false;
        const qint64 okunan = QStringView(k).mid(bas).toLongLong(&tamam);
        sayi = tamam ? quint64(okunan) : 0;
    }
    const QString yeni = QString::number(sayi + 1);
    if (yeni.size() >= k.size())
        return yeni;
    return k.left(k.size() - yeni.size()) + yeni;
}

QString kxEANKontrolHanesi(const QString &rakamlar)
{
    const qsizetype n = rakamlar.size();
    // Any other length is returned unchanged, without a check digit.
    if (n != 7 && n != 12)
        return rakamlar;
    int toplam = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rakamlar.at(i);
        const int deger = rakam(c) ? c.unicode() - u'0' : 0;
        // Position i + 1: EAN-13 weighs the even positions 3, EAN-8 the odd ones.
        const bool ucKat = n == 12 ? (i % 2 == 1) : (i % 2 == 0);
        toplam += deger * (ucKat ? 3 : 1);
    }
    // Non-digits count as 0. For "400638133393" the odd indexes sum to 23, times 3 is 69, plus 20
    // from the even indexes gives 89, so the check digit is 1.
    const int hane = (10 - toplam % 10) % 10;
    return rakamlar + QString::number(hane);
}

QString kxOtomatikBarkod(KxSorgu &sorgu, const QString &barkod, const QString &barkodTipi, qint64 urunId)
{
    QString sonuc = barkod;
    // A barcode is made only when none is given and a type is set. The product's own row is left
    // out of the search for the highest value.
    if (barkod.isEmpty() && !barkodTipi.isEmpty()) {
        kxSonHataAta(QString());
        sorgu.kapat();
        sorgu.sqlAta(QStringLiteral("SELECT Barkodu AS SonDeger FROM tblUrunler WHERE ID<>:ID AND "
                                    "OtomatikBarkod=:BarkodTipi ORDER BY Barkodu DESC LIMIT 1"));
        sorgu.parametreAta(0, urunId);
        sorgu.parametreAta(1, barkodTipi);
        try {
            sorgu.ac();
        } catch (const KxHata &hata) {
            kxSonHataAta(hata.mesaj());
            throw;
        }
        QString deger = sorgu.bos() ? QString() : sorgu.deger(0, 0).toString();
        sorgu.kapat();
        // With no stored value, an EAN type starts from kxEANTabani.
        if (deger.trimmed().isEmpty() && barkodTipi.contains(QLatin1String("EAN")))
            deger = kxEANTabani;
        if (barkodTipi == QLatin1String("EAN-13"))
            sonuc = kxKodArttir(deger.left(12));
        else if (barkodTipi == QLatin1String("EAN-8"))
            sonuc = kxKodArttir(deger.left(7));
        else
            sonuc = kxKodArttir(deger);
    }
    // A given EAN barcode also has its check digit rebuilt from its first 12 or 7 characters, so a
    // wrong last digit is replaced. A shorter one comes back unchanged.
    if (barkodTipi == QLatin1String("EAN-13"))
        return kxEANKontrolHanesi(sonuc.left(12));
    if (barkodTipi == QLatin1String("EAN-8"))
        return kxEANKontrolHanesi(sonuc.left(7));
    return sonuc;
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
    const qsizetype yildiz = girdi.indexOf(QLatin1Char('*'));
    // "3*8690…" gives multiplier 3. An empty text before the star leaves the multiplier unread.
    if (yildiz >= 0) {
        const QString carpan = girdi.left(yildiz);
        if (!carpan.trimmed().isEmpty())
            sonuc.carpanOkundu = kxYazilanSayiOku(carpan, &sonuc.carpan);
        sonuc.barkod = girdi.mid(yildiz + 1);
    } else {
        sonuc.barkod = girdi;
    }
    // Characters 7 to 11 hold grams: "2712345015005" gives 1500 g, so weight 1.5 and barcode
    // "2712345". A weight that does not read counts as 1 kg.
    if (kxTeraziEtiketiMi(sonuc.barkod)) {
        double gram = 1000;
        if (!sayiOku(sonuc.barkod.mid(7, 5), gram))
            gram = 1000;
        sonuc.agirlik = gram / 1000;
        sonuc.barkod = sonuc.barkod.left(7);
    }
    return sonuc;
}
