#pragma once

#include <QString>

// "HataLog.ini" beside the program: one line per entry, key = local time "YYYYMMDD-hhmmss-zzz",
// value = title + " - " + message with line breaks written as "##". Also stores the message as the
// last error text. Throws KxHata when the file system refuses.
void kxHataLogYaz(const QString &mesaj, const QString &baslik, const QString &bolum = QStringLiteral("HATA"));

// Forgets the file object (tests move the program folder).
void kxHataLogunuBirak();
