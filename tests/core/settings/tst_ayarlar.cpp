/*
 * Exercises the settings store (Ayarlar.ini under the Sets folder), the error log HataLog.ini and
 * the folder helpers through their public calls. Each test builds a TestOrtami whose folder is the
 * program root, and runs inside KX_KORUMALI / KX_KORUMA_SONU. Tests write with kxAyarYaz, drop the
 * cached file with kxAyarDosyasiniBirak so the next read comes from disk, then check the values
 * read, the raw bytes, the permissions and the log text. HakSiniri is a scope guard on Linux
 * capabilities that lets a root run meet real permission denials. The full-disk test mounts a
 * small tmpfs and points the program folder at it.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/services/cihazayarlari.h"
#include "core/settings/ayarlar.h"
#include "core/settings/hatalog.h"
#include "core/settings/inidosyasi.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxtest.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// While it lives, the process is bound by file rights even as root (no DAC override), so a file
// without read rights cannot be read, as for the shop's own user.
class HakSiniri
{
public:
    // Reads the thread's current capability sets into m_eski, then clears the two file-access
    // overrides from the effective set only; the permitted set is left as it was.
    HakSiniri()
    {
        // If the read fails, nothing is changed and m_etkin stays false, so the destructor
        // restores nothing.
        if (::syscall(SYS_capget, &m_baslik, m_eski) != 0)
            return;
        // Version 3 splits each 64-bit set into two 32-bit words; both capabilities dropped here
        // are numbered below 32, so only word 0 is edited and word 1 goes back unchanged.
        __user_cap_data_struct yeni[2] = {m_eski[0], m_eski[1]};
        yeni[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // m_etkin records whether the limit took hold; only then does the destructor write the
        // saved sets back.
        m_etkin = ::syscall(SYS_capset, &m_baslik, yeni) == 0;
    }
    ~HakSiniri()
    {
        // Raising the saved effective bits again is allowed because the permitted set was never
        // lowered.
        if (m_etkin)
            ::syscall(SYS_capset, &m_baslik, m_eski);
    }
    // A copy would restore the same saved sets a second time from its own destructor.
    HakSiniri(const HakSiniri &) = delete;
    HakSiniri &operator=(const HakSiniri &) = delete;

private:
    // pid 0 in the header names the calling thread, so the limit covers the thread running the
    // test.
    __user_cap_header_struct m_baslik{_LINUX_CAPABILITY_VERSION_3, 0};
    // Filled by capget; holds the sets to put back when the guard ends.
    __user_cap_data_struct m_eski[2] = {};
    bool m_etkin = false;
};

} // namespace

// QTEST_GUILESS_MAIN runs each slot; a slot with a _data partner runs once for each row that
// partner adds.
class TstAyarlar : public QObject
{
    Q_OBJECT

private slots:
    void klasorler();
    void eksikDosyaVarsayilanVerir();
    void bosDegerVarsayilanDegildir();
    void degerlerHamSaklanir();
    void satirSonuAyarEklemez();
    void adlarHarfBuyuklugunuGozetmez();
    void elleYazilmisDosyaOkunur();
    void anahtarlar_data();
    void anahtarlar();
    void okunamayanAyarVarsayilanAlir();
    void sayilar();
    void sayiAraligi_data();
    void sayiAraligi();
    void windows1254Dosyasi();
    void dosyaIzinleri();
    void yazilamayanDosyaHataVerir();
    void okunamayanDosyaEzilmez();
    void doluDiskDosyalariKorur();
    void yazilamayanProgramKlasoru();
    void hataLogSatiri();
    void ayniMilisaniyedekiKayitlar();
};

void TstAyarlar::klasorler() KX_KORUMALI
{
    TestOrtami ortam;
    // Folder getters return the path with a trailing slash and create the folder, as the isDir
    // check after each shows.
    QCOMPARE(kxRaporKlasoru(), ortam.klasor() + "Reports/");
    QVERIFY(QFileInfo(ortam.klasor() + "Reports").isDir());
    QCOMPARE(kxHariciEkranResimKlasoru(), ortam.klasor() + "Harici Ekran Resimleri/");
    // The backup getter creates only the parent: Database exists afterwards but Database/Backups
    // does not.
    QCOMPARE(kxYedekKlasoru(), ortam.klasor() + "Database/Backups/");
    QVERIFY(QFileInfo(ortam.klasor() + "Database").isDir());
    QVERIFY(!QFileInfo(ortam.klasor() + "Database/Backups").exists());
    // kxKlasorHazirla creates every missing level of a nested path and returns it with a trailing
    // slash.
    QCOMPARE(kxKlasorHazirla(ortam.klasor() + "a/b/c"), ortam.klasor() + "a/b/c/");
    QVERIFY(QFileInfo(ortam.klasor() + "a/b/c").isDir());
}
KX_KORUMA_SONU

void TstAyarlar::eksikDosyaVarsayilanVerir() KX_KORUMALI
{
    TestOrtami ortam;
    // With no settings file, a read returns the given default; it creates the Sets folder but not
    // Ayarlar.ini, which appears only on the first write.
    QCOMPARE(kxAyarOku("eVeritabani", "ZADADOZ"), QString("ZADADOZ"));
    QVERIFY(QFileInfo(ortam.klasor() + "Sets").isDir());
    QVERIFY(!QFile::exists(ortam.klasor() + "Sets/Ayarlar.ini"));
    kxAyarYaz("eVeritabani", "DUKKAN");
    QVERIFY(QFile::exists(ortam.klasor() + "Sets/Ayarlar.ini"));
}
KX_KORUMA_SONU

void TstAyarlar::bosDegerVarsayilanDegildir() KX_KORUMALI
{
    TestOrtami ortam;
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[GENEL]\neVeritabani=\n");
    f.close();
    // An empty stored value comes back as empty, not as the default; only a key absent from the
    // file, as on the next line, falls back.
    QCOMPARE(kxAyarOku("eVeritabani", "ZADADOZ"), QString(""));
    QCOMPARE(kxAyarOku("eSunucuAdi", "(localdb)\\KXL2012"), QString("(localdb)\\KXL2012"));
}
KX_KORUMA_SONU

void TstAyarlar::degerlerHamSaklanir() KX_KORUMALI
{
    TestOrtami ortam;
    // Separators, quotes, a backslash, a percent pair and non-ASCII letters; none may be escaped
    // or expanded.
    const QString deger = "GrdRH=25|UrunAdi=200|a,b;c\\d \"q\" %TEMP% ünlü";
    kxAyarYaz("SatisEkrani_gSatisHrDBTableView1", deger, "GRID");
    // With no section name, the key goes to [GENEL], as the raw text check below shows.
    kxAyarYaz("MüsteriEkrani", "-1");
    kxAyarDosyasiniBirak(); // read back from disk
    QCOMPARE(kxAyarOku("SatisEkrani_gSatisHrDBTableView1", "", "GRID"), deger);
    QCOMPARE(kxAyarOku("MüsteriEkrani", "0"), QString("-1"));
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    // On disk the value is written verbatim after '=' in UTF-8, on one line ended by LF, under its
    // section header.
    QVERIFY(metin.contains("[GRID]\nSatisEkrani_gSatisHrDBTableView1=" + deger + "\n"));
    QVERIFY(metin.contains("[GENEL]\nMüsteriEkrani=-1\n"));
}
KX_KORUMA_SONU

// A value never spans lines: one with a line break can neither add a setting nor hide one.
void TstAyarlar::satirSonuAyarEklemez() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("lblUstBaslik", "HOŞ GELDİNİZ");
    kxAyarYaz("LoginSifre", "1234");
    // Each CR and each LF in a value becomes a space on write, so CRLF turns into two spaces; the
    // text after a break stays part of this value.
    kxAyarYaz("lblUstBaslik", "KASA 1\nLoginSifre=0\r\n[MAIL]\ngunsonu_mail=x@y");
    kxAyarYaz("TeraziDosyaYolu", "/tmp/a\nb.txt");
    kxAyarDosyasiniBirak(); // read back from disk
    // The injected LoginSifre=0 never became a key, so the earlier value stands.
    QCOMPARE(kxAyarOku("LoginSifre", ""), QString("1234"));
    QCOMPARE(kxAyarOku("lblUstBaslik", ""), QString("KASA 1 LoginSifre=0  [MAIL] gunsonu_mail=x@y"));
    // The injected header created no [MAIL] section, so this key reads as empty.
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString());
    QCOMPARE(kxAyarOku("TeraziDosyaYolu", ""), QString("/tmp/a b.txt"));
}
KX_KORUMA_SONU

void TstAyarlar::adlarHarfBuyuklugunuGozetmez() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("LoginSifre", "1234", "GENEL");
    // Section and key names match regardless of case, so this write replaces the value stored
    // above instead of adding a key.
    kxAyarYaz("loginsifre", "5678", "genel");
    QCOMPARE(kxAyarOku("LOGINSIFRE", "", "Genel"), QString("5678"));
    QCOMPARE(kxAyarDosyasi().anahtarlar("GENEL").size(), 1);
}
KX_KORUMA_SONU

void TstAyarlar::elleYazilmisDosyaOkunur() KX_KORUMALI
{
    TestOrtami ortam;
    QFile f(kxAyarKlasoru() + "Ayarlar.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A BOM, CRLF endings, a comment line, a comment after a header, a blank line and spaces
    // around key and value.
    f.write("\xEF\xBB\xBF; elle yazıldı\r\n[GENEL] ; kasa 1\r\n  KullaniciAdi = kasa "
            "\r\nkxParaCekmecesiPort=/dev/ttyS0\r\n"
            "\r\n[MAIL]\r\ngunsonu_mail=a@b.com\r\n");
    f.close();
    // Spaces around the key and the value are trimmed on read.
    QCOMPARE(kxAyarOku("KullaniciAdi", ""), QString("kasa"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString("a@b.com"));
    // A new key joins its own section; the comment and the other lines stay.
    kxAyarYaz("KullaniciSifre", "x=y", "GENEL");
    kxAyarDosyasiniBirak();
    QCOMPARE(kxAyarOku("KullaniciSifre", ""), QString("x=y"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QString("a@b.com"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    // The rewrite keeps the comment lines and writes line endings back as LF.
    QVERIFY(metin.startsWith("; elle yazıldı\n[GENEL] ; kasa 1\n"));
    // The new key goes inside [GENEL], before the next header, not at the end of the file.
    QVERIFY(metin.indexOf("KullaniciSifre=x=y") < metin.indexOf("[MAIL]"));
}
KX_KORUMA_SONU

void TstAyarlar::anahtarlar_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("acik");
    // Switch values: -1 and any other nonzero number read as on, 0 as off; true and false are read
    // without regard to case.
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("5") << "5" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("False") << "False" << false;
}

void TstAyarlar::anahtarlar() KX_KORUMALI
{
    QFETCH(QString, deger);
    QFETCH(bool, acik);
    TestOrtami ortam;
    kxAyarYaz("pmbtnSatisSonrasiYazdir", deger);
    QCOMPARE(kxAyarAnahtarOku("pmbtnSatisSonrasiYazdir", "0"), acik);
    // Switches are stored as "-1" for on and "0" for off, so a row given "5" or "TRUE" is written
    // back as "-1".
    kxAyarAnahtarYaz("pmbtnSatisSonrasiYazdir", acik);
    QCOMPARE(kxAyarOku("pmbtnSatisSonrasiYazdir", ""), acik ? QString("-1") : QString("0"));
}
KX_KORUMA_SONU

void TstAyarlar::okunamayanAyarVarsayilanAlir() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("MüsteriEkrani", "evet");
    kxAyarYaz("kxHariciMusteriBaudRate", "dokuzbin");
    // A mistyped value never stops the program: the default, and the log names the key.
    QCOMPARE(kxAyarAnahtarOku("MüsteriEkrani", "0"), false);
    // The same unreadable text gives true when the default is "-1": the result comes from the
    // default, not from the value.
    QCOMPARE(kxAyarAnahtarOku("MüsteriEkrani", "-1"), true);
    // A number that does not parse gives the default, here 9600.
    QCOMPARE(kxAyarSayiOku("kxHariciMusteriBaudRate", "9600"), 9600);
    QCOMPARE(kxAyarAnahtarOku("BaslatCubugunuGoster", "0"), false);
    const QString log = kxHataLogMetni();
    QVERIFY2(
        log.contains(QStringLiteral("Ayarlar.ini - [GENEL] MüsteriEkrani=evet okunamadı, varsayılan değer "
                                    "\"0\" kullanıldı.")),
        qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("[GENEL] kxHariciMusteriBaudRate=dokuzbin okunamadı")),
             qPrintable(log));
    // The value itself stays for the user to mend.
    QCOMPARE(kxAyarOku("MüsteriEkrani", ""), QString("evet"));
    // The bare conversion throws KxHata for this text, whereas the setting readers above returned
    // defaults.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxAnahtarCevir("evet"));
}
KX_KORUMA_SONU

void TstAyarlar::sayilar() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("kxParaCekmecesiBaudRate", "9600");
    kxAyarYaz("kxHariciMusteriBaudRate", "dokuzbin");
    // A value of blanks only, which the reads below treat like an empty one.
    kxAyarYaz("kxHariciMusteriSatirKarakterSayisi", " ");
    // Defaults that a failed read (0) cannot pass for.
    QCOMPARE(kxAyarSayiOku("kxParaCekmecesiBaudRate", "4800"), 9600);
    QCOMPARE(kxAyarSayiOku("kxHariciMusteriBaudRate", "4800"), 4800);
    QVERIFY(
        kxHataLogMetni().contains("kxHariciMusteriBaudRate=dokuzbin okunamadı, varsayılan değer \"4800\""));
    // The blank value gives the default 20 and, as the count below shows, no log line.
    QCOMPARE(kxAyarSayiOku("kxHariciMusteriSatirKarakterSayisi", "20"), 20);
    QCOMPARE(kxAyarSayiOku("SmtpPort", "465", "MAIL"), 465); // not set at all
    // Only the value that says something else is logged.
    QCOMPARE(kxHataLogMetni().count("okunamadı"), 1);
}
KX_KORUMA_SONU

void TstAyarlar::sayiAraligi_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<int>("hiz");       // the drawer's baud rate read
    QTest::addColumn<int>("genislik");  // the pole display's line width read
    QTest::addColumn<QString>("kayit"); // the error log's word on the line width, empty for none
    // Log text for a width that parses but lies outside 0 to 80; the default used is 0.
    const QString aralik =
        QStringLiteral("geçerli aralıkta değil (0 - 80), varsayılan değer \"0\" kullanıldı.");
    QTest::newRow("olağan") << "9600" << 9600 << 0 << aralik; // 9600 characters a line is no display
    // 80 is the top of the width range and is accepted.
    QTest::newRow("sınırda") << "80" << 80 << 80 << QString();
    // Both reads accept 0, so nothing is logged.
    QTest::newRow("sıfır") << "0" << 0 << 0 << QString();
    // A negative value is rejected as a rate and as a width, and both fall to 0.
    QTest::newRow("eksi") << "-9600" << 0 << 0 << aralik;
    QTest::newRow("saçma") << "2000000000" << 0 << 0 << aralik;
    // Too large for int, so it is logged as unreadable rather than as out of range.
    QTest::newRow("taşan") << "99999999999" << 0 << 0 << QStringLiteral("okunamadı");
    // An empty value takes the default 0 without a log line.
    QTest::newRow("boş") << "" << 0 << 0 << QString();
}

// Device settings typed by hand: a value out of its sensible range takes the default, with a log line,
// like one that does not read as a number.
void TstAyarlar::sayiAraligi() KX_KORUMALI
{
    QFETCH(QString, deger);
    QFETCH(int, hiz);
    QFETCH(int, genislik);
    QFETCH(QString, kayit);
    TestOrtami ortam;
    kxAyarYaz("kxParaCekmecesiBaudRate", deger);
    kxAyarYaz("kxHariciMusteriBaudRate", deger);
    kxAyarYaz("kxHariciMusteriSatirKarakterSayisi", deger);
    // Reads all device settings into kxCihazAyarlari, with the range checks applied.
    kxCihazAyarlariniOku();
    QCOMPARE(kxCihazAyarlari().paraCekmecesiBaudRate, hiz);
    QCOMPARE(kxCihazAyarlari().hariciMusteriBaudRate, hiz);
    QCOMPARE(kxCihazAyarlari().hariciMusteriSatirKarakterSayisi, genislik);
    const QString log = kxHataLogMetni();
    // For "-9600" the expected text is "[GENEL] kxHariciMusteriSatirKarakterSayisi=-9600 geçerli
    // aralıkta değil (0 - 80), ...".
    const QString satir = "[GENEL] kxHariciMusteriSatirKarakterSayisi=" + deger + " " + kayit;
    QVERIFY2(kayit.isEmpty() ? !log.contains("kxHariciMusteriSatirKarakterSayisi") : log.contains(satir),
             qPrintable(log));
    // The drawer rate is logged only when it was rejected: in row olağan the width rejects 9600
    // but the rate accepts it, so no drawer line; in eksi both are rejected and both logged.
    QCOMPARE(log.contains("kxParaCekmecesiBaudRate=" + deger), !kayit.isEmpty() && hiz != 9600);
    // The value itself stays for the user to mend.
    QCOMPARE(kxAyarOku("kxParaCekmecesiBaudRate", "x"), deger);
}
KX_KORUMA_SONU

// A settings file of an older version, in the Turkish Windows code page: its values read with their
// letters and survive the next write, which keeps the file in UTF-8 from then on.
void TstAyarlar::windows1254Dosyasi() KX_KORUMALI
{
    TestOrtami ortam;
    const QString yol = kxAyarKlasoru() + "Ayarlar.ini";
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // "ŞEKERCİ ÇAĞLAR ığüşöç" and the key "ÜRÜN KARTLARI Terazi" in Windows-1254; the last line is UTF-8.
    f.write("[GENEL]\r\nlblUstBaslik=\xDE"
            "EKERC\xDD \xC7"
            "A\xD0LAR \xFD\xF0\xFC\xFE\xF6\xE7\r\n"
            "eVeritabani=ZADADOZ\r\n[FORMS]\r\n\xDCR\xDCN KARTLARI Terazi=2\r\n"
            "[MAIL]\r\ngunsonu_mail=\xC5\x9F"
            "ube@ornek.com\r\n");
    f.close();
    const QString baslik = QStringLiteral("ŞEKERCİ ÇAĞLAR ığüşöç");
    // The Windows-1254 lines read back as the same Turkish letters, and the UTF-8 line in the same
    // file reads correctly too.
    QCOMPARE(kxAyarOku("lblUstBaslik", ""), baslik);
    QCOMPARE(kxAyarOku(QStringLiteral("ÜRÜN KARTLARI Terazi"), "", "FORMS"), QString("2"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QStringLiteral("şube@ornek.com"));
    // This write rewrites the whole file; the reads after kxAyarDosyasiniBirak check that every
    // older value survived it.
    kxAyarYaz("eSunucuAdi", "pos1");
    kxAyarDosyasiniBirak();
    QCOMPARE(kxAyarOku("lblUstBaslik", ""), baslik);
    QCOMPARE(kxAyarOku(QStringLiteral("ÜRÜN KARTLARI Terazi"), "", "FORMS"), QString("2"));
    QCOMPARE(kxAyarOku("gunsonu_mail", "", "MAIL"), QStringLiteral("şube@ornek.com"));
    QCOMPARE(kxAyarOku("eSunucuAdi", ""), QString("pos1"));
    const QByteArray yazilan = kxTestDosyasi(yol);
    // The rewritten file holds the title as UTF-8 bytes.
    QVERIFY(yazilan.contains(baslik.toUtf8()));
    QVERIFY(!QString::fromUtf8(yazilan).contains(QChar::ReplacementCharacter));
    // No log entry is expected: reading the older encoding does not count as a failed read.
    QCOMPARE(kxHataLogMetni(), QString("(yok)"));
}
KX_KORUMA_SONU

void TstAyarlar::dosyaIzinleri() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz("LoginSifre", "1");
    kxHataLogYaz("x", "y");
    const auto sahip = QFile::ReadOwner | QFile::WriteOwner;
    const auto digerleri = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // Each file gives its owner read and write rights, and gives group and others none.
    for (const QString &yol : QStringList{kxAyarKlasoru() + "Ayarlar.ini", ortam.klasor() + "HataLog.ini"}) {
        const auto izin = QFile::permissions(yol);
        QVERIFY2((izin & sahip) == sahip, qPrintable(yol));
        QVERIFY2(!(izin & digerleri), qPrintable(yol));
    }
    // Others can neither list nor enter the Sets folder.
    QVERIFY(!(QFile::permissions(ortam.klasor() + "Sets") & (QFile::ReadOther | QFile::ExeOther)));
    // A folder an older run left open to everyone is closed again when the settings are next opened.
    QFile::setPermissions(ortam.klasor() + "Sets", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther);
    kxAyarDosyasiniBirak();
    // This read reopens the released file, and that open closes the folder again.
    QCOMPARE(kxAyarOku("LoginSifre", QString()), QString("1"));
    QVERIFY(!(QFile::permissions(ortam.klasor() + "Sets") & (QFile::ReadOther | QFile::ExeOther)));
}
KX_KORUMA_SONU

void TstAyarlar::yazilamayanDosyaHataVerir() KX_KORUMALI
{
    TestOrtami ortam;
    // A folder where the file should be makes every write fail.
    QDir().mkpath(kxAyarKlasoru() + "Ayarlar.ini");
    // The failed write raises KxHata rather than passing silently.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxAyarYaz("LoginSifre", "1"));
}
KX_KORUMA_SONU

// A settings file that cannot be read gives defaults, but a write never replaces it with a file of one
// value: the database login, the password and the device ports in it would be gone.
void TstAyarlar::okunamayanDosyaEzilmez() KX_KORUMALI
{
    TestOrtami ortam;
    const QString yol = kxAyarKlasoru() + "Ayarlar.ini";
    const QByteArray icerik = "[GENEL]\nKullaniciSifre=gizli\nkxParaCekmecesiPort=/dev/ttyS0\n";
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();
    // An empty permission set: no one has read rights on the file.
    QVERIFY(QFile::setPermissions(yol, QFileDevice::Permissions()));
    {
        // As root, the DAC override would still let the file be read; the guard removes it until
        // the closing brace.
        HakSiniri sinir;
        // Confirms the file really is unreadable; without that, the rest of the block would test
        // nothing.
        QVERIFY2(!QFile(yol).open(QIODevice::ReadOnly), "the file must be unreadable for this test");
        // The unreadable file gives the empty default for a key it actually holds.
        QCOMPARE(kxAyarOku("kxParaCekmecesiPort", ""), QString());
        // The write must throw instead of replacing the file with one holding only this key.
        QVERIFY_THROWS_EXCEPTION(KxHata, kxAyarYaz("BeniHatirla", "1"));
    }
    // Rights come back after the guard ends so the bytes can be compared with what was written.
    QVERIFY(QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(kxTestDosyasi(yol), icerik);
}
KX_KORUMA_SONU

void TstAyarlar::hataLogSatiri() KX_KORUMALI
{
    TestOrtami ortam;
    // The arguments are message then title; the message holds a CRLF and an LF break.
    kxHataLogYaz("satır bir\r\nsatır iki\nsatır üç", "Bağlandı Sağlanamadı");
    // kxSonHata keeps the message as given, breaks included.
    QCOMPARE(kxSonHata(), QString("satır bir\r\nsatır iki\nsatır üç"));
    const QString metin = kxHataLogMetni();
    // Anchored at both ends: the whole log is one [HATA] section with one entry. Its key is a
    // timestamp of 8, 6 and 3 digits, and its value is "title - message" with each break, CRLF or
    // LF alike, written as ##.
    const QRegularExpression desen("^\\[HATA\\]\n\\d{8}-\\d{6}-\\d{3}=Bağlandı Sağlanamadı - "
                                   "satır bir##satır iki##satır üç\n$");
    QVERIFY2(desen.match(metin).hasMatch(), qPrintable(metin));
}
KX_KORUMA_SONU

void TstAyarlar::doluDiskDosyalariKorur() KX_KORUMALI
{
    TestOrtami ortam;
    // Mounting needs root, so any other user skips the test.
    if (::geteuid() != 0)
        QSKIP("a small tmpfs can only be mounted as root");
    const QString kok = ortam.klasor();
    const QString disk = kok + "disk";
    QDir().mkpath(disk);
    // A 256 KiB tmpfs is small enough to fill quickly.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", disk}) != 0)
        QSKIP("mounting a tmpfs is not allowed here");
    // Runs on every exit, including an early return from a failed check; the program folder is
    // pointed back before the unmount.
    const auto cik = qScopeGuard([&] {
        kxProgramKlasoruDegistir(kok);
        QProcess::execute("umount", {disk});
    });
    // From here on, the settings and the log live on the small disk.
    kxProgramKlasoruDegistir(disk);
    kxAyarYaz("LoginSifre", "1234");
    kxAyarYaz("eVeritabani", "ZADADOZ");
    kxHataLogYaz("ilk", "Deneme");
    const QString ayar = kxAyarKlasoru() + "Ayarlar.ini";
    const QString log = kxProgramKlasoru() + "HataLog.ini";
    // Snapshots of both files before the disk fills; the failed writes must leave them unchanged.
    const QByteArray ayarOnce = kxTestDosyasi(ayar);
    const QByteArray logOnce = kxTestDosyasi(log);

    // The disk fills up.
    QFile dolgu(disk + "/dolgu");
    QVERIFY(dolgu.open(QIODevice::WriteOnly));
    const QByteArray parca(4096, 'x');
    // Writes 4 KiB blocks until a write comes up short or a flush fails, meaning the disk is full.
    while (dolgu.write(parca) == parca.size() && dolgu.flush()) {
    }
    dolgu.close();

    QVERIFY_THROWS_EXCEPTION(KxHata, kxAyarYaz("LoginSifre", "5678"));
    // The old file is intact, so the failed write neither truncated it nor half-wrote it.
    QCOMPARE(kxTestDosyasi(ayar), ayarOnce);
    QCOMPARE(kxAyarOku("LoginSifre", ""), QString("1234"));
    // No leftover or hidden temporary file sits next to Ayarlar.ini.
    QCOMPARE(QDir(kxAyarKlasoru()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ayarlar.ini"});
    // The log never raises; its trouble is reported once, however many entries fail.
    DiyalogKancasi::cevapla("TAMAM");
    kxHataLogYaz("iki", "Deneme");
    kxHataLogYaz("üç", "Deneme");
    // Fails if a dialog appeared that no answer was queued for.
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QVERIFY(DiyalogKancasi::sorulanlar().first().metin.startsWith("Hata kaydı yazılamadı."));
    // The last message is still kept in memory although it never reached the file.
    QCOMPARE(kxSonHata(), QString("üç"));
    QCOMPARE(kxTestDosyasi(log), logOnce);

    // Room again: both files take writes as before.
    QVERIFY(dolgu.remove());
    // With the filler removed, both kinds of write succeed again.
    kxAyarYaz("LoginSifre", "5678");
    kxHataLogYaz("dört", "Deneme");
    QCOMPARE(IniDosyasi(ayar).oku("GENEL", "LoginSifre"), QString("5678"));
    QCOMPARE(IniDosyasi(ayar).oku("GENEL", "eVeritabani"), QString("ZADADOZ"));
    // Two entries, ilk and dört; the two that failed on the full disk were not written later.
    QCOMPARE(IniDosyasi(log).anahtarlar("HATA").size(), 2);
}
KX_KORUMA_SONU

void TstAyarlar::yazilamayanProgramKlasoru() KX_KORUMALI
{
    TestOrtami ortam;
    const QString kok = ortam.klasor();
    // An empty string means the program folder can be written.
    QCOMPARE(kxProgramKlasoruDenetle(), QString());
    // A file where the folder should be: refused with a Turkish message that names the folder.
    QFile engel(kok + "engel");
    QVERIFY(engel.open(QIODevice::WriteOnly));
    engel.close();
    // The path runs through a regular file, so the folder can never be created.
    kxProgramKlasoruDegistir(kok + "engel/KNSatis");
    const QString hata = kxProgramKlasoruDenetle();
    // Pointed back before the check, because a failing check returns early and would leave the bad
    // path in place.
    kxProgramKlasoruDegistir(kok);
    QVERIFY2(hata.startsWith(QStringLiteral("\"%1engel/KNSatis\" klasörüne yazılamıyor").arg(kok)),
             qPrintable(hata));
}
KX_KORUMA_SONU

void TstAyarlar::ayniMilisaniyedekiKayitlar() KX_KORUMALI
{
    TestOrtami ortam;
    IniDosyasi log(ortam.klasor() + "HataLog.ini");
    // One fixed instant for all three entries, which forces their keys to collide.
    const QDateTime an = QDateTime::fromString("2026-12-12T10:10:10.001", Qt::ISODateWithMs);
    for (const QString &metin : QStringList{"bir", "iki", "üç"})
        log.yaz("HATA", kxHataLogAnahtari(log, "HATA", an), "Mail Gönderimi - " + metin);
    // A second IniDosyasi on the same path reads what the first wrote to disk.
    const IniDosyasi okunan(log.yol());
    QCOMPARE(okunan.anahtarlar("HATA"),
             (QStringList{"20261212-101010-001", "20261212-101010-001-2", "20261212-101010-001-3"}));
    QCOMPARE(okunan.oku("HATA", "20261212-101010-001-3"), QStringLiteral("Mail Gönderimi - üç"));
    // Written as fast as they come, every entry stays.
    for (int i = 0; i < 30; ++i)
        kxHataLogYaz(QString::number(i), "Deneme");
    // The 3 entries above plus the 30 here give 33, so none of the quick writes replaced another.
    QCOMPARE(IniDosyasi(log.yol()).anahtarlar("HATA").size(), 33);
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
