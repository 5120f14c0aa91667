// Errors of the till's own actions end where the action began (a button, a key, a timer) and are shown
// there as the message service says; none of them reaches the application's last net.
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/tdm.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "products/urunkartlari.h"
#include "records/gunsonu.h"
#include "records/satislistesi.h"
#include "sales/musteriekrani.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/testkasasi.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

namespace {

// From here on every settings write fails: a folder stands where the file should be.
void ayarlariYazilamazYap()
{
    QFile::remove(kxAyarKlasoru() + QStringLiteral("Ayarlar.ini"));
    QVERIFY(QDir().mkpath(kxAyarKlasoru() + QStringLiteral("Ayarlar.ini")));
    kxAyarDosyasiniBirak();
}

int agaDusenler()
{
    return qobject_cast<KxUygulama *>(QCoreApplication::instance())->agaDusenSayisi();
}

QString sayfa(const TSatisEkrani &ekran)
{
    return ekran.findChild<QStackedWidget *>(QStringLiteral("pcAna"))->currentWidget()->objectName();
}

} // namespace

class TstHataSinirlari : public QObject
{
    Q_OBJECT

private slots:
    // The database went away under a signed-in till: a payment button and the barcode box's Enter
    // (an event filter) each show the error once, in the message window, and the basket stays.
    void kapaliVeritabani_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<bool>("tusla");
        for (const auto &[ad, motor] : kxTestMotorlari()) {
            QTest::newRow(qPrintable(QStringLiteral("düğme/") + QLatin1String(ad))) << int(motor) << false;
            QTest::newRow(qPrintable(QStringLiteral("tuş/") + QLatin1String(ad))) << int(motor) << true;
        }
    }
    void kapaliVeritabani() KX_KORUMALI
    {
        QFETCH(int, motor);
        QFETCH(bool, tusla);
        TestVeritabani db(static_cast<KxMotor>(motor));
        kxTestUrunu(QStringLiteral("Ayran"), 10, QStringLiteral("1"));
        TestKasasi k;
        k.okut(QStringLiteral("1"));
        QCOMPARE(k.sepet->kayitSayisi(), 1);
        const int once = agaDusenler();
        QSqlDatabase::database(kxAnaDBAdi, false).close();
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        if (tusla)
            k.okut(QStringLiteral("2"));
        else
            QTest::mouseClick(k.ekran.findChild<QPushButton *>(QStringLiteral("btnNakit")), Qt::LeftButton);
        KX_BEKLENMEYEN_SORU_YOK();
        const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
        QCOMPARE(sorulanlar.size(), 1);
        QCOMPARE(sorulanlar.constFirst().metin, QStringLiteral("Veritabanı bağlantısı açık değil."));
        QCOMPARE(sorulanlar.constFirst().baslik, QStringLiteral("Hata"));
        QCOMPARE(sorulanlar.constFirst().resimTuru, 3);
        QCOMPARE(agaDusenler(), once);
        QVERIFY(!kxHataLogMetni().contains(QStringLiteral("Beklenmeyen Hata")));
        // Nothing of the sale is lost; the till takes the next action.
        QCOMPARE(k.sepet->kayitSayisi(), 1);
        QCOMPARE(k.toplam(), 10.0);
    }
    KX_KORUMA_SONU

    // A sign-in whose database the user does not want created ends silently after the two windows
    // that belong to it, whether Enter on the sign-in page (an event filter) or the automatic sign-in's
    // countdown (a timer) started it; the user stays on the sign-in page, free to try again.
    void reddedilenGiris_data()
    {
        QTest::addColumn<bool>("zamanlayici");
        QTest::newRow("Enter tuşu") << false;
        QTest::newRow("otomatik giriş") << true;
    }
    void reddedilenGiris() KX_KORUMALI
    {
        QFETCH(bool, zamanlayici);
        TestOrtami ortam;
        TDM dm;
        if (zamanlayici)
            kxAyarYaz(QStringLiteral("BeniHatirla"), QStringLiteral("1"));
        TSatisEkrani ekran;
        auto *veritabani = ekran.findChild<QLineEdit *>(QStringLiteral("eVeritabani"));
        veritabani->setText(TestVeritabani::yeniAd());
        const int once = agaDusenler();
        DiyalogKancasi::cevapla(QStringLiteral("HAYIR")); // create the database?
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // why it cannot sign in
        if (zamanlayici) {
            // The countdown's own ticks, without its seconds.
            ekran.findChild<QTimer *>(QStringLiteral("tBeniHatirla"))->setInterval(0);
            ekran.show();
            QTRY_COMPARE(DiyalogKancasi::sorulanlar().size(), 2);
        } else {
            ekran.show();
            QTest::keyClick(veritabani, Qt::Key_Return);
        }
        KX_BEKLENMEYEN_SORU_YOK();
        const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
        QCOMPARE(sorulanlar.size(), 2);
        QVERIFY(sorulanlar.last().metin.endsWith(QStringLiteral("Veritabanına bağlanılamadı !")));
        QCOMPARE(agaDusenler(), once);
        QCOMPARE(sayfa(ekran), QStringLiteral("tsGirisEkrani"));
        QVERIFY(ekran.findChild<QPushButton *>(QStringLiteral("btnGirisYap"))->isEnabled());
        // The silent abort said nothing more, also after the events it left behind.
        QTest::qWait(50);
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 2);
        QVERIFY(!kxHataLogMetni().contains(QStringLiteral("Beklenmeyen Hata")));
        ekran.hide();
    }
    KX_KORUMA_SONU

    // Closing while the settings cannot be written (the grid layouts are stored on closing): the
    // closing shows why, once, and goes on. A window closes; the till goes on to its own question about
    // the sale in the basket, and "HAYIR" keeps it open with the basket.
    void ayarYazilamayanKapanis_data()
    {
        QTest::addColumn<QString>("pencere");
        for (const char *ad :
             {"müşteri ekranı", "satış ekranı", "ürün kartları", "satış listesi", "gün sonu"})
            QTest::newRow(ad) << QString::fromUtf8(ad);
    }
    void ayarYazilamayanKapanis() KX_KORUMALI
    {
        QFETCH(QString, pencere);
        TestVeritabani db(KxMotor::SQLite);
        kxTestUrunu(QStringLiteral("Ayran"), 10, QStringLiteral("1"));
        TestKasasi k;
        k.okut(QStringLiteral("1"));
        QPointer<TDovrakMusteriEkrani> musteri;
        std::unique_ptr<QDialog> diyalog;
        if (pencere == QStringLiteral("müşteri ekranı")) {
            musteri = kxFormGoster<TDovrakMusteriEkrani>(0, false);
            k.ekran.DovrakMusteriEkrani = musteri.data();
        } else if (pencere == QStringLiteral("ürün kartları")) {
            diyalog = std::make_unique<TUrunKartlari>();
        } else if (pencere == QStringLiteral("satış listesi")) {
            diyalog = std::make_unique<TSatisListesi>();
        } else if (pencere == QStringLiteral("gün sonu")) {
            diyalog = std::make_unique<TGunSonu>();
        }
        if (diyalog)
            diyalog->show();
        ayarlariYazilamazYap();
        DiyalogKancasi::temizle();
        const int once = agaDusenler();
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        const bool kasa = !musteri && !diyalog;
        if (kasa)
            DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        if (musteri) {
            QVERIFY(musteri->close());
            QVERIFY(!k.ekran.DovrakMusteriEkrani);
        } else if (diyalog) {
            QVERIFY(diyalog->close());
            QVERIFY(!diyalog->isVisible());
        } else {
            QVERIFY(!k.ekran.close());
            QCOMPARE(k.sepet->kayitSayisi(), 1);
        }
        KX_BEKLENMEYEN_SORU_YOK();
        const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
        QCOMPARE(sorulanlar.size(), kasa ? 2 : 1);
        QCOMPARE(sorulanlar.constFirst().baslik, QStringLiteral("Hata"));
        QVERIFY2(sorulanlar.constFirst().metin.contains(QStringLiteral("Ayarlar.ini")),
                 qPrintable(sorulanlar.constFirst().metin));
        if (kasa)
            QCOMPARE(sorulanlar.constLast().metin,
                     QStringLiteral("Aktif Satışı tamamlamadan Program Kapatılsın mı?"));
        QCOMPARE(agaDusenler(), once);
        delete musteri.data();
    }
    KX_KORUMA_SONU
};

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstHataSinirlari test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hatasinirlari.moc"
