#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/kxsorgu.h"
#include "core/ui/kxuygulama.h"
#include "products/bilgileriguncelle.h"
#include "products/topluguncelleme.h"
#include "tests/support/kxveritabanitest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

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
    void sabitAlanlar_data() { kxMotorSatirlari(); }
    void sabitAlanlar();
    void siraliNumaralar_data() { kxMotorSatirlari(); }
    void siraliNumaralar();
    void siraNoYaziDegil();
    void pencere();
};

void TstTopluGuncelleme::fiyatlar_data()
{
    QTest::addColumn<double>("yuzde");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QVariantList>("onceki");
    QTest::addColumn<QList<double>>("sonraki");
    QTest::newRow("yüzde 10") << 10.0 << 0.0 << QVariantList{0.0, 5.0, 12.5} << QList<double>{0, 5.5, 13.75};
    QTest::newRow("yüzde -10") << -10.0 << 0.0 << QVariantList{12.5} << QList<double>{11.25};
    QTest::newRow("yüzde sonra tutar") << 10.0 << 1.0 << QVariantList{10.0} << QList<double>{12};
    QTest::newRow("sıfır fiyata tutar") << 0.0 << 2.0 << QVariantList{0.0, QVariant()} << QList<double>{2, 2};
    QTest::newRow("sıfır fiyata yüzde") << 10.0 << 0.0 << QVariantList{0.0} << QList<double>{0};
    QTest::newRow("eksi tutar") << 0.0 << -3.0 << QVariantList{2.0} << QList<double>{-1};
}

void TstTopluGuncelleme::fiyatlar()
{
    QFETCH(double, yuzde);
    QFETCH(double, tutar);
    QFETCH(QVariantList, onceki);
    QFETCH(QList<double>, sonraki);
    TestVeritabani db(KxMotor::SQLite);
    QList<int> idler;
    for (const QVariant &f : onceki) {
        Urun u;
        u.fiyati = f;
        idler << urunEkle(u);
    }
    const int disarida = urunEkle(Urun{});
    KxTopluGuncelleme g;
    g.yuzde = yuzde;
    g.tutar = tutar;
    kxBilgileriGuncelle(idler, g);
    for (int i = 0; i < idler.size(); ++i)
        QVERIFY2(qFuzzyCompare(1 + alan(idler.at(i), "Fiyati").toDouble(), 1 + sonraki.at(i)),
                 qPrintable(alan(idler.at(i), "Fiyati").toString()));
    QCOMPARE(alan(disarida, "Fiyati").toDouble(), 10.0);
}

// Group, unit, type, order number and the sales-screen flag: "*" empties, an empty box leaves alone,
// only listed products change.
void TstTopluGuncelleme::sabitAlanlar()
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

// Running order numbers and barcodes follow the list's order, not the IDs'.
void TstTopluGuncelleme::siraliNumaralar()
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    Urun u;
    u.barkodu = "111";
    u.tip = "DİĞER";
    const int a = urunEkle(u), b = urunEkle(u), c = urunEkle(u);
    const QList<int> liste = {c, a, b};

    KxTopluGuncelleme g;
    g.siraNoToplu = "5";
    g.barkod = "2700001";
    g.barkodTipiToplu = "EAN-13";
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(sayilar(liste, "SiraNo"), QList<int>({5, 6, 7}));
    QCOMPARE(alanlar(liste, "Barkodu"), QStringList({"2700001", "2700002", "2700003"}));
    QCOMPARE(alanlar(liste, "OtomatikBarkod"), QStringList({"EAN-13", "EAN-13", "EAN-13"}));

    g = {};
    g.siraNoToplu = "098";
    kxBilgileriGuncelle(liste, g);
    QCOMPARE(sayilar(liste, "SiraNo"), QList<int>({98, 99, 100}));

    // "*" without a type only clears the barcodes; with a type the type is stored first.
    g = {};
    g.barkod = "*";
    kxBilgileriGuncelle({a}, g);
    QCOMPARE(alan(a, "Barkodu").toString(), "");
    QCOMPARE(alan(a, "OtomatikBarkod").toString(), "EAN-13");
    g.barkodTipiToplu = "CODE39";
    kxBilgileriGuncelle({b}, g);
    QCOMPARE(alan(b, "Barkodu").toString(), "");
    QCOMPARE(alan(b, "OtomatikBarkod").toString(), "CODE39");
}

// An order number that is not a whole number fails for each product without stopping the walk:
// the products keep their numbers, the other changes are made, the last error tells why.
void TstTopluGuncelleme::siraNoYaziDegil()
{
    TestVeritabani db(KxMotor::SQLite);
    Urun u;
    u.siraNo = 3;
    const QList<int> idler = {urunEkle(u), urunEkle(u)};
    KxTopluGuncelleme g;
    g.siraNo = "1a";
    kxBilgileriGuncelle(idler, g);
    QCOMPARE(sayilar(idler, "SiraNo"), QList<int>({3, 3}));
    QVERIFY(kxSonHata().contains("1a"));
    QCOMPARE(alan(idler.at(0), "SiraNo").typeId(), QMetaType::LongLong);

    g.siraNo = " 12 ";
    kxBilgileriGuncelle(idler, g);
    QCOMPARE(sayilar(idler, "SiraNo"), QList<int>({12, 12}));
}

// The window asks first: No keeps the form open and changes nothing; Yes applies what the boxes hold
// and closes.
void TstTopluGuncelleme::pencere()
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

    form.ceKdvOrani->setValue(10);
    form.cbGrubu->setEditText("İÇECEK");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, form.btnGuncelleClick());
    QVERIFY(form.isVisible());
    QCOMPARE(alan(id, "Fiyati").toDouble(), 10.0);
    const DiyalogKaydi soru = DiyalogKancasi::sorulanlar().constLast();
    QVERIFY(soru.metin.startsWith("Listedeki tüm kayıtlara belirlediğiniz güncellemeler uygulanacaktır !"));
    QCOMPARE(soru.resimTuru, 6);

    DiyalogKancasi::cevapla("EVET");
    form.btnGuncelleClick();
    QVERIFY(!form.isVisible());
    QCOMPARE(alan(id, "Fiyati").toDouble(), 11.0);
    QCOMPARE(alan(id, "Grubu").toString(), "İÇECEK");
    KX_BEKLENMEYEN_SORU_YOK();
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstTopluGuncelleme test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_topluguncelleme.moc"
