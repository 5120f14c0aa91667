#pragma once

#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "tests/support/kxtest.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

// Database tests run on the embedded engine and on the PostgreSQL server that KNSATIS_PG_SOCKET names
// (KNSATIS_PG_PORT, KNSATIS_PG_USER, KNSATIS_PG_PASSWORD beside it). Without one, what needs it fails
// (KX_GEREKLI in kxtest.h tells when it may skip instead).

bool kxTestSunucusuVar();
// Why a test that needs the server cannot run.
QString kxTestSunucusuEksik();
#define KX_SUNUCU_GEREKLI() KX_GEREKLI(kxTestSunucusuVar(), kxTestSunucusuEksik())
// "host:port" of the test server's socket folder ("Windows authentication": the OS user's own login).
QString kxTestSunucusu();

// A connection of the given name straight to a database of the test server, past the program's own
// routines (another till, another program). One that does not open throws (KxTestEksik without a
// server), and ends the test run when it was asked for on another thread.
QSqlDatabase kxTestSunucuBaglantisi(const QString &baglanti, const QString &vt = QStringLiteral("postgres"));

// The engines the tests run on, each with its row name: "sqlite" and "postgresql" (without a server the
// PostgreSQL row fails; a quick local run with KNSATIS_TEST_EKSIKLERI_ATLA=1 leaves it out, saying so).
QList<std::pair<const char *, KxMotor>> kxTestMotorlari();
// Adds the column "motor" (int: KxMotor) and one row per engine available.
void kxMotorSatirlari();

// The first value of a query on the main connection as a number (0 when there is no row), and a
// batch of statements run on it: the short forms the database tests check and prepare with.
int kxTestSayisi(const QString &sql);
void kxTestSqlCalistir(const QString &sql);

// A fresh program folder, a data module and a fresh database of a unique name on the chosen engine,
// created through the program's own check, connected as the main connection and, unless asked not
// to, upgraded to the current schema. The server database is dropped afterwards. Throws when that
// fails (KxTestEksik without a server), so a test function guarded by KX_KORUMALI fails alone.
class TestVeritabani
{
public:
    explicit TestVeritabani(KxMotor motor, bool guncelle = true);
    ~TestVeritabani();
    TestVeritabani(const TestVeritabani &) = delete;
    TestVeritabani &operator=(const TestVeritabani &) = delete;

    KxMotor motor() const { return m_motor; }
    QString ad() const { return m_ad; }
    QString sunucu() const;
    bool localDb() const { return m_motor == KxMotor::SQLite; }
    TestOrtami &ortam() { return m_ortam; }
    // A unique database name for tests that create one themselves.
    static QString yeniAd();

private:
    KxMotor m_motor;
    QString m_ad;
    TestOrtami m_ortam;
    TDM m_dm;
};
