#pragma once

#include <QString>

// Backing up and restoring the program's database, and the zips around a backup.
//
// Both engines follow the same road: the backup writes a ".bak" file and zips it with the "Reports" and
// "Pictures" folders into a dated subfolder of the backup folder; the restore copies the chosen ".bak",
// checks it, backs the current database up and puts the backup in place of the database.
// The slow work (copies, checks, zips, the server's tools) runs on a worker thread while a wait window
// holds all of the program's input (core/base/kxmessages.h): the screen repaints and its clock runs,
// but no scan, key, tap or menu reaches the till until the work ends. Files are made in a working
// folder under "_Takas" and reach the backup folder only whole (a rename); the next sign-in clears a
// working folder that a killed program left.
// The embedded engine's ".bak" is an ordinary SQLite file written with SQLite's online backup API; the
// server's is a `pg_dump -Fc` archive, restored with `pg_restore` into a fresh database that replaces
// the old one only once it is complete and checked. The server tools are started with argument lists, the
// password travels in their environment only.

// Removes the 31 punctuation characters , ; ` . : ~ > < | / \ * - _ + " ! ' ^ # $ % & { } ( ) [ ] = ?
// and turns every CR LF into one blank. Blanks stay.
QString kxNoktalamaTemizle(const QString &metin);

// The subfolder one backup goes into: the folder (empty: the "Backups" folder) + the database name +
// "_vs" + the version text without punctuation (" vs.1.03.01" gives "ZADADOZ_vs vs10301"). Not created.
QString kxYedekAltKlasoru(const QString &klasor, const QString &veritabani);

// Zips one file, or every file of a folder with the mask "*.*" ("/folder/*.*"), into the archive
// (empty: the file's name with ".zip" as extension, or "/folder.zip" for a folder). Entries are stored
// under their file names; an archive that already exists gets the files added. Shows the two wait
// notices; called on the screen's thread it zips on a worker behind the wait window. The archive is read back before success is reported, so a zip that did not come out whole
// never counts as made. Throws KxHata on any failure; returns true otherwise.
bool kxDosyaSikistir(const QString &dosyaTanimi, const QString &arsivAdi = QString());
// The "Reports" and "Pictures" folders (created when missing) into hedefKlasor + arsivAdi. An empty
// folder gives an empty archive.
bool kxRaporlariSikistir(const QString &hedefKlasor, const QString &arsivAdi);
bool kxResimleriSikistir(const QString &hedefKlasor, const QString &arsivAdi);

// Backs the database up through the server connection (reconnected to "master"). The folder may be
// empty (the "Backups" folder); the prefix is put before every file name ("GeriYuklemeOncesi" before a
// restore). On the embedded engine the live file passes PRAGMA integrity_check first: a damaged one
// is reported ("Veritabanı bozuk: ..."), never backed up. Silent: no end message (the wait notices and
// a failure still show); otherwise the end message names the backup's folder. A failure is shown once,
// "Veritabanı yedeklenemedi." first and the reason after it, and leaves no ".bak" of its own behind.
// True when the backup and its three zips were made; a zip that fails is reported and leaves the
// ".bak" in place. A failed backup leaves its text as the last error text and in the error log.
// Backup files are the owner's alone (0600, folders 0700).
bool kxVeritabaniYedekle(const QString &baglanti, const QString &veritabani, const QString &klasor,
                         const QString &onEk, bool sessiz);

// Restores the database from a ".bak" file, in this order, and stops at the first failure:
// 1. The chosen file is copied into a working folder and the copy checked in full before anything live
//    is touched: a zip of a backup set is refused with the name of the ".bak" to take out of it; on the
//    embedded engine the copy opens as a database, becomes a one-file database with the live one's page
//    size (whatever its journal mode and page size were) and PRAGMA integrity_check says "ok"; on the
//    server it is loaded with pg_restore into a new, marked database beside the live one. What the
//    upgrade scripts of its version make and it lacks (indexes, triggers, the search table) is made
//    again. Then the database must be one of this program: a version not newer than the program's, and
//    every table and column of that version (core/db/sema.h).
// 2. The main connection is closed, so nothing is stored between the next step and the swap, and the
//    live database is backed up (prefix "GeriYuklemeOncesi"), always and without a question.
// 3. The checked copy takes the live database's place, so that the shop's name names a whole database at
//    every moment: the embedded file is overwritten in one write transaction; on the server the two
//    renames run in one transaction (core/db/geriyukleme.h). On the server only one till restores at a
//    time. A note of the restore under way tells the next sign-in what happened if it was cut short.
// The end message says what happened. A refused or failed restore opens the main connection again and
// leaves the live database as it was (kxAnaDBAcik() tells the caller); after a restore that ran the
// program is expected to start again. True when the restore succeeded.
bool kxVeritabaniGeriYukle(const QString &baglanti, const QString &veritabani, const QString &dosya);
