#pragma once

#include <QString>

// Backing up and restoring the program's database, and the zips around a backup.
//
// Both engines follow the same road: the backup writes a ".bak" file into a dated subfolder of the
// backup folder, zips it and deletes it, and zips the "Reports" and "Pictures" folders beside it; the
// restore copies the chosen ".bak" into "_Takas" as "Restore.bak", offers a backup of the current
// database first, closes the main connection and puts the backup in place of the database.
// The embedded engine's ".bak" is an ordinary SQLite file written with SQLite's online backup API; the
// server's is a `pg_dump -Fc` archive, restored with `pg_restore` into a fresh database that replaces
// the old one only once it is complete. The server tools are started with argument lists, the password
// travels in their environment only.

// Removes the 31 punctuation characters , ; ` . : ~ > < | / \ * - _ + " ! ' ^ # $ % & { } ( ) [ ] = ?
// and turns every CR LF into one blank. Blanks stay.
QString kxNoktalamaTemizle(const QString &metin);

// The subfolder one backup goes into: the folder (empty: the "Backups" folder) + the database name +
// "_vs" + the version text without punctuation (" vs.1.03.01" gives "ZADADOZ_vs vs10301"). Not created.
QString kxYedekAltKlasoru(const QString &klasor, const QString &veritabani);

// Zips one file, or every file of a folder with the mask "*.*" ("/folder/*.*"), into the archive
// (empty: the file's name with ".zip" as extension, or "/folder.zip" for a folder). Entries are stored
// under their file names; an archive that already exists gets the files added. Shows the two wait
// notices. The archive is read back before success is reported, so a zip that did not come out whole
// never counts as made. Throws KxHata on any failure; returns true otherwise.
bool kxDosyaSikistir(const QString &dosyaTanimi, const QString &arsivAdi = QString());
// The "Reports" and "Pictures" folders (created when missing) into hedefKlasor + arsivAdi. An empty
// folder gives an empty archive.
bool kxRaporlariSikistir(const QString &hedefKlasor, const QString &arsivAdi);
bool kxResimleriSikistir(const QString &hedefKlasor, const QString &arsivAdi);

// Backs the database up through the server connection (reconnected to "master"). The folder may be
// empty (the "Backups" folder); the prefix is put before every file name ("GeriYuklemeOncesi" before a
// restore). Silent: no end message (the wait notices and an error of the backup itself still show).
// True when the "master" connection succeeded and the backup itself reported no error; the zips do
// not change the result. A failed backup leaves its text as the last error text and in the error log.
bool kxVeritabaniYedekle(const QString &baglanti, const QString &veritabani, const QString &klasor,
                         const QString &onEk, bool sessiz);

// Restores the database from a ".bak" file. Closes the main connection, which stays closed whatever the
// outcome, and leaves the server connection disconnected: the program is expected to start again.
// True when the restore succeeded; the end message tells the user either way. A file that cannot be
// copied or is not a backup throws KxHata before anything is replaced.
bool kxVeritabaniGeriYukle(const QString &baglanti, const QString &veritabani, const QString &dosya);
