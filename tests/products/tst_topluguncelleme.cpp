#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/ui/kxuygulama.h"
#include "products/bilgileriguncelle.h"
#include "products/topluguncelleme.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/olaydongusu.h"
#include "tests/support/ui/ekrandenetimi.h"

#include "core/text/barkod.h"
#include "core/text/para.h"
#include "core/ui/formbaglama.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

struct Urun
{
    QVariant fiyati = 10.0;
    QString barkodu;
    QString grubu = QStringLiteral("GIDA");
    QString birimi = QStringLiteral("ADET");
    QString tip;
    QString goster = QStringLiteral("E");
    int siraNo = 0;
};

int urunEkle(const Urun &u)
{
    KxSorgu s;
    s.sqlAta(
        "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi, OtomatikBarkod, Goster, SiraNo)"
        " VALUES ('Ürün', :f, :b, :g, :bi, :t, :go, :s) RETURNING ID");
    const QVariantList degerler = {u.fiyati, u.barkodu, u.grubu, u.birimi, u.tip, u.goster, u.siraNo};
    for (int i = 0; i < degerler.size(); ++i)
        s.parametreAta(i, degerler.at(i));
    s.ac();
    return s.deger(0, 0).toInt();
}

QVariant alan(int id, const QString &ad)
{
    KxSorgu s;
    s.sqlAta("SELECT " + ad + " FROM tblUrunler WHERE ID=:id");
    s.parametreAta(0, id);
    s.ac();
    return s.deger(0, 0);
}

QStringList alanlar(const QList<int> &idler, const QString &ad)
{
    QStringList sonuc;
    for (const int id : idler)
        sonuc << alan(id, ad).toString();
    return sonuc;
}

QList<int> sayilar(const QList<int> &idler, const QString &ad)
{
    QList<int> sonuc;
    for (const int id : idler)
        sonuc << alan(id, ad).toInt();
    return sonuc;
}

} // namespace

class TstTopluGuncelleme : public QObject
{
    Q_OBJECT

private slots:
    void fiyatlar_data();
    void fiyatlar();
    void fiyatKurali_data() { kxMotorSatirlari(); }
    void fiyatKurali();
    void uzunListeninFiyatlari_data() { kxMotorSatirlari(); }
    void uzunListeninFiyatlari();
    void sabitAlanlar_data() { kxMotorSatirlari(); }
    void sabitAlanlar();
    void siraliNumaralar_data() { kxMotorSatirlari(); }
    void siraliNumaralar();
    void siraNoYaziDegil();
    void gecersizFiyatReddedilir_data() { kxMotorSatirlari(); }
    void gecersizFiyatReddedilir();
    void hataHepsiniGeriAlir_data() { kxMotorSatirlari(); }
    void hataHepsiniGeriAlir();
    void baskaKasaninFiyatiEzilmez();
    void pencere();
    void pencereEkraniTutmaz_data() { kxMotorSatirlari(); }
    void pencereEkraniTutmaz();
    void ekranGoruntusu();
};

void TstTopluGuncelleme::fiyatlar_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<double>("yuzde");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QVariantList>("onceki");
    QTest::addColumn<QList<double>>("sonraki");
    for (const auto &motor : kxTestMotorlari()) {
        const auto satir = [&motor](const char *durum) -> QTestData & {
            return QTest::addRow("%s, %s", motor.first, durum) << int(motor.second);
        };
        satir("yüzde 10") << 10.0 << 0.0 << QVariantList{0.0, 5.0, 12.5} << QList<double>{0, 5.5, 13.75};
        satir("yüzde -10") << -10.0 << 0.0 << QVariantList{12.5} << QList<double>{11.25};
        satir("yüzde sonra tutar") << 10.0 << 1.0 << QVariantList{10.0} << QList<double>{12};
        satir("sıfır fiyata tutar") << 0.0 << 2.0 << QVariantList{0.0, QVariant()} << QList<double>{2, 2};
        satir("sıfır fiyata yüzde") << 10.0 << 0.0 << QVariantList{0.0} << QList<double>{0};
        // Rounded to kuruş: 19,99 + %10 is 21,989, never stored as 21.988999999999997.
        satir("kuruşa yuvarlanır") << 10.0 << 0.0 << QVariantList{19.99, 0.05} << QList<double>{21.99, 0.06};
        satir("tutar da yuvarlanır") << 0.0 << 0.1 << QVariantList{0.2} << QList<double>{0.3};
        satir("sıfıra iner") << 0.0 << -2.0 << QVariantList{2.0} << QList<double>{0};
    }
}

void TstTopluGuncelleme::fiyatlar() KX_KORUMALI
{
    QFETCH(double, yuzde);
    QFETCH(double, tutar);
    QFETCH(QVariantList, onceki);
    QFETCH(QList<double>, sonraki);
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    QList<int> idler;
    for (const QVariant &f : onceki) {
        Urun u;
        u.fiyati = f;
        idler << urunEkle(u);
    }
    const int disarida = urunEkle(Urun{});
    KxTopluGuncelleme g;
    g.yuzde = yuzde;
    g.tutar = KxKurus::liradanYaDaSifir(tutar);
    kxBilgileriGuncelle(idler, g);
    for (int i = 0; i < idler.size(); ++i)
        QVERIFY2(alan(idler.at(i), "Fiyati").toDouble() == sonraki.at(i),
                 qPrintable(alan(idler.at(i), "Fiyati").toString()));
    QCOMPARE(alan(disarida, "Fiyati").toDouble(), 10.0);
}
KX_KORUMA_SONU

// A list longer than one statement's worth of IDs: every listed product's price changes, in each part
// of the list, and no other product's.
// The rule over seeded random prices, percentages and amounts, as the till's own kuruş arithmetic
// gives it: a positive price moves by the percentage of it rounded once to kuruş (halves away from
// zero), 0 keeps 0 under a percentage, then the amount; every listed product, only them. A change that
// would take a price out of range refuses the whole update.
void TstTopluGuncelleme::fiyatKurali() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    QRandomGenerator rastgele(20261213);
    QList<int> idler;
    QList<KxKurus> fiyatlar;
    QStringList satirlar;
    for (int i = 0; i < 300; ++i) {
        // Small prices often, where rounding shows; now and then the till's limit.
        const qint64 kurus = i % 50 == 0   ? 0
                             : i % 61 == 0 ? kxAzamiFiyatKurus.kurus()
                             : i % 3 == 0  ? rastgele.bounded(1, 200)
                                           : rastgele.bounded(1, 5000000);
        fiyatlar << KxKurus::kurustan(kurus);
        satirlar << QString("('Ürün %1', %2)").arg(i).arg(KxKurus::kurustan(kurus).noktaliMetin());
    }
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati) VALUES " + satirlar.join(", "));
    {
        KxSorgu s;
        s.sqlAta("SELECT ID FROM tblUrunler ORDER BY ID");
        s.ac();
        for (int r = 0; r < s.kayitSayisi(); ++r)
            idler << s.deger(r, 0).toInt();
    }
    int uygulanan = 0;
    for (int tur = 0; tur < 12; ++tur) {
        // A random part of the products, in a random order.
        QList<int> liste;
        QList<int> yerler;
        for (int i = 0; i < idler.size(); ++i) {
            // The products at the limit are listed in every fourth turn: those turns are refused.
            const bool sinirda = fiyatlar.at(i) == kxAzamiFiyatKurus;
            // Every fourth turn lists the whole table, lowering prices: it is found without a list.
            if (tur % 4 == 0 || (rastgele.bounded(3) != 0 && (!sinirda || tur % 4 == 1)))
                yerler << i;
        }
        std::shuffle(yerler.begin(), yerler.end(), std::mt19937(tur));
        for (const int y : std::as_const(yerler))
            liste << idler.at(y);
        KxTopluGuncelleme g;
        const qint64 yuzdeYuzde = tur % 4 == 3   ? 0
                                  : tur % 4 == 0 ? rastgele.bounded(-5000, 0)
                                                 : rastgele.bounded(-9999, 50000);
        g.yuzde = double(yuzdeYuzde) / 100;
        g.tutar = KxKurus::kurustan(tur % 4 == 2 || tur % 4 == 0 ? 0 : rastgele.bounded(-500, 500));
        QList<KxKurus> beklenen = fiyatlar;
        bool gecerli = true;
        for (const int y : std::as_const(yerler)) {
            KxKurus f = fiyatlar.at(y);
            if (yuzdeYuzde != 0 && f > KxKurus())
                f += kxYuzdesi(f, yuzdeYuzde);
            f += g.tutar;
            gecerli = gecerli && kxFiyatGecerli(f);
            beklenen[y] = f;
        }
        bool reddedildi = false;
        try {
            kxBilgileriGuncelle(liste, g);
        } catch (const KxHata &h) {
            reddedildi = true;
            QVERIFY2(h.mesaj().startsWith("Bu güncelleme "), qPrintable(h.mesaj()));
        }
        QCOMPARE(reddedildi, !gecerli);
        if (gecerli) {
            fiyatlar = beklenen;
            ++uygulanan;
        }
        for (int i = 0; i < idler.size(); ++i)
            QVERIFY2(alan(idler.at(i), "Fiyati").toDouble() == fiyatlar.at(i).lira(),
                     qPrintable(QString("tur %1, ürün %2: %3 yerine %4")
                                    .arg(tur)
                                    .arg(i)
                                    .arg(alan(idler.at(i), "Fiyati").toString())
                                    .arg(fiyatlar.at(i).lira())));
    }
    QVERIFY2(uygulanan >= 6, qPrintable(QString::number(uygulanan)));
}
KX_KORUMA_SONU

void TstTopluGuncelleme::uzunListeninFiyatlari() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const int disarida = urunEkle(Urun{});
    KxSorgu ekle;
    ekle.sqlAta("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                "INSERT INTO tblUrunler (UrunAdi, Fiyati) SELECT 'Ürün', 10 FROM n");
    ekle.calistir();
    KxSorgu oku;
    oku.sqlAta("SELECT ID FROM tblUrunler WHERE ID<>:id ORDER BY ID DESC");
    oku.parametreAta(0, disarida);
    oku.ac();
    QList<int> idler;
    for (int r = 0; r < oku.kayitSayisi(); ++r)
        idler << oku.deger(r, 0).toInt();
    QCOMPARE(idler.size(), 1100);
    KxTopluGuncelleme g;
    g.yuzde = 10;
    kxBilgileriGuncelle(idler, g);
    QCOMPARE(kxTestSayisi("SELECT COUNT(*) FROM tblUrunler WHERE Fiyati = 11"), 1100);
    QCOMPARE(alan(disarida, "Fiyati").toDouble(), 10.0);
}
KX_KORUMA_SONU

// Group, unit, type, order number and the sales-screen flag: "*" empties, an empty box leaves alone,
// only listed products change.
void TstTopluGuncelleme::sabitAlanlar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    Urun u;
    u.tip = "EAN-13";
    u.siraNo = 4;
    const QList<int> idler = {urunEkle(u), urunEkle(u)};
    const int disarida = urunEkle(u);

    KxTopluGuncelleme g;
    g.grubu = "*";
    g.birimi = "KG";
    g.siraNo = "*";
    g.goster = 1;
    kxBilgileriGuncelle(idler, g);
    QCOMPARE(alanlar(idler, "Grubu"), QStringList({"", ""}));
    QCOMPARE(alanlar(idler, "Birimi"), QStringList({"KG", "KG"}));
    QCOMPARE(alanlar(idler, "OtomatikBarkod"), QStringList({"EAN-13", "EAN-13"}));
    QCOMPARE(sayilar(idler, "SiraNo"), QList<int>({0, 0}));
    QCOMPARE(alanlar(idler, "Goster"), QStringList({"H", "H"}));
    QCOMPARE(alan(disarida, "Grubu").toString(), "GIDA");
    QCOMPARE(alan(disarida, "Goster").toString(), "E");

    KxTopluGuncelleme h; // everything left alone but the type and the flag
    h.barkodTipi = "*";
    h.goster = 0;
    kxBilgileriGuncelle(idler, h);
    QCOMPARE(alanlar(idler, "OtomatikBarkod"), QStringList({"", ""}));
    QCOMPARE(alanlar(idler, "Goster"), QStringList({"E", "E"}));
    QCOMPARE(alanlar(idler, "Birimi"), QStringList({"KG", "KG"}));

    kxBilgileriGuncelle(idler, KxTopluGuncelleme{});
    QCOMPARE(alanlar(idler, "Goster"), QStringList({"E", "E"}));
}
KX_KORUMA_SONU

// Running order numbers and barcodes follow the list's order, not the IDs'.
void TstTopluGuncelleme::siraliNumaralar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    Urun u;
    u.tip = "DİĞER";
    const int a = urunEkle(u), b = urunEkle(u), c = urunEkle(u);
    const QList<int> liste = {c, a, b};

    // Another product holds the second code (in other letter case it would count the same).
    Urun baska;
    baska.barkodu = kxEANKontrolHanesi("869123400002");
    const int disarida = urunEkle(baska);

    KxTopluGuncelleme g;
    g.siraNoToplu = "5";
    g.barkod = "8691234000011"; // a full EAN-13: its check digit is renewed for each code
    g.barkodTipiToplu = "EAN-13";
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(sayilar(liste, "SiraNo"), QList<int>({5, 6, 7}));
    QCOMPARE(alanlar(liste, "Barkodu"),
             QStringList({kxEANKontrolHanesi("869123400001"), kxEANKontrolHanesi("869123400003"),
                          kxEANKontrolHanesi("869123400004")}));
    QCOMPARE(alanlar(liste, "OtomatikBarkod"), QStringList({"EAN-13", "EAN-13", "EAN-13"}));
    QCOMPARE(alan(disarida, "Barkodu").toString(), baska.barkodu);

    // Running again from the same start: the listed products' own codes are free to take again.
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(alan(liste.at(0), "Barkodu").toString(), kxEANKontrolHanesi("869123400001"));

    // Other types run as typed, skipping used codes whatever their letter case.
    g = {};
    g.barkod = "ab8";
    g.barkodTipiToplu = "CODE39";
    KxSorgu s;
    s.sqlAta("UPDATE tblUrunler SET Barkodu='AB9' WHERE ID=:id");
    s.parametreAta(0, disarida);
    s.calistir();
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(alanlar(liste, "Barkodu"), QStringList({"ab8", "ab10", "ab11"}));

    // A first EAN code of the wrong length is refused before anything changes.
    g = {};
    g.barkod = "2700001";
    g.barkodTipiToplu = "EAN-13";
    g.grubu = "YENİ";
    QVERIFY_THROWS_EXCEPTION(KxHata, kxBilgileriGuncelle(liste, g));
    QCOMPARE(alanlar(liste, "Barkodu"), QStringList({"ab8", "ab10", "ab11"}));
    QCOMPARE(alan(liste.at(0), "Grubu").toString(), "GIDA");

    g = {};
    g.siraNoToplu = "098";
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(sayilar(liste, "SiraNo"), QList<int>({98, 99, 100}));

    // "*" without a type only clears the barcodes; with a type the type is stored first.
    g = {};
    g.barkod = "*";
    kxBilgileriGuncelle({a}, g);
    QCOMPARE(alan(a, "Barkodu").toString(), "");
    QCOMPARE(alan(a, "OtomatikBarkod").toString(), "CODE39"); // from the running codes above
    g.barkodTipiToplu = "CODE39";
    kxBilgileriGuncelle({b}, g);
    QCOMPARE(alan(b, "Barkodu").toString(), "");
    QCOMPARE(alan(b, "OtomatikBarkod").toString(), "CODE39");
}
KX_KORUMA_SONU

// An order number that is not a whole number is refused before anything changes, with the reason.
void TstTopluGuncelleme::siraNoYaziDegil() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Urun u;
    u.siraNo = 3;
    const QList<int> idler = {urunEkle(u), urunEkle(u)};
    KxTopluGuncelleme g;
    g.siraNo = "1a";
    g.grubu = "YENİ";
    try {
        kxBilgileriGuncelle(idler, g);
        QFAIL("not refused");
    } catch (const KxHata &h) {
        QVERIFY(h.mesaj().contains("1a"));
    }
    QCOMPARE(sayilar(idler, "SiraNo"), QList<int>({3, 3}));
    QCOMPARE(alanlar(idler, "Grubu"), QStringList({"GIDA", "GIDA"}));

    g.siraNo = " 12 ";
    kxBilgileriGuncelle(idler, g);
    QCOMPARE(sayilar(idler, "SiraNo"), QList<int>({12, 12}));
    QCOMPARE(alan(idler.at(0), "SiraNo").typeId(), QMetaType::LongLong);
}
KX_KORUMA_SONU

// Prices that would go below 0 or above the till's limit: nothing changes, the text counts the
// products and names the first few.
void TstTopluGuncelleme::gecersizFiyatReddedilir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    QList<int> idler;
    for (int i = 0; i < 8; ++i) {
        Urun u;
        u.fiyati = i < 7 ? 2.0 : 50.0;
        idler << urunEkle(u);
    }
    KxTopluGuncelleme g;
    g.tutar = KxKurus::kurustan(-300);
    g.grubu = "YENİ";
    try {
        kxBilgileriGuncelle(idler, g);
        QFAIL("not refused");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().contains("7 ürün") && h.mesaj().contains("'Ürün'"), qPrintable(h.mesaj()));
    }
    QCOMPARE(alan(idler.at(7), "Fiyati").toDouble(), 50.0);
    QCOMPARE(alan(idler.at(0), "Grubu").toString(), "GIDA");

    g = {};
    g.yuzde = 100000000;
    QVERIFY_THROWS_EXCEPTION(KxHata, kxBilgileriGuncelle(idler, g));
    QCOMPARE(alan(idler.at(7), "Fiyati").toDouble(), 50.0);
}
KX_KORUMA_SONU

// A statement the database refuses half-way rolls back what the update had already written.
void TstTopluGuncelleme::hataHepsiniGeriAlir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QList<int> idler = {urunEkle(Urun{}), urunEkle(Urun{})};
    KxSorgu s;
    // The second product's group change fails in the database.
    s.sqlAta(motor == int(KxMotor::SQLite)
                 ? QString("CREATE TRIGGER trRed BEFORE UPDATE OF Grubu ON tblUrunler WHEN NEW.ID=" +
                           QString::number(idler.at(1)) +
                           " BEGIN SELECT RAISE(ABORT, 'grup reddedildi'); END")
                 : QString("CREATE FUNCTION fnRed() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF NEW.ID=" +
                           QString::number(idler.at(1)) +
                           " THEN RAISE EXCEPTION 'grup reddedildi'; END IF; RETURN NEW; END$$"));
    s.topluCalistir();
    if (motor != int(KxMotor::SQLite)) {
        s.sqlAta("CREATE TRIGGER trRed BEFORE UPDATE OF Grubu ON tblUrunler FOR EACH ROW EXECUTE FUNCTION "
                 "fnRed()");
        s.topluCalistir();
    }
    KxTopluGuncelleme g;
    g.yuzde = 10;
    g.grubu = "YENİ";
    try {
        kxBilgileriGuncelle(idler, g);
        QFAIL("not refused");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().contains("grup reddedildi"), qPrintable(h.mesaj()));
    }
    QCOMPARE(alanlar(idler, "Grubu"), QStringList({"GIDA", "GIDA"}));
    QCOMPARE(alan(idler.at(0), "Fiyati").toDouble(), 10.0);
}
KX_KORUMA_SONU

// Another till changes a listed product's price while the update runs (it holds the row until the
// update has read the old price): its price stays, and the update fails whole instead of writing a price
// worked out from the old one.
void TstTopluGuncelleme::baskaKasaninFiyatiEzilmez() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    const QList<int> idler = {urunEkle(Urun{}), urunEkle(Urun{})};
    KxTabloTutucu tutucu({QStringLiteral("BEGIN"),
                          QStringLiteral("UPDATE tblUrunler SET Fiyati=12 WHERE ID=%1").arg(idler.at(1))},
                         500);
    KxTopluGuncelleme g;
    g.yuzde = 10;
    bool reddedildi = false;
    try {
        kxBilgileriGuncelle(idler, g);
    } catch (const KxHata &h) {
        reddedildi = true;
        QVERIFY2(h.mesaj().startsWith("Güncelleme yapılamadı, hiçbir değişiklik kaydedilmedi."),
                 qPrintable(h.mesaj()));
    }
    tutucu.bitir();
    QVERIFY(tutucu.tutuyor());
    QVERIFY(reddedildi);
    QCOMPARE(alan(idler.at(1), "Fiyati").toDouble(), 12.0);
    QCOMPARE(alan(idler.at(0), "Fiyati").toDouble(), 10.0);
}
KX_KORUMA_SONU

// The window asks first: No keeps the form open and changes nothing; Yes applies what the boxes hold
// and closes.
void TstTopluGuncelleme::pencere() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int id = urunEkle(Urun{});
    TBilgileriGuncelle::UrunIDListesiAta({id});
    TBilgileriGuncelle form;
    QCOMPARE(form.urunIDListesi(), QList<int>({id}));
    form.show();

    // Untouched inputs ask for nothing.
    const KxTopluGuncelleme bos = form.secimler();
    QVERIFY(bos.grubu.isEmpty() && bos.barkod.isEmpty() && bos.siraNo.isEmpty());
    QCOMPARE(bos.goster, 2);
    QCOMPARE(bos.yuzde, 0.0);

    // A typed number: "12.5" is 12,5 %, never 125 %; text that does not read is refused at its box.
    form.ceKdvOrani->hamAta("12.5");
    QCOMPARE(form.secimler().yuzde, 12.5);
    form.ceKdvOrani->hamAta("1.2.5");
    form.cbGrubu->setEditText("İÇECEK");
    form.btnGuncelleClick();
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin, QString("Geçerli bir sayı giriniz !"));
    form.ceKdvOrani->hamAta("10");
    form.ceFiyat->hamAta("10000000");
    form.btnGuncelleClick();
    QVERIFY(DiyalogKancasi::sorulanlar().constLast().metin.startsWith("Tutar en çok 9.999.999,99"));
    // An amount or a rate finer than two decimals is refused, not rounded unseen.
    form.ceFiyat->hamAta("1,005");
    form.btnGuncelleClick();
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin,
             QString("Tutar en çok iki ondalık haneyle girilir !"));
    form.ceFiyat->hamAta("");
    form.ceKdvOrani->hamAta("10,125");
    form.btnGuncelleClick();
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin,
             QString("Oran en çok iki ondalık haneyle girilir !"));
    form.ceKdvOrani->hamAta("10");
    QCOMPARE(alan(id, "Grubu").toString(), "GIDA");
    form.ceFiyat->hamAta("");

    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, form.btnGuncelleClick());
    QVERIFY(form.isVisible());
    QCOMPARE(alan(id, "Fiyati").toDouble(), 10.0);
    const DiyalogKaydi soru = DiyalogKancasi::sorulanlar().constLast();
    QVERIFY(soru.metin.startsWith("Listedeki tüm kayıtlara belirlediğiniz güncellemeler uygulanacaktır !"));
    QCOMPARE(soru.resimTuru, 6);

    // A refusal keeps the window open and says why; nothing changed.
    form.eSiraNo->setText("x");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    form.btnGuncelleClick();
    QVERIFY(form.isVisible());
    QVERIFY(DiyalogKancasi::sorulanlar().constLast().metin.contains("'x' bir tam sayı değil"));
    QCOMPARE(alan(id, "Grubu").toString(), "GIDA");
    form.eSiraNo->clear();

    // The success message comes after the commit, then the window closes.
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    form.btnGuncelleClick();
    QTRY_VERIFY(!form.calisiyor());
    QVERIFY(!form.isVisible());
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin, QString("Bilgiler güncellendi."));
    QCOMPARE(alan(id, "Fiyati").toDouble(), 11.0);
    QCOMPARE(alan(id, "Grubu").toString(), "İÇECEK");
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// Another connection holds the product table for a while (as another till's long write would): the
// update waits for it on its worker while the screen keeps running, the window shows its progress and
// takes no input, and the update is kept once the table is free.
void TstTopluGuncelleme::pencereEkraniTutmaz() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QList<int> idler = {urunEkle(Urun{}), urunEkle(Urun{}), urunEkle(Urun{})};
    KxTabloTutucu tutucu(motor == int(KxMotor::SQLite)
                             ? QStringList{QStringLiteral("BEGIN IMMEDIATE")}
                             : QStringList{QStringLiteral("BEGIN"),
                                           QStringLiteral("LOCK TABLE tblUrunler IN SHARE MODE")});
    QVERIFY(tutucu.tutuyor());

    TBilgileriGuncelle::UrunIDListesiAta(idler);
    TBilgileriGuncelle form;
    form.show();
    form.ceKdvOrani->hamAta("10");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    bool kilitliGoruldu = false;
    bool tiklandi = false;
    const KxOlayDongusuOlcumu olcum = kxOlayDongusunuOlc(
        [&] {
            form.btnGuncelleClick();
            tiklandi = true;
        },
        [&] {
            if (form.calisiyor())
                kilitliGoruldu =
                    kilitliGoruldu || (!form.btnGuncelle->isEnabled() && !form.btnKapat->isEnabled());
            return tiklandi && !form.calisiyor();
        });
    tutucu.bitir();
    QVERIFY(olcum.bitti);
    QVERIFY2(olcum.enUzunBoslukMs < 100, qPrintable(QString::number(olcum.enUzunBoslukMs)));
    QVERIFY(kilitliGoruldu);
    QVERIFY2(!form.isVisible(), qPrintable(DiyalogKancasi::sorulanlar().constLast().metin));
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin, QString("Bilgiler güncellendi."));
    for (const int id : idler)
        QCOMPARE(alan(id, "Fiyati").toDouble(), 11.0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The window as a person sees it on the till's screen: nothing cut off, clipped or overlapping.
void TstTopluGuncelleme::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    TBilgileriGuncelle::UrunIDListesiAta({urunEkle(Urun{})});
    TBilgileriGuncelle form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ceKdvOrani->hamAta("12.5");
    form.ceFiyat->hamAta("1,25");
    KX_EKRAN_KUSURSUZ(&form, "bilgileriguncelle");
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstTopluGuncelleme test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_topluguncelleme.moc"
