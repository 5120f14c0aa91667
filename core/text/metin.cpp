/*
 * Turkish-aware text helpers: upper-casing that keeps the dotted and dotless i apart or folds
 * letters to ASCII, column names turned into spaced titles with Turkish spellings restored, list
 * lookup, splitting at a bar, and fixed-width fields. kxAlanBasligi passes its spaced title
 * through kxTurkceKelimeDuzelt, and kxListedeVarMi compares through kxTurkceBuyukHarf when case is
 * ignored.
 */
#include "core/text/metin.h"

namespace {

QChar turkceBuyuk(QChar c, bool asciiKatla)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
        // 'i' becomes 'İ' and 'ı' becomes 'I', so the two stay apart. With asciiKatla both end as
        // 'I', and ç, ğ, ö, ş, ü fold to C, G, O, S, U; other non-ASCII letters pass unchanged.
        if (u == u'i' && !asciiKatla)
            return QChar(u'İ');
        return QChar(char16_t(u - u'a' + u'A'));
    }
    switch (u) {
    case u'ı':
        return QChar(u'I');
    case u'İ':
        return asciiKatla ? QChar(u'I') : c;
    case u'ç':
    case u'Ç':
        return asciiKatla ? QChar(u'C') : QChar(u'Ç');
    case u'ğ':
    case u'Ğ':
        return asciiKatla ? QChar(u'G') : QChar(u'Ğ');
    case u'ö':
    case u'Ö':
        return asciiKatla ? QChar(u'O') : QChar(u'Ö');
    case u'ş':
    case u'Ş':
        return asciiKatla ? QChar(u'S') : QChar(u'Ş');
    case u'ü':
    case u'Ü':
        return asciiKatla ? QChar(u'U') : QChar(u'Ü');
    default:
        return c;
    }
}

struct KelimeDuzeltme
{
    const char16_t *aranan;
    const char16_t *yerine;
    const char16_t *yoksa; // skip the step while the text holds this longer word
};

// Order matters: each step works on the result of the one before.
constexpr KelimeDuzeltme kelimeDuzeltmeleri[] = {
    {u"Kisi", u"Kişi", nullptr},         {u"Sayisi", u"Sayısı", nullptr}, {u"Islem", u"İşlem", nullptr},
    {u"Turu", u"Türü", nullptr},         {u"Adi", u"Adı", nullptr},       {u"Soyadi", u"Soyadı", nullptr},
    {u"Unvani", u"Ünvanı", nullptr},     {u"Borc", u"Borç", u"Borcu"},    {u"Alacagi", u"Alacağı", nullptr},
    {u"Aciklama", u"Açıklama", nullptr}, {u"Sektor", u"Sektör", nullptr}, {u"Kayit", u"Kayıt", nullptr},
    {u"Satir", u"Satır", nullptr},       {u"Donem", u"Dönem", nullptr},   {u"Haric", u"Hariç", u"Harici"},
    {u"Tutari", u"Tutarı", nullptr},     {u"1KM", u"(1 Km)", nullptr},    {u"Satis", u"Satış", nullptr},
    {u"Alis", u"Alış", nullptr},         {u"Fiyati", u"Fiyatı", nullptr}, {u"Odendi", u"Ödendi", nullptr},
    {u"Urun", u"Ürün", nullptr},
};

} // namespace

QString kxTurkceBuyukHarf(const QString &metin, bool asciiKatla)
{
    QString sonuc = metin;
    for (QChar &c : sonuc)
        c = turkceBuyuk(c, asciiKatla);
    return sonuc;
}

QString kxTurkceKelimeDuzelt(const QString &metin)
{
    QString sonuc = metin;
    for (const KelimeDuzeltme &d : kelimeDuzeltmeleri) {
        // A guard word blocks its step for the whole text: one "Borcu" anywhere leaves every
        // "Borc" unchanged. Matching is case-sensitive.
        if (d.yoksa && sonuc.contains(QString::fromUtf16(d.yoksa)))
            continue;
        sonuc.replace(QString::fromUtf16(d.aranan), QString::fromUtf16(d.yerine));
    }
    return sonuc;
}

QString kxAlanBasligi(const QString &alanAdi)
{
    // Any name that starts with "tbl" and holds "ID" is titled "ID". Otherwise only the part after
    // the first "As " is used.
    if (alanAdi.startsWith(QLatin1String("tbl")) && alanAdi.contains(QLatin1String("ID")))
        return QStringLiteral("ID");
    QString ad = alanAdi;
    const qsizetype as = ad.indexOf(QLatin1String("As "));
    if (as >= 0)
        ad = ad.mid(as + 3);

    QString baslik;
    baslik.reserve(ad.size() * 2);
    bool ilk = true;
    // Each character that is not a small letter starts a new word. "Borc_Alacak" becomes "Borc /
    // Alacak" and then "Borç / Alacak"; a digit splits too, as in "Tel 1".
    for (const QChar c : ad) {
        if (c.isNull())
            continue;
        if (ilk) {
            baslik += c;
            ilk = false;
        } else if (turkceBuyuk(c, false) != c) {
            baslik += c; // a small letter continues the word
        } else if (c == QLatin1Char('_')) {
            baslik += QLatin1String(" /");
        } else {
            baslik += QLatin1Char(' ');
            baslik += c;
        }
    }
    return kxTurkceKelimeDuzelt(baslik);
}

bool kxListedeVarMi(const QString &metin, const QStringList &liste, bool icerir, bool buyukKucukDuyarli)
{
    const QString aranan = buyukKucukDuyarli ? metin : kxTurkceBuyukHarf(metin);
    for (const QString &oge : liste) {
        const QString o = buyukKucukDuyarli ? oge : kxTurkceBuyukHarf(oge);
        if (o == aranan)
            return true;
        // An empty list item matches only an empty text, never by containment.
        if (icerir && !o.isEmpty() && aranan.contains(o))
            return true;
    }
    return false;
}

QString kxCubukOncesi(const QString &metin)
{
    const qsizetype i = metin.indexOf(QLatin1Char('|'));
    // With no bar, the part before is empty and kxCubukSonrasi gives the whole text. Only the
    // first bar splits, so "a|b|c" gives "a" and "b|c".
    return i < 0 ? QString() : metin.left(i);
}

QString kxCubukSonrasi(const QString &metin)
{
    const qsizetype i = metin.indexOf(QLatin1Char('|'));
    return i < 0 ? metin : metin.mid(i + 1);
}

QString kxSabitUzunluk(const QString &metin, int baslangic, int genislik, bool sifirDoldur)
{
    if (genislik < 1)
        return {};
    // The start is 1-based and clamped to 1. The piece is cut to the width, then zeros pad on the
    // left or spaces on the right: ("42", 1, 5, true) gives "00042", and ("AB", 1, 4, false) gives
    // "AB  ".
    const qsizetype bas = qMax(baslangic, 1) - 1;
    QString parca = bas < metin.size() ? metin.mid(bas, genislik) : QString();
    if (parca.size() < genislik) {
        const QString dolgu(genislik - parca.size(), sifirDoldur ? QLatin1Char('0') : QLatin1Char(' '));
        parca = sifirDoldur ? dolgu + parca : parca + dolgu;
    }
    return parca;
}
