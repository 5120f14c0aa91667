/*
 * Drives KxDizaynModeli through the calls an editor makes: adding and ordering bands, placing,
 * moving and resizing objects, undo and redo, deleting, moving an object between bands, saving,
 * loading, and refusing to save a template that cannot print. Each test builds a fresh model and
 * reads the outcome back through sayfa(), secim(), seciliNesne() and the change and undo flags.
 * Tests that write files create a TestOrtami before any path is taken from kxRaporKlasoru(). Each
 * test body stands between KX_KORUMALI and KX_KORUMA_SONU.
 */
#include "core/base/kxhata.h"
#include "core/report/dizaynmodeli.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxtest.h"

#include <QSignalSpy>

class TstDizaynModeli : public QObject
{
    Q_OBJECT
private slots:
    // Bands added out of order are kept sorted by type, not by insertion: the page footer added
    // first ends up last, and the group header and footer land on either side of the data band.
    void bantlarSiradaYerAlir() KX_KORUMALI
    {
        KxDizaynModeli m;
        m.bantEkle(KxBantTuru::SayfaAltligi);
        m.bantEkle(KxBantTuru::Veri);
        m.bantEkle(KxBantTuru::RaporBasligi);
        m.bantEkle(KxBantTuru::GrupBasligi);
        m.bantEkle(KxBantTuru::GrupAltligi);
        QList<KxBantTuru> turler;
        for (const KxRaporBandi &b : m.sayfa().bantlar)
            turler << b.tur;
        QCOMPARE(turler,
                 (QList<KxBantTuru>{KxBantTuru::RaporBasligi, KxBantTuru::GrupBasligi, KxBantTuru::Veri,
                                    KxBantTuru::GrupAltligi, KxBantTuru::SayfaAltligi}));
        // A group belongs to the data band, its footer to the group; names are unique.
        QCOMPARE(m.sayfa().bantlar.at(1).veriBandi, QStringLiteral("Veri1"));
        // The footer is tied to the group header by the header's generated name, not by its index.
        QCOMPARE(m.sayfa().bantlar.at(3).grupBandi, m.sayfa().bantlar.at(1).ad);
        // bantEkle returns the index the new band took. A second data band goes after Veri1 at
        // index 2 and before the group footer, so it lands at 3 and pushes the footers down by
        // one.
        QCOMPARE(m.bantEkle(KxBantTuru::Veri), 3);
        QCOMPARE(m.sayfa().bantlar.at(3).ad, QStringLiteral("Veri2"));
    }
    KX_KORUMA_SONU

    void ekleTasiGeriAlKaydet() KX_KORUMALI
    {
        TestOrtami ortam;
        KxDizaynModeli m;
        // Counts raporDegisti emissions over the whole test; the final check only asks for more
        // than five.
        QSignalSpy degisim(&m, &KxDizaynModeli::raporDegisti);
        const int b = m.bantEkle(KxBantTuru::Veri);
        // nesneEkle returns the object's index in its band and selects it, so the later calls can
        // work through seciliNesne().
        const int n = m.nesneEkle(b, KxNesneTuru::Metin, QRectF(10, 2, 40, 5), "[rptSatis.\"UrunAdi\"]");
        QCOMPARE(m.secim(), (KxDizaynModeli::Secim{b, n}));
        // The name is made from the object type and a running number; this is the first text
        // object.
        QCOMPARE(m.seciliNesne()->ad, QStringLiteral("Metin1"));

        // A drag of many small moves is one undo step, and objects stay inside their band.
        m.islemBaslat();
        // Ten 1 mm steps to the right take x from 10 to 20.
        for (int i = 0; i < 10; ++i)
            m.nesneTasi(b, n, QPointF(1, 0));
        // The object already reaches the band's 7 mm bottom (top 2 plus height 5), so the 100 mm
        // downward step leaves its top at 2.
        m.nesneTasi(b, n, QPointF(0, 100));
        m.islemBitir();
        QCOMPARE(m.seciliNesne()->alan, QRectF(20, 2, 40, 5)); // the band grew to 7 mm to hold it
        // A step past the band's left edge stops at 0 instead of going negative.
        m.nesneTasi(b, n, QPointF(-500, 0));
        QCOMPARE(m.seciliNesne()->alan.left(), 0.0);
        // The width is kept and the box is pushed back: 170 + 100 = 270 passes the 190 mm writing
        // width, so x becomes 190 - 100 = 90.
        m.nesneAlaniAta(b, n, QRectF(170, 0, 100, 5));
        QCOMPARE(m.seciliNesne()->alan, QRectF(90, 0, 100, 5)); // 190 mm inside the A4 margins

        // Undo steps come back in reverse order: first the resize (left 0 again), then the
        // leftward move (20, 2), then the whole grouped drag (10, 2) as a single step.
        m.geriAl();
        QCOMPARE(m.seciliNesne()->alan.left(), 0.0);
        m.geriAl();
        QCOMPARE(m.seciliNesne()->alan, QRectF(20, 2, 40, 5));
        m.geriAl();
        QCOMPARE(m.seciliNesne()->alan, QRectF(10, 2, 40, 5));
        // Redo replays the grouped drag as one step again.
        m.yinele();
        QCOMPARE(m.seciliNesne()->alan, QRectF(20, 2, 40, 5));
        // A new edit drops what could be redone.
        KxRaporNesnesi yeni = *m.seciliNesne();
        yeni.format = QStringLiteral(",0.00₺");
        yeni.kalin = true;
        // nesneAta replaces the whole object, format and bold together, as one edit.
        m.nesneAta(b, n, yeni);
        QVERIFY(!m.yinelenebilir());
        QVERIFY(m.degisti());

        // Saving clears the changed flag; a model loaded from the same file compares equal and
        // starts with no undo history.
        const QString yol = kxRaporKlasoru() + "deneme.fr3";
        m.kaydet(yol);
        QVERIFY(!m.degisti());
        KxDizaynModeli okunan;
        okunan.yukle(yol);
        QCOMPARE(okunan.rapor(), m.rapor());
        QVERIFY(!okunan.geriAlinabilir());
        QVERIFY(degisim.count() > 5);
    }
    KX_KORUMA_SONU

    void silmeVeBantlarArasiTasima() KX_KORUMALI
    {
        KxDizaynModeli m;
        const int baslik = m.bantEkle(KxBantTuru::RaporBasligi);
        const int veri = m.bantEkle(KxBantTuru::Veri);
        // A new barcode object comes with a default text, and its band grows to the object's 15 mm
        // height.
        m.nesneEkle(baslik, KxNesneTuru::Barkod, QRectF(0, 0, 40, 15));
        QCOMPARE(m.seciliNesne()->metin, QStringLiteral("8690000000012"));
        QCOMPARE(m.sayfa().bantlar.at(baslik).yukseklik, 15.0); // the band grew to hold it
        // nesneBandaTasi puts the object into the target band at the given box, returns its new
        // index there and moves the selection with it.
        const int n = m.nesneBandaTasi(baslik, 0, veri, QRectF(5, 0, 40, 15));
        QCOMPARE(n, 0);
        QVERIFY(m.sayfa().bantlar.at(baslik).nesneler.isEmpty());
        QCOMPARE(m.sayfa().bantlar.at(veri).nesneler.first().alan.topLeft(), QPointF(5, 0));
        QCOMPARE(m.secim(), (KxDizaynModeli::Secim{veri, 0}));
        // Deleting the selected object keeps its band selected, with object index -1.
        m.seciliyiSil();
        QVERIFY(m.sayfa().bantlar.at(veri).nesneler.isEmpty());
        QCOMPARE(m.secim(), (KxDizaynModeli::Secim{veri, -1}));
        // With only the band selected, the next delete removes the band itself, leaving the report
        // header alone.
        m.seciliyiSil();
        QCOMPARE(m.sayfa().bantlar.size(), 1);
        // Two undos bring back the band and then its object, at the same index as before.
        m.geriAl();
        m.geriAl();
        QCOMPARE(m.sayfa().bantlar.at(veri).nesneler.size(), 1);
    }
    KX_KORUMA_SONU

    // A template that would print blank or lose a section is not written; the one on disk stays, the
    // edit stays open to be put right, and once it is, the save goes through.
    void yazdirilamayanSablonKaydedilmez_data()
    {
        // Each row names one way to break the template and the text the refused save's message
        // must carry right after the fixed prefix.
        QTest::addColumn<QString>("bozulma");
        QTest::addColumn<QString>("neden");
        QTest::newRow("20 mm fişe 999 mm sol kenar")
            << "kenar"
            << "Kenar boşlukları sayfada yazılacak yer bırakmıyor: kağıt 20 mm genişliğinde, sol kenar "
               "999 mm";
        QTest::newRow("birbirinin ana bandı iki bant")
            << "döngü"
            << "\"Veri1\" veri bandı, ana bantları üzerinden kendisinin ana bandı oluyor";
        QTest::newRow("tutarı kenarın dışında bırakan 5 mm sol kenar")
            << "taşan"
            << "Kenar boşluklarının dışına taşan nesneler kesilir ya da hiç yazdırılmaz: Metin1 \"Tutar\". "
               "Kenarlar arasında 14 mm yer var (kağıt 20 mm, sol kenar 5 mm, sağ kenar 1 mm).";
    }
    void yazdirilamayanSablonKaydedilmez() KX_KORUMALI
    {
        QFETCH(QString, bozulma);
        QFETCH(QString, neden);
        TestOrtami ortam;
        const QString yol = kxRaporKlasoru() + "fis.fr3";
        KxDizaynModeli m;
        // A 20 mm roll with 1 mm margins leaves 20 - 1 - 1 = 18 mm to write on.
        KxRaporSayfasi rulo = m.sayfa();
        rulo.genislik = 20;
        rulo.surekli = true;
        rulo.solKenar = rulo.sagKenar = 1;
        m.sayfaAta(rulo);
        const int a = m.bantEkle(KxBantTuru::Veri);
        const int b = m.bantEkle(KxBantTuru::Veri);
        // Object x is counted from the left margin, so 3 + 15 = 18 mm fills the writing width
        // exactly.
        m.nesneEkle(a, KxNesneTuru::Metin, QRectF(3, 0, 15, 5), "Tutar"); // 18 mm: fits exactly
        // This save succeeds and fixes the path that the later kaydet() calls without a path write
        // to; its bytes are kept to show that the refused save leaves them untouched.
        m.kaydet(yol);
        const QByteArray dosya = kxTestDosyasi(yol);

        if (bozulma == "döngü") {
            // Each data band is made the other's master, a loop in which neither would print.
            KxRaporBandi ba = m.sayfa().bantlar.at(a);
            ba.ustBant = m.sayfa().bantlar.at(b).ad;
            m.bantAta(a, ba);
            KxRaporBandi bb = m.sayfa().bantlar.at(b);
            bb.ustBant = m.sayfa().bantlar.at(a).ad;
            m.bantAta(b, bb);
        } else {
            KxRaporSayfasi p = m.sayfa();
            // 999 mm leaves no room at all; 5 mm leaves 20 - 5 - 1 = 14 mm, four short of the
            // object's 18.
            p.solKenar = bozulma == "kenar" ? 999 : 5;
            m.sayfaAta(p);
        }
        try {
            m.kaydet();
            QFAIL("a template that cannot print was saved");
        } catch (const KxHata &h) {
            QVERIFY2(h.mesaj().startsWith("Rapor şablonu kaydedilmedi:\r\n" + neden), qPrintable(h.mesaj()));
        }
        QCOMPARE(kxTestDosyasi(yol), dosya);
        // The refused edit stays in the model, still marked changed.
        QVERIFY(m.degisti());
        // One undo is enough. It reverts the margin change, or in the loop case the second
        // bantAta, which leaves only one band pointing at the other.
        m.geriAl();
        // Now the check passes and the save writes the file.
        m.kaydet();
        QCOMPARE(kxRaporYukle(yol), m.rapor());
    }
    KX_KORUMA_SONU
};

QTEST_MAIN(TstDizaynModeli)
#include "tst_dizaynmodeli.moc"
