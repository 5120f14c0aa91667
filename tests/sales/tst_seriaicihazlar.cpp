/*
 * Tests the serial devices: the bytes sent to the customer pole display, the fallback baud rate,
 * and what the cash drawer and display return when no port is set, when a port cannot be opened,
 * and when a device comes back after being unplugged. The tests that use real ports write settings
 * with kxAyarYaz and then call kxCihazAyarlariniOku before building SeriCihazlar, so the new ports
 * are the ones used. An empty QString from paraCekmecesiAc or hariciMusteriEkraniYaz means
 * success. The last test drives a sales screen and checks what the display was last sent.
 */
#include "core/services/cihazayarlari.h"
#include "core/settings/ayarlar.h"
#include "sales/satiskasasi.h"
#include "sales/seriaicihazlar.h"
#include "tests/support/kxtest.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ptycifti.h"
#include "tests/support/ui/testkasasi.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTimer>

class TstSeriCihazlar : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale is set so that the dot decimals and the missing grouping in the expected
    // bytes show that the display format ignores the locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void baytlar_data();
    void baytlar();
    void hizlar();
    void portYoksaSessiz();
    void cekmeceVeGosterge();
    void acilamayanPort();
    void portYenidenAcilir();
    void direkToplamiIzler();
};

// Each row gives the type, the amount in kuruş, the line width and the exact bytes expected. The
// digit after the ESC 's' prefix follows the type: "pr" gives 1, "to" gives 2 and "co" gives 3.
void TstSeriCihazlar::baytlar_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<qint64>("deger"); // kuruş
    QTest::addColumn<int>("satir");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("0 toplam") << "to" << qint64(0) << 0
                              << QByteArray("\x0C\x1Bs2"
                                            "0.00\xBA");
    // With width 20, "12.50" plus the trailing byte is 6 bytes, so 14 spaces pad it on the left
    // and no prefix is sent.
    QTest::newRow("20 karakter") << "pr" << qint64(1250) << 20
                                 << QByteArray(14, ' ') + QByteArray("12.50\xBA");
    // "1234567.50" plus the trailing byte is 11 bytes, more than the width of 10. The amount is
    // not cut, and the prefixed form is sent instead.
    QTest::newRow("kesilmez") << "pr" << qint64(123456750) << 10
                              << QByteArray("\x0C\x1Bs1"
                                            "1234567.50\xBA");
    QTest::newRow("gruplamasız") << "to" << qint64(123450) << 0
                                 << QByteArray("\x0C\x1Bs2"
                                               "1234.50\xBA");
    // 99998999900001 kuruş is 999989999000.01, printed in full with no grouping.
    QTest::newRow("en büyük satır") << "co" << qint64(99998999900001) << 0
                                    << QByteArray("\x0C\x1Bs3"
                                                  "999989999000.01\xBA");
}

void TstSeriCihazlar::baytlar() KX_KORUMALI
{
    QFETCH(QString, tip);
    QFETCH(qint64, deger);
    QFETCH(int, satir);
    QFETCH(QByteArray, beklenen);
    QCOMPARE(SeriCihazlar::musteriEkraniBaytlari(tip, KxKurus::kurustan(deger), satir), beklenen);
}
KX_KORUMA_SONU

void TstSeriCihazlar::hizlar() KX_KORUMALI
{
    // The cases here keep 19200, and map 0 and 115200 to 9600.
    QCOMPARE(SeriCihazlar::baudHizi(19200), 19200);
    QCOMPARE(SeriCihazlar::baudHizi(0), 9600);
    QCOMPARE(SeriCihazlar::baudHizi(115200), 9600);
}
KX_KORUMA_SONU

void TstSeriCihazlar::portYoksaSessiz() KX_KORUMALI
{
    // No port is configured in a fresh environment, so both calls do nothing and report no error.
    TestOrtami ortam;
    kxCihazAyarlariniOku();
    SeriCihazlar c;
    QCOMPARE(c.paraCekmecesiAc(), QString());
    QCOMPARE(c.hariciMusteriEkraniYaz("to", KxKurus()), QString());
}
KX_KORUMA_SONU

void TstSeriCihazlar::cekmeceVeGosterge() KX_KORUMALI
{
    // This test needs the socat executable; without it the test is skipped.
    KX_GEREKLI(!QStandardPaths::findExecutable("socat").isEmpty(), "socat");
    TestOrtami ortam;
    QTemporaryDir k1, k2;
    PtyCifti cekmece(k1.path());
    PtyCifti gosterge(k2.path());
    QVERIFY2(cekmece.okuyucu.isOpen(), qPrintable(cekmece.okuyucu.errorString()));
    QVERIFY2(gosterge.okuyucu.isOpen(), qPrintable(gosterge.okuyucu.errorString()));
    kxAyarYaz("kxParaCekmecesiPort", cekmece.a);
    kxAyarYaz("kxParaCekmecesiBaudRate", "19200");
    kxAyarYaz("kxHariciMusteriPort", gosterge.a);
    // The settings are read after every write and before SeriCihazlar is built.
    kxCihazAyarlariniOku();
    SeriCihazlar c;
    QCOMPARE(c.paraCekmecesiAc(), QString());
    QCOMPARE(c.paraCekmecesiAc(), QString()); // the port stayed open
    // Each successful open writes "kx" to the same port, so two opens give "kxkx".
    QCOMPARE(cekmece.oku(4), QByteArray("kxkx"));
    QCOMPARE(c.findChild<QSerialPort *>("cpParaCekmecesi")->baudRate(), 19200);
    QCOMPARE(c.hariciMusteriEkraniYaz("pr", KxKurus::kurustan(1250)), QString());
    QCOMPARE(gosterge.oku(10), QByteArray("\x0C\x1Bs1"
                                          "12.50\xBA"));
    // Unlike the drawer's port, the display's port is closed again after its write.
    QVERIFY(!c.findChild<QSerialPort *>("cpMusteriDisplay")->isOpen());
}
KX_KORUMA_SONU

void TstSeriCihazlar::acilamayanPort() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("kxParaCekmecesiPort", ortam.klasor() + "yok");
    kxAyarYaz("kxHariciMusteriPort", ortam.klasor() + "yok2");
    kxCihazAyarlariniOku();
    SeriCihazlar c;
    const QString hata = c.paraCekmecesiAc();
    // The message names the path that failed, and the advice follows after a blank line.
    QVERIFY2(hata.startsWith("Hata : Çekmece açılamadı !(" + ortam.klasor() + "yok)\r\n"), qPrintable(hata));
    // The Linux remedy: the user's membership of the group that owns serial ports.
    QVERIFY2(hata.contains("\r\n\r\nÖneri : Kullanıcınızı \"dialout\" grubuna ekleyiniz"), qPrintable(hata));
    QVERIFY(!hata.contains("yönetici"));
    const QString gosterge = c.hariciMusteriEkraniYaz("to", KxKurus());
    QVERIFY2(gosterge.startsWith("Hata : Müşteri Ekranı !("), qPrintable(gosterge));
    QVERIFY2(gosterge.contains("\"dialout\""), qPrintable(gosterge));
    QVERIFY(!gosterge.contains("yönetici"));
}
KX_KORUMA_SONU

// A drawer that failed, at open or at a write, works again once the device is back: no restart.
void TstSeriCihazlar::portYenidenAcilir() KX_KORUMALI
{
    KX_GEREKLI(!QStandardPaths::findExecutable("socat").isEmpty(), "socat");
    TestOrtami ortam;
    QTemporaryDir k;
    kxAyarYaz("kxParaCekmecesiPort", k.path() + "/a");
    kxCihazAyarlariniOku();
    SeriCihazlar c;
    QVERIFY(!c.paraCekmecesiAc().isEmpty()); // not plugged in yet
    {
        PtyCifti cekmece(k.path());
        QVERIFY(cekmece.okuyucu.isOpen());
        QCOMPARE(c.paraCekmecesiAc(), QString());
        QCOMPARE(cekmece.oku(2), QByteArray("kx"));
    }
    // Unplugged under the open port: the write fails and the port is let go.
    QFile::remove(k.path() + "/a");
    // Both ends of the pair are removed, so the write on the port that is still open fails.
    QFile::remove(k.path() + "/b");
    QVERIFY(!c.paraCekmecesiAc().isEmpty());
    QVERIFY(!c.findChild<QSerialPort *>("cpParaCekmecesi")->isOpen());
    // A new pair at the same path: the same SeriCihazlar opens it again on the next call.
    PtyCifti yeniden(k.path());
    QVERIFY(yeniden.okuyucu.isOpen());
    QCOMPARE(c.paraCekmecesiAc(), QString());
    QCOMPARE(yeniden.oku(2), QByteArray("kx"));
}
KX_KORUMA_SONU

// The pole display shows the till's total after every change, and is cleared at closing only once
// the program really closes.
void TstSeriCihazlar::direkToplamiIzler() KX_KORUMALI
{
    KX_GEREKLI(!QStandardPaths::findExecutable("socat").isEmpty(), "socat");
    TestVeritabani db(KxMotor::SQLite);
    kxTestUrunu("Ayran", 12.5, "1");
    kxTestUrunu("Gofret", 7.25, "2");
    QTemporaryDir k;
    PtyCifti direk(k.path());
    QVERIFY(direk.okuyucu.isOpen());
    kxAyarYaz("kxHariciMusteriPort", direk.a);
    kxCihazAyarlariniOku();
    TestKasasi kasa;
    SeriCihazlar *c = kasa.ekran.cihazlar();
    // The timer is stopped and its timeout is invoked by hand, so the delayed total shows without
    // waiting.
    auto *zamanlayici = kasa.ekran.findChild<QTimer *>("tmrMusteriDisplayToplamGoster");
    // -1 kuruş stands for "nothing shown yet", so it cannot be mistaken for a real total of 0.
    auto gosterilen = [&] { return c->sonGosterilen().value_or(KxKurus::kurustan(-1)).kurus(); };
    kasa.okut("1");
    QCOMPARE(c->sonGosterilenTipi(), QString("pr")); // the price at once ...
    QCOMPARE(gosterilen(), 1250);
    zamanlayici->stop();
    QMetaObject::invokeMethod(zamanlayici, "timeout"); // ... the total when its time is up
    QCOMPARE(c->sonGosterilenTipi(), QString("to"));
    kasa.okut("2");
    zamanlayici->stop();
    QMetaObject::invokeMethod(zamanlayici, "timeout");
    // 12.50 + 7.25 = 19.75, which is 1975 kuruş.
    QCOMPARE(gosterilen(), 1975);
    // Changes that add no product show the new total at once.
    QTest::keyClicks(kasa.eBarkod, "+"); // 2 x 7,25
    // 12.50 + 2 × 7.25 = 27.00.
    QCOMPARE(gosterilen(), 2700);
    DiyalogKancasi::cevapla("TAMAM");
    kasa.ekran.actSatirSilExecute();
    // Deleting the focused Gofret row leaves only the 12.50 line.
    QCOMPARE(gosterilen(), 1250);
    kasa.kasa->indirimAta(KxKurus::kurustan(50));
    // A discount of 50 kuruş takes 1250 down to 1200.
    QCOMPARE(gosterilen(), 1200);
    // Closing asked about and refused, at either question: the customer still sees the basket's total.
    for (const QStringList &cevaplar : {QStringList{"HAYIR"}, QStringList{"EVET", "İPTAL"}}) {
        for (const QString &cevap : cevaplar)
            DiyalogKancasi::cevapla(cevap);
        kasa.ekran.close();
        QVERIFY(kasa.ekran.isVisible());
        QCOMPARE(gosterilen(), 1200);
    }
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR"); // no backup
    kasa.ekran.close();
    QVERIFY(!kasa.ekran.isVisible());
    // Only a close that really ends the screen sends 0 to the display.
    QCOMPARE(gosterilen(), 0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

QTEST_MAIN(TstSeriCihazlar)
#include "tst_seriaicihazlar.moc"
