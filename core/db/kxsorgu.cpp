/*
 * Runs SQL through a data set on a named connection, turning :name parameters into positional ones
 * and keeping one prepared statement per query object so that the same text can run again cheaply.
 * sqlAta parses the parameter names, parametreAta fills them, and ac or calistir go through yurut,
 * which prepares, binds, executes and hands the rows to sonucAta. On the embedded engine, dates
 * are bound as ISO texts, and columns declared as dates or times come back as QDateTime. A
 * registry of every live query lets hazirlananlariBirak drop the kept statements of a connection
 * before it is closed.
 */
#include "core/db/kxsorgu.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/sema.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/veritabani.h"

#include <QDateTime>
#include <QSqlDriver>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <optional>

namespace {

// Unicode letters and digits count as well, so a Turkish parameter name such as :Tarih_İlk stays
// one word.
bool adKarakteri(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Each query is added in its constructor and removed in its destructor, so the list only holds
// live objects.
QList<KxSorgu *> &sorgular()
{
    static QList<KxSorgu *> l;
    return l;
}

bool sqliteMi(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// The type name of the handle is checked first, so any other driver's handle gives null.
sqlite3_stmt *sqliteIfadesi(const QSqlQuery &sorgu)
{
    const QVariant tutamac = sorgu.result() ? sorgu.result()->handle() : QVariant();
    if (!tutamac.isValid() || qstrcmp(tutamac.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(tutamac.constData());
}

// Gives -1 when the statement is not the embedded engine's.
int sqliteSutunSayisi(const QSqlQuery &sorgu)
{
    sqlite3_stmt *ifade = sqliteIfadesi(sorgu);
    return ifade ? sqlite3_column_count(ifade) : -1;
}

// The declared type of a result column of the embedded engine names a date or a time.
bool sqliteTarihSutunuMu(const QSqlQuery &sorgu, int sutun)
{
    sqlite3_stmt *ifade = sqliteIfadesi(sorgu);
    const char *tur = ifade ? sqlite3_column_decltype(ifade, sutun) : nullptr;
    if (!tur)
        return false;
    const QByteArray t = QByteArray(tur).toLower();
    return t.contains("date") || t.contains("time");
}

} // namespace

// A null date becomes a null QString value, so a NULL is bound. A QDate is stored at midnight, for
// example as "…T00:00:00.000", matching the text a date-time is stored as.
QVariant KxSorgu::sqliteDegeri(const QVariant &deger)
{
    switch (deger.typeId()) {
    case QMetaType::QDateTime:
        if (deger.isNull())
            return QVariant(QMetaType::fromType<QString>());
        return deger.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case QMetaType::QDate:
        if (deger.isNull())
            return QVariant(QMetaType::fromType<QString>());
        return deger.toDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00.000"));
    default:
        return deger;
    }
}

// Only all-lower-case names are changed, since the server folds unquoted names to lower case. The
// first word of the SQL that matches while ignoring case gives the spelling; for example "tabloid"
// with "Select TabloID From …" gives "TabloID". Failing that, the schema's known names are used,
// and otherwise the name is returned unchanged.
QString KxSorgu::alanAdiDuzelt(const QString &ad, const QString &sql)
{
    if (ad != ad.toLower())
        return ad;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        if (!adKarakteri(sql.at(i))) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && adKarakteri(sql.at(j)))
            ++j;
        if (j - i == ad.size() && QStringView(sql).mid(i, j - i).compare(ad, Qt::CaseInsensitive) == 0)
            return sql.mid(i, j - i);
        i = j;
    }
    for (const QString &bilinen : kxSemaAdlari()) {
        if (bilinen.compare(ad, Qt::CaseInsensitive) == 0)
            return bilinen;
    }
    return ad;
}

// An empty connection name means the main connection.
KxSorgu::KxSorgu(QObject *parent, const QString &baglanti)
    : KxVeriKumesi(parent), m_baglanti(baglanti.isEmpty() ? kxAnaDBAdi : baglanti)
{
    sorgular().append(this);
}

KxSorgu::~KxSorgu()
{
    sorgular().removeOne(this);
}

// Must run before a connection is closed or removed. A statement dropped here is prepared again,
// with its column names read again, on its next run.
void KxSorgu::hazirlananlariBirak(const QString &baglanti)
{
    for (KxSorgu *s : std::as_const(sorgular())) {
        if (s->m_baglanti == baglanti)
            s->m_hazir.reset();
    }
}

// The statement is only reused while the text is unchanged. On a prepare failure hataVer throws
// and m_hazir stays empty, so the next call tries to prepare again.
QSqlQuery &KxSorgu::hazirla(const QSqlDatabase &db, bool yeniden)
{
    if (!yeniden && m_hazir && m_hazirSql == m_sql)
        return *m_hazir;
    m_hazir.reset();
    m_hazirAdlar.clear();
    m_hazirAlanlar.reset();
    const QString metin = konumsalSql(m_sql, &m_hazirAdlar);
    auto q = std::make_unique<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(metin))
        hataVer(db, q->lastError());
    m_hazir = std::move(q);
    m_hazirSql = m_sql;
    return *m_hazir;
}

// Quotes, comments and "::" casts are copied unchanged; each :name becomes "?" and its name is
// appended once per occurrence. For example, "A=:a And B='x:y' And C=:a::int" gives "A=? And
// B='x:y' And C=?::int" with the names [a, a].
QString KxSorgu::konumsalSql(const QString &sql, QStringList *adlar)
{
    QString sonuc;
    sonuc.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier, doubled quotes included.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            sonuc += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The comment runs to the newline, or to the end of the text when there is none.
            int j = int(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n - 1;
            sonuc += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // An unclosed block comment takes the rest of the text.
            j = j < 0 ? n - 1 : j + 1;
            sonuc += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            sonuc += QLatin1String("::");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && adKarakteri(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && adKarakteri(sql.at(j)))
                ++j;
            if (adlar)
                adlar->append(sql.mid(i + 1, j - i - 1));
            sonuc += QLatin1Char('?');
            i = j - 1;
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

// An open result is closed first, so no rows outlive the text they came from.
void KxSorgu::sqlAta(const QString &sql)
{
    if (acik())
        kapat();
    if (sql == m_sql && !sql.isEmpty()) {
        // The same text again (a lookup run for every scan): same parameters, values forgotten.
        for (Parametre &p : m_parametreler) {
            p.deger = QVariant();
            p.atandi = false;
        }
        return;
    }
    // Names are deduplicated while ignoring case, in order of first appearance: the numeric
    // parametreAta indexes this list.
    m_sql = sql;
    m_parametreler.clear();
    QStringList adlar;
    konumsalSql(sql, &adlar);
    for (const QString &ad : std::as_const(adlar)) {
        if (parametreIndeksi(ad) < 0)
            m_parametreler.append(Parametre{ad, {}, false});
    }
}

int KxSorgu::parametreIndeksi(const QString &ad) const
{
    for (int i = 0; i < m_parametreler.size(); ++i) {
        if (m_parametreler.at(i).ad.compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void KxSorgu::parametreAta(int i, const QVariant &deger)
{
    // An index outside the list throws instead of growing it.
    if (i < 0 || i >= m_parametreler.size())
        throw KxHata(QStringLiteral("Parametre bulunamadı: %1").arg(i));
    m_parametreler[i].deger = deger;
    m_parametreler[i].atandi = true;
}

void KxSorgu::parametreAta(const QString &ad, const QVariant &deger)
{
    const int i = parametreIndeksi(ad);
    if (i < 0)
        throw KxHata(QStringLiteral("Parametre bulunamadı: %1").arg(ad));
    parametreAta(i, deger);
}

// This always throws; a lost connection is also reported to the connection handling first.
void KxSorgu::hataVer(const QSqlDatabase &db, const QSqlError &hata)
{
    if (kxBaglantiKoptuMu(db, hata))
        kxBaglantiKoptu(m_baglanti, kxSqlHataMetni(hata));
    // The engine speaks English: Turkish sentences go first, the one saying what to do among them.
    throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") + kxSunucuHatasiMetni(kxSqlHataMetni(hata)));
}

void KxSorgu::yurut(bool sonucBekleniyor, int *etkilenen)
{
    kxBaglantiyiSagla(m_baglanti);
    QSqlDatabase db = QSqlDatabase::database(m_baglanti, false);
    if (!db.isOpen())
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    const bool sqlite = sqliteMi(db);
    std::optional<QSqlQuery> anlik;
    QSqlQuery *sorgu = nullptr;
    // Each run of a statement without parameters is parsed again, and its column names are never
    // cached.
    if (parametreSayisi() == 0 && !sqlite) {
        anlik.emplace(db);
        sorgu = &*anlik;
        // The server cannot prepare utility statements (CREATE DATABASE, ...); with no values there
        // is nothing to bind, so the text goes as it is.
        anlik->setForwardOnly(true);
        if (!anlik->exec(konumsalSql(m_sql, nullptr)))
            hataVer(db, anlik->lastError());
    } else {
        // Every "?" takes the value of its name, so a name used twice binds the same value at both
        // places.
        auto bagla = [&](QSqlQuery &q) {
            for (int k = 0; k < m_hazirAdlar.size(); ++k) {
                const QVariant &deger = m_parametreler.at(parametreIndeksi(m_hazirAdlar.at(k))).deger;
                q.bindValue(k, sqlite ? sqliteDegeri(deger) : deger);
            }
            return q.exec();
        };
        // This is read before hazirla, so it is true only when a statement kept from an earlier
        // run is reused.
        const bool eskiydi = m_hazir && m_hazirSql == m_sql;
        sorgu = &hazirla(db, false);
        if (!bagla(*sorgu)) {
            // A kept statement may have outlived its connection (closed and opened again): prepare
            // it once more before calling it an error. A connection that is gone is not retried.
            const QSqlError ilkHata = sorgu->lastError();
            if (!eskiydi || kxBaglantiKoptuMu(db, ilkHata))
                hataVer(db, ilkHata);
            // Inside a server transaction the first failure aborts it, so the retry only says that:
            // the first statement's reason is the one to tell.
            try {
                sorgu = &hazirla(db, true);
            } catch (const KxHata &) {
                hataVer(db, ilkHata);
            }
            if (!bagla(*sorgu))
                hataVer(db, ilkHata);
        }
    }
    if (etkilenen)
        *etkilenen = sorgu->numRowsAffected();
    // A statement that returns no rows, run through ac, leaves an empty result with no columns.
    if (!sonucBekleniyor || !sorgu->isSelect()) {
        sorgu->finish();
        if (sonucBekleniyor)
            sonucAta({}, {}, {});
        return;
    }
    // Names and types come once per kept statement: reading the record costs more than the row.
    const bool tutulan = sorgu == m_hazir.get();
    // The embedded engine re-prepares a kept statement by itself when the table changed ("*" then
    // has more columns): a different column count asks for the names again.
    if (tutulan && m_hazirAlanlar && sqlite && sqliteSutunSayisi(*sorgu) != m_hazirAlanlar->first.size())
        m_hazirAlanlar.reset();
    if (!tutulan || !m_hazirAlanlar) {
        const QSqlRecord kayit = sorgu->record();
        QStringList adlar;
        QList<QMetaType> tipler;
        for (int i = 0; i < kayit.count(); ++i) {
            adlar.append(sqlite ? kayit.fieldName(i) : alanAdiDuzelt(kayit.fieldName(i), m_sql));
            // The embedded engine keeps date-times as ISO texts; a column declared as a date or time
            // reads back as a date-time, as it does from the server.
            tipler.append(sqlite && sqliteTarihSutunuMu(*sorgu, i) ? QMetaType::fromType<QDateTime>()
                                                                   : kayit.field(i).metaType());
        }
        // Results of the unprepared path are read with their own names and are not cached.
        if (!tutulan) {
            sonucOku(*sorgu, adlar, tipler);
            return;
        }
        m_hazirAlanlar.emplace(adlar, tipler);
    }
    sonucOku(*sorgu, m_hazirAlanlar->first, m_hazirAlanlar->second);
}

// All rows are read into memory before sonucAta. A date text that does not parse as ISO with
// milliseconds becomes an invalid QDateTime.
void KxSorgu::sonucOku(QSqlQuery &sorgu, const QStringList &alanlar, const QList<QMetaType> &turler)
{
    const int n = int(alanlar.size());
    const QMetaType tarih = QMetaType::fromType<QDateTime>();
    QList<QVariantList> satirlar;
    while (sorgu.next()) {
        QVariantList s;
        s.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = sorgu.value(i);
            if (turler.at(i) == tarih && v.typeId() == QMetaType::QString)
                v = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
            s.append(std::move(v));
        }
        satirlar.append(std::move(s));
    }
    const QSqlError hata = sorgu.lastError();
    // Ends the read at once, so the statement holds no read lock until its next run.
    sorgu.finish();
    // The error is checked only after finish, and it throws before sonucAta, so a partial read is
    // never shown.
    if (hata.isValid())
        hataVer(QSqlDatabase::database(m_baglanti, false), hata);
    sonucAta(alanlar, turler, std::move(satirlar));
}

// Any failure closes the data set before the exception is rethrown.
void KxSorgu::ac()
{
    try {
        yurut(true, nullptr);
    } catch (...) {
        kapat();
        throw;
    }
}

int KxSorgu::calistir()
{
    int etkilenen = 0;
    yurut(false, &etkilenen);
    return etkilenen;
}

// The whole text runs as a script, possibly of several statements, with no parameters bound and no
// result kept. On the server the text goes unconverted, so :name is not replaced.
void KxSorgu::topluCalistir()
{
    if (acik())
        kapat();
    kxBaglantiyiSagla(m_baglanti);
    QSqlDatabase db = QSqlDatabase::database(m_baglanti, false);
    if (!db.isOpen())
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    if (sqliteMi(db)) {
        sqlite3 *h = kxSQLiteTutamaci(db);
        char *hata = nullptr;
        if (sqlite3_exec(h, m_sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
            const QString mesaj = QString::fromUtf8(hata ? hata : sqlite3_errmsg(h));
            sqlite3_free(hata);
            // The engine's extended error code becomes the native code, so kxBaglantiKoptuMu can
            // judge it.
            hataVer(db, QSqlError(QString(), mesaj, QSqlError::StatementError,
                                  QString::number(sqlite3_extended_errcode(h))));
        }
        return;
    }
    QSqlQuery sorgu(db);
    if (!sorgu.exec(m_sql))
        hataVer(db, sorgu.lastError());
}

// The same row number is kept, capped at the new last row; for example, row 7 of a result that now
// has 5 rows becomes row 4.
void KxSorgu::yenile()
{
    const int kayit = kayitNo();
    ac();
    if (kayit >= 0)
        git(qMin(kayit, kayitSayisi() - 1));
}
