// The exact barcode lookup at the till: through the SQL helpers (what the sales screen runs) beside
// the bare statement on the engine's own API for the same barcodes, on catalogues of 10k, 100k and 1M
// products, on both engines.

#include "bench/support/ciplaksorgu.h"
#include "bench/support/katalog.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/kxsorgu.h"
#include "core/db/sema.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/turkcesql.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

void BM_BarkodYardimci(benchmark::State &state)
{
    const int adet = int(state.range(0));
    kxKatalogVeritabani(adet, KxMotor(state.range(1)));
    const QStringList barkodlar = kxKatalogBarkodlari(adet);
    const QString sql = QStringLiteral("SELECT * FROM tblUrunler WHERE ") + kxBarkodKosulu();
    KxSorgu &sorgu = kxIsSorgusu1();
    int i = 0;
    for (auto _ : state) {
        if (!kxSQLDegerlerleAc(sorgu, sql, {barkodlar.at(i++ & 1023)}))
            state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(sorgu.deger(0, 0));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DiyalogKancasi::baslat();
    // Size by size, so each catalogue is opened once and both paths read the same data.
    QList<int> motorlar{int(KxMotor::SQLite)};
    if (kxKatalogSunucusuVar())
        motorlar << int(KxMotor::PostgreSQL);
    for (const int m : motorlar) {
        for (int adet : {10000, 100000, 1000000}) {
            benchmark::RegisterBenchmark("BM_BarkodYardimci", BM_BarkodYardimci)
                ->Args({adet, m})
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_BarkodCiplak", kxCiplakBarkodSorgusu)
                ->Args({adet, m})
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kxKatalogVeritabaniniKapat();
    return 0;
}
