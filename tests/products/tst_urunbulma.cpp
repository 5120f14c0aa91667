#include "core/db/kxsorgu.h"
#include "core/text/metin.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "products/urunkartiortak.h"
#include "products/urunkartlari.h"
#include "products/urunlistesi.h"
#include "tests/support/kxveritabanitest.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>

namespace {

struct Urun
{
    QString ad, barkod, grup, birim, tip, goster;
    QVariant fiyat, sira;
};

void ekle(const Urun &u)
{
    KxSorgu s;
    s.sqlAta(
        "INSERT INTO tblUrunler (UrunAdi, Barkodu, Grubu, Birimi, OtomatikBarkod, Goster, Fiyati, SiraNo) "
        "VALUES (:a, :b, :g, :bi, :t, :go, :f, :s)");
    const QVariantList degerler{u.ad, u.barkod, u.grup, u.birim, u.tip, u.goster, u.fiyat, u.sira};
    for (int i = 0; i < degerler.size(); ++i)
        s.parametreAta(i, degerler.at(i));
    s.calistir();
}

// The card window as the sales screen opens it.
struct Kart
{
    TUrunKartlari pencere;
    Kart()
    {
        kxTagAta(&pencere, 0);
        pencere.show();
        pencere.ilkOkumayiBekle();
    }
    QAbstractItemModel *grid() { return pencere.gUrunler()->model(); }
    // The find panel as a person types into it, up to the last row of the search.
    QList<qint64> bul(const QString &metin)
    {
        pencere.bulmaKutusu()->setText(metin);
        pencere.bulmaModeli()->bekle();
        QList<qint64> idler;
        for (int r = 0; r < grid()->rowCount(); ++r)
            idler << grid()->index(r, 0).data(Qt::EditRole).toLongLong();
        return idler;
    }
    // The panel's rule as it has always been: a row is listed when every word of the text, in Turkish
    // upper case, occurs in the shown text of a visible column other than the hidden ID and VAT.
    QList<qint64> beklenen(const QString &metin)
    {
        const QStringList kelimeler = kxTurkceBuyukHarf(metin).split(' ', Qt::SkipEmptyParts);
        const QAbstractItemModel *tum = pencere.bulmaModeli()->sourceModel();
        QList<qint64> idler;
        for (int r = 0; r < tum->rowCount(); ++r) {
            QString satir;
            for (int c = 0; c < tum->columnCount(); ++c) {
                if (c == 0 || c == 6)
                    continue;
                satir += kxTurkceBuyukHarf(tum->index(r, c).data().toString()) + QChar(0x1F);
            }
            if (std::all_of(kelimeler.cbegin(), kelimeler.cend(),
                            [&](const QString &k) { return satir.contains(k); }))
                idler << tum->index(r, 0).data(Qt::EditRole).toLongLong();
        }
        return idler;
    }
};

void katalog()
{
    const QList<Urun> urunler = {
        {"Ilık Süt", "8690000000012", "SÜT ÜRÜNLERİ", "ADET", "EAN-13", "E", 1234.5, 1234},
        {"İnce Simit", "8690000000029", "FIRIN", "ADET", "", "H", 7.25, 3},
        {"ince kraker", "2700001", "ATIŞTIRMALIK", "KG", "DİĞER", "E", 0.5, QVariant()},
        {"Çay 500 g", "8690000000036", "İÇECEK", "ADET", "EAN-13", "H", 64, 12},
        {"Şampuan 1 kg", "ABC-12", "TEMİZLİK", "ADET", "CODE39", "E", 12.35, 1},
        {"100% Meyve Suyu", "869_1", "İÇECEK", "LT", "", "E", -2.5, 0},
        {"a'b \\ çizgi", "", "", "", "", "H", QVariant(), 1000000},
        {"Kaşar Peyniri", "8690000000043", "SÜT ÜRÜNLERİ", "KG", "EAN-13", "H", 320.1, 45},
        {"Deterjan 3 L", "8690000000050", "TEMİZLİK", "ADET", "EAN-8", "E", 99.99, 7},
        {"Su 1,5 L", "8690000000067", "İÇECEK", "ADET", "", "E", 1234567.8, 2},
    };
    for (const Urun &u : urunler)
        ekle(u);
}

} // namespace

class TstUrunBulma : public QObject
{
    Q_OBJECT

private slots:
    void bugunkuKural_data() { kxMotorSatirlari(); }
    void bugunkuKural();
    void rastgeleMetinler_data() { kxMotorSatirlari(); }
    void rastgeleMetinler();
    void genisAramaHepsiniToplar_data() { kxMotorSatirlari(); }
    void genisAramaHepsiniToplar();
    void yeniDegerlerAranir_data() { kxMotorSatirlari(); }
    void yeniDegerlerAranir();
};

// The panel lists exactly what its rule always listed: every listed column, numbers as shown, Turkish
// letter case, every word.
void TstUrunBulma::bugunkuKural()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    katalog();
    Kart k;
    // Every text twice: the first rows of the list hold all the catalogue, or only a few of them and
    // the whole search follows.
    const QList<int> ilkSatirlar{4000, 3};
    const QStringList metinler = {"süt",
                                  "SÜT",
                                  "ılık",
                                  "ILIK",
                                  "iç",
                                  "İÇ",
                                  "ince",
                                  "INCE",
                                  "adet",
                                  "kg 5",
                                  "1.234",
                                  "1.234,5",
                                  "1.234,50₺",
                                  "₺",
                                  "-2,5",
                                  "0,50",
                                  "1.000.000",
                                  "e",
                                  "h",
                                  "ean",
                                  "ean-13 süt",
                                  "diğer",
                                  "869 süt",
                                  "%",
                                  "_",
                                  "\\",
                                  "a'b",
                                  "xq",
                                  "5",
                                  ",",
                                  "  süt   1  ",
                                  "süt ürünleri adet",
                                  "peyniri kg",
                                  "1,5 l su",
                                  "sü",
                                  "lt",
                                  "45",
                                  "12",
                                  "code39",
                                  "ti",
                                  "meyve 100%",
                                  "1.234.567,80₺",
                                  "i̇"};
    for (const int ilk : ilkSatirlar) {
        k.pencere.bulmaModeli()->ilkSatirlarAta(ilk);
        for (const QString &m : metinler)
            QVERIFY2(k.bul(m) == k.beklenen(m), qPrintable(QStringLiteral("%1 (%2)").arg(m).arg(ilk)));
        QCOMPARE(k.bul(QString()).size(), 10);
    }
}

// The rule holds for any text: random products and random pieces of what the grid shows.
void TstUrunBulma::rastgeleMetinler()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    const quint32 tohum = QRandomGenerator::global()->generate();
    QRandomGenerator r(tohum);
    const QString harfler = QStringLiteral("aAbcçÇdeğĞıIiİjkoöÖsşŞuüÜz 019.,-₺%_");
    auto metin = [&](int enCok) {
        QString s;
        for (int i = 0, n = r.bounded(enCok + 1); i < n; ++i)
            s += harfler.at(r.bounded(int(harfler.size())));
        return s;
    };
    for (int i = 0; i < 60; ++i) {
        // Barcodes are unique: each starts with its own number.
        ekle({metin(12), QString::number(i) + QLatin1Char('|') + metin(5), metin(5), metin(3),
              r.bounded(3) ? QString() : QStringLiteral("EAN-8"),
              r.bounded(2) ? QStringLiteral("E") : QStringLiteral("H"),
              r.bounded(5) ? QVariant(r.bounded(200000) / 100.0) : QVariant(),
              r.bounded(4) ? QVariant(r.bounded(20000)) : QVariant()});
    }
    Kart k;
    const QAbstractItemModel *tum = k.pencere.bulmaModeli()->sourceModel();
    for (int i = 0; i < 60; ++i) {
        // Half the texts are pieces of shown cells, the rest random letters.
        QString aranan;
        if (r.bounded(2)) {
            const QString hucre = tum->index(r.bounded(tum->rowCount()), 1 + r.bounded(10)).data().toString();
            const int bas = hucre.isEmpty() ? 0 : r.bounded(int(hucre.size()));
            aranan = hucre.mid(bas, 1 + r.bounded(4));
            if (r.bounded(2))
                aranan = aranan.toLower();
        } else {
            aranan = metin(4);
        }
        k.pencere.bulmaModeli()->ilkSatirlarAta(r.bounded(2) ? 4000 : 1 + r.bounded(20));
        QVERIFY2(k.bul(aranan) == k.beklenen(aranan),
                 qPrintable(QStringLiteral("seed %1, text \"%2\"").arg(tohum).arg(aranan)));
    }
}

// A broad word shows its first rows at once; a list action still acts on every row it lists, and the
// search reads no product row the grid does not show.
void TstUrunBulma::genisAramaHepsiniToplar()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Goster, Birimi) SELECT 'Ürün ' || "
                      "CAST(i AS TEXT), 5, 'H', 'ADET' FROM " +
                      QString(db.motor() == KxMotor::SQLite
                                  ? "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                    "i + 1 FROM n WHERE i < 2000) SELECT i FROM n)"
                                  : "generate_series(1, 2000) AS n(i)"));
    Kart k;
    k.pencere.bulmaKutusu()->setText("1");
    k.pencere.listelenenleriTopla();
    const int toplanan = int(UrunIDListesi().size());
    // Rows the grid never showed were never read: they come from the database as they are now.
    kxTestSqlCalistir("UPDATE tblUrunler SET UrunAdi = UrunAdi || ' yeni'");
    KxUrunListesiSorgusu *liste = k.pencere.qrUrunler();
    QVERIFY(liste->deger(1990, "UrunAdi").toString().endsWith(" yeni"));
    QVERIFY(!liste->deger(0, "UrunAdi").toString().endsWith(" yeni"));
    QCOMPARE(toplanan, k.beklenen("1").size());
    QVERIFY(toplanan > 200);
}

// The unit, barcode type, shown and group columns are searched by their values as they are now: a value
// that came with a product added after the list was read, or after a search, is found.
void TstUrunBulma::yeniDegerlerAranir()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    katalog();
    Kart k;
    KxUrunListesiSorgusu *liste = k.pencere.qrUrunler();
    QVERIFY(k.bul("zq").isEmpty());
    ekle({"Koli", "8690000000074", "DEPO", "zq", "", "E", 5, 8});
    liste->listeyiYenile();
    QCOMPARE(k.bul("zq"), k.beklenen("zq"));
    QCOMPARE(k.bul("zq").size(), 1);
    // With an empty box the values are read with the list, before any search.
    QVERIFY(k.bul(QString()).size() == 11);
    ekle({"Kasa", "8690000000081", "DEPO", "", "QX-1", "E", 6, 9});
    liste->listeyiYenile();
    k.pencere.bulmaModeli()->bekle();
    QCOMPARE(k.bul("qx"), k.beklenen("qx"));
    QCOMPARE(k.bul("qx").size(), 1);
    ekle({"Sepet", "8690000000098", "WQ RAF", "", "", "E", 7, 10});
    liste->listeyiYenile();
    QCOMPARE(k.bul("wq"), k.beklenen("wq"));
    QCOMPARE(k.bul("wq").size(), 1);
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstUrunBulma test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_urunbulma.moc"
