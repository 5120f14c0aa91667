/*
 * Times the exact barcode lookup on the engine's own API, with none of the program's layers: the
 * barcodes are turned into UTF-8 once, and each iteration takes the next one, wrapping round by
 * modulo. With a PostgreSQL main connection, each lookup is one kxCiplakPg call that must return
 * one row. Otherwise one statement is prepared on the SQLite handle behind the main Qt connection
 * and reused by bind, step and reset.
 */
#include "bench/support/ciplaksorgu.h"

#include "bench/support/katalog.h"
#include "bench/support/olcum.h"
#include "core/base/kxdurum.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/turkcesql.h"

#include <QSqlDatabase>

#include <sqlite3.h>

void kxCiplakBarkodDongusu(benchmark::State &state, const QStringList &barkodlar)
{
    QByteArrayList degerler;
    for (const QString &b : barkodlar)
        degerler << b.toUtf8();
    const qsizetype n = degerler.size();
    qsizetype i = 0;
    if (pg_conn *c = kxAnaPgBaglantisi()) {
        const QByteArray sql =
            (QStringLiteral("SELECT * FROM tblUrunler WHERE ") + kxBarkodKosulu(QStringLiteral("$1")))
                .toUtf8();
        for (auto _ : state) {
            if (kxCiplakPg(c, sql, {degerler.at(i++ % n)}, true) != 1)
                state.SkipWithError("barcode not found");
        }
        return;
    }
    sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    sqlite3_stmt *st = nullptr;
    const QByteArray sql =
        (QStringLiteral("SELECT * FROM tblUrunler WHERE ") + kxBarkodKosulu(QStringLiteral("?"))).toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        return;
    }
    for (auto _ : state) {
        const QByteArray &b = degerler.at(i++ % n);
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("barcode not found");
        // Each column is fetched so that the row's values are really produced, not just found.
        for (int k = 0; k < sqlite3_column_count(st); ++k)
            benchmark::DoNotOptimize(sqlite3_column_text(st, k));
        // The reset lets the same prepared statement take the next barcode.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void kxCiplakBarkodSorgusu(benchmark::State &state)
{
    const int adet = int(state.range(0));
    kxKatalogVeritabani(adet, KxMotor(state.range(1)));
    kxCiplakBarkodDongusu(state, kxKatalogBarkodlari(adet));
}
