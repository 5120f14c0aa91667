/*
 * Tests the download window TDownload, started by kxDosyaIndir, against loopback servers.
 * YerelSunucu answers HEAD and GET per path, BekletenSunucu holds an HTTPS body back, and
 * ElSunucusu replies through a given function. Cases wait with QTRY until the window closes or
 * shows "İndirilemedi". They then check the target folder, GET counts, the paths the desktop was
 * asked to open and .desktop links in a private home. Questions are answered in advance through
 * DiyalogKancasi, or late by GecCevaplayan; init gives each case a fresh home, environment, server
 * and target folder.
 */
#include "core/settings/klasorler.h"
#include "core/ui/indirme.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxtest.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <functional>
#include <optional>

namespace {

// A small HTTP/1.1 server on 127.0.0.1 with a free port: each path has a body and the status its HEAD
// and GET answer with; a slow path sends its body in small pieces.
class YerelSunucu : public QTcpServer
{
public:
    // Unknown paths answer 404 to both methods with an empty body. A slow path writes its body
    // 2048 bytes every 20 ms, so a test can act while the transfer runs.
    struct Yol
    {
        QByteArray govde;
        int headDurum = 200;
        int getDurum = 200;
        bool yavas = false;
    };
    // getSayisi counts only GET requests per path, so a test can tell whether a body was fetched
    // at all.
    QHash<QString, Yol> yollar;
    QHash<QString, int> getSayisi;

    YerelSunucu()
    {
        // Port 0 lets the system pick a free port, which adres() reads back with serverPort().
        QVERIFY(listen(QHostAddress::LocalHost, 0));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // Parented to the server, each socket goes when the server is replaced in init.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, s, [this, s] { oku(s); });
            }
        });
    }
    QString adres(const QString &yol) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(yol);
    }

private:
    // Bytes are collected per socket until the blank line ending the headers. The first line gives
    // method and path, e.g. "GET /a.pdf HTTP/1.1" gives yol "a.pdf" once the leading slash is cut.
    void oku(QTcpSocket *s)
    {
        QByteArray &tampon = m_tamponlar[s];
        tampon += s->readAll();
        const qsizetype son = tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        const QList<QByteArray> ilk = tampon.left(tampon.indexOf("\r\n")).split(' ');
        tampon.remove(0, son + 4);
        const bool bas = ilk.value(0) == "HEAD";
        const QString yol = QString::fromUtf8(ilk.value(1)).mid(1);
        const Yol y = yollar.value(yol, Yol{{}, 404, 404, false});
        if (!bas)
            ++getSayisi[yol];
        const int durum = bas ? y.headDurum : y.getDurum;
        // Content-Length is the body size only for 200; any other status announces an empty body.
        // The connection is kept open for the next request.
        QByteArray baslik = "HTTP/1.1 " + QByteArray::number(durum) + (durum == 200 ? " OK" : " Hata") +
                            "\r\nContent-Length: " + QByteArray::number(durum == 200 ? y.govde.size() : 0) +
                            "\r\nContent-Type: application/octet-stream\r\nConnection: keep-alive\r\n\r\n";
        s->write(baslik);
        // A HEAD, or any reply other than 200, ends after the headers.
        if (bas || durum != 200)
            return;
        if (!y.yavas) {
            s->write(y.govde);
            return;
        }
        auto *zamanlayici = new QTimer(s);
        // The position is shared so each tick goes on where the last stopped; the timer is a child
        // of the socket. Worked: 5000 bytes go out as 2048, 2048 and 904, and the timer stops
        // after the third.
        auto konum = std::make_shared<qsizetype>(0);
        connect(zamanlayici, &QTimer::timeout, s, [s, zamanlayici, konum, govde = y.govde] {
            s->write(govde.mid(*konum, 2048));
            *konum += 2048;
            if (*konum >= govde.size())
                zamanlayici->stop();
        });
        zamanlayici->start(20);
    }
    QHash<QTcpSocket *, QByteArray> m_tamponlar;
};

// An HTTPS server on 127.0.0.1 for one file whose body the test holds back: the size and the headers
// of the GET go out at once, the body only when the test sends it, or the connection is cut midway.
class BekletenSunucu : public QSslServer
{
public:
    QByteArray govde;
    int getSayisi = 0;

    explicit BekletenSunucu(const QSslConfiguration &ayar)
    {
        setSslConfiguration(ayar);
        QVERIFY(listen(QHostAddress::LocalHost, 0));
        // A QSslServer queues a connection only after its handshake, and this signal comes with
        // that queuing.
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, s, [this, s] { oku(s); });
            }
        });
    }
    QString adres(const QString &yol) const
    {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(serverPort()).arg(yol);
    }
    // Sends the whole body on the socket of the last GET; before any GET it does nothing.
    void gonder() KX_KORUMALI
    {
        if (m_get)
            m_get->write(govde);
    }
    KX_KORUMA_SONU
    void kes() KX_KORUMALI
    {
        if (m_get) {
            m_get->write(govde.left(govde.size() / 2));
            m_get->flush();
            m_get->disconnectFromHost();
        }
    }
    KX_KORUMA_SONU

private:
    // Every request in the buffer is answered with 200 and the body's size but no body. A GET also
    // keeps its socket in m_get for gonder or kes.
    void oku(QTcpSocket *s)
    {
        QByteArray &tampon = m_tamponlar[s];
        tampon += s->readAll();
        while (tampon.contains("\r\n\r\n")) {
            const qsizetype son = tampon.indexOf("\r\n\r\n");
            const bool bas = tampon.startsWith("HEAD");
            tampon.remove(0, son + 4);
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(govde.size()) +
                     "\r\nContent-Type: application/octet-stream\r\n\r\n");
            if (!bas) {
                ++getSayisi;
                m_get = s;
            }
        }
    }
    QHash<QTcpSocket *, QByteArray> m_tamponlar;
    // A QPointer, so gonder and kes see null instead of a deleted socket.
    QPointer<QTcpSocket> m_get;
};

// Stands in for the message window: it answers a question only after the transfer behind it has
// ended, as a person who reads slowly would.
class GecCevaplayan : public MesajArayuzu
{
public:
    std::function<void()> soruAcikken; // what happens to the transfer while the question is open
    QPointer<TDownload> pencere;
    QString cevap;
    QStringList sorular;
    bool gecti = false; // the transfer ended while the question was open

    // Records the question, runs soruAcikken, then waits up to 10 s for the window to be gone or
    // to wait for a result before answering. TAMAM maps to kxSonucTamam, anything else to
    // kxSonucIptal.
    int mesajFormu(const QString &mesaj, int, const QString &, int, bool) override
    {
        sorular << mesaj;
        if (soruAcikken)
            soruAcikken();
        gecti = QTest::qWaitFor([this] { return !pencere || pencere->sonucBekliyor(); }, 10000);
        return cevap == QLatin1String("TAMAM") ? kxSonucTamam : kxSonucIptal;
    }
    void mesajFormunuKapat() override {}
    void balon(QObject *, const QString &, const QString &, int, int) override {}
    void hayirSonrasi() override {}
    void kontrolOdakla(QObject *) override {}
};

// A repeating a-to-z pattern, so a body cut short or shifted compares unequal; veri(30) ends in
// "abcd".
QByteArray veri(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

// Replaces any content of yol with b and fails the test if the file cannot be opened.
void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A server of one trick on the loopback: every request is answered by cevap (HEAD or not).
class ElSunucusu : public QTcpServer
{
public:
    // Each readyRead is passed to cevap with a flag for whether the data begins with HEAD, so one
    // read is treated as one request.
    explicit ElSunucusu(std::function<void(QTcpSocket *, bool head)> cevap) : m_cevap(std::move(cevap))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, s,
                        [this, s] { m_cevap(s, s->readAll().startsWith("HEAD")); });
            }
        });
    }
    QString adres(const QString &ad) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()) + ad;
    }

private:
    std::function<void(QTcpSocket *, bool)> m_cevap;
};

// The texts of recorded entries of kind "ac", the paths the desktop was asked to open, in order.
QStringList acilanlar()
{
    QStringList r;
    for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar()) {
        if (k.tur == QLatin1String("ac"))
            r << k.metin;
    }
    return r;
}

} // namespace

class TstIndirme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void indirir();
    void yerelKopya_data();
    void yerelKopya();
    void iptal();
    void iptalVazgecilir();
    void boyutAlinamazsa();
    void reddedilenAdres_data();
    void reddedilenAdres();
    void adresKopyalanir();
    void aktarimKesilir();
    void govdeBaglantiSonuylaBiter();
    void diskDoluysaKaydedilmez();
    void yerelProgramCalismaz_data();
    void yerelProgramCalismaz();
    void gecCevap_data();
    void gecCevap();

private:
    // Downloads the local server's yol into m_hedef. ac goes to kxDosyaIndir; the cases that pass
    // false expect nothing opened.
    QPointer<TDownload> baslat(const QString &yol, bool ac = true);
    // The download of adres fails, keeps no file and opens nothing; ipucu gets the reason shown.
    void kaydedilmez(const QString &adres, const char *neden, QString *ipucu);

    // A private home whose Desktop receives the .desktop links; emptied and rebuilt before each
    // case.
    QTemporaryDir m_ev;
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<YerelSunucu> m_sunucu;
    QString m_hedef;
    std::optional<QSslConfiguration> m_tls; // the HTTPS server's certificate, trusted by this process
};

void TstIndirme::initTestCase() KX_KORUMALI
{
    // The desktop of a home of our own, so shortcuts land where the test can see them.
    qputenv("HOME", m_ev.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_ev.path() + QStringLiteral("/.config")).toUtf8());

    // A certificate of this run for 127.0.0.1, trusted as an authority by this process only.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    // Without openssl or TLS, m_tls stays empty, and gecCevap checks it with KX_GEREKLI before
    // use.
    if (openssl.isEmpty() || !QSslSocket::supportsSsl())
        return;
    static QTemporaryDir sertifikaKlasoru;
    const QString anahtar = sertifikaKlasoru.filePath("anahtar.pem");
    const QString sertifika = sertifikaKlasoru.filePath("sertifika.pem");
    QProcess p;
    p.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", anahtar, "-out", sertifika,
                      "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return;
    QFile a(anahtar);
    QVERIFY(a.open(QIODevice::ReadOnly));
    const QList<QSslCertificate> sertifikalar = QSslCertificate::fromPath(sertifika);
    QCOMPARE(sertifikalar.size(), 1);
    QSslConfiguration sunucu = QSslConfiguration::defaultConfiguration();
    sunucu.setLocalCertificate(sertifikalar.first());
    sunucu.setPrivateKey(QSslKey(&a, QSsl::Rsa));
    // The server asks no certificate of the client.
    sunucu.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_tls = sunucu;
    QSslConfiguration istemci = QSslConfiguration::defaultConfiguration();
    istemci.addCaCertificates(sertifikalar);
    // Trust is added to the process-wide default configuration, which sockets made later in this
    // process start from.
    QSslConfiguration::setDefaultConfiguration(istemci);
}
KX_KORUMA_SONU

void TstIndirme::init() KX_KORUMALI
{
    // removeRecursively deletes the home folder itself too, so mkpath builds it again along with
    // Desktop.
    QDir(m_ev.path()).removeRecursively();
    QDir().mkpath(m_ev.path() + QStringLiteral("/Desktop"));
    m_ortam = std::make_unique<TestOrtami>();
    m_sunucu = std::make_unique<YerelSunucu>();
    m_hedef = kxIndirmeKlasoru();
}
KX_KORUMA_SONU

void TstIndirme::cleanup() KX_KORUMALI
{
    KX_BEKLENMEYEN_SORU_YOK();
    m_sunucu.reset();
    m_ortam.reset();
}
KX_KORUMA_SONU

QPointer<TDownload> TstIndirme::baslat(const QString &yol, bool ac)
{
    QPointer<TDownload> w = kxDosyaIndir(m_sunucu->adres(yol), m_hedef, ac);
    return w;
}

void TstIndirme::indirir() KX_KORUMALI
{
    const QByteArray govde = veri(300000);
    m_sunucu->yollar.insert("Destek/Arac.exe", {govde});
    // A running program of the same name, somewhere else, is ended before the size check.
    const QString ad = "Arac.exe";
    QDir().mkpath(m_ortam->klasor() + "calisan");
    const QString calisan = m_ortam->klasor() + "calisan/" + ad;
    // A copy of sleep under the file's name gives a running process of that name in another
    // folder, and p.state() shows whether it was ended.
    QVERIFY(QFile::copy("/bin/sleep", calisan));
    QProcess p;
    p.start(calisan, {"60"});
    QVERIFY(p.waitForStarted());

    QPointer<TDownload> w = baslat("Destek/Arac.exe");
    QVERIFY(w);
    QVERIFY(w->isVisible());
    const QString calismaKlasoru = QDir::currentPath();
    // Queued for the message that later names where the program was saved.
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // Bottom right of the screen, above its panels.
    QCOMPARE(w->frameGeometry().bottomRight(), w->screen()->availableGeometry().bottomRight());
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QTRY_COMPARE(p.state(), QProcess::NotRunning);

    QCOMPARE(kxTestDosyasi(m_hedef + ad), govde);
    // Saved as data, never as a program; no scratch file left behind.
    QVERIFY(!(QFile::permissions(m_hedef + ad) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    QCOMPARE(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden), QStringList{ad});
    QCOMPARE(m_sunucu->getSayisi.value("Destek/Arac.exe"), 1);
    // A program is only saved: the desktop is not asked to open it, the user is told where it is.
    QVERIFY(acilanlar().isEmpty());
    QVERIFY2(DiyalogKancasi::sorulanlar().last().metin.contains(m_hedef + ad),
             qPrintable(DiyalogKancasi::sorulanlar().last().metin));
    // The link is named after the file plus .desktop and is of Type=Link.
    QVERIFY(QFile::exists(m_ev.path() + "/Desktop/" + ad + ".desktop"));
    QVERIFY(kxTestDosyasi(m_ev.path() + "/Desktop/" + ad + ".desktop").contains("Type=Link"));
    QCOMPARE(QDir::currentPath(), calismaKlasoru);
}
KX_KORUMA_SONU

void TstIndirme::yerelKopya_data()
{
    QTest::addColumn<QByteArray>("yerel");
    QTest::addColumn<int>("headDurum");
    QTest::addColumn<int>("beklenenGet");
    QTest::addColumn<bool>("kisayolVar");
    // Same size: complete, no transfer; the existing desktop shortcut stays as it was.
    QTest::newRow("same size") << veri(5000) << 200 << 0 << true;
    // Another size: deleted and downloaded again.
    QTest::newRow("other size") << QByteArray("eski") << 200 << 1 << false;
    // The server does not answer the size: the local copy is taken as complete.
    QTest::newRow("head fails") << QByteArray("eski") << 500 << 0 << false;
}

void TstIndirme::yerelKopya() KX_KORUMALI
{
    QFETCH(QByteArray, yerel);
    QFETCH(int, headDurum);
    QFETCH(int, beklenenGet);
    QFETCH(bool, kisayolVar);
    const QByteArray govde = veri(5000);
    // {govde, headDurum} leaves getDurum at 200 and yavas false.
    m_sunucu->yollar.insert("a.pdf", {govde, headDurum});
    yaz(m_hedef + "a.pdf", yerel);
    const QString kisayol = m_ev.path() + "/Desktop/a.pdf.desktop";
    if (kisayolVar)
        yaz(kisayol, "elle yapılmış");

    QPointer<TDownload> w = baslat("a.pdf");
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QCOMPARE(m_sunucu->getSayisi.value("a.pdf"), beklenenGet);
    // With no GET the local bytes stay untouched; with one they are replaced by the server's 5000
    // bytes.
    QCOMPARE(kxTestDosyasi(m_hedef + "a.pdf"), beklenenGet ? govde : yerel);
    // In every row the finished file is opened once, whether fetched or kept.
    QCOMPARE(acilanlar(), QStringList{m_hedef + "a.pdf"});
    // A link is made when none exists, and an existing one keeps its own contents.
    QVERIFY(QFile::exists(kisayol));
    if (kisayolVar)
        QCOMPARE(kxTestDosyasi(kisayol), QByteArray("elle yapılmış"));
}
KX_KORUMA_SONU

void TstIndirme::iptal() KX_KORUMALI
{
    // 2 MiB sent slowly is 1024 pieces of 2048 bytes, 20 ms apart, about 20 s, so the cancel comes
    // well before the end.
    m_sunucu->yollar.insert("buyuk.rar", {veri(2 * 1024 * 1024), 200, 200, true});
    QPointer<TDownload> w = baslat("buyuk.rar");
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 0, 10000);
    // The bar's maximum is the byte size from HEAD, shown in the info text as "2 Mb".
    QCOMPARE(w->ProgressBar1->maximum(), 2 * 1024 * 1024);
    QVERIFY(w->lblSpeed->text().startsWith(QStringLiteral("Hız: ")));
    QVERIFY(w->lblInfo->text().endsWith(QStringLiteral(" / 2 Mb")));
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("buyuk.rar - ")));

    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // While running, the close button asks before cancelling. TAMAM confirms, and no file, link or
    // open request may remain.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QStringLiteral("\"buyuk.rar\" Dosya indirme işlemi iptal edilecek ?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().resimTuru, 6);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 5000);
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
    QVERIFY(QDir(m_ev.path() + "/Desktop").isEmpty());
}
KX_KORUMA_SONU

void TstIndirme::iptalVazgecilir() KX_KORUMALI
{
    const QByteArray govde = veri(200 * 1024);
    // 200 KiB is 100 pieces of 2048 bytes, about 2 s, enough to click before it ends.
    m_sunucu->yollar.insert("orta.rar", {govde, 200, 200, true});
    QPointer<TDownload> w = baslat("orta.rar", false);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 0, 10000);
    // İPTAL withdraws the cancel: the window stays, Kapat is still false, and the whole file
    // arrives.
    DiyalogKancasi::cevapla(QStringLiteral("İPTAL"));
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QVERIFY(w);
    QVERIFY(!w->Kapat);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QCOMPARE(kxTestDosyasi(m_hedef + "orta.rar"), govde);
    QVERIFY(acilanlar().isEmpty()); // not asked to open
}
KX_KORUMA_SONU

void TstIndirme::boyutAlinamazsa() KX_KORUMALI
{
    // An unknown path gets 404 on HEAD, so no size is known and no GET is sent. The window stays
    // with the failure text, the file name and the address.
    QPointer<TDownload> w = baslat("olmayan.rar");
    QTRY_VERIFY_WITH_TIMEOUT(w && w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi")), 10000);
    QCOMPARE(w->lblFileName->text(), QStringLiteral("olmayan.rar"));
    QCOMPARE(w->lblUrl->text(), m_sunucu->adres("olmayan.rar"));
    QVERIFY(w->isVisible());
    // Nothing runs any more: the close button closes without a question.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(m_sunucu->getSayisi.value("olmayan.rar"), 0);
    QVERIFY(!QFile::exists(m_hedef + "olmayan.rar"));
}
KX_KORUMA_SONU

void TstIndirme::reddedilenAdres_data()
{
    QTest::addColumn<QString>("adres");
    // Each row expects the failure text and no file in the target folder. The rows are plain http
    // to another host, an address with no file name, and a path ending in "..". The reserved
    // .invalid domain never resolves.
    QTest::newRow("plain http elsewhere") << "http://indir.example.invalid/a.rar";
    QTest::newRow("no file name") << "https://indir.example.invalid/";
    QTest::newRow("dot dot") << "https://indir.example.invalid/a/..";
}

void TstIndirme::reddedilenAdres() KX_KORUMALI
{
    QFETCH(QString, adres);
    QPointer<TDownload> w = kxDosyaIndir(adres, m_hedef + "alt", true);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi")), 10000);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
}
KX_KORUMA_SONU

void TstIndirme::adresKopyalanir() KX_KORUMALI
{
    // A slow body keeps the window there while the address is copied.
    m_sunucu->yollar.insert("kopya.pdf", {veri(100 * 1024), 200, 200, true});
    QPointer<TDownload> w = baslat("kopya.pdf", false);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 0, 10000);
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // The copy button puts the address on the clipboard and reports it with a message, answered by
    // the queued TAMAM. The download then finishes as usual.
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), m_sunucu->adres("kopya.pdf"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QStringLiteral("Link Kopyalandı"));
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QCOMPARE(kxTestDosyasi(m_hedef + "kopya.pdf"), veri(100 * 1024));
}
KX_KORUMA_SONU

void TstIndirme::aktarimKesilir() KX_KORUMALI
{
    // The server promises more than it sends and closes the connection.
    QTcpServer kesen;
    QVERIFY(kesen.listen(QHostAddress::LocalHost, 0));
    connect(&kesen, &QTcpServer::newConnection, &kesen, [&kesen] {
        while (QTcpSocket *s = kesen.nextPendingConnection()) {
            s->setParent(&kesen);
            connect(s, &QTcpSocket::readyRead, s, [s] {
                const bool bas = s->readAll().startsWith("HEAD");
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                if (!bas) {
                    s->write(veri(30000));
                    s->disconnectFromHost();
                }
            });
        }
    });
    QPointer<TDownload> w =
        kxDosyaIndir(QStringLiteral("http://127.0.0.1:%1/kesik.pdf").arg(kesen.serverPort()), m_hedef, true);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi: ")), 10000);
    // Shown in the window, which stays until closed; no partial file, nothing opened.
    QVERIFY(w->isVisible());
    QVERIFY2(w->lblInfo->toolTip().startsWith(QStringLiteral("Aktarım yarıda kesildi")),
             qPrintable(w->lblInfo->toolTip()));
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
}
KX_KORUMA_SONU

void TstIndirme::kaydedilmez(const QString &adres, const char *neden, QString *ipucu)
{
    QPointer<TDownload> w = kxDosyaIndir(adres, m_hedef, true);
    // A window that vanished means the download was taken as a success, which fails with neden.
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull() || w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi: ")),
                             10000);
    QVERIFY2(w, neden);
    *ipucu = w->lblInfo->toolTip();
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
}

void TstIndirme::govdeBaglantiSonuylaBiter() KX_KORUMALI
{
    // The size is named by HEAD; the GET's body runs until the connection ends, and it ends early.
    ElSunucusu kesen([](QTcpSocket *s, bool head) {
        if (head) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            return;
        }
        // No Content-Length here, so the body ends at the connection close; only the HEAD's 100000
        // shows that 30000 bytes are too few.
        s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        s->write(veri(30000));
        s->disconnectFromHost();
    });
    QString ipucu;
    kaydedilmez(kesen.adres("kesik.pdf"), "a cut-off body was taken as the whole file", &ipucu);
    // QVERIFY inside kaydedilmez only leaves that function, so a failure there is checked here
    // before ipucu is used.
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ipucu.startsWith(QStringLiteral("Aktarım yarıda kesildi")), qPrintable(ipucu));
}
KX_KORUMA_SONU

// A whole body the disk has no room for: said, and neither saved nor opened.
void TstIndirme::diskDoluysaKaydedilmez() KX_KORUMALI
{
    ElSunucusu sunucu([](QTcpSocket *s, bool head) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n");
        if (!head)
            s->write(veri(4000));
    });
    // The disk counts as full for as long as dolu lives, which covers the whole download.
    const KxDiskDolu dolu;
    QString ipucu;
    kaydedilmez(sunucu.adres("dolu.pdf"), "a file the disk had no room for was taken as downloaded", &ipucu);
}
KX_KORUMA_SONU

void TstIndirme::yerelProgramCalismaz_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("programAdi");
    QTest::newRow("Windows programı") << "Ammyy.exe" << true;
    // Nothing in the name says program: without its bit it is only data, opened as such.
    QTest::newRow("uzantısız") << "guncelle" << false;
    QTest::newRow("betik") << "destek.sh" << false;
}

void TstIndirme::yerelProgramCalismaz() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(bool, programAdi);
    // A support tool with the executable bit is already there and the web host cannot be reached.
    const QString arac = m_hedef + ad;
    QDir().mkpath(m_hedef);
    const QString iz = m_ortam->klasor() + "calisti";
    // If run, the script would create iz, so a file at iz shows it was executed.
    yaz(arac, "#!/bin/sh\ntouch '" + iz.toUtf8() + "'\n");
    // Execute bits are set here, and the download is expected to clear every one of them.
    QVERIFY(QFile::setPermissions(arac, QFile::permissions(arac) | QFile::ExeOwner | QFile::ExeUser));
    // Only the Windows program name leads to a message, answered by TAMAM; the other names are
    // opened as data.
    if (programAdi)
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QPointer<TDownload> w = baslat(ad);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    // A further 200 ms gives a program started at the end time to create iz.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(iz));
    QVERIFY(
        !(QFile::permissions(arac) & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
    if (programAdi) {
        QVERIFY(acilanlar().isEmpty());
        QVERIFY(DiyalogKancasi::sorulanlar().last().metin.contains(QStringLiteral("program dosyası")));
    } else {
        QCOMPARE(acilanlar(), QStringList{arac});
    }
    QVERIFY(kxTestDosyasi(m_ev.path() + "/Desktop/" + ad + ".desktop").contains("Type=Link"));
}
KX_KORUMA_SONU

void TstIndirme::gecCevap_data()
{
    QTest::addColumn<bool>("kesilir");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("dosyaKalir");
    QTest::addColumn<bool>("hataGosterilir");
    // The transfer ends while the cancel question is open; the answer comes after.
    QTest::newRow("ended, cancel confirmed") << false << "TAMAM" << false << false;
    QTest::newRow("ended, cancel withdrawn") << false << "İPTAL" << true << false;
    QTest::newRow("cut, cancel confirmed") << true << "TAMAM" << false << false;
    QTest::newRow("cut, cancel withdrawn") << true << "İPTAL" << false << true;
}

void TstIndirme::gecCevap() KX_KORUMALI
{
    QFETCH(bool, kesilir);
    QFETCH(QString, cevap);
    QFETCH(bool, dosyaKalir);
    QFETCH(bool, hataGosterilir);
    KX_GEREKLI(m_tls, QStringLiteral("openssl or TLS support is missing"));
    BekletenSunucu sunucu(*m_tls);
    sunucu.govde = veri(64 * 1024);
    QPointer<TDownload> w = kxDosyaIndir(sunucu.adres("gec.pdf"), m_hedef, true);
    // Waiting for the GET means the headers are in and the body is held back when the close button
    // is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(sunucu.getSayisi == 1, 10000);
    QVERIFY(w);

    GecCevaplayan cevaplayan;
    cevaplayan.pencere = w;
    cevaplayan.cevap = cevap;
    // While the cancel question is open, the body is sent whole or cut at half.
    cevaplayan.soruAcikken = [&] { kesilir ? sunucu.kes() : sunucu.gonder(); };
    MesajArayuzu *onceki = kxMesajArayuzu();
    // The late answerer takes the question, and the previous interface is put back as soon as the
    // click returns.
    kxMesajArayuzuAta(&cevaplayan);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    kxMesajArayuzuAta(onceki);
    QVERIFY(cevaplayan.gecti);
    QCOMPARE(cevaplayan.sorular,
             QStringList{QStringLiteral("\"gec.pdf\" Dosya indirme işlemi iptal edilecek ?")});

    // After a cut with the cancel withdrawn, the window shows the failure and is closed with its
    // close button.
    if (hataGosterilir) {
        QVERIFY(w);
        QVERIFY(w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi: ")));
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 5000);
    QCOMPARE(QFile::exists(m_hedef + "gec.pdf"), dosyaKalir);
    if (dosyaKalir) {
        QCOMPARE(kxTestDosyasi(m_hedef + "gec.pdf"), sunucu.govde);
        QCOMPARE(acilanlar(), QStringList{m_hedef + "gec.pdf"});
    } else {
        QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(acilanlar().isEmpty());
    }
}
KX_KORUMA_SONU

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TstIndirme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_indirme.moc"
