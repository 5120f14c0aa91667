#pragma once

#include "core/db/veritabani.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlQuery;
class QThread;
struct sqlite3;
struct pg_conn;

// A statement with ":name" parameters as the server's own "$1, $2 ..." for libpq, numbered by each
// name's first appearance (the order KxSorgu fills them in); *degerSayisi gets how many there are.
QByteArray kxSunucuKonumsalSql(const QString &sql, int *degerSayisi);

// The rows of a statement, held as plain values so they can cross from the worker to the screen.
struct KxSorguSonucu
{
    QStringList alanlar;
    QList<QMetaType> turler;
    QList<QVariantList> satirlar;

    int kayitSayisi() const { return int(satirlar.size()); }
    QVariant deger(int satir, int alan) const { return satirlar.at(satir).value(alan); }
};

// What a job sees in the worker thread: a connection of the worker's own to the database of the main
// connection, and whether the job is still wanted.
class KxArkaPlanIsi
{
public:
    // What the worker and the runner share (arkaplansorgu.cpp).
    struct Durum;
    KxArkaPlanIsi(const std::shared_ptr<Durum> &durum, quint64 no, const QString &baglanti, KxMotor motor);

    QSqlDatabase db() const;
    KxMotor motor() const { return m_motor; }
    // True once a newer job was started or the runner cancelled this one: stop as soon as possible.
    bool iptal() const;
    // The engine's own handle of the worker's connection (the other one is null).
    sqlite3 *sqlite() const;
    pg_conn *pg() const;

    // Runs sql (":name" parameters, values by position of first appearance) and reads every row.
    // Throws KxHata with the engine's reason; a statement cut short by the cancellation throws too.
    KxSorguSonucu ac(const QString &sql, const QVariantList &degerler = {}) const;
    // Runs sql and calls satir for every row until it returns false.
    void oku(const QString &sql, const QVariantList &degerler,
             const std::function<bool(const QSqlQuery &)> &satir) const;
    // The same within sureMs: false when the statement took longer and was stopped.
    bool okuSureli(const QString &sql, const QVariantList &degerler,
                   const std::function<bool(const QSqlQuery &)> &satir, int sureMs) const;
    // The first column of every row as a whole number, straight through the engine's own API: a million
    // IDs through the SQL classes take a second. With sureMs above 0, nothing (and *bitti false) when
    // the statement takes longer.
    QList<qint64> idler(const QString &sql, const QVariantList &degerler, int sureMs = 0,
                        bool *bitti = nullptr) const;

private:
    // Runs the statement; false when it ended for the time limit (sureli).
    bool yurut(const QString &sql, const QVariantList &degerler,
               const std::function<bool(const QSqlQuery &)> &satir, bool sureli) const;
    std::shared_ptr<Durum> m_durum;
    quint64 m_no;
    QString m_baglanti;
    KxMotor m_motor;
};

// Runs read-only jobs off the screen's thread, on a connection of its own (the database of the main
// connection), one at a time: a newer job cancels the one running, even in the middle of a statement
// (the embedded engine is interrupted, the server is sent a cancel request), and only the newest job's
// result is delivered, on the thread that owns this object. So a long search never freezes the screen
// and the screen never shows the result of an older input.
class KxArkaPlanSorgusu : public QObject
{
    Q_OBJECT
public:
    explicit KxArkaPlanSorgusu(QObject *parent = nullptr, const QString &kaynakBaglanti = QString());
    ~KxArkaPlanSorgusu() override;

    // Runs is in the worker; then teslim(hata) on this object's thread, with hata empty on success or
    // the job's KxHata text, unless a newer job was started or iptal() was called meanwhile.
    using Is = std::function<void(KxArkaPlanIsi &)>;
    using Teslim = std::function<void(const QString &hata)>;
    void baslat(const Is &is, const Teslim &teslim);
    // Drops the running job and its result.
    void iptal();
    // The embedded engine reads the data file through a mapping of it rather than a page cache of the
    // connection's own: a whole-table search then costs no more than on the main connection, and the
    // pages it touches are the system's file cache, which the process shares rather than owns. Set
    // before the first job.
    void dosyaEslemesiAta(bool esle) { m_esle = esle; }
    // A job was started and its result is neither delivered nor dropped yet.
    bool calisiyor() const { return m_bekleyen != 0; }
    // Every background query of the program drops its job and closes its connection; each opens one
    // again at its next job. A restore does this before the database is replaced: the server renames no
    // database this program itself still holds open.
    static void hepsininBaglantisiniBirak();

signals:
    // The last job ended: delivered, failed or cancelled.
    void bitti();

private:
    void teslimEt(quint64 no, const QString &hata, const Teslim &teslim);
    void kes();
    void isciyiBitir();

    QString m_kaynak;
    std::shared_ptr<KxArkaPlanIsi::Durum> m_durum;
    QThread *m_is = nullptr;
    QObject *m_isci = nullptr;
    quint64 m_bekleyen = 0;
    bool m_esle = false;
};
