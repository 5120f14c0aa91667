#include "core/base/kxdurum.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/yedisegment.h"
#include "tests/support/kxtest.h"
#include "tests/support/ui/ekrandenetimi.h"

#include "core/settings/ayarlar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

class TstSatisEkrani : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void olusturma();
    void bozukAyarlarlaAcilir();
    void toplamlar();
    void ekranGoruntusu();
};

void TstSatisEkrani::olusturma()
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    QCOMPARE(ekran.windowTitle(), QString("TORVEN Vedovize Dodod vs.1.03.01"));
    QVERIFY(kxBaslangicModu());
    QCOMPARE(ekran.findChild<QLineEdit *>("eVeritabani")->text(), QString("ZADADOZ"));
    QCOMPARE(ekran.findChild<QLabel *>("lblVersiyon")->text(), QString(" vs.1.03.01"));
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstSatisEkrani::bozukAyarlarlaAcilir()
{
    TestOrtami ortam;
    // Switches and numbers written by hand that do not read, and a first-start script in the
    // working folder that must never run.
    kxAyarYaz("MüsteriEkrani", "evet");
    kxAyarYaz("BaslatCubugunuGoster", "belki");
    kxAyarYaz("pmbtnSatisSonrasiYazdir", "x");
    kxAyarYaz("kxParaCekmecesiBaudRate", "hızlı");
    const QString eskiKlasor = QDir::currentPath();
    QDir::setCurrent(ortam.klasor());
    const auto geri = qScopeGuard([&] { QDir::setCurrent(eskiKlasor); });
    {
        QFile betik(ortam.klasor() + "LocalDBCreate.bat");
        QVERIFY(betik.open(QIODevice::WriteOnly));
        betik.write("touch " + QFile::encodeName(ortam.klasor()) + "calisti\n");
    }
    {
        TSatisEkrani ekran;
        QVERIFY(kxBaslangicModu());
        QTest::qWait(300);
    }
    QVERIFY(!QFileInfo::exists(ortam.klasor() + "calisti"));
    const QString metin = kxHataLogMetni();
    for (const char *anahtar : {"MüsteriEkrani=evet", "BaslatCubugunuGoster=belki",
                                "pmbtnSatisSonrasiYazdir=x", "kxParaCekmecesiBaudRate=hızlı"})
        QVERIFY2(metin.contains(QString::fromUtf8(anahtar) + " okunamadı"), anahtar);
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstSatisEkrani::toplamlar()
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.kasa()->urunEkle(1, "Ayran", KxKurus::kurustan(123450), KxMiktar::tamdan(1));
    QCOMPARE(ekran.findChild<QLabel *>("lblGenelToplam")->text(), QString("1.234,50₺"));
    QCOMPARE(ekran.GenelToplam(), KxKurus::kurustan(123450));
}

// The sign-in page and a sale at the till's 1024 x 768, as a person would look at them: nothing cut
// off or overlapping, every caption whole, the basket's rows and the total in sight.
void TstSatisEkrani::ekranGoruntusu()
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.resize(1024, 768);
    ekran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ekran));
    QTRY_VERIFY(!ekran.findChild<QTimer *>("tmrPrgAcilis")->isActive());
    KX_EKRAN_KUSURSUZ(&ekran, "giris");

    ekran.satisSayfasiniGoster();
    ekran.kasa()->urunEkle(1, "Sütaş Ayran 1 L", KxKurus::kurustan(3250), KxMiktar::tamdan(2));
    ekran.kasa()->urunEkle(2, "Ülker Çikolatalı Gofret", KxKurus::kurustan(1275), KxMiktar::tamdan(3));
    ekran.kasa()->urunEkle(3, "Domates (kg)", KxKurus::kurustan(4890), KxMiktar::bindeden(1250));
    KX_EKRAN_KUSURSUZ(&ekran, "satis");
    auto *sepet = ekran.findChild<QTableView *>("gridSatisHr");
    QVERIFY(sepet && sepet->isVisible());
    QCOMPARE(kxGorunenSatirlar(sepet, kxSutunBul(sepet, "Sütaş Ayran 1 L")),
             (QStringList{"Sütaş Ayran 1 L", "Ülker Çikolatalı Gofret", "Domates (kg)"}));
    auto *toplam = ekran.findChild<YediSegmentGosterge *>("dxGaugeControl2");
    QVERIFY(toplam->isVisible());
    QCOMPARE(toplam->metin(), QString("164,38₺"));
}

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    QApplication uygulama(argc, argv);
    TstSatisEkrani test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_satisekrani.moc"
