#pragma once

#include "core/report/raporduzeni.h"

#include <QString>

class QPrinter;

// Prints the prepared report on the printer as it is set up (name, copies, output file), each page
// on paper of the page's own size, with no dialog. Throws KxHata when the printer cannot start: the
// printer's name and the reason the print system gives (no such printer, none at all, an error state,
// an output file that cannot be written).
// istenen is the printer the caller asked for by name (Qt drops a name it does not know).
void kxRaporYazdir(const KxHazirRapor &rapor, QPrinter &yazici, const QString &istenen = QString());
