#pragma once

#include <benchmark/benchmark.h>

// The exact barcode lookup straight on SQLite's API over the catalogue of state.range(0) products:
// prepared once, then bind, step and read the row. The yardstick the program's own paths stand beside.
void kxCiplakBarkodSorgusu(benchmark::State &state);
