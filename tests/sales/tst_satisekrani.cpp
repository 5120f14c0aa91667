#include "core/kxdurum.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "tests/support/kxtest.h"

#include "core/ayarlar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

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
    QFile log(ortam.klasor() + "HataLog.ini");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(log.readAll());
    for (const char *anahtar : {"MüsteriEkrani=evet", "BaslatCubugunuGoster=belki",
                                "pmbtnSatisSonrasiYazdir=x", "kxParaCekmecesiBaudRate=hızlı"})
        QVERIFY2(metin.contains(QString::fromUtf8(anahtar) + " okunamadı"), anahtar);
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstSatisEkrani::toplamlar()
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.memSatisHr()->yenidenAc();
    ekran.memSatisHr()->urunEkle(1, "Ayran", 1234.5, 1);
    QCOMPARE(ekran.findChild<QLabel *>("lblGenelToplam")->text(), QString("1.234,50₺"));
    QCOMPARE(ekran.GenelToplam, 1234.5);
}

void TstSatisEkrani::ekranGoruntusu()
{
    const QString hedef = qEnvironmentVariable("KNSATIS_EKRAN_GORUNTUSU");
    if (hedef.isEmpty())
        QSKIP("KNSATIS_EKRAN_GORUNTUSU names the folder for screenshots");
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.resize(1024, 768);
    ekran.show();
    QTest::qWait(200);
    ekran.grab().save(hedef + "/giris.png");
    ekran.satisSayfasiniGoster();
    ekran.memSatisHr()->yenidenAc();
    ekran.memSatisHr()->urunEkle(1, "Sütaş Ayran 1 L", 32.5, 2);
    ekran.memSatisHr()->urunEkle(2, "Ülker Çikolatalı Gofret", 12.75, 3);
    ekran.memSatisHr()->urunEkle(3, "Domates (kg)", 48.9, 1.25);
    QTest::qWait(200);
    ekran.grab().save(hedef + "/satis.png");
}

QTEST_MAIN(TstSatisEkrani)
#include "tst_satisekrani.moc"
