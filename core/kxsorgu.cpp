/*
 * Runs SQL with named ":name" parameters over a Qt SQL connection and loads the results into the
 * base data set. sqlAta collects the distinct parameter names and parametreAta stores their
 * values. yurut rewrites the text to positional "?" markers, binds the values in order of
 * occurrence, and hands field names, types and rows to sonucAta. SQLite gets date values as ISO
 * text and runs batch scripts through sqlite3_exec. For the other driver, lowercase column names
 * get back the case written in the SQL or in the schema names.
 */
#include "core/kxsorgu.h"

#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/sema.h"
#include "core/sqlite_turkce.h"

#include <QDateTime>
#include <QSqlDriver>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace {

bool adKarakteri(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString hataMetni(const QSqlError &hata)
{
    // Prefers the driver's own message and falls back to Qt's combined text when the database gave
    // none.
    const QString metin = hata.databaseText().isEmpty() ? hata.text() : hata.databaseText();
    return metin.trimmed();
}

bool sqliteMi(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

} // namespace

QVariant KxSorgu::sqliteDegeri(const QVariant &deger)
{
    switch (deger.typeId()) {
    case QMetaType::QDateTime:
        // A null value becomes a null string, so the column gets NULL rather than empty text. A
        // date-only value gets a midnight time part in the same layout as the date-time case.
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

QString KxSorgu::alanAdiDuzelt(const QString &ad, const QString &sql)
{
    // Only names the driver returned entirely in lowercase are repaired; a name with any capital
    // comes back unchanged.
    if (ad != ad.toLower())
        return ad;
    const int n = int(sql.size());
    // Scans the SQL word by word, where a word is letters, digits and underscore, and returns the
    // first word equal to the name ignoring case. For example, "stokkodu" with "SELECT StokKodu
    // FROM ..." gives "StokKodu". Words inside quotes, comments and parameter names count too.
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

KxSorgu::KxSorgu(QObject *parent, const QString &baglanti)
    : KxVeriKumesi(parent), m_baglanti(baglanti.isEmpty() ? kxAnaDBAdi : baglanti)
{}

// Copies quoted text, quoted identifiers, line comments and block comments unchanged, so a colon
// inside them is never taken as a parameter, and keeps "::" as written. Each ":name" becomes "?"
// and its name is appended with repeats, so "a = :x OR b = :x" gives "a = ? OR b = ?" and [x, x].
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
                    // A doubled quote is an escaped quote inside the text, so the scan continues
                    // past both characters.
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
            int j = int(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n - 1;
            sonuc += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = int(sql.indexOf(QLatin1String("*/"), i + 2));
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
            // Leaves i on the name's last character, so the loop's ++i steps just past it.
            i = j - 1;
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

void KxSorgu::sqlAta(const QString &sql)
{
    if (acik())
        kapat();
    // Changing the text discards earlier values. Each distinct name, compared ignoring case, gets
    // one unassigned slot, so ":id" used twice is set once and bound at both places.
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

// yurut binds whatever is stored, so a parameter never assigned here is bound as a
// default-constructed QVariant.
void KxSorgu::parametreAta(int i, const QVariant &deger)
{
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

void KxSorgu::yurut(bool sonucBekleniyor, int *etkilenen)
{
    QSqlDatabase db = QSqlDatabase::database(m_baglanti, false);
    if (!db.isOpen())
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    QStringList adlar;
    const QString metin = konumsalSql(m_sql, &adlar);
    const bool sqlite = sqliteMi(db);
    QSqlQuery sorgu(db);
    sorgu.setForwardOnly(true);
    if (adlar.isEmpty() && !sqlite) {
        // The server cannot prepare utility statements (CREATE DATABASE, ...); with no values there
        // is nothing to bind, so the text goes as it is.
        if (!sorgu.exec(metin))
            throw KxHata(hataMetni(sorgu.lastError()));
    } else {
        if (!sorgu.prepare(metin))
            throw KxHata(hataMetni(sorgu.lastError()));
        // Values are bound by position in the order konumsalSql found them, so a repeated name
        // receives the same stored value at each marker.
        for (int k = 0; k < adlar.size(); ++k) {
            const QVariant &deger = m_parametreler.at(parametreIndeksi(adlar.at(k))).deger;
            sorgu.bindValue(k, sqlite ? sqliteDegeri(deger) : deger);
        }
        if (!sorgu.exec())
            throw KxHata(hataMetni(sorgu.lastError()));
    }
    if (etkilenen)
        *etkilenen = sorgu.numRowsAffected();
    if (!sonucBekleniyor)
        return;
    if (!sorgu.isSelect()) {
        sonucAta({}, {}, {});
        return;
    }
    const QSqlRecord kayit = sorgu.record();
    QStringList alanlar;
    QList<QMetaType> turler;
    for (int i = 0; i < kayit.count(); ++i) {
        alanlar.append(sqlite ? kayit.fieldName(i) : alanAdiDuzelt(kayit.fieldName(i), m_sql));
        turler.append(kayit.field(i).metaType());
    }
    QList<QVariantList> satirlar;
    while (sorgu.next()) {
        QVariantList s;
        s.reserve(kayit.count());
        for (int i = 0; i < kayit.count(); ++i)
            s.append(sorgu.value(i));
        satirlar.append(std::move(s));
    }
    // next() returns false both at the end and on a fetch error, so the error is checked only
    // after the loop.
    if (sorgu.lastError().isValid())
        throw KxHata(hataMetni(sorgu.lastError()));
    sonucAta(alanlar, turler, std::move(satirlar));
}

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

void KxSorgu::topluCalistir()
{
    if (acik())
        kapat();
    QSqlDatabase db = QSqlDatabase::database(m_baglanti, false);
    if (!db.isOpen())
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    if (sqliteMi(db)) {
        sqlite3 *h = kxSQLiteTutamaci(db);
        char *hata = nullptr;
        // sqlite3_exec runs the statements of a multi-statement script in order and stops at the
        // first error. The error text is copied before sqlite3_free releases it.
        if (sqlite3_exec(h, m_sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
            const QString mesaj = QString::fromUtf8(hata ? hata : sqlite3_errmsg(h));
            sqlite3_free(hata);
            throw KxHata(mesaj);
        }
        return;
    }
    QSqlQuery sorgu(db);
    if (!sorgu.exec(m_sql))
        throw KxHata(hataMetni(sorgu.lastError()));
}

void KxSorgu::yenile()
{
    // Reopens and returns to the same row number, clamped to the new last row. When the reopened
    // result is empty, git receives -1.
    const int kayit = kayitNo();
    ac();
    if (kayit >= 0)
        git(qMin(kayit, kayitSayisi() - 1));
}
