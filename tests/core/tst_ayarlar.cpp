/*
 * Exercises the settings and folder helpers against a TestOrtami folder. It covers folder paths
 * and which of them exist, reading and writing keys in Sets/Ayarlar.ini, the boolean and number
 * readers, file permissions, failure on an unwritable file, and the HataLog.ini log written by
 * kxHataLogYaz. Each slot creates its own TestOrtami. kxAyarDosyasiniBirak is called where a test
 * must read back what reached the disk.
 */
#include "core/ayarlar.h"
#include "core/hatalog.h"
#include "core/inidosyasi.h"
#include "core/klasorler.h"
#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "tests/support/kxtest.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

class TstAyarlar : public QObject
{
    Q_OBJECT

private slots:
    void klasorler();
    void eksikDosyaVarsayilanVerir();
    void bosDegerVarsayilanDegildir();
    void degerlerHamSaklanir();
    void adlarHarfBuyuklugunuGozetmez();
    void elleYazilmisDosyaOkunur();
    void anahtarlar_data();
    void anahtarlar();
    void anahtarOkunamazsaHata();
    void sayilar();
    void dosyaIzinleri();
    void yazilamayanDosyaHataVerir();
    void hataLogSatiri();
    void ayniMilisaniyedekiKayitlar();
};

void TstAyarlar::klasorler()
{
    TestOrtami ortam;
    // Report paths come back with a trailing slash and the folder is created. The backup path is
    // only returned: its parent Database is created, but Backups itself is not.
    QCOMPARE(kxRaporKlasoru(), ortam.klasor() + "Reports/");
    QVERIFY(QFileInfo(ortam.klasor() + "Reports").isDir());
    QCOMPARE(kxHariciEkranResimKlasoru(), ortam.klasor() + "Harici Ekran Resimleri/");
    QCOMPARE(kxYedekKlasoru(), ortam.klasor() + "Database/Backups/");
    QVERIFY(QFileInfo(ortam.klasor() + "Database").isDir());
    QVERIFY(!QFileInfo(ortam.klasor() + "Database/Backups").exists());
    // kxKlasorHazirla creates every missing level and returns the path with a slash added.
    QCOMPARE(kxKlasorHazirla(ortam.klasor() + "a/b/c"), ortam.klasor() + "a/b/c/");
    QVERIFY(QFileInfo(ortam.klasor() + "a/b/c").isDir());
}

void TstAyarlar::eksikDosyaVarsayilanVerir()
{
    TestOrtami ortam;
    // A missing file yields the default, and reading creates the Sets folder. The file appears
    // only on the first write.
    QCOMPARE(kxAyarOku("eVeritabani", "ZADADOZ"), QString("ZADADOZ"));
    QVERIFY(QFileInfo(ortam.klasor() + "Sets").isDir());
    QVERIFY(!QFile::exists(ortam.klasor() + "Sets/Ayarlar.ini"));
    kxAyarYaz("eVeritabani", "DUKKAN");
    QVERIFY(QFile::exists(ortam.klasor() + "Sets/Ayarlar.ini"));
}

void TstAyarlar::bosDegerVarsayilanDegildir()
{
    TestOrtami ortam;
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[GENEL]\neVeritabani=\n");
    f.close();
    // A key that is present but empty returns the empty value, not the default; only an absent key
    // gets the default.
    QCOMPARE(kxAyarOku("eVeritabani", "ZADADOZ"), QString(""));
    QCOMPARE(kxAyarOku("eSunucuAdi", "(localdb)\\KXL2012"), QString("(localdb)\\KXL2012"));
}

void TstAyarlar::degerlerHamSaklanir()
{
    TestOrtami ortam;
    // The value mixes the bar, '=', ',', ';', a backslash, quotes, a %TEMP% pattern and non-ASCII
    // letters, all of which must be stored and read back verbatim.
    const QString deger = "GrdRH=25|UrunAdi=200|a,b;c\\d \"q\" %TEMP% ünlü";
    kxAyarYaz("SatisEkrani_gSatisHrDBTableView1", deger, "GRID");
    kxAyarYaz("MüsteriEkrani", "-1");
    kxAyarDosyasiniBirak(); // read back from disk
    QCOMPARE(kxAyarOku("SatisEkrani_gSatisHrDBTableView1", "", "GRID"), deger);
    QCOMPARE(kxAyarOku("MüsteriEkrani", "0"), QString("-1"));
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    // On disk the file is UTF-8 with \n line ends, a [SECTION] line and key=value lines; a key
    // written without a section goes to GENEL.
    QVERIFY(metin.contains("[GRID]\nSatisEkrani_gSatisHrDBTableView1=" + deger + "\n"));
    QVERIFY(metin.contains("[GENEL]\nMüsteriEkrani=-1\n"));
}

void TstAyarlar::adlarHarfBuyuklugunuGozetmez()
{
    TestOrtami ortam;
    // Key and section names match regardless of case, so the second write replaces the first
    // instead of adding a key.
    kxAyarYaz("LoginSifre", "1234", "GENEL");
    kxAyarYaz("loginsifre", "5678", "genel");
    QCOMPARE(kxAyarOku("LOGINSIFRE", "", "Genel"), QString("5678"));
    QCOMPARE(kxAyarDosyasi().anahtarlar("GENEL").size(), 1);
}

void TstAyarlar::elleYazilmisDosyaOkunur()
{
    TestOrtami ortam;
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A hand-written file with a UTF-8 byte order mark, a ; comment, CRLF line ends and spaces
    // around the key and value; reading trims the spaces.
    f.write("\xEF\xBB\xBF; elle yazıldı\r\n[GENEL]\r\n  KullaniciAdi = kasa "
            "\r\nkxParaCekmecesiPort=/dev/ttyS0\r\n"
            "\r\n[MAIL]\r\ngunsonu_mail=a@b.com\r\n");
    f.close();
    QCOMPARE(kxAyarOku("KullaniciAdi", ""), QString("kasa"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString("a@b.com"));
    // A new key joins its own section; the comment and the other lines stay.
    kxAyarYaz("KullaniciSifre", "x=y", "GENEL");
    kxAyarDosyasiniBirak();
    QCOMPARE(kxAyarOku("KullaniciSifre", ""), QString("x=y"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString("a@b.com"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    // After a write the file is saved without the byte order mark and with \n line ends.
    QVERIFY(metin.startsWith("; elle yazıldı\n[GENEL]\n"));
    // The value x=y keeps its second '=', so only the first '=' splits the key from the value.
    QVERIFY(metin.indexOf("KullaniciSifre=x=y") < metin.indexOf("[MAIL]"));
}

void TstAyarlar::anahtarlar_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("acik");
    // Any non-zero integer, or true in any letter case, reads as on; writing stores -1 for on and
    // 0 for off.
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("5") << "5" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("False") << "False" << false;
}

void TstAyarlar::anahtarlar()
{
    QFETCH(QString, deger);
    QFETCH(bool, acik);
    TestOrtami ortam;
    kxAyarYaz("pmbtnSatisSonrasiYazdir", deger);
    QCOMPARE(kxAyarAnahtarOku("pmbtnSatisSonrasiYazdir", "0"), acik);
    kxAyarAnahtarYaz("pmbtnSatisSonrasiYazdir", acik);
    QCOMPARE(kxAyarOku("pmbtnSatisSonrasiYazdir", ""), acik ? QString("-1") : QString("0"));
}

void TstAyarlar::anahtarOkunamazsaHata()
{
    TestOrtami ortam;
    kxAyarYaz("MüsteriEkrani", "evet");
    // Text that is neither a number nor true/false throws KxHata, while an absent key falls back
    // to the default "0".
    QVERIFY_THROWS_EXCEPTION(KxHata, kxAyarAnahtarOku("MüsteriEkrani", "0"));
    QCOMPARE(kxAyarAnahtarOku("BaslatCubugunuGoster", "0"), false);
}

void TstAyarlar::sayilar()
{
    TestOrtami ortam;
    kxAyarYaz("kxParaCekmecesiBaudRate", "9600");
    kxAyarYaz("kxHariciMusteriBaudRate", "dokuzbin");
    QCOMPARE(kxAyarSayiOku("kxParaCekmecesiBaudRate", "0"), 9600);
    // A value that is not a number reads as 0, and an absent key reads its default.
    QCOMPARE(kxAyarSayiOku("kxHariciMusteriBaudRate", "0"), 0);
    QCOMPARE(kxAyarSayiOku("kxHariciMusteriSatirKarakterSayisi", "0"), 0);
}

void TstAyarlar::dosyaIzinleri()
{
    TestOrtami ortam;
    kxAyarYaz("LoginSifre", "1");
    kxHataLogYaz("x", "y");
    // Both files must be readable and writable by the owner and give no read or write access to
    // group or others; the Sets folder must not be readable or enterable by others.
    const auto sahip = QFile::ReadOwner | QFile::WriteOwner;
    const auto digerleri = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString &yol : QStringList{kxAyarKlasoru() + "Ayarlar.ini", ortam.klasor() + "HataLog.ini"}) {
        const auto izin = QFile::permissions(yol);
        QVERIFY2((izin & sahip) == sahip, qPrintable(yol));
        QVERIFY2(!(izin & digerleri), qPrintable(yol));
    }
    QVERIFY(!(QFile::permissions(ortam.klasor() + "Sets") & (QFile::ReadOther | QFile::ExeOther)));
}

void TstAyarlar::yazilamayanDosyaHataVerir()
{
    TestOrtami ortam;
    // A folder where the file should be makes every write fail.
    QDir().mkpath(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY_THROWS_EXCEPTION(KxHata, kxAyarYaz("LoginSifre", "1"));
}

void TstAyarlar::hataLogSatiri()
{
    TestOrtami ortam;
    kxHataLogYaz("satır bir\r\nsatır iki\nsatır üç", "Bağlandı Sağlanamadı");
    QCOMPARE(kxSonHata(), QString("satır bir\r\nsatır iki\nsatır üç"));
    QFile f(ortam.klasor() + "HataLog.ini");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    // The log holds exactly one [HATA] section with one line. Its key is 8, 6 and 3 digits joined
    // by dashes. Its value is the title, " - ", then the message with each CRLF or LF replaced by
    // ##, while kxSonHata keeps the original breaks.
    const QRegularExpression desen("^\\[HATA\\]\n\\d{8}-\\d{6}-\\d{3}=Bağlandı Sağlanamadı - "
                                   "satır bir##satır iki##satır üç\n$");
    QVERIFY2(desen.match(metin).hasMatch(), qPrintable(metin));
}

void TstAyarlar::ayniMilisaniyedekiKayitlar()
{
    TestOrtami ortam;
    IniDosyasi log(ortam.klasor() + "HataLog.ini");
    // Two entries under the same key in the same section leave only the second, as a single key.
    log.yaz("HATA", "20261212-101010-001", "Mail Gönderimi - bir");
    log.yaz("HATA", "20261212-101010-001", "Mail Gönderimi - iki");
    QCOMPARE(IniDosyasi(log.yol()).oku("HATA", "20261212-101010-001"), QString("Mail Gönderimi - iki"));
    QCOMPARE(IniDosyasi(log.yol()).anahtarlar("HATA").size(), 1);
}

QTEST_GUILESS_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
