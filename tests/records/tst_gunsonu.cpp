#include "core/db/kxsorgu.h"
#include "core/report/kxrapor.h"
#include "core/report/raporduzeni.h"
#include "core/report/raporortak.h"
#include "core/services/mail.h"
#include "core/settings/ayarlar.h"
#include "core/text/para.h"
#include "core/ui/kxuygulama.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "records/gunsonu.h"
#include "records/gunsonuveri.h"
#include "sales/satiskaydi.h"
#include "tests/support/kayitliveri.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/raporolcusu.h"
#include "tests/support/tohumlar.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/kayitizgarasi.h"
#include "tests/support/ui/testkasasi.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace {

void calistir(const QString &sql)
{
    kxTestSqlCalistir(sql);
}

// The rows of a dataset as "value|value|..." texts, in order.
QStringList satirlar(const KxVeriKumesi &k, const QStringList &alanlar)
{
    QStringList sonuc;
    for (int r = 0; r < k.kayitSayisi(); ++r) {
        QStringList s;
        for (const QString &a : alanlar)
            s << k.deger(r, a).toString();
        sonuc << s.join('|');
    }
    return sonuc;
}

const QDate gun(2026, 1, 15);

// Two completed sales of the day, one parked, one of the day before; the cheese sold, then deleted.
void gununSatislari() KX_KORUMALI
{
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Ayran', 12.5, '1', 'İçecek', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Gofret', 7.25, '2', 'Atıştırmalık', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Peynir', 200, '3', 'Şarküteri', 'KG');");
    kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {{1, 2, 12.5, 25}, {2, 1, 7.25, 7.25}}, {}, 0.25);
    kxTestSatisi(QDateTime(gun, QTime(23, 59, 59, 900)), kxKrediKarti,
                 {{3, 0.5, 200, 100}, {1, 1, 12.5, 12.5}});
    kxTestSatisi(QDateTime(gun, QTime(12, 0)), kxBeklemede, {{1, 10, 12.5, 125}});
    kxTestSatisi(QDateTime(gun.addDays(-1), QTime(18, 0)), kxNakit, {{2, 4, 7.25, 29}});
    calistir("DELETE FROM tblUrunler WHERE ID=3");
}
KX_KORUMA_SONU

// The window over the whole of a day.
void gunuGoster(TGunSonu &g, QDate d)
{
    g.findChild<QDateTimeEdit *>("dtpGunSonuIlkTarih")->setDateTime(QDateTime(d, QTime(0, 0)));
    g.findChild<QDateTimeEdit *>("dtpGunSonuSonTarih")->setDateTime(QDateTime(d, QTime(23, 59, 59)));
    g.btnRaporClick(g.findChild<QToolButton *>("btnRapor"));
}

// The report of the last refresh as a PDF, read back as text on one line; every text in it fits its
// box (the report as the window hands it over, its grids showing every row).
QString raporMetni(TGunSonu &g)
{
    kxVarsayilanRaporlariYaz();
    if (g.grUrunToplamlari()->gosterilenSatirlar().size() == g.veri()->qrUrunToplamlari()->kayitSayisi()) {
        const KxHazirRapor hazir = kxRaporDuzenle(
            kxRaporYukle(kxRaporSablonYolu("gunsonu.fr3")),
            kxRaporVeriKumeleri({g.veri()->cdsKriterler(), g.veri()->qrSatisToplamlari(),
                                 g.veri()->qrUrunToplamlari(), g.veri()->qrSatis(), g.veri()->qrSatisHr()}));
        const QStringList sigmayan = kxSigmayanMetinler(hazir);
        if (!sigmayan.isEmpty())
            return "cut: " + sigmayan.join("; ");
    }
    QFile::remove(kxRaporPdfYolu("gunsonu.fr3"));
    DiyalogKancasi::cevapla("TAMAM"); // the notice that says where the PDF went
    g.RaporHazirla(kxPtPDF, QDateTime(), QDateTime());
    QString hata;
    const QString metin = kxPdfMetni(kxRaporPdfYolu("gunsonu.fr3"), &hata).simplified();
    if (!hata.isEmpty())
        qWarning("%s", qPrintable(hata));
    return metin;
}

} // namespace

class TstGunSonu : public QObject
{
    Q_OBJECT

private slots:
    void veriler_data() { kxMotorSatirlari(); }
    void veriler();
    void raporSonYenilemeyiKullanir();
    void yarimKalanYenileme_data() { kxMotorSatirlari(); }
    void yarimKalanYenileme();
    void filtreliToplamlar();
    void mailAdresi();
    void kapanisDuzeniSaklar();
    void ekranGoruntusu();
    void toplamlarKurusKurus_data();
    void toplamlarKurusKurus();
    void raporGosterilenlerle();
    void buyukTutarlarKesilmez();
};

void TstGunSonu::veriler() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    gununSatislari();
    KxGunSonuVerisi v;
    v.yenile(QDateTime(gun, QTime(0, 0)), QDateTime(gun, QTime(23, 59, 59, 999)));

    QCOMPARE(v.cdsKriterler()->kayitSayisi(), 1);
    QCOMPARE(v.cdsKriterler()->deger("RaporIlkTarihi").toDateTime(), QDateTime(gun, QTime(0, 0)));
    QCOMPARE(v.qrSatis()->kayitSayisi(), 2);
    // A deleted product's lines stay, named as deleted, so the lines add up to the payment totals.
    QCOMPARE(satirlar(*v.qrSatisHr(), {"UrunAdi", "Miktari"}),
             (QStringList{"Ayran|2", "Gofret|1", "(silinmiş ürün)|0.5", "Ayran|1"}));
    double satirToplami = 0;
    for (int r = 0; r < v.qrSatisHr()->kayitSayisi(); ++r)
        satirToplami += v.qrSatisHr()->deger(r, "Tutari").toDouble();
    QCOMPARE(satirToplami, 112.5 + 32.25);
    QCOMPARE(satirlar(*v.qrSatisToplamlari(), {"TahsilatTipi", "AraToplam", "IndirimTutari", "GenelToplam"}),
             (QStringList{"Kredi Kartı|112.5|0|112.5", "Nakit|32.25|0.25|32"}));
    QCOMPARE(satirlar(*v.qrUrunToplamlari(), {"Grubu", "UrunAdi", "Birimi", "ToplamMiktar", "ToplamTutar"}),
             (QStringList{"İçecek|Ayran|ADET|3|37.5", "Atıştırmalık|Gofret|ADET|1|7.25",
                          "|(silinmiş ürün)||0.5|100"}));
    QCOMPARE(v.qrUrunToplamlari()->alanFormati("ToplamTutar"), QString(",0.00₺"));

    // A second refresh replaces the one row of the range.
    v.yenile(QDateTime(gun.addDays(-1), QTime(0, 0)), QDateTime(gun.addDays(-1), QTime(23, 59, 59, 999)));
    QCOMPARE(v.cdsKriterler()->kayitSayisi(), 1);
    QCOMPARE(satirlar(*v.qrSatisToplamlari(), {"TahsilatTipi", "GenelToplam"}), QStringList{"Nakit|29"});
}
KX_KORUMA_SONU

void TstGunSonu::raporSonYenilemeyiKullanir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    gununSatislari();
    TGunSonu g(nullptr);
    auto *ilk = g.findChild<QDateTimeEdit *>("dtpGunSonuIlkTarih");
    auto *son = g.findChild<QDateTimeEdit *>("dtpGunSonuSonTarih");
    QCOMPARE(ilk->time(), QTime(0, 0));
    QCOMPARE(son->time(), QTime(23, 59, 59, 999));
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 0); // today: nothing sold

    // "Önizleme" reports the last refresh: today's, where the grids show nothing, so it says so and
    // previews nothing.
    ilk->setDateTime(QDateTime(gun, QTime(0, 0)));
    son->setDateTime(QDateTime(gun, QTime(23, 59, 59)));
    g.btnRaporClick(g.findChild<QToolButton *>("btnOnizleme"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Listede raporlanacak satış yok !"));
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 0);
    QCOMPARE(g.veri()->cdsKriterler()->deger("RaporIlkTarihi").toDate(), QDate::currentDate());

    // Enter in a picker brings the new range, the last second of the day included.
    QTest::keyClick(son, Qt::Key_Return);
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 2);
    QCOMPARE(g.veri()->cdsKriterler()->deger("RaporSonTarihi").toDateTime(),
             QDateTime(gun, QTime(23, 59, 59, 999)));
    g.btnRaporClick(g.findChild<QToolButton *>("btnOnizleme"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// A refresh that fails part-way (the lines cannot be read) never leaves the totals of the range before
// on screen under the new one, nor lets a report or a mail put the new range's heading over them: the
// grids go empty, and the next report button refreshes first.
void TstGunSonu::yarimKalanYenileme() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    gununSatislari();
    TGunSonu g(nullptr);
    gunuGoster(g, gun);
    QCOMPARE(g.veri()->qrSatisToplamlari()->kayitSayisi(), 2);
    calistir("ALTER TABLE tblUrunler RENAME TO tblUrunlerYedek");
    g.findChild<QDateTimeEdit *>("dtpGunSonuIlkTarih")->setDateTime(QDateTime(gun.addDays(-1), QTime(0, 0)));
    g.findChild<QDateTimeEdit *>("dtpGunSonuSonTarih")
        ->setDateTime(QDateTime(gun.addDays(-1), QTime(23, 59, 59)));
    DiyalogKancasi::cevapla("TAMAM");
    g.findChild<QToolButton *>("btnRapor")->click();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QVERIFY2(DiyalogKancasi::sorulanlar().last().metin.contains("tblUrunler", Qt::CaseInsensitive),
             qPrintable(DiyalogKancasi::sorulanlar().last().metin));
    DiyalogKancasi::temizle();
    QCOMPARE(g.grSatisToplamlari()->tablo()->model()->rowCount(), 0);
    QCOMPARE(g.grUrunToplamlari()->tablo()->model()->rowCount(), 0);

    // Once the lines can be read again, "Önizleme" reports the range the pickers show, whole.
    calistir("ALTER TABLE tblUrunlerYedek RENAME TO tblUrunler");
    g.findChild<QToolButton *>("btnOnizleme")->click();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QCOMPARE(satirlar(*g.veri()->qrSatisToplamlari(), {"TahsilatTipi", "GenelToplam"}),
             QStringList{"Nakit|29"});
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 1);
    QCOMPARE(g.veri()->qrSatisHr()->kayitSayisi(), 1);
    QCOMPARE(g.veri()->cdsKriterler()->deger("RaporIlkTarihi").toDate(), gun.addDays(-1));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstGunSonu::filtreliToplamlar() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    gununSatislari();
    TGunSonu g(nullptr);
    g.findChild<QDateTimeEdit *>("dtpGunSonuIlkTarih")->setDateTime(QDateTime(gun, QTime(0, 0)));
    g.findChild<QDateTimeEdit *>("dtpGunSonuSonTarih")->setDateTime(QDateTime(gun, QTime(23, 59, 59)));
    g.btnRaporClick(g.findChild<QToolButton *>("btnRapor"));
    KxListeFiltresi *f = g.grSatisToplamlari()->filtre();
    QCOMPARE(f->sutunDegerleri(0), (QStringList{"Kredi Kartı", "Nakit"}));
    f->degerFiltresiAta(0, {"Nakit"});
    QCOMPARE(g.grSatisToplamlari()->gosterilenSatirlar(), QList<int>{1});
    QCOMPARE(g.grSatisToplamlari()->tablo()->model()->rowCount(), 1);

    g.btnRaporClick(g.findChild<QToolButton *>("btnOnizleme"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    // The queries themselves stay whole; the grid keeps its filter.
    QCOMPARE(g.veri()->qrSatisToplamlari()->kayitSayisi(), 2);
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 2);
    QCOMPARE(g.grSatisToplamlari()->tablo()->model()->rowCount(), 1);
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(5), QString("144,75₺"));
    // 2 + 1 + 1 pieces and 0,5 kg: the quantity sum keeps its half.
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(4), QString("4,5"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstGunSonu::mailAdresi() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    kxAyarYaz("gunsonu_mail", "muhasebe@ornek.com.tr", "MAIL");
    kxSatisYaz({QDateTime::currentDateTime(), "Nakit", {}, 12.5, 0, 12.5, {{1, 1, 12.5, 12.5}}});
    TGunSonu g(nullptr);
    // Left unanswered, the input box counts as cancelled: nothing stored, nothing sent, nothing said.
    g.btnRaporClick(g.findChild<QToolButton *>("btnMail"));
    const DiyalogKaydi soru = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(soru.tur, QString("metin"));
    QCOMPARE(soru.baslik, QString("Mail Adresi"));
    QCOMPARE(soru.metin, QString("Adres"));
    QCOMPARE(soru.varsayilan.toString(), QString("muhasebe@ornek.com.tr"));
    QCOMPARE(DiyalogKancasi::beklenmeyenler().size(), 1);
    DiyalogKancasi::temizle();
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString("muhasebe@ornek.com.tr"));
    QVERIFY(kxGunSonuMailAdresi().isEmpty());
    // Cleared and confirmed: the empty address is stored and nothing goes out.
    DiyalogKancasi::cevapla(QString(""));
    g.btnRaporClick(g.findChild<QToolButton *>("btnMail"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "x", "MAIL"), QString());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("metin"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstGunSonu::kapanisDuzeniSaklar() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    {
        TGunSonu g(nullptr);
        g.show();
        // The barcode column made wider; the product name takes what the others leave.
        g.grUrunToplamlari()->tablo()->setColumnWidth(2, 150);
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(!g.isVisible());
    }
    QVERIFY(kxAyarOku("_grUrunToplamlariDBTableView1", "", "GRID").contains("|Barkodu=150|"));
    QVERIFY(kxAyarOku("_grSatisToplamlariDBTableView1", "", "GRID").startsWith("GrdRH="));
    TGunSonu g(nullptr);
    QCOMPARE(g.grUrunToplamlari()->tablo()->columnWidth(2), 150);
}
KX_KORUMA_SONU

// A day's report as a person would look at it: nothing cut off or overlapping, every caption whole,
// the products and the payment types in sight.
void TstGunSonu::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Süzme Ayran 1 L', 32.5, '8690000000011', 'İçecek', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Üzümlü Çikolatalı Gofret', 12.75, '8690000000028', 'Atıştırmalık', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Domates', 48.9, '2700001', 'Manav', 'KG');");
    const QDate bugun = QDate::currentDate();
    for (int i = 0; i < 9; ++i) {
        kxTestSatisi(
            QDateTime(bugun, QTime(9 + i, 5)),
            i % 3 == 0   ? kxKrediKarti
            : i % 4 == 1 ? kxDiger
                         : kxNakit,
            {{1, 1.0 + i % 2, 32.5, 32.5 * (1 + i % 2)}, {2, 3, 12.75, 38.25}, {3, 1.25, 48.9, 61.13}}, {},
            i % 2 ? 0.5 : 0);
    }
    TGunSonu g(nullptr);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    KX_EKRAN_KUSURSUZ(&g, "gunsonu");
    QTableView *urunler = g.grUrunToplamlari()->tablo();
    QStringList gorunen = kxGorunenSatirlar(urunler, kxSutunBul(urunler, "Domates"));
    gorunen.sort();
    QCOMPARE(gorunen, (QStringList{"Domates", "Süzme Ayran 1 L", "Üzümlü Çikolatalı Gofret"}));
    QTableView *odemeler = g.grSatisToplamlari()->tablo();
    gorunen = kxGorunenSatirlar(odemeler, kxSutunBul(odemeler, "Nakit"));
    gorunen.sort();
    QCOMPARE(gorunen, (QStringList{"Diğer", "Kredi Kartı", "Nakit"}));
}
KX_KORUMA_SONU

void TstGunSonu::toplamlarKurusKurus_data()
{
    kxMotorVeTohumSatirlari(20260115);
}

// Whatever the float columns hold, the day-end figures are the sums of the stored amounts read as
// whole kuruş (and quantities as thousandths): the totals per payment type and per product, and the
// footers over them, on both engines. A sum of the doubles would drift: 2000 × 0,005 is 10,00 in
// kuruş as the rows show it, and 10 or 9,999... as doubles.
void TstGunSonu::toplamlarKurusKurus()
{
    QFETCH(int, motor);
    QFETCH(quint32, tohum);
    TestVeritabani db(static_cast<KxMotor>(motor));
    gununSatislari();
    QRandomGenerator r(tohum);
    // Amounts a double does not hold exactly, and halves of a kuruş.
    const QList<double> tutarlar{0.1,   0.2,   0.3,         0.005, 0.015, 1.005,
                                 2.675, 0.495, 1234567.895, 99.99, 1e-9,  12.344999999};
    const QList<double> miktarlar{0.1, 0.2, 0.3335, 1, 2.5, 0.0005, 1.0015};
    const QStringList tipler{"Nakit", "Kredi Kartı", "Diğer", "BEKLEMEDE", "Beklemede"};
    QMap<QString, std::array<KxKurus, 3>> tahsilat;
    QMap<int, std::pair<KxMiktar, KxKurus>> urun; // product -> quantity, amount
    const auto rastgele = [&r](const QList<double> &l) { return l.at(int(r.bounded(l.size()))); };
    for (int i = 0; i < 60; ++i) {
        KxYazilanSatis s;
        // Some fall outside the day: they must not count.
        const int gunFarki = r.bounded(5) == 0 ? 1 : 0;
        s.tarih = QDateTime(gun.addDays(gunFarki), QTime(int(r.bounded(24)), int(r.bounded(60))));
        s.tahsilatTipi = tipler.at(int(r.bounded(tipler.size())));
        s.araToplam = rastgele(tutarlar) * (1 + int(r.bounded(3)));
        s.indirim = r.bounded(2) ? rastgele(tutarlar) : 0;
        s.genelToplam = rastgele(tutarlar);
        for (int j = int(r.bounded(4)); j > 0; --j) {
            // Product 3 was deleted: its lines count under one nameless row.
            const int u = 1 + int(r.bounded(3));
            s.satirlar << KxYazilanSatir{u, rastgele(miktarlar), rastgele(tutarlar), rastgele(tutarlar)};
        }
        kxSatisYaz(s);
        if (gunFarki || s.tahsilatTipi.toUpper() == "BEKLEMEDE")
            continue;
        auto &t = tahsilat[s.tahsilatTipi];
        t[0] += KxKurus::liradanYaDaSifir(s.araToplam);
        t[1] += KxKurus::liradanYaDaSifir(s.indirim);
        t[2] += KxKurus::liradanYaDaSifir(s.genelToplam);
        for (const KxYazilanSatir &h : s.satirlar) {
            urun[h.urunId].first = urun[h.urunId].first + KxMiktar::sayidanYaDaSifir(h.miktar);
            urun[h.urunId].second += KxKurus::liradanYaDaSifir(h.tutar);
        }
    }
    // The sales of the fixed day before (gununSatislari) count as well.
    tahsilat["Nakit"][0] += KxKurus::kurustan(3225);
    tahsilat["Nakit"][1] += KxKurus::kurustan(25);
    tahsilat["Nakit"][2] += KxKurus::kurustan(3200);
    tahsilat["Kredi Kartı"][0] += KxKurus::kurustan(11250);
    tahsilat["Kredi Kartı"][2] += KxKurus::kurustan(11250);
    urun[1].first = urun[1].first + KxMiktar::tamdan(3);
    urun[1].second += KxKurus::kurustan(3750);
    urun[2].first = urun[2].first + KxMiktar::tamdan(1);
    urun[2].second += KxKurus::kurustan(725);
    urun[3].first = urun[3].first + KxMiktar::bindeden(500);
    urun[3].second += KxKurus::kurustan(10000);

    TGunSonu g(nullptr);
    gunuGoster(g, gun);
    KxVeriKumesi *st = g.veri()->qrSatisToplamlari();
    QCOMPARE(st->kayitSayisi(), int(tahsilat.size()));
    KxKurus genel;
    for (int i = 0; i < st->kayitSayisi(); ++i) {
        const QString tip = st->deger(i, "TahsilatTipi").toString();
        QVERIFY2(tahsilat.contains(tip), qPrintable(tip));
        const QStringList alanlar{"AraToplam", "IndirimTutari", "GenelToplam"};
        for (int a = 0; a < 3; ++a) {
            // The number the grid and the template get is the kuruş total, exactly.
            QCOMPARE(st->deger(i, alanlar.at(a)).toDouble(), tahsilat[tip][a].lira());
            QCOMPARE(g.grSatisToplamlari()->tablo()->model()->index(i, 1 + a).data().toString(),
                     tahsilat[tip][a].bicimli());
        }
        genel += tahsilat[tip][2];
    }
    const QList<KxTahsilatToplami> hesap = kxTahsilatToplamlari(*g.veri()->qrSatis());
    KxKurus hesapGenel;
    for (const KxTahsilatToplami &t : hesap)
        hesapGenel += t.genelToplam;
    QCOMPARE(hesapGenel, genel);

    KxVeriKumesi *ut = g.veri()->qrUrunToplamlari();
    QCOMPARE(ut->kayitSayisi(), int(urun.size()));
    KxKurus urunGenel;
    KxMiktar urunMiktar;
    for (int i = 0; i < ut->kayitSayisi(); ++i) {
        const QString ad = ut->deger(i, "UrunAdi").toString();
        const int id = ad == "Ayran" ? 1 : ad == "Gofret" ? 2 : 3;
        QCOMPARE(ut->deger(i, "ToplamMiktar").toDouble(), urun[id].first.sayi());
        QCOMPARE(ut->deger(i, "ToplamTutar").toDouble(), urun[id].second.lira());
        urunGenel += urun[id].second;
        urunMiktar = urunMiktar + urun[id].first;
        // Largest quantity first.
        if (i > 0)
            QVERIFY(ut->deger(i - 1, "ToplamMiktar").toDouble() >= ut->deger(i, "ToplamMiktar").toDouble());
    }
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(5), urunGenel.bicimli());
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(4), urunMiktar.bicimli());
    KX_BEKLENMEYEN_SORU_YOK();
}

// The report buttons act on what the grids show: the totals a header filter hides are not printed,
// and with nothing shown nothing is previewed or mailed.
void TstGunSonu::raporGosterilenlerle()
{
    TestVeritabani db(KxMotor::SQLite);
    gununSatislari();
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Simit', 10, '4', 'Fırın', 'ADET')");
    kxSatisYaz({QDateTime(gun, QTime(10, 0)), "Diğer", {}, 40, 0, 40, {{4, 4, 10, 40}}});
    TGunSonu g(nullptr);
    gunuGoster(g, gun);
    QRandomGenerator r(20260115);
    KxListeFiltresi *urunler = g.grUrunToplamlari()->filtre();
    KxListeFiltresi *odemeler = g.grSatisToplamlari()->filtre();
    const QStringList tumUrunler{"Ayran", "Gofret", "Simit", "(silinmiş ürün)"};
    const QStringList tumOdemeler{"Nakit", "Kredi Kartı", "Diğer"};
    for (int adim = 0; adim < 12; ++adim) {
        // A header filter on a random column of each grid, or none.
        for (KxListeFiltresi *f : {urunler, odemeler}) {
            const int sutun = f == urunler ? int(r.bounded(4)) : 0;
            const QStringList degerler = f->sutunDegerleri(sutun);
            f->kriterleriTemizle();
            if (r.bounded(3) > 0)
                f->degerFiltresiAta(sutun, {degerler.at(int(r.bounded(degerler.size())))});
        }
        QStringList gorunenUrunler, gorunenOdemeler;
        for (int i = 0; i < g.grUrunToplamlari()->tablo()->model()->rowCount(); ++i)
            gorunenUrunler << g.grUrunToplamlari()->tablo()->model()->index(i, 1).data().toString();
        for (int i = 0; i < g.grSatisToplamlari()->tablo()->model()->rowCount(); ++i)
            gorunenOdemeler << g.grSatisToplamlari()->tablo()->model()->index(i, 0).data().toString();
        const QString durum =
            QString("adım %1: %2 / %3").arg(adim).arg(gorunenUrunler.join(','), gorunenOdemeler.join(','));
        DiyalogKancasi::temizle();
        if (gorunenUrunler.isEmpty() && gorunenOdemeler.isEmpty()) {
            for (const char *ad : {"btnOnizleme", "btnMail"}) {
                g.btnRaporClick(g.findChild<QToolButton *>(ad));
                QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
                QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
                         QString("Listede raporlanacak satış yok !"));
                DiyalogKancasi::temizle();
            }
            continue;
        }
        const QString metin = raporMetni(g);
        for (const QString &u : tumUrunler)
            QVERIFY2(metin.contains(u) == gorunenUrunler.contains(u), qPrintable(durum + "\n" + metin));
        for (const QString &o : tumOdemeler)
            QVERIFY2(metin.contains(o) == gorunenOdemeler.contains(o), qPrintable(durum + "\n" + metin));
        // The grids keep their filters; the data stays whole.
        QCOMPARE(g.veri()->qrUrunToplamlari()->kayitSayisi(), 4);
        QCOMPARE(g.grUrunToplamlari()->tablo()->model()->rowCount(), gorunenUrunler.size());
    }
    KX_BEKLENMEYEN_SORU_YOK();
}

// Amounts on the day-end window and its report: nothing shows less than the whole amount. The day of
// the fault (1.251.155,89 in the footer, a product of 1.249.987,50) fits without scrolling; the
// largest day the program counts in kuruş (9.999.999.999.999,99 in every total) widens the columns,
// which then scroll, and prints whole.
void TstGunSonu::buyukTutarlarKesilmez()
{
    TestVeritabani db(KxMotor::SQLite);
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Süzme Ayran 1 L', 32.5, '8690000000011', 'İçecek', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Dana Kıyma', 499.9, '2700001', 'Kasap', 'KG');");
    kxSatisYaz({QDateTime(gun, QTime(9, 0)),
                "Kredi Kartı",
                {},
                1249987.5,
                0,
                1249987.5,
                {{2, 2500.475, 499.9, 1249987.45}, {1, 0.0015, 32.5, 0.05}}});
    kxSatisYaz(
        {QDateTime(gun, QTime(10, 0)), "Nakit", {}, 1210.39, 42, 1168.39, {{1, 37.243, 32.5, 1210.39}}});
    TGunSonu g(nullptr);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    gunuGoster(g, gun);
    QCoreApplication::processEvents(); // the scroll bars follow the new widths
    KX_EKRAN_KUSURSUZ(&g, "gunsonu-gunun-toplami");
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(5), QString("1.251.197,89₺"));
    QStringList kusurlar = kxKesilenSayilar(g.grUrunToplamlari(), {4, 5});
    kusurlar << kxKesilenSayilar(g.grSatisToplamlari(), {1, 2, 3});
    QVERIFY2(kusurlar.isEmpty(), qPrintable(kusurlar.join('\n')));
    for (const KxListeIzgarasi *l : {g.grUrunToplamlari(), g.grSatisToplamlari()})
        QVERIFY2(!l->tablo()->horizontalScrollBar()->isVisible(), qPrintable(l->objectName()));
    QString metin = raporMetni(g);
    for (const char *tutar :
         {"1.249.987,45₺", "1.249.987,50₺", "1.251.155,89₺", "1.251.197,89₺", "2.500,475"})
        QVERIFY2(metin.contains(QString(tutar)), qPrintable(QString(tutar) + " not in: " + metin));

    calistir("DELETE FROM tblEvrakHareketleri; DELETE FROM tblEvraklar");
    kxSatisYaz({QDateTime(gun, QTime(9, 0)),
                "Kredi Kartı",
                {},
                9999999999000.00,
                9999999998000.00,
                1000,
                {{2, 99999, 9999999.99, 999989999000.01}, {1, 98765.432, 12.5, 9000010000999.98}}});
    kxSatisYaz({QDateTime(gun, QTime(10, 0)), "Nakit", {}, 999.99, 999.99, 9999999998999.99, {}});
    gunuGoster(g, gun);
    QCoreApplication::processEvents(); // the scroll bars follow the new widths
    KX_EKRAN_KUSURSUZ(&g, "gunsonu-en-buyuk");
    QCOMPARE(g.grUrunToplamlari()->altBilgiMetni(5), QString("9.999.999.999.999,99₺"));
    kusurlar = kxKesilenSayilar(g.grUrunToplamlari(), {4, 5});
    kusurlar << kxKesilenSayilar(g.grSatisToplamlari(), {1, 2, 3});
    QVERIFY2(kusurlar.isEmpty(), qPrintable(kusurlar.join('\n')));
    // Scrolled to the totals: their columns and footers in sight, whole.
    QVERIFY(kxSutunGorunuyor(g.grUrunToplamlari(), 5));
    QVERIFY(kxSutunGorunuyor(g.grSatisToplamlari(), 3));
    metin = raporMetni(g);
    for (const char *tutar :
         {"9.999.999.999.000,00₺", "9.999.999.998.000,00₺", "9.999.999.998.999,99₺", "9.999.999.999.999,99₺",
          "999.989.999.000,01₺", "9.000.010.000.999,98₺", "198.764,432"})
        QVERIFY2(metin.contains(QString(tutar)), qPrintable(QString(tutar) + " not in: " + metin));
    // The payment totals' sums and the product total: the largest day in each.
    QCOMPARE(metin.count("9.999.999.999.999,99₺"), 3);
}

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstGunSonu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gunsonu.moc"
