#pragma once

#include <QString>

class IniDosyasi;
class QDateTime;

// "HataLog.ini" beside the program: one line per entry, key = local time "YYYYMMDD-hhmmss-zzz",
// value = title + " - " + message with line breaks written as "##". Also stores the message as the
// last error text. A log that cannot be written (disk full, folder read-only) keeps its file as it
// was and is reported once in the message window, until a write succeeds again; it never raises.
void kxHataLogYaz(const QString &mesaj, const QString &baslik, const QString &bolum = QStringLiteral("HATA"));

// The key of an entry at that time: entries of the same millisecond get "-2", "-3"... after it.
QString kxHataLogAnahtari(const IniDosyasi &dosya, const QString &bolum, const QDateTime &zaman);

// Forgets the file object (tests move the program folder).
void kxHataLogunuBirak();
