#pragma once

#include <QList>
#include <QString>

// The discount menu's amounts: whole ten-thousandths of a lira. -10000 marks the item "TUTAR GİR".
inline constexpr qint64 kxTutarGir = -10000;

// A lira value as ten-thousandths, rounded to the nearest (halves to even).
qint64 kxOnBindeBir(double lira);

// The menu items for a basket sum, in menu order, each caption once: no discount, the half lira, the
// whole lira, the multiples of 5, 10, 30 ... 50000 lira, then "TUTAR GİR".
QList<qint64> kxKusuratTutarlari(double sepetToplami);

// "\"7,75₺\" Tutarında İndirim Yap", or "TUTAR GİR".
QString kxKusuratBasligi(qint64 tutar);

// The discount button's caption: empty for 0 or less, otherwise "İsk." and the amount ("İsk.7,75₺").
QString kxIndirimButonBasligi(double indirim);

// "TUTAR GİR": the discount that separates the basket sum from the entered total. False, and nothing
// to change, when the entered total equals the sum (a cancelled keypad returns the sum itself) or
// exceeds it (the till gives no surcharge).
bool kxGirilenTutardanIndirim(double sepetToplami, double girilen, double *indirim);
