/*
 * Checks the picture lists and theme colouring. kxResimTuruIndeksi must map message kinds to list
 * indices, and every mapped picture must exist and be drawn at each list size.
 * KxResimListesi::ekle must fit an added image into its square slot. KxTema::svgyeUygula must
 * rewrite fill and stroke only in theme-named style classes, and pictures loaded from a folder
 * must come out in theme colours.
 */
#include "core/base/resimlistesi.h"
#include "core/base/temarenkleri.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstResimListesi : public QObject
{
    Q_OBJECT

private slots:
    void resimTurleri_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("indeks");
        // Kinds without a picture map to -1, as do values outside the table such as 23 and -1.
        QTest::newRow("0 yok") << 0 << -1;
        QTest::newRow("1 yok") << 1 << -1;
        QTest::newRow("2 giriş yasak") << 2 << 5;
        QTest::newRow("3 hata") << 3 << 3;
        QTest::newRow("4 bilgi") << 4 << 2;
        QTest::newRow("5 başarı") << 5 << 1;
        QTest::newRow("6 soru") << 6 << 0;
        QTest::newRow("7 uyarı") << 7 << 4;
        QTest::newRow("10 yıldız") << 10 << 14;
        QTest::newRow("18 turuncu çarpı") << 18 << 16;
        QTest::newRow("19 çıkış") << 19 << 25;
        QTest::newRow("20 beğen") << 20 << 21;
        QTest::newRow("22 telefon") << 22 << 27;
        QTest::newRow("23 yok") << 23 << -1;
        QTest::newRow("-1 yok") << -1 << -1;
    }
    void resimTurleri()
    {
        QFETCH(int, tur);
        QFETCH(int, indeks);
        QCOMPARE(kxResimTuruIndeksi(tur), indeks);
    }

    // Every picture a message kind names is there, at each list's size, and drawn (not blank).
    void herTurunResmiVar()
    {
        // Each kind from 2 to 22 must give a square image of the list's size, with a transparent
        // top-left pixel and more than a tenth of its pixels over half opaque; at 32 px that means
        // over 102 of 1024.
        for (KxResimListesi *liste : {&Img32(), &Img64(), &Img128()}) {
            for (int tur = 2; tur <= 22; ++tur) {
                const QImage resim = liste->resim(kxResimTuruIndeksi(tur));
                QVERIFY2(!resim.isNull(),
                         qPrintable(QStringLiteral("tür %1, %2 px").arg(tur).arg(liste->boyut())));
                QCOMPARE(resim.size(), QSize(liste->boyut(), liste->boyut()));
                QVERIFY(resim.hasAlphaChannel());
                QCOMPARE(resim.pixelColor(0, 0).alpha(), 0);
                int dolu = 0;
                for (int y = 0; y < resim.height(); ++y)
                    for (int x = 0; x < resim.width(); ++x)
                        dolu += resim.pixelColor(x, y).alpha() > 128;
                QVERIFY(dolu > resim.width() * resim.height() / 10);
            }
        }
        // 28 pictures, one past the highest index in the table above, 27.
        QCOMPARE(Img128().sayi(), 28);
    }

    void eksikVeEklenen()
    {
        KxResimListesi liste(16, QStringLiteral(":/yok"));
        // A missing folder gives an empty list whose lookups return null images rather than
        // failing.
        QCOMPARE(liste.sayi(), 0);
        QVERIFY(liste.resim(3).isNull());
        QVERIFY(liste.ikon(3).isNull());
        QImage kirmizi(40, 20, QImage::Format_ARGB32);
        kirmizi.fill(Qt::red);
        liste.ekle(3, kirmizi);
        // Adding at index 3 to an empty list raises the count to 4.
        QCOMPARE(liste.sayi(), 4);
        QCOMPARE(liste.resim(3).size(), QSize(16, 16));
        // Kept in proportion and centred: the top rows stay transparent.
        QCOMPARE(liste.resim(3).pixelColor(8, 0).alpha(), 0);
        // The 40 x 20 image scales to 16 x 8, filling rows 4 to 11, so row 8 is red.
        QCOMPARE(liste.resim(3).pixelColor(8, 8), QColor(Qt::red));
    }

    // A picture's theme classes take the theme's colours, fill and stroke alike, whatever the file shows
    // without the theme; everything else in it stays as written.
    void svgTemaRenkleri_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("stilsiz") << QByteArray("<svg><rect fill='#193d52'/></svg>")
                                 << QByteArray("<svg><rect fill='#193d52'/></svg>");
        QTest::newRow("tema sınıfı") << QByteArray("<svg><style>.koyuMavi { fill: #000 }</style></svg>")
                                     << QByteArray("<svg><style>.koyuMavi { fill: #193d52 }</style></svg>");
        // Both fill and stroke of a theme class are replaced; celikMavi's stroke already holds the
        // value expected and stays.
        QTest::newRow("dolgu ve çizgi")
            << QByteArray("<svg><style type='text/css'>.parlakMavi{fill:#010203;stroke:#aabbcc}"
                          ".celikMavi { stroke: #5383a6 }</style></svg>")
            << QByteArray("<svg><style type='text/css'>.parlakMavi{fill:#06a9e3;stroke:#06a9e3}"
                          ".celikMavi { stroke: #5383a6 }</style></svg>");
        QTest::newRow("temada olmayan ve sınıfsız kurallar")
            << QByteArray("<svg><style>.kobalt { fill: #0047ab } rect { fill: #123456 }"
                          " .koyuMavi { fill: #fff }</style><rect fill='#fff'/></svg>")
            << QByteArray("<svg><style>.kobalt { fill: #0047ab } rect { fill: #123456 }"
                          " .koyuMavi { fill: #193d52 }</style><rect fill='#fff'/></svg>");
        // Every style element is rewritten, not only the first.
        QTest::newRow("iki stil öğesi")
            << QByteArray(
                   "<svg><style>.koyuMavi{fill:#000}</style><g/><style>.celikMavi{fill:#000}</style></svg>")
            << QByteArray("<svg><style>.koyuMavi{fill:#193d52}</style><g/><style>.celikMavi{fill:#5383a6}</"
                          "style></svg>");
    }
    void svgTemaRenkleri()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, beklenen);
        // Only the row naming kobalt, which the theme lacks, expects this warning; that row also
        // fails if the warning is never emitted.
        if (QByteArray(QTest::currentDataTag()).startsWith("temada olmayan"))
            QTest::ignoreMessage(QtWarningMsg,
                                 "An SVG picture names the colour kobalt, which the theme does not hold");
        QCOMPARE(KxTema::svgyeUygula(svg), beklenen);
    }

    // The lists draw a picture in the theme's colours, not in those its file shows without the theme;
    // the program's own pictures show the theme colours they name.
    void resimlerTemayiIzler()
    {
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        // liste.resim(4) below reads this file, so the number in its name gives its index.
        QFile dosya(klasor.filePath(QStringLiteral("04-kare.svg")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
                    "<style>.kirmiziTuruncu { fill: #000000 } .celikMavi { stroke: #000000 }</style>"
                    "<rect x='0' y='0' width='16' height='8' class='kirmiziTuruncu'/>"
                    "<g class='celikMavi'><path d='M0 12 H16' stroke-width='4'/></g></svg>");
        dosya.close();
        KxResimListesi liste(16, klasor.path());
        const QImage resim = liste.resim(4);
        QVERIFY(!resim.isNull());
        // (8, 3) lies in the rectangle covering rows 0 to 7, and (8, 12) lies on the 4-wide stroke
        // at y 12, so both colours must come from the theme, not from the file's black.
        QCOMPARE(resim.pixelColor(8, 3), KxTema::renk(u"kirmiziTuruncu"));
        QCOMPARE(resim.pixelColor(8, 12), KxTema::renk(u"celikMavi"));

        // Spot checks of the program's own pictures at fixed pixels against the theme colours they
        // name.
        QCOMPARE(Img128().resim(7).pixelColor(30, 20), KxTema::renk(u"koyuMavi"));
        QCOMPARE(Img128().resim(7).pixelColor(30, 110), KxTema::renk(u"parlakMavi"));
        QCOMPARE(Img64().resim(98).pixelColor(10, 50), KxTema::renk(u"celikMavi"));
        QCOMPARE(Img64().resim(95).pixelColor(12, 36), KxTema::renk(u"parlakMavi"));
    }
};

QTEST_MAIN(TstResimListesi)
#include "tst_resimlistesi.moc"
