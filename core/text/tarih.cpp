/*
 * Computes report date boundaries and relative date offsets from a reference moment.
 * kxTarihHesapla picks the case by mode and builds each changed result through gunSaat, which sets
 * the date and time on a copy of the reference. The offset's numbers are read by tekRakam and
 * tamSayi, which throw KxHata for anything that is not a number.
 */
#include "core/text/tarih.h"

#include "core/base/kxhata.h"

namespace {

// Reads the whole text as an int, so "" or "3a" throws.
int tamSayi(const QString &metin)
{
    bool tamam = false;
    const int sayi = metin.toInt(&tamam);
    if (!tamam)
        throw KxHata(QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(metin));
    return sayi;
}

// Reads one digit at a 0-based position. Past the end, the null character fails the check and the
// message quotes an empty text.
int tekRakam(const QString &fark, qsizetype konum)
{
    const QChar c = konum < fark.size() ? fark.at(konum) : QChar();
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw KxHata(
            QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(c.isNull() ? QString() : QString(c)));
    return c.unicode() - u'0';
}

// Works on the wall-clock date and time, so a day is always a calendar day whatever the time zone's
// daylight-saving rules do.
// Keeps the reference's time zone.
QDateTime gunSaat(const QDateTime &ref, QDate gun, QTime saat = QTime(0, 0))
{
    QDateTime sonuc = ref;
    sonuc.setDate(gun);
    sonuc.setTime(saat);
    return sonuc;
}

} // namespace

QDateTime kxTarihHesapla(int mod, int yilGeri, const QString &fark, const QDateTime &referans)
{
    const QDateTime ref = referans.isValid() ? referans : QDateTime::currentDateTime();
    const QDate gun = ref.date();
    switch (mod) {
    case 0:
        return ref;
    case 1:
        return gunSaat(ref, gun);
    case 2:
        return gunSaat(ref, gun, QTime(23, 59, 59, 999));
    case 3:
        return gunSaat(ref, QDate(gun.year(), gun.month(), 1));
    case 4:
        return gunSaat(ref, QDate(gun.year() - yilGeri, 1, 1));
    case 5:
        // The first of next month minus one day: in February 2024 this gives 29 February.
        return gunSaat(ref, QDate(gun.year(), gun.month(), 1).addMonths(1).addDays(-1));
    case 6:
        return gunSaat(ref, QDate(gun.year(), 12, 31));
    case 7:
        return gunSaat(ref, QDate(gun.year(), gun.month(), 1).addDays(-1));
    case 8: {
        if (fark.isEmpty())
            return QDateTime::currentDateTime();
        // The digits are read before the sign is checked, so a malformed offset throws even when
        // its sign would give the reference back. For "+1/2/3", the digits are at positions 1 and
        // 3 and the years are the text from position 5.
        const int gunler = tekRakam(fark, 1);
        const int aylar = tekRakam(fark, 3);
        const int yillar = tamSayi(fark.mid(5));
        int isaret = 0;
        if (fark.at(0) == QLatin1Char('+'))
            isaret = 1;
        else if (fark.at(0) == QLatin1Char('-'))
            isaret = -1;
        else
            return ref;
        // Offset "+1/1/0" from 30 January 2023: one day gives 31 January, and one month then
        // clamps to 28 February.
        const QDate yeni =
            gun.addDays(isaret * gunler).addMonths(isaret * aylar).addMonths(isaret * yillar * 12);
        return gunSaat(ref, yeni, ref.time());
    }
    default:
        return ref;
    }
}
