#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/base/kxsinir.h"
#include "tests/support/kxtest.h"

#include <QTimer>

#include <stdexcept>

namespace {

// Sends what the handlers under test are connected to.
class Verici : public QObject
{
    Q_OBJECT
signals:
    void oldu();
    void ikiDeger(int sayi, const QString &metin);
};

// A receiver whose member slot takes fewer values than the signal gives.
class Alici : public QObject
{
public:
    void sayiAl(int sayi) { alinan = sayi; }
    void hataVer() { throw KxHata(QStringLiteral("Alıcı hatası")); }
    int alinan = 0;
};

// Notes that it was unwound.
struct Temizlik
{
    bool *bayrak;
    ~Temizlik() { *bayrak = true; }
};

[[noreturn]] void firlat(int tur, const QString &metin)
{
    switch (tur) {
    case 0:
        throw KxHata(metin);
    case 1:
        throw std::out_of_range(metin.toStdString());
    case 2:
        kxSessizIptal();
    default:
        throw 42;
    }
}

} // namespace

class TstKxSinir : public QObject
{
    Q_OBJECT

private slots:
    // What the user reads for each kind of error that ends at a boundary; the silent abort says nothing.
    void hataTurleri_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("KxHata") << 0 << QStringLiteral("Bağlantı sağlanamadı !")
                                << QStringLiteral("Bağlantı sağlanamadı !");
        // The library's own text never stands alone: a Turkish sentence comes first.
        QTest::newRow("std::exception")
            << 1 << QStringLiteral("ölçü dışı") << QStringLiteral("Beklenmeyen bir hata oluştu:\nölçü dışı");
        QTest::newRow("sessiz iptal") << 2 << QString() << QString();
        QTest::newRow("bilinmeyen") << 3 << QString() << QStringLiteral("Beklenmeyen bir hata oluştu.");
        // An error without a text still says something.
        QTest::newRow("boş KxHata") << 0 << QStringLiteral("  ")
                                    << QStringLiteral("Beklenmeyen bir hata oluştu.");
    }
    void hataTurleri() KX_KORUMALI
    {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        TestOrtami ortam;
        Verici verici;
        bool temizlendi = false;
        bool sonrasiCalisti = false;
        kxBagla(&verici, &Verici::oldu, &verici, [&] {
            Temizlik t{&temizlendi};
            firlat(tur, metin);
            sonrasiCalisti = true;
        });
        if (!gosterilen.isEmpty())
            DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        emit verici.oldu(); // ends here: nothing reaches the test
        QVERIFY(temizlendi);
        QVERIFY(!sonrasiCalisti);
        const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
        if (gosterilen.isEmpty()) {
            QVERIFY(sorulanlar.isEmpty());
        } else {
            QCOMPARE(sorulanlar.size(), 1);
            QCOMPARE(sorulanlar.constFirst().metin, gosterilen);
            QCOMPARE(sorulanlar.constFirst().baslik, QStringLiteral("Hata"));
            QCOMPARE(sorulanlar.constFirst().resimTuru, 3);
            QCOMPARE(sorulanlar.constFirst().butonlar, QStringList{QStringLiteral("TAMAM")});
        }
        // Nothing is written to the error log at a boundary.
        QCOMPARE(kxHataLogMetni(), QStringLiteral("(yok)"));
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // The connection hands the slot what it takes, a member slot as a functor, and a failing member slot
    // ends at its own boundary.
    void baglantiDegerleri() KX_KORUMALI
    {
        TestOrtami ortam;
        Verici verici;
        Alici alici;
        int sayi = 0;
        QString metin;
        kxBagla(&verici, &Verici::ikiDeger, &verici, [&](int s, const QString &m) {
            sayi = s;
            metin = m;
        });
        kxBagla(&verici, &Verici::ikiDeger, &alici, &Alici::sayiAl);
        kxBagla(&verici, &Verici::oldu, &alici, &Alici::hataVer);
        emit verici.ikiDeger(7, QStringLiteral("yedi"));
        QCOMPARE(sayi, 7);
        QCOMPARE(metin, QStringLiteral("yedi"));
        QCOMPARE(alici.alinan, 7);
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        emit verici.oldu();
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        QCOMPARE(DiyalogKancasi::sorulanlar().constFirst().metin, QStringLiteral("Alıcı hatası"));
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU

    // A timer's single shot runs its handler inside the boundary too; so does kxSinirda itself, which
    // also tells whether the body ran to its end.
    void zamanlayiciVeSinirda() KX_KORUMALI
    {
        TestOrtami ortam;
        QObject baglam;
        bool calisti = false;
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QTimer::singleShot(0, &baglam, kxSinirli([&] {
                               calisti = true;
                               throw KxHata(QStringLiteral("Zamanlayıcı hatası"));
                           }));
        QTRY_VERIFY(calisti);
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        QCOMPARE(DiyalogKancasi::sorulanlar().constFirst().metin, QStringLiteral("Zamanlayıcı hatası"));
        QVERIFY(kxSinirda([] {}));
        QVERIFY(!kxSinirda([] { kxSessizIptal(); }));
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        KX_BEKLENMEYEN_SORU_YOK();
    }
    KX_KORUMA_SONU
};

QTEST_GUILESS_MAIN(TstKxSinir)

#include "tst_kxsinir.moc"
