#pragma once

#include <benchmark/benchmark.h>

// The exact barcode lookup straight on the engine's API over the catalogue of state.range(0) products
// on engine state.range(1): prepared once, then bind, step and read
// the row (the server: one libpq call with the value). The yardstick the program's own paths stand
// beside.
void kxCiplakBarkodSorgusu(benchmark::State &state);
