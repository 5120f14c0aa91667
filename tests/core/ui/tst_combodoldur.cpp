/*
 * Tests kxComboDoldur against an in-memory SQLite database opened under the main connection name.
 * It checks how a field spec chooses its table and column, that the filled list is distinct and
 * sorted, that typed text and the current choice survive a fill, and that a failed query leaves
 * the box alone. initTestCase creates and fills the tables once, and every later slot reads them.
 * Each slot builds its own KxSorgu and box.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/ui/combodoldur.h"
#include "tests/support/kxtest.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

class TstComboDoldur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void alanTanimi_data();
    void alanTanimi();
    void yazilanMetinKalir();
    void hataKutuyaDokunmaz();
};

void TstComboDoldur::initTestCase() KX_KORUMALI
{
    // The in-memory database lives as long as this connection stays open, so the tables created
    // here remain for all slots.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    KxSorgu s;
    // "Meyve" is inserted twice, so the filled list shows whether duplicates are merged.
    for (const char *sql : {"CREATE TABLE tblUrunler (ID INTEGER PRIMARY KEY, Grubu TEXT, Birimi TEXT)",
                            "INSERT INTO tblUrunler (Grubu, Birimi) VALUES ('Meyve', 'KG'), ('Süt', 'ADET'), "
                            "('Meyve', 'ADET')",
                            "CREATE TABLE tblEvraklar (ID INTEGER PRIMARY KEY, Aciklama TEXT)",
                            "INSERT INTO tblEvraklar (Aciklama) VALUES ('Veresiye'), ('Kart')"}) {
        s.sqlAta(QString::fromUtf8(sql));
        s.calistir();
    }
}
KX_KORUMA_SONU

void TstComboDoldur::alanTanimi_data()
{
    QTest::addColumn<QString>("tanim");
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QStringList>("ogeler");
    // A bare column reads from the table passed in. The two "Meyve" rows appear once.
    QTest::newRow("yalın sütun") << "Grubu"
                                 << "" << QStringList{"Meyve", "Süt"};
    // Both "table|column" and "table.column" override the table passed in.
    QTest::newRow("çubuklu tablo") << "tblEvraklar|Aciklama"
                                   << "" << QStringList{"Kart", "Veresiye"};
    QTest::newRow("noktalı tablo") << "tblEvraklar.Aciklama"
                                   << "" << QStringList{"Kart", "Veresiye"};
    // C1 stands for the table passed in, and the filter may also use C2. Only the Meyve rows pass:
    // KG and ADET, listed as ADET, KG.
    QTest::newRow("C1 takma adı") << "C1.Birimi"
                                  << "C1.Grubu = 'Meyve' AND C2.ID > 0" << QStringList{"ADET", "KG"};
}

void TstComboDoldur::alanTanimi() KX_KORUMALI
{
    QFETCH(QString, tanim);
    QFETCH(QString, filtre);
    QFETCH(QStringList, ogeler);
    KxSorgu s;
    QComboBox kutu;
    // "eski" must disappear, because the box ends up holding only query results.
    kutu.addItem("eski");
    kxComboDoldur(s, &kutu, "tblUrunler", tanim, filtre, false, true);
    QStringList bulunan;
    for (int i = 0; i < kutu.count(); ++i)
        bulunan << kutu.itemText(i);
    QCOMPARE(bulunan, ogeler);
}
KX_KORUMA_SONU

void TstComboDoldur::yazilanMetinKalir() KX_KORUMALI
{
    KxSorgu s;
    QComboBox kutu;
    kutu.setEditable(true);
    kutu.setEditText("Yeni grup");
    QSignalSpy secim(&kutu, &QComboBox::currentIndexChanged);
    // The first flag true adds a blank first item. The count is 3: the blank, Meyve and Süt.
    kxComboDoldur(s, &kutu, "tblUrunler", "Grubu", QString(), true, true);
    QCOMPARE(kutu.count(), 3);
    QCOMPARE(kutu.itemText(0), QString());
    QCOMPARE(kutu.currentText(), QString("Yeni grup"));
    // Filling the list must not emit currentIndexChanged.
    QCOMPARE(secim.count(), 0); // filling the list is not a choice of the user's

    QComboBox liste; // a pick-only box keeps its chosen value and shows nothing new on its own
    liste.addItems({"Süt"});
    // A pick-only box that already shows "Süt" keeps it after the refill.
    kxComboDoldur(s, &liste, "tblUrunler", "Grubu", QString(), false, true);
    QCOMPARE(liste.currentText(), QString("Süt"));
    QComboBox bos;
    kxComboDoldur(s, &bos, "tblUrunler", "Grubu", QString(), false, true);
    // An empty pick-only box ends up with no current item, not the first row.
    QCOMPARE(bos.currentIndex(), -1);
}
KX_KORUMA_SONU

void TstComboDoldur::hataKutuyaDokunmaz() KX_KORUMALI
{
    KxSorgu s;
    QComboBox kutu;
    kutu.addItem("Kalsın");
    // The column "Yok" does not exist, so KxHata is thrown. The box keeps its single item
    // unchanged.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxComboDoldur(s, &kutu, "tblUrunler", "Yok", QString(), true, true));
    QCOMPARE(kutu.count(), 1);
    QCOMPARE(kutu.itemText(0), QString("Kalsın"));
}
KX_KORUMA_SONU

QTEST_MAIN(TstComboDoldur)
#include "tst_combodoldur.moc"
