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

// Rows loaded in bulk by other means (a restore, a tool) leave the visibility map empty until
// autovacuum comes by; the list's index-only read then visits every row of the table and a million
// products take seconds. Vacuuming first is quicker than those visits. A table without statistics is
// analysed too, or the server plans the read as a sort of the whole table.
void sunucuTablosunuHazirla(PGconn *c)
{
    PGresult *durum = PQexec(c, "SELECT relpages, relallvisible, reltuples FROM pg_class "
                                "WHERE oid = 'tblurunler'::regclass");
    const bool okundu = PQresultStatus(durum) == PGRES_TUPLES_OK && PQntuples(durum) == 1;
    const double sayfa = okundu ? QByteArray(PQgetvalue(durum, 0, 0)).toDouble() : 0;
    const double gorunur = okundu ? QByteArray(PQgetvalue(durum, 0, 1)).toDouble() : 0;
    const double satir = okundu ? QByteArray(PQgetvalue(durum, 0, 2)).toDouble() : 0;
    PQclear(durum);
    constexpr double kKucukTablo = 1000; // pages: a small table is read quickly however it stands
    if (sayfa < kKucukTablo || gorunur >= 0.9 * sayfa)
        return;
    PQclear(PQexec(c, satir < 0 ? "VACUUM (ANALYZE) tblUrunler" : "VACUUM tblUrunler"));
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
    sunucuTablosunuHazirla(c);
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

void kxUrunTablosunuToparla()
{
    if (kxAnaMotor() != KxMotor::PostgreSQL)
        return;
    // Rows written in bulk leave the server's visibility map behind until autovacuum comes by, and the
    // list's index-only read then visits every row of the table: the list of a million products took
    // seconds to open. Vacuuming now keeps it quick. A failure costs only that speed.
    QString hata;
    kxSQLCalistir(kxIsSorgusu3(), QStringLiteral("VACUUM (ANALYZE) tblUrunler"), hata);
    if (!hata.isEmpty())
        kxSonHataAta(hata);
}
