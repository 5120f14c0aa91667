/*
 * Tests kxListeDoldur, which fills a string list with the distinct values of one table column. The
 * data is an in-memory SQLite table seeded once in initTestCase and shared by all slots. The cases
 * cover keeping existing items, NULL values and duplicates that differ only in case, Turkish
 * alphabetical and descending order, and a failing query that leaves the list alone.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/listedoldur.h"
#include "tests/support/kxtest.h"

#include <QSqlDatabase>
#include <QTest>

class TstListeDoldur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listeDoldur();
    void listeDoldurTurkceSira();
    void listeDoldurAzalanVeBos();
    void listeDoldurHataListeyeDokunmaz();
};

void TstListeDoldur::initTestCase() KX_KORUMALI
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    KxSorgu s;
    s.sqlAta("CREATE TABLE tblUrunler (ID INTEGER PRIMARY KEY AUTOINCREMENT, UrunAdi TEXT, Grubu TEXT, "
             "Ay INTEGER, KisiTipi TEXT)");
    s.calistir();
    // The rows include a NULL group, a NULL person type and "içecek" beside "İçecek", to exercise
    // blank items and case folding.
    const QList<QVariantList> urunler = {
        {"Çay", "İçecek", 1, "Müşteri"},   {"Kahve", "İçecek", 3, "Müşteri"},
        {"Elma", "Meyve", 2, "Tedarikçi"}, {"Ekmek", QVariant(), 3, "Müşteri"},
        {"Süt", "içecek", 2, QVariant()},
    };
    // One prepared INSERT is reused; each row rebinds all four parameters by index, and QVariant()
    // binds NULL.
    s.sqlAta("INSERT INTO tblUrunler (UrunAdi, Grubu, Ay, KisiTipi) VALUES (:a, :g, :ay, :k)");
    for (const QVariantList &u : urunler) {
        for (int i = 0; i < u.size(); ++i)
            s.parametreAta(i, u.at(i));
        s.calistir();
    }
}
KX_KORUMA_SONU

void TstListeDoldur::listeDoldur() KX_KORUMALI
{
    KxSorgu s;
    QStringList liste{"Meyve", "Eski"};
    // Without clearing, items already there stay and are not added twice; the NULL group gives a blank
    // item; "içecek" and "İçecek" are one value for a shop, as on the server.
    kxListeDoldur(s, liste, "tblUrunler", "Grubu", QString(), false, false);
    QCOMPARE(liste, (QStringList{"Meyve", "Eski", "", "içecek"}));
    // The call leaves the query it was handed closed.
    QVERIFY(!s.acik());

    liste = QStringList{"Eski"};
    kxListeDoldur(s, liste, "tblUrunler", "KisiTipi", "KisiTipi IS NOT NULL", true, true);
    QCOMPARE(liste, (QStringList{"", "Şoför", "Müşteri", "Tedarikçi"}));
}
KX_KORUMA_SONU

// The pick list follows the Turkish alphabet, whatever order the engine gives.
void TstListeDoldur::listeDoldurTurkceSira() KX_KORUMALI
{
    KxSorgu s;
    s.sqlAta("CREATE TABLE tblGruplar (Grubu TEXT)");
    s.calistir();
    s.sqlAta("INSERT INTO tblGruplar (Grubu) VALUES (:g)");
    // The values are inserted out of order, with lower-case initials and dotted or dotless i
    // initials, so a sort by byte order would give a different list.
    for (const QString g : {"Zeytin", "İçki", "Cips", "ılık içecek", "Su", "bakliyat", "Çay", "Dondurma"}) {
        s.parametreAta(0, g);
        s.calistir();
    }
    QStringList liste;
    kxListeDoldur(s, liste, "tblGruplar", "Grubu", QString(), false, true);
    // Case is ignored, Ç follows C, and ı comes before İ.
    QCOMPARE(liste,
             (QStringList{"bakliyat", "Cips", "Çay", "Dondurma", "ılık içecek", "İçki", "Su", "Zeytin"}));
}
KX_KORUMA_SONU

void TstListeDoldur::listeDoldurAzalanVeBos() KX_KORUMALI
{
    KxSorgu s;
    QStringList liste{""};
    // Ay holds 1, 3, 2, 3, 2: the duplicates collapse and the integers come back as text.
    kxListeDoldur(s, liste, "tblUrunler", "Ay", QString(), true, false);
    QCOMPARE(liste, (QStringList{"", "3", "2", "1"})); // one blank only; latest month first
}
KX_KORUMA_SONU

void TstListeDoldur::listeDoldurHataListeyeDokunmaz() KX_KORUMALI
{
    KxSorgu s;
    QStringList liste{"Kalsın"};
    QVERIFY_THROWS_EXCEPTION(KxHata, kxListeDoldur(s, liste, "tblYok", "Grubu", QString(), true, true));
    // The same two true flags dropped "Eski" in listeDoldur, yet a failed query leaves the list as
    // it was.
    QCOMPARE(liste, QStringList{"Kalsın"});
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstListeDoldur)
#include "tst_listedoldur.moc"
