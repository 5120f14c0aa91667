#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/geriyukleme.h"
#include "core/db/kxsorgu.h"
#include "core/db/veritabani.h"
#include "core/services/girissifresi.h"
#include "core/services/yedek.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWindow>

using Kasa = TestKasasi;

namespace {

void urunEkle(const QString &ad, double fiyat, const QString &barkod, const QString &grup = QString())
{
    kxTestUrunu(ad, fiyat, barkod, grup);
}

} // namespace

class TstSatis : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { kxMultiComboDurumuTemizle(); }
    void girisYeniVeritabani_data() { kxMotorSatirlari(); }
    void girisYeniVeritabani();
    void girisSatisSirasindaTekrarlanmaz_data() { kxMotorSatirlari(); }
    void girisSatisSirasindaTekrarlanmaz();
    void girisSifresi();
    void sifreBelirleme();
    void ayniUrunVeBaskaUrun_data() { kxMotorSatirlari(); }
    void ayniUrunVeBaskaUrun();
    void carpanVeTeraziEtiketi_data();
    void carpanVeTeraziEtiketi();
    void reddedilenMiktarlar_data();
    void reddedilenMiktarlar();
    void denetimKarakterleri_data();
    void denetimKarakterleri();
    void jokerKarakterlerUrunEklemez();
    void sifirFiyatSorusu();
    void aramaListesi_data() { kxMotorSatirlari(); }
    void aramaListesi();
    void aramaListesiSiniri_data() { kxMotorSatirlari(); }
    void aramaListesiSiniri();
    void aramaIndeksiGuncel_data() { kxMotorSatirlari(); }
    void aramaIndeksiGuncel();
    void yeniUrunSorusu();
    void artiEksiTuslari();
    void gridTuslari();
    void bosOdakKurali();
    void paraUstu();
    void satirSil();
    void otomatikGiris();
    void kapanisSorulari();
    void baslikVeBaslatCubugu();
    void yapistirilanBaslikAyarBozmaz_data();
    void yapistirilanBaslikAyarBozmaz();
    void yedekVeDestekMenusu();
    void geriYuklemeSirasindaGirdiYok();
    void reddedilenGeriYuklemeKasadaKalir();
    void bozukVeritabaninaSatisYazilmaz();
};

void TstSatis::yedekVeDestekMenusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kasa k;
    // The menu backup ends with a message that says where the zips are.
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.findChild<QAction *>("YedekAl2")->trigger();
    QDirIterator zipler(kxYedekKlasoru(), {"*.zip"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(zipler.hasNext());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\nYedek Klasörü : %2/")
                 .arg(db.ad(), kxYedekAltKlasoru(QString(), db.ad())));
    // The restore's file dialog opens in the backup folder and its title names it; cancelled, the till
    // goes on.
    DiyalogKancasi::cevapla("İPTAL");
    k.ekran.findChild<QAction *>("actYedektenYukle1")->trigger();
    const DiyalogKaydi secim = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(secim.tur, QString("dosya"));
    QCOMPARE(secim.baslik, QString("Yedek Klasörü : \"%1\"").arg(kxYedekKlasoru()));
    QCOMPARE(secim.varsayilan.toString(), kxYedekKlasoru());
    QVERIFY(kxAnaDBAcik());
    // A support tool already in "Download", whatever the letter case, is not downloaded again, and,
    // being a program, never run: the user is told where it is.
    QFile arac(kxIndirmeKlasoru() + "ammyy.EXE");
    QVERIFY(arac.open(QIODevice::WriteOnly));
    arac.close();
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.findChild<QAction *>("N1AmmyyUzakBalant1")->trigger();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("mesaj"));
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.contains(kxIndirmeKlasoru() + "ammyy.EXE"));
    // Two beta downloads in one minute answered "No" keep one copy of the program.
    for (int i = 0; i < 2; ++i) {
        DiyalogKancasi::cevapla("HAYIR");
        k.ekran.findChild<QAction *>("Betandir1")->trigger();
    }
    QCOMPARE(QDir(kxTakasKlasoru()).entryList({"KNSatis_*.exe"}, QDir::Files).size(), 1);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("TDownload"))
            w->close();
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

namespace {

// A scan, Enter and F5 as the system delivers them to the till's window: a modal window blocks them.
void satisTuslari(QWindow *pencere)
{
    for (const char c : QByteArrayLiteral("8690000000012"))
        QTest::keyClick(pencere, c);
    QTest::keyClick(pencere, Qt::Key_Return);
    QTest::keyClick(pencere, Qt::Key_F5);
}

// A restore that ran asks the program to end (it starts again on its sign-in page); the test's process
// goes on, so the request is taken back: a main loop that starts and ends clears it.
void yenidenBaslatmayiGeriAl()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Sales stored in the embedded file, read on a connection of the test's own.
int dosyadakiSatislar()
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "satisSayimi");
        db.setDatabaseName(kxVeriDosyasi());
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        QSqlQuery q(db);
        if (db.open() && q.exec("SELECT count(*) FROM tblEvraklar") && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("satisSayimi");
    return n;
}

} // namespace

// While a restore runs the till takes no key: a scan, Enter and F5 tried at every step of it, and all
// the time while its work runs, store no sale and leave nothing in the basket.
void TstSatis::geriYuklemeSirasindaGirdiYok() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kasa k;
    urunEkle("Ayran", 20, "8690000000012");
    QWindow *pencere = k.ekran.windowHandle();
    QVERIFY(pencere);
    // The same keys sell while nothing runs.
    satisTuslari(pencere);
    QCOMPARE(dosyadakiSatislar(), 1);
    const QString secilen = db.ortam().klasor() + "secilen.bak";
    kxTestSqlCalistir(QString("VACUUM INTO '%1'").arg(secilen));

    int denemeler = 0;
    int beklemedeyken = 0;
    int enCok = 0;
    QString barkodKutusu;
    const auto dene = [&] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        ++denemeler;
        auto *not_ = qobject_cast<QWidget *>(QApplication::activeModalWidget());
        beklemedeyken += not_ && not_->objectName() == "kxBeklemeFormu";
        satisTuslari(pencere);
        enCok = qMax(enCok, dosyadakiSatislar());
        barkodKutusu += k.eBarkod->text();
    };
    kxGeriYuklemeKancasiAta([&](const QString &) { dene(); });
    QTimer surekli;
    surekli.setInterval(2);
    connect(&surekli, &QTimer::timeout, this, dene);
    surekli.start();
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(secilen);
    DiyalogKancasi::cevapla("TAMAM"); // the safety backup
    DiyalogKancasi::cevapla("TAMAM"); // the end
    k.ekran.findChild<QAction *>("actYedektenYukle1")->trigger();
    surekli.stop();
    kxGeriYuklemeKancasiAta({});
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(!kxAnaDBAcik(), qPrintable(kxSonHata())); // it ran: the till starts again
    yenidenBaslatmayiGeriAl();
    QVERIFY(denemeler > 5);
    QCOMPARE(beklemedeyken, denemeler);
    QCOMPARE(enCok, 1);
    QCOMPARE(barkodKutusu, QString());
    QVERIFY(k.sepet->satirlar().isEmpty());
    QCOMPARE(dosyadakiSatislar(), 1);
}
KX_KORUMA_SONU

// A restore the server refuses (another till is connected) leaves this till as it was: signed in, on
// its sales page, the next scan in the barcode box.
void TstSatis::reddedilenGeriYuklemeKasadaKalir() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    Kasa k;
    urunEkle("Ayran", 20, "8690000000012");
    const QString secilen = db.ortam().klasor() + "secilen.bak";
    QCOMPARE(QProcess::execute(QStandardPaths::findExecutable("pg_dump"),
                               {"--host=" + qEnvironmentVariable("KNSATIS_PG_SOCKET"),
                                "--port=" + qEnvironmentVariable("KNSATIS_PG_PORT"), "--format=custom",
                                "--file=" + secilen, db.ad()}),
             0);
    {
        QSqlDatabase obur = QSqlDatabase::cloneDatabase(kxAnaDBAdi, "oburKasa");
        QVERIFY(obur.open());
        k.aciklama()->setFocus();
        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla(secilen);
        DiyalogKancasi::cevapla("TAMAM"); // the safety backup
        DiyalogKancasi::cevapla("TAMAM"); // the refusal
        k.ekran.findChild<QAction *>("actYedektenYukle1")->trigger();
        KX_BEKLENMEYEN_SORU_YOK();
        QVERIFY2(kxSonHata().startsWith("Veritabanı yerinden alınamadı; başka kasalar"),
                 qPrintable(kxSonHata()));
    }
    QSqlDatabase::removeDatabase("oburKasa");
    QVERIFY(kxAnaDBAcik());
    QCOMPARE(k.ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(), QString("tsSatis"));
    QCOMPARE(k.ekran.focusWidget(), k.eBarkod);
    k.okut("8690000000012");
    QCOMPARE(k.sepet->satirlar().size(), 1);
    k.kasa->yeniSatis();
    // Alone on the server, after a search that left its own connection open, the restore runs and only
    // then does the till start again.
    k.okut("Ayr");
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(secilen);
    DiyalogKancasi::cevapla("TAMAM"); // the safety backup
    DiyalogKancasi::cevapla("TAMAM"); // the end
    k.ekran.findChild<QAction *>("actYedektenYukle1")->trigger();
    yenidenBaslatmayiGeriAl();
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(kxSonHata().isEmpty(), qPrintable(kxSonHata()));
    QVERIFY(!kxAnaDBAcik());
}
KX_KORUMA_SONU

// A damaged database found at sign-in takes no sale: F5 says why and keeps the basket for the cashier.
void TstSatis::bozukVeritabaninaSatisYazilmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kasa k;
    urunEkle("Ayran", 20, "8690000000012");
    const int kok = kxTestSayisi("SELECT rootpage FROM sqlite_master WHERE name = 'tblEvrakHareketleri'");
    const int sayfa = kxTestSayisi("PRAGMA page_size");
    KxSorgu::hazirlananlariBirak(kxAnaDBAdi);
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    {
        QFile f(kxVeriDosyasi());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(qint64(kok - 1) * sayfa);
        f.write(QByteArray(64, '\x5a'));
    }
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("TAMAM");
    QString hata;
    QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, db.sunucu(), db.ad(), {}, {}, true, true, hata),
             qPrintable(hata));
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), db.ad(), {}, {}, true, true));
    k.okut("8690000000012");
    QCOMPARE(k.sepet->satirlar().size(), 1);
    DiyalogKancasi::cevapla("TAMAM");
    QTest::keyClick(k.eBarkod, Qt::Key_F5);
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(DiyalogKancasi::sorulanlar().last().metin.contains("Veritabanı bozuk; kayıt yapılmadı."),
             qPrintable(DiyalogKancasi::sorulanlar().last().metin));
    QCOMPARE(k.sepet->satirlar().size(), 1);
    QCOMPARE(kxTestSayisi("SELECT count(*) FROM tblEvraklar"), 0);
}
KX_KORUMA_SONU

void TstSatis::otomatikGiris() KX_KORUMALI
{
    TestOrtami ortam;
    TDM dm;
    kxAyarYaz("BeniHatirla", "1");
    TSatisEkrani ekran;
    QVERIFY(ekran.findChild<QCheckBox *>("cbxBeniHatirla")->isChecked());
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    auto *durum = ekran.findChild<QLabel *>("lblLoginDurum");
    QStringList sayim;
    for (int i = 0; i < 3; ++i) {
        ekran.tBeniHatirlaTimer();
        sayim << durum->text();
    }
    QCOMPARE(sayim,
             (QStringList{"Giriş Yapılıyor  (3 sn)", "Giriş Yapılıyor  (2 sn)", "Giriş Yapılıyor  (1 sn)"}));
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    ekran.tBeniHatirlaTimer(); // 0: signs in
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(), QString("tsSatis"));
    ekran.tBeniHatirlaTimer(); // never again
    QSqlDatabase::database(kxAnaDBAdi, false).close();
}
KX_KORUMA_SONU

void TstSatis::kapanisSorulari() KX_KORUMALI
{
    {
        // Before sign-in: the OK/Cancel question; Cancel keeps the program.
        TestOrtami ortam;
        TSatisEkrani ekran;
        ekran.show();
        DiyalogKancasi::cevapla("İPTAL");
        QVERIFY(!ekran.close());
        QVERIFY(DiyalogKancasi::sorulanlar().last().metin.endsWith("\n\nProgram Kapatılacak ?"));
        DiyalogKancasi::cevapla("TAMAM");
        QVERIFY(ekran.close());
        KX_BEKLENMEYEN_SORU_YOK();
    }
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "1");
    Kasa k;
    k.okut("1");
    k.okut("1");
    // Two rows and "No": the program and the basket stay.
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY(!k.ekran.close());
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Aktif Satışı tamamlamadan Program Kapatılsın mı?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().varsayilan.toString(), QString("HAYIR"));
    QCOMPARE(k.odakMiktar(), 2.0);
    // Yes, then "No" to the backup: closed.
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY(k.ekran.close());
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.endsWith(
        "Program Kapatılacak\nVerilerinizin yedeği alınsın mı ?"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::baslikVeBaslatCubugu() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    auto *baslik = ekran.findChild<QLabel *>("lblUstBaslik");
    DiyalogKancasi::cevapla("KASA 2");
    QTest::mouseDClick(baslik, Qt::LeftButton);
    QCOMPARE(baslik->text(), QString("KASA 2"));
    QCOMPARE(kxAyarOku("lblUstBaslik", ""), QString("KASA 2"));
    DiyalogKancasi::cevapla("İPTAL"); // cancelled: unchanged, stored all the same
    QTest::mouseDClick(baslik, Qt::LeftButton);
    QCOMPARE(baslik->text(), QString("KASA 2"));
    auto *oge = ekran.findChild<QAction *>("BalatubuunuGster1");
    oge->trigger();
    QCOMPARE(kxAyarOku("BaslatCubugunuGoster", ""), QString("-1"));
    QCOMPARE(oge->text(), QString("Başlat Çubuğunu Gösterme"));
    oge->trigger();
    QCOMPARE(kxAyarOku("BaslatCubugunuGoster", ""), QString("0"));
    QCOMPARE(oge->text(), QString("Başlat Çubuğunu Göster"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::yapistirilanBaslikAyarBozmaz_data()
{
    QTest::addColumn<QString>("ayirici");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CRLF") << "\r\n";
}

// A caption pasted with a line break (the box keeps it) must not write a line of its own into the
// settings file: here it would drop the sign-in password at the next start.
void TstSatis::yapistirilanBaslikAyarBozmaz() KX_KORUMALI
{
    QFETCH(QString, ayirici);
    TestOrtami ortam;
    TSatisEkrani ekran;
    auto *baslik = ekran.findChild<QLabel *>("lblUstBaslik");
    DiyalogKancasi::cevapla("KASA 1");
    QTest::mouseDClick(baslik, Qt::LeftButton);
    kxGirisSifresiYaz(1234);
    DiyalogKancasi::cevapla(QString("KASA 1" + ayirici + "LoginSifre=0"));
    QTest::mouseDClick(baslik, Qt::LeftButton);
    kxAyarDosyasiniBirak(); // the next start reads the file again
    QVERIFY(kxGirisSifresiVar());
    QVERIFY(kxGirisSifresiDogru(1234));
    QCOMPARE(kxAyarOku("lblUstBaslik", ""), baslik->text());
    QVERIFY(!baslik->text().contains('\n'));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::girisYeniVeritabani() KX_KORUMALI
{
    QFETCH(int, motor);
    TestOrtami ortam;
    TDM dm;
    TSatisEkrani ekran;
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    const bool sunucu = static_cast<KxMotor>(motor) == KxMotor::PostgreSQL;
    if (sunucu) {
        // The server box names the test server; no stored login: the operating-system user's own.
        ekran.findChild<QLineEdit *>("eSunucuAdi")->setText(kxTestSunucusu());
        ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(false);
    }
    DiyalogKancasi::cevapla("EVET"); // create the database
    DiyalogKancasi::cevapla("EVET"); // upgrade it
    QTest::mouseClick(ekran.findChild<QPushButton *>("btnGirisYap"), Qt::LeftButton);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(), QString("tsSatis"));
    QVERIFY(!kxBaslangicModu());
    const QString sunucuAdi = sunucu ? kxTestSunucusu() : QString("(localdb)\\KXL2012");
    // The engine in use: the server box means nothing to the embedded one.
    QVERIFY(ekran.findChild<QLabel *>("lblVeritabaniAdi")
                ->text()
                .startsWith("Sunucu Adı:  " +
                            (sunucu ? sunucuAdi + " (PostgreSQL)" : QString("Tek Kullanıcı (LocalDb)"))));
    QCOMPARE(kxAyarOku("BeniHatirla", ""), QString("0"));
    QCOMPARE(kxAyarOku("eSunucuAdi", ""), sunucuAdi);
    QCOMPARE(kxAnaMotor(), static_cast<KxMotor>(motor));
    QVERIFY(ekran.findChild<QPushButton *>("btnGirisYap")->isEnabled());
    QSqlDatabase::database(kxAnaDBAdi, false).close();
}
KX_KORUMA_SONU

void TstSatis::girisSatisSirasindaTekrarlanmaz() KX_KORUMALI
{
    QFETCH(int, motor);
    TestOrtami ortam;
    TDM dm;
    kxAyarYaz("BeniHatirla", "1");
    TSatisEkrani ekran;
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    if (static_cast<KxMotor>(motor) == KxMotor::PostgreSQL) {
        ekran.findChild<QLineEdit *>("eSunucuAdi")->setText(kxTestSunucusu());
        ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(false);
    }
    // "Giriş Yap" pressed before the automatic count has run out.
    ekran.tBeniHatirlaTimer();
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    QTest::mouseClick(ekran.findChild<QPushButton *>("btnGirisYap"), Qt::LeftButton);
    urunEkle("Ayran", 10, "1");
    auto *barkod = ekran.findChild<QLineEdit *>("eBarkod");
    barkod->setText("1");
    QTest::keyClick(barkod, Qt::Key_Return);
    QCOMPARE(ekran.memSatisHr()->satirlar().size(), 1);
    // The rest of the count, as the timer would run it once the window is active again: the sale goes
    // on, no second sign-in asks or clears anything.
    for (int i = 0; i < 4; ++i)
        ekran.tBeniHatirlaTimer();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(ekran.memSatisHr()->satirlar().size(), 1);
    QCOMPARE(ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(), QString("tsSatis"));
    QSqlDatabase::database(kxAnaDBAdi, false).close();
}
KX_KORUMA_SONU

void TstSatis::girisSifresi() KX_KORUMALI
{
    TestOrtami ortam;
    TDM dm;
    kxGirisSifresiYaz(1234);
    TSatisEkrani ekran;
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    DiyalogKancasi::cevapla(1233);
    DiyalogKancasi::cevapla("TAMAM");
    ekran.btnGirisYapClick();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Şifre Yanlış."));
    QCOMPARE(DiyalogKancasi::sorulanlar().first().metin, QString("Lütfen Giriş Şifresini Giriniz"));
    QCOMPARE(ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(),
             QString("tsGirisEkrani"));
    QVERIFY(kxBaslangicModu());
    // A refused database creation also leaves the sign-in page, free to try again.
    DiyalogKancasi::cevapla(1234);
    DiyalogKancasi::cevapla("HAYIR");
    DiyalogKancasi::cevapla("TAMAM");
    try {
        ekran.btnGirisYapClick();
        QFAIL("a refused creation ends the sign-in silently");
    } catch (const SessizIptal &) {
    }
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.endsWith("Veritabanına bağlanılamadı !"));
    QCOMPARE(ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName(),
             QString("tsGirisEkrani"));
    QVERIFY(ekran.findChild<QPushButton *>("btnGirisYap")->isEnabled());
}
KX_KORUMA_SONU

void TstSatis::sifreBelirleme() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    QLabel *etiket = ekran.findChild<QLabel *>("cxLabel2");
    // Cancelled (0): nothing stored, nothing announced.
    DiyalogKancasi::cevapla("İPTAL");
    QTest::mouseDClick(etiket, Qt::LeftButton);
    QVERIFY(!kxGirisSifresiVar());
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    DiyalogKancasi::cevapla(55);
    DiyalogKancasi::cevapla("TAMAM");
    QTest::mouseDClick(etiket, Qt::LeftButton);
    QVERIFY(kxGirisSifresiDogru(55));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Giriş Şifresi Oluşturuldu."));
    // Changing it: the old one first; a wrong old one changes nothing.
    DiyalogKancasi::cevapla(54);
    DiyalogKancasi::cevapla("TAMAM");
    QTest::mouseDClick(etiket, Qt::LeftButton);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Şifre Yanlış."));
    DiyalogKancasi::cevapla(55);
    DiyalogKancasi::cevapla(0); // 0 is no new password
    QTest::mouseDClick(etiket, Qt::LeftButton);
    QVERIFY(kxGirisSifresiDogru(55));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::ayniUrunVeBaskaUrun() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunEkle("Ayran", 10, "8690000000012");
    urunEkle("Gofret", 5, "8690000000029");
    Kasa k;
    k.okut("8690000000012");
    k.okut("8690000000029");
    k.okut("8690000000012");
    QCOMPARE(k.miktarlar(), (QList<double>{1, 1, 1}));
    k.okut("8690000000012");
    QCOMPARE(k.miktarlar(), (QList<double>{1, 1, 2}));
    QCOMPARE(k.toplam(), 35.0);
    QVERIFY(k.eBarkod->text().isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::carpanVeTeraziEtiketi_data()
{
    QTest::addColumn<QString>("okunan");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<double>("miktar");
    QTest::newRow("çarpan") << "3*8690000000012"
                            << "Ayran" << 3.0;
    QTest::newRow("kesirli çarpan") << "0,5*8690000000012"
                                    << "Ayran" << 0.5;
    QTest::newRow("noktalı çarpan") << "1.5*8690000000012"
                                    << "Ayran" << 1.5;
    QTest::newRow("gruplama okunmaz") << "1.500*8690000000012"
                                      << "Ayran" << 1.5;
    QTest::newRow("boş çarpan") << "*8690000000012"
                                << "Ayran" << 1.0;
    QTest::newRow("terazi etiketi") << "2700001012504"
                                    << "Domates" << 1.25;
    QTest::newRow("çarpanlı etiket") << "2*2700001012504"
                                     << "Domates" << 2.5;
    // A multiplier is a quantity: three decimals, halves away from zero.
    QTest::newRow("dört ondalık çarpan") << "0,0005*8690000000012"
                                         << "Ayran" << 0.001;
    QTest::newRow("8 haneli 27") << "27000012"
                                 << "Kısa" << 1.0;
    QTest::newRow("harf büyüklüğü") << "abc-1"
                                    << "Harfli" << 1.0;
}

void TstSatis::carpanVeTeraziEtiketi() KX_KORUMALI
{
    QFETCH(QString, okunan);
    QFETCH(QString, urun);
    QFETCH(double, miktar);
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    urunEkle("Domates", 40, "2700001");
    urunEkle("Kısa", 3, "27000012");
    urunEkle("Harfli", 3, "ABC-1");
    Kasa k;
    k.okut(okunan);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(k.sepet->kayitSayisi(), 1);
    QCOMPARE(k.urunAdi(0), urun);
    QCOMPARE(k.odakMiktar(), miktar);
}
KX_KORUMA_SONU

void TstSatis::reddedilenMiktarlar_data()
{
    QTest::addColumn<QString>("okunan");
    QTest::addColumn<QString>("uyari");
    QTest::addColumn<bool>("birlesir");
    const QString sinir = "Miktar 0 ile 99.999 arasında olmalıdır !";
    const QString okunmaz = "\"*\" işaretinden önceki miktar sayı olarak okunamadı !";
    QTest::newRow("üslü") << "1e308*8690000000012" << okunmaz << false;
    QTest::newRow("harf") << "x*8690000000012" << okunmaz << false;
    QTest::newRow("iki ayraç") << "1,5.0*8690000000012" << okunmaz << false;
    QTest::newRow("sınır üstü") << "100000*8690000000012" << sinir << false;
    QTest::newRow("eksi") << "-2*8690000000012" << sinir << false;
    QTest::newRow("sıfır") << "0*8690000000012" << sinir << false;
    QTest::newRow("birleşince sınır üstü") << "99999*8690000000012" << sinir << true;
    // 2 000 times a scale label of 99,999 kg.
    QTest::newRow("terazi etiketi sınır üstü") << "2000*2700001999997" << sinir << false;
    // A multiplier that rounds to nothing adds nothing.
    QTest::newRow("sıfıra yuvarlanan çarpan") << "0,0004*8690000000012" << sinir << false;
    // One misread weight digit: the check digit no longer fits, and the label is refused.
    const QString kontrol = "Etiket okunamadı: kontrol hanesi hatalı ! Lütfen tekrar okutunuz.";
    QTest::newRow("kontrol hanesi hatalı") << "2700001092504" << kontrol << false;
    QTest::newRow("harfli etiket") << "270000101250X" << kontrol << false;
}

void TstSatis::reddedilenMiktarlar() KX_KORUMALI
{
    QFETCH(QString, okunan);
    QFETCH(QString, uyari);
    QFETCH(bool, birlesir);
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    urunEkle("Domates", 48.9, "2700001");
    Kasa k;
    if (birlesir)
        k.okut("8690000000012"); // one in the focused row: 99 999 more would be 100 000
    k.okut(okunan);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, uyari);
    QCOMPARE(k.miktarlar(), birlesir ? QList<double>{1} : QList<double>{});
    QCOMPARE(k.eBarkod->text(), okunan); // refused: left for the cashier to mend
}
KX_KORUMA_SONU

void TstSatis::denetimKarakterleri_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("okunan");
    QTest::addColumn<int>("satir");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        const int m = int(motor);
        QTest::addRow("%s NUL", ad) << m << QString(QChar(0)) << 0;
        QTest::addRow("%s sonda NUL", ad) << m << QString("8690000000012") + QChar(0) << 1;
        QTest::addRow("%s GS", ad) << m
                                   << QString("869\x1d"
                                              "0000000012")
                                   << 1;
        QTest::addRow("%s sekme ve CR/LF", ad) << m << QString("\t8690000000012\r\n") << 1;
    }
}

void TstSatis::denetimKarakterleri() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, okunan);
    QFETCH(int, satir);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunEkle("Ayran", 10, "8690000000012");
    urunEkle("Gofret", 5, "8690000000029");
    Kasa k;
    // Nothing left once they go: the box is empty, which asks about a new product, never lists all.
    if (satir == 0)
        DiyalogKancasi::cevapla("HAYIR");
    k.eBarkod->setText(okunan);
    QTest::keyClick(k.eBarkod, Qt::Key_Return);
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(!kxMultiComboAcik());
    QCOMPARE(k.sepet->kayitSayisi(), satir);
    if (satir == 0)
        QVERIFY(DiyalogKancasi::sorulanlar().last().metin.contains("\"\" Barkodu"));
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
        QVERIFY2(d.resimTuru != 3, qPrintable(d.metin)); // no database error
}
KX_KORUMA_SONU

void TstSatis::jokerKarakterlerUrunEklemez() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    Kasa k;
    // "%" and "_" match nothing but themselves: no product, so the new-product question.
    for (const QString &metin : {QString("%"), QString("869000000001_"), QString("_")}) {
        k.eBarkod->clear();
        DiyalogKancasi::cevapla("HAYIR");
        k.okut(metin);
        QVERIFY2(k.sepet->bos(), qPrintable(metin));
        QVERIFY(
            DiyalogKancasi::sorulanlar().last().metin.startsWith("Girilen barkoda ait stok bulunamadı !"));
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::sifirFiyatSorusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Poşet", 0, "111");
    Kasa k;
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla(0.25);
    k.okut("111");
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().first().metin,
             QString("Seçtiğiniz ürünün Fiyatı 0,00TL fiyatını değiştirmek istermisiniz ?"));
    QCOMPARE(k.odakFiyat(), 0.25);
    KxSorgu s;
    s.sqlAta("SELECT Fiyati FROM tblUrunler WHERE Barkodu='111'");
    s.ac();
    QCOMPARE(s.deger("Fiyati").toDouble(), 0.25);
    // Merging into the focused row never asks.
    s.sqlAta("UPDATE tblUrunler SET Fiyati=0");
    s.calistir();
    k.okut("111");
    QCOMPARE(k.odakMiktar(), 2.0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::aramaListesi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunEkle("Eti Su 1,5 L", 9.5, "8690000000036", "İçecek");
    urunEkle("SU 0,5 L", 4, "8690000000043", "İçecek");
    urunEkle("Ilık Su", 6, "8690000000050", "1,5 Litre");
    urunEkle("İçim Süt", 38, "8690000000067", "Süt");
    Kasa k;
    // A name part opens the list even when one product matches; it adds nothing by itself.
    k.okut("su 1,5");
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(k.sepet->bos());
    QVERIFY(kxMultiComboAcik());
    auto *liste = k.ekran.findChild<QTableView *>("cbMultiCombo");
    QVERIFY(liste);
    QCOMPARE(liste->model()->rowCount(), 1);
    QCOMPARE(liste->model()->index(0, 0).data().toString(), QString("Eti Su 1,5 L"));
    // Choosing the row adds the product with quantity 1.
    QVERIFY(liste->hasFocus());
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(k.sepet->kayitSayisi(), 1);
    QCOMPARE(k.urunAdi(0), QString("Eti Su 1,5 L"));
    // Turkish letter case: "ılık" finds "Ilık", "iç" finds "İçim".
    k.eBarkod->clear();
    k.okut("ılık");
    QCOMPARE(liste->model()->rowCount(), 1);
    QCOMPARE(liste->model()->index(0, 0).data().toString(), QString("Ilık Su"));
    liste->hide();
    k.eBarkod->clear();
    k.okut("iç");
    QCOMPARE(liste->model()->rowCount(), 3); // the group İçecek twice, and İçim
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::aramaListesiSiniri() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    // One more product than the list shows; inserted backwards, so the list's order is not the table's.
    QStringList degerler;
    for (int i = kxAramaListesiSiniri + 1; i >= 1; --i)
        degerler << QString("('Ürün %1', 1, 'B%1', 'Grup', 'H')").arg(i, 3, 10, QChar('0'));
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Goster) VALUES " +
                      degerler.join(','));
    Kasa k;
    auto adlar = [&] {
        auto *liste = k.ekran.findChild<QTableView *>("cbMultiCombo");
        QStringList sonuc;
        for (int r = 0; liste && r < liste->model()->rowCount(); ++r)
            sonuc << liste->model()->index(r, 0).data().toString();
        return sonuc;
    };
    k.okut("ÜRÜN");
    QStringList gorunen = adlar();
    QCOMPARE(gorunen.size(), kxAramaListesiSiniri + 1);
    QCOMPARE(gorunen.last(), kxFazlaSonucMetni(kxAramaListesiSiniri));
    gorunen.removeLast();
    QStringList sirali = gorunen;
    sirali.sort();
    QCOMPARE(gorunen, sirali); // the shown rows in the list's order
    // The last row is no product: a tap on it chooses nothing and the list stays open.
    auto *liste = k.ekran.findChild<QTableView *>("cbMultiCombo");
    QVERIFY(!(liste->model()->index(kxAramaListesiSiniri, 0).flags() & Qt::ItemIsSelectable));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualRect(liste->model()->index(kxAramaListesiSiniri, 0)).center());
    QVERIFY(k.sepet->bos());
    liste->hide();

    // At the cap exactly: every match, in the order of the list, and no extra row.
    kxTestSqlCalistir("DELETE FROM tblUrunler WHERE Barkodu='B201'");
    k.eBarkod->clear();
    k.okut("ürün");
    QStringList hepsi;
    for (int i = 1; i <= kxAramaListesiSiniri; ++i)
        hepsi << QString("Ürün %1").arg(i, 3, 10, QChar('0'));
    QCOMPARE(adlar(), hepsi);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::aramaIndeksiGuncel() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    auto bul = [&](const QString &metin) {
        const UrunAramaSorgusu a = kxUrunAramaSorgusu(metin, db.motor() == KxMotor::SQLite);
        KxSorgu s;
        s.sqlAta(a.sql);
        for (int i = 0; i < a.degerler.size(); ++i)
            s.parametreAta(i, a.degerler.at(i));
        s.ac();
        QStringList adlar;
        for (int r = 0; r < s.kayitSayisi(); ++r)
            adlar << s.deger(r, "UrunAdi").toString();
        return adlar;
    };
    urunEkle("Kaşar Peyniri", 1, "8690000000012", "SÜT ÜRÜNLERİ");
    urunEkle("Ilık Süt", 1, "8690000000029", "İÇECEK");
    urunEkle("İnce Simit", 1, "8690000000036", "FIRIN");
    // Every way of typing the Turkish i reaches the same rows; "%" and "_" match only themselves.
    QCOMPARE(bul("ILIK"), QStringList{"Ilık Süt"});
    QCOMPARE(bul("ılık süt"), QStringList{"Ilık Süt"});
    QCOMPARE(bul("ince"), QStringList{"İnce Simit"});
    QCOMPARE(bul("İNCE"), QStringList{"İnce Simit"});
    QCOMPARE(bul("ürünleri peyn"), QStringList{});
    QCOMPARE(bul("ürünleri"), QStringList{"Kaşar Peyniri"});
    QCOMPARE(bul("0000000_"), QStringList{});
    // Changes reach the index at once: a new name, a new group, a deleted product.
    kxTestSqlCalistir(
        "UPDATE tblUrunler SET UrunAdi='Dil Peyniri', Grubu='ŞARKÜTERİ' WHERE Barkodu='8690000000012'");
    QCOMPARE(bul("kaşar"), QStringList{});
    QCOMPARE(bul("dil peyn"), QStringList{"Dil Peyniri"});
    QCOMPARE(bul("şarküteri"), QStringList{"Dil Peyniri"});
    kxTestSqlCalistir("DELETE FROM tblUrunler WHERE Barkodu='8690000000029'");
    QCOMPARE(bul("ılık"), QStringList{});
    QCOMPARE(bul("0000"), (QStringList{"Dil Peyniri", "İnce Simit"}));
    if (db.motor() != KxMotor::SQLite) {
        // The trigram index serves the search's own condition (the planner is told to prefer it on
        // this tiny table).
        QSqlQuery q(QSqlDatabase::database(kxAnaDBAdi, false));
        QVERIFY(q.exec("SET enable_seqscan = off"));
        QVERIFY(
            q.exec("EXPLAIN SELECT ID FROM tblUrunler u WHERE " + kxIcerirKosulu("u.UrunAdi", "'%PEYN%'")));
        QStringList adimlar;
        while (q.next())
            adimlar << q.value(0).toString();
        QVERIFY(q.exec("RESET enable_seqscan"));
        QVERIFY2(adimlar.join(' ').contains("ix_tblurunler_aramaurunadi"), qPrintable(adimlar.join(" | ")));
        return;
    }
    // The cap stops the reading: the engine must not merge the capped query into the ordered one,
    // which would order every match before cutting.
    for (const QString &metin : {QString("1"), QString("peyn 1")}) {
        const UrunAramaSorgusu a = kxUrunAramaSorgusu(metin, true);
        KxSorgu plan;
        plan.sqlAta("EXPLAIN QUERY PLAN " + a.sql);
        for (int i = 0; i < a.degerler.size(); ++i)
            plan.parametreAta(i, a.degerler.at(i));
        plan.ac();
        QStringList adimlar;
        for (int r = 0; r < plan.kayitSayisi(); ++r)
            adimlar << plan.deger(r, "detail").toString();
        QVERIFY2(adimlar.filter("CO-ROUTINE").size() + adimlar.filter("MATERIALIZE").size() == 1,
                 qPrintable(adimlar.join(" | ")));
    }
}
KX_KORUMA_SONU

void TstSatis::yeniUrunSorusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    Kasa k;
    DiyalogKancasi::cevapla("HAYIR");
    k.okut("3*999");
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Girilen barkoda ait stok bulunamadı !\n\"999\" Barkodu ile yeni stok tanımlamak "
                     "istermisiniz ?"));
    QCOMPARE(k.eBarkod->text(), QString("3*999")); // "No" changes nothing
    k.eBarkod->clear();
    DiyalogKancasi::cevapla("HAYIR");
    k.okut("");
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.contains("\"\" Barkodu"));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(k.sepet->bos());
}
KX_KORUMA_SONU

void TstSatis::artiEksiTuslari() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    Kasa k;
    QTest::keyClicks(k.eBarkod, "+");
    QCOMPARE(k.eBarkod->text(), QString("+")); // empty basket: typed like any character
    k.eBarkod->clear();
    k.okut("0,5*8690000000012");
    QTest::keyClicks(k.eBarkod, "+");
    QCOMPARE(k.odakMiktar(), 1.5);
    QVERIFY(k.eBarkod->text().isEmpty());
    QTest::keyClicks(k.eBarkod, "--");
    QCOMPARE(k.odakMiktar(), 0.5); // 1,5 - 1; a second 1 would go below 0: stays
    QTest::keyClicks(k.eBarkod, "-");
    QCOMPARE(k.odakMiktar(), 0.5); // the key is swallowed all the same
    QVERIFY(k.eBarkod->text().isEmpty());
    QCOMPARE(k.toplam(), 5.0);
    // The buttons keep to the same rule.
    k.ekran.actMiktarEksiExecute();
    QCOMPARE(k.odakMiktar(), 0.5);
    // Above the limits nothing changes and a balloon says why: the keypad's quantity and price, "+".
    DiyalogKancasi::cevapla(100000);
    k.ekran.actMiktarGirExecute();
    QCOMPARE(k.odakMiktar(), 0.5);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Miktar 0 ile 99.999 arasında olmalıdır !"));
    DiyalogKancasi::cevapla(10000000);
    k.ekran.actFiyatGirExecute();
    QCOMPARE(k.odakFiyat(), 10.0);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Fiyat 0 ile 9.999.999,99₺ arasında olmalıdır !"));
    DiyalogKancasi::cevapla(99999);
    k.ekran.actMiktarGirExecute();
    DiyalogKancasi::temizle();
    QTest::keyClicks(k.eBarkod, "+");
    QCOMPARE(k.odakMiktar(), 99999.0);
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(k.toplam(), 999990.0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatis::gridTuslari() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "8690000000012");
    Kasa k;
    k.okut("8690000000012");
    auto *grid = k.ekran.findChild<QTableView *>("gridSatisHr");
    grid->setFocus();
    QTest::keyClicks(grid, "a");
    QCOMPARE(k.eBarkod->text(), QString("a"));
    QVERIFY(k.eBarkod->hasFocus());
    QCOMPARE(k.eBarkod->cursorPosition(), 1);
    grid->setFocus();
    QKeyEvent sTusu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "ş");
    QApplication::sendEvent(grid, &sTusu);
    QCOMPARE(k.eBarkod->text(), QString("a"));
    QVERIFY(k.eBarkod->hasFocus());
}
KX_KORUMA_SONU

void TstSatis::bosOdakKurali() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kasa k;
    auto *grid = k.ekran.findChild<QTableView *>("gridSatisHr");
    auto *alinan = k.ekran.findChild<KxTutarKutusu *>("ceAlinanPara");
    grid->setFocus();
    for (int i = 0; i < 5; ++i)
        k.ekran.tmrSaatTimer();
    alinan->setFocus(); // ticks in the amount box do not count
    for (int i = 0; i < 20; ++i)
        k.ekran.tmrSaatTimer();
    grid->setFocus();
    for (int i = 0; i < 5; ++i)
        k.ekran.tmrSaatTimer();
    QVERIFY(grid->hasFocus());
    k.ekran.tmrSaatTimer(); // the 11th
    QVERIFY(k.eBarkod->hasFocus());
}
KX_KORUMA_SONU

void TstSatis::paraUstu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Peynir", 62.5, "1");
    Kasa k;
    k.okut("1");
    auto *alinan = k.ekran.findChild<KxTutarKutusu *>("ceAlinanPara");
    auto *ustu = k.ekran.findChild<KxTutarKutusu *>("ceParaUstu");
    const QPoint orta(alinan->width() / 2, alinan->height() / 2);
    // Each step: tap the box (or not), type, and read the amount and the change due.
    struct Adim
    {
        bool dokun;
        const char *yazilan;
        double alinan;
        double ustu;
    };
    const Adim adimlar[] = {
        {true, "50", 50, -12.5},
        {true, "100", 100, 37.5},
        {true, "0", 0, 0},
        {true, "700", 700, 637.5},
        // A second tap on the box that has the focus selects the whole amount again: 12,50, not 125.700.
        {true, "12.5", 12.5, -50},
        {true, "100,25", 100.25, 37.75},
        // Typing without a tap runs on; a third decimal is refused with a balloon.
        {false, "9", 100.25, 37.75},
    };
    k.eBarkod->setFocus();
    for (const Adim &a : adimlar) {
        if (a.dokun) {
            QTest::mouseClick(alinan, Qt::LeftButton, {}, orta);
            QTRY_VERIFY(alinan->hasFocus());
            QTRY_COMPARE(alinan->selectedText(), alinan->text());
        }
        kxKisiYazar(alinan, QString::fromLatin1(a.yazilan));
        QCOMPARE(k.alinanPara(), a.alinan);
        QCOMPARE(k.paraUstu(), a.ustu);
    }
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.contains("iki ondalık"));
    // A key that brings the focus selects the whole amount too.
    k.eBarkod->setFocus();
    alinan->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(alinan->selectedText(), alinan->text());
    kxKisiYazar(alinan, "63");
    QCOMPARE(k.paraUstu(), 0.5);
    // Out of the box, the amount shows in the money format.
    k.eBarkod->setFocus();
    QCOMPARE(alinan->text(), QString("63,00₺"));
    QCOMPARE(ustu->text(), QString("0,50₺"));
}
KX_KORUMA_SONU

void TstSatis::satirSil() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", 10, "1");
    Kasa k;
    k.okut("1");
    DiyalogKancasi::cevapla("İPTAL");
    k.ekran.actSatirSilExecute();
    QCOMPARE(k.sepet->kayitSayisi(), 1);
    QVERIFY(k.eBarkod->hasFocus());
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.actSatirSilExecute();
    QVERIFY(k.sepet->bos());
    QCOMPARE(k.toplam(), 0.0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstSatis test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_satis.moc"
