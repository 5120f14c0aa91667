#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/report/raporortak.h"
#include "core/services/cihazayarlari.h"
#include "core/services/sistem.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxuygulama.h"
#include "records/satiskayitlari.h"
#include "records/satislistesi.h"
#include "sales/kusurat.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QToolButton>

#include <csignal>

namespace {

// A second till: this executable in "kasa" mode (see main()).
QProcess *kasa(const QStringList &argumanlar)
{
    return kxTestAltSureci(QStringList{"--kasa"} + argumanlar);
}

int sayi(const QString &sql)
{
    return kxTestSayisi(sql);
}

void calistir(const QString &sql)
{
    kxTestSqlCalistir(sql);
}

void urunler() KX_KORUMALI
{
    kxTestUrunu("Ayran", 12.5, "1");
    kxTestUrunu("Gofret", 7.25, "2");
    kxTestUrunu("Peynir", 189.99, "3");
}
KX_KORUMA_SONU

using Kasa = TestKasasi;

// The sale stored under an ID: header values and line count.
struct Kayit
{
    QString tip;
    double ara = 0, genel = 0, indirim = 0;
    int satir = 0;
};
Kayit kayit(int id)
{
    KxSorgu s;
    s.sqlAta("SELECT TahsilatTipi, AraToplam, GenelToplam, IndirimTutari, EvrakTuru FROM tblEvraklar WHERE "
             "ID=:id");
    s.parametreAta(0, id);
    s.ac();
    Kayit k;
    if (s.bos())
        return k;
    k.tip = s.deger("TahsilatTipi").toString();
    k.ara = s.deger("AraToplam").toDouble();
    k.genel = s.deger("GenelToplam").toDouble();
    k.indirim = s.deger("IndirimTutari").toDouble();
    k.satir = sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(id));
    return k;
}

// A cash sale of the product, stored as made on 2 January 2026 at 09:15:30; its ID.
int eskiSatis(Kasa &k, const QString &barkod)
{
    k.okut(barkod);
    k.ekran.actNakitExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    calistir(QString("UPDATE tblEvraklar SET Tarih='2026-01-02 09:15:30' WHERE ID=%1").arg(id));
    return id;
}

} // namespace

class TstTahsilat : public QObject
{
    Q_OBJECT

private slots:
    void bosSepetHicbirSeyYapmaz();
    void nakitSatis_data() { kxMotorSatirlari(); }
    void nakitSatis();
    void kurusTutarlarVeSifirSatirlar_data() { kxMotorSatirlari(); }
    void kurusTutarlarVeSifirSatirlar();
    void gecersizBelgeKaydedilmez_data();
    void gecersizBelgeKaydedilmez();
    void indirimAraToplamiAsamaz();
    void saatYenidenIsler();
    void sonFisiYaz();
    void odemeTuslari();
    void kayitliSatisZamaniniKorur();
    void geriCagrilanSatisSimdiyeYazilir();
    void ayarYazilamazsaSatisSurer();
    void digerAciklamaIster();
    void bekletVeGeriCagir();
    void tahsilatTipiSorusu();
    void aciklamaDuzMetindir();
    void geriCagrilanSatisBaskaKasada_data();
    void geriCagrilanSatisBaskaKasada();
    void hataOlursaHicbirSeyKaydedilmez_data();
    void hataOlursaHicbirSeyKaydedilmez();
    void baglantiKoparsaSepetKalir();
    void indirimMenusu();
    void tutarGir();
    void fisYazdirma();
    void musteriEkrani();
    void ikiKasaAyniAnda();
    void olduruluncaYarimSatisKalmaz();
};

void TstTahsilat::bosSepetHicbirSeyYapmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kasa k;
    k.ekran.actNakitExecute();
    k.ekran.actBeklemeyeAlExecute();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::nakitSatis() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    Kasa k;
    k.okut("1,5*1");
    k.okut("2");
    k.okut("0,333*3"); // 63.26667
    QVERIFY(k.kasa->indirimAta(KxKurus::kurustan(77)));
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    const Kayit r = kayit(id);
    QCOMPARE(r.tip, QString("Nakit"));
    QCOMPARE(r.ara, 89.27); // 18.75 + 7.25 + 63.26667, as the screen showed it
    QCOMPARE(r.indirim, 0.77);
    QCOMPARE(r.genel, 88.5);
    QCOMPARE(r.satir, 3);
    QCOMPARE(
        sayi(QString(
                 "SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1 AND Miktari=1.5 AND KdvOrani=0")
                 .arg(id)),
        1);
    QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvraklar WHERE ID=%1 AND EvrakTuru='Satış'").arg(id)), 1);
    const DiyalogKaydi bildirim = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(bildirim.metin,
             QString("Fiş No: %1  Nakit olarak tahsil edildi.Yeni satışa devam edebilirsiniz...").arg(id));
    QCOMPARE(bildirim.tur, QString("balon"));
    QVERIFY(k.sepet->bos());
    QCOMPARE(k.ekran.Tag(), 0);
}
KX_KORUMA_SONU

void TstTahsilat::kurusTutarlarVeSifirSatirlar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    kxTestUrunu("Erik", 0.99, "1");
    kxTestUrunu("Kiraz", 0.99, "2");
    kxTestUrunu("Vişne", 0.99, "3");
    kxTestUrunu("Ayva", 960, "4");
    Kasa k;
    // 0,25 kg and "-": the row stays at 0,25 kg, never -0,75.
    k.okut("0,25*4");
    QTest::keyClicks(k.eBarkod, "-");
    QCOMPARE(k.odakMiktar(), 0.25);
    QTest::keyClicks(k.eBarkod, "+");
    QTest::keyClicks(k.eBarkod, "-");
    QCOMPARE(k.odakMiktar(), 0.25);
    // A row lowered to 0 stays on screen but is no part of the stored sale.
    k.ekran.actMiktarEksiExecute(); // 0,25 rounds to 0, and 0 - 1 is below 0: stays
    QCOMPARE(k.odakMiktar(), 0.25);
    DiyalogKancasi::cevapla(0);
    k.ekran.actMiktarGirExecute();
    QCOMPARE(k.odakMiktar(), 0.0);
    // Three lines of 0,99 x 0,5 = 0,495: each 0,50, the total 1,50.
    for (const char *barkod : {"0,5*1", "0,5*2", "0,5*3"})
        k.okut(barkod);
    QCOMPARE(k.toplam(), 1.5);
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    const Kayit r = kayit(id);
    QCOMPARE(r.satir, 3);
    QCOMPARE(r.ara, 1.5);
    QCOMPARE(r.genel, 1.5);
    KxSorgu t;
    t.sqlAta("SELECT Tutari FROM tblEvrakHareketleri WHERE EvrakID=:id");
    t.parametreAta(0, id);
    t.ac();
    for (int i = 0; i < t.kayitSayisi(); ++i)
        QCOMPARE(t.deger(i, "Tutari").toDouble(), 0.5);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE Miktari <= 0 OR Tutari < 0"), 0);
    // A basket whose only row is at 0 is not completed: a balloon, nothing stored, the basket stays.
    k.okut("4");
    DiyalogKancasi::cevapla(0);
    k.ekran.actMiktarGirExecute();
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Satışta miktarı girilmiş ürün yok !"));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
    QCOMPARE(k.sepet->kayitSayisi(), 1);
}
KX_KORUMA_SONU

void TstTahsilat::gecersizBelgeKaydedilmez_data()
{
    QTest::addColumn<qint64>("miktar"); // thousandths
    QTest::addColumn<qint64>("fiyat");  // kuruş
    QTest::addColumn<qint64>("indirim");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("düzgün") << qint64(2000) << qint64(1000) << qint64(2000) << true;
    QTest::newRow("eksi miktar") << qint64(-750) << qint64(1000) << qint64(0) << false;
    QTest::newRow("sıfır miktar") << qint64(0) << qint64(1000) << qint64(0) << false;
    QTest::newRow("sınır üstü miktar") << qint64(100000000) << qint64(100) << qint64(0) << false;
    QTest::newRow("eksi fiyat") << qint64(1000) << qint64(-1) << qint64(0) << false;
    QTest::newRow("sınır üstü fiyat") << qint64(1000) << qint64(1000000000) << qint64(0) << false;
    QTest::newRow("eksi indirim") << qint64(1000) << qint64(1000) << qint64(-1) << false;
    QTest::newRow("indirim ara toplamı aşar") << qint64(2000) << qint64(1000) << qint64(2001) << false;
}

void TstTahsilat::gecersizBelgeKaydedilmez() KX_KORUMALI
{
    QFETCH(qint64, miktar);
    QFETCH(qint64, fiyat);
    QFETCH(qint64, indirim);
    QFETCH(bool, gecerli);
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    SatisBelgesi belge;
    belge.tahsilatTipi = kxNakit;
    belge.tarih = QDateTime::currentDateTime();
    belge.indirim = KxKurus::kurustan(indirim);
    belge.satirlar = {{1, KxMiktar::bindeden(miktar), KxKurus::kurustan(fiyat)}};
    QCOMPARE(kxSatisBelgesiHatasi(belge).isEmpty(), gecerli);
    if (gecerli) {
        QVERIFY(kxSatisKaydet(belge) > 0);
    } else {
        QVERIFY_THROWS_EXCEPTION(KxHata, kxSatisKaydet(belge));
    }
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), gecerli ? 1 : 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), gecerli ? 1 : 0);
}
KX_KORUMA_SONU

void TstTahsilat::indirimAraToplamiAsamaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    kxTestUrunu("Kahve", 37.75, "9");
    kxTestUrunu("Gofret", 7.25, "2");
    Kasa k;
    QAction *oge = k.ekran.findChild<QAction *>("MteriEkran1");
    oge->trigger();
    auto musteriToplami = [&] {
        return k.ekran.DovrakMusteriEkrani->findChild<QLabel *>("lblAltToplam")->text();
    };
    auto *indirim = k.ekran.findChild<QToolButton *>("btnIndirim");
    k.okut("9");
    k.okut("2");
    DiyalogKancasi::cevapla(30);
    k.ekran.kusuratUygula({std::nullopt}); // 45 - 30 = 15 off
    QCOMPARE(k.toplam(), 30.0);
    QCOMPARE(indirim->text(), QString("İsk.15,00₺"));
    // The 37,75 row goes: 7,25 is left, under the 15 off. The discount is cleared, with a word.
    k.sepet->odakAta(0);
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actSatirSilExecute();
    QCOMPARE(k.toplam(), 7.25);
    QCOMPARE(indirim->text(), QString());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Ara toplam indirim tutarının altına indiği için indirim kaldırıldı."));
    // After a discounted sale the new-sale reset shows 0 everywhere, never minus the discount.
    k.okut("9");
    DiyalogKancasi::cevapla(30);
    k.ekran.kusuratUygula({std::nullopt});
    QCOMPARE(k.toplam(), 30.0);
    DiyalogKancasi::temizle();
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(kayit(sayi("SELECT MAX(ID) FROM tblEvraklar")).genel, 30.0);
    QCOMPARE(k.toplam(), 0.0);
    QCOMPARE(k.ekran.genelToplamMetni(), QString("0,00₺"));
    QCOMPARE(musteriToplami(), QString("0,00₺<P align=\"center\"></P>"));
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
        QVERIFY2(!d.metin.contains("indirim kaldırıldı"), qPrintable(d.metin)); // the reset says nothing
    // Lowering a quantity clears it the same way: 3 x 7,25 with 11,75 off keeps it at 2, not at 1.
    k.okut("3*2");
    DiyalogKancasi::cevapla(10);
    k.ekran.kusuratUygula({std::nullopt});
    QCOMPARE(indirim->text(), QString("İsk.11,75₺"));
    QTest::keyClicks(k.eBarkod, "-");
    QCOMPARE(k.toplam(), 2.75);
    QCOMPARE(indirim->text(), QString("İsk.11,75₺"));
    QTest::keyClicks(k.eBarkod, "-");
    QCOMPARE(k.toplam(), 7.25);
    QCOMPARE(indirim->text(), QString());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Ara toplam indirim tutarının altına indiği için indirim kaldırıldı."));
    oge->trigger();
}
KX_KORUMA_SONU

void TstTahsilat::saatYenidenIsler() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    const int eskiId = eskiSatis(k, "1");
    // A reopened sale dropped with F2: the clock runs again and the next sale gets the present time.
    k.ekran.KayitliSatisiAc(eskiId);
    QVERIFY(k.ekran.findChild<QLabel *>("lblSaat")->text().startsWith("2.01.2026"));
    k.ekran.actYeniSatisExecute();
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(!k.ekran.findChild<QLabel *>("lblSaat")->text().startsWith("2.01.2026"));
    k.okut("2");
    k.ekran.tmrSaatTimer();
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    KxSorgu t;
    t.sqlAta("SELECT Tarih FROM tblEvraklar WHERE ID=(SELECT MAX(ID) FROM tblEvraklar)");
    t.ac();
    QVERIFY2(t.deger("Tarih").toDateTime() >= once, qPrintable(t.deger("Tarih").toString()));
}
KX_KORUMA_SONU

void TstTahsilat::sonFisiYaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    auto *dugme = k.ekran.findChild<QToolButton *>("btnFisYazdir");
    // No completed sale yet: a balloon, nothing printed.
    DiyalogKancasi::temizle();
    dugme->click();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Yazdırılacak tamamlanmış satış yok !"));
    // The sales list's "Fiş Yazdır" on an empty list says so and prints nothing.
    {
        TSatisListesi liste(&k.ekran);
        k.ekran.satisListesiniBagla(liste);
        liste.show();
        DiyalogKancasi::temizle();
        liste.findChild<QToolButton *>("cxButton1")->click();
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Listede yazdırılacak satış yok !"));
    }
    // A parked sale, newest in the table, is never the "last receipt".
    k.okut("1");
    k.ekran.actNakitExecute();
    const int nakit = sayi("SELECT MAX(ID) FROM tblEvraklar");
    k.okut("2");
    k.ekran.actBeklemeyeAlExecute();
    QVERIFY(sayi("SELECT MAX(ID) FROM tblEvraklar") > nakit);
    QCOMPARE(k.ekran.yazdirilacakFis(0), nakit);
    DiyalogKancasi::temizle();
    k.ekran.findChild<QAction *>("nizlemedeGster1")->trigger();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    // Another till's sale after ours: this till still prints its own last one; a fresh start, the
    // newest completed one.
    calistir("INSERT INTO tblEvraklar (Tarih, AraToplam, IndirimTutari, GenelToplam, TahsilatTipi, "
             "EvrakTuru) VALUES ('2026-01-02 10:00:00', 5, 0, 5, 'Nakit', 'Satış')");
    const int baska = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QCOMPARE(k.ekran.yazdirilacakFis(0), nakit);
    QCOMPARE(kxSonTamamlananSatis(), baska);
    calistir("UPDATE tblEvraklar SET TahsilatTipi='BEKLEMEDE' WHERE ID=" + QString::number(baska));
    QCOMPARE(kxSonTamamlananSatis(), nakit);
}
KX_KORUMA_SONU

void TstTahsilat::odemeTuslari() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    QApplication::setActiveWindow(&k.ekran);
    QVERIFY(QTest::qWaitForWindowActive(&k.ekran));
    k.okut("1");
    k.eBarkod->setFocus();
    QTest::keyClick(k.eBarkod, Qt::Key_F8);
    QCOMPARE(kayit(sayi("SELECT MAX(ID) FROM tblEvraklar")).tip, QString("BEKLEMEDE"));
    k.okut("2");
    QTest::keyClick(k.eBarkod, Qt::Key_F6);
    QCOMPARE(kayit(sayi("SELECT MAX(ID) FROM tblEvraklar")).tip, QString("Kredi Kartı"));
    k.okut("2");
    DiyalogKancasi::cevapla("EVET");
    QTest::keyClick(k.eBarkod, Qt::Key_F2); // a new sale drops the basket after the question
    QVERIFY(k.sepet->bos());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::kayitliSatisZamaniniKorur() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    k.okut("3");
    k.ekran.actNakitExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    KxSorgu t;
    t.sqlAta("UPDATE tblEvraklar SET Tarih=:t WHERE ID=:id");
    const QDateTime eski(QDate(2026, 1, 2), QTime(9, 15, 30, 250));
    t.parametreAta(0, eski);
    t.parametreAta(1, id);
    t.calistir();
    k.ekran.KayitliSatisiAc(id);
    QCOMPARE(k.sepet->kayitSayisi(), 2);
    QCOMPARE(k.ekran.Tag(), id);
    QVERIFY(k.ekran.findChild<QLabel *>("lblSaat")->text().startsWith("2.01.2026  09:15:30"));
    k.ekran.tmrSaatTimer(); // the clock stands still
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    t.sqlAta("SELECT Tarih FROM tblEvraklar WHERE ID=:id");
    t.parametreAta(0, id);
    t.ac();
    QCOMPARE(t.deger("Tarih").toDateTime(), eski);
}
KX_KORUMA_SONU

// A reopened sale emptied row by row leaves the clock standing at its own time; a parked sale recalled
// into that basket is still stamped with the moment it is completed, so it counts on today's takings.
void TstTahsilat::geriCagrilanSatisSimdiyeYazilir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    k.ekran.actBeklemeyeAlExecute();
    const int bekleyen = sayi("SELECT MAX(ID) FROM tblEvraklar");
    const int eski = eskiSatis(k, "2");
    k.ekran.KayitliSatisiAc(eski);
    k.sepet->odakAta(0);
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actSatirSilExecute();
    QVERIFY(k.sepet->bos());
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    k.ekran.BekleyenSatisiAc(bekleyen);
    QCOMPARE(k.ekran.Tag(), bekleyen);
    k.ekran.tmrSaatTimer();
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    KxSorgu t;
    t.sqlAta("SELECT ID, Tarih FROM tblEvraklar ORDER BY ID");
    t.ac();
    QCOMPARE(t.kayitSayisi(), 2);
    QCOMPARE(t.deger(0, 0).toInt(), bekleyen);
    QCOMPARE(kayit(bekleyen).tip, QString("Nakit"));
    QVERIFY2(t.deger(0, 1).toDateTime() >= once, qPrintable(t.deger(0, 1).toString()));
    QCOMPARE(t.deger(1, 1).toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(9, 15, 30)));
}
KX_KORUMA_SONU

// The settings file cannot be written (a full disk, a read-only folder) once the sale is stored: the
// failure is said, and the sale still ends as one: the notice, the drawer, an empty basket; F2 still
// clears the next one.
void TstTahsilat::ayarYazilamazsaSatisSurer() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QString cekmece = kxAyarKlasoru() + "cekmece-yok";
    kxAyarYaz("kxParaCekmecesiPort", cekmece);
    kxCihazAyarlariniOku();
    Kasa k;
    k.okut("1");
    const QString ini = kxAyarKlasoru() + "Ayarlar.ini";
    QVERIFY(QFile::remove(ini));
    QVERIFY(QDir().mkdir(ini));
    const auto geriAl = qScopeGuard([&] { QDir().rmdir(ini); });
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QCOMPARE(kayit(id).tip, QString("Nakit"));
    QVERIFY(k.sepet->bos());
    QCOMPARE(k.ekran.Tag(), 0);
    QStringList metinler;
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
        metinler << d.metin;
    const QString hepsi = metinler.join("\n---\n");
    QVERIFY2(hepsi.contains("Ayarlar.ini\" yazılamadı"), qPrintable(hepsi));
    QVERIFY2(hepsi.contains(QString("Fiş No: %1  Nakit olarak tahsil edildi.").arg(id)), qPrintable(hepsi));
    QVERIFY2(metinler.last().startsWith("Hata : Çekmece açılamadı !(" + cekmece + ")"), qPrintable(hepsi));

    k.okut("2");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actYeniSatisExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(k.sepet->bos());
}
KX_KORUMA_SONU

void TstTahsilat::digerAciklamaIster() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actDigerExecute(); // even with an empty basket
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Satışı Diğer olarak tamamlamadan önce lütfen açıklama giriniz !"));
    k.okut("1");
    k.aciklama()->setCurrentText("Veresiye: Ahmet Bey");
    k.ekran.actDigerExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(kayit(sayi("SELECT MAX(ID) FROM tblEvraklar")).tip, QString("Diğer"));
}
KX_KORUMA_SONU

void TstTahsilat::bekletVeGeriCagir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    k.okut("2");
    k.ekran.actBeklemeyeAlExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QCOMPARE(kayit(id).tip, QString("BEKLEMEDE"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Fiş No: %1  Satış Beklemeye Alındı.  Yeni satışa devam edebilirsiniz...").arg(id));
    // The parked list: the park item first, then the parked documents, newest first.
    k.ekran.BekleyenleriListele();
    const QList<QAction *> ogeler = k.ekran.findChild<QMenu *>("pmBeklemede")->actions();
    QCOMPARE(ogeler.size(), 2);
    QCOMPARE(ogeler.at(0)->text(), QString("Beklemeye Al"));
    QCOMPARE(ogeler.at(1)->text(), QString("FİŞ NO: %1  TUTAR : 19,75₺  ").arg(id));
    // A recall into a basket with rows is refused.
    k.okut("3");
    DiyalogKancasi::cevapla("TAMAM");
    ogeler.at(1)->trigger();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Öncelikle Aktif Satışı tamamlayınız !"));
    QCOMPARE(k.sepet->kayitSayisi(), 1);
    DiyalogKancasi::cevapla("EVET");
    k.ekran.actYeniSatisExecute();
    ogeler.at(1)->trigger();
    QCOMPARE(k.sepet->kayitSayisi(), 2);
    QCOMPARE(k.ekran.Tag(), id);
    // Parked again: the same document; then completed without a question, keeping its ID.
    k.okut("3");
    k.ekran.actBeklemeyeAlExecute();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
    QCOMPARE(kayit(id).satir, 3);
    k.ekran.BekleyenSatisiAc(id);
    k.ekran.actKrediKartiExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(kayit(id).tip, QString("Kredi Kartı"));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
}
KX_KORUMA_SONU

void TstTahsilat::aciklamaDuzMetindir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    k.aciklama()->setCurrentText("Ali & Veli <b>");
    k.ekran.actBeklemeyeAlExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    k.ekran.BekleyenleriListele();
    QAction *oge = k.ekran.findChild<QMenu *>("pmBeklemede")->actions().at(1);
    // The menu shows what iconText gives: "&" as written, not an underlined "V".
    QCOMPARE(oge->iconText(), QString("FİŞ NO: %1  TUTAR : 12,50₺  Ali & Veli <b>").arg(id));
    // The header caption is the shop's text as typed, never markup.
    auto *baslik = k.ekran.findChild<QLabel *>("lblUstBaslik");
    DiyalogKancasi::cevapla("<i>Ali & Veli</i>");
    QTest::mouseDClick(baslik, Qt::LeftButton);
    QCOMPARE(baslik->textFormat(), Qt::PlainText);
    QCOMPARE(baslik->text(), QString("<i>Ali & Veli</i>"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::tahsilatTipiSorusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    k.ekran.actNakitExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    k.ekran.KayitliSatisiAc(id);
    k.okut("2");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, k.ekran.actKrediKartiExecute());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Daha önce 'Nakit' olarak Tahsil edilmiş.\n'Kredi Kartı' olarak tahsil edilsin mi?"));
    QCOMPARE(kayit(id).tip, QString("Nakit"));
    QCOMPARE(kayit(id).satir, 1);
    QCOMPARE(k.sepet->kayitSayisi(), 2);
    DiyalogKancasi::cevapla("EVET");
    k.ekran.actKrediKartiExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(kayit(id).tip, QString("Kredi Kartı"));
    QCOMPARE(kayit(id).satir, 2);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
    // The same question before a paid sale is parked (out of the day's takings) opens on HAYIR, so an
    // Enter does not take the money out; the other changes open on EVET.
    QVERIFY(DiyalogKancasi::sorulanlar().last().varsayilan.toString() != QString("HAYIR"));
    k.ekran.KayitliSatisiAc(id);
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, k.ekran.actBeklemeyeAlExecute());
    QCOMPARE(
        DiyalogKancasi::sorulanlar().last().metin,
        QString("Daha önce 'Kredi Kartı' olarak Tahsil edilmiş.\n'BEKLEMEDE' olarak tahsil edilsin mi?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().varsayilan.toString(), QString("HAYIR"));
    QCOMPARE(kayit(id).tip, QString("Kredi Kartı"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::geriCagrilanSatisBaskaKasada_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<bool>("tamamlandi");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s, silindi", ad) << int(motor) << false;
        QTest::addRow("%s, tamamlandı", ad) << int(motor) << true;
    }
}

// The till holds a recalled parked sale while the sales list deletes it, or another till that recalled
// it too completes it first. Either way the money this till takes is stored (after the cashier says so
// for the completed one), under a receipt of its own, and the other till's sale stays as it was stored.
void TstTahsilat::geriCagrilanSatisBaskaKasada() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(bool, tamamlandi);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    Kasa k;
    k.okut("1");
    k.okut("2");
    k.ekran.actBeklemeyeAlExecute();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    k.ekran.BekleyenSatisiAc(id);
    if (tamamlandi) {
        SatisBelgesi oteki;
        oteki.id = id;
        oteki.okunanTahsilatTipi = kxBeklemede;
        oteki.tahsilatTipi = kxKrediKarti;
        oteki.tarih = QDateTime::currentDateTime();
        oteki.satirlar = {kxSatir(1, 1, 12.5)};
        QCOMPARE(kxSatisKaydet(oteki), id);
    } else {
        QVERIFY(kxSatisSil(id));
    }

    // No "Daha önce ... tahsil edilmiş" question: nothing is overwritten. A sale the other till
    // completed asks whether this basket becomes a receipt of its own.
    if (tamamlandi)
        DiyalogKancasi::cevapla("EVET");
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int yeni = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QVERIFY(yeni > id);
    QCOMPARE(kayit(yeni).tip, QString("Nakit"));
    QCOMPARE(kayit(yeni).satir, 2);
    QCOMPARE(kayit(yeni).genel, 19.75);
    QCOMPARE(
        DiyalogKancasi::sorulanlar().last().metin,
        QString("Satış başka bir kasada tamamlanmış veya silinmiş; yeni fiş olarak kaydedildi. Fiş No: %1  "
                "Nakit olarak tahsil edildi.Yeni satışa devam edebilirsiniz...")
            .arg(yeni));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri h WHERE NOT EXISTS "
                  "(SELECT 1 FROM tblEvraklar e WHERE e.ID=h.EvrakID)"),
             0);
    if (!tamamlandi)
        return;
    QCOMPARE(kayit(id).tip, QString("Kredi Kartı"));
    QCOMPARE(kayit(id).satir, 1);
    QCOMPARE(kayit(id).genel, 12.5);

    // A completed sale reopened and completed again is still rewritten in place.
    k.ekran.KayitliSatisiAc(yeni);
    k.okut("1");
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(sayi("SELECT MAX(ID) FROM tblEvraklar"), yeni);
    QCOMPARE(kayit(yeni).satir, 3);
}
KX_KORUMA_SONU

void TstTahsilat::hataOlursaHicbirSeyKaydedilmez_data()
{
    QTest::addColumn<QString>("tetikleyici");
    QTest::addColumn<bool>("geriCagrilmis");
    QTest::newRow("satır eklenemez")
        << "CREATE TRIGGER t BEFORE INSERT ON tblEvrakHareketleri WHEN NEW.UrunID=3 "
           "BEGIN SELECT RAISE(ABORT, 'satır reddedildi'); END"
        << false;
    QTest::newRow("başlık güncellenemez") << "CREATE TRIGGER t BEFORE UPDATE ON tblEvraklar "
                                             "BEGIN SELECT RAISE(ABORT, 'başlık reddedildi'); END"
                                          << true;
}

void TstTahsilat::hataOlursaHicbirSeyKaydedilmez() KX_KORUMALI
{
    QFETCH(QString, tetikleyici);
    QFETCH(bool, geriCagrilmis);
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    int id = 0;
    if (geriCagrilmis) {
        k.okut("1");
        k.ekran.actBeklemeyeAlExecute();
        id = sayi("SELECT MAX(ID) FROM tblEvraklar");
        k.ekran.BekleyenSatisiAc(id);
    }
    calistir(tetikleyici);
    k.okut("2");
    k.okut("3");
    const int satirlar = k.sepet->kayitSayisi();
    const int basliklar = sayi("SELECT COUNT(*) FROM tblEvraklar");
    const int hareketler = sayi("SELECT COUNT(*) FROM tblEvrakHareketleri");
    DiyalogKancasi::temizle();
    QVERIFY_THROWS_EXCEPTION(KxHata, k.ekran.actNakitExecute());
    // Nothing after the failed save ran: no notice, the basket and the document number stay.
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QCOMPARE(k.sepet->kayitSayisi(), satirlar);
    QCOMPARE(k.ekran.Tag(), id);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), basliklar);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), hareketler);
    if (geriCagrilmis) {
        QCOMPARE(kayit(id).tip, QString("BEKLEMEDE"));
        QCOMPARE(kayit(id).satir, 1);
    }
}
KX_KORUMA_SONU

void TstTahsilat::baglantiKoparsaSepetKalir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    k.okut("1");
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QVERIFY_THROWS_EXCEPTION(KxHata, k.ekran.actNakitExecute());
    QCOMPARE(k.sepet->kayitSayisi(), 1);
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi, false).open());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 0);
}
KX_KORUMA_SONU

void TstTahsilat::indirimMenusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    kxTestUrunu("Kahve", 37.75, "9");
    Kasa k;
    k.okut("9");
    k.ekran.KusuratMenusuGoster();
    auto *menu = k.ekran.findChild<QMenu *>("pmKusurat");
    QStringList basliklar;
    for (QAction *a : menu->actions())
        basliklar << a->text();
    QCOMPARE(basliklar, (QStringList{"\"0,00₺\" Tutarında İndirim Yap", "\"0,25₺\" Tutarında İndirim Yap",
                                     "\"0,75₺\" Tutarında İndirim Yap", "\"2,75₺\" Tutarında İndirim Yap",
                                     "\"7,75₺\" Tutarında İndirim Yap", "TUTAR GİR"}));
    menu->actions().at(4)->trigger();
    QCOMPARE(k.toplam(), 30.0);
    QCOMPARE(k.ekran.findChild<QToolButton *>("btnIndirim")->text(), QString("İsk.7,75₺"));
    // A second press shows the same menu, not the old items beside new ones.
    k.ekran.KusuratMenusuGoster();
    QCOMPARE(menu->actions().size(), 6);
    menu->actions().at(0)->trigger();
    QCOMPARE(k.toplam(), 37.75);
    QCOMPARE(k.ekran.findChild<QToolButton *>("btnIndirim")->text(), QString());
    menu->hide();
}
KX_KORUMA_SONU

void TstTahsilat::tutarGir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    kxTestUrunu("Kahve", 37.75, "9");
    Kasa k;
    k.okut("9");
    DiyalogKancasi::cevapla(35);
    k.ekran.kusuratUygula({std::nullopt});
    QCOMPARE(k.toplam(), 35.0);
    DiyalogKancasi::cevapla("İPTAL"); // the keypad gives back the sum: the discount stays
    k.ekran.kusuratUygula({std::nullopt});
    QCOMPARE(k.toplam(), 35.0);
    // A total above the subtotal is no discount: refused with a word, the discount as it was.
    DiyalogKancasi::cevapla(40);
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.kusuratUygula({std::nullopt});
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Girilen tutar ara toplamdan büyük olamaz !"));
    QCOMPARE(k.toplam(), 35.0);
    QCOMPARE(k.ekran.findChild<QToolButton *>("btnIndirim")->text(), QString("İsk.2,75₺"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::fisYazdirma() KX_KORUMALI
{
    if (kxGelistiriciMakinesiMi())
        QSKIP("a developer's machine previews receipts instead of printing them");
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    kxVarsayilanRaporlariYaz(); // as the program does at start
    Kasa k;
    // Automatic printing on, and no printer (the tests' own print system has none, whatever printers
    // the machine has): the sale is stored all the same, the notice and the reset follow, and the
    // printer's error comes last.
    k.ekran.findChild<QAction *>("pmbtnSatisSonrasiYazdir")->trigger();
    QCOMPARE(kxAyarOku("pmbtnSatisSonrasiYazdir", ""), QString("-1"));
    QCOMPARE(k.ekran.findChild<QAction *>("pmbtnSatisSonrasiYazdir")->text(),
             QString("Otomatik Yazdırmayı İptal Et"));
    k.okut("1");
    k.okut("2");
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actKrediKartiExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int id = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QCOMPARE(kayit(id).satir, 2);
    QVERIFY(k.sepet->bos());
    const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
    QVERIFY(
        sorulanlar.at(sorulanlar.size() - 2).metin.startsWith(QString("Fiş No: %1  Kredi Kartı").arg(id)));
    QVERIFY2(sorulanlar.last().metin.startsWith("Yazıcı başlatılamadı: ") &&
                 sorulanlar.last().metin.contains("Sistemde tanımlı yazıcı yok"),
             qPrintable(sorulanlar.last().metin));
    QCOMPARE(sorulanlar.last().resimTuru, 3);
    // Parking never prints.
    DiyalogKancasi::temizle();
    k.okut("1");
    k.ekran.actBeklemeyeAlExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    // The receipt of the last completed sale (never the parked one) as a PDF: the template sees the
    // header and the lines.
    DiyalogKancasi::cevapla("TAMAM"); // the notice of where the PDF went
    k.ekran.SatisFisYazdir(0, kxPtPDF);
    QString hata;
    const QString metin = kxPdfMetni(kxRaporPdfYolu("fis.fr3"), &hata).simplified();
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    for (const QString &parca :
         {QString("SATIŞ FİŞİ"), QString("Fiş No: %1").arg(id), QString("Ayran 1 12,50 12,50"),
          QString("Gofret 1 7,25 7,25"), QString("TOPLAM 19,75₺"), QString("Ödeme Kredi Kartı")})
        QVERIFY2(metin.contains(parca), qPrintable(parca + " not in: " + metin));
    QVERIFY(!metin.contains("BEKLEMEDE"));
    // A product deleted since keeps its paid line on the receipt: the lines add up to the total.
    calistir("DELETE FROM tblUrunler WHERE UrunAdi='Gofret'");
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.SatisFisYazdir(0, kxPtPDF);
    const QString silinince = kxPdfMetni(kxRaporPdfYolu("fis.fr3"), &hata).simplified();
    for (const QString &parca :
         {QString("Ayran 1 12,50 12,50"), QString("1 7,25 7,25"), QString("TOPLAM 19,75₺")})
        QVERIFY2(silinince.contains(parca), qPrintable(parca + " not in: " + silinince));
    k.ekran.findChild<QAction *>("nizlemedeGster1")->trigger();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    k.ekran.BarkodFisYazdir(1, 3, kxPtOnizleme);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::musteriEkrani() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    Kasa k;
    QAction *oge = k.ekran.findChild<QAction *>("MteriEkran1");
    oge->trigger();
    QCOMPARE(kxAyarOku("MüsteriEkrani", ""), QString("-1"));
    QCOMPARE(oge->text(), QString("Müşteri Ekranı Kapat"));
    QVERIFY(k.ekran.DovrakMusteriEkrani);
    auto toplam = [&] { return k.ekran.DovrakMusteriEkrani->findChild<QLabel *>("lblAltToplam")->text(); };
    QCOMPARE(toplam(), QString("0.00<P align=\"center\"></P>"));
    k.okut("1");
    QCOMPARE(toplam(), QString("12,50₺<P align=\"center\"></P>"));
    // Around a receipt (the last completed sale's) the screen closes and opens again.
    kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {{1, 1, 12.5, 12.5}});
    QSignalSpy kapandi(k.ekran.DovrakMusteriEkrani.data(), &QObject::destroyed);
    k.ekran.SatisFisYazdir(0, kxPtNone);
    QVERIFY(k.ekran.DovrakMusteriEkrani);
    QCOMPARE(toplam(), QString("12,50₺<P align=\"center\"></P>"));
    QTRY_COMPARE(kapandi.count(), 1);
    oge->trigger();
    QCOMPARE(kxAyarOku("MüsteriEkrani", ""), QString("0"));
    QCOMPARE(oge->text(), QString("Müşteri Ekranı Aç"));
    QTRY_VERIFY(!k.ekran.DovrakMusteriEkrani);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTahsilat::ikiKasaAyniAnda() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    urunler();
    std::unique_ptr<QProcess> a(kasa({db.ortam().klasor(), kxTestSunucusu(), db.ad(), "0", "A", "40"}));
    std::unique_ptr<QProcess> b(kasa({db.ortam().klasor(), kxTestSunucusu(), db.ad(), "0", "B", "40"}));
    QVERIFY(a->waitForFinished(120000) && b->waitForFinished(120000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);
    QSet<int> idler;
    for (auto *p : {a.get(), b.get()}) {
        const QString kasa = p->arguments().at(5);
        const QStringList satirlar =
            QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 40);
        for (const QString &s : satirlar) {
            const int id = s.toInt();
            QVERIFY(!idler.contains(id));
            idler.insert(id);
            // The notice's number is the till's own sale, with all its lines.
            QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvraklar WHERE ID=%1 AND Aciklama='%2'")
                              .arg(id)
                              .arg(kasa)),
                     1);
            QCOMPARE(kayit(id).satir, 3);
        }
    }
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), 240);
}
KX_KORUMA_SONU

void TstTahsilat::olduruluncaYarimSatisKalmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QString klasor = db.ortam().klasor();
    QSet<int> bildirilen;
    for (int tur = 0; tur < 4; ++tur) {
        std::unique_ptr<QProcess> p(kasa({klasor, "(localdb)\\KXL2012", db.ad(), "1", "K", "100000"}));
        QVERIFY(p->waitForStarted());
        // Once it has completed its first sale, let it run a little longer and kill it in the middle
        // of whatever it is doing (a slow machine only changes how many sales it gets done).
        QVERIFY(p->waitForReadyRead(30000));
        QTest::qWait(40 + 70 * tur);
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished();
        for (const QString &s : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            bildirilen.insert(s.toInt());
    }
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi, false).open());
    QVERIFY(!bildirilen.isEmpty());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar e WHERE (SELECT COUNT(*) FROM tblEvrakHareketleri h "
                  "WHERE h.EvrakID=e.ID) <> 3"),
             0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri h WHERE NOT EXISTS "
                  "(SELECT 1 FROM tblEvraklar e WHERE e.ID=h.EvrakID)"),
             0);
    for (int id : std::as_const(bildirilen))
        QVERIFY2(kayit(id).satir == 3, qPrintable(QString::number(id)));
}
KX_KORUMA_SONU

// "--kasa <program folder> <server> <database> <localDb 0/1> <till name> <count>": completes sales of
// three lines in a loop and prints each stored ID once its transaction has committed.
static int kasaCalistir(const QStringList &a)
{
    TestOrtami ortam;
    kxProgramKlasoruDegistir(a.at(0));
    TDM dm;
    const bool localDb = a.at(3) == "1";
    if (!kxVeritabaninaBaglan(kxAnaDBAdi, a.at(1), a.at(2), {}, {}, true, localDb))
        return 2;
    SatisBelgesi belge;
    belge.tahsilatTipi = kxNakit;
    belge.aciklama = a.at(4);
    belge.satirlar = {kxSatir(1, 1, 12.5), kxSatir(2, 2, 7.25), kxSatir(3, 0.5, 189.99)};
    QTextStream cikis(stdout);
    for (int i = 0; i < a.at(5).toInt(); ++i) {
        belge.tarih = QDateTime::currentDateTime();
        cikis << kxSatisKaydet(belge) << '\n';
        cikis.flush();
    }
    return 0;
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    const QStringList argumanlar = uygulama.arguments();
    if (argumanlar.size() == 8 && argumanlar.at(1) == "--kasa")
        return kasaCalistir(argumanlar.mid(2));
    TstTahsilat test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tahsilat.moc"
