#pragma once

#include <QString>

// Reversible text scrambling for one stored credential: 32 characters become bracketed tokens, then
// every UTF-16 code unit moves down by 16 (modulo 65536). Not encryption; it keeps a password from
// being read at a glance.
QString kxKodla(const QString &metin);
QString kxKodCoz(const QString &metin);
