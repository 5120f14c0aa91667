#pragma once

#include <QByteArray>
#include <QString>

// Windows-1254, the Turkish code page of older Windows programs: the text files Turkish scale software
// reads, and settings files written before the program kept them in UTF-8. Hand-written: Qt 6 has no
// codec for it.

// Characters outside the code page become "?".
QByteArray kxAnsiKodla(const QString &metin);
// The five bytes the code page leaves unassigned become U+FFFD.
QString kxAnsiKodCoz(const QByteArray &veri);
