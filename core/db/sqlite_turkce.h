#pragma once

#include "core/text/turkceharf.h"

class QSqlDatabase;
struct sqlite3;

// Turkish text rules for the embedded engine, registered on every connection through the driver's
// handle: upper()/lower() that map i/İ and ı/I the Turkish way, and the collation TURKCE that orders
// and compares text by Turkish alphabet without regard to letter case (core/text/turkceharf.h). They live
// on the connection only, never in the schema, so the data file stays readable by the standard sqlite3
// tools.

// Registers upper, lower and TURKCE on a raw handle. Returns false when SQLite refused one.
bool kxSQLiteTurkceKaydet(sqlite3 *db);
// The raw handle of an open QSQLITE connection, or null.
sqlite3 *kxSQLiteTutamaci(const QSqlDatabase &db);
// The connection settings every embedded connection gets: WAL journal, synchronous=FULL, a busy
// timeout, foreign keys off, and the Turkish rules above. Throws KxHata with SQLite's message.
void kxSQLiteBaglantisiHazirla(const QSqlDatabase &db);
