#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The schema: the applier of the numbered upgrade scripts and the lookup indexes beside them.

// The advisory lock every till takes on the server while it upgrades (any fixed number, the same in
// every version of the program).
inline constexpr qint64 kxGuncellemeKilidi = 0x4B4E5341;

// Writes a status text for the sign-in page; the hint is empty except after an error.
using KxDurumYazici = std::function<void(const QString &metin, const QString &ipucu)>;

// Runs the upgrade scripts the main database has not had yet, after one confirmation, on the first and
// third shared work queries. Each script and its row in tblZEVUpdates run in one transaction: a failing
// script is rolled back, not recorded, and stops the run with its number and the database's reason.
// Only a missing version table counts as version 0; any other failed read stops the sign-in. On the
// server a login that may not create tables is told so before any script. Two tills signing in at
// once do not both run them: the run holds the database's write lock (embedded engine) or an advisory
// lock (server), and reads the version again under it. Afterwards the lookup indexes are made; when
// the embedded engine undid the run's scripts by itself meanwhile (a full disk), the run has failed.
// Returns true when the database may be used; on false SonHataMesaji says why.
bool VeritabaniGuncelle(const KxDurumYazici &durumYaz, QString &SonHataMesaji);

// Creates the indexes the lookups need (idempotent); a barcode lookup index of an older barcode rule is
// replaced. Statement errors are recorded as the last error text, never raised: a missing index slows
// a lookup down but breaks nothing.
void kxIndeksleriOlustur();

// The unique barcode index by the barcode rule (core/db/turkcesql.h; empty barcodes free to repeat),
// made once no two products share a barcode; an index of an older rule is replaced by it in one
// transaction. Returns the text naming the shared barcodes and their products while some do (the
// index, or the older one, then waits for the next sign-in), else empty. VeritabaniGuncelle calls it after
// the upgrade, shows that text and writes it to the error log. Raises KxHata.
QString kxBarkodIndeksiOlustur();

// Table and column names of the schema, in their own spelling.
const QStringList &kxSemaAdlari();

// Whether the database of an open connection is one of this program that may take the shop's place:
// a version from 1 to the program's own, and every table and column the scripts up to that version
// make (an older database is brought up to date at the next sign-in). Throws KxHata with the reason;
// returns the version.
int kxProgramVeritabaniDenetle(const QString &baglanti);
