/*
 * Gives database tests their engines, a connection straight to the PostgreSQL test server, and
 * TestVeritabani, which builds a uniquely named database through the program's own check, connect
 * and upgrade routines and drops it again. The server's socket folder and port come from
 * KNSATIS_PG_SOCKET and KNSATIS_PG_PORT, and an empty KNSATIS_PG_SOCKET means no server, so
 * whatever needs one throws KxTestEksik. The constructor resets the connection state first and the
 * destructor resets it last, so each test database starts and ends with no program connection left
 * behind. kxTestSayisi and kxTestSqlCalistir run their SQL through a KxSorgu built with no
 * arguments.
 */
#include "tests/support/kxveritabanitest.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QUuid>

bool kxTestSunucusuVar()
{
    // Only the socket folder decides, so a port that is set without a socket still counts as no
    // server.
    return !qEnvironmentVariableIsEmpty("KNSATIS_PG_SOCKET");
}

QString kxTestSunucusu()
{
    // Host and port are joined with a colon: socket folder "sock" and port 5433 give "sock:5433",
    // and an unset port leaves the text ending in ":".
    return qEnvironmentVariable("KNSATIS_PG_SOCKET") + QLatin1Char(':') +
           qEnvironmentVariable("KNSATIS_PG_PORT");
}

QSqlDatabase kxTestSunucuBaglantisi(const QString &baglanti, const QString &vt)
{
    if (!kxTestSunucusuVar())
        throw KxTestEksik(kxTestSunucusuEksik().toStdString());
    // addDatabase replaces any connection already registered under this name, so each caller needs
    // a name of its own.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglanti);
    db.setHostName(qEnvironmentVariable("KNSATIS_PG_SOCKET"));
    // An unset or non-numeric port becomes 0 through toInt.
    db.setPort(qEnvironmentVariable("KNSATIS_PG_PORT").toInt());
    db.setDatabaseName(vt);
    if (!db.open()) {
        const QString hata =
            QStringLiteral("test server connection %1 to %2: %3").arg(baglanti, vt, db.lastError().text());
        // A thread cannot fail a test; a test without its connection would check nothing.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            qFatal("%s", qPrintable(hata));
        // On the main thread the failure is an exception, which the test can catch and report.
        throw std::runtime_error(hata.toStdString());
    }
    return db;
}

QString kxTestSunucusuEksik()
{
    return QStringLiteral("no PostgreSQL test server: KNSATIS_PG_SOCKET is not set");
}

QList<std::pair<const char *, KxMotor>> kxTestMotorlari()
{
    // The embedded engine is always listed first. With no server and kxEksiklerAtlanir() true, the
    // list holds only "sqlite".
    QList<std::pair<const char *, KxMotor>> motorlar{{"sqlite", KxMotor::SQLite}};
    // Without a server the PostgreSQL row stays, and its database fails it; only a quick local run
    // leaves the row out, and says so.
    if (kxTestSunucusuVar() || !kxEksiklerAtlanir())
        motorlar.append({"postgresql", KxMotor::PostgreSQL});
    else
        qInfo("%s", kxEksikMesaji(kxTestSunucusuEksik()).constData());
    return motorlar;
}

void kxMotorSatirlari()
{
    QTest::addColumn<int>("motor");
    // Each row is named by the engine's label, and its single value is the engine cast to int for
    // the "motor" column.
    for (const auto &[ad, motor] : kxTestMotorlari())
        QTest::newRow(ad) << int(motor);
}

QString TestVeritabani::yeniAd()
{
    // Id128 gives 32 hex digits without braces or dashes, and the first 16 follow "kxt_", so the
    // name is 20 characters long.
    return QStringLiteral("kxt_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

TestVeritabani::TestVeritabani(KxMotor motor, bool guncelle) : m_motor(motor), m_ad(yeniAd())
{
    // The server check comes before the connection state is reset, so a missing server leaves that
    // state as it was.
    if (m_motor == KxMotor::PostgreSQL && !kxTestSunucusuVar())
        throw KxTestEksik(kxTestSunucusuEksik().toStdString());
    // The program's own routines make the database: their failure fails the test that asked for it.
    const auto basarisiz = [](const char *adim, const QString &hata) {
        // Wraps the step and the routine's message in a runtime_error, giving for example "test
        // database not connected: <message>".
        throw std::runtime_error(std::string("test database ") + adim + ": " + hata.toStdString());
    };
    // Clears what an earlier test's connections left, so the check and connect below start from
    // nothing.
    kxBaglantiDurumunuSifirla();
    // The dialog hook is primed with "EVET", so a question the check routine asks is answered
    // without a window waiting for a person.
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    QString hata;
    // Runs the program's check-and-create on the master connection with an empty user and
    // password, and its reason comes back in hata.
    if (!kxVeritabaniKontrolEt(kxMasterDBAdi, sunucu(), m_ad, QString(), QString(), true, localDb(), hata))
        basarisiz("not created", hata);
    if (!kxVeritabaninaBaglan(kxAnaDBAdi, sunucu(), m_ad, QString(), QString(), true, localDb()))
        basarisiz("not connected", kxSonHata());
    if (guncelle) {
        // Primed again before the upgrade, so a dialog it raises is answered too.
        DiyalogKancasi::cevapla(QStringLiteral("EVET"));
        // The progress callback ignores both of its texts; only success and hata matter.
        if (!VeritabaniGuncelle([](const QString &, const QString &) {}, hata))
            basarisiz("not upgraded", hata);
    }
    // Clears the hook, so a prepared answer cannot reach a dialog the test itself raises.
    DiyalogKancasi::temizle();
}

TestVeritabani::~TestVeritabani()
{
    // Closed before the drop, so this process holds no session on the database being dropped.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    if (m_motor == KxMotor::PostgreSQL) {
        try {
            // database(name, false) does not open a closed connection, so the master connection is
            // opened, against the "master" database, only when it is needed.
            if (!QSqlDatabase::database(kxMasterDBAdi, false).isOpen())
                kxVeritabaninaBaglan(kxMasterDBAdi, sunucu(), QStringLiteral("master"), {}, {}, true, false);
            const auto sil = [this] {
                KxSorgu s(nullptr, kxMasterDBAdi);
                // The name is quoted as an identifier, and WITH (FORCE) ends other sessions still
                // on the database, so the drop does not wait for them.
                s.sqlAta(QStringLiteral("DROP DATABASE IF EXISTS ") + kxTanimlayiciTirnakla(m_ad) +
                         QStringLiteral(" WITH (FORCE)"));
                s.calistir();
            };
            try {
                sil();
            } catch (const KxHata &) {
                // A server restarted during the test leaves the maintenance connection dead, and its
                // first statement only reads the server's farewell: opened again, the drop goes through.
                QSqlDatabase::database(kxMasterDBAdi, false).close();
                kxVeritabaninaBaglan(kxMasterDBAdi, sunucu(), QStringLiteral("master"), {}, {}, true, false);
                sil();
            }
        } catch (const std::exception &e) {
            // A failed drop only warns: a destructor must not throw, and the test's own result
            // stands.
            qWarning("test database not dropped: %s", e.what());
        }
    }
    // Closed for both engines and the state reset afterwards, so the next TestVeritabani begins as
    // this one did.
    QSqlDatabase::database(kxMasterDBAdi, false).close();
    kxBaglantiDurumunuSifirla();
}

QString TestVeritabani::sunucu() const
{
    // The embedded engine gets a fixed server text, and PostgreSQL gets "socket:port" from the
    // environment.
    return m_motor == KxMotor::SQLite ? QStringLiteral("(localdb)\\KXL2012") : kxTestSunucusu();
}

int kxTestSayisi(const QString &sql)
{
    KxSorgu s;
    s.sqlAta(sql);
    s.ac();
    // An empty result gives 0. Otherwise the value at row 0, column 0 goes through toInt, so a
    // NULL or non-numeric value also gives 0.
    return s.bos() ? 0 : s.deger(0, 0).toInt();
}

void kxTestSqlCalistir(const QString &sql)
{
    KxSorgu s;
    s.sqlAta(sql);
    // topluCalistir takes the text as a batch, so several statements can go in one call.
    s.topluCalistir();
}
