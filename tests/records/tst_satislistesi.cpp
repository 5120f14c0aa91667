#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/report/kxrapor.h"
#include "core/report/raporduzeni.h"
#include "core/ui/kxuygulama.h"
#include "records/listefiltresi.h"
#include "records/listeizgarasi.h"
#include "records/satiskayitlari.h"
#include "records/satislistesi.h"
#include "records/tariharaligi.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTableView>
#include <QToolButton>

namespace {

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
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Ayran', 12.5, '1');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Gofret', 7.25, '2');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Peynir', 189.99, '3');");
}
KX_KORUMA_SONU

QList<int> listelenenler(const TSatisListesi &l)
{
    QList<int> idler;
    for (int i = 0; i < l.qrSatisListesi()->kayitSayisi(); ++i)
        idler << l.qrSatisListesi()->deger(i, "ID").toInt();
    return idler;
}

void aralikAta(TSatisListesi &l, QDate ilk, QDate son)
{
    l.findChild<QDateTimeEdit *>("dtpTarih1")->setDate(ilk);
    l.findChild<QDateTimeEdit *>("dtpTarih2")->setDate(son);
    l.actAramaYapExecute();
}

const QDate gun(2026, 3, 10);
const TestSatiri ayran{1, 2, 12.5, 25};
const TestSatiri gofret{2, 1, 7.25, 7.25};

} // namespace

class TstSatisListesi : public QObject
{
    Q_OBJECT

private slots:
    void tarihAraliklari_data();
    void tarihAraliklari();
    void listeVeSatirlar_data() { kxMotorSatirlari(); }
    void listeVeSatirlar();
    void satisiAc();
    void satisSil_data() { kxMotorSatirlari(); }
    void satisSil();
    void silmeYarimKalmaz();
    void filtreliYazdirma();
    void baglantiYokken();
    void ekranGoruntusu();
};

void TstSatisListesi::tarihAraliklari_data()
{
    QTest::addColumn<QDateTime>("simdi");
    QTest::addColumn<int>("secim");
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<QDateTime>("son");
    const QTime gec(23, 59, 59, 999);
    const QDateTime pazartesi(QDate(2026, 3, 9), QTime(14, 30));
    QTest::newRow("bugün") << pazartesi << 0 << QDate(2026, 3, 9) << QDateTime(QDate(2026, 3, 9), gec);
    QTest::newRow("dün, ayın birinde") << QDateTime(QDate(2026, 3, 1), QTime(8, 0)) << 1 << QDate(2026, 2, 28)
                                       << QDateTime(QDate(2026, 2, 28), gec);
    QTest::newRow("geçen hafta, pazartesi")
        << pazartesi << 2 << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("geçen hafta, cumartesi") << QDateTime(QDate(2026, 3, 14), QTime(9, 0)) << 2
                                            << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("geçen hafta, pazar") << QDateTime(QDate(2026, 3, 15), QTime(9, 0)) << 2
                                        << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("bu ay") << pazartesi << 3 << QDate(2026, 3, 1) << QDateTime(QDate(2026, 3, 9), gec);
    QTest::newRow("geçen ay, ocakta") << QDateTime(QDate(2026, 1, 20), QTime(9, 0)) << 4 << QDate(2025, 12, 1)
                                      << QDateTime(QDate(2025, 12, 31), gec);
    QTest::newRow("geçen ay, mart") << pazartesi << 4 << QDate(2026, 2, 1)
                                    << QDateTime(QDate(2026, 2, 28), gec);
    QTest::newRow("bu yıl") << pazartesi << 5 << QDate(2026, 1, 1) << QDateTime(QDate(2026, 12, 31), gec);
    QTest::newRow("geçen yıl") << pazartesi << 6 << QDate(2025, 1, 1) << QDateTime(QDate(2025, 12, 31), gec);
}

void TstSatisListesi::tarihAraliklari() KX_KORUMALI
{
    QFETCH(QDateTime, simdi);
    QFETCH(int, secim);
    QFETCH(QDate, ilk);
    QFETCH(QDateTime, son);
    QDateTime a, b;
    kxTarihAraligiAyarla(secim, simdi, a, b);
    QCOMPARE(a, QDateTime(ilk, QTime(0, 0)));
    QCOMPARE(b, son);
    // Any other choice keeps the dates and only squares the times.
    a = QDateTime(QDate(2024, 5, 6), QTime(10, 0));
    b = QDateTime(QDate(2024, 5, 7), QTime(10, 0));
    kxTarihAraligiAyarla(-1, simdi, a, b);
    QCOMPARE(a, QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    QCOMPARE(b, QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59, 999)));
}
KX_KORUMA_SONU

void TstSatisListesi::listeVeSatirlar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    const int sabah = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret}, "Masa 4", 0.25);
    kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxBeklemede, {ayran});
    const int sonSaniye =
        kxTestSatisi(QDateTime(gun, QTime(23, 59, 59, 500)), kxKrediKarti, {{3, 1, 189.99, 189.99}});
    kxTestSatisi(QDateTime(gun.addDays(1), QTime(0, 0)), kxDiger, {gofret});
    kxTestSatisi(QDateTime(gun.addDays(-1), QTime(23, 59, 59)), kxNakit, {gofret});
    // The cheese is gone since; its line stays, without a name.
    calistir("DELETE FROM tblUrunler WHERE ID=3");

    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    QCOMPARE(listelenenler(l), (QList<int>{sonSaniye, sabah}));
    KxSorgu *hr = l.qrSatisHr();
    QCOMPARE(hr->kayitSayisi(), 1);
    QCOMPARE(hr->deger("UrunID").toInt(), 3);
    QVERIFY(hr->deger("UrunAdi").toString().isEmpty());
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->text(), QString());

    // Touching a row brings its lines and its description.
    QTableView *t = l.gSatis()->tablo();
    t->setCurrentIndex(t->model()->index(1, 0));
    QCOMPARE(l.qrSatisListesi()->deger("ID").toInt(), sabah);
    QCOMPARE(hr->kayitSayisi(), 2);
    QCOMPARE(hr->deger(0, "UrunAdi").toString(), QString("Ayran"));
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->text(), QString("Masa 4"));
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->textFormat(), Qt::PlainText);
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(2), QString("Satır Sayısı : 2"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(3), QString("3"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(5), QString("32,25₺"));
    QCOMPARE(l.gSatis()->altBilgiMetni(6), QString("221,99₺"));
    QCOMPARE(l.gSatis()->altBilgiMetni(4), QString("Satır Sayısı : 2"));

    // A preset lists at once.
    l.findChild<QComboBox *>("cbListele")->setCurrentIndex(6);
    QCOMPARE(l.findChild<QDateTimeEdit *>("dtpTarih1")->date(), QDate(QDate::currentDate().year() - 1, 1, 1));
    QVERIFY(l.qrSatisListesi()->bos());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::satisiAc() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDateTime zaman(gun, QTime(11, 22, 33));
    const int id = kxTestSatisi(zaman, kxKrediKarti, {ayran, {3, 1, 189.99, 189.99}}, "Ahmet Bey", 1.99);
    calistir("DELETE FROM tblUrunler WHERE ID=3");
    TSatisEkrani ekran;
    ekran.satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();

    // A basket with rows is never overwritten.
    ekran.kasa()->urunEkle(2, "Gofret", KxKurus::kurustan(725), KxMiktar::tamdan(1));
    {
        TSatisListesi l(&ekran);
        ekran.satisListesiniBagla(l);
        aralikAta(l, gun, gun);
        DiyalogKancasi::cevapla("TAMAM");
        l.actSatisAcExecute();
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Öncelikle Aktif Satışı tamamlayınız !"));
        QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 1);
        QCOMPARE(ekran.Tag(), 0);
    }
    DiyalogKancasi::cevapla("EVET");
    ekran.actYeniSatisExecute();

    TSatisListesi l(&ekran);
    ekran.satisListesiniBagla(l);
    l.show();
    aralikAta(l, gun, gun);
    l.actSatisAcExecute();
    QVERIFY(!l.isVisible());
    const DiyalogKaydi balon = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(balon.tur, QString("balon"));
    QCOMPARE(balon.metin, QString("Satışa devam edebilrisiniz..."));
    QCOMPARE(ekran.Tag(), id);
    QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 2);
    QCOMPARE(ekran.memSatisHr()->satirlar().at(1).urunId, 3);
    QVERIFY(ekran.memSatisHr()->satirlar().at(1).urunAdi.isEmpty());
    QCOMPARE(ekran.findChild<QComboBox *>("cbAciklama")->currentText(), QString("Ahmet Bey"));

    // Completed again: the same number and the same moment, to the second.
    DiyalogKancasi::cevapla("EVET"); // paid by card before: now in cash
    ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
    KxSorgu s;
    s.sqlAta("SELECT ID, Tarih, TahsilatTipi FROM tblEvraklar");
    s.ac();
    QCOMPARE(s.deger("ID").toInt(), id);
    QCOMPARE(s.deger("Tarih").toDateTime(), zaman);
    QCOMPARE(s.deger("TahsilatTipi").toString(), kxNakit);
}
KX_KORUMA_SONU

void TstSatisListesi::satisSil() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    const int a = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret});
    const int b = kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxNakit, {gofret});
    kxTestSatisi(QDateTime(gun, QTime(11, 0)), kxBeklemede, {ayran});
    kxTestSatisi(QDateTime(gun.addYears(-3), QTime(11, 0)), kxDiger, {ayran});
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    QCOMPARE(listelenenler(l), (QList<int>{b, a}));

    DiyalogKancasi::cevapla("HAYIR");
    l.actSatisSilExecute();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 4);
    DiyalogKancasi::cevapla("EVET");
    l.actSatisSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Satış Kaydı Silindi"));
    QCOMPARE(listelenenler(l), (QList<int>{a}));
    QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(b)), 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 3);

    // Every sale of the database, parked and old ones too, after three questions.
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, l.actTumSatislariSilExecute());
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, l.actTumSatislariSilExecute());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 3);
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    l.actTumSatislariSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Tüm Satış Kayıtları Silindi"));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), 0);
    QVERIFY(l.qrSatisListesi()->bos());
    // Every one of the ten delete questions opened on HAYIR.
    QStringList odaklar;
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar()) {
        if (d.butonlar.contains("EVET"))
            odaklar << d.varsayilan.toString();
    }
    QCOMPARE(odaklar, QStringList(10, "HAYIR"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::silmeYarimKalmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const int id = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret});
    calistir(
        "CREATE TRIGGER t BEFORE DELETE ON tblEvraklar BEGIN SELECT RAISE(ABORT, 'başlık silinemez'); END");
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    l.actSatisSilExecute();
    // Told as a failure with the database's reason; the lines went back with the header.
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Satış Kaydı Silinemedi !\r\n") + kxSonHata());
    QVERIFY2(kxSonHata().contains("başlık silinemez"), qPrintable(kxSonHata()));
    QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(id)), 2);
    QCOMPARE(listelenenler(l), QList<int>{id});
    for (int i = 0; i < 3; ++i)
        DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    l.actTumSatislariSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Satış Kayıtları Silinemedi !\r\n") + kxSonHata());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), 2);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::filtreliYazdirma() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran});
    const int b = kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxKrediKarti, {gofret, {3, 1, 189.99, 189.99}});
    kxTestSatisi(QDateTime(gun, QTime(11, 0)), kxNakit, {gofret});
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    // The filter row keeps the card sale, the find panel (not a criterion) would keep none.
    l.gSatis()->filtreKutusu(2)->setText("kredi");
    l.gSatis()->filtre()->aramaAta("zzz");
    QCOMPARE(l.gSatis()->filtre()->kriterSatirlari(), QList<int>{1});

    QObject sahip;
    KxVeriKumesi *liste = l.raporListesi(&sahip);
    QCOMPARE(liste->objectName(), QString("qrSatisListesi"));
    QCOMPARE(liste->kayitSayisi(), 1);
    QCOMPARE(liste->deger("ID").toInt(), b);
    kxVarsayilanRaporlariYaz();
    const KxHazirRapor hazir = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("satislistesi.fr3")),
                                              kxRaporVeriKumeleri({liste, l.qrSatisHr()}));
    QStringList metinler;
    for (const KxHazirSayfa &s : hazir.sayfalar) {
        for (const KxHazirOge &o : s.ogeler)
            metinler << o.metin;
    }
    QVERIFY(metinler.contains("Gofret"));
    QVERIFY(metinler.contains("Peynir"));
    QVERIFY(!metinler.contains("Ayran"));
    QCOMPARE(metinler.count("Gofret"), 1); // the cash sale of a gofret stays out

    // The button's preview, then the list as it was: all rows, the filter row kept.
    l.gSatis()->filtre()->aramaAta(QString());
    l.gSatis()->tablo()->setCurrentIndex(l.gSatis()->tablo()->model()->index(0, 0));
    l.btnYazdirClick(l.findChild<QToolButton *>("btnYazdir"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QCOMPARE(l.qrSatisListesi()->kayitSayisi(), 3);
    QCOMPARE(l.gSatis()->filtreKutusu(2)->text(), QString("kredi"));
    QCOMPARE(l.qrSatisHr()->kayitSayisi(), 2);
    l.btnYazdirClick(l.findChild<QAction *>("Dizayn1"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("dizayn"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::baglantiYokken() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {ayran});
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    TSatisListesi l(nullptr);
    QVERIFY(!l.qrSatisListesi()->acik());
    l.actSatisAcExecute();
    l.actSatisSilExecute();
    l.close();
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi, false).open());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
}
KX_KORUMA_SONU

// The list of a busy day as a person would look at it, with and without the touch keyboard: nothing
// cut off or overlapping, every caption whole, sales and the chosen sale's lines in sight.
void TstSatisListesi::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDate bugun = QDate::currentDate();
    for (int i = 0; i < 14; ++i) {
        kxTestSatisi(QDateTime(bugun, QTime(8 + i / 2, (i * 17) % 60)), i % 3 ? kxNakit : kxKrediKarti,
                     {ayran, gofret, {3, 0.35 + i / 10.0, 189.99, 189.99 * (0.35 + i / 10.0)}},
                     i == 13 ? "Ahmet Bey - veresiye, ay sonunda ödenecek" : QString(), i % 4 ? 0 : 1.5);
    }
    TSatisListesi l(nullptr);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    KX_EKRAN_KUSURSUZ(&l, "satislistesi");
    QCOMPARE(l.qrSatisListesi()->kayitSayisi(), 14);
    QTableView *satislar = l.gSatis()->tablo();
    const int tip = kxSutunBul(satislar, "Kredi Kartı");
    QVERIFY(tip >= 0);
    QVERIFY(kxGorunenSatirlar(satislar, tip).size() >= 5);
    QTableView *satirlar = l.gridSatisHr()->tablo();
    QCOMPARE(kxGorunenSatirlar(satirlar, kxSutunBul(satirlar, "Ayran")),
             (QStringList{"Ayran", "Gofret", "Peynir"}));

    // The keyboard over the find box leaves the list and the lines in sight.
    l.btnKlavyeClick();
    l.gSatis()->filtreKutusu(2)->setText("nak");
    KX_EKRAN_KUSURSUZ(&l, "satislistesi-klavye");
    QCOMPARE(satislar->model()->rowCount(), 9);
    QVERIFY(!kxGorunenSatirlar(satislar, tip).isEmpty());
    QCOMPARE(kxGorunenSatirlar(satirlar, kxSutunBul(satirlar, "Ayran")),
             (QStringList{"Ayran", "Gofret", "Peynir"}));
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    // The till's screen: the list must fit it.
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstSatisListesi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_satislistesi.moc"
