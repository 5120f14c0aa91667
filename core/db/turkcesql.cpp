#include "core/db/turkcesql.h"

#include "core/db/veritabani.h"

namespace {

// The letters a barcode key folds beyond ASCII case, in the engines' own functions: the four i's to I
// and the other Turkish small letters to their capitals (as kxBarkodAnahtari does).
const QString kKucukler = QStringLiteral("ıİçğöşü");
const QString kBuyukler = QStringLiteral("IIÇĞÖŞÜ");

} // namespace

QString kxBarkodAnahtarIfadesi(const QString &ifade)
{
    if (kxAnaMotor() == KxMotor::SQLite) {
        // upper() is replaced on our connections by the Turkish one (i -> İ), and a schema must not
        // depend on it: replace() is built in, and NOCASE (at the comparison) folds ASCII letters.
        QString sonuc = ifade;
        for (qsizetype i = 0; i < kKucukler.size(); ++i)
            sonuc = QStringLiteral("replace(") + sonuc + QStringLiteral(",'") + kKucukler.at(i) +
                    QStringLiteral("','") + kBuyukler.at(i) + QStringLiteral("')");
        return sonuc;
    }
    // Upper case under the C collation folds ASCII letters only, whatever the database's locale.
    return QStringLiteral("upper(translate(") + ifade + QStringLiteral(",'") + kKucukler +
           QStringLiteral("','") + kBuyukler + QStringLiteral("') COLLATE \"C\")");
}

QString kxBarkodIndeksIfadesi()
{
    const QString anahtar = kxBarkodAnahtarIfadesi(QStringLiteral("Barkodu"));
    if (kxAnaMotor() == KxMotor::SQLite)
        return anahtar + QStringLiteral(" COLLATE NOCASE");
    return QLatin1Char('(') + anahtar + QLatin1Char(')');
}

QString kxBarkodIndeksImi()
{
    // The embedded engine keeps the statement as written; the server writes its own text back, in
    // which the letter lists stand as written.
    if (kxAnaMotor() == KxMotor::SQLite)
        return kxBarkodIndeksIfadesi();
    return QLatin1Char('\'') + kKucukler + QStringLiteral("'::text, '") + kBuyukler + QLatin1Char('\'');
}

QString kxBarkodKosulu(const QString &parametre, const QString &alan)
{
    const QString esit = kxAnaMotor() == KxMotor::SQLite ? QStringLiteral(" COLLATE NOCASE") : QString();
    return QLatin1Char('(') + kxBarkodAnahtarIfadesi(alan) + QStringLiteral(" = ") +
           kxBarkodAnahtarIfadesi(parametre) + esit + QStringLiteral(" AND ") + alan +
           QStringLiteral("<>'')");
}

QString kxBarkodListeKosulu(const QStringList &parametreler, const QString &alan)
{
    QStringList anahtarlar;
    anahtarlar.reserve(parametreler.size());
    for (const QString &p : parametreler)
        anahtarlar << kxBarkodAnahtarIfadesi(p);
    const QString esit = kxAnaMotor() == KxMotor::SQLite ? QStringLiteral(" COLLATE NOCASE") : QString();
    return QLatin1Char('(') + kxBarkodAnahtarIfadesi(alan) + esit + QStringLiteral(" IN (") +
           anahtarlar.join(QLatin1Char(',')) + QStringLiteral(") AND ") + alan + QStringLiteral("<>'')");
}
