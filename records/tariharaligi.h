#pragma once

#include <QDateTime>
#include <QStringList>

// The date-range presets of the sales list and the end-of-day report, index 0 to 6.
QStringList kxTarihAraligiSecenekleri();

// Sets the range of a preset, seen from the moment "simdi": 0 today, 1 yesterday, 2 last week (Monday to
// Sunday), 3 this month up to today, 4 last month, 5 this year, 6 last year; any other index keeps the
// dates. In every case the start then moves to 00:00:00 of its day and the end to the last moment of
// its day, so a range ends just before the next day begins.
void kxTarihAraligiAyarla(int indeks, const QDateTime &simdi, QDateTime &ilk, QDateTime &son);
