#pragma once

#include <QString>

// Formats a number with a display format of the program's notation: "0" a digit always shown, "#" a
// digit shown when significant, "." the decimal separator's place, "," before it thousands grouping;
// other characters (",0.00₺", "%,0.00") are written as they stand. The separators come from the
// default locale (Turkish in the program). An empty format writes the plain number.
//
// The keypad and the lookup drop-down format through this one function only, so it can hand over to the
// shared display-format routine in a single place once that exists.
QString kxGeciciSayiBicimi(double deger, const QString &format);
