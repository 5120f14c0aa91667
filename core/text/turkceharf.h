#pragma once

#include <QString>

// Turkish letter case and alphabetical order of whole texts, as the embedded engine's upper(), lower()
// and collation TURKCE apply them.

// Turkish upper and lower case of a text.
QString kxTurkceBuyukHarf(const QString &metin);
QString kxTurkceKucukHarf(const QString &metin);
// Turkish alphabetical order, letter case ignored: <0, 0, >0.
int kxTurkceKarsilastir(const QString &a, const QString &b);
