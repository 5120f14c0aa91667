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
QString kxTakasKlasoru();            // "_Takas"
QString kxAyarKlasoru();             // "Sets" (owner-only: it holds the database login)
QString kxResimKlasoru();            // "Pictures"
QString kxHariciEkranResimKlasoru(); // "Harici Ekran Resimleri"
QString kxVeritabaniKlasoru();       // "Database"
QString kxIndirmeKlasoru();          // "Download"
QString kxYedekKlasoru();            // "Database/Backups"; only "Database" is created

// Moves the program folder (tests only; empty goes back to the default): forgets the settings and
// error-log file objects too.
void kxProgramKlasoruDegistir(const QString &yol);
