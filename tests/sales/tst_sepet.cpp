#include "core/db/verimodeli.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// QCOMPARE on doubles allows a relative error; these rows check the rounding itself, so only the same
// double passes.
#define KX_TAM_ESIT(gercek, beklenen)                                                                        \
    do {                                                                                                     \
        const double g_ = (gercek);                                                                          \
        QVERIFY2(g_ == (beklenen), qPrintable(QString::number(g_, 'g', 17)));                                \
    } while (false)

class TstSepet : public QObject
{
    Q_OBJECT

private slots:
    void ayniUrunOdakSatirinaEklenir();
    void miktarDugmeleriVeTuslari_data();
    void miktarDugmeleriVeTuslari();
    void toplamKurusaYuvarlanir();
    void satirTutariKurusaYuvarlanir_data();
    void satirTutariKurusaYuvarlanir();
    void silmeOdagiKorur();
    void model();
    void aramaSorgusu_data();
    void aramaSorgusu();
    void onSuzgec();
    void aramaIndeksiIfadesi_data();
    void aramaIndeksiIfadesi();
};

void TstSepet::ayniUrunOdakSatirinaEklenir()
{
    SatisSepeti s;
    s.yenidenAc();
    QVERIFY(s.urunEkle(1, "A", 10, 1));
    QVERIFY(!s.urunEkle(1, "A", 10, 1)); // A, A: one row, quantity 2
    QCOMPARE(s.kayitSayisi(), 1);
    QCOMPARE(s.odakMiktar(), 2.0);
    QVERIFY(s.urunEkle(2, "B", 5, 1));
    QVERIFY(s.urunEkle(1, "A", 10, 1)); // A, B, A: a third row
    QCOMPARE(s.kayitSayisi(), 3);
    s.git(0);
    QVERIFY(!s.urunEkle(1, "A", 10, 0.5)); // the focused row of A grows
    QCOMPARE(s.deger(0, "Miktari").toDouble(), 2.5);
    QCOMPARE(s.deger(0, "Tutari").toDouble(), 25.0);
    QCOMPARE(s.deger(2, "RecId").toInt(), 3);
}

void TstSepet::miktarDugmeleriVeTuslari_data()
{
    QTest::addColumn<double>("miktar");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<double>("sonuc");
    QTest::newRow("buton + 0,75") << 0.75 << "B+" << 2.0;
    QTest::newRow("tuş + 0,75") << 0.75 << "T+" << 1.75;
    QTest::newRow("buton + 2,5 çifte yuvarlanır") << 2.5 << "B+" << 3.0;
    QTest::newRow("buton + 3,5 çifte yuvarlanır") << 3.5 << "B+" << 5.0;
    QTest::newRow("buton - 0 kalır") << 0.0 << "B-" << 0.0;
    // Below 0 the row stays as it is; "Satır Sil" removes it.
    QTest::newRow("buton - 0,5 kalır") << 0.5 << "B-" << 0.5;
    QTest::newRow("tuş - 0,5 kalır") << 0.5 << "T-" << 0.5;
    QTest::newRow("tuş - 0,25 kalır") << 0.25 << "T-" << 0.25;
    QTest::newRow("buton - 0,75 sıfıra") << 0.75 << "B-" << 0.0;
    QTest::newRow("tuş - 1,1 gürültüsüz") << 1.1 << "T-" << 0.1;
    QTest::newRow("tuş - 0 kalır") << 0.0 << "T-" << 0.0;
    // Above the largest quantity the row stays as well.
    QTest::newRow("tuş + 99.999 kalır") << 99999.0 << "T+" << 99999.0;
    QTest::newRow("buton + 99.998,6 kalır") << 99998.6 << "B+" << 99998.6;
}

void TstSepet::miktarDugmeleriVeTuslari()
{
    QFETCH(double, miktar);
    QFETCH(QString, islem);
    QFETCH(double, sonuc);
    SatisSepeti s;
    s.yenidenAc();
    s.urunEkle(1, "A", 2, miktar);
    bool degisti = false;
    if (islem == "B+")
        degisti = s.butonArti();
    else if (islem == "B-")
        degisti = s.butonEksi();
    else if (islem == "T+")
        degisti = s.tusArti();
    else
        degisti = s.tusEksi();
    KX_TAM_ESIT(s.odakMiktar(), sonuc);
    QCOMPARE(degisti, sonuc != miktar);
    QCOMPARE(s.deger(0, "Tutari").toDouble(), 2 * sonuc);
}

void TstSepet::toplamKurusaYuvarlanir()
{
    SatisSepeti s;
    s.yenidenAc();
    QCOMPARE(s.toplam(), 0.0);
    s.urunEkle(1, "Peynir", 189.99, 0.333); // 63.26667
    s.urunEkle(2, "Ekmek", 12.5, 3);
    QCOMPARE(s.toplam(), 100.77);
    QSignalSpy kayit(&s, &SatisSepeti::satirKaydedildi);
    s.odakFiyatAta(10);
    QCOMPARE(kayit.count(), 1);
    QCOMPARE(s.toplam(), 93.27);
}

void TstSepet::satirTutariKurusaYuvarlanir_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<double>("toplam");
    QTest::newRow("yarım yukarı") << 0.99 << 0.5 << 0.5 << 1.5;
    QTest::newRow("ikili gürültü") << 12.35 << 3.0 << 37.05 << 111.15;
    QTest::newRow("1,005") << 1.005 << 1.0 << 1.01 << 3.03;
    QTest::newRow("üç hane miktar") << 189.99 << 0.333 << 63.27 << 189.81;
}

void TstSepet::satirTutariKurusaYuvarlanir()
{
    QFETCH(double, fiyat);
    QFETCH(double, miktar);
    QFETCH(double, tutar);
    QFETCH(double, toplam);
    // Three rows of the same amount: the total is the sum of what the rows show.
    SatisSepeti s;
    s.yenidenAc();
    for (int urun = 1; urun <= 3; ++urun)
        s.urunEkle(urun, "A", fiyat, miktar);
    for (int i = 0; i < 3; ++i)
        KX_TAM_ESIT(s.deger(i, "Tutari").toDouble(), tutar);
    QCOMPARE(s.toplam(), toplam);
    const QList<SatisSatiri> satirlar = kxSepetSatirlari(s);
    SatisBelgesi belge;
    belge.satirlar = satirlar;
    QCOMPARE(belge.araToplam(), s.toplam());
}

void TstSepet::silmeOdagiKorur()
{
    SatisSepeti s;
    s.yenidenAc();
    s.urunEkle(1, "A", 1, 1);
    s.urunEkle(2, "B", 1, 1);
    s.urunEkle(3, "C", 1, 1);
    s.git(1);
    s.odakSatiriSil();
    QCOMPARE(s.kayitSayisi(), 2);
    QCOMPARE(s.odakUrunId(), 3);
    s.odakSatiriSil();
    QCOMPARE(s.odakUrunId(), 1);
    s.odakSatiriSil();
    QVERIFY(s.bos());
    QCOMPARE(s.kayitNo(), -1);
    s.odakSatiriSil(); // nothing to delete
    s.butonArti();
    QVERIFY(s.bos());
}

void TstSepet::model()
{
    SatisSepeti s;
    KxVeriModeli m(&s);
    QAbstractItemModelTester tester(&m);
    s.yenidenAc();
    s.urunEkle(1, "A", 1, 1);
    s.urunEkle(2, "B", 1, 1);
    s.butonArti();
    s.odakSatiriSil();
    s.yenidenAc();
    QCOMPARE(m.rowCount(), 0);
}

void TstSepet::aramaSorgusu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QVariantList>("degerler");
    QTest::newRow("boş") << "" << QVariantList{};
    QTest::newRow("boşluklar") << "   " << QVariantList{};
    QTest::newRow("yıldız") << "3*su" << QVariantList{};
    QTest::newRow("iki kelime") << " su  1,5 " << QVariantList{"%su%", "%1,5%"};
    QTest::newRow("joker karakterler") << "%_\\ a'b" << QVariantList{"%\\%\\_\\\\%", "%a'b%"};
}

void TstSepet::aramaSorgusu()
{
    QFETCH(QString, metin);
    QFETCH(QVariantList, degerler);
    const UrunAramaSorgusu s = kxUrunAramaSorgusu(metin);
    QCOMPARE(s.degerler, degerler);
    QCOMPARE(s.bos(), degerler.isEmpty());
    QVERIFY(!s.sql.contains("a'b"));
}

void TstSepet::onSuzgec()
{
    // The cheap pattern may only widen the match: non-ASCII letters, i/I, the wildcards and the escape
    // character become one-character wildcards.
    QCOMPARE(kxOnSuzgecKacis("ılık"), QString("_l_k"));
    QCOMPARE(kxOnSuzgecKacis("Süt%1_\\"), QString("S_t_1__"));
    QCOMPARE(kxOnSuzgecKacis("Ilik"), QString("_l_k"));
    // On the embedded engine the text index names the candidates first; "5" has no piece for it.
    const UrunAramaSorgusu s = kxUrunAramaSorgusu("çay 5", true);
    const QString indeks = "\"çay\"";
    QCOMPARE(s.degerler, (QVariantList{indeks, "%_ay%", "%5%", "%çay%", "%5%"}));
    QVERIFY(s.sql.contains("tblUrunlerArama MATCH :m"));
    QVERIFY(s.sql.contains(
        "( u.Barkodu LIKE :o0 AND u.Barkodu LIKE :o1 AND "
        "UPPER(u.Barkodu) LIKE UPPER(:k0) ESCAPE '\\' AND UPPER(u.Barkodu) LIKE UPPER(:k1) ESCAPE '\\')"));
    // Short words only: no index, the cap bounds the scan.
    QVERIFY(!kxUrunAramaSorgusu("su 1", true).sql.contains("MATCH"));
}

void TstSepet::aramaIndeksiIfadesi_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ifade");
    QTest::newRow("kısa") << "su"
                          << "";
    QTest::newRow("düz") << "Süt%1"
                         << "\"Süt%1\"";
    QTest::newRow("tırnak") << "a\"bc"
                            << "\"a\"\"bc\"";
    // Indexed text is folded the Unicode way: I becomes i, İ and ı stay.
    QTest::newRow("ı") << "ılık"
                       << "(\"ılık\" OR \"ılik\" OR \"ilık\" OR \"ilik\")";
    QTest::newRow("İ") << "İçi"
                       << "(\"içi\" OR \"içİ\" OR \"İçi\" OR \"İçİ\")";
    // Other letters break the text into pieces; pieces under three letters narrow nothing.
    QTest::newRow("parçalar") << "abcßde"
                              << "\"abc\"";
    QTest::newRow("çok i") << "iiiiixyz"
                           << "\"xyz\"";
}

void TstSepet::aramaIndeksiIfadesi()
{
    QFETCH(QString, metin);
    QFETCH(QString, ifade);
    QCOMPARE(kxAramaIndeksiIfadesi(metin), ifade);
}

QTEST_MAIN(TstSepet)
#include "tst_sepet.moc"
