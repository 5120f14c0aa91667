/*
 * Runs database reads on a worker thread with a connection of its own, so that only the newest
 * request's result reaches the screen. KxArkaPlanSorgusu::baslat numbers each job, writes the
 * number into the shared Durum as son, and queues the job to an Isci living on a QThread that is
 * started on first use. Isci::calistir opens or reuses the connection, runs the job through a
 * KxArkaPlanIsi, and queues teslimEt back to the screen's thread, which delivers only if that
 * number is still pending. A newer job or iptal changes son: the job sees this through iptal(),
 * the SQLite progress handler turns it into SQLITE_INTERRUPT, and kes turns it into a PostgreSQL
 * cancel request. Durum is shared by shared_ptr between both threads, and its kilit guards the
 * connection handles so kapat cannot free them while kes reads them.
 */
#include "core/db/arkaplansorgu.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxsinir.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/veritabani.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>

// Shared by the screen's thread and the worker: which job is wanted and the handles a cancel needs.
struct KxArkaPlanIsi::Durum
{
    std::atomic<quint64> son{0};     // the job whose result is wanted; 0: none
    std::atomic<quint64> calisan{0}; // the job the worker runs; 0: none
    std::atomic<qint64> bitis{0};    // a statement's time limit on the steady clock (ms); 0: none
    QMutex kilit;                    // guards pgIptal against the worker replacing the connection
    PGcancel *pgIptal = nullptr;
    // Handles of the worker's open connection, at most one of them non-null: Isci::baglanti sets
    // them and Isci::kapat clears them, both under kilit.
    sqlite3 *sqlite = nullptr;
    pg_conn *pg = nullptr;
};

namespace {

// The embedded engine asks this every thousand steps of a statement: a non-zero answer ends it with
// SQLITE_INTERRUPT. Exactly the job that is no longer wanted stops, never the one after it.
qint64 simdiMs()
{
    // The steady clock keeps deadlines from moving when the system time is changed; bitis is
    // compared against this value.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns 1 when the running job has been overtaken (son changed by baslat, iptal or isciyiBitir)
// or when bitis is set and already past. veri is the Durum that Isci::baglanti registered, and the
// worker's shared_ptr keeps it alive while the connection is open.
int sqliteIlerleme(void *veri)
{
    const auto *d = static_cast<const KxArkaPlanIsi::Durum *>(veri);
    if (d->calisan.load() != d->son.load())
        return 1;
    const qint64 bitis = d->bitis.load();
    return bitis != 0 && simdiMs() > bitis ? 1 : 0;
}

bool iptalHatasi(const QSqlError &hata)
{
    // The server's "query_canceled"; the embedded engine's SQLITE_INTERRUPT.
    const QString kod = hata.nativeErrorCode();
    // The low byte of a numeric code is SQLite's primary result code, so extended interrupt codes
    // match as well; a non-numeric code converts to 0 and matches nothing there.
    return kod == QLatin1String("57014") || (kod.toInt() & 0xff) == SQLITE_INTERRUPT;
}

// Lives in the worker thread; owns the worker's connection.
class Isci : public QObject
{
public:
    // ad is the connection name, unique per runner because baslat derives it from the runner's
    // address; esle turns on the memory mapping for SQLite connections.
    Isci(std::shared_ptr<KxArkaPlanIsi::Durum> durum, QString ad, bool esle)
        : m_durum(std::move(durum)), m_ad(std::move(ad)), m_esle(esle)
    {}

    // Opens the connection when there is none or the main connection now names another database.
    QSqlDatabase baglanti(const KxBaglantiAyari &ayar)
    {
        if (QSqlDatabase::contains(m_ad)) {
            QSqlDatabase db = QSqlDatabase::database(m_ad, false);
            // The connection is kept only when the settings equal the ones it was opened with and
            // it is still open; in every other case it is replaced.
            if (ayar == m_ayar && db.isOpen())
                return db;
        }
        // kapat first clears the shared handles under the lock, so kes never uses a cancel object
        // that belongs to the connection being dropped.
        kapat();
        QSqlDatabase db = QSqlDatabase::addDatabase(ayar.surucu, m_ad);
        if (!db.isValid())
            throw KxHata(QStringLiteral("Veritabanı sürücüsü yüklenemedi: %1").arg(ayar.surucu));
        kxBaglantiAyariUygula(db, ayar);
        if (!db.open())
            throw KxHata(QStringLiteral("Arama için veritabanına bağlanılamadı:\r\n") +
                         kxSqlHataMetni(db.lastError()));
        // Stored only after a successful open, so after a failed open the settings compare unequal
        // next time and the open is tried again.
        m_ayar = ayar;
        if (sqlite3 *h = kxSQLiteTutamaci(db)) {
            // The Turkish rules live on each connection, this one too.
            kxSQLiteBaglantisiHazirla(db);
            // A search may read the whole table: it goes through the system's file cache rather than
            // filling a page cache of its own beside the main connection's, which would grow the
            // program by the size of the catalogue.
            sqlite3_exec(h, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
            if (m_esle)
                sqlite3_exec(h, "PRAGMA mmap_size=17179869184", nullptr, nullptr, nullptr);
            // Every 1000 virtual machine steps, SQLite calls sqliteIlerleme with the shared Durum;
            // this is how cancellation and okuSureli's deadline reach a statement that is running.
            sqlite3_progress_handler(h, 1000, sqliteIlerleme, m_durum.get());
            // The lock makes the handles appear to kes, on the screen's thread, as a consistent
            // set.
            const QMutexLocker kilit(&m_durum->kilit);
            m_durum->sqlite = h;
        } else if (pg_conn *c = kxPgTutamaci(db)) {
            const QMutexLocker kilit(&m_durum->kilit);
            m_durum->pg = c;
            // The cancel object is made once per connection and freed in kapat; kes sends it from
            // the screen's thread.
            m_durum->pgIptal = PQgetCancel(c);
        }
        return db;
    }

    void kapat()
    {
        {
            // Freed under the lock, so kes, which uses pgIptal under the same lock, cannot reach
            // it after it is freed.
            const QMutexLocker kilit(&m_durum->kilit);
            if (m_durum->pgIptal)
                PQfreeCancel(m_durum->pgIptal);
            m_durum->pgIptal = nullptr;
            m_durum->sqlite = nullptr;
            m_durum->pg = nullptr;
        }
        if (QSqlDatabase::contains(m_ad)) {
            QSqlDatabase::database(m_ad, false).close();
            QSqlDatabase::removeDatabase(m_ad);
        }
    }

    // Runs on the worker thread, one job at a time, in the order baslat queued them. For each job
    // that is started, bitir runs exactly once, with an empty text on success.
    void calistir(quint64 no, const KxBaglantiAyari &ayar, const KxArkaPlanSorgusu::Is &is,
                  const std::function<void(const QString &)> &bitir)
    {
        // A job overtaken while it waited is not started at all.
        if (m_durum->son.load() != no)
            return;
        QString hata;
        // Set before the connection is made, so kes on the screen's thread sees a job in progress
        // and the progress handler has a number to compare with son.
        m_durum->calisan = no;
        try {
            const QSqlDatabase db = baglanti(ayar);
            // The engine is taken from the connection itself: a SQLite handle means the embedded
            // engine, and anything else means the server.
            KxArkaPlanIsi isi(m_durum, no, m_ad,
                              kxSQLiteTutamaci(db) ? KxMotor::SQLite : KxMotor::PostgreSQL);
            is(isi);
        } catch (const KxHata &h) {
            hata = h.mesaj();
        } catch (const std::exception &e) {
            hata = QStringLiteral("Arama yapılamadı:\r\n") + QString::fromUtf8(e.what());
        } catch (...) {
            // Nothing may leave the worker's event loop.
            hata = QStringLiteral("Arama yapılamadı.");
        }
        // Cleared before bitir, so a later kes sends no cancel on behalf of a job that has already
        // finished.
        m_durum->calisan = 0;
        // A connection the server dropped is opened again by the next job.
        if (!hata.isEmpty() && QSqlDatabase::contains(m_ad)) {
            const QSqlDatabase db = QSqlDatabase::database(m_ad, false);
            pg_conn *c = kxPgTutamaci(db);
            // Only after a failure: a closed handle, or a PostgreSQL connection in CONNECTION_BAD,
            // is dropped, and the next baglanti opens a fresh one.
            if (!db.isOpen() || (c && PQstatus(c) == CONNECTION_BAD))
                kapat();
        }
        bitir(hata);
    }

private:
    std::shared_ptr<KxArkaPlanIsi::Durum> m_durum;
    QString m_ad;
    bool m_esle;
    KxBaglantiAyari m_ayar;
};

} // namespace

// ---------------------------------------------------------------------------------------------------

KxArkaPlanIsi::KxArkaPlanIsi(const std::shared_ptr<Durum> &durum, quint64 no, const QString &baglanti,
                             KxMotor motor)
    : m_durum(durum), m_no(no), m_baglanti(baglanti), m_motor(motor)
{}

QSqlDatabase KxArkaPlanIsi::db() const
{
    return QSqlDatabase::database(m_baglanti, false);
}

bool KxArkaPlanIsi::iptal() const
{
    // son moves on when a newer job starts and drops to 0 on cancel or shutdown, so any value
    // other than this job's number means the job is no longer wanted.
    return m_durum->son.load() != m_no;
}

sqlite3 *KxArkaPlanIsi::sqlite() const
{
    return m_durum->sqlite;
}

pg_conn *KxArkaPlanIsi::pg() const
{
    return m_durum->pg;
}

void KxArkaPlanIsi::oku(const QString &sql, const QVariantList &degerler,
                        const std::function<bool(const QSqlQuery &)> &satir) const
{
    yurut(sql, degerler, satir, false);
}

bool KxArkaPlanIsi::okuSureli(const QString &sql, const QVariantList &degerler,
                              const std::function<bool(const QSqlQuery &)> &satir, int sureMs) const
{
    if (m_motor == KxMotor::SQLite) {
        // The deadline lives in Durum, where sqliteIlerleme checks it; it is set back to 0 so
        // later statements of the job run without a limit.
        m_durum->bitis = simdiMs() + sureMs;
        const bool tamam = yurut(sql, degerler, satir, true);
        m_durum->bitis = 0;
        return tamam;
    }
    // The server applies statement_timeout to the whole session, so it is set on the worker's
    // connection before the statement; for example, sureMs 500 gives SET statement_timeout = 500.
    QSqlQuery ayar(db());
    ayar.exec(QStringLiteral("SET statement_timeout = %1").arg(sureMs));
    bool tamam = false;
    try {
        tamam = yurut(sql, degerler, satir, true);
    } catch (...) {
        // Reset even when the statement throws, because later jobs reuse this connection.
        ayar.exec(QStringLiteral("SET statement_timeout = 0"));
        throw;
    }
    ayar.exec(QStringLiteral("SET statement_timeout = 0"));
    return tamam;
}

bool KxArkaPlanIsi::yurut(const QString &sql, const QVariantList &degerler,
                          const std::function<bool(const QSqlQuery &)> &satir, bool sureli) const
{
    QStringList adlar;
    // adlar receives one name per placeholder, in the order the placeholders appear in the text.
    const QString metin = KxSorgu::konumsalSql(sql, &adlar);
    // Values by the position of each name's first appearance, as KxSorgu fills them.
    QStringList sira;
    // sira keeps each name once, lower-cased, at its first appearance. For :a, :b, :A the
    // placeholders take degerler[0], degerler[1], degerler[0]. A name beyond the size of degerler
    // binds an invalid QVariant.
    for (const QString &ad : std::as_const(adlar)) {
        if (!sira.contains(ad, Qt::CaseInsensitive))
            sira << ad.toLower();
    }
    const bool gomulu = m_motor == KxMotor::SQLite;
    // A second pass happens only when the first pass ends with a cancel error while the job is
    // still wanted and has no time limit.
    for (int deneme = 0;; ++deneme) {
        if (iptal())
            throw KxHata(QStringLiteral("Arama iptal edildi."));
        QSqlQuery q(db());
        q.setForwardOnly(true);
        bool tamam = q.prepare(metin);
        if (tamam) {
            for (int k = 0; k < adlar.size(); ++k) {
                const QVariant deger = degerler.value(int(sira.indexOf(adlar.at(k).toLower())));
                q.bindValue(k, gomulu ? KxSorgu::sqliteDegeri(deger) : deger);
            }
            tamam = q.exec();
        }
        if (tamam) {
            while (q.next()) {
                if (!satir(q))
                    break;
            }
            // An error met while stepping through the rows shows only in lastError, not in the
            // result of next().
            tamam = !q.lastError().isValid();
        }
        if (tamam)
            return true;
        const QSqlError hata = q.lastError();
        // A cancellation of this job takes precedence over whatever error the statement reports.
        if (iptal())
            throw KxHata(QStringLiteral("Arama iptal edildi."));
        // The time limit ended it: the caller takes another way.
        if (sureli && iptalHatasi(hata))
            return false;
        // A cancel meant for the job before may reach the server when this one has begun: run it again.
        if (deneme == 0 && iptalHatasi(hata))
            continue;
        throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") +
                     kxSunucuHatasiMetni(kxSqlHataMetni(hata)));
    }
}

// Walks the '?' text from KxSorgu::konumsalSql and skips characters between single or double
// quotes. Each '?' outside quotes takes the next name and becomes $n, numbered by that name's
// first appearance, case-insensitive. Example: x=:a or y=:b or z=:A gives x=$1 or y=$2 or z=$1,
// with *sayi 2. A '?' beyond the number of names is left as it is.
QByteArray kxSunucuKonumsalSql(const QString &sql, int *sayi)
{
    QStringList adlar;
    const QString konumsal = KxSorgu::konumsalSql(sql, &adlar);
    QStringList sira;
    QString sonuc;
    int k = 0;
    QChar tirnak;
    for (const QChar c : konumsal) {
        if (!tirnak.isNull()) {
            if (c == tirnak)
                tirnak = QChar();
            sonuc += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            tirnak = c;
            sonuc += c;
        } else if (c == QLatin1Char('?') && k < adlar.size()) {
            const QString ad = adlar.at(k++).toLower();
            if (!sira.contains(ad))
                sira << ad;
            sonuc += QLatin1Char('$') + QString::number(sira.indexOf(ad) + 1);
        } else {
            sonuc += c;
        }
    }
    *sayi = int(sira.size());
    return sonuc.toUtf8();
}

namespace {

// Doubles are written with 17 significant digits so the server reads back the same value; other
// values go as their text in UTF-8.
QByteArray sunucuDegeri(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

} // namespace

QList<qint64> KxArkaPlanIsi::idler(const QString &sql, const QVariantList &degerler, int sureMs,
                                   bool *bitti) const
{
    QList<qint64> sonuc;
    // bitti starts true; zamanAsimi drops the rows read so far and sets it false, so a call that
    // times out returns an empty list.
    if (bitti)
        *bitti = true;
    const auto zamanAsimi = [&] {
        sonuc.clear();
        if (bitti)
            *bitti = false;
    };
    if (iptal())
        throw KxHata(QStringLiteral("Arama iptal edildi."));
    if (sqlite3 *h = m_durum->sqlite) {
        QStringList adlar;
        const QByteArray metin = KxSorgu::konumsalSql(sql, &adlar).toUtf8();
        QStringList sira;
        for (const QString &ad : std::as_const(adlar)) {
            if (!sira.contains(ad, Qt::CaseInsensitive))
                sira << ad.toLower();
        }
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, metin.constData(), int(metin.size()), &st, nullptr) != SQLITE_OK)
            throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") +
                         QString::fromUtf8(sqlite3_errmsg(h)));
        // Values are bound by first appearance, as in yurut. Null binds NULL, Double or Float a
        // double, Int or LongLong a 64-bit integer, and every other type its text.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with b at the end of the block.
        for (int k = 0; k < adlar.size(); ++k) {
            const QVariant v = degerler.value(int(sira.indexOf(adlar.at(k).toLower())));
            if (v.isNull())
                sqlite3_bind_null(st, k + 1);
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                sqlite3_bind_double(st, k + 1, v.toDouble());
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, k + 1, v.toLongLong());
            else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, k + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        // With no limit, bitis is 0, but the progress handler still stops the statement if the job
        // is overtaken.
        m_durum->bitis = sureMs > 0 ? simdiMs() + sureMs : 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            sonuc << sqlite3_column_int64(st, 0);
        m_durum->bitis = 0;
        // Read before finalize, so the message belongs to the step that failed.
        const QString hata = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE)
            return sonuc;
        if (iptal())
            throw KxHata(QStringLiteral("Arama iptal edildi."));
        // An interrupt while the job is still wanted and a limit is set is taken as the time limit
        // ending the statement.
        if (rc == SQLITE_INTERRUPT && sureMs > 0) {
            zamanAsimi();
            return sonuc;
        }
        throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") + hata);
    }
    pg_conn *c = m_durum->pg;
    if (!c)
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    int n = 0;
    const QByteArray metin = kxSunucuKonumsalSql(sql, &n);
    QList<QByteArray> tutulan;
    QList<const char *> degerGostergeleri;
    // tutulan holds each value's bytes for the duration of the call. A null value passes a null
    // pointer, which libpq sends as SQL NULL. Values are taken by position, matching the $n
    // numbering.
    for (int i = 0; i < n; ++i) {
        const QVariant v = degerler.value(i);
        tutulan << sunucuDegeri(v);
        degerGostergeleri << (v.isNull() ? nullptr : tutulan.last().constData());
    }
    auto calistir = [c](const char *komut) { PQclear(PQexec(c, komut)); };
    for (int deneme = 0;; ++deneme) {
        if (sureMs > 0)
            calistir(QByteArray("SET statement_timeout = " + QByteArray::number(sureMs)).constData());
        // Parameter types are left to the server and values are sent as text; the last argument
        // asks for binary results, which are read below as big-endian integers.
        PGresult *r = PQexecParams(c, metin.constData(), n, nullptr, degerGostergeleri.constData(), nullptr,
                                   nullptr, 1);
        // Reset right after the statement, whatever it returned, because the session setting would
        // otherwise limit later statements on this connection.
        if (sureMs > 0)
            calistir("SET statement_timeout = 0");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            const int satir = PQntuples(r);
            // In binary form, int8 is 8 big-endian bytes; any other type is read as a 4-byte
            // integer and sign-extended.
            const bool uzun = PQftype(r, 0) == 20; // int8
            sonuc.reserve(satir);
            for (int i = 0; i < satir; ++i) {
                const char *p = PQgetvalue(r, i, 0);
                sonuc << (uzun ? qint64(qFromBigEndian<quint64>(p))
                               : qint64(qint32(qFromBigEndian<quint32>(p))));
            }
            PQclear(r);
            return sonuc;
        }
        const QByteArray durum = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const QString hata = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        if (iptal())
            throw KxHata(QStringLiteral("Arama iptal edildi."));
        // With a limit, query_canceled means the time limit ended the statement; without one, the
        // first cancel is retried once and a second one throws.
        if (durum == "57014" && sureMs > 0) {
            zamanAsimi();
            return sonuc;
        }
        // A cancel meant for the job before may reach the server when this one has begun: run it again.
        if (durum == "57014" && deneme == 0)
            continue;
        // The state goes with the words, as the driver gives them, so the advice finds it.
        throw KxHata(QStringLiteral("Veritabanı işlemi yapılamadı:\r\n") +
                     kxSunucuHatasiMetni(hata + QStringLiteral("\n(") + QString::fromLatin1(durum) +
                                         QLatin1Char(')')));
    }
}

KxSorguSonucu KxArkaPlanIsi::ac(const QString &sql, const QVariantList &degerler) const
{
    // Field names and types come from the first row, so a statement with no rows gives empty
    // alanlar and turler.
    KxSorguSonucu sonuc;
    bool ilk = true;
    oku(sql, degerler, [&](const QSqlQuery &q) {
        if (ilk) {
            ilk = false;
            const QSqlRecord kayit = q.record();
            for (int i = 0; i < kayit.count(); ++i) {
                // Names from the server are passed through KxSorgu::alanAdiDuzelt together with
                // the statement; SQLite names are kept as reported.
                sonuc.alanlar << (m_motor == KxMotor::SQLite
                                      ? kayit.fieldName(i)
                                      : KxSorgu::alanAdiDuzelt(kayit.fieldName(i), sql));
                sonuc.turler << kayit.field(i).metaType();
            }
        }
        QVariantList s;
        s.reserve(sonuc.alanlar.size());
        for (int i = 0; i < sonuc.alanlar.size(); ++i)
            s << q.value(i);
        sonuc.satirlar << s;
        // Returning false stops reading once the job is overtaken; the check after oku then
        // throws, so a partial result is never returned.
        return !iptal();
    });
    if (iptal())
        throw KxHata(QStringLiteral("Arama iptal edildi."));
    return sonuc;
}

// ---------------------------------------------------------------------------------------------------

namespace {

// The background queries alive, on the screen's thread.
QList<KxArkaPlanSorgusu *> &arkaPlanSorgulari()
{
    // Used only from the screen's thread: constructors add to it, destructors remove from it, and
    // hepsininBaglantisiniBirak walks it.
    static QList<KxArkaPlanSorgusu *> l;
    return l;
}

} // namespace

// An empty kaynakBaglanti means the main connection, kxAnaDBAdi. Durum is made here and shared
// with the worker through shared_ptr, so it lives until both sides have let it go.
KxArkaPlanSorgusu::KxArkaPlanSorgusu(QObject *parent, const QString &kaynakBaglanti)
    : QObject(parent), m_kaynak(kaynakBaglanti.isEmpty() ? kxAnaDBAdi : kaynakBaglanti),
      m_durum(std::make_shared<KxArkaPlanIsi::Durum>())
{
    arkaPlanSorgulari().append(this);
}

KxArkaPlanSorgusu::~KxArkaPlanSorgusu()
{
    // Removed from the list first, so hepsininBaglantisiniBirak never reaches a runner that is
    // being destroyed.
    arkaPlanSorgulari().removeOne(this);
    isciyiBitir();
}

void KxArkaPlanSorgusu::isciyiBitir()
{
    if (!m_is)
        return;
    // Setting son to 0 makes iptal() true for the running job and stops a SQLite statement; kes
    // then asks the server to stop.
    m_durum->son = 0;
    kes();
    m_is->quit();
    // quit takes effect only once the running job returns to the worker's event loop. The finished
    // handler then closes the connection on the worker thread before wait returns, so the worker
    // can be deleted here.
    m_is->wait();
    delete m_isci;
    m_isci = nullptr;
    delete m_is;
    m_is = nullptr;
}

void KxArkaPlanSorgusu::hepsininBaglantisiniBirak()
{
    // iptal emits bitti for a pending job. m_is becomes null, so the next baslat starts a new
    // thread and a new connection.
    for (KxArkaPlanSorgusu *s : std::as_const(arkaPlanSorgulari())) {
        s->iptal();
        s->isciyiBitir();
    }
}

void KxArkaPlanSorgusu::kes()
{
    const quint64 calisan = m_durum->calisan.load();
    // Nothing to cancel when no job is running or the running job is still the wanted one.
    if (calisan == 0 || calisan == m_durum->son.load())
        return;
    // The embedded engine stops by itself (its progress handler); the server is told.
    const QMutexLocker kilit(&m_durum->kilit);
    // Under the lock, the worker cannot free pgIptal in the meantime. The buffer receives libpq's
    // error text, which is not used. A cancel that arrives after the next job has begun is handled
    // by the retry in yurut and idler.
    if (m_durum->pgIptal) {
        char hata[256];
        PQcancel(m_durum->pgIptal, hata, int(sizeof hata));
    }
}

void KxArkaPlanSorgusu::baslat(const Is &is, const Teslim &teslim)
{
    // One counter serves all runners: numbers start at 1 and never repeat, so 0 can mean none in
    // son, calisan and m_bekleyen.
    static std::atomic<quint64> sayac{0};
    const quint64 no = ++sayac;
    // son is changed before kes runs, so kes sees the running job as overtaken and sends the
    // server a cancel.
    m_durum->son = no;
    m_bekleyen = no;
    kes();
    // The thread and worker are made only once, and m_esle is read here; this is why
    // dosyaEslemesiAta must be called before the first job.
    if (!m_is) {
        m_is = new QThread(this);
        m_is->setObjectName(QStringLiteral("KxArkaPlanSorgusu"));
        // The connection name carries this object's address in hex, so no two live runners share a
        // connection name.
        auto *isci = new Isci(m_durum, QStringLiteral("kxArkaPlan_%1").arg(quintptr(this), 0, 16), m_esle);
        isci->moveToThread(m_is);
        m_isci = isci;
        // The connection belongs to the worker thread: it is closed there, as the thread ends.
        connect(
            m_is, &QThread::finished, isci, [isci] { isci->kapat(); }, Qt::DirectConnection);
        m_is->start();
    }
    // Read here because a QSqlDatabase connection may only be used from the thread that made it;
    // the settings travel to the worker by value.
    const QSqlDatabase ana = QSqlDatabase::database(m_kaynak, false);
    // The main connection's settings, read on the screen's thread and handed over.
    KxBaglantiAyari ayar;
    ayar.surucu = ana.driverName();
    ayar.veritabani = ana.databaseName();
    ayar.sunucu = ana.hostName();
    ayar.port = ana.port();
    ayar.kullanici = ana.userName();
    ayar.sifre = ana.password();
    ayar.secenekler = ana.connectOptions();
    auto *isci = static_cast<Isci *>(m_isci);
    // Queued into the worker's event loop, so jobs run in the order they were started, and
    // calistir skips any that are already overtaken.
    QMetaObject::invokeMethod(
        isci,
        [this, isci, no, ayar, is, teslim] {
            // bitir queues teslimEt back to this object's thread with the job's number, so whether
            // to deliver is decided there against m_bekleyen.
            isci->calistir(no, ayar, is, [this, no, teslim](const QString &hata) {
                QMetaObject::invokeMethod(
                    this, [this, no, hata, teslim] { teslimEt(no, hata, teslim); }, Qt::QueuedConnection);
            });
        },
        Qt::QueuedConnection);
}

void KxArkaPlanSorgusu::iptal()
{
    // With no job pending nothing happens, so bitti is not emitted twice for one job.
    if (m_bekleyen == 0)
        return;
    m_durum->son = 0;
    m_bekleyen = 0;
    kes();
    emit bitti();
}

void KxArkaPlanSorgusu::teslimEt(quint64 no, const QString &hata, const Teslim &teslim)
{
    if (no != m_bekleyen)
        return; // overtaken or cancelled: nobody wants this result any more
    // Cleared before teslim runs, so a baslat called from inside teslim starts a new pending job
    // that this reset does not erase.
    m_bekleyen = 0;
    // Delivered from the event loop: what the receiver lets out ends here, and those waiting still hear.
    kxSinirda([&] { teslim(hata); });
    emit bitti();
}
