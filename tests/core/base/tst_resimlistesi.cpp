#include "core/base/resimlistesi.h"

#include <QTest>

class TstResimListesi : public QObject
{
    Q_OBJECT

private slots:
    void resimTurleri_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("indeks");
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
        QCOMPARE(Img128().sayi(), 28);
    }

    void eksikVeEklenen()
    {
        KxResimListesi liste(16, QStringLiteral(":/yok"));
        QCOMPARE(liste.sayi(), 0);
        QVERIFY(liste.resim(3).isNull());
        QVERIFY(liste.ikon(3).isNull());
        QImage kirmizi(40, 20, QImage::Format_ARGB32);
        kirmizi.fill(Qt::red);
        liste.ekle(3, kirmizi);
        QCOMPARE(liste.sayi(), 4);
        QCOMPARE(liste.resim(3).size(), QSize(16, 16));
        // Kept in proportion and centred: the top rows stay transparent.
        QCOMPARE(liste.resim(3).pixelColor(8, 0).alpha(), 0);
        QCOMPARE(liste.resim(3).pixelColor(8, 8), QColor(Qt::red));
    }
};

QTEST_MAIN(TstResimListesi)
#include "tst_resimlistesi.moc"
