/*
 * Qt tests for kxSQLComboDoldurAcMulti, which runs a statement, fills a multi-column
 * KxCokSutunluAcilir pop-up under an edit, and writes the chosen row back to the edit or to an ID
 * box. initTestCase builds a four-product SQLite table in memory. Before each test, init clears
 * the shared multi-combo state, so no search is open and no statement is remembered. Each test
 * builds a fresh Pencere and calls the fill function. It then checks the list's model, formats,
 * widths and pre-selection, and what reaches the edit, the ID box and the focus. It also checks
 * the shared open flag and the last SQL and parameters.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/ui/kxmulticombo.h"
#include "tests/support/kxtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The ID column comes last. The tests expect it to be dropped from the view but kept per row,
// where satirKimligi reads it. The Order By fixes row order, so with "%Sü%" the rows are Süt 1 L
// (12), Sütlaç (13), Sütlaç (14).
const QString kSatisSql = QStringLiteral(
    "Select UrunAdi, Fiyati, Grubu, Barkodu, ID from tblUrunler Where UrunAdi LIKE :a Order By UrunAdi");

// A window with the barcode box, the hidden ID box and another control to hold the focus elsewhere.
struct Pencere
{
    QWidget w;
    QLineEdit *eBarkod;
    QLineEdit *eStokID;
    QLineEdit *baska;

    // The window is shown here so tests that need an active window or an exposed pop-up can wait
    // on it; eStokID stays hidden.
    Pencere()
    {
        auto *l = new QVBoxLayout(&w);
        eBarkod = new QLineEdit(&w);
        eStokID = new QLineEdit(&w);
        baska = new QLineEdit(&w);
        l->addWidget(eBarkod);
        l->addWidget(baska);
        l->addWidget(eStokID);
        eStokID->hide();
        w.resize(700, 400);
        w.show();
    }
    // Looks for the pop-up by object name among the window's children; findChild gives null when
    // no list was created, which bosSonuc checks.
    KxCokSutunluAcilir *liste() const
    {
        return w.findChild<KxCokSutunluAcilir *>(QStringLiteral("cbMultiCombo"));
    }
};

} // namespace

class TstKxMultiCombo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() KX_KORUMALI
    {
        // Resets the shared state so the open flag and the last statement from one test cannot
        // leak into the next.
        kxMultiComboDurumuTemizle();
        kxBaslangicModuAta(false);
    }
    KX_KORUMA_SONU
    void satisListesiSutunlari();
    void bicimKurallari();
    void bosSonuc();
    void hemenSecim_data();
    void hemenSecim();
    void konumlanSonSatiri();
    void satirSecimi();
    void geriTusu();
    void etiket10();
    void hataDurumuDegistirmez();
};

void TstKxMultiCombo::initTestCase() KX_KORUMALI
{
    // The Turkish default locale is what makes prices come out as "1.234,50₺" in
    // satisListesiSutunlari.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The connection is registered under kxAnaDBAdi; the KxSorgu below and the fill function are
    // given no connection, so they must reach it through that name.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kxAnaDBAdi);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    KxSorgu s;
    s.sqlAta("CREATE TABLE tblUrunler (ID INTEGER PRIMARY KEY, UrunAdi TEXT, Fiyati FLOAT, Grubu TEXT, "
             "Barkodu TEXT, EkBilgi1 TEXT, EkBilgi2 TEXT, Stok INTEGER)");
    s.calistir();
    // Each row is chosen for a case: 1234.5 for the thousands separator, "ABC123" for the
    // exact-barcode pick, and two "Sütlaç" rows so positioning must pick the later one.
    const struct
    {
        int id;
        const char *ad;
        double fiyat;
        const char *barkod;
    } urunler[] = {{11, "Su 1,5 L", 12, "8690000000042"},
                   {12, "Süt 1 L", 1234.5, "ABC123"},
                   {13, "Sütlaç", 27.9, "8690000000028"},
                   {14, "Sütlaç", 29.9, "8690000000029"}};
    for (const auto &u : urunler) {
        // Every row gets group 'Gıda', extras 'x' and 'y', and stock 5. The four parameters are
        // bound by position, 0 to 3, in the order the placeholders appear.
        s.sqlAta("INSERT INTO tblUrunler VALUES (:id, :ad, :fiyat, 'Gıda', :barkod, 'x', 'y', 5)");
        s.parametreAta(0, u.id);
        s.parametreAta(1, QString::fromUtf8(u.ad));
        s.parametreAta(2, u.fiyat);
        s.parametreAta(3, QString::fromLatin1(u.barkod));
        s.calistir();
    }
}
KX_KORUMA_SONU

void TstKxMultiCombo::satisListesiSutunlari() KX_KORUMALI
{
    Pencere p;
    QVERIFY(QTest::qWaitForWindowActive(&p.w));
    p.eBarkod->setText(QStringLiteral("sü"));
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%Sü%")});
    KxCokSutunluAcilir *liste = p.liste();
    QVERIFY(liste);
    QVERIFY(liste->isVisible());
    QVERIFY(kxMultiComboAcik());
    QCOMPARE(kxMultiComboSonSql(), kSatisSql);
    QCOMPARE(kxMultiComboSonParametreler(), QVariantList{QStringLiteral("%Sü%")});

    QStandardItemModel *m = liste->liste();
    // Five columns are selected and the trailing ID is dropped, leaving 4.
    QCOMPARE(m->columnCount(), 4); // no ID column
    // "Su 1,5 L" is left out because "%Sü%" needs a ü.
    QCOMPARE(m->rowCount(), 3);
    // The search column is the index of "UrunAdi" among the shown columns; in bicimKurallari
    // "Stok" gives 3.
    QCOMPARE(liste->aramaSutunu(), 0);
    // Positioning is on, but the edit text "sü" equals no name, so no row is pre-selected.
    QCOMPARE(liste->seciliSatir(), -1);

    const QStandardItem *ad = m->item(0, 0);
    QCOMPARE(ad->text(), QStringLiteral("Süt 1 L"));
    QCOMPARE(ad->foreground().color(), QColor(6, 169, 227));
    QCOMPARE(ad->font().pointSize(), 9);
    QVERIFY(ad->font().bold());
    QCOMPARE(liste->columnWidth(0), 250);

    const QStandardItem *fiyat = m->item(0, 1);
    // 1234.5 under the Turkish locale becomes "1.234,50₺".
    QCOMPARE(fiyat->text(), QStringLiteral("1.234,50₺"));
    QCOMPARE(fiyat->foreground().color(), QColor(255, 60, 0));
    QCOMPARE(fiyat->font().pointSize(), 12);
    QCOMPARE(Qt::Alignment(fiyat->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
    // At least the rule's width, and never so narrow that the amount is cut.
    QVERIFY(liste->columnWidth(1) >= 80);
    QVERIFY(liste->columnWidth(1) >= QFontMetrics(fiyat->font()).horizontalAdvance(fiyat->text()));

    QCOMPARE(liste->columnWidth(2), 85); // the group
    QVERIFY(liste->columnWidth(3) >= 85);
    // The row identity is the dropped ID value; row 2 is the second Sütlaç, ID 14.
    QCOMPARE(liste->satirKimligi(0), 12);
    QCOMPARE(liste->satirKimligi(2), 14);

    // A second run on the same window refills the same list.
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("Su%")});
    QCOMPARE(p.w.findChildren<KxCokSutunluAcilir *>().size(), 1);
    // "Su%" matches only "Su 1,5 L", because ü does not match u.
    QCOMPARE(liste->liste()->rowCount(), 1);
}
KX_KORUMA_SONU

void TstKxMultiCombo::bicimKurallari() KX_KORUMALI
{
    Pencere p;
    p.eBarkod->setText(QStringLiteral("x"));
    // No ID box, and the first flag is true. That flag is the difference from the sales calls,
    // which end without a blank row. The alias MusteriUnvani gets its own colour in column 4.
    kxSQLComboDoldurAcMulti(
        p.eBarkod, nullptr,
        "Select Grubu, EkBilgi1, EkBilgi2, Stok, UrunAdi As MusteriUnvani, ID From tblUrunler", true, false,
        QStringLiteral("Stok"));
    KxCokSutunluAcilir *liste = p.liste();
    QStandardItemModel *m = liste->liste();
    QCOMPARE(m->columnCount(), 5);
    QCOMPARE(liste->aramaSutunu(), 3);

    const QStandardItem *ilk = m->item(0, 0); // the first field, also the group
    QCOMPARE(ilk->foreground().color(), QColor(25, 61, 82));
    QVERIFY(ilk->font().bold());
    QCOMPARE(liste->columnWidth(0), 85);
    const QStandardItem *ek1 = m->item(0, 1);
    QCOMPARE(ek1->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(Qt::Alignment(ek1->textAlignment()), Qt::AlignCenter);
    QVERIFY(ek1->font().bold());
    QCOMPARE(m->item(0, 2)->foreground().color(), QColor(0, 128, 0));
    const QStandardItem *stok = m->item(0, 3);
    QCOMPARE(stok->text(), QStringLiteral("5")); // an integer is not money
    QCOMPARE(stok->foreground().color(), QColor(255, 60, 0));
    QCOMPARE(m->item(0, 4)->foreground().color(), QColor(6, 169, 227));

    // The blank row after the data rows.
    const int bos = m->rowCount() - 1;
    // Four data rows, then the blank one at index 4, with identity 0 and empty text.
    QCOMPARE(bos, 4);
    QCOMPARE(liste->satirKimligi(bos), 0);
    QCOMPARE(liste->hucre(bos, 0), QString());
}
KX_KORUMA_SONU

void TstKxMultiCombo::bosSonuc() KX_KORUMALI
{
    Pencere p;
    p.eBarkod->setText(QStringLiteral("yok"));
    p.eStokID->setText(QStringLiteral("7"));
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%yok%")});
    // An empty result creates no pop-up and leaves both boxes as they were.
    QVERIFY(!p.liste());
    QCOMPARE(p.eBarkod->text(), QStringLiteral("yok"));
    QCOMPARE(p.eStokID->text(), QStringLiteral("7"));
    // Nothing listed, nothing open: the same statement asked again runs again.
    QVERIFY(!kxMultiComboAcik());
    QCOMPARE(kxMultiComboSonSql(), kSatisSql);
}
KX_KORUMA_SONU

void TstKxMultiCombo::hemenSecim_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("listeAcik");
    QTest::addColumn<QString>("kimlik");
    // Exactly one row whose barcode equals the text is picked at once: ID 12 is written, the list
    // is hidden, and the edit gets the focus.
    QTest::newRow("barkod aynen") << "ABC123" << false << "12";
    // SQLite's LIKE matches "abc123" to "ABC123" ignoring case, but the text is not equal, so the
    // list stays open and no ID is written.
    QTest::newRow("harf büyüklüğü farklı") << "abc123" << true << "";
}

void TstKxMultiCombo::hemenSecim() KX_KORUMALI
{
    QFETCH(QString, metin);
    QFETCH(bool, listeAcik);
    QFETCH(QString, kimlik);
    Pencere p;
    QVERIFY(QTest::qWaitForWindowActive(&p.w));
    // The focus is moved away first, so the focus check proves the immediate pick brings it back
    // to the edit.
    p.baska->setFocus();
    p.eBarkod->setText(metin);
    kxSQLComboDoldurAcMulti(
        p.eBarkod, p.eStokID,
        "Select UrunAdi, Fiyati, Grubu, Barkodu, ID from tblUrunler Where Barkodu LIKE :b", false, true,
        QStringLiteral("UrunAdi"), {metin});
    QCOMPARE(p.liste()->isVisible(), listeAcik);
    QCOMPARE(p.eStokID->text(), kimlik);
    QCOMPARE(kxMultiComboAcik(), listeAcik);
    if (!listeAcik)
        QCOMPARE(QApplication::focusWidget(), p.eBarkod);
}
KX_KORUMA_SONU

void TstKxMultiCombo::konumlanSonSatiri() KX_KORUMALI
{
    Pencere p;
    p.eBarkod->setText(QStringLiteral("Sütlaç"));
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%")});
    QCOMPARE(p.liste()->seciliSatir(), 3); // the later of the two equal names
    QCOMPARE(p.liste()->satirKimligi(3), 14);

    // Without positioning nothing is pre-selected.
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, false, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%")});
    QCOMPARE(p.liste()->seciliSatir(), -1);
}
KX_KORUMA_SONU

void TstKxMultiCombo::satirSecimi() KX_KORUMALI
{
    Pencere p;
    QVERIFY(QTest::qWaitForWindowActive(&p.w));
    p.eBarkod->setText(QStringLiteral("sü"));
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%Sü%")});
    KxCokSutunluAcilir *liste = p.liste();
    // The click below needs the pop-up on screen, or visualRect and the viewport would not map to
    // a real row.
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    // A tap on the second row, as a finger would.
    const QRect satir = liste->visualRect(liste->liste()->index(1, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
    // Row 1 is the first Sütlaç, so its ID 13 goes into the hidden box.
    QCOMPARE(p.eStokID->text(), QStringLiteral("13"));
    QVERIFY(!liste->isVisible());
    QVERIFY(!kxMultiComboAcik());
    QCOMPARE(QApplication::focusWidget(), p.eBarkod);
    // The cursor ends after "sü", at position 2.
    QCOMPARE(p.eBarkod->cursorPosition(), 2);
    QCOMPARE(p.eBarkod->text(), QStringLiteral("sü")); // the ID box took the choice

    // Without an ID box the first column goes into the edit; Enter chooses the selected row.
    kxSQLComboDoldurAcMulti(p.eBarkod, nullptr, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%Sü%")});
    // The same list object is refilled and shown again; the pointer from the first run is still
    // valid.
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    // satirSec only marks row 0; the Return key is what chooses it.
    liste->satirSec(0);
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(p.eBarkod->text(), QStringLiteral("Süt 1 L"));
    QVERIFY(!liste->isVisible());
    QVERIFY(!kxMultiComboAcik());
}
KX_KORUMA_SONU

void TstKxMultiCombo::geriTusu() KX_KORUMALI
{
    Pencere p;
    QVERIFY(QTest::qWaitForWindowActive(&p.w));
    p.eBarkod->setText(QStringLiteral("süt"));
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%Süt%")});
    KxCokSutunluAcilir *liste = p.liste();
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    // The cursor is set to 0 so the check below shows that closing the list puts it at the end of
    // "süt", position 3.
    p.eBarkod->setCursorPosition(0);
    // Backspace on the list closes it without choosing anything, so the ID box stays empty.
    QTest::keyClick(liste, Qt::Key_Backspace);
    QVERIFY(!liste->isVisible());
    QVERIFY(!kxMultiComboAcik());
    QCOMPARE(QApplication::focusWidget(), p.eBarkod);
    QCOMPARE(p.eBarkod->cursorPosition(), 3);
    QCOMPARE(p.eBarkod->text(), QStringLiteral("süt"));
    QCOMPARE(p.eStokID->text(), QString());
}
KX_KORUMA_SONU

void TstKxMultiCombo::etiket10() KX_KORUMALI
{
    Pencere p;
    QVERIFY(QTest::qWaitForWindowActive(&p.w));
    // With the "Tag" property set to 10, a chosen row is not written to the edit.
    p.eBarkod->setProperty("Tag", 10);
    p.eBarkod->setText(QStringLiteral("sü"));
    kxSQLComboDoldurAcMulti(p.eBarkod, nullptr, kSatisSql, false, true, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%Sü%")});
    KxCokSutunluAcilir *liste = p.liste();
    QVERIFY(QTest::qWaitForWindowExposed(liste));
    // sec(1) chooses row 1 directly, without a key or a click.
    liste->sec(1);
    QCOMPARE(p.eBarkod->text(), QStringLiteral("sü")); // not written
    QVERIFY(!kxMultiComboAcik());                      // the closing list still ends the search

    // An immediate pick on such an edit leaves the flag on.
    p.eBarkod->setText(QStringLiteral("ABC123"));
    kxSQLComboDoldurAcMulti(p.eBarkod, nullptr,
                            "Select UrunAdi, Barkodu, ID from tblUrunler Where Barkodu = :b", false, true,
                            QStringLiteral("UrunAdi"), {QStringLiteral("ABC123")});
    QVERIFY(!liste->isVisible());
    QCOMPARE(p.eBarkod->text(), QStringLiteral("ABC123"));
    // Here the pick closes no list, so the open flag stays on.
    QVERIFY(kxMultiComboAcik());
}
KX_KORUMA_SONU

void TstKxMultiCombo::hataDurumuDegistirmez() KX_KORUMALI
{
    Pencere p;
    kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID, kSatisSql, false, false, QStringLiteral("UrunAdi"),
                            {QStringLiteral("%")});
    QVERIFY(kxMultiComboAcik());
    // A statement on a missing table throws KxHata. The open flag and the last SQL and parameters
    // still belong to the earlier successful call.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID,
                                                             QStringLiteral("Select * From tblYok"), false,
                                                             false, QStringLiteral("UrunAdi")));
    QVERIFY(kxMultiComboAcik());
    QCOMPARE(kxMultiComboSonSql(), kSatisSql);
    QCOMPARE(kxMultiComboSonParametreler(), QVariantList{QStringLiteral("%")});
    // Choosing row 0 ends the search, so the second failing call is checked with the flag already
    // off.
    p.liste()->sec(0);
    QVERIFY(!kxMultiComboAcik());
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSQLComboDoldurAcMulti(p.eBarkod, p.eStokID,
                                                             QStringLiteral("Select * From tblYok"), false,
                                                             false, QStringLiteral("UrunAdi")));
    // The failure does not turn the flag back on, and the remembered statement is still the sales
    // one.
    QVERIFY(!kxMultiComboAcik());
    QCOMPARE(kxMultiComboSonSql(), kSatisSql);
}
KX_KORUMA_SONU

QTEST_MAIN(TstKxMultiCombo)
#include "tst_kxmulticombo.moc"
