#include "products/urunlistesi.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// The engine speaks English and this text reaches the user as it is: a Turkish sentence goes first.
QString okunamadi(sqlite3 *h)
{
    return QStringLiteral("Ürün listesi okunamadı:\r\n") + QString::fromUtf8(sqlite3_errmsg(h));
}

} // namespace

QString kxUrunListesiSirasi(bool gomulu)
{
    return gomulu ? QStringLiteral("Goster, ") + kxUrunListesiSiraAnahtari(QStringLiteral("Grubu")) +
                        QStringLiteral(", SiraNo, ") + kxUrunListesiSiraAnahtari(QStringLiteral("UrunAdi")) +
                        QStringLiteral(", ID")
                  : QStringLiteral("Goster, Grubu, SiraNo NULLS FIRST, UrunAdi, ID");
}

QList<qint64> kxUrunListesiIdleri(const QString &baglanti)
{
    QList<qint64> idler;
    QSqlDatabase db = QSqlDatabase::database(baglanti, false);
    if (sqlite3 *h = kxSQLiteTutamaci(db)) {
        // The index gives the order; straight on the engine a million IDs take a fraction of a second,
        // where a row at a time through the SQL classes takes several.
        const QByteArray sql =
            (QStringLiteral("select ID from tblUrunler order by ") + kxUrunListesiSirasi(true)).toUtf8();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw KxHata(okunamadi(h));
        int sonuc;
        while ((sonuc = sqlite3_step(st)) == SQLITE_ROW)
            idler.append(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        if (sonuc != SQLITE_DONE)
            throw KxHata(okunamadi(h));
        return idler;
    }
    // The server's Turkish collation is the database's own. A million IDs through the SQL classes
    // take longer than the server takes to read them: straight through libpq, as binary numbers.
    const QByteArray sqlMetni =
        (QStringLiteral("select ID from tblUrunler order by ") + kxUrunListesiSirasi(false)).toUtf8();
    const char *sql = sqlMetni.constData();
    PGconn *c = kxPgTutamaci(db);
    if (!c) {
        KxSorgu sira(nullptr, baglanti);
        sira.sqlAta(QString::fromLatin1(sql));
        sira.ac();
        idler.reserve(sira.kayitSayisi());
        for (int r = 0; r < sira.kayitSayisi(); ++r)
            idler.append(sira.deger(r, 0).toLongLong());
        return idler;
    }
    kxBaglantiyiSagla(baglanti);
    PGresult *sonuc = PQexecParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 1);
    const auto birak = qScopeGuard([sonuc] { PQclear(sonuc); });
    if (PQresultStatus(sonuc) != PGRES_TUPLES_OK) {
        const QString neden = QString::fromUtf8(PQresultErrorMessage(sonuc)).trimmed();
        if (PQstatus(c) == CONNECTION_BAD)
            kxBaglantiKoptu(baglanti, neden);
        throw KxHata(QStringLiteral("Ürün listesi okunamadı:\r\n") + neden);
    }
    const int n = PQntuples(sonuc);
    const bool uzun = PQftype(sonuc, 0) == 20; // int8
    idler.reserve(n);
    for (int r = 0; r < n; ++r) {
        const char *v = PQgetvalue(sonuc, r, 0);
        idler.append(uzun ? qint64(qFromBigEndian<quint64>(v)) : qint64(qint32(qFromBigEndian<quint32>(v))));
    }
    return idler;
}

namespace {

bool yazilanCok(double yazilan, double satir)
{
    return yazilan > 1000 && yazilan > 0.005 * satir;
}

} // namespace

KxTabloDurumu kxUrunTablosununDurumu(pg_conn *c)
{
    // The table's real size comes from its file, never from pg_class.relpages: a COPY, a restore or
    // an INSERT … SELECT leaves that at 0 (or at its size before the load) until a vacuum or analyse
    // comes by. The pages the visibility map marks all-visible (relallvisible, set only by a vacuum)
    // are then compared with that real size; the activity counters tell of rows written since the
    // last vacuum where the file did not grow (an update into the space a vacuum freed).
    PGresult *r = PQexec(c, "SELECT pg_relation_size(c.oid) / current_setting('block_size')::int, "
                            "c.relallvisible, c.reltuples, "
                            "coalesce(s.n_dead_tup, 0) + coalesce(s.n_ins_since_vacuum, 0), "
                            "coalesce(s.n_live_tup, 0), "
                            "EXISTS (SELECT 1 FROM pg_stats p WHERE p.schemaname = n.nspname "
                            "AND p.tablename = c.relname) "
                            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                            "LEFT JOIN pg_stat_user_tables s ON s.relid = c.oid "
                            "WHERE c.oid = 'tblurunler'::regclass");
    const auto birak = qScopeGuard([r] { PQclear(r); });
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1)
        throw KxHata(QStringLiteral("Ürün tablosunun durumu okunamadı:\r\n") +
                     QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
    const auto sayi = [r](int alan) { return QByteArray(PQgetvalue(r, 0, alan)).toDouble(); };
    KxTabloDurumu d;
    d.sayfa = sayi(0);
    d.gorunurSayfa = sayi(1);
    const double yazilan = sayi(3);
    const double satir = qMax(sayi(4), sayi(2));
    d.istatistikVar = QByteArray(PQgetvalue(r, 0, 5)) == "t";
    constexpr double kKucukTablo = 1000; // pages: a small table is read quickly however it stands
    // Rows written since the last vacuum take the all-visible mark off their pages, which
    // relallvisible does not show until the next vacuum: a few hundredths of the rows spread over the
    // table already send the list's read to most pages.
    d.yazilan = yazilan;
    d.satir = satir;
    d.vakumGerekli = d.sayfa >= kKucukTablo && (d.gorunurSayfa < 0.9 * d.sayfa || yazilanCok(yazilan, satir));
    d.analizGerekli = !d.istatistikVar && d.sayfa >= kKucukTablo;
    return d;
}

QString kxUrunTablosunuHazirla(pg_conn *c, double yeniYazilan)
{
    try {
        KxTabloDurumu d = kxUrunTablosununDurumu(c);
        // This connection's own writes reach the activity counters only a moment after they commit.
        if (d.sayfa >= 1000 && yazilanCok(d.yazilan + yeniYazilan, d.satir))
            d.vakumGerekli = true;
        const char *komut = d.vakumGerekli
                                ? (d.analizGerekli ? "VACUUM (ANALYZE) tblUrunler" : "VACUUM tblUrunler")
                            : d.analizGerekli ? "ANALYZE tblUrunler"
                                              : nullptr;
        if (!komut)
            return {};
        PGresult *r = PQexec(c, komut);
        const auto birak = qScopeGuard([r] { PQclear(r); });
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            return QStringLiteral("Ürün tablosu düzenlenemedi:\r\n") +
                   QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        return {};
    } catch (const KxHata &h) {
        return h.mesaj();
    }
}
