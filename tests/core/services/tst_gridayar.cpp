/*
 * Tests saving and restoring a grid's row height and its column order and widths in the "GRID"
 * settings section. SahteGrid is an in-memory GridGorunumu that the tests can set up and inspect.
 * init opens an in-memory SQLite connection under kxAnaDBAdi before each case, and cleanup closes
 * and removes it. One case closes that connection on purpose to show that saving and loading then
 * do nothing. The stored record is keyed by form title and grid name joined with an underscore. It
 * holds "GrdRH=height" followed by one "field=width" per column in display order, all separated by
 * pipes. kxGridAyarYukle applies such a record back onto a grid, and a data table pins its rules.
 */
#include "core/base/kxdurum.h"
#include "core/services/gridayar.h"
#include "core/settings/ayarlar.h"
#include "tests/support/kxtest.h"

#include <QSqlDatabase>

namespace {

// A grid view as a list of (field, width) columns in display order.
class SahteGrid : public GridGorunumu
{
public:
    // Columns in display order; tasi reorders this list, and genislikAta edits it in place.
    QList<QPair<QString, int>> sutunlar;
    // Starts at 20, the height the load cases expect whenever the record gives none they can use.
    int yukseklik = 20;

    QString formBasligi() const override { return "SatisListesi"; }
    QString ad() const override { return "gSatisDBTableView1"; }
    int satirYuksekligi() const override { return yukseklik; }
    void satirYuksekligiAta(int p) override { yukseklik = p; }
    int sutunSayisi() const override { return int(sutunlar.size()); }
    QString alanAdi(int k) const override { return sutunlar.at(k).first; }
    int genislik(int k) const override { return sutunlar.at(k).second; }
    // Always accepts, so a width taken from a record never fails to apply.
    bool genislikAta(int k, int p) override
    {
        sutunlar[k].second = p;
        return true;
    }
    // Refuses either index outside the list. QList::move takes column k out and puts it back at
    // index y, shifting the columns in between.
    bool tasi(int k, int y) override
    {
        if (k < 0 || y < 0 || k >= sutunlar.size() || y >= sutunlar.size())
            return false;
        sutunlar.move(k, y);
        return true;
    }
    // Field names in their current order, used to compare layouts.
    QStringList adlar() const
    {
        QStringList s;
        for (const auto &c : sutunlar)
            s << c.first;
        return s;
    }
};

// Every case starts from this same four-column layout, so expected orders and widths are measured
// against it.
SahteGrid grid()
{
    SahteGrid g;
    g.sutunlar = {{"ID", 40}, {"Tarih", 100}, {"Tutar", 80}, {"Aciklama", 150}};
    return g;
}

} // namespace

class TstGridAyar : public QObject
{
    Q_OBJECT

private slots:
    void init() KX_KORUMALI
    {
        // ":memory:" gives each case an empty database under the main connection name.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kxAnaDBAdi);
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
    }
    KX_KORUMA_SONU
    void cleanup() KX_KORUMALI
    {
        // Passing false keeps database() from reopening the connection. Removing it lets the next
        // init add it again.
        QSqlDatabase::database(kxAnaDBAdi, false).close();
        QSqlDatabase::removeDatabase(kxAnaDBAdi);
    }
    KX_KORUMA_SONU
    void kaydetVeYukle();
    void baglantiKapaliykenHicbirSeyYapmaz();
    void kayitsizGridKendineEsitlenir();
    void yukleKurallari_data();
    void yukleKurallari();
};

void TstGridAyar::kaydetVeYukle() KX_KORUMALI
{
    TestOrtami ortam;
    SahteGrid g = grid();
    g.yukseklik = 32;
    // Moving Aciklama to the front gives Aciklama, ID, Tarih, Tutar. Index 1 is then ID, whose
    // width becomes 55.
    g.sutunlar.move(3, 0);
    g.sutunlar[1].second = 55;
    kxGridAyarKaydet(g);
    QCOMPARE(kxAyarOku("SatisListesi_gSatisDBTableView1", "", "GRID"),
             QString("GrdRH=32|Aciklama=150|ID=55|Tarih=100|Tutar=80"));
    // A fresh default grid gets both the order and the widths back from the record alone.
    SahteGrid yeni = grid();
    kxGridAyarYukle(yeni);
    QCOMPARE(yeni.yukseklik, 32);
    QCOMPARE(yeni.adlar(), QStringList({"Aciklama", "ID", "Tarih", "Tutar"}));
    QCOMPARE(yeni.sutunlar.at(1).second, 55);
}
KX_KORUMA_SONU

void TstGridAyar::baglantiKapaliykenHicbirSeyYapmaz() KX_KORUMALI
{
    TestOrtami ortam;
    // With the connection closed, saving stores nothing, and loading leaves the grid unchanged
    // even though a record is offered.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    SahteGrid g = grid();
    kxGridAyarKaydet(g);
    QCOMPARE(kxAyarOku("SatisListesi_gSatisDBTableView1", "yok", "GRID"), QString("yok"));
    kxAyarYaz("SatisListesi_gSatisDBTableView1", "GrdRH=50|Tutar=10", "GRID");
    kxGridAyarYukle(g);
    QCOMPARE(g.yukseklik, 20);
    QCOMPARE(g.adlar().first(), QString("ID"));
}
KX_KORUMA_SONU

void TstGridAyar::kayitsizGridKendineEsitlenir() KX_KORUMALI
{
    TestOrtami ortam;
    SahteGrid g = grid();
    // With no stored record the grid keeps its own layout, and nothing gets written.
    kxGridAyarYukle(g);
    QCOMPARE(g.adlar(), grid().adlar());
    QCOMPARE(g.yukseklik, 20);
    QCOMPARE(kxAyarOku("SatisListesi_gSatisDBTableView1", "yok", "GRID"), QString("yok"));
}
KX_KORUMA_SONU

void TstGridAyar::yukleKurallari_data()
{
    // Trace of the first row, starting from ID, Tarih, Tutar, Aciklama. Yok is skipped. Tutar goes
    // to position 1, giving ID, Tutar, Tarih, Aciklama. ID then goes to position 2, giving Tutar,
    // Tarih, ID, Aciklama.
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QStringList>("sira");
    QTest::addColumn<QList<int>>("genislikler");
    QTest::addColumn<int>("yukseklik");
    // A missing column is skipped; later lines still go to position (line number - 1).
    QTest::newRow("eksik sütun") << "GrdRH=30|Yok=5|Tutar=81|ID=41"
                                 << QStringList{"Tutar", "Tarih", "ID", "Aciklama"}
                                 << QList<int>{81, 100, 41, 150} << 30;
    // Columns not named keep their relative order.
    QTest::newRow("adı geçmeyenler") << "GrdRH=20|Aciklama=151"
                                     << QStringList{"Aciklama", "ID", "Tarih", "Tutar"}
                                     << QList<int>{151, 40, 100, 80} << 20;
    // The first of two lines naming one field gives the width.
    QTest::newRow("çift satır") << "GrdRH=20|Tutar=70|Tutar=90"
                                << QStringList{"ID", "Tutar", "Tarih", "Aciklama"}
                                << QList<int>{40, 70, 100, 150} << 20;
    // A height or width that is no number keeps the current one.
    QTest::newRow("sayı değil") << "GrdRH=x|Tarih=geniş" << QStringList{"Tarih", "ID", "Tutar", "Aciklama"}
                                << QList<int>{100, 40, 80, 150} << 20;
    // Letter case counts for the column name.
    QTest::newRow("harf büyüklüğü") << "GrdRH=20|tutar=5" << QStringList{"ID", "Tarih", "Tutar", "Aciklama"}
                                    << QList<int>{40, 100, 80, 150} << 20;
    // A line beyond the last position has no effect.
    QTest::newRow("taşma") << "GrdRH=20|ID=1|Tarih=2|Tutar=3|Aciklama=4|Yok=0|ID=9"
                           << QStringList{"ID", "Tarih", "Tutar", "Aciklama"} << QList<int>{1, 2, 3, 4} << 20;
}

void TstGridAyar::yukleKurallari() KX_KORUMALI
{
    QFETCH(QString, kayit);
    QFETCH(QStringList, sira);
    QFETCH(QList<int>, genislikler);
    QFETCH(int, yukseklik);
    TestOrtami ortam;
    // The record is written directly, so these rules are checked apart from how kxGridAyarKaydet
    // formats one.
    kxAyarYaz("SatisListesi_gSatisDBTableView1", kayit, "GRID");
    SahteGrid g = grid();
    // In the "çift satır" row, the first Tutar line puts Tutar at 0 with width 70. The second line
    // moves it on to 1, giving ID, Tutar, Tarih, Aciklama, but the width stays 70.
    kxGridAyarYukle(g);
    QCOMPARE(g.adlar(), sira);
    // Widths are gathered in display order, so each expected width belongs to the name at the same
    // index in sira.
    QList<int> w;
    for (const auto &c : g.sutunlar)
        w << c.second;
    QCOMPARE(w, genislikler);
    QCOMPARE(g.yukseklik, yukseklik);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstGridAyar)
#include "tst_gridayar.moc"
