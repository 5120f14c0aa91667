#pragma once

#include <QString>

// The numeric sign-in password kept in the setting LoginSifre. It is stored as a salted PBKDF2 hash
// ("pbkdf2-sha256$<rounds>$<salt hex>$<hash hex>"), never as the number itself. A plain number found
// there (an older settings file) still counts and is rewritten hashed once it has been accepted.

// True when a password is set (a hash, or a plain number other than 0).
bool kxGirisSifresiVar();
// Checks the entered number; a matching plain number is rewritten hashed. With no password set, only
// 0 matches.
bool kxGirisSifresiDogru(double girilen);
// Stores a new password (a number other than 0), hashed.
void kxGirisSifresiYaz(double yeni);

// The stored form of a number (exposed for tests).
QString kxGirisSifresiOzeti(double sayi, const QByteArray &tuz, int tur = 120000);
