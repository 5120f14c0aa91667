/*
 * Tests kxMailGonder against a local SMTP server, run from the smtpsunucu.py script under Python's
 * aiosmtpd over TLS. The server uses a self-signed certificate made with openssl. The server
 * writes each mail it receives as a JSON file in the gelen folder. Tests count those files before
 * and after a send, then read the last one by name to check the envelope, headers and parts.
 * hesapAyarla points the MAIL settings at that server, and DiyalogKancasi records the dialogs
 * shown and supplies queued answers. When python3, aiosmtpd or openssl is missing, initTestCase
 * records why, and init lets only the cases that need no server run.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/services/kabuk.h"
#include "core/services/mail.h"
#include "core/settings/ayarlar.h"
#include "core/text/kodlama.h"
#include "tests/support/kxtest.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The account that sends every mail; it is also handed to the server as the login it accepts.
const QString gonderen = QStringLiteral("kasa@ornek.test");
// The password is given to the server as it is, but stored in the settings only through kxKodla.
const QString sifre = QStringLiteral("dogru-şifre 1");
const QString konu = QStringLiteral("TORVEN Satış");
const QString govde = QStringLiteral("Bu mail TORVEN Satış üzerinden gönderilmiştir");

} // namespace

class TstMail : public QObject
{
    Q_OBJECT
private:
    // Holds the certificates, the attachments written by dosyaYaz and the gelen folder, for the
    // whole run.
    QTemporaryDir m_dizin;
    // Started once in initTestCase and stopped in cleanupTestCase, so every case talks to the same
    // server.
    QProcess m_sunucu;
    // The first line the server prints, read back as text and written into SmtpPort.
    QString m_port;
    QString m_sertifika;
    // A second certificate for the same name, which the server never presents; trusting only this
    // one makes verification fail.
    QString m_yabanciSertifika;
    QString m_sunucuEksik; // why the SMTP server does not run

    QString gelenKlasoru() const { return m_dizin.path() + "/gelen"; }
    // Files sorted by name; only their count and the last entry are used.
    QStringList gelenler() const
    {
        return QDir(gelenKlasoru()).entryList({"*.json"}, QDir::Files, QDir::Name);
    }
    // Must only be called once a send has added at least one file.
    QJsonObject sonGelen() const
    {
        const QStringList l = gelenler();
        QFile f(gelenKlasoru() + "/" + l.last());
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // Writes every MAIL setting. Passing QString() leaves no fixed address, so the envelope holds
    // only the recipients given.
    void hesapAyarla(const QString &sabit = QStringLiteral("merkez@ornek.test"))
    {
        const QString m = QStringLiteral("MAIL");
        kxAyarYaz("SmtpSunucu", "127.0.0.1", m);
        kxAyarYaz("SmtpPort", m_port, m);
        kxAyarYaz("GonderenAdres", gonderen, m);
        kxAyarYaz("SabitAdres", sabit, m);
        kxAyarYaz("MailSifre", kxKodla(sifre), m);
        kxAyarYaz("SmtpSertifika", m_sertifika, m);
    }

    // Writes exactly boyut bytes in 1 MiB chunks, the last one cut short by std::min. For example,
    // 5000 bytes take one write of 5000. The first 256 bytes of each chunk run through every byte
    // value, so encoding an attachment is tested on all of them.
    QString dosyaYaz(const QString &ad, qint64 boyut)
    {
        const QString yol = QDir(QDir::tempPath()).filePath(m_dizin.path() + "/" + ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        QByteArray parca(1 << 20, 'x');
        for (int i = 0; i < 256; ++i)
            parca[i] = char(i);
        for (qint64 yazilan = 0; yazilan < boyut; yazilan += parca.size())
            f.write(parca.constData(), std::min<qint64>(parca.size(), boyut - yazilan));
        return yol;
    }

    // Keeps only the "mesaj" entries, leaving out any "ac" requests.
    static QList<DiyalogKaydi> mesajlar()
    {
        QList<DiyalogKaydi> l;
        for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar()) {
            if (k.tur == QLatin1String("mesaj"))
                l.append(k);
        }
        return l;
    }

    // A HataLog.ini file in the test folder is taken as proof that an error was logged.
    static bool hataLoguVar(const TestOrtami &ortam) { return QFile::exists(ortam.klasor() + "HataLog.ini"); }

private slots:
    void initTestCase() KX_KORUMALI
    {
        // The Turkish locale gives sizes a decimal comma, as in "20,00MB", and the display name
        // and version appear in the From header and in the body's version line.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        qApp->setApplicationDisplayName(QStringLiteral("TORVEN Vedovize Dodod"));
        qApp->setApplicationVersion(QStringLiteral("1.03.01"));
        QString python;
        // The fixed path is tried first, then python3 from PATH; a candidate counts only if it can
        // import aiosmtpd.
        for (const QString &aday :
             {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
            if (aday.isEmpty() || !QFile::exists(aday))
                continue;
            if (QProcess::execute(aday, {"-c", "import aiosmtpd"}) == 0) {
                python = aday;
                break;
            }
        }
        QVERIFY(m_dizin.isValid());
        QDir().mkpath(gelenKlasoru());
        // Without the server only the cases that need none run; init() fails (or skips) the others.
        if (python.isEmpty()) {
            m_sunucuEksik = QStringLiteral("python3-aiosmtpd is not installed");
            return;
        }
        const auto sertifika = [this](const QString &ad) {
            const QString d = m_dizin.path() + "/" + ad;
            QProcess openssl;
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + ".key",
                                      "-out", d + ".pem", "-days", "2", "-subj", "/CN=localhost", "-addext",
                                      "subjectAltName=IP:127.0.0.1,DNS:localhost"});
            const bool tamam = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
            // Returns the base path without a suffix; ".pem" and ".key" are added to it below.
            return tamam ? d : QString();
        };
        const QString asil = sertifika("sunucu");
        const QString yabanci = sertifika("yabanci");
        if (asil.isEmpty() || yabanci.isEmpty()) {
            m_sunucuEksik = QStringLiteral("openssl could not make a certificate");
            return;
        }
        m_sertifika = asil + ".pem";
        m_yabanciSertifika = yabanci + ".pem";
        // The server's error output goes straight to the test's own, while its standard output
        // stays readable for the port line.
        m_sunucu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Arguments: script, certificate, key, inbox folder, and the login account and password.
        m_sunucu.start(python, {QFINDTESTDATA("smtpsunucu.py"), m_sertifika, asil + ".key", gelenKlasoru(),
                                gonderen, sifre});
        QVERIFY(m_sunucu.waitForStarted());
        // Waits up to 30 s for the first output line, which carries the port.
        QVERIFY(m_sunucu.waitForReadyRead(30000));
        m_port = QString::fromLatin1(m_sunucu.readLine()).trimmed();
        QVERIFY(m_port.toInt() > 0);
    }
    KX_KORUMA_SONU

    void init() KX_KORUMALI
    {
        // The cases that are decided before any connection; every other one needs the server.
        static const QList<QByteArray> sunucusuz{"gonderilmeden", "cevrimdisiIseIptal", "ping",
                                                 "dosyaAcSinamadaYalnizKaydedilir"};
        KX_GEREKLI(m_sunucuEksik.isEmpty() || sunucusuz.contains(QTest::currentTestFunction()),
                   m_sunucuEksik);
    }
    KX_KORUMA_SONU

    void cleanupTestCase() KX_KORUMALI
    {
        if (m_sunucu.state() != QProcess::NotRunning) {
            // Closing the write channel comes first; the process is killed only if it has not
            // finished within 5 s.
            m_sunucu.closeWriteChannel();
            if (!m_sunucu.waitForFinished(5000))
                m_sunucu.kill();
        }
    }
    KX_KORUMA_SONU

    void gonderim_data()
    {
        // alici is what the caller passes, sabit is the fixed address setting, and zarf is the
        // envelope recipient list the server must see.
        QTest::addColumn<QString>("alici");
        QTest::addColumn<QString>("sabit");
        QTest::addColumn<QStringList>("zarf");
        QTest::newRow("alıcı") << "patron@ornek.test"
                               << "merkez@ornek.test" << QStringList{"patron@ornek.test"};
        // A blank recipient falls back to the fixed address; with a recipient given, as in the
        // first row, the fixed address stays out.
        QTest::newRow("boşluk alıcı sabit adrese") << "   "
                                                   << "merkez@ornek.test" << QStringList{"merkez@ornek.test"};
        QTest::newRow("sabit gönderenle aynı")
            << "patron@ornek.test" << gonderen << QStringList{"patron@ornek.test", gonderen};
        // No fixed address and two recipients separated by a semicolon: both are in the envelope,
        // in the order given.
        QTest::newRow("iki alıcı") << "a@ornek.test; b@ornek.test"
                                   << "" << QStringList{"a@ornek.test", "b@ornek.test"};
    }
    void gonderim() KX_KORUMALI
    {
        QFETCH(QString, alici);
        QFETCH(QString, sabit);
        QFETCH(QStringList, zarf);
        TestOrtami ortam;
        hesapAyarla(sabit);
        const QString pdf = dosyaYaz("gunsonu.pdf", 5000);
        const QString xls = dosyaYaz("gunsonu.fr3.xls", 700);
        const QString bilinmeyen = dosyaYaz("notlar.kxq", 10);
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        // Starts as "eski" to show that a success overwrites the outcome.
        QString sonuc = "eski";
        // The empty path and the missing file drop out without a prompt, so four parts arrive: the
        // text plus the PDF, the XLS and the unknown file.
        kxMailGonder(konu, govde, alici, {pdf, QString(), m_dizin.path() + "/olmayan.pdf", xls, bilinmeyen},
                     &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(sonuc, "\"" + konu + "\" Konulu Mail Gönderildi");
        QCOMPARE(gelenler().size(), once + 1);
        const QJsonObject m = sonGelen();
        QStringList alicilar;
        for (const auto &a : m["rcpt_tos"].toArray())
            alicilar << a.toString();
        QCOMPARE(alicilar, zarf);
        QCOMPARE(m["mail_from"].toString(), gonderen);
        QCOMPARE(m["subject"].toString(), konu);
        QVERIFY(m["raw_headers"].toString().contains("Subject: =?iso-8859-9?B?"));
        QCOMPARE(m["from"].toString(), "TORVEN Vedovize Dodod vs.1.03.01 <" + gonderen + ">");
        QCOMPARE(m["reply_to"].toString(), "<" + gonderen + ">");
        QVERIFY(m["cc"].isNull());
        QVERIFY(m["content_type"].toString().startsWith("multipart/mixed; charset=UTF-8;"));
        const QJsonArray parcalar = m["parts"].toArray();
        QCOMPARE(parcalar.size(), 4);
        const QJsonObject metin = parcalar[0].toObject();
        QCOMPARE(metin["content_type"].toString(), "text/plain");
        QCOMPARE(metin["charset"].toString(), "utf-8");
        // The body is followed by three line breaks and a version line built from the application
        // version.
        QCOMPARE(metin["text"].toString(), govde + "\r\n\r\n\r\nProgram Versiyonu\t:  vs.1.03.01");
        // Each attachment's type as the mail reader's parser finds it: a PDF is application/pdf.
        const QJsonObject ek = parcalar[1].toObject();
        QCOMPARE(ek["content_type"].toString(), "application/pdf");
        // The type comes from the last suffix only, so "gunsonu.fr3.xls" counts as Excel, and the
        // unknown ".kxq" suffix gets the generic binary type.
        QCOMPARE(parcalar[2].toObject()["content_type"].toString(), "application/vnd.ms-excel");
        QCOMPARE(parcalar[2].toObject()["filename"].toString(), "gunsonu.fr3.xls");
        QCOMPARE(parcalar[3].toObject()["content_type"].toString(), "application/octet-stream");
        QCOMPARE(ek["filename"].toString(), "gunsonu.pdf");
        QCOMPARE(ek["content_id"].toString(), "<gunsonu.pdf>");
        QCOMPARE(ek["size"].toInt(), 5000);
        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        // The decoded payload must match the file's first 4096 bytes, which hold all 256 byte
        // values.
        QCOMPARE(QByteArray::fromBase64(ek["payload_b64"].toString().toLatin1()), f.read(4096));

        const auto l = mesajlar();
        // Two notices: a wait notice without buttons, then the result notice carrying the outcome
        // text.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].baslik, "Mail Gönderimi");
        QCOMPARE(l[0].metin, "\"" + konu + "\" Konulu Mail Gönderiliyor lütfen bekleyiniz");
        QCOMPARE(l[0].resimTuru, 4);
        QVERIFY(l[0].butonlar.isEmpty());
        QCOMPARE(l[1].metin, "Mail Gönderimi...\r\n" + sonuc);
        QCOMPARE(l[1].resimTuru, 5);
        QVERIFY(!hataLoguVar(ortam));
    }
    KX_KORUMA_SONU

    void boyutSiniri_data()
    {
        QTest::addColumn<qint64>("ekFazlasi");
        QTest::addColumn<bool>("gider");
        QTest::newRow("tam 20 MB gider") << qint64(0) << true;
        QTest::newRow("bir bayt fazlası gitmez") << qint64(1) << false;
    }
    void boyutSiniri() KX_KORUMALI
    {
        QFETCH(qint64, ekFazlasi);
        QFETCH(bool, gider);
        TestOrtami ortam;
        hesapAyarla();
        // Two files: the limit is on their sum.
        const QString a = dosyaYaz("a.pdf", 12 * 1024 * 1024);
        const QString b = dosyaYaz("b.pdf", 8 * 1024 * 1024 + ekFazlasi);
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        kxMailGonder(konu, govde, "patron@ornek.test", {a, b}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(gelenler().size(), once + (gider ? 1 : 0));
        const DiyalogKaydi son = mesajlar().last();
        if (gider) {
            // Part 2 is b.pdf, since part 0 is the text and part 1 is a.pdf.
            QCOMPARE(sonGelen()["parts"].toArray()[2].toObject()["size"].toInt(), 8 * 1024 * 1024);
            QCOMPARE(son.resimTuru, 5);
        } else {
            QVERIFY(sonuc.startsWith("Gönderilmek istenen dosya Boyutu 20MB üzerinde ! (20,00MB)"));
            QCOMPARE(son.baslik, "MAİL HATA !");
            QCOMPARE(son.metin, "Mail Gönderimi...\r\n" + sonuc);
            QCOMPARE(son.resimTuru, 3);
            // Refusing on size logs no error.
            QVERIFY(!hataLoguVar(ortam));
        }
    }
    KX_KORUMA_SONU

    // Not connected or not signed in: the warning and the error log's line both start with the
    // Turkish sentence; nothing is sent and the outcome stays empty.
    void baglantiReddi_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("yanlış şifre")
            << "MailSifre" << kxKodla("yanlış")
            << "Mail hesabına giriş yapılamadı; GonderenAdres ve MailSifre ayarlarını "
               "kontrol ediniz.";
        QTest::newRow("tanınmayan sertifika") << "SmtpSertifika" << QString()
                                              << "Mail sunucusuna bağlanılamadı; SmtpSunucu ve SmtpPort "
                                                 "ayarlarını ve internet bağlantısını kontrol ediniz.";
        QTest::newRow("bağlanılamayan port") << "SmtpPort"
                                             << "1"
                                             << "Mail sunucusuna bağlanılamadı; SmtpSunucu ve SmtpPort "
                                                "ayarlarını ve internet bağlantısını kontrol ediniz.";
    }
    void baglantiReddi() KX_KORUMALI
    {
        QFETCH(QString, ayar);
        QFETCH(QString, deger);
        QFETCH(QString, cumle);
        TestOrtami ortam;
        hesapAyarla();
        // The certificate row writes the foreign certificate instead of its empty data value, so
        // the server's own certificate is no longer trusted.
        kxAyarYaz(ayar, ayar == "SmtpSertifika" ? m_yabanciSertifika : deger, "MAIL");
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc = "önceki";
        kxMailGonder(konu, govde, "patron@ornek.test", {}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(gelenler().size(), once);
        QCOMPARE(sonuc, QString()); // emptied at the start, not set by the failure
        const DiyalogKaydi son = mesajlar().last();
        // The Turkish sentence first, the library's words after it.
        QVERIFY2(son.metin.startsWith(cumle + "\r\nCannot authenticate: "), qPrintable(son.metin));
        // cumle plus "\r\n" plus "Cannot authenticate: " is cumle.size() + 23 characters, so this
        // needs at least three more characters of library text.
        QVERIFY(son.metin.size() > cumle.size() + 25);
        QCOMPARE(son.resimTuru, 7);
        // Logged like every failed mail, and kept as the last error.
        const QString log = kxHataLogMetni();
        QVERIFY2(log.contains("[HATA]"), qPrintable(log));
        // In the log the line break becomes "##", with the Turkish sentence before it and the
        // library's words after it.
        QVERIFY2(log.contains("=Mail Gönderimi - " + cumle + "##Cannot authenticate: "), qPrintable(log));
        // The last error is the whole dialog text, not the outcome string, which stays empty.
        QCOMPARE(kxSonHata(), son.metin);
    }
    KX_KORUMA_SONU

    // One recipient refused, the other accepted: the mail goes to the one, and the refused one is named.
    void reddedilenAliciAdlandirilir() KX_KORUMALI
    {
        TestOrtami ortam;
        // No fixed address, so the envelope holds only the two addresses passed.
        hesapAyarla(QString());
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        kxMailGonder(konu, govde, "red@ornek.test; patron@ornek.test", {}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(gelenler().size(), once + 1);
        QCOMPARE(sonGelen()["rcpt_tos"].toArray().size(), 1);
        QCOMPARE(sonGelen()["rcpt_tos"].toArray()[0].toString(), "patron@ornek.test");
        QCOMPARE(sonuc, "\"" + konu +
                            "\" Konulu Mail Gönderildi\r\nSunucunun kabul etmediği alıcılar: red@ornek.test");
        QCOMPARE(mesajlar().last().resimTuru, 5);
        // A partly refused send still counts as sent, yet the refusal is logged.
        QVERIFY(hataLoguVar(ortam));
    }
    KX_KORUMA_SONU

    void gonderimHatasiLogaYazilir() KX_KORUMALI
    {
        TestOrtami ortam;
        hesapAyarla(QString());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        // The only recipient is refused, so nothing counts as sent.
        kxMailGonder(konu, govde, "red@ornek.test", {}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QVERIFY(!sonuc.isEmpty());
        const DiyalogKaydi son = mesajlar().last();
        QCOMPARE(son.baslik, "MAİL HATA !");
        QCOMPARE(son.resimTuru, 3);
        // Here the last error equals the outcome string itself.
        QCOMPARE(kxSonHata(), sonuc);
        const QString icerik = kxHataLogMetni();
        QVERIFY(icerik.contains("[HATA]"));
        QVERIFY(icerik.contains("=Mail Gönderimi - "));
    }
    KX_KORUMA_SONU

    // Refused by the program itself before any connection: no recipient at all, no account to send
    // from, or a recipient with a line break (it would write headers or commands of its own).
    void gonderilmeden_data()
    {
        QTest::addColumn<QString>("alici");
        QTest::addColumn<bool>("hesapVar");
        QTest::addColumn<QString>("mesaj");
        // Semicolons, commas and spaces alone give no address, and hesapAyarla(QString()) leaves
        // no fixed address to fall back on.
        QTest::newRow("boş alıcı, sabit adres yok") << " ; , " << true << "Alıcı adresi yok.";
        // No MAIL settings are written for this row at all.
        QTest::newRow("hesap yok") << "patron@ornek.test" << false << "Mail ayarları eksik";
        QTest::newRow("CR LF ile Bcc ekleyen alıcı")
            << "patron@ornek.test\r\nBcc: baska@ornek.test" << true << "Alıcı adresi geçersiz.";
        QTest::newRow("LF ile komut ekleyen alıcı")
            << "patron@ornek.test\nRCPT TO:<baska@ornek.test>" << true << "Alıcı adresi geçersiz.";
    }
    void gonderilmeden() KX_KORUMALI
    {
        QFETCH(QString, alici);
        QFETCH(bool, hesapVar);
        QFETCH(QString, mesaj);
        TestOrtami ortam;
        if (hesapVar)
            hesapAyarla(QString());
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        kxMailGonder(konu, govde, alici, {}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(gelenler().size(), once);
        // Every reason follows the same "Mail gönderilemedi !!!" line.
        QVERIFY2(sonuc.startsWith("Mail gönderilemedi !!!\r\n" + mesaj), qPrintable(sonuc));
        QVERIFY(!hataLoguVar(ortam)); // nothing was tried
        // One failure notice: no wait notice (nothing connected), no success, no network advice.
        const auto l = mesajlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].baslik, "MAİL HATA !");
        QCOMPARE(l[0].metin, "Mail Gönderimi...\r\n" + sonuc);
    }
    KX_KORUMA_SONU

    // A reply that cannot be read after the login is a failed send, logged as such.
    void bozukYanitGonderimHatasidir() KX_KORUMALI
    {
        TestOrtami ortam;
        hesapAyarla(QString());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        // The server gives its unreadable reply for this recipient.
        kxMailGonder(konu, govde, "bozuk@ornek.test", {}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        // The failure text starts with a colon form, not the "!!!" line used for refusals made
        // before any connection.
        QVERIFY2(sonuc.startsWith("Mail gönderilemedi: "), qPrintable(sonuc));
        QVERIFY(!sonuc.contains("Gönderildi"));
        const DiyalogKaydi son = mesajlar().last();
        QCOMPARE(son.baslik, "MAİL HATA !");
        QCOMPARE(son.resimTuru, 3);
        QVERIFY(hataLoguVar(ortam));
    }
    KX_KORUMA_SONU

    // Subjects and attachment names with Turkish letters arrive as written, through headers of plain
    // ASCII (encoded words, RFC 2231 names): a subject of Latin-1 letters only is encoded too.
    void turkceAdlarCozulur_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ekAdi");
        QTest::newRow("Latin-1 konu, Türkçe ek") << "Gün Sonu"
                                                 << "gün_sonu_şube.pdf";
        QTest::newRow("Türkçe konu ve büyük harfler") << "GÜN SONU İŞLEMİ Ç"
                                                      << "ÖZET ĞÜŞİÇ ığüşöç.pdf";
    }
    void turkceAdlarCozulur() KX_KORUMALI
    {
        QFETCH(QString, baslik);
        QFETCH(QString, ekAdi);
        TestOrtami ortam;
        hesapAyarla(QString());
        const QString ek = dosyaYaz(ekAdi, 300);
        const int once = int(gelenler().size());
        DiyalogKancasi::cevapla("TAMAM");
        QString sonuc;
        kxMailGonder(baslik, govde, "patron@ornek.test", {ek}, &sonuc);
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(gelenler().size(), once + 1);
        const QJsonObject m = sonGelen();
        // The subject decodes back to exactly the text that was passed.
        QCOMPARE(m["subject"].toString(), baslik);
        const QString ham = m["raw_headers"].toString();
        QVERIFY2(!ham.contains(QChar(0xFFFD)), qPrintable(ham)); // nothing but ASCII
        QVERIFY2(ham.contains("Subject: =?iso-8859-9?B?"), qPrintable(ham));
        const QJsonArray parcalar = m["parts"].toArray();
        QCOMPARE(parcalar.size(), 2);
        // The attachment name decodes back exactly, Turkish capitals and dotless i included.
        QCOMPARE(parcalar[1].toObject()["filename"].toString(), ekAdi);
        QCOMPARE(parcalar[1].toObject()["size"].toInt(), 300);
    }
    KX_KORUMA_SONU

    void cevrimdisiIseIptal() KX_KORUMALI
    {
        TestOrtami ortam;
        hesapAyarla();
        // A name under the reserved .invalid domain never resolves, so the reachability check
        // fails before any mail is built.
        kxAyarYaz("PingSunucusu", "yok.invalid", "MAIL");
        DiyalogKancasi::cevapla("TAMAM");
        // The send is cancelled with a SessizIptal exception once the warning has been shown; no
        // outcome pointer is passed.
        QVERIFY_THROWS_EXCEPTION(SessizIptal, kxMailGonder(konu, govde, "patron@ornek.test", {}));
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(mesajlar().last().metin, "İnternet bağlantınızı kontrol ediniz !");
        QCOMPARE(mesajlar().last().resimTuru, 4);
    }
    KX_KORUMA_SONU

    void ping() KX_KORUMALI
    {
        TestOrtami ortam;
        hesapAyarla();
        QVERIFY(kxPingAt("127.0.0.1"));
        // A name that does not resolve is unreachable.
        QVERIFY(!kxPingAt("yok.invalid"));
        // A host that answers no echo and has nothing on the port still counts as reachable.
        kxAyarYaz("SmtpPort", "9", "MAIL");
        QVERIFY(kxPingAt("127.0.0.1"));
    }
    KX_KORUMA_SONU

    void dosyaAcSinamadaYalnizKaydedilir() KX_KORUMALI
    {
        TestOrtami ortam;
        // Under TestOrtami a web address is only recorded as an "ac" request, not opened, and it
        // is passed on unchanged.
        kxDosyaAc("https://ornek.test/");
        QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, "ac");
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, "https://ornek.test/");
    }
    KX_KORUMA_SONU
};

// QTEST_MAIN rather than the GUI-less form, because initTestCase sets the display name through
// qApp, which needs a GUI application object.
QTEST_MAIN(TstMail)
#include "tst_mail.moc"
