/*
 * Checks that the SQL upper() function added to an in-memory SQLite connection gives the same
 * result as kxTurkceBuyukHarfeCevir in C++ for every sample text. initTestCase opens the named
 * connection "turkce" once and registers the function on its handle. Each buyukHarf row then binds
 * its text to "SELECT upper(?)" on that same connection.
 */
#include "core/db/sqlite_turkce.h"
#include "tests/support/kxtest.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// The embedded engine's upper() takes a fast path on UTF-8 for everyday texts; it must say exactly
// what the Unicode path says.
class TstSqliteTurkce : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() KX_KORUMALI
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "turkce");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        // Registration needs the connection already open, because it works on that connection's
        // handle. A false return fails every row.
        QVERIFY(kxSQLiteTurkceKaydet(kxSQLiteTutamaci(db)));
    }
    KX_KORUMA_SONU
    void buyukHarf_data()
    {
        QTest::addColumn<QString>("metin");
        // The rows cover plain ASCII, Turkish dotted and dotless i, other Latin letters, symbols,
        // CJK, the empty string and a single letter.
        for (const char *m : {"istanbul ılık", "Çiğ Köfte ŞÖĞÜ", "süt 1,5 L", "ÀÉÎõøþ × ÷", "ŁĄĘŃŚŹŻ łąęńśźż",
                              "Ŀŀ Ňň Ŋŋ Ÿÿ ĸ ŉ ſ", "İı Iı", "€ 5 ₺", "日本", "", "a"})
            QTest::newRow(m) << QString::fromUtf8(m);
    }
    void buyukHarf() KX_KORUMALI
    {
        QFETCH(QString, metin);
        QSqlQuery q(QSqlDatabase::database("turkce"));
        q.prepare("SELECT upper(?)");
        q.addBindValue(metin);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), kxTurkceBuyukHarfeCevir(metin));
    }
    KX_KORUMA_SONU
};

QTEST_GUILESS_MAIN(TstSqliteTurkce)
#include "tst_sqliteturkce.moc"
