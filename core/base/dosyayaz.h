#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole of veri to yol: aside first, then swapped in, so the old file stays whole when any
// step fails (no room on the disk included). False, with the reason in neden, on a failure.
bool kxDosyayaYaz(const QString &yol, const QByteArray &veri, QString *neden);
