/*
 * Turns a preset index of the date-range box into a start and an end. The captions come in index
 * order, and the setter first picks each preset's first and last day from the current moment, then
 * widens both to whole days.
 */
#include "records/tariharaligi.h"

#include "core/text/tarih.h"

QStringList kxTarihAraligiSecenekleri()
{
    return {QStringLiteral("Bugün"),    QStringLiteral("Dün"),      QStringLiteral("Geçen Hafta"),
            QStringLiteral("Bu Ay"),    QStringLiteral("Geçen Ay"), QStringLiteral("Bu Yıl"),
            QStringLiteral("Geçen Yıl")};
}

void kxTarihAraligiAyarla(int indeks, const QDateTime &simdi, QDateTime &ilk, QDateTime &son)
{
    const QDate bugun = simdi.date();
    const QTime gece(0, 0);
    switch (indeks) {
    case 0:
        ilk = QDateTime(bugun, gece);
        son = simdi;
        break;
    case 1:
        ilk = QDateTime(bugun.addDays(-1), gece);
        son = simdi.addDays(-1);
        break;
    case 2: {
        // The Monday-to-Sunday week before this one, on a Sunday too (Monday = 1 ... Sunday = 7).
        const QDate pazartesi = bugun.addDays(-(bugun.dayOfWeek() - 1) - 7);
        ilk = QDateTime(pazartesi, gece);
        son = QDateTime(pazartesi.addDays(6), gece);
        break;
    }
    case 3:
        ilk = QDateTime(QDate(bugun.year(), bugun.month(), 1), gece);
        son = QDateTime(bugun, gece);
        break;
    case 4: {
        // The day before this month's 1st is the last day of last month; in January that day falls
        // in December of the year before.
        const QDate sonGun = QDate(bugun.year(), bugun.month(), 1).addDays(-1);
        ilk = QDateTime(QDate(sonGun.year(), sonGun.month(), 1), gece);
        son = QDateTime(sonGun, gece);
        break;
    }
    case 5:
        ilk = QDateTime(QDate(bugun.year(), 1, 1), gece);
        son = QDateTime(QDate(bugun.year(), 12, 31), gece);
        break;
    case 6:
        ilk = QDateTime(QDate(bugun.year() - 1, 1, 1), gece);
        son = QDateTime(QDate(bugun.year() - 1, 12, 31), gece);
        break;
    default:
        break;
    }
    // A date that is still invalid, as after an unknown index with unset dates, falls back to the
    // current moment before widening.
    ilk = kxTarihHesapla(1, 0, QString(), ilk.isValid() ? ilk : simdi);
    son = kxTarihHesapla(2, 0, QString(), son.isValid() ? son : simdi);
}
