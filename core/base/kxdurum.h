#pragma once

#include <QString>

// Program-wide state of the shared routine library that is not tied to one subsystem.

// The last error text: empty at start; written by the execute helpers, the connection and database
// check, every error-log entry, backup and restore.
QString kxSonHata();
void kxSonHataAta(const QString &metin);

// The start-up flag: on from the sales screen's creation until a sign-in has finished; while it is on
// the focus helper moves no focus.
bool kxBaslangicModu();
void kxBaslangicModuAta(bool acik);

// Connection names of the data module's two database connections.
inline const QString kxAnaDBAdi = QStringLiteral("AnaDB");
inline const QString kxMasterDBAdi = QStringLiteral("MasterDB");
