#pragma once

#include <QStringList>

#include <benchmark/benchmark.h>

// The exact barcode lookup straight on the engine's API, one barcode per iteration in turn, over the
// main connection that is open: prepared once with the program's barcode condition (so both are
// served by the same index), then bind, step and read the row (the server: one libpq call with the
// value). The yardstick the program's own paths stand beside.
void kxCiplakBarkodDongusu(benchmark::State &state, const QStringList &barkodlar);

// The same over the catalogue of state.range(0) products on engine state.range(1).
void kxCiplakBarkodSorgusu(benchmark::State &state);
