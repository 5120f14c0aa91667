#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxveritabanitest.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

namespace {

QString resimDosyasi(const QString &ad, int w, int h, const char *bicim = "PNG")
{
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(QColor(200, 40, 40));
    const QString yol = kxProgramKlasoru() + ad;
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    im.save(&f, bicim);
    return yol;
}

int dosyaSatirlari(const QString &kosul = QString())
{
    KxSorgu s;
    s.sqlAta(QStringLiteral("Select COUNT(*) from tblDosya") + kosul);
    s.ac();
    return s.deger(0, 0).toInt();
}

// A chosen picture as kxResimSec leaves it: read, Hint on the file, marked changed.
void sec(KxResimDurumu &d, const QString &yol)
{
    d.resim = kxResimDosyaOku(yol);
    d.Hint = yol;
    d.HelpContext = 1;
}

} // namespace

class TstFormBaglama : public QObject
{
    Q_OBJECT

private slots:
    void sigdirma_data();
    void sigdirma();
    void pngAdi_data();
    void pngAdi();
    void boyutlandirDosyaYazar();
    void resimSatiriDurumlari_data() { kxMotorSatirlari(); }
    void resimSatiriDurumlari();
    void baskaUrununResmiDokunulmaz();
    void okunamayanBaytlar();
};

void TstFormBaglama::sigdirma_data()
{
    QTest::addColumn<QSize>("resim");
    QTest::addColumn<bool>("degisir");
    QTest::addColumn<QSize>("tuval");
    QTest::addColumn<QSize>("cizim");
    QTest::newRow("1000x500") << QSize(1000, 500) << true << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("500x1000") << QSize(500, 1000) << true << QSize(50, 100) << QSize(50, 100);
    QTest::newRow("150x90") << QSize(150, 90) << true << QSize(100, 60) << QSize(100, 60);
    // Both whole-number ratios are 2: the box keeps its size, the picture is drawn 100 x 80 at the top.
    QTest::newRow("250x200") << QSize(250, 200) << true << QSize(100, 100) << QSize(100, 80);
    QTest::newRow("80x60 untouched") << QSize(80, 60) << false << QSize() << QSize();
    QTest::newRow("800x800") << QSize(800, 800) << true << QSize(100, 100) << QSize(100, 100);
    // As tall as the box but narrower: not smaller in both directions, so it is fitted (unchanged size).
    QTest::newRow("90x100") << QSize(90, 100) << true << QSize(90, 100) << QSize(90, 100);
}

void TstFormBaglama::sigdirma() KX_KORUMALI
{
    QFETCH(QSize, resim);
    QFETCH(bool, degisir);
    QFETCH(QSize, tuval);
    QFETCH(QSize, cizim);
    const KxSigdirma s = kxResimSigdirmaHesapla(resim, 100, 100);
    QCOMPARE(s.degisir, degisir);
    if (degisir) {
        QCOMPARE(s.tuval, tuval);
        QCOMPARE(s.cizim, cizim);
    }
    QVERIFY(!kxResimSigdirmaHesapla(resim, 0, 100).degisir);
}
KX_KORUMA_SONU

void TstFormBaglama::pngAdi_data()
{
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("ad");
    QTest::newRow("upper-case extension") << "/a/b/elma.JPG"
                                          << "elma.png";
    QTest::newRow("no extension") << "/a/resim"
                                  << "resim";
    QTest::newRow("every occurrence") << "/x/a.jpg.jpg"
                                      << "a.png.png";
    QTest::newRow("letter case as written") << "c:\\p\\Kek.Jpeg"
                                            << "Kek.png";
}

void TstFormBaglama::pngAdi() KX_KORUMALI
{
    QFETCH(QString, yol);
    QFETCH(QString, ad);
    QCOMPARE(kxResimPngAdi(yol), ad);
}
KX_KORUMA_SONU

void TstFormBaglama::boyutlandirDosyaYazar() KX_KORUMALI
{
    TestOrtami ortam;
    KxResimDurumu d;
    sec(d, resimDosyasi("elma.JPG", 800, 800, "JPEG"));
    kxResimBoyutlandir(d, 100, 100);
    QCOMPARE(d.Hint, kxResimKlasoru() + "elma.png");
    QImage yazilan(d.Hint, "PNG");
    QCOMPARE(yazilan.size(), QSize(100, 100));
    QCOMPARE(d.resim.bicim, QByteArray("PNG"));

    // A small picture stays as chosen: no file in "Pictures", Hint still on the chosen file.
    KxResimDurumu kucuk;
    const QString yol = resimDosyasi("kucuk.png", 80, 60);
    sec(kucuk, yol);
    kxResimBoyutlandir(kucuk, 100, 100);
    QCOMPARE(kucuk.Hint, yol);
    QVERIFY(!QFile::exists(kxResimKlasoru() + "kucuk.png"));

    // A file without an extension keeps its name.
    KxResimDurumu adsiz;
    sec(adsiz, resimDosyasi("resim", 300, 300));
    kxResimBoyutlandir(adsiz, 100, 100);
    QCOMPARE(adsiz.Hint, kxResimKlasoru() + "resim");
    QCOMPARE(QImage(adsiz.Hint).size(), QSize(100, 100));

    // No room on the disk for the fitted picture: said, and no cut file is left in "Pictures".
    QImage gurultu(800, 800, QImage::Format_RGB32);
    for (int y = 0; y < gurultu.height(); ++y)
        for (int x = 0; x < gurultu.width(); ++x)
            gurultu.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 241));
    QVERIFY(gurultu.save(kxProgramKlasoru() + "gurultu.png"));
    KxResimDurumu dolu;
    sec(dolu, kxProgramKlasoru() + "gurultu.png");
    {
        const KxDiskDolu disk;
        QVERIFY_THROWS_EXCEPTION(KxHata, kxResimBoyutlandir(dolu, 100, 100));
    }
    QVERIFY(!QFile::exists(kxResimKlasoru() + "gurultu.png"));
}
KX_KORUMA_SONU

void TstFormBaglama::resimSatiriDurumlari() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    const QString kosul = QStringLiteral(" Where TabloAdi='tblUrunler' And TabloID=7");

    KxResimDurumu d;
    sec(d, resimDosyasi("a.png", 50, 50));
    kxResimKaydet(d, "tblUrunler", 7);
    QVERIFY(d.Tag > 0);
    QCOMPARE(d.HelpContext, 0);
    QCOMPARE(dosyaSatirlari(kosul), 1);
    const int ilk = d.Tag;

    // Saved again without a change: nothing is written.
    kxResimKaydet(d, "tblUrunler", 7);
    QCOMPARE(d.Tag, ilk);
    QCOMPARE(dosyaSatirlari(kosul), 1);

    // Another picture: the same row is updated, never a second one.
    sec(d, resimDosyasi("b.png", 60, 40));
    kxResimKaydet(d, "tblUrunler", 7);
    QCOMPARE(d.Tag, ilk);
    QCOMPARE(dosyaSatirlari(kosul), 1);
    KxResimDurumu okunan;
    QVERIFY(kxResimYukle(okunan, "tblUrunler", 7, QString(), true));
    QCOMPARE(okunan.Tag, ilk);
    QCOMPARE(okunan.Hint, QString("b.png")); // a bound image gets the stored file name
    QCOMPARE(okunan.resim.resim.size(), QSize(60, 40));

    // Removed and saved: the row goes, Tag 0.
    d.resim.temizle();
    d.Hint.clear();
    d.HelpContext = 1;
    kxResimKaydet(d, "tblUrunler", 7);
    QCOMPARE(d.Tag, 0);
    QCOMPARE(d.HelpContext, 0);
    QCOMPARE(dosyaSatirlari(kosul), 0);

    // Removing a picture that was never stored writes nothing.
    KxResimDurumu bos;
    bos.HelpContext = 1;
    kxResimKaydet(bos, "tblUrunler", 7);
    QCOMPARE(dosyaSatirlari(), 0);

    // Loading a row without a picture empties the control; an unbound one keeps its Hint.
    okunan.Hint = QStringLiteral("x.png");
    okunan.HelpContext = 1;
    QVERIFY(!kxResimYukle(okunan, "tblUrunler", 7, QString()));
    QVERIFY(okunan.resim.bos());
    QCOMPARE(okunan.Tag, 0);
    QCOMPARE(okunan.HelpContext, 0);
    QCOMPARE(okunan.Hint, QString("x.png"));
}
KX_KORUMA_SONU

void TstFormBaglama::baskaUrununResmiDokunulmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    KxResimDurumu d;
    sec(d, resimDosyasi("a.png", 50, 50));
    kxResimKaydet(d, "tblUrunler", 1);
    // The control moves on to product 2: loading sets Tag to product 2's row (none), so saving 2 with no
    // change leaves product 1's row alone.
    kxResimYukle(d, "tblUrunler", 2, QString());
    kxResimKaydet(d, "tblUrunler", 2);
    KxResimDurumu bir;
    QVERIFY(kxResimYukle(bir, "tblUrunler", 1, QString()));
    QCOMPARE(bir.resim.resim.size(), QSize(50, 50));
    QCOMPARE(dosyaSatirlari(), 1);
}
KX_KORUMA_SONU

void TstFormBaglama::okunamayanBaytlar() KX_KORUMALI
{
    TestOrtami ortam;
    KxResim r;
    QVERIFY(!kxResimVeriOku("bu bir resim degil", r));
    QVERIFY(r.bos());
    QFile f(kxProgramKlasoru() + "bozuk.png");
    f.open(QIODevice::WriteOnly);
    f.write("bu bir resim degil");
    f.close();
    QVERIFY_THROWS_EXCEPTION(KxHata, kxResimDosyaOku(f.fileName()));
    // BMP bytes read after PNG failed.
    QByteArray bmp;
    QBuffer b(&bmp);
    b.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&b, "BMP");
    QVERIFY(kxResimVeriOku(bmp, r));
    QCOMPARE(r.bicim, QByteArray("BMP"));
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstFormBaglama)
#include "tst_formbaglama.moc"
