/*
 * Tests kxProgramDosyasiMi and kxDosyaAc on files created in the test folder. Each row gives a
 * file name, whether its execute bits are set, and whether it must count as a program. kxDosyaAc
 * is then given both the plain path and a file address for the same file. DiyalogKancasi records
 * the outcome: a program produces a notice, which is answered "TAMAM", and any other file produces
 * an "ac" request.
 */
#include "core/services/kabuk.h"
#include "tests/support/kxtest.h"

#include <QDir>
#include <QFile>
#include <QUrl>

class TstKabuk : public QObject
{
    Q_OBJECT

private slots:
    void programDosyasi_data();
    void programDosyasi();
};

void TstKabuk::programDosyasi_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("calistirilabilir");
    QTest::addColumn<bool>("program");
    // A program by its bit alone, whatever its name says.
    QTest::newRow("uzantısız, çalıştırılabilir") << "guncelle" << true << true;
    QTest::newRow("betik, çalıştırılabilir") << "destek.sh" << true << true;
    QTest::newRow("belge adıyla, çalıştırılabilir") << "rapor.pdf" << true << true;
    // A program by its name alone.
    QTest::newRow("Windows programı") << "Kurulum.EXE" << false << true;
    QTest::newRow("ilk açılış betiği") << "LocalDBCreate.bat" << false << true;
    QTest::newRow("masaüstü girdisi") << "kisayol.desktop" << false << true;
    // Data.
    QTest::newRow("betik, çalıştırılamaz") << "destek.sh" << false << false;
    QTest::newRow("belge") << "rapor.pdf" << false << false;
}

// kxDosyaAc hands a file on only when it is no program, given by its path or as a file address.
void TstKabuk::programDosyasi() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(bool, calistirilabilir);
    QFETCH(bool, program);
    TestOrtami ortam;
    const QString yol = ortam.klasor() + ad;
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Every file gets the same shell script header, so the verdict never comes from the file's
    // content.
    f.write("#!/bin/sh\n");
    f.close();
    // Both execute bits are set or cleared together, starting from the current permissions so read
    // and write stay as they were.
    const auto calistirma = QFile::ExeOwner | QFile::ExeUser;
    QVERIFY(
        f.setPermissions(calistirilabilir ? f.permissions() | calistirma : f.permissions() & ~calistirma));
    QCOMPARE(kxProgramDosyasiMi(yol), program);

    for (const QString &verilen : {yol, QUrl::fromLocalFile(yol).toString()}) {
        // The record is cleared on each pass, so exactly one entry is expected for the path and
        // again for the file address.
        DiyalogKancasi::temizle();
        // Only a program brings up a notice that waits for an answer.
        if (program)
            DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        kxDosyaAc(verilen);
        KX_BEKLENMEYEN_SORU_YOK();
        const QList<DiyalogKaydi> kayitlar = DiyalogKancasi::sorulanlar();
        QCOMPARE(kayitlar.size(), 1);
        if (program) {
            QCOMPARE(kayitlar.first().tur, QStringLiteral("mesaj"));
            // The notice names the file as given, then gives its full path with native separators.
            QCOMPARE(kayitlar.first().metin,
                     "\"" + ad +
                         "\" bir program dosyasıdır; KNSatis programları çalıştırmaz.\r\nDosya kaydedildi: " +
                         QDir::toNativeSeparators(yol));
        } else {
            QCOMPARE(kayitlar.first().tur, QStringLiteral("ac"));
            // Even when a file address was given, the request carries the plain local path.
            QCOMPARE(kayitlar.first().metin, yol);
        }
    }
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstKabuk)
#include "tst_kabuk.moc"
