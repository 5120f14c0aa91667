#include "core/db/turkcesql.h"

#include "core/db/veritabani.h"

QString kxBarkodKosulu(const QString &parametre, const QString &alan)
{
    if (kxAnaMotor() == KxMotor::SQLite)
        return alan + QStringLiteral(" = ") + parametre + QStringLiteral(" COLLATE NOCASE");
    return QStringLiteral("UPPER(") + alan + QStringLiteral(") = UPPER(") + parametre + QLatin1Char(')');
}
