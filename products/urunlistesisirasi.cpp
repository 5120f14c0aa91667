#include "products/urunlistesi.h"

#include "core/base/kxhata.h"
#include "core/db/sqlite_turkce.h"

#include <QSqlDatabase>

#include <sqlite3.h>

namespace {

// The engine speaks English and this text reaches the user as it is: a Turkish sentence goes first.
QString okunamadi(sqlite3 *h)
{
    return QStringLiteral("Ürün listesi okunamadı:\r\n") + QString::fromUtf8(sqlite3_errmsg(h));
}

} // namespace

QList<qint64> kxUrunListesiIdleri(const QString &baglanti)
{
    QList<qint64> idler;
    QSqlDatabase db = QSqlDatabase::database(baglanti, false);
    if (sqlite3 *h = kxSQLiteTutamaci(db)) {
        // The index gives the order; straight on the engine a million IDs take a fraction of a second,
        // where a row at a time through the SQL classes takes several.
        const QByteArray sql =
            (QStringLiteral("select ID from tblUrunler order by Goster, ") +
             kxUrunListesiSiraAnahtari(QStringLiteral("Grubu")) + QStringLiteral(", SiraNo, ") +
             kxUrunListesiSiraAnahtari(QStringLiteral("UrunAdi")) + QStringLiteral(", ID"))
                .toUtf8();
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
    // The server's Turkish collation is the database's own.
    KxSorgu sira(nullptr, baglanti);
    sira.sqlAta(
        QStringLiteral("select ID from tblUrunler order by Goster, Grubu, SiraNo NULLS FIRST, UrunAdi, ID"));
    sira.ac();
    idler.reserve(sira.kayitSayisi());
    for (int r = 0; r < sira.kayitSayisi(); ++r)
        idler.append(sira.deger(r, 0).toLongLong());
    return idler;
}
