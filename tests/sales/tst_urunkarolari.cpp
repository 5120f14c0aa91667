#include "core/base/kxdurum.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "sales/urunkarolari.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/olaydongusu.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

int urunEkle(const QString &ad, double fiyat, const QString &grup, const QVariant &sira,
             const QString &goster = "E")
{
    KxSorgu s;
    s.sqlAta("INSERT INTO tblUrunler (UrunAdi, Fiyati, Grubu, SiraNo, Goster) VALUES (:a, :f, :g, :s, :e) "
             "RETURNING ID");
    s.parametreAta(0, ad);
    s.parametreAta(1, fiyat);
    s.parametreAta(2, grup);
    s.parametreAta(3, sira);
    s.parametreAta(4, goster);
    s.ac();
    return s.deger(0, 0).toInt();
}

void resimKaydet(int urunId, int w, int h)
{
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(Qt::red);
    KxResimDurumu d;
    d.Hint = kxProgramKlasoru() + QString("u%1.png").arg(urunId);
    im.save(d.Hint, "PNG");
    d.HelpContext = 1;
    kxResimKaydet(d, "tblUrunler", urunId);
}

QStringList adlar(const KxUrunKarolari &duvar)
{
    QStringList sonuc;
    for (const KxUrunKarosu *k : duvar.karolar())
        sonuc << k->metin1();
    return sonuc;
}

} // namespace

class TstUrunKarolari : public QObject
{
    Q_OBJECT

private slots:
    void karoAdi_data();
    void karoAdi();
    void siraVeGrup_data() { kxMotorSatirlari(); }
    void siraVeGrup();
    void urunYoksaGrupYok();
    void dokunmaSepeteEklerFiyatiYeniler();
    void karolarSinirli_data() { kxMotorSatirlari(); }
    void karolarSinirli();
    void okumaEkraniTutmaz();
};

void TstUrunKarolari::karoAdi_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("karo");
    QTest::newRow("20 characters whole") << "Poğaça Peynirli Kaşa"
                                         << "Poğaça Peynirli Kaşa";
    QTest::newRow("21 cut") << "Poğaça Peynirli Kaşar"
                            << "Poğaça Peynirli Kaşa...";
    QTest::newRow("short") << "Su"
                           << "Su";
}

void TstUrunKarolari::karoAdi() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(QString, karo);
    QCOMPARE(kxKaroAdi(ad), karo);
}
KX_KORUMA_SONU

void TstUrunKarolari::siraVeGrup() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunEkle("Zeytin", 1, "B", 1);
    urunEkle("Çay", 1, "A", 2);
    urunEkle("Simit", 1, "A", 1);
    urunEkle("Ayran", 1, "A", 1);
    urunEkle("Gizli", 1, "A", 0, "H");
    urunEkle("Ilık Süt", 1, "İçecek", 1);
    urunEkle("Numarasız", 1, "B", QVariant());
    QLineEdit stokId;
    KxUrunKarolari duvar(&stokId, nullptr);
    duvar.UrunleriGoster();
    // Group, then order number (none first, on both engines), then name; hidden products stay off.
    QCOMPARE(adlar(duvar), (QStringList{"Ayran", "Simit", "Çay", "Numarasız", "Zeytin", "Ilık Süt"}));
    QCOMPARE(duvar.grupBasligi(), QString("ÇOK SATILANLAR"));
    // Rebuilding replaces the tiles rather than adding to them.
    duvar.UrunleriGoster();
    QCOMPARE(duvar.karolar().size(), 6);
}
KX_KORUMA_SONU

void TstUrunKarolari::urunYoksaGrupYok() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Gizli", 1, "A", 0, "H");
    QLineEdit stokId;
    KxUrunKarolari duvar(&stokId, nullptr);
    duvar.UrunleriGoster();
    QVERIFY(duvar.karolar().isEmpty());
    QVERIFY(duvar.grupBasligi().isEmpty());
    QCOMPARE(duvar.heightForWidth(330), 0);
}
KX_KORUMA_SONU

void TstUrunKarolari::dokunmaSepeteEklerFiyatiYeniler() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int ayran = urunEkle("Ayran", 10, "A", 1);
    urunEkle("Simit", 7.5, "A", 2);
    resimKaydet(ayran, 100, 60);
    TSatisEkrani ekran;
    ekran.show();
    ekran.satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();

    // The picture goes from the database to its tile in memory: no scratch file is written, so a
    // folder where "StokResim.png" cannot be a file, and a watched program folder, change nothing.
    const QString eskiKlasor = QDir::currentPath();
    QVERIFY(QDir::setCurrent(kxProgramKlasoru()));
    const auto geriDon = qScopeGuard([&] { QDir::setCurrent(eskiKlasor); });
    QVERIFY(QDir(kxProgramKlasoru()).mkdir("StokResim.png"));
    QFileSystemWatcher izleyici({kxProgramKlasoru()});
    QSignalSpy degisiklik(&izleyici, &QFileSystemWatcher::directoryChanged);
    ekran.UrunleriGoster();
    QTest::qWait(100);
    QCOMPARE(degisiklik.size(), 0);

    auto *duvar = ekran.findChild<KxUrunKarolari *>("dxTileControl1");
    QVERIFY(duvar);
    QCOMPARE(static_cast<QScrollArea *>(ekran.findChild<QWidget *>("pnlSol"))->widget(), duvar);
    KxUrunKarosu *karo = duvar->karolar().first();
    QCOMPARE(kxTag(karo), ayran);
    QCOMPARE(karo->metin2(), QString("10,00₺"));
    QCOMPARE(karo->resim().size(), QSize(100, 60)); // at its own size
    QCOMPARE(karo->resim().toImage().pixelColor(50, 30), QColor(Qt::red));
    QVERIFY(duvar->karolar().at(1)->resim().isNull());

    // The price changed elsewhere shows on the tile after its next touch.
    KxSorgu s;
    s.sqlAta("UPDATE tblUrunler SET Fiyati=12.5 WHERE ID=:ID");
    s.parametreAta(0, ayran);
    s.calistir();
    QTest::mouseClick(karo, Qt::LeftButton);
    QCOMPARE(karo->metin2(), QString("12,50₺"));
    QTest::mouseClick(karo, Qt::LeftButton);
    SatisSepeti *sepet = ekran.memSatisHr();
    QCOMPARE(sepet->kayitSayisi(), 1); // the focused row of the same product grows
    QCOMPARE(sepet->satirlar().at(0).miktar, KxMiktar::tamdan(2));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// More products marked for the sales screen than the wall reads: the wall holds the first ones in its
// order and no more, on a first build and on a refresh.
void TstUrunKarolari::karolarSinirli() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    const int adet = kxAzamiKaroSayisi + 25;
    QStringList satirlar;
    for (int i = adet; i >= 1; --i)
        satirlar << QString("('Ürün %1', 1, 'A', NULL, 'E')").arg(i, 4, 10, QChar('0'));
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Grubu, SiraNo, Goster) VALUES " +
                      satirlar.join(", "));
    QStringList beklenen;
    for (int i = 1; i <= kxAzamiKaroSayisi; ++i)
        beklenen << QString("Ürün %1").arg(i, 4, 10, QChar('0'));
    QLineEdit stokId;
    KxUrunKarolari duvar(&stokId, nullptr);
    duvar.show();
    duvar.UrunleriGoster();
    QCOMPARE(adlar(duvar), beklenen);
    // A product that comes before them takes its place on the wall; the last one gives way.
    urunEkle("Ürün 0000", 1, "A", QVariant());
    QVERIFY(duvar.DegistiyseYenile());
    beklenen.prepend("Ürün 0000");
    beklenen.removeLast();
    QCOMPARE(adlar(duvar), beklenen);
}
KX_KORUMA_SONU

// Another connection holds the product table while the wall is built (as a long write or a restore
// would): the wall is read on a worker while the screen keeps running, and is there once the table is
// free. (The embedded engine lets no connection keep readers out of a shared file.)
void TstUrunKarolari::okumaEkraniTutmaz() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    urunEkle("Ayran", 1, "A", 1);
    urunEkle("Simit", 1, "A", 2);
    const KxTabloTutucu tutucu(
        {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE tblUrunler IN ACCESS EXCLUSIVE MODE")});
    QVERIFY(tutucu.tutuyor());
    QLineEdit stokId;
    KxUrunKarolari duvar(&stokId, nullptr);
    duvar.show();
    bool bitti = false;
    bool kilitliGoruldu = false;
    const KxOlayDongusuOlcumu olcum = kxOlayDongusunuOlc(
        [&] {
            duvar.UrunleriGoster();
            bitti = true;
        },
        [&] {
            if (!bitti)
                kilitliGoruldu = kilitliGoruldu || !duvar.isEnabled();
            return bitti;
        });
    QVERIFY(olcum.bitti);
    QVERIFY2(olcum.enUzunBoslukMs < 100, qPrintable(QString::number(olcum.enUzunBoslukMs)));
    QVERIFY(kilitliGoruldu);
    QVERIFY(duvar.isEnabled());
    QCOMPARE(adlar(duvar), (QStringList{"Ayran", "Simit"}));
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstUrunKarolari test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_urunkarolari.moc"
