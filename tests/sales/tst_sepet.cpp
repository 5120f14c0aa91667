/*
 * Unit tests for the till logic without a window: SatisKasasi owns a SatisSepeti item model and is
 * driven through urunEkle, the quantity buttons and keys, discounts, amount entry and the loading
 * of stored sales, after which rows, totals and emitted signals are read back. Money is KxKurus in
 * whole kuruş and quantities are KxMiktar in thousandths, so binde(1000) is one unit and tl(1250)
 * is 12,50. Data-driven slots pair a _data table with a checker of the same name. The last group
 * checks the product search builders: LIKE patterns with their escapes, the cheap pre-filter
 * pattern and the text-index expression.
 */
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

KxKurus tl(qint64 kurus)
{
    return KxKurus::kurustan(kurus);
}

KxMiktar binde(qint64 b)
{
    return KxMiktar::bindeden(b);
}

} // namespace

class TstSepet : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale gives the displayed amounts their expected form, such as 0,30₺.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void ayniUrunOdakSatirinaEklenir();
    void sinirDisiEklenmez_data();
    void sinirDisiEklenmez();
    void miktarDugmeleriVeTuslari_data();
    void miktarDugmeleriVeTuslari();
    void satirTutariKurusaYuvarlanir_data();
    void satirTutariKurusaYuvarlanir();
    void indirim();
    void tutarGir_data();
    void tutarGir();
    void kayitliSatis();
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
    SatisKasasi k;
    SatisSepeti &s = *k.sepet();
    using E = SatisKasasi::Ekleme;
    QCOMPARE(k.urunEkle(1, "A", tl(1000), binde(1000)), E::YeniSatir);
    // A second add of the product in the focused row merges into that row.
    QCOMPARE(k.urunEkle(1, "A", tl(1000), binde(1000)), E::Birlesti); // A, A: one row, quantity 2
    QCOMPARE(s.kayitSayisi(), 1);
    QCOMPARE(s.odakSatiri()->miktar, binde(2000));
    QCOMPARE(k.urunEkle(2, "B", tl(500), binde(1000)), E::YeniSatir);
    // The focus is on B, so the third A is added as a new row rather than merged into the first.
    QCOMPARE(k.urunEkle(1, "A", tl(1000), binde(1000)), E::YeniSatir); // A, B, A: a third row
    QCOMPARE(s.kayitSayisi(), 3);
    // With the focus back on row 0, adding 0,5 of A makes 2 + 0,5 = 2,5, and 2,5 × 10,00 gives
    // 25,00.
    s.odakAta(0);
    QCOMPARE(k.urunEkle(1, "A", tl(1000), binde(500)), E::Birlesti); // the focused row of A grows
    QCOMPARE(s.satirlar().at(0).miktar, binde(2500));
    QCOMPARE(s.satirlar().at(0).tutar(), tl(2500));
    // The third row keeps record id 3: ids follow the order in which rows were created, and merges
    // take none.
    QCOMPARE(s.satirlar().at(2).recId, 3);
}

void TstSepet::sinirDisiEklenmez_data()
{
    QTest::addColumn<qint64>("fiyat");
    QTest::addColumn<qint64>("miktar");
    QTest::addColumn<qint64>("odaktaki"); // the focused row of the same product, 0 for none
    QTest::newRow("sıfır miktar") << qint64(100) << qint64(0) << qint64(0);
    QTest::newRow("eksi miktar") << qint64(100) << qint64(-1000) << qint64(0);
    // One thousandth above the largest quantity, 99.999.
    QTest::newRow("miktar sınır üstü") << qint64(100) << qint64(99999001) << qint64(0);
    // The focused row already holds 99.999, so merging 1 more would go over the limit.
    QTest::newRow("birleşince sınır üstü") << qint64(100) << qint64(1000) << qint64(99999000);
    QTest::newRow("eksi fiyat") << qint64(-1) << qint64(1000) << qint64(0);
    QTest::newRow("fiyat sınır üstü") << qint64(1000000000) << qint64(1000) << qint64(0);
}

void TstSepet::sinirDisiEklenmez()
{
    QFETCH(qint64, fiyat);
    QFETCH(qint64, miktar);
    QFETCH(qint64, odaktaki);
    SatisKasasi k;
    // The existing row is added before the spy is made, so only the rejected call is observed.
    if (odaktaki)
        k.urunEkle(1, "A", tl(100), binde(odaktaki));
    QSignalSpy degisti(&k, &SatisKasasi::degisti);
    QString hata;
    // A rejection must fill in the error text, emit no degisti and leave the row count as it was.
    QCOMPARE(k.urunEkle(1, "A", tl(fiyat), binde(miktar), &hata), SatisKasasi::Ekleme::Reddedildi);
    QVERIFY(!hata.isEmpty());
    QCOMPARE(degisti.count(), 0);
    QCOMPARE(k.sepet()->kayitSayisi(), odaktaki ? 1 : 0);
}

void TstSepet::miktarDugmeleriVeTuslari_data()
{
    QTest::addColumn<qint64>("miktar");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<qint64>("sonuc");
    // The data fits this rule: a button rounds the quantity to a whole number, ties to even, and
    // then steps by one, so 0,75 becomes 1 + 1 = 2; a key steps by exactly one, so 0,75 becomes
    // 1,75.
    QTest::newRow("buton + 0,75") << qint64(750) << "B+" << qint64(2000);
    QTest::newRow("tuş + 0,75") << qint64(750) << "T+" << qint64(1750);
    QTest::newRow("buton + 2,5 çifte yuvarlanır") << qint64(2500) << "B+" << qint64(3000);
    // 3,5 rounds to the even 4, then 4 + 1 = 5; likewise 2,5 rounds to 2, giving 3.
    QTest::newRow("buton + 3,5 çifte yuvarlanır") << qint64(3500) << "B+" << qint64(5000);
    QTest::newRow("buton - 0 kalır") << qint64(0) << "B-" << qint64(0);
    // Below 0 the row stays as it is; "Satır Sil" removes it.
    QTest::newRow("buton - 0,5 kalır") << qint64(500) << "B-" << qint64(500);
    QTest::newRow("tuş - 0,5 kalır") << qint64(500) << "T-" << qint64(500);
    QTest::newRow("tuş - 0,25 kalır") << qint64(250) << "T-" << qint64(250);
    // 0,75 rounds to 1, and 1 − 1 = 0, which is allowed.
    QTest::newRow("buton - 0,75 sıfıra") << qint64(750) << "B-" << qint64(0);
    QTest::newRow("tuş - 1,1") << qint64(1100) << "T-" << qint64(100);
    QTest::newRow("tuş - 0 kalır") << qint64(0) << "T-" << qint64(0);
    // Above the largest quantity the row stays as well.
    QTest::newRow("tuş + 99.999 kalır") << qint64(99999000) << "T+" << qint64(99999000);
    // 99.998,6 rounds to 99.999, and 99.999 + 1 goes over the limit.
    QTest::newRow("buton + 99.998,6 kalır") << qint64(99998600) << "B+" << qint64(99998600);
}

void TstSepet::miktarDugmeleriVeTuslari()
{
    QFETCH(qint64, miktar);
    QFETCH(QString, islem);
    QFETCH(qint64, sonuc);
    SatisKasasi k;
    k.urunEkle(1, "A", tl(200), binde(1000));
    k.odakMiktarAta(binde(miktar));
    bool degisti = false;
    if (islem == "B+")
        degisti = k.butonArti();
    else if (islem == "B-")
        degisti = k.butonEksi();
    else if (islem == "T+")
        degisti = k.tusArti();
    else
        degisti = k.tusEksi();
    const SepetSatiri &satir = *k.sepet()->odakSatiri();
    QCOMPARE(satir.miktar, binde(sonuc));
    // Each operation returns true only when it changed the quantity.
    QCOMPARE(degisti, sonuc != miktar);
    // The price is 2,00, so the amount in kuruş is the thousandths divided by 5: 2000 gives 400,
    // which is 4,00.
    QCOMPARE(satir.tutar(), tl(sonuc / 5));
}

void TstSepet::satirTutariKurusaYuvarlanir_data()
{
    QTest::addColumn<qint64>("fiyat");
    QTest::addColumn<qint64>("miktar");
    QTest::addColumn<qint64>("tutar");
    QTest::addColumn<QString>("gosterilen");
    // Prices and quantities in whole kuruş and thousandths: amounts that were not exact as doubles stay
    // exact, and a product with a part of a kuruş is rounded once, half away from zero.
    QTest::newRow("0,10 × 3") << qint64(10) << qint64(3000) << qint64(30) << "0,30₺";
    // 115 × 3 = 345 kuruş, exactly 3,45.
    QTest::newRow("1,15 × 3") << qint64(115) << qint64(3000) << qint64(345) << "3,45₺";
    // 0,99 × 0,5 = 0,495, which rounds half away from zero to 0,50.
    QTest::newRow("yarım yukarı") << qint64(99) << qint64(500) << qint64(50) << "0,50₺";
    // 189,99 × 0,333 = 63,26667, which rounds to 63,27.
    QTest::newRow("üç hane miktar") << qint64(18999) << qint64(333) << qint64(6327) << "63,27₺";
}

void TstSepet::satirTutariKurusaYuvarlanir()
{
    QFETCH(qint64, fiyat);
    QFETCH(qint64, miktar);
    QFETCH(qint64, tutar);
    QFETCH(QString, gosterilen);
    // Three rows of the same amount: the total is the sum of what the rows show, and the document
    // stored from the basket carries the same sum.
    SatisKasasi k;
    // Distinct product ids keep the three rows from merging.
    for (int urun = 1; urun <= 3; ++urun)
        k.urunEkle(urun, "A", tl(fiyat), binde(miktar));
    const SatisSepeti &s = *k.sepet();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(s.satirlar().at(i).tutar(), tl(tutar));
        QCOMPARE(s.data(s.index(i, SatisSepeti::Tutari)).toString(), gosterilen);
    }
    QCOMPARE(k.araToplam(), tl(3 * tutar));
    // A cash document built from the basket with no date and no extra data must carry the same
    // subtotal.
    QCOMPARE(k.belge(kxNakit, {}, {}).araToplam(), tl(3 * tutar));
}

void TstSepet::indirim()
{
    SatisKasasi k;
    k.urunEkle(1, "A", tl(1250), binde(2000)); // 25,00
    // A negative discount, or one above the 25,00 subtotal, is refused and leaves the discount at
    // 0.
    QVERIFY(!k.indirimAta(tl(-1)));
    QVERIFY(!k.indirimAta(tl(2501)));
    QCOMPARE(k.indirim(), tl(0));
    // A discount equal to the subtotal is accepted and brings the grand total to 0.
    QVERIFY(k.indirimAta(tl(2500)));
    QCOMPARE(k.genelToplam(), tl(0));
    QVERIFY(k.indirimAta(tl(775)));
    // 25,00 − 7,75 = 17,25.
    QCOMPARE(k.genelToplam(), tl(1725));
    // The subtotal falls below the discount: it goes, with a notice; a subtotal that stays above keeps it.
    QSignalSpy kaldirildi(&k, &SatisKasasi::indirimKaldirildi);
    // A subtotal of 12,50 is still above 7,75, so the discount stays and no notice is sent.
    k.odakMiktarAta(binde(1000)); // 12,50
    QCOMPARE(kaldirildi.count(), 0);
    QCOMPARE(k.indirim(), tl(775));
    // The key takes the quantity from 1 to 0, so the subtotal falls below 7,75.
    k.tusEksi(); // 0
    QCOMPARE(kaldirildi.count(), 1);
    QCOMPARE(k.indirim(), tl(0));
    QCOMPARE(k.genelToplam(), tl(0));
    // A new sale drops the discount without a notice.
    k.odakMiktarAta(binde(1000));
    k.indirimAta(tl(100));
    k.yeniSatis();
    QCOMPARE(kaldirildi.count(), 1);
    QCOMPARE(k.indirim(), tl(0));
}

void TstSepet::tutarGir_data()
{
    QTest::addColumn<qint64>("girilen");
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<qint64>("indirim");
    using T = SatisKasasi::TutarGir;
    // The subtotal is 37,75 with a discount of 1,00; entering 35,00 sets the discount to 37,75 −
    // 35,00 = 2,75.
    QTest::newRow("35") << qint64(3500) << int(T::Uygulandi) << qint64(275);
    // Entering the subtotal itself changes nothing, and the discount stays at 1,00.
    QTest::newRow("toplamın kendisi: iptal") << qint64(3775) << int(T::Degismedi) << qint64(100);
    QTest::newRow("40 reddedilir") << qint64(4000) << int(T::ToplamdanBuyuk) << qint64(100);
    // Entering 0 turns the whole 37,75 into the discount.
    QTest::newRow("0") << qint64(0) << int(T::Uygulandi) << qint64(3775);
    // 37,75 − 2,01 = 35,74, kept to the kuruş.
    QTest::newRow("2,01 kuruşu kuruşuna") << qint64(201) << int(T::Uygulandi) << qint64(3574);
}

void TstSepet::tutarGir()
{
    QFETCH(qint64, girilen);
    QFETCH(int, sonuc);
    QFETCH(qint64, indirim);
    SatisKasasi k;
    k.urunEkle(1, "A", tl(3775), binde(1000));
    k.indirimAta(tl(100));
    QCOMPARE(int(k.tutarGir(tl(girilen))), sonuc);
    QCOMPARE(k.indirim(), tl(indirim));
    // The grand total must equal the subtotal minus the discount in every case.
    QCOMPARE(k.genelToplam(), k.araToplam() - k.indirim());
}

void TstSepet::kayitliSatis()
{
    KayitliSatis satis;
    satis.id = 7;
    satis.tahsilatTipi = kxNakit;
    satis.tarih = QDateTime(QDate(2026, 1, 2), QTime(9, 15));
    satis.indirim = tl(50);
    // 1,5 × 10,00 + 3,99 gives a subtotal of 18,99; less 0,50, the total is 18,49.
    satis.satirlar = {{1, "A", binde(1500), tl(1000)}, {2, "B", binde(1000), tl(399)}};
    SatisKasasi k;
    // true loads the sale as a reopened one, which keeps its stored time.
    k.kayitliSatisYukle(satis, true);
    QCOMPARE(k.belgeId(), 7);
    QCOMPARE(k.araToplam(), tl(1899));
    QCOMPARE(k.genelToplam(), tl(1849));
    QCOMPARE(k.okunanTahsilatTipi(), kxNakit);
    // A reopened sale keeps its stored time; a recalled parked one does not.
    QCOMPARE(k.belge(kxNakit, QDateTime(QDate(2026, 5, 5), QTime(10, 0)), {}).tarih, satis.tarih);
    // false takes the document's date from the time passed to belge instead.
    k.kayitliSatisYukle(satis, false);
    QCOMPARE(k.belge(kxNakit, QDateTime(QDate(2026, 5, 5), QTime(10, 0)), {}).tarih.date(),
             QDate(2026, 5, 5));
    // A stored discount beyond the lines is not carried into the basket.
    satis.indirim = tl(5000);
    QSignalSpy kaldirildi(&k, &SatisKasasi::indirimKaldirildi);
    k.kayitliSatisYukle(satis, false);
    QCOMPARE(kaldirildi.count(), 1);
    QCOMPARE(k.indirim(), tl(0));
    k.yeniSatis();
    // A new sale resets the document id to 0 and clears the frozen date.
    QCOMPARE(k.belgeId(), 0);
    QVERIFY(!k.donukTarih());
}

void TstSepet::silmeOdagiKorur()
{
    SatisKasasi k;
    SatisSepeti &s = *k.sepet();
    k.urunEkle(1, "A", tl(100), binde(1000));
    k.urunEkle(2, "B", tl(100), binde(1000));
    k.urunEkle(3, "C", tl(100), binde(1000));
    s.odakAta(1);
    // Deleting B, the middle row, moves the focus to the next row, C.
    k.odakSatiriSil();
    QCOMPARE(s.kayitSayisi(), 2);
    QCOMPARE(s.odakSatiri()->urunId, 3);
    // C was the last row, so the focus moves back to the previous one, A.
    k.odakSatiriSil();
    QCOMPARE(s.odakSatiri()->urunId, 1);
    k.odakSatiriSil();
    QVERIFY(k.bos());
    // An empty basket has focus -1.
    QCOMPARE(s.odak(), -1);
    k.odakSatiriSil(); // nothing to delete
    // With no rows, the button changes nothing and returns false.
    QVERIFY(!k.butonArti());
    QVERIFY(k.bos());
}

void TstSepet::model()
{
    SatisKasasi k;
    // The tester checks every change the calls below make to the model and fails the test on any
    // inconsistency.
    QAbstractItemModelTester tester(k.sepet());
    k.urunEkle(1, "A", tl(100), binde(1000));
    k.urunEkle(2, "B", tl(100), binde(1000));
    k.butonArti();
    k.odakSatiriSil();
    k.yeniSatis();
    QCOMPARE(k.sepet()->rowCount(), 0);
}

void TstSepet::aramaSorgusu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QVariantList>("degerler");
    QTest::newRow("boş") << "" << QVariantList{};
    QTest::newRow("boşluklar") << "   " << QVariantList{};
    // Text with a star yields no values, the same as an empty query.
    QTest::newRow("yıldız") << "3*su" << QVariantList{};
    // Words are split on runs of whitespace, and each is wrapped in % on both sides.
    QTest::newRow("iki kelime") << " su  1,5 " << QVariantList{"%su%", "%1,5%"};
    // %, _ and the backslash are escaped with a backslash; the quote stays in the bound value and
    // must never reach the SQL text.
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
    // ü, %, _ and the backslash each become _, giving S_t_1__.
    QCOMPARE(kxOnSuzgecKacis("Süt%1_\\"), QString("S_t_1__"));
    QCOMPARE(kxOnSuzgecKacis("Ilik"), QString("_l_k"));
    // On the embedded engine the text index names the candidates first; "5" has no piece for it.
    const UrunAramaSorgusu s = kxUrunAramaSorgusu("çay 5", true);
    const QString indeks = "\"çay\"";
    // The values run in this order: the index expression, the pre-filter pattern for each word
    // (with ç widened to _), then the exact pattern for each word; "5" gets no index term.
    QCOMPARE(s.degerler, (QVariantList{indeks, "%_ay%", "%5%", "%çay%", "%5%"}));
    QVERIFY(s.sql.contains("tblUrunlerArama MATCH :m"));
    // Each word is tested twice: once with the cheap LIKE, then with a case-folded LIKE that uses
    // the backslash escape.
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
    // Two letters are too short for the index, so the expression is empty.
    QTest::newRow("kısa") << "su"
                          << "";
    QTest::newRow("düz") << "Süt%1"
                         << "\"Süt%1\"";
    // An embedded quote is doubled inside the quoted term.
    QTest::newRow("tırnak") << "a\"bc"
                            << "\"a\"\"bc\"";
    // Indexed text is folded the Unicode way: I becomes i, İ and ı stay.
    QTest::newRow("ı") << "ılık"
                       << "(\"ılık\" OR \"ılik\" OR \"ilık\" OR \"ilik\")";
    // Each i-like position is tried both as i and as İ, giving four alternatives.
    QTest::newRow("İ") << "İçi"
                       << "(\"içi\" OR \"içİ\" OR \"İçi\" OR \"İçİ\")";
    // Other letters break the text into pieces; pieces under three letters narrow nothing.
    QTest::newRow("parçalar") << "abcßde"
                              << "\"abc\"";
    // The run of i's yields no term, and only "xyz" remains.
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
