/*
 * Measures for benchmarks: how long the event loop was blocked while waiting, the process's
 * anonymous resident memory, and bare statements run straight on libpq or on a private read-only
 * SQLite handle, so the program's own query wrappers are left out of the timing. The libpq handle
 * is taken from the main connection's driver. The SQLite handle and the names of prepared
 * statements are kept in function statics across calls. The SQLite handle is reopened whenever the
 * open data file or the mapping flag changes.
 */
#include "bench/support/olcum.h"

#include "core/base/kxdurum.h"
#include "core/db/veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

// A 2 ms timer ticks while the loop waits, and the gap between two ticks on the elapsed clock is
// how long the loop was blocked: ticks at 4 ms and 54 ms give enUzunEngel 50.
KxBekleme kxOlaylarlaBekle(const std::function<bool()> &bitti, int enFazlaMs)
{
    KxBekleme b;
    QElapsedTimer sure;
    sure.start();
    qint64 son = 0;
    QTimer tik;
    tik.setInterval(2);
    // The timer is the lambda's context, so the reference captures of locals stay valid: the timer
    // is destroyed before them on return.
    QObject::connect(&tik, &QTimer::timeout, &tik, [&] {
        const qint64 simdi = sure.elapsed();
        b.enUzunEngel = qMax(b.enUzunEngel, double(simdi - son));
        son = simdi;
    });
    tik.start();
    while (!bitti()) {
        if (sure.elapsed() > enFazlaMs) {
            b.zamanAsimi = true;
            break;
        }
        // The wait returns after at most 5 ms even without events, so bitti() and the time limit
        // are checked at least that often.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    b.sureMs = double(sure.nsecsElapsed()) / 1e6;
    // The gap since the last tick is counted as well, so a block at the very end is not lost.
    b.enUzunEngel = qMax(b.enUzunEngel, double(sure.elapsed() - son));
    return b;
}

double kxOzelBellekMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "RssAnon:  2048 kB": mid(8) skips the label and the first word is in kB,
    // so 2048 gives 2.0 MB. The result is 0 when the file or the line is missing.
    for (const QByteArray &satir : f.readAll().split('\n')) {
        if (satir.startsWith("RssAnon:"))
            return satir.mid(8).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return 0;
}

pg_conn *kxAnaPgBaglantisi()
{
    const QSqlDatabase db = QSqlDatabase::database(kxAnaDBAdi, false);
    const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // The handle's type name is accepted under both spellings; a closed connection or an SQLite
    // handle gives null.
    if (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so its data is read as a pointer to the pg_conn
    // pointer.
    return *static_cast<pg_conn *const *>(v.constData());
}

// The parameters go in as text and the result comes back in binary format (the final 1); the rows
// are only counted.
int kxCiplakPg(pg_conn *c, const QByteArray &sql, const QByteArrayList &degerler, bool hazir)
{
    QList<const char *> gosterge;
    for (const QByteArray &d : degerler)
        gosterge << d.constData();
    PGresult *r = nullptr;
    if (hazir) {
        // Named by the statement and prepared on a connection the first time it is missing there:
        // another catalogue is another connection, which may come back at the same address.
        static QHash<QByteArray, QByteArray> adlar;
        // Names are keyed by SQL text across all connections. adlar[sql] inserts before size() is
        // read, so the first statement is named "kxciplak1".
        QByteArray &ad = adlar[sql];
        if (ad.isEmpty())
            ad = "kxciplak" + QByteArray::number(adlar.size());
        const auto calistir = [&] {
            return PQexecPrepared(c, ad.constData(), int(gosterge.size()), gosterge.constData(), nullptr,
                                  nullptr, 1);
        };
        r = calistir();
        // SQLSTATE 26000 means the name is not prepared on this connection, so it is prepared here
        // and run once more.
        if (qstrcmp(PQresultErrorField(r, PG_DIAG_SQLSTATE), "26000") == 0) {
            PQclear(r);
            PGresult *p = PQprepare(c, ad.constData(), sql.constData(), int(gosterge.size()), nullptr);
            if (PQresultStatus(p) != PGRES_COMMAND_OK)
                qFatal("bare statement: %s", PQresultErrorMessage(p));
            PQclear(p);
            r = calistir();
        }
    } else {
        r = PQexecParams(c, sql.constData(), int(gosterge.size()), nullptr, gosterge.constData(), nullptr,
                         nullptr, 1);
    }
    // Either path must return rows; any other status ends the program.
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        qFatal("bare statement: %s", PQresultErrorMessage(r));
    const int n = PQntuples(r);
    PQclear(r);
    return n;
}

sqlite3 *kxCiplakSQLiteBaglantisi(bool esle)
{
    static sqlite3 *h = nullptr;
    static QString acik;
    // The key carries a suffix when mapped, so switching esle on the same file opens it again.
    const QString dosya = kxVeriDosyasi() + (esle ? QStringLiteral(" (mapped)") : QString());
    if (h && acik == dosya)
        return h;
    // Closing a null handle does nothing, which makes the first call go through the same path.
    sqlite3_close_v2(h);
    h = nullptr;
    if (sqlite3_open_v2(kxVeriDosyasi().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("catalogue file: %s", sqlite3_errmsg(h));
    if (esle)
        sqlite3_exec(h, "PRAGMA mmap_size=17179869184", nullptr, nullptr, nullptr);
    acik = dosya;
    return h;
}
