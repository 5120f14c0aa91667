#pragma once

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

struct pg_conn;
struct sqlite3;

// Waiting for work that runs off the screen's thread, as the screen does: the events run meanwhile,
// and a timer that should tick every few milliseconds tells how long the event loop was held at most.
struct KxBekleme
{
    double sureMs = 0;       // until bitti() held
    double enUzunEngel = 0;  // the longest the event loop was held, ms
    bool zamanAsimi = false; // bitti() never held
};
KxBekleme kxOlaylarlaBekle(const std::function<bool()> &bitti, int enFazlaMs = 60000);

// The process's private memory (anonymous resident pages), MB: what the program holds, without the
// files the system maps for it.
double kxOzelBellekMb();

// The main connection's libpq handle on the server, null on the embedded engine.
pg_conn *kxAnaPgBaglantisi();

// A bare statement on libpq with text parameters ($1, $2 ...), every row read and dropped; returns the
// rows. With hazir it is prepared once and run again by name, as a lookup repeated at every scan is;
// otherwise it is planned for its values each time, as a search is. Ends the program with the server's
// message on failure (a failure would measure nothing).
int kxCiplakPg(pg_conn *c, const QByteArray &sql, const QByteArrayList &degerler, bool hazir = false);

// A plain read-only connection of its own on the open catalogue's file (the embedded engine), opened
// again when another catalogue is open: the main connection's large page cache would be counted as
// the program's memory. With esle it reads the file through its mapping, as the till's searches do.
sqlite3 *kxCiplakSQLiteBaglantisi(bool esle);
