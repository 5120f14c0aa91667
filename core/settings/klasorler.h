#pragma once

#include <QString>

// The working folders beside the program. Every getter returns a full path ending with "/" and,
// except kxYedekKlasoru, creates the folder with its missing parents.

// The folder that holds the executable. The environment variable KNSATIS_PROGRAM_KLASORU, read once,
// puts it elsewhere (tests use a fresh temporary folder).
QString kxProgramKlasoru();

// Creates the folder with all missing parents when it does not exist; returns it with a trailing "/".
QString kxKlasorHazirla(const QString &yol);

QString kxRaporKlasoru();            // "Reports"
QString kxTakasKlasoru();            // "_Takas" (owner-only)
QString kxAyarKlasoru();             // "Sets" (owner-only: it holds the database login)
QString kxResimKlasoru();            // "Pictures"
QString kxHariciEkranResimKlasoru(); // "Harici Ekran Resimleri"
QString kxVeritabaniKlasoru();       // "Database" (owner-only: the database and its backups)
QString kxIndirmeKlasoru();          // "Download" (owner-only)
QString kxYedekKlasoru();            // "Database/Backups"; only "Database" is created

// The empty text when the program folder and its "Sets" can be written (both created when missing);
// otherwise the Turkish message that names the folder and says why.
QString kxProgramKlasoruDenetle();

// From here on every file and folder the process makes is its owner's alone (0600 files, 0700
// folders), the database server's tools and the archives included.
void kxSahipIzinleriniKur();

// Moves the program folder (tests only; empty goes back to the default): forgets the settings and
// error-log file objects too.
void kxProgramKlasoruDegistir(const QString &yol);
