/*
 * Turns numbers into text through the format notation, derives the matching spreadsheet format,
 * picks formats by column name and lays values through input masks. deseniCoz parses a format into
 * a SayiDeseni; ondalikBasamaklar turns the magnitude into decimal digit strings, yuvarla rounds
 * those strings, and kxSayiBicimle trims, pads, groups and joins them with the default QLocale's
 * separators. kxTabloSayiBicimi repeats the same parse, split and round, so its decimal count
 * agrees with the shown text. maskeCoz parses a mask into positions that kxMaskeliMetin,
 * kxMaskesizMetin and kxQtGirisMaskesi each walk.
 */
#include "core/text/bicim.h"

#include "core/text/metin.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

bool yerTutucu(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool sayiKarakteri(QChar c)
{
    return yerTutucu(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
}

struct SayiDeseni
{
    QString onEk, sonEk;
    int tamEnAz = 0;     // integer digits always shown
    int ondalikEnAz = 0; // decimals always shown
    int ondalikEnCok = 0;
    bool gruplama = false;
    // False when the format holds no number character; kxSayiBicimle then returns the format text
    // itself.
    bool gecerli = false;
};

// Splits the format at its first number character and its last placeholder (or a '.' after the
// start). For ",0.00₺": bas 0, son 3, empty prefix, suffix "₺", grouping on, tamEnAz 1, both
// decimal limits 2.
SayiDeseni deseniCoz(const QString &format)
{
    SayiDeseni d;
    qsizetype bas = -1, son = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (bas < 0 && sayiKarakteri(format.at(i)))
            bas = i;
        if (yerTutucu(format.at(i)) || (format.at(i) == QLatin1Char('.') && bas >= 0))
            son = i;
    }
    if (bas < 0 || son < 0)
        return d;
    d.gecerli = true;
    d.onEk = format.left(bas);
    d.sonEk = format.mid(son + 1);
    QString icEk;
    bool ondalikta = false;
    bool sifirGoruldu = false;
    int ondalikSira = 0;
    // Integer '#'s before the first '0' don't count, but every placeholder after it does, so "#0#"
    // gives tamEnAz 2. ondalikEnAz is the position of the last decimal '0', so "0.#0" always shows
    // 2. A ',' after the '.' is ignored.
    for (qsizetype i = bas; i <= son; ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('.')) {
            ondalikta = true;
        } else if (c == QLatin1Char(',')) {
            if (!ondalikta)
                d.gruplama = true;
        } else if (yerTutucu(c)) {
            if (ondalikta) {
                ++ondalikSira;
                d.ondalikEnCok = ondalikSira;
                if (c == QLatin1Char('0'))
                    d.ondalikEnAz = ondalikSira;
            } else {
                sifirGoruldu = sifirGoruldu || c == QLatin1Char('0');
                if (sifirGoruldu)
                    ++d.tamEnAz;
            }
        } else {
            icEk += c; // a literal among the placeholders is shown after the number
        }
    }
    d.sonEk = icEk + d.sonEk;
    return d;
}

// Splits |sayi| into decimal digits with 15 significant digits, so that 1.005 rounds like the 1,005 a
// person typed rather than like its binary neighbour 1.00499999...
void ondalikBasamaklar(double mutlak, QString &tam, QString &kesir)
{
    // 14 decimals in e-notation give 15 significant digits. 1.005 becomes "1.00500000000000e+00":
    // mantissa "100500000000000", exponent 0, tam "1", kesir "00500000000000".
    const QString e = QString::number(mutlak, 'e', 14); // d.dddddddddddddde±XX
    const qsizetype ei = e.indexOf(QLatin1Char('e'));
    const QString mantis = e.left(1) + e.mid(2, ei - 2);
    const int us = e.mid(ei + 1).toInt();
    // nokta counts the mantissa digits before the point. For 0.05 the exponent is -2 and nokta is
    // -1, so tam is empty and kesir is "0" plus the mantissa. For 1e20 nokta is 21, so six zeros
    // follow the 15 digits.
    const int nokta = us + 1;
    if (nokta >= mantis.size()) {
        tam = mantis + QString(nokta - mantis.size(), QLatin1Char('0'));
        kesir.clear();
    } else if (nokta <= 0) {
        tam.clear();
        kesir = QString(-nokta, QLatin1Char('0')) + mantis;
    } else {
        tam = mantis.left(nokta);
        kesir = mantis.mid(nokta);
    }
}

// Rounds the digit strings half away from zero to `basamak` decimals.
void yuvarla(QString &tam, QString &kesir, int basamak)
{
    if (kesir.size() <= basamak)
        return;
    const bool yukari = kesir.at(basamak) >= QLatin1Char('5');
    kesir.truncate(basamak);
    if (!yukari)
        return;
    // The carry runs right to left through kesir, then tam, and an all-nines run gains a leading
    // '1'. tam "9" with kesir "995" at 2 decimals becomes "10" and "00"; 0.5 at 0 decimals (tam
    // empty) becomes "1".
    for (qsizetype i = kesir.size() - 1; i >= 0; --i) {
        if (kesir.at(i) != QLatin1Char('9')) {
            kesir[i] = QChar(kesir.at(i).unicode() + 1);
            return;
        }
        kesir[i] = QLatin1Char('0');
    }
    for (qsizetype i = tam.size() - 1; i >= 0; --i) {
        if (tam.at(i) != QLatin1Char('9')) {
            tam[i] = QChar(tam.at(i).unicode() + 1);
            return;
        }
        tam[i] = QLatin1Char('0');
    }
    tam.prepend(QLatin1Char('1'));
}

struct MaskeKonumu
{
    QChar karakter; // the mask character, or the literal
    bool giris = false;
};

struct Maske
{
    QList<MaskeKonumu> konumlar;
    bool literalSakla = true;
    QChar bosluk = QLatin1Char('_');
};

// Fields split on ';'. Only a second field of exactly "0" clears the literal flag. The blank is
// the third field's first character, '_' when that field is missing or empty. A backslash makes
// the next character a literal; a backslash at the very end stays as a literal itself.
Maske maskeCoz(const QString &maske)
{
    Maske m;
    const QStringList alanlar = maske.split(QLatin1Char(';'));
    const QString desen = alanlar.value(0);
    if (alanlar.size() > 1)
        m.literalSakla = alanlar.at(1).trimmed() != QLatin1String("0");
    if (alanlar.size() > 2 && !alanlar.at(2).isEmpty())
        m.bosluk = alanlar.at(2).at(0);
    static const QString girisKarakterleri = QStringLiteral("09#LlAaCc");
    for (qsizetype i = 0; i < desen.size(); ++i) {
        const QChar c = desen.at(i);
        if (c == QLatin1Char('\\') && i + 1 < desen.size()) {
            m.konumlar.append({desen.at(++i), false});
        } else if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<')) {
            continue; // case and alignment switches take no position
        } else {
            m.konumlar.append({c, girisKarakterleri.contains(c)});
        }
    }
    return m;
}

// 'C', 'c' and every other position accept any character.
bool konumaUyar(QChar maskeKarakteri, QChar c)
{
    switch (maskeKarakteri.unicode()) {
    case u'0':
    case u'9':
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case u'#':
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-');
    case u'L':
    case u'l':
        return c.isLetter();
    case u'A':
    case u'a':
        return c.isLetterOrNumber();
    default:
        return true;
    }
}

} // namespace

// Case-sensitive substring tests in a fixed order, so a name with words of two kinds takes the
// earlier kind: "FiyatID" is money, not key, and "KDVOrani" is a rate.
int kxAlanTuru(const QString &alanAdi)
{
    auto var = [&](const QStringList &kelimeler) { return kxListedeVarMi(alanAdi, kelimeler, true, true); };
    if (var({QStringLiteral("Oran"), QStringLiteral("Derece")}))
        return kxAtOran;
    if (var({QStringLiteral("Miktar"), QStringLiteral("Adet")}))
        return kxAtMiktar;
    if (var({QStringLiteral("Fiyat"), QStringLiteral("Tutar"), QStringLiteral("Toplam"),
             QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
             QStringLiteral("Vergi"), QStringLiteral("Maas")}))
        return kxAtPara;
    if (var({QStringLiteral("Carpan")}))
        return kxAtCarpan;
    if (var({QStringLiteral("ID")}))
        return kxAtAnahtar;
    return kxAtDiger;
}

QString kxAlanFormati(const QString &alanAdi)
{
    switch (kxAlanTuru(alanAdi)) {
    case kxAtPara:
        return kxParaFormati;
    case kxAtMiktar:
        return kxMiktarFormati;
    case kxAtOran:
        return kxOranFormati;
    case kxAtCarpan:
        return QStringLiteral(",0.00");
    case kxAtAnahtar:
        return QString();
    default:
        return QStringLiteral(",0.##");
    }
}

bool kxSayiTuruMu(QMetaType tur)
{
    switch (tur.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString kxSayiBicimle(double sayi, const QString &format)
{
    const QLocale yerel;
    if (!std::isfinite(sayi))
        return yerel.toString(sayi);
    // An empty format allows up to 15 decimals, matching the 15 significant digits
    // ondalikBasamaklar keeps.
    SayiDeseni d = deseniCoz(format.isEmpty() ? QStringLiteral("0.###############") : format);
    if (!d.gecerli)
        return format;

    QString tam, kesir;
    ondalikBasamaklar(std::fabs(sayi), tam, kesir);
    yuvarla(tam, kesir, d.ondalikEnCok);
    // Trailing zeros are cut only down to the format's minimum. Leading zeros all go and are put
    // back up to tamEnAz, so 0.5 shows "0,5" in ",0.###" and ",5" in "#.##".
    while (kesir.size() > d.ondalikEnAz && kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);
    while (!tam.isEmpty() && tam.startsWith(QLatin1Char('0')))
        tam.remove(0, 1);
    // sifir is taken before padding, so a negative value that rounds to all zeros, such as -0.001
    // in ",0.00", gets no minus sign.
    const bool sifir = tam.isEmpty() && std::all_of(kesir.cbegin(), kesir.cend(),
                                                    [](QChar c) { return c == QLatin1Char('0'); });
    if (tam.size() < d.tamEnAz)
        tam.prepend(QString(d.tamEnAz - tam.size(), QLatin1Char('0')));

    // Separators go in every three digits from the right; inserting at a lower index leaves the
    // positions still to come in place. In kxParaFormati tam "1234" becomes "1.234".
    if (d.gruplama && tam.size() > 3) {
        const QString ayirac = yerel.groupSeparator();
        for (qsizetype i = tam.size() - 3; i > 0; i -= 3)
            tam.insert(i, ayirac);
    }
    QString sonuc;
    // The minus sign comes before the prefix: -5 in kxOranFormati gives "-%5,00".
    if (sayi < 0 && !sifir)
        sonuc += yerel.negativeSign();
    sonuc += d.onEk + tam;
    if (!kesir.isEmpty())
        sonuc += yerel.decimalPoint() + kesir;
    return sonuc + d.sonEk;
}

QString kxTabloSayiBicimi(double sayi, const QString &format)
{
    if (format.isEmpty() || !std::isfinite(sayi))
        return {};
    const SayiDeseni d = deseniCoz(format);
    if (!d.gecerli)
        return {};
    // The decimals kxSayiBicimle shows for this number.
    QString tam, kesir;
    ondalikBasamaklar(std::fabs(sayi), tam, kesir);
    yuvarla(tam, kesir, d.ondalikEnCok);
    while (kesir.size() > d.ondalikEnAz && kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);

    // One rightmost '#' turns into '0' for each always-shown integer digit, and any surplus is
    // prepended. tamEnAz 1 gives "#,##0"; tamEnAz 5 gives "00,000".
    QString desen = d.gruplama ? QStringLiteral("#,###") : QStringLiteral("#");
    int sifir = d.tamEnAz;
    for (qsizetype i = desen.size() - 1; i >= 0 && sifir > 0; --i) {
        if (desen.at(i) == QLatin1Char('#')) {
            desen[i] = QLatin1Char('0');
            --sifir;
        }
    }
    desen.prepend(QString(sifir, QLatin1Char('0')));
    // Decimals are fixed zeros, one for each decimal shown for this value, so another value in the
    // same format may need another pattern.
    if (!kesir.isEmpty())
        desen += QLatin1Char('.') + QString(kesir.size(), QLatin1Char('0'));
    // Double quotes are removed from a literal before it is quoted, so none can close the quoted
    // part early.
    const auto sabit = [](QString metin) {
        metin.remove(QLatin1Char('"'));
        return metin.isEmpty() ? metin : QLatin1Char('"') + metin + QLatin1Char('"');
    };
    return sabit(d.onEk) + desen + sabit(d.sonEk);
}

QString kxDegerMetni(const QVariant &deger, const QString &format)
{
    if (deger.isNull())
        return QString();
    const QMetaType tur = deger.metaType();
    if (kxSayiTuruMu(tur)) {
        // Integer types with no format go through toString, which keeps 64-bit values exact where
        // a double would round them. Floating types always go through kxSayiBicimle to get the
        // locale's decimal separator.
        if (format.isEmpty() && tur.id() != QMetaType::Double && tur.id() != QMetaType::Float)
            return deger.toString();
        return kxSayiBicimle(deger.toDouble(), format);
    }
    const QLocale yerel;
    switch (tur.id()) {
    case QMetaType::QDateTime: {
        const QDateTime t = deger.toDateTime();
        QString metin = yerel.toString(t.date(), QLocale::ShortFormat);
        if (t.time() != QTime(0, 0))
            metin += QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm:ss"));
        return metin;
    }
    case QMetaType::QDate:
        return yerel.toString(deger.toDate(), QLocale::ShortFormat);
    default:
        return deger.toString();
    }
}

double kxSayiAyikla(const QString &metin)
{
    QString kalan;
    kalan.reserve(metin.size());
    // Only digits and commas are kept, so grouping dots, currency signs and the minus sign are
    // dropped. The rest is read with the default locale; text it cannot read, such as one with two
    // commas or with no digits, gives 0.
    for (const QChar c : metin)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            kalan += c;
    bool tamam = false;
    const double sayi = QLocale().toDouble(kalan, &tamam);
    return tamam && std::isfinite(sayi) ? sayi : 0.0;
}

QString kxMaskeliMetin(const QString &deger, const QString &maske)
{
    if (deger.isEmpty())
        return deger;
    const Maske m = maskeCoz(maske);
    // When literals are kept, the stored value already holds them and is shown as stored.
    if (m.literalSakla)
        return deger;
    QString sonuc;
    qsizetype k = 0;
    // Input positions take the value's characters in order, and unfilled ones show the blank:
    // "532" in kxTelefonMaskesi gives "(532) ___ __ __". If a position refuses a character, or
    // characters are left over, the value comes back unchanged.
    for (const MaskeKonumu &konum : m.konumlar) {
        if (!konum.giris) {
            sonuc += konum.karakter;
        } else if (k < deger.size()) {
            if (!konumaUyar(konum.karakter, deger.at(k)))
                return deger;
            sonuc += deger.at(k++);
        } else {
            sonuc += m.bosluk;
        }
    }
    return k < deger.size() ? deger : sonuc;
}

QString kxMaskesizMetin(const QString &metin, const QString &maske)
{
    const Maske m = maskeCoz(maske);
    QString sonuc;
    // Position i of the text is read against position i of the mask, so the text must be laid out
    // as the mask shows it. Characters past the mask's end are kept: "(532) 123 45 67" gives
    // "5321234567".
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (i >= m.konumlar.size()) {
            sonuc += c;
            continue;
        }
        const MaskeKonumu &konum = m.konumlar.at(i);
        if (konum.giris) {
            if (c != m.bosluk && c != QLatin1Char(' '))
                sonuc += c;
        } else if (m.literalSakla) {
            sonuc += c;
        }
    }
    return sonuc;
}

QString kxQtGirisMaskesi(const QString &maske)
{
    const Maske m = maskeCoz(maske);
    static const QString qtOzel = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString sonuc;
    for (const MaskeKonumu &konum : m.konumlar) {
        if (!konum.giris) {
            if (qtOzel.contains(konum.karakter))
                sonuc += QLatin1Char('\\');
            sonuc += konum.karakter;
            continue;
        }
        // Qt's meanings differ. Its '9' is a required digit and '0' an optional one, so the two
        // swap. Qt's 'A' and 'N' are a required letter and a required letter or digit, the
        // lower-case forms are optional, and 'X'/'x' accept any character.
        switch (konum.karakter.unicode()) {
        case u'0':
            sonuc += QLatin1Char('9');
            break;
        case u'9':
            sonuc += QLatin1Char('0');
            break;
        case u'L':
            sonuc += QLatin1Char('A');
            break;
        case u'l':
            sonuc += QLatin1Char('a');
            break;
        case u'A':
            sonuc += QLatin1Char('N');
            break;
        case u'a':
            sonuc += QLatin1Char('n');
            break;
        case u'C':
            sonuc += QLatin1Char('X');
            break;
        case u'c':
            sonuc += QLatin1Char('x');
            break;
        default:
            sonuc += QLatin1Char('#');
            break;
        }
    }
    // The blank becomes Qt's second field; the literal flag has no Qt counterpart and is dropped.
    return sonuc + QLatin1Char(';') + m.bosluk;
}
