#pragma once

#include <QString>

class IniDosyasi;

// "Ayarlar.ini" in the "Sets" folder: one file object, created by the first read or write and kept
// until the program ends. Every value is text; a missing key gives the caller's default, a key with
// an empty value gives the empty text.

inline const QString kxGenel = QStringLiteral("GENEL");

QString kxAyarOku(const QString &anahtar, const QString &varsayilan, const QString &bolum = kxGenel);
// Writes and flushes; throws KxHata when the file system refuses.
void kxAyarYaz(const QString &anahtar, const QString &deger, const QString &bolum = kxGenel);

// Switches are written "-1"/"0" and read as a number (on when not zero) or "true"/"false" in any
// letter case; kxAnahtarCevir throws KxHata for any other text.
bool kxAnahtarCevir(const QString &deger);
// A stored switch that does not read gives the default and an error-log entry naming the key: one
// mistyped line never stops the program.
bool kxAyarAnahtarOku(const QString &anahtar, const QString &varsayilan, const QString &bolum = kxGenel);
void kxAyarAnahtarYaz(const QString &anahtar, bool acik, const QString &bolum = kxGenel);
// Integer keys: a value that does not read as an integer gives the default (an empty value quietly,
// any other text with an error-log entry).
int kxAyarSayiOku(const QString &anahtar, const QString &varsayilan, const QString &bolum = kxGenel);
// The same for a key with a sensible range: a number outside enAz..enCok gives the default too, with an
// error-log entry naming the key and the range.
int kxAyarSayiOku(const QString &anahtar, const QString &varsayilan, int enAz, int enCok,
                  const QString &bolum = kxGenel);

IniDosyasi &kxAyarDosyasi();
// Forgets the file object (tests move the program folder).
void kxAyarDosyasiniBirak();
