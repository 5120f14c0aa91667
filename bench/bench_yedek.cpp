// The embedded database's check at sign-in: the bounded check (header, schema, the sales tables)
// beside SQLite's own quick check of the whole file, on a file of 1M products and 150 000 sales with
// 600 000 lines. The file is made once from the program's upgrade scripts and kept in the temporary
// folder ("knsatis-bench/butunluk.mdf").

#include "core/base/kxmessages.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Returns the path of the test file and builds it only when it is absent; an empty string means
// the build failed. The database is written under a ".yaziliyor" name and renamed only after every
// statement succeeded, so the exists check above never accepts a half-built file.
QString buyukDosya()
{
    const QString klasor = QDir::tempPath() + QStringLiteral("/knsatis-bench/");
    const QString dosya = klasor + QStringLiteral("butunluk.mdf");
    if (QFile::exists(dosya))
        return dosya;
    QDir().mkpath(klasor);
    QString sql;
    // Every upgrade script for the embedded engine is joined with ";\n" into one text, which runs
    // together with the generated rows in a single sqlite3_exec.
    for (const KxBetik &betik : TDM::DBUpdateMSSQL(KxMotor::SQLite))
        sql += betik.metin + QStringLiteral(";\n");
    // Rows come from recursive counters. Product i gets the barcode '869' plus i padded to ten
    // digits, so i = 42 gives 8690000000042. Sales are one minute apart. Line i belongs to sale
    // 1+i/4, which is about four lines per sale, and its product is spread by 7919.
    sql += QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000000) INSERT INTO "
        "tblUrunler(UrunAdi,Barkodu,Grubu,Fiyati) SELECT 'Ürün adı '||i, '869'||printf('%010d',i), "
        "'Grup '||(i%50), i%1000 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<150000) INSERT INTO "
        "tblEvraklar(Tarih,GenelToplam,TahsilatTipi) SELECT datetime('2025-01-01','+'||i||' minutes'), "
        "i%500, 'Nakit' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<600000) INSERT INTO "
        "tblEvrakHareketleri(EvrakID,UrunID,Miktari,Fiyati,Tutari) SELECT 1+i/4, 1+(i*7919)%1000000, 1, "
        "5, 5 FROM n;");
    const QString gecici = dosya + QStringLiteral(".yaziliyor");
    // A leftover from an interrupted build is removed first; otherwise sqlite3_open would reopen
    // it and the scripts would run over its old contents.
    QFile::remove(gecici);
    sqlite3 *h = nullptr;
    sqlite3_open(QFile::encodeName(gecici).constData(), &h);
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
    if (rc != SQLITE_OK || !QFile::rename(gecici, dosya))
        return {};
    return dosya;
}

void BM_SiniriliDenetim(benchmark::State &state)
{
    const QString dosya = buyukDosya();
    if (dosya.isEmpty()) {
        state.SkipWithError("the file could not be made");
        return;
    }
    for (auto _ : state) {
        if (!kxHizliButunlukDenetimi(dosya).isEmpty())
            state.SkipWithError("the check found damage");
    }
}

void BM_TumDosyaQuickCheck(benchmark::State &state)
{
    const QString dosya = buyukDosya();
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(dosya).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state)
        sqlite3_exec(h, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

} // namespace

BENCHMARK(BM_SiniriliDenetim)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TumDosyaQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DiyalogKancasi::baslat();
    kxProgramKlasoruDegistir(QDir::tempPath() + QStringLiteral("/knsatis-bench/program"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
