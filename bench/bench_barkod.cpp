// The exact barcode lookup at the till: through the SQL helpers (what the sales screen runs) beside
// the bare SQLite statement for the same barcodes, on catalogues of 10k, 100k and 1M products.

#include "bench/support/katalog.h"
#include "core/klasorler.h"
#include "core/kxdurum.h"
#include "core/kxmessages.h"
#include "core/kxsorgu.h"
#include "core/sema.h"
#include "core/sqlite_turkce.h"
#include "core/sqlyardimci.h"
#include "core/tdm.h"
#include "core/turkcesql.h"
#include "core/veritabani.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

void hazirla(int adet)
{
    kxKatalogVeritabani(adet);
}

void BM_BarkodYardimci(benchmark::State &state)
{
    const int adet = int(state.range(0));
    hazirla(adet);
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

// The same statement straight on SQLite's API: prepared once, then bind, step and read the row.
void BM_BarkodCiplak(benchmark::State &state)
{
    const int adet = int(state.range(0));
    hazirla(adet);
    const QStringList barkodlar = kxKatalogBarkodlari(adet);
    QList<QByteArray> utf8;
    for (const QString &b : barkodlar)
        utf8 << b.toUtf8();
    sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM tblUrunler WHERE Barkodu = ? COLLATE NOCASE", -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray &b = utf8.at(i++ & 1023);
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("barcode not found");
        for (int k = 0; k < sqlite3_column_count(st); ++k)
            benchmark::DoNotOptimize(sqlite3_column_text(st, k));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DiyalogKancasi::baslat();
    // Size by size, so each catalogue is built once and both paths read the same file.
    for (int adet : {10000, 100000, 1000000}) {
        benchmark::RegisterBenchmark("BM_BarkodYardimci", BM_BarkodYardimci)
            ->Arg(adet)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BarkodCiplak", BM_BarkodCiplak)
            ->Arg(adet)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kxKatalogVeritabaniniKapat();
    return 0;
}
