#include "core/db/kxsorgu.h"
#include "core/services/mail.h"
#include "core/settings/ayarlar.h"
#include "core/ui/kxuygulama.h"
#include "records/gunsonu.h"
#include "records/gunsonuveri.h"
#include "records/listefiltresi.h"
#include "records/listeizgarasi.h"
#include "sales/satiskaydi.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/testkasasi.h"

#include <QComboBox>
#include <QDateTimeEdit>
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

} // namespace

class TstGunSonu : public QObject
{
    Q_OBJECT

private slots:
    void veriler_data() { kxMotorSatirlari(); }
    void veriler();
    void raporSonYenilemeyiKullanir();
    void filtreliToplamlar();
    void mailAdresi();
    void kapanisDuzeniSaklar();
    void ekranGoruntusu();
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

    ilk->setDateTime(QDateTime(gun, QTime(0, 0)));
    son->setDateTime(QDateTime(gun, QTime(23, 59, 59)));
    g.btnRaporClick(g.findChild<QToolButton *>("btnOnizleme"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 0);
    QCOMPARE(g.veri()->cdsKriterler()->deger("RaporIlkTarihi").toDate(), QDate::currentDate());

    // Enter in a picker brings the new range, the last second of the day included.
    QTest::keyClick(son, Qt::Key_Return);
    QCOMPARE(g.veri()->qrSatis()->kayitSayisi(), 2);
    QCOMPARE(g.veri()->cdsKriterler()->deger("RaporSonTarihi").toDateTime(),
             QDateTime(gun, QTime(23, 59, 59, 999)));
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
    QCOMPARE(f->kriterSatirlari(), QList<int>{1});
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
        g.grUrunToplamlari()->tablo()->setColumnWidth(1, 222);
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(!g.isVisible());
    }
    QVERIFY(kxAyarOku("_grUrunToplamlariDBTableView1", "", "GRID").contains("|UrunAdi=222|"));
    QVERIFY(kxAyarOku("_grSatisToplamlariDBTableView1", "", "GRID").startsWith("GrdRH="));
    TGunSonu g(nullptr);
    QCOMPARE(g.grUrunToplamlari()->tablo()->columnWidth(1), 222);
}
KX_KORUMA_SONU

// A day's report as a person would look at it: nothing cut off or overlapping, every caption whole,
// the products and the payment types in sight.
void TstGunSonu::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Sütaş Ayran 1 L', 32.5, '8690000000011', 'İçecek', 'ADET');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Birimi) VALUES "
             "('Ülker Çikolatalı Gofret', 12.75, '8690000000028', 'Atıştırmalık', 'ADET');"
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
    QCOMPARE(gorunen, (QStringList{"Domates", "Sütaş Ayran 1 L", "Ülker Çikolatalı Gofret"}));
    QTableView *odemeler = g.grSatisToplamlari()->tablo();
    gorunen = kxGorunenSatirlar(odemeler, kxSutunBul(odemeler, "Nakit"));
    gorunen.sort();
    QCOMPARE(gorunen, (QStringList{"Diğer", "Kredi Kartı", "Nakit"}));
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstGunSonu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gunsonu.moc"
