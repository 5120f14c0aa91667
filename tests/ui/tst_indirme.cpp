/*
 * Tests the download window that kxDosyaIndir opens, against a local HTTP server. The cases cover
 * a full download, reuse of an existing local copy, cancelling and declining to cancel, a missing
 * file, refused addresses and copying the address. Each test gets a wiped home with a Desktop
 * folder, a fresh test environment and a fresh server. cleanup checks that no unanswered dialog
 * was asked. Dialog answers are queued with DiyalogKancasi::cevapla before the click that asks.
 * Windows are held in QPointer, so a window deleting itself at the end shows as null.
 */
#include "core/klasorler.h"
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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

namespace {

// A small HTTP/1.1 server on 127.0.0.1 with a free port: each path has a body and the status its HEAD
// and GET answer with; a slow path sends its body in small pieces.
class YerelSunucu : public QTcpServer
{
public:
    // Brace-initialising with only the body, e.g. {govde}, gives 200 to both HEAD and GET and
    // sends the body at once.
    struct Yol
    {
        QByteArray govde;
        int headDurum = 200;
        int getDurum = 200;
        bool yavas = false;
    };
    QHash<QString, Yol> yollar;
    // Only GETs are counted, so a test can tell whether the body was actually transferred apart
    // from the size query.
    QHash<QString, int> getSayisi;

    YerelSunucu()
    {
        // Port 0 lets the system pick a free port; adres reads it back with serverPort.
        QVERIFY(listen(QHostAddress::LocalHost, 0));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // Sockets are parented to the server, so they go when a test resets m_sunucu.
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
    void oku(QTcpSocket *s)
    {
        // Bytes are gathered per socket until a blank line ends the headers. Only the headers are
        // removed, so a later request on the kept-alive connection starts the buffer afresh.
        QByteArray &tampon = m_tamponlar[s];
        tampon += s->readAll();
        const qsizetype son = tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        // The request line is split on spaces, e.g. "GET /a.rar HTTP/1.1" gives the method GET
        // and, once the leading slash is dropped, the path a.rar.
        const QList<QByteArray> ilk = tampon.left(tampon.indexOf("\r\n")).split(' ');
        tampon.remove(0, son + 4);
        const bool bas = ilk.value(0) == "HEAD";
        const QString yol = QString::fromUtf8(ilk.value(1)).mid(1);
        // A path no test registered answers 404 to both methods.
        const Yol y = yollar.value(yol, Yol{{}, 404, 404, false});
        if (!bas)
            ++getSayisi[yol];
        const int durum = bas ? y.headDurum : y.getDurum;
        // Content-Length is the body size only for a 200, so error answers carry no body and the
        // connection stays usable.
        QByteArray baslik = "HTTP/1.1 " + QByteArray::number(durum) + (durum == 200 ? " OK" : " Hata") +
                            "\r\nContent-Length: " + QByteArray::number(durum == 200 ? y.govde.size() : 0) +
                            "\r\nContent-Type: application/octet-stream\r\nConnection: keep-alive\r\n\r\n";
        s->write(baslik);
        if (bas || durum != 200)
            return;
        if (!y.yavas) {
            s->write(y.govde);
            return;
        }
        // A slow body goes out 2048 bytes every 20 ms: 2 MiB takes 1024 ticks, about 20 s. The
        // offset sits in a shared pointer so each tick of the copied lambda advances the same
        // value, and the timer dies with its socket.
        auto *zamanlayici = new QTimer(s);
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

// A body of n bytes cycling a to z, so any length has predictable content that differs from a
// short text such as "eski".
QByteArray veri(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    // A file that cannot be opened reads as a marker text, so a comparison fails with a visible
    // value rather than an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

void yaz(const QString &yol, const QByteArray &b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

QStringList acilanlar()
{
    QStringList r;
    // Only records of kind ac are kept; their texts are the paths the program asked to open.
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
    void ekranGoruntusu();

private:
    QPointer<TDownload> baslat(const QString &yol, bool ac = true);

    QTemporaryDir m_ev;
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<YerelSunucu> m_sunucu;
    QString m_hedef;
};

void TstIndirme::initTestCase()
{
    // The desktop of a home of our own, so shortcuts land where the test can see them.
    qputenv("HOME", m_ev.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_ev.path() + QStringLiteral("/.config")).toUtf8());
}

void TstIndirme::init()
{
    // Wiped for each test so files and shortcuts left by one case never satisfy the checks of the
    // next. Desktop is recreated because the shortcut checks look there.
    QDir(m_ev.path()).removeRecursively();
    QDir().mkpath(m_ev.path() + QStringLiteral("/Desktop"));
    m_ortam = std::make_unique<TestOrtami>();
    m_sunucu = std::make_unique<YerelSunucu>();
    m_hedef = kxIndirmeKlasoru();
}

void TstIndirme::cleanup()
{
    KX_BEKLENMEYEN_SORU_YOK();
    m_sunucu.reset();
    m_ortam.reset();
}

QPointer<TDownload> TstIndirme::baslat(const QString &yol, bool ac)
{
    QPointer<TDownload> w = kxDosyaIndir(m_sunucu->adres(yol), m_hedef, ac);
    return w;
}

void TstIndirme::indirir()
{
    const QByteArray govde = veri(300000);
    m_sunucu->yollar.insert("Destek/Arac.exe", {govde});
    // A running program of the same name, somewhere else, is ended before the size check.
    const QString ad = "Arac.exe";
    QDir().mkpath(m_ortam->klasor() + "calisan");
    const QString calisan = m_ortam->klasor() + "calisan/" + ad;
    // A copy of /bin/sleep named Arac.exe runs for 60 s elsewhere. The download must end it, which
    // the NotRunning wait below confirms.
    QVERIFY(QFile::copy("/bin/sleep", calisan));
    QProcess p;
    p.start(calisan, {"60"});
    QVERIFY(p.waitForStarted());

    QPointer<TDownload> w = baslat("Destek/Arac.exe");
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // Bottom right of the screen, above its panels.
    QCOMPARE(w->frameGeometry().bottomRight(), w->screen()->availableGeometry().bottomRight());
    // The window deletes itself when done; the QPointer turning null within 10 s marks the end.
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QTRY_COMPARE(p.state(), QProcess::NotRunning);

    QCOMPARE(oku(m_hedef + ad), govde);
    // Saved as data, never as a program; no scratch file left behind.
    QVERIFY(!(QFile::permissions(m_hedef + ad) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    // Hidden files are listed too, so any leftover temporary file would show beside the saved one.
    QCOMPARE(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden), QStringList{ad});
    // Exactly one GET, since the size is learned through HEAD.
    QCOMPARE(m_sunucu->getSayisi.value("Destek/Arac.exe"), 1);
    QCOMPARE(acilanlar(), QStringList{m_hedef + ad});
    // The shortcut is named after the file plus .desktop, under the temporary home's Desktop.
    QVERIFY(QFile::exists(m_ev.path() + "/Desktop/" + ad + ".desktop"));
}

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

void TstIndirme::yerelKopya()
{
    QFETCH(QByteArray, yerel);
    QFETCH(int, headDurum);
    QFETCH(int, beklenenGet);
    QFETCH(bool, kisayolVar);
    const QByteArray govde = veri(5000);
    // The two-value brace form sets the body and the HEAD status; GET stays 200.
    m_sunucu->yollar.insert("a.rar", {govde, headDurum});
    yaz(m_hedef + "a.rar", yerel);
    const QString kisayol = m_ev.path() + "/Desktop/a.rar.desktop";
    if (kisayolVar)
        yaz(kisayol, "elle yapılmış");

    QPointer<TDownload> w = baslat("a.rar");
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QCOMPARE(m_sunucu->getSayisi.value("a.rar"), beklenenGet);
    // When no GET is expected the local bytes must be untouched, e.g. "eski" stays when HEAD
    // fails.
    QCOMPARE(oku(m_hedef + "a.rar"), beklenenGet ? govde : yerel);
    QCOMPARE(acilanlar(), QStringList{m_hedef + "a.rar"});
    // A shortcut exists afterwards in every row. Where one was already there, it keeps its
    // hand-written content.
    QVERIFY(QFile::exists(kisayol));
    if (kisayolVar)
        QCOMPARE(oku(kisayol), QByteArray("elle yapılmış"));
}

void TstIndirme::iptal()
{
    // A 2 MiB slow body takes about 20 s to send, which leaves time to cancel mid-transfer.
    m_sunucu->yollar.insert("buyuk.rar", {veri(2 * 1024 * 1024), 200, 200, true});
    QPointer<TDownload> w = baslat("buyuk.rar");
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 0, 10000);
    // The progress maximum is the byte size, and the info label shows it in Mb, here 2.
    QCOMPARE(w->ProgressBar1->maximum(), 2 * 1024 * 1024);
    QVERIFY(w->lblSpeed->text().startsWith(QStringLiteral("Hız: ")));
    QVERIFY(w->lblInfo->text().endsWith(QStringLiteral(" / 2 Mb")));
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("buyuk.rar - ")));

    // Queued before the click because the confirmation is asked inside the click's handling.
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QStringLiteral("\"buyuk.rar\" Dosya indirme işlemi iptal edilecek ?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().resimTuru, 6);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 5000);
    // A cancelled download leaves no partial file, nothing opened and no shortcut.
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
    QVERIFY(QDir(m_ev.path() + "/Desktop").isEmpty());
}

void TstIndirme::iptalVazgecilir()
{
    const QByteArray govde = veri(200 * 1024);
    m_sunucu->yollar.insert("orta.rar", {govde, 200, 200, true});
    // Started with ac false, so the finished file is not offered for opening.
    QPointer<TDownload> w = baslat("orta.rar", false);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 0, 10000);
    // Declining the confirmation lets the transfer go on: the window stays, Kapat stays false and
    // the full body arrives.
    DiyalogKancasi::cevapla(QStringLiteral("İPTAL"));
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QVERIFY(w);
    QVERIFY(!w->Kapat);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
    QCOMPARE(oku(m_hedef + "orta.rar"), govde);
    QVERIFY(acilanlar().isEmpty()); // not asked to open
}

void TstIndirme::boyutAlinamazsa()
{
    // The server does not know this path, so HEAD answers 404 and the window stops before any GET.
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

void TstIndirme::reddedilenAdres_data()
{
    QTest::addColumn<QString>("adres");
    QTest::newRow("plain http elsewhere") << "http://indir.example.invalid/a.rar";
    QTest::newRow("no file name") << "https://indir.example.invalid/";
    QTest::newRow("dot dot") << "https://indir.example.invalid/a/..";
}

void TstIndirme::reddedilenAdres()
{
    QFETCH(QString, adres);
    // Hosts under .invalid never resolve, so each of these must end on the failure text with
    // nothing written and nothing opened.
    QPointer<TDownload> w = kxDosyaIndir(adres, m_hedef + "alt", true);
    QTRY_VERIFY_WITH_TIMEOUT(w && w->lblInfo->text().startsWith(QStringLiteral("İndirilemedi")), 10000);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QVERIFY(QDir(m_hedef).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(acilanlar().isEmpty());
}

void TstIndirme::adresKopyalanir()
{
    m_sunucu->yollar.insert("kopya.rar", {veri(10)});
    QPointer<TDownload> w = baslat("kopya.rar");
    // A 10-byte body may finish before the label is read, so a vanished window also ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!w || !w->lblUrl->text().isEmpty(), 10000);
    // The download may already be over; the address is copied while the window is there.
    if (w) {
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), m_sunucu->adres("kopya.rar"));
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QStringLiteral("Link Kopyalandı"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 10000);
}

void TstIndirme::ekranGoruntusu()
{
    // Pictures of the window for a person to look at; written only when asked for.
    const QString klasor = qEnvironmentVariable("KNSATIS_EKRAN_GORUNTUSU");
    if (klasor.isEmpty())
        QSKIP("KNSATIS_EKRAN_GORUNTUSU is not set");
    m_sunucu->yollar.insert("LocalDbSetup.rar", {veri(3 * 1024 * 1024), 200, 200, true});
    QPointer<TDownload> w = baslat("LocalDbSetup.rar");
    // Waits until more than 600 KiB of the 3 MiB has arrived, so the picture shows a partly filled
    // bar.
    QTRY_VERIFY_WITH_TIMEOUT(w && w->ProgressBar1->value() > 600 * 1024, 20000);
    w->grab().save(klasor + "/indirme.png");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.isNull(), 5000);
    // A long, unknown file name shows how the failure layout copes with a name wider than the
    // window.
    QPointer<TDownload> h = baslat("olmayan_cok_uzun_bir_dosya_adi_LocalDBx86_kurulum_paketi.rar");
    QTRY_VERIFY_WITH_TIMEOUT(h && h->lblInfo->text().startsWith(QStringLiteral("İndirilemedi")), 10000);
    h->grab().save(klasor + "/indirme_hata.png");
    h->close();
}

int main(int argc, char *argv[])
{
    KxUygulama uygulama(argc, argv);
    // Set after the application is made and before the tests run, so the texts of the window are
    // formatted in Turkish as the checks expect.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TstIndirme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_indirme.moc"
