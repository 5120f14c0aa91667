#pragma once

#include <QDateTime>
#include <QString>

// Day, month and year boundaries for report date ranges, and relative offsets.
//
// Modes: 0 the reference unchanged; 1 its day at 00:00:00; 2 the end of its day, 23:59:59.999, the last
// moment before the next day begins (times are kept to the millisecond, so a range "<= end" misses no
// sale of the last second); 3 the first of its month; 4 1 January of (its year - yilGeri); 5 the last day
// of its month; 6 31 December of its year; 7 the last day of the previous month (modes 3 to 7 at
// 00:00:00); 8 the reference moved by the offset text "±D/M/Y..." (sign, a one-digit number of days, a
// one-digit number of months, a number of years from position 6): days first, then months (the day
// clamped to the month's length), then years. An invalid (empty) reference stands for now; an empty
// offset text in mode 8 gives now. An offset with a missing or non-digit number throws KxHata. Any other
// mode, or an offset whose sign is neither "+" nor "-", gives the reference unchanged.
QDateTime kxTarihHesapla(int mod, int yilGeri, const QString &fark, const QDateTime &referans);
