#pragma once

#include "core/report/raporduzeni.h"

class QPrinter;

// Prints the prepared report on the printer as it is set up (name, copies, output file), each page
// on paper of the page's own size, with no dialog. Throws KxHata when the printer cannot start.
void kxRaporYazdir(const KxHazirRapor &rapor, QPrinter &yazici);
