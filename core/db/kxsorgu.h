#pragma once

#include "core/db/verikumesi.h"

#include <optional>

#include <memory>

class QSqlDatabase;
class QSqlQuery;
class QSqlError;

// A query on one of the data module's connections: an SQL text whose ":name" parameters are listed in
// the order of their first appearance and filled by position, and an open result held in memory as a
// dataset. Values always reach the database as bound parameters.
class KxSorgu : public KxVeriKumesi
{
    Q_OBJECT
public:
    explicit KxSorgu(QObject *parent = nullptr, const QString &baglanti = QString());
    ~KxSorgu() override;

    QString baglantiAdi() const { return m_baglanti; }
    void baglantiAta(const QString &baglanti) { m_baglanti = baglanti; }

    QString sql() const { return m_sql; }
    // Replaces the text; closes the query and rebuilds the parameter list (values are forgotten).
    void sqlAta(const QString &sql);

    // Parameters, one per distinct ":name" in order of first appearance (names are case-insensitive;
    // "::" casts, quoted texts and comments are not parameters).
    int parametreSayisi() const { return int(m_parametreler.size()); }
    QString parametreAdi(int i) const { return m_parametreler.at(i).ad; }
    int parametreIndeksi(const QString &ad) const;
    QVariant parametreDegeri(int i) const { return m_parametreler.at(i).deger; }
    bool parametreAtandi(int i) const { return m_parametreler.at(i).atandi; }
    void parametreAta(int i, const QVariant &deger);
    void parametreAta(const QString &ad, const QVariant &deger);

    // Runs the text and, when it returns rows, holds them as the open result. Throws KxHata with the
    // database's message on failure (the query is then closed).
    void ac();
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int calistir();
    // Runs the whole text as one batch of statements, as an upgrade script needs (the drivers'
    // prepared statements take one statement only). Parameters are not filled; rows are not kept.
    // Throws KxHata with the database's message.
    void topluCalistir();
    // Runs the text again with the same parameters, keeping the current row where possible.
    void yenile();

    // The text as it went to the driver, with "?" in place of each ":name" occurrence.
    static QString konumsalSql(const QString &sql, QStringList *adlar);
    // How a value is bound on the embedded engine: dates and date-times as ISO 8601 text with
    // milliseconds ("2024-03-01T09:05:00.000"), so stored times sort and compare as text.
    static QVariant sqliteDegeri(const QVariant &deger);
    // The server folds unquoted names to lower case; a result field comes back in the spelling the
    // SQL text or the schema gives it, so field-name rules (captions, formats) work on both engines.
    static QString alanAdiDuzelt(const QString &ad, const QString &sql);
    // Drops the prepared statements every query keeps for its current text on the connection (the
    // connection routine calls it before it closes or replaces a connection).
    static void hazirlananlariBirak(const QString &baglanti);

private:
    struct Parametre
    {
        QString ad;
        QVariant deger;
        bool atandi = false;
    };
    void yurut(bool sonucBekleniyor, int *etkilenen);
    // Throws the failure: a lost connection as such (see kxBaglantiKoptu), anything else with the
    // database's message.
    [[noreturn]] void hataVer(const QSqlDatabase &db, const QSqlError &hata);
    // Reads every row of an executed statement into the dataset.
    void sonucOku(QSqlQuery &sorgu, const QStringList &alanlar, const QList<QMetaType> &turler);
    QSqlQuery &hazirla(const QSqlDatabase &db, bool yeniden);

    // The statement of the current text stays prepared: the till runs the same lookup for every scan.
    std::unique_ptr<QSqlQuery> m_hazir;
    QString m_hazirSql;
    QStringList m_hazirAdlar;
    // The result's field names and types of the kept statement (the same on every run of it).
    std::optional<std::pair<QStringList, QList<QMetaType>>> m_hazirAlanlar;

    QString m_baglanti;
    QString m_sql;
    QList<Parametre> m_parametreler;
};
