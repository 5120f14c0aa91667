// The bulk update over listed products (one transaction, as the update promises), beside the bare
// transaction doing the same UPDATEs on the engine's own API, on both engines, and the scale export's
// reading and line building, on a catalogue of 10k products; and the bulk update of every product of a
// catalogue of a million (KNSATIS_BENCH_HEPSI, by default 1 000 000) as the window runs it, beside one
// bare UPDATE of the same change.

#include "bench/support/katalog.h"
#include "bench/support/olcum.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/verikumesi.h"
#include "core/text/para.h"
#include "products/teraziaktarim.h"
#include "products/topluguncelleme.h"
#include "products/urunlistesi.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>

namespace {

constexpr int kKatalog = 10000;

QList<int> listelenenler(int adet)
{
    QList<int> idler;
    for (int i = 0; i < adet; ++i)
        idler << 1 + int((qint64(i) * 7919) % kKatalog);
    return idler;
}

// One kuruş up, then down, across every run of both price benchmarks: the listed prices are always
// where they were or one kuruş above (a percentage up and down would not return: 100 -> 101 -> 99,99).
double kurusAdimi()
{
    static double adim = -0.01;
    adim = -adim;
    return adim;
}

// An amount added to the listed products: the prices read, checked, rounded to kuruş and written in one
// durable commit.
void BM_TopluFiyat(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog, KxMotor(state.range(1)));
    const QList<int> idler = listelenenler(int(state.range(0)));
    KxTopluGuncelleme g;
    for (auto _ : state) {
        g.tutar = KxKurus::liradanYaDaSifir(kurusAdimi());
        kxBilgileriGuncelle(idler, g);
    }
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// The yardstick: the same reading and UPDATEs straight on SQLite's API in one transaction.
void BM_CiplakTopluFiyat(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog, KxMotor(state.range(1)));
    const QList<int> idler = listelenenler(int(state.range(0)));
    if (pg_conn *c = kxAnaPgBaglantisi()) {
        // The server's yardstick: the same reading and UPDATEs through libpq, one prepared statement.
        const auto komut = [c](const char *sql) { PQclear(PQexec(c, sql)); };
        static bool hazirlandi = false;
        if (!hazirlandi) {
            PQclear(PQprepare(c, "kxtoplufiyat", "UPDATE tblUrunler SET Fiyati=$1 WHERE ID=$2", 2, nullptr));
            hazirlandi = true;
        }
        for (auto _ : state) {
            const double adim = kurusAdimi();
            komut("BEGIN");
            QHash<int, double> fiyatlar;
            PGresult *r = PQexec(c, "SELECT ID, Fiyati FROM tblUrunler");
            for (int i = 0; i < PQntuples(r); ++i)
                fiyatlar.insert(atoi(PQgetvalue(r, i, 0)), atof(PQgetvalue(r, i, 1)));
            PQclear(r);
            for (const int id : idler) {
                const QByteArray fiyat =
                    QByteArray::number(kxKurusaYuvarla(fiyatlar.value(id) + adim), 'f', 2);
                const QByteArray no = QByteArray::number(id);
                const char *degerler[] = {fiyat.constData(), no.constData()};
                PGresult *u = PQexecPrepared(c, "kxtoplufiyat", 2, degerler, nullptr, nullptr, 0);
                if (PQresultStatus(u) != PGRES_COMMAND_OK)
                    state.SkipWithError(PQresultErrorMessage(u));
                PQclear(u);
            }
            komut("COMMIT");
        }
        state.SetItemsProcessed(state.iterations() * idler.size());
        return;
    }
    sqlite3 *db = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    // A failed statement ends the measurement with SQLite's reason: a failure would measure nothing.
    const auto vazgec = [&] {
        const std::string neden = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        state.SkipWithError(neden.c_str());
    };
    for (auto _ : state) {
        const double adim = kurusAdimi();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QHash<int, double> fiyatlar;
        sqlite3_stmt *oku = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ID, Fiyati FROM tblUrunler", -1, &oku, nullptr) != SQLITE_OK) {
            vazgec();
            break;
        }
        int sonuc = SQLITE_ROW;
        while ((sonuc = sqlite3_step(oku)) == SQLITE_ROW)
            fiyatlar.insert(sqlite3_column_int(oku, 0), sqlite3_column_double(oku, 1));
        if (sonuc != SQLITE_DONE)
            vazgec();
        sqlite3_finalize(oku);
        if (sonuc != SQLITE_DONE)
            break;
        sqlite3_stmt *yaz = nullptr;
        if (sqlite3_prepare_v2(db, "UPDATE tblUrunler SET Fiyati=? WHERE ID=?", -1, &yaz, nullptr) !=
            SQLITE_OK) {
            vazgec();
            break;
        }
        for (const int id : idler) {
            sqlite3_bind_double(yaz, 1, kxKurusaYuvarla(fiyatlar.value(id) + adim));
            sqlite3_bind_int(yaz, 2, id);
            sonuc = sqlite3_step(yaz);
            if (sonuc != SQLITE_DONE)
                break;
            sqlite3_reset(yaz);
        }
        if (sonuc != SQLITE_DONE)
            vazgec();
        sqlite3_finalize(yaz);
        if (sonuc != SQLITE_DONE)
            break;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            vazgec();
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * idler.size());
}

int hepsiAdet()
{
    const int adet = qEnvironmentVariableIntValue("KNSATIS_BENCH_HEPSI");
    return adet > 0 ? adet : 1000000;
}

// Each timed update starts from a table without the dead rows of the one before (the server).
void hepsiniToparla()
{
    if (pg_conn *c = kxAnaPgBaglantisi())
        PQclear(PQexec(c, "VACUUM tblUrunler"));
}

// Every product of the catalogue in the list's order, as the card window hands them over.
QList<int> hepsi()
{
    QList<int> idler;
    const QList<qint64> liste = kxUrunListesiIdleri(kxAnaDBAdi);
    idler.reserve(liste.size());
    for (const qint64 id : liste)
        idler << int(id);
    return idler;
}

// One kuruş up, then down, on every product of a million: what the window runs, the update on its
// worker connection and then (on the server) the table made ready for the list, timed until the window
// hears it is done; "engel_ms" is the longest the event loop was held meanwhile.
void BM_TopluHepsiPencere(benchmark::State &state)
{
    const int adet = hepsiAdet();
    kxKatalogVeritabani(adet, KxMotor(state.range(0)));
    const QList<int> idler = hepsi();
    KxArkaPlanSorgusu isci;
    KxTopluGuncelleme g;
    double engel = 0;
    for (auto _ : state) {
        g.tutar = KxKurus::liradanYaDaSifir(kurusAdimi());
        bool bitti = false;
        QString hata;
        kxBilgileriGuncelleArkaPlanda(isci, idler, g, [&](const QString &h) {
            hata = h;
            bitti = true;
        });
        const KxBekleme b = kxOlaylarlaBekle([&] { return bitti; }, 600000);
        engel = qMax(engel, b.enUzunEngel);
        if (!hata.isEmpty()) {
            state.SkipWithError(qPrintable(hata));
            break;
        }
    }
    state.counters["engel_ms"] = engel;
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// The update's transaction alone, as above, on the main connection.
void BM_TopluHepsiIslem(benchmark::State &state)
{
    const int adet = hepsiAdet();
    kxKatalogVeritabani(adet, KxMotor(state.range(0)));
    const QList<int> idler = hepsi();
    KxTopluGuncelleme g;
    for (auto _ : state) {
        state.PauseTiming();
        hepsiniToparla();
        state.ResumeTiming();
        g.tutar = KxKurus::liradanYaDaSifir(kurusAdimi());
        kxBilgileriGuncelle(idler, g);
    }
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// The yardstick: the same change as one bare UPDATE in a transaction on the engine's own API.
void BM_CiplakTopluHepsi(benchmark::State &state)
{
    const int adet = hepsiAdet();
    kxKatalogVeritabani(adet, KxMotor(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        hepsiniToparla();
        state.ResumeTiming();
        const QByteArray adim = QByteArray::number(kurusAdimi(), 'f', 2);
        const QByteArray sql =
            "UPDATE tblUrunler SET Fiyati = round(Fiyati * 100 + " + adim + " * 100) / 100";
        if (pg_conn *c = kxAnaPgBaglantisi()) {
            PQclear(PQexec(c, "BEGIN"));
            PGresult *r = PQexec(c, sql.constData());
            const bool tamam = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!tamam)
                state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            PQclear(PQexec(c, tamam ? "COMMIT" : "ROLLBACK"));
            if (!tamam)
                break;
            continue;
        }
        sqlite3 *db = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            break;
        }
    }
}

// Running order numbers and barcodes: one update per product and step.
void BM_TopluSiraliNumara(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog);
    const QList<int> idler = listelenenler(int(state.range(0)));
    KxTopluGuncelleme g;
    g.siraNoToplu = QStringLiteral("1");
    g.barkod = QStringLiteral("2700001");
    g.barkodTipiToplu = QStringLiteral("DİĞER");
    for (auto _ : state)
        kxBilgileriGuncelle(idler, g);
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// The text export without the dialog: read the listed products, build every line in the code page.
void BM_TeraziMetin(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog);
    const QList<int> idler = listelenenler(int(state.range(0)));
    const QList<KxTeraziAlani> duzen = {{QStringLiteral("Barkodu"), 1, 13},
                                        {QStringLiteral("UrunAdi"), 1, 20},
                                        {QStringLiteral("Fiyati"), 1, 6}};
    for (auto _ : state) {
        KxVeriKumesi urunler;
        kxTeraziUrunleriOku(idler, urunler);
        benchmark::DoNotOptimize(kxTeraziMetinDosyasi(urunler, duzen, kxTmTEM));
    }
    state.SetItemsProcessed(state.iterations() * idler.size());
}

} // namespace

int main(int argc, char **argv)
{
    // The window's update hands its result back through the event loop.
    QCoreApplication app(argc, argv);
    DiyalogKancasi::baslat();
    QList<int> motorlar{int(KxMotor::SQLite)};
    if (kxKatalogSunucusuVar())
        motorlar << int(KxMotor::PostgreSQL);
    // Arguments: listed products, engine (0 embedded, 1 server).
    for (const int m : motorlar) {
        for (auto *b : {benchmark::RegisterBenchmark("BM_TopluFiyat", BM_TopluFiyat),
                        benchmark::RegisterBenchmark("BM_CiplakTopluFiyat", BM_CiplakTopluFiyat)})
            b->Args({1000, m})->Args({10000, m})->Unit(benchmark::kMillisecond);
    }
    for (const int m : motorlar) {
        for (auto *b : {benchmark::RegisterBenchmark("BM_TopluHepsiPencere", BM_TopluHepsiPencere),
                        benchmark::RegisterBenchmark("BM_TopluHepsiIslem", BM_TopluHepsiIslem),
                        benchmark::RegisterBenchmark("BM_CiplakTopluHepsi", BM_CiplakTopluHepsi)})
            b->Arg(m)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_TopluSiraliNumara", BM_TopluSiraliNumara)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TeraziMetin", BM_TeraziMetin)
        ->Arg(100)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kxKatalogVeritabaniniKapat();
    return 0;
}
