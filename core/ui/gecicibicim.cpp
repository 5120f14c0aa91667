/*
 * Writes a number through a display format by taking the first run of pattern characters ("0",
 * "#", ",", ".") as the number and keeping the text on either side of it as it stands. Only that
 * first run is read: a later digit pattern in the same format stays literal text. Grouping is
 * turned on only by a comma before the decimal point. Trailing zeros are trimmed only among the
 * optional "#" places.
 */
#include "core/ui/gecicibicim.h"

#include <QLocale>

#include <cmath>

QString kxGeciciSayiBicimi(double deger, const QString &format)
{
    // The default locale supplies the decimal and group separators; the empty-format branch writes
    // the shortest exact form with no grouping.
    QLocale yerel;
    if (format.isEmpty()) {
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
        return yerel.toString(deger, 'f', QLocale::FloatingPointShortest);
    }

    // Split into the literal text before and after the number pattern.
    qsizetype bas = -1;
    qsizetype son = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (bas < 0)
                bas = i;
            son = i;
        } else if (bas >= 0) {
            break;
        }
    }
    // A format with no pattern characters comes back unchanged and the number is not written at
    // all.
    if (bas < 0)
        return format;
    const QString desen = format.mid(bas, son - bas + 1);
    const qsizetype nokta = desen.indexOf(QLatin1Char('.'));
    const QString tam = nokta < 0 ? desen : desen.left(nokta);
    const QString kesir = nokta < 0 ? QString() : desen.mid(nokta + 1);
    // Each "0" after the point is a digit always written and each "#" an optional one, so "0.0#"
    // gives enAz 1 and enCok 2.
    const int enAz = int(kesir.count(QLatin1Char('0')));
    const int enCok = enAz + int(kesir.count(QLatin1Char('#')));

    if (!tam.contains(QLatin1Char(',')))
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    // Round first so that -0,001 does not come out as "-0".
    const double p = std::pow(10.0, enCok);
    double yuvarlak = std::round(deger * p) / p;
    // Rounding can leave -0.0; it compares equal to 0.0, so this assignment turns it into +0.0.
    if (yuvarlak == 0.0)
        yuvarlak = 0.0;
    QString metin = yerel.toString(yuvarlak, 'f', enCok);
    // "0.0#" with 2.5 is written as "2.50" and trimmed to "2.5", never below enAz places; with
    // "0.##", 3 becomes "3.00", then "3.", and the lone separator is dropped as well.
    if (enCok > enAz) {
        const QString ayirici = yerel.decimalPoint();
        const qsizetype ondalik = metin.lastIndexOf(ayirici);
        qsizetype kes = metin.size();
        while (kes > ondalik + 1 + enAz && metin.at(kes - 1) == QLatin1Char('0'))
            --kes;
        if (kes == ondalik + 1)
            kes = ondalik;
        metin.truncate(kes);
    }
    // ",0.00₺" with 1234.5 and a locale that groups with "." and marks decimals with "," gives
    // "1.234,50₺".
    return format.left(bas) + metin + format.mid(son + 1);
}
