/*
 * Exercises the SQL helper functions against a test database built for each engine. Each
 * data-driven case reads an int "motor" column and constructs a TestVeritabani for that KxMotor,
 * so the same checks run on every engine row that kxMotorSatirlari supplies. kxKayitKaydet returns
 * the row's ID: ID 0 inserts, and a nonzero ID updates that row. Reads go through
 * kxSQLDegerlerleAc or kxSorguAc into a KxSorgu. The execute helpers report errors in a QString
 * out-parameter, and kxSonHata must give back the same text. The last two cases need no engine
 * row: one closes the main connection first, the other uses a bare KxVeriKumesi.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxveritabanitest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

class TstSqlYardimci : public QObject
{
    Q_OBJECT

private slots:
    void alanListesi_data();
    void alanListesi();
    void kayitKaydet_data() { kxMotorSatirlari(); }
    void kayitKaydet();
    void numaralarTekrarKullanilmaz_data() { kxMotorSatirlari(); }
    void numaralarTekrarKullanilmaz();
    void dosyaKurallari_data() { kxMotorSatirlari(); }
    void dosyaKurallari();
    void calistirmaHatalariKaydedilir_data() { kxMotorSatirlari(); }
    void calistirmaHatalariKaydedilir();
    void acmaHatalariFirlatilir_data() { kxMotorSatirlari(); }
    void acmaHatalariFirlatilir();
    void sorguYenile_data() { kxMotorSatirlari(); }
    void sorguYenile();
    void sonKayitNo_data() { kxMotorSatirlari(); }
    void sonKayitNo();
    void baglantiKapaliyken();
    void kayitDurumIslemi();
};

void TstSqlYardimci::alanListesi_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("haric");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("düz") << ""
                         << "ID"
                         << "UrunAdi,Fiyati";
    QTest::newRow(":") << ":"
                       << "ID"
                       << ":UrunAdi,:Fiyati";
    // With "::" each name becomes an assignment to its own placeholder, which is the shape of an
    // UPDATE's SET list.
    QTest::newRow("::") << "::"
                        << "ID"
                        << "UrunAdi=:UrunAdi,Fiyati=:Fiyati";
    QTest::newRow("başka önek") << "t."
                                << "ID"
                                << "t.UrunAdi,t.Fiyati";
    // The excluded name is matched case-sensitively: "id" does not drop "ID", so all three
    // non-empty names stay.
    QTest::newRow("harf büyüklüğü sayılır") << ""
                                            << "id"
                                            << "ID,UrunAdi,Fiyati";
}

void TstSqlYardimci::alanListesi() KX_KORUMALI
{
    QFETCH(QString, bicim);
    QFETCH(QString, haric);
    // liste starts non-empty, which proves that kxAlanListesi replaces the output rather than
    // appending to it.
    QString liste = "eski";
    // The empty name in the input is missing from every expected result, and "," is the separator.
    kxAlanListesi({"ID", "UrunAdi", "", "Fiyati"}, ",", bicim, haric, liste);
    QTEST(liste, "beklenen");
}
KX_KORUMA_SONU

void TstSqlYardimci::kayitKaydet() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    // The time is 13 ms before midnight, so rounding to whole seconds would move the value into
    // the next day and break the millisecond comparison below.
    const QDateTime an(QDate(2024, 3, 1), QTime(23, 59, 59, 987));
    const QStringList adlar{"Tarih",       "Aciklama",     "AraToplam", "IndirimTutari",
                            "GenelToplam", "TahsilatTipi", "EvrakTuru"};
    const int id1 =
        kxKayitKaydet("tblEvraklar", "ID", 0, adlar, {an, "Masa 4", 100.5, 0.5, 100.0, "Nakit", "Satış"});
    // The second insert has a null Aciklama and integer amounts, and must still get the very next
    // number.
    const int id2 = kxKayitKaydet("tblEvraklar", "ID", 0, adlar, {an, QVariant(), 1, 0, 1, "Diğer", "Satış"});
    QVERIFY(id1 > 0);
    QCOMPARE(id2, id1 + 1);

    // A nonzero ID updates only the two named columns and returns that same ID. The apostrophe in
    // "O'Neil" must come back intact.
    QCOMPARE(kxKayitKaydet("tblEvraklar", "ID", id1, {"Aciklama", "GenelToplam"}, {"O'Neil", 90.25}), id1);
    // A row that is gone (deleted by another till) is no save.
    QVERIFY_THROWS_EXCEPTION(KxKayitBulunamadi,
                             kxKayitKaydet("tblEvraklar", "ID", 999999, {"Aciklama"}, {"yok"}));

    KxSorgu s;
    QVERIFY(kxSQLDegerlerleAc(s, "SELECT * FROM tblEvraklar WHERE ID = :ID", {id1}));
    QCOMPARE(s.deger("Aciklama").toString(), QString("O'Neil"));
    QCOMPARE(s.deger("GenelToplam").toDouble(), 90.25);
    // TahsilatTipi was not part of the update, so it keeps its inserted value.
    QCOMPARE(s.deger("TahsilatTipi").toString(), QString("Nakit"));
    QCOMPARE(s.deger("Tarih").toDateTime(), an); // to the millisecond, the till's local time
    // Field names come back as the schema spells them on both engines.
    QVERIFY(s.alanAdlari().contains("IndirimTutari"));
    // A bound date finds the stored one.
    QVERIFY(kxSQLDegerlerleAc(s, "SELECT COUNT(*) FROM tblEvraklar WHERE Tarih >= :a AND Tarih < :b",
                              {an.addMSecs(-1), an.addMSecs(1)}));
    // Both rows were saved with the same timestamp, so the window of 1 ms on either side counts 2.
    QCOMPARE(s.deger(0, 0).toInt(), 2);
    // A whole run of successful calls leaves the last-error text empty.
    QCOMPARE(kxSonHata(), QString());
}
KX_KORUMA_SONU

void TstSqlYardimci::numaralarTekrarKullanilmaz() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    for (const QString tablo : {"tblEvraklar", "tblDosya"}) {
        // For tblDosya the written column is TabloAdi instead of Aciklama.
        const QString alan = tablo == "tblDosya" ? "TabloAdi" : "Aciklama";
        kxKayitKaydet(tablo, "ID", 0, {alan}, {"a"});
        const int son = kxKayitKaydet(tablo, "ID", 0, {alan}, {"b"});
        QString hata;
        // nullptr means no KxSorgu of the caller is used, and errors land in hata. After this
        // delete the highest remaining ID is son − 1, so an engine that handed out max(ID) + 1
        // would give son again instead of son + 1.
        kxSQLDegerlerleCalistir(nullptr, "DELETE FROM " + tablo + " WHERE ID = :ID", {son}, hata);
        QCOMPARE(hata, QString());
        // The deleted last receipt's number never goes to the next sale.
        QCOMPARE(kxKayitKaydet(tablo, "ID", 0, {alan}, {"c"}), son + 1);
    }
}
KX_KORUMA_SONU

void TstSqlYardimci::dosyaKurallari() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    // A separate working folder is made current and holds a decoy "urun.png", so a save that
    // looked in the working folder for a bare name would store the wrong bytes. The old folder is
    // set back at the end of the case.
    const QString calisma = vt.ortam().klasor() + "calisma/";
    QDir().mkpath(calisma);
    const QString eski = QDir::currentPath();
    QDir::setCurrent(calisma);
    auto yaz = [](const QString &yol, const QByteArray &icerik) {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    };
    // kaynak is the real file. Its content "verilen yol" is what every path-based save below must
    // store.
    const QString kaynak = vt.ortam().klasor() + "Resimler/urun.png";
    QDir().mkpath(vt.ortam().klasor() + "Resimler");
    yaz(kaynak, "verilen yol");
    const QStringList adlar{"TabloAdi", "TabloID", "DosyaAdi", "Dosya"};
    // kaydet always passes kaynak as the Dosya value and varies only DosyaAdi, so the stored bytes
    // show which file the save read.
    auto kaydet = [&](int id, const QString &dosyaAdi) {
        return kxKayitKaydet("tblDosya", "ID", id, adlar, {"tblUrunler", 7, dosyaAdi, kaynak});
    };
    // icerik returns "DosyaAdi=content" for one row: the stored name, "=", then the stored bytes
    // decoded as UTF-8.
    auto icerik = [](int id) -> QString {
        KxSorgu s;
        kxSQLDegerlerleAc(s, "SELECT DosyaAdi, Dosya FROM tblDosya WHERE ID = :ID", {id});
        return s.deger("DosyaAdi").toString() + "=" + QString::fromUtf8(s.deger("Dosya").toByteArray());
    };

    // Always the file named, never a same-named one of the working folder or "_Takas".
    yaz(kxTakasKlasoru() + "urun.png", "takas");
    yaz(calisma + "urun.png", "calisma");
    // A Windows-style full path in DosyaAdi is stored as its last part only, "urun.png".
    const int a = kaydet(0, "C:\\Resimler\\urun.png");
    QCOMPARE(icerik(a), QString("urun.png=verilen yol"));
    // A bare name, both on insert and on update of row a, still reads kaynak and not either decoy
    // of the same name.
    QCOMPARE(icerik(kaydet(0, "urun.png")), QString("urun.png=verilen yol"));
    QCOMPARE(icerik(kaydet(a, "urun.png")), QString("urun.png=verilen yol"));
    // Selvio.ZIP exists only in the working folder, yet the stored bytes are still kaynak's.
    yaz(calisma + "Selvio.ZIP", "arsiv");
    QCOMPARE(icerik(kaydet(a, "Selvio.ZIP")), QString("Selvio.ZIP=verilen yol"));
    // Bytes already read go in as they are.
    kxKayitKaydet("tblDosya", "ID", a, adlar, {"tblUrunler", 7, "kopya.png", QByteArray("okunmus")});
    QCOMPARE(icerik(a), QString("kopya.png=okunmus"));
    // A missing file is an error of the save.
    const QVariantList eksik{QString("t"), 1, QString("x.png"), QString(calisma + "yok")};
    QVERIFY_THROWS_EXCEPTION(KxHata, kxKayitKaydet("tblDosya", "ID", a, adlar, eksik));
    QDir::setCurrent(eski);
}
KX_KORUMA_SONU

void TstSqlYardimci::calistirmaHatalariKaydedilir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    KxSorgu s;
    QString hata;
    // A failing statement puts its error text into both hata and kxSonHata.
    kxSQLCalistir(s, "UPDATE yokTablo SET a = 1", hata);
    QVERIFY(!hata.isEmpty());
    QCOMPARE(kxSonHata(), hata);
    // An empty statement is no error. It clears both hata and the last error left by the call
    // before.
    kxSQLCalistir(s, "", hata);
    QCOMPARE(hata, QString());
    QCOMPARE(kxSonHata(), QString());

    // One value too many: recorded, and nothing runs.
    kxSQLDegerlerleCalistir(&s, "INSERT INTO tblUrunler(UrunAdi) VALUES (:UrunAdi)", {"Su", "fazla"}, hata);
    QVERIFY(!hata.isEmpty());
    QCOMPARE(kxSonHata(), hata);
    QVERIFY(kxSorguAc(s, "SELECT COUNT(*) FROM tblUrunler"));
    QCOMPARE(s.deger(0, 0).toInt(), 0);

    // Several statements in one text, as the upgrade scripts are sent.
    kxSQLCalistir(
        s, "INSERT INTO tblUrunler(UrunAdi) VALUES ('a');\nINSERT INTO tblUrunler(UrunAdi) VALUES ('b');",
        hata);
    QCOMPARE(hata, QString());
    // A SELECT run through the execute helper leaves its rows readable.
    kxSQLDegerlerleCalistir(nullptr, "SELECT 1", {}, hata);
    // Rows 'a' and 'b' came from the multi-statement insert. The strict > against the bound 'a'
    // leaves one row, 'b'.
    kxSQLDegerlerleCalistir(&s, "SELECT UrunAdi FROM tblUrunler WHERE UrunAdi > :x ORDER BY UrunAdi", {"a"},
                            hata);
    QCOMPARE(hata, QString());
    QCOMPARE(s.kayitSayisi(), 1);
    QCOMPARE(s.deger("UrunAdi").toString(), QString("b"));
}
KX_KORUMA_SONU

void TstSqlYardimci::acmaHatalariFirlatilir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    KxSorgu s;
    // The open helpers throw KxHata on failure, while the execute helpers above only fill hata.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSorguAc(s, "SELECT * FROM yokTablo"));
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSelectAc(s, "yokTablo", "", "", ""));
    const QVariantList fazla{1, 2};
    // Two values for one placeholder is an open error as well.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSQLDegerlerleAc(s, "SELECT :a", fazla));

    struct Durum
    {
        const char *sql;
        bool pozitif;
        bool beklenen;
    };
    // Traced from the table. Without pozitif, the result is true when a first row exists and its
    // first value is not NULL: 0 gives true, while NULL or no row gives false. With pozitif, 0
    // also gives false and 5 gives true.
    const Durum durumlar[] = {
        {"SELECT 0", true, false},
        {"SELECT 0", false, true},
        {"SELECT NULL", false, false},
        {"SELECT NULL", true, false},
        {"SELECT 5", true, true},
        {"SELECT ID FROM tblUrunler WHERE 1 = 0", true, false},
        {"SELECT ID FROM tblUrunler WHERE 1 = 0", false, false},
    };
    for (const Durum &d : durumlar)
        QVERIFY2(kxSorguAc(s, d.sql, d.pozitif) == d.beklenen, d.sql);

    kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "Grubu"}, {"Çay", "İçecek"});
    kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "Grubu"}, {"Su", "İçecek"});
    // Both rows share Grubu 'İçecek', so grouping on it yields one row.
    QVERIFY(kxSelectAc(s, "tblUrunler", "Grubu = 'İçecek'", "Grubu", "Grubu"));
    QCOMPARE(s.kayitSayisi(), 1);

    // With empty SQL the new query stays closed. With SQL it comes back already holding both rows.
    // reset deletes the first query before taking the second.
    QScopedPointer<KxSorgu> y(kxYeniSorgu(nullptr, "", true));
    QVERIFY(!y->acik());
    y.reset(kxYeniSorgu(nullptr, "SELECT UrunAdi FROM tblUrunler ORDER BY ID", true));
    QCOMPARE(y->kayitSayisi(), 2);
}
KX_KORUMA_SONU

void TstSqlYardimci::sorguYenile() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    // Seven products with SiraNo 1 to 7, read ordered by SiraNo, so row index k holds SiraNo k +
    // 1.
    for (int i = 1; i <= 7; ++i)
        kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "SiraNo"}, {QString("Ürün %1").arg(i), i});
    KxSorgu s;
    s.sqlAta("SELECT ID, SiraNo FROM tblUrunler ORDER BY SiraNo");
    QSignalSpy kaydirma(&s, &KxVeriKumesi::kayitDegisti);
    // Refreshing a query that was never opened emits kayitDegisti exactly once and lands on row 0.
    kxSorguYenile(s);
    QCOMPARE(kaydirma.size(), 1);
    QCOMPARE(s.kayitNo(), 0);
    // From index 4 (SiraNo 5), a refresh reopens the query and returns to the same index, again
    // with a single signal.
    s.git(4);
    kaydirma.clear();
    kxSorguYenile(s);
    QCOMPARE(kaydirma.size(), 1);
    QCOMPARE(s.kayitNo(), 4);
    QCOMPARE(s.deger("SiraNo").toInt(), 5);

    // The list lost rows at its end: the query still stands on a valid row.
    s.son();
    QString hata;
    kxSQLDegerlerleCalistir(nullptr, "DELETE FROM tblUrunler WHERE SiraNo > :n", {5}, hata);
    kxSorguYenile(s);
    QCOMPARE(s.kayitNo(), 4);

    // A failing reread still ends with the after-scroll signal and lets the error through.
    s.sqlAta("SELECT * FROM yokTablo");
    kaydirma.clear();
    QVERIFY_THROWS_EXCEPTION(KxHata, kxSorguYenile(s));
    QCOMPARE(kaydirma.size(), 1);
    QVERIFY(!s.kaydirmaBildirimiDurdu());
}
KX_KORUMA_SONU

void TstSqlYardimci::sonKayitNo() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    const QDateTime gun(QDate(2024, 5, 6), QTime(10, 0));
    // On an empty table the result is 0.
    QCOMPARE(kxSonKayitNo("tblEvraklar", "ID", "", {}), 0);
    const int a = kxKayitKaydet("tblEvraklar", "ID", 0, {"Tarih"}, {gun});
    kxKayitKaydet("tblEvraklar", "ID", 0, {"Tarih"}, {gun.addDays(1)});
    // With no filter column the result is the highest ID, a + 1. Filtered on Tarih equal to gun,
    // it is a, because the second row is a day later.
    QCOMPARE(kxSonKayitNo("tblEvraklar", "ID", "", {}), a + 1);
    QCOMPARE(kxSonKayitNo("tblEvraklar", "ID", "Tarih", gun), a);
}
KX_KORUMA_SONU

void TstSqlYardimci::baglantiKapaliyken() KX_KORUMALI
{
    TestOrtami ortam;
    TDM dm;
    // The main connection is looked up without opening it and then closed, so every helper below
    // meets a closed connection.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    KxSorgu s;
    s.sqlAta("SELECT :a");
    // kxDegerlerleAc returns false here rather than throwing, and leaves s closed.
    QVERIFY(!kxDegerlerleAc(s, {1}));
    QVERIFY(!s.acik());
    try {
        // The save must throw KxHata whose message says the connection is not open. Reaching QFAIL
        // means the save returned normally.
        kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi"}, {"Su"});
        QFAIL("a save without a connection must fail");
    } catch (const KxHata &h) {
        QVERIFY(h.mesaj().contains("bağlantısı açık değil"));
    }
}
KX_KORUMA_SONU

void TstSqlYardimci::kayitDurumIslemi() KX_KORUMALI
{
    KxVeriKumesi t;
    t.alanlariTanimla({"UrunID"});
    t.ac();
    QSignalSpy gonderim(&t, &KxVeriKumesi::gonderildi);
    // Before durumAta the call returns false and gonderildi is not emitted.
    QVERIFY(!kxKayitDurumIslemi(t));
    QCOMPARE(gonderim.size(), 0);
    // In Duzenle the call returns true, emits gonderildi once and leaves the set in Gozat.
    t.durumAta(KxVeriKumesi::Duzenle);
    QVERIFY(kxKayitDurumIslemi(t));
    QCOMPARE(t.durum(), KxVeriKumesi::Gozat);
    QCOMPARE(gonderim.size(), 1);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstSqlYardimci)
#include "tst_sqlyardimci.moc"
