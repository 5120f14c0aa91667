#pragma once

#include <QString>

// Turkish letter case and alphabetical order of whole texts, as the embedded engine's upper(), lower()
// and collation TURKCE apply them.

// Turkish upper and lower case of a whole text, every letter included (â -> Â), as the server's ICU
// rules give them; kxTurkceBuyukHarf (core/text/metin.h) is the program's own narrower rule.
QString kxTurkceBuyukHarfeCevir(const QString &metin);
QString kxTurkceKucukHarfeCevir(const QString &metin);
// Turkish alphabetical order, letter case ignored: <0, 0, >0.
int kxTurkceKarsilastir(const QString &a, const QString &b);
