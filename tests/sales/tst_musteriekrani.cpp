/*
 * Tests the customer-facing sales display TDovrakMusteriEkrani. The pure decisions, which monitor
 * to use and which slide comes next, are checked with made-up monitor lists and picture folders.
 * The window itself is checked through the Kasa fixture: a test database with one product, a sales
 * screen in a new sale, and the customer screen opened over it. The tests call the screen's timer
 * slots directly instead of waiting, and read its state back through child object names. Dialogs
 * go through DiyalogKancasi with answers set in advance, and window tests end by asserting that no
 * unexpected question was asked.
 */
#include "core/base/kxdurum.h"
#include "core/db/kxsorgu.h"
#include "core/db/verimodeli.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxuygulama.h"
#include "sales/musteriekrani.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

namespace {

// The settings key, in the "GRID" section, under which the customer grid's layout is stored; the
// tests read it back directly.
const QString gridAnahtari = QStringLiteral("Müşteri Satış Gösterge Ekranı_gSatisHrMDBTableView1");
// The total label holds rich text with this empty centred paragraph after the amount, so expected
// texts append it.
const QString paragraf = QStringLiteral("<P align=\"center\"></P>");

// Made-up monitors; the till stands on `kasa`.
QList<KxMonitor> monitorler(const QList<QRect> &alanlar, int birincil, int kasa)
{
    QList<KxMonitor> liste;
    for (int i = 0; i < alanlar.size(); ++i)
        liste.append({alanlar.at(i), i == birincil, i == kasa});
    return liste;
}

void resimYaz(const QString &klasor, const QString &ad, const QColor &renk)
{
    // A solid 40×30 picture; the slide test reads its centre pixel (20,15) to tell which file is
    // showing.
    QImage resim(40, 30, QImage::Format_RGB32);
    resim.fill(renk);
    QVERIFY(resim.save(klasor + ad));
}

// The signed-in sales screen with an empty basket, a product with barcode "1", and the customer
// screen opened over it as the sales screen opens it.
struct Kasa
{
    // Members are built in declaration order, so the database exists before the sales screen is
    // constructed.
    TestVeritabani db{KxMotor::SQLite};
    TSatisEkrani ekran;
    QLineEdit *eBarkod = nullptr;
    // A QPointer, so the destructor and the tests see null once the screen deletes itself, as
    // after Escape.
    QPointer<TDovrakMusteriEkrani> musteri;

    Kasa()
    {
        KxSorgu s;
        s.sqlAta(
            "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Goster) VALUES ('Ayran', 12.5, '1', 'E')");
        s.calistir();
        ekran.show();
        ekran.satisSayfasiniGoster();
        kxBaslangicModuAta(false);
        ekran.actYeniSatisExecute();
        // Activating the sales screen and focusing the barcode field gives okut and the focus test
        // their starting point.
        QApplication::setActiveWindow(&ekran);
        eBarkod = ekran.findChild<QLineEdit *>("eBarkod");
        eBarkod->setFocus();
    }
    // Deleting a null pointer does nothing, so a screen that already freed itself is fine.
    ~Kasa() { delete musteri.data(); }
    TDovrakMusteriEkrani *ac()
    {
        musteri = kxFormGoster<TDovrakMusteriEkrani>(0, false);
        // The screen is hung on the sales screen, so sales changes reach it the same way they do
        // when the sales screen opens it.
        ekran.DovrakMusteriEkrani = musteri.data();
        return musteri;
    }
    void okut(const QString &barkod)
    {
        // Focus is set again before each scan because the customer screen may have taken it.
        eBarkod->setFocus();
        QTest::keyClicks(eBarkod, barkod);
        QTest::keyClick(eBarkod, Qt::Key_Return);
    }
    QString sayfa() const
    {
        // The page name tells what the screen shows: "tsAna" is the basket and "tsSlider" the
        // slides.
        return musteri->findChild<QStackedWidget *>("pgAna")->currentWidget()->objectName();
    }
    QTimer *zamanlayici(const char *ad) const { return musteri->findChild<QTimer *>(ad); }
};

} // namespace

class TstMusteriEkrani : public QObject
{
    Q_OBJECT

private slots:
    // Clears the multi-combo state left by each test, so the next one starts fresh.
    void cleanup() { kxMultiComboDurumuTemizle(); }
    void monitorSecimi_data();
    void monitorSecimi();
    void slaytSirasi();
    void slaytKlasoruYokVeyaBos();
    void resimsizSepetSayfasi();
    void slaytVeSepetSirayla();
    void toplamVeAltBilgi();
    void gridAyariAnahtari();
    void odakBirKezDoner();
    void pencereYerlesimi();
    void tekMonitordeNedenSoyler();
    void kisayollar();
};

void TstMusteriEkrani::monitorSecimi_data()
{
    QTest::addColumn<QList<QRect>>("alanlar");
    QTest::addColumn<int>("birincil");
    QTest::addColumn<int>("kasa");
    QTest::addColumn<bool>("gorunuyor");
    QTest::addColumn<QRect>("alan");
    QTest::addColumn<int>("karar");
    QTest::addColumn<QRect>("hedef");

    // a, b and c sit side by side horizontally.
    const QRect a(0, 0, 1280, 1024), b(1280, 0, 800, 600), c(2080, 0, 1024, 768);
    // Two separate X screens: both start at 0,0.
    const QRect x0(0, 0, 1024, 768), x1(0, 0, 800, 600);
    const int gizle = int(KxKonumKarari::Gizle), tasi = int(KxKonumKarari::Tasi),
              kal = int(KxKonumKarari::Kal);
    // With no monitors, the window is hidden and no monitor is chosen.
    QTest::newRow("monitör yok") << QList<QRect>{} << -1 << -1 << true << a << gizle << QRect();
    QTest::newRow("tek monitör") << QList<QRect>{a} << 0 << 0 << true << a << gizle << QRect();
    // A hidden window with an empty rectangle is moved onto the non-till monitor.
    QTest::newRow("gizliyken yerleşir") << QList<QRect>{a, b} << 0 << 0 << false << QRect() << tasi << b;
    QTest::newRow("kasa ilkinde: ikincisi") << QList<QRect>{a, b} << 0 << 0 << true << a << tasi << b;
    QTest::newRow("kasa ikincide: ilki") << QList<QRect>{a, b} << 0 << 1 << true << b << tasi << a;
    QTest::newRow("üç monitör") << QList<QRect>{a, b, c} << 0 << 0 << true << a << tasi << b;
    // The till is on b and a is primary, so c is chosen here, away from both.
    QTest::newRow("kasa birincil değil") << QList<QRect>{b, c, a} << 2 << 0 << true << a << tasi << c;
    // A window already covering the chosen monitor is left where it is.
    QTest::newRow("zaten yerinde") << QList<QRect>{a, b} << 0 << 0 << true << b << kal << b;
    // Both X screens start at 0,0, yet the window still moves, so the shared origin does not count
    // as being in place.
    QTest::newRow("ayrı X ekranları") << QList<QRect>{x0, x1} << 0 << 0 << true << x0 << tasi << x1;
}

void TstMusteriEkrani::monitorSecimi() KX_KORUMALI
{
    QFETCH(QList<QRect>, alanlar);
    QFETCH(int, birincil);
    QFETCH(int, kasa);
    QFETCH(bool, gorunuyor);
    QFETCH(QRect, alan);
    QFETCH(int, karar);
    QFETCH(QRect, hedef);
    const QList<KxMonitor> liste = monitorler(alanlar, birincil, kasa);
    QCOMPARE(int(kxKonumKarari(liste, gorunuyor, alan)), karar);
    const std::optional<int> secilen = kxMusteriMonitoru(liste);
    QCOMPARE(secilen ? liste.at(*secilen).alan : QRect(), hedef);
    // Whatever the layout, the customer's monitor is never the till's.
    QVERIFY(!secilen || !liste.at(*secilen).kasaninki);
}
KX_KORUMA_SONU

void TstMusteriEkrani::slaytSirasi() KX_KORUMALI
{
    TestOrtami ortam;
    const QString klasor = kxHariciEkranResimKlasoru();
    // Empty files are enough for the listing. The .txt file is left out, and the order ignores
    // case: a, B, c, d.
    for (const char *ad : {"c.bmp", "a.png", "B.JPG", "notlar.txt", "d.jpeg"})
        QFile(klasor + ad).open(QIODevice::WriteOnly);
    KxSlaytListesi liste;
    liste.oku(klasor);
    QCOMPARE(liste.dosyalar(), (QStringList{"a.png", "B.JPG", "c.bmp", "d.jpeg"}));

    // Maps one step to the picture's file name, or to "sepet" when the basket is shown instead.
    auto adim = [&](bool aktif, int satirlar) {
        const KxSlaytAdimi a = kxSlaytAdimi(liste, aktif, satirlar);
        return a.slayt ? QFileInfo(a.resim).fileName() : QStringLiteral("sepet");
    };
    QCOMPARE(adim(false, 0), QString("a.png"));
    QCOMPARE(adim(false, 0), QString("B.JPG"));
    // A basket with rows, or the window being the active one, shows the basket and keeps the place.
    QCOMPARE(adim(false, 2), QString("sepet"));
    QCOMPARE(adim(true, 0), QString("sepet"));
    QCOMPARE(adim(false, 0), QString("c.bmp"));
    // A picture deleted after the listing is passed over; the sequence still moves on and wraps.
    QVERIFY(QFile::remove(klasor + "d.jpeg"));
    // The step for the deleted d.jpeg still counts as a slide, but with an empty path, and the
    // next step wraps to a.png.
    const KxSlaytAdimi gitti = kxSlaytAdimi(liste, false, 0);
    QVERIFY(gitti.slayt);
    QVERIFY(gitti.resim.isEmpty());
    QCOMPARE(adim(false, 0), QString("a.png"));
}
KX_KORUMA_SONU

void TstMusteriEkrani::slaytKlasoruYokVeyaBos() KX_KORUMALI
{
    TestOrtami ortam;
    KxSlaytListesi liste;
    liste.oku(kxHariciEkranResimKlasoru());
    QVERIFY(liste.bos());
    // A missing folder gives an empty list and never a slide step.
    QVERIFY(!kxSlaytAdimi(liste, false, 0).slayt);
    QFile(kxHariciEkranResimKlasoru() + "a.png").open(QIODevice::WriteOnly);
    liste.oku(kxHariciEkranResimKlasoru());
    // The folder is removed after a.png was listed, and the step then gives no slide although the
    // list still names a file.
    QVERIFY(QDir(kxHariciEkranResimKlasoru()).removeRecursively());
    QVERIFY(!kxSlaytAdimi(liste, false, 0).slayt);
}
KX_KORUMA_SONU

void TstMusteriEkrani::resimsizSepetSayfasi() KX_KORUMALI
{
    Kasa k;
    TDovrakMusteriEkrani *m = k.ac();
    QVERIFY(m->isVisible());
    QCOMPARE(m->windowTitle(), QString("Müşteri Satış Gösterge Ekranı"));
    // With no pictures, the slide timer stays idle while the focus timer (1 s) and the placement
    // timer (3 s) run.
    QVERIFY(!k.zamanlayici("Timer1")->isActive());
    QVERIFY(k.zamanlayici("Timer2")->isActive());
    QCOMPARE(k.zamanlayici("Timer2")->interval(), 1000);
    QVERIFY(k.zamanlayici("tmrKonumuGetir")->isActive());
    QCOMPARE(k.zamanlayici("tmrKonumuGetir")->interval(), 3000);
    m->Timer1Timer();
    QCOMPARE(k.sayfa(), QString("tsAna"));
    // The empty basket shows "0.00" with a dot, unlike the locale-formatted totals shown once the
    // basket has rows.
    QCOMPARE(m->findChild<QLabel *>("lblAltToplam")->text(), "0.00" + paragraf);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::slaytVeSepetSirayla() KX_KORUMALI
{
    Kasa k;
    const QString klasor = kxHariciEkranResimKlasoru();
    resimYaz(klasor, "a.png", Qt::red);
    resimYaz(klasor, "b.jpg", Qt::green);
    resimYaz(klasor, "c.bmp", Qt::blue);
    TDovrakMusteriEkrani *m = k.ac();
    // The sales screen is reactivated because opening the customer screen may have activated it,
    // and slides only advance while it is not active.
    QApplication::setActiveWindow(&k.ekran);
    QVERIFY(k.zamanlayici("Timer1")->isActive());
    QCOMPARE(k.zamanlayici("Timer1")->interval(), 2000);

    auto slayt = [&] {
        m->Timer1Timer();
        if (k.sayfa() != "tsSlider")
            return k.sayfa();
        const QColor renk = m->slaytResmi().pixelColor(20, 15);
        return renk.red() > 200     ? QString("kırmızı")
               : renk.green() > 200 ? QString("yeşil")
                                    : QString("mavi");
    };
    QCOMPARE(slayt(), QString("kırmızı"));
    QCOMPARE(slayt(), QString("yeşil"));
    k.okut("1");
    QCOMPARE(k.ekran.memSatisHr()->kayitSayisi(), 1);
    // After the scan, the basket has a row, so the tick shows the basket page instead of a slide.
    QCOMPARE(slayt(), QString("tsAna"));
    // The answer confirms cancelling the sale. The new sale empties the basket, and the slides
    // resume at blue, where they stopped.
    DiyalogKancasi::cevapla("EVET"); // cancel the sale in progress
    k.ekran.actYeniSatisExecute();
    QApplication::setActiveWindow(&k.ekran); // the platform may have activated the new window meanwhile
    QCOMPARE(slayt(), QString("mavi"));
    QCOMPARE(slayt(), QString("kırmızı"));
    // Touching the customer screen makes it the active window: the basket shows, even empty.
    QApplication::setActiveWindow(m);
    QCOMPARE(slayt(), QString("tsAna"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::toplamVeAltBilgi() KX_KORUMALI
{
    Kasa k;
    TDovrakMusteriEkrani *m = k.ac();
    auto *toplam = m->findChild<QLabel *>("lblAltToplam");
    QCOMPARE(toplam->textFormat(), Qt::RichText);
    k.okut("1");
    k.okut("1");
    // Two scans of the 12,50 product give 25,00, and the label text matches the sales screen's own
    // total text.
    QCOMPARE(toplam->text(), k.ekran.genelToplamMetni() + paragraf);
    QCOMPARE(toplam->text(), "25,00₺" + paragraf);
    // Both scans merged into one row with quantity 2, so the footer counts one row.
    QCOMPARE(m->altBilgiMetni(SatisSepeti::UrunAdi), QString("Satır Sayısı : 1"));
    QCOMPARE(m->altBilgiMetni(SatisSepeti::Miktari), QString("2"));
    QCOMPARE(m->altBilgiMetni(SatisSepeti::Tutari), QString("25,00₺"));

    // The basket grid shows the shared basket with its captions and formats, the keys hidden.
    auto *grid = m->findChild<QTableView *>("gridSatisHrM");
    // The grid shows the sales screen's basket model itself, not a separate model.
    QCOMPARE(grid->model(), static_cast<QAbstractItemModel *>(k.ekran.memSatisHr()));
    QVERIFY(grid->isColumnHidden(SatisSepeti::RecId));
    QVERIFY(grid->isColumnHidden(SatisSepeti::UrunID));
    QCOMPARE(grid->model()->headerData(SatisSepeti::Miktari, Qt::Horizontal).toString(), QString("Miktarı"));
    QCOMPARE(grid->model()->index(0, SatisSepeti::Fiyati).data().toString(), QString("12,50₺"));
    QCOMPARE(grid->font().pixelSize(), 40);
    // A weighed quantity counts whole in the footer's sum, never rounded to a whole number.
    k.okut("0,25*1");
    QCOMPARE(m->altBilgiMetni(SatisSepeti::Miktari), QString("2,25"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::gridAyariAnahtari() KX_KORUMALI
{
    Kasa k;
    // The stored layout is a row height, "GrdRH", followed by column=width pairs in display order.
    // The unknown name "Yok" is dropped from what is saved later.
    kxAyarYaz(gridAnahtari, "GrdRH=70|Tutari=210|UrunAdi=300|Yok=5|Miktari=120", "GRID");
    TDovrakMusteriEkrani *m = k.ac();
    auto *grid = m->findChild<QTableView *>("gridSatisHrM");
    QHeaderView *baslik = grid->horizontalHeader();
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 70);
    QCOMPARE(baslik->logicalIndex(0), int(SatisSepeti::Tutari));
    QCOMPARE(baslik->logicalIndex(1), int(SatisSepeti::UrunAdi));
    QCOMPARE(baslik->logicalIndex(3), int(SatisSepeti::Miktari));
    QCOMPARE(baslik->sectionSize(SatisSepeti::Tutari), 210);

    // A double click on the total saves the layout and says so; closing saves it too.
    baslik->resizeSection(SatisSepeti::Fiyati, 160);
    DiyalogKancasi::cevapla("TAMAM");
    QTest::mouseDClick(m->findChild<QLabel *>("lblAltToplam"), Qt::LeftButton);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Liste ayarı kaydedildi."));
    // The saved string lists the columns in display order with their current widths, including
    // hidden RecId and UrunID and the columns the stored layout did not name.
    QCOMPARE(kxAyarOku(gridAnahtari, "", "GRID"),
             QString("GrdRH=70|Tutari=210|UrunAdi=%1|RecId=%2|Miktari=120|UrunID=%3|Fiyati=160")
                 .arg(baslik->sectionSize(SatisSepeti::UrunAdi))
                 .arg(baslik->sectionSize(SatisSepeti::RecId))
                 .arg(baslik->sectionSize(SatisSepeti::UrunID)));
    baslik->resizeSection(SatisSepeti::Fiyati, 170);
    // Closing saves the layout again, so the new width 170 replaces 160.
    m->close();
    QVERIFY(kxAyarOku(gridAnahtari, "", "GRID").endsWith("|Fiyati=170"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::odakBirKezDoner() KX_KORUMALI
{
    Kasa k;
    TDovrakMusteriEkrani *m = k.ac();
    QApplication::setActiveWindow(m);
    // IlkAcilis is set on the first opening. The first focus tick stops its timer, clears the flag
    // and returns focus to the barcode field.
    QVERIFY(m->IlkAcilis);
    m->Timer2Timer();
    QVERIFY(!k.zamanlayici("Timer2")->isActive());
    QVERIFY(!m->IlkAcilis);
    QTRY_VERIFY(k.eBarkod->hasFocus());

    // Shown again by the placement tick: the timer runs once more but leaves the focus alone.
    m->hide();
    m->show();
    QApplication::setActiveWindow(m);
    QVERIFY(k.zamanlayici("Timer2")->isActive());
    m->Timer2Timer();
    QCoreApplication::processEvents();
    QVERIFY(!k.eBarkod->hasFocus());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::pencereYerlesimi() KX_KORUMALI
{
    Kasa k;
    TDovrakMusteriEkrani *m = k.ac();
    const QRect birincil(0, 0, 1280, 1024), ikinci(1280, 0, 800, 600);
    // With only the till's monitor, the window is hidden.
    m->konumuAyarla(monitorler({birincil}, 0, 0));
    QVERIFY(m->isHidden());
    // A second monitor appears: the window covers it at once, never the till's monitor first.
    m->konumuAyarla(monitorler({birincil, ikinci}, 0, 0));
    QVERIFY(m->isVisible());
    QCOMPARE(m->geometry(), ikinci);
    // A repeated call with the same layout keeps the geometry unchanged.
    m->konumuAyarla(monitorler({birincil, ikinci}, 0, 0));
    QCOMPARE(m->geometry(), ikinci);
    // This machine has one monitor: the real tick hides the window.
    if (QGuiApplication::screens().size() == 1) {
        m->tmrKonumuGetirTimer();
        QVERIFY(m->isHidden());
        // Opened by the till with one monitor, it never shows at all, yet follows the total.
        k.ekran.DovrakMusteriEkrani = nullptr;
        delete m;
        k.ekran.musteriEkraniniAc();
        QVERIFY(k.ekran.DovrakMusteriEkrani);
        QVERIFY(k.ekran.DovrakMusteriEkrani->isHidden());
        // Never shown, not even for a moment: no window was made for it.
        QVERIFY(!k.ekran.DovrakMusteriEkrani->testAttribute(Qt::WA_WState_Created));
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// "Müşteri Ekranı Aç" with the till's monitor alone says why nothing shows; closing it says nothing.
void TstMusteriEkrani::tekMonitordeNedenSoyler() KX_KORUMALI
{
    Kasa k;
    if (QGuiApplication::screens().size() != 1)
        QSKIP("the offscreen platform has one screen");
    auto *oge = k.ekran.findChild<QAction *>(QStringLiteral("MteriEkran1"));
    QCOMPARE(oge->text(), QString("Müşteri Ekranı Aç"));
    oge->trigger();
    // The first trigger records a balloon whose text is kxTekMonitorMetni, and the screen stays
    // hidden.
    QVERIFY(!DiyalogKancasi::sorulanlar().isEmpty());
    const DiyalogKaydi balon = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(balon.tur, QString("balon"));
    QCOMPARE(balon.metin, kxTekMonitorMetni());
    QVERIFY(k.ekran.DovrakMusteriEkrani->isHidden());
    // The second trigger closes the screen: the caption stays "Müşteri Ekranı Aç" and no new
    // dialog is recorded.
    const auto sayi = DiyalogKancasi::sorulanlar().size();
    oge->trigger();
    QCOMPARE(oge->text(), QString("Müşteri Ekranı Aç"));
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), sayi);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstMusteriEkrani::kisayollar() KX_KORUMALI
{
    Kasa k;
    TDovrakMusteriEkrani *m = k.ac();
    QApplication::setActiveWindow(m);
    // F1 shows a balloon starting with the ideal size for slide pictures.
    QTest::keyClick(m, Qt::Key_F1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.startsWith("Kayan resimler için ideal boyut "));

    // Escape clears the sales screen's pointer and saves the grid layout. The window frees itself
    // later, which is why QTRY waits for it.
    QTest::keyClick(m, Qt::Key_Escape);
    QVERIFY(k.ekran.DovrakMusteriEkrani.isNull());
    QTRY_VERIFY(k.musteri.isNull()); // it frees itself
    QVERIFY(kxAyarOku(gridAnahtari, "", "GRID").startsWith("GrdRH="));

    // An empty settings file is written so that Ctrl+Delete has something to remove. That key
    // removes the file and closes the screen.
    QFile ayarlar(TDovrakMusteriEkrani::ayarDosyasi());
    QVERIFY(ayarlar.open(QIODevice::WriteOnly));
    ayarlar.close();
    m = k.ac();
    QApplication::setActiveWindow(m);
    QTest::keyClick(m, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!QFile::exists(TDovrakMusteriEkrani::ayarDosyasi()));
    QVERIFY(k.ekran.DovrakMusteriEkrani.isNull());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    // The program's own KxUygulama serves as the application object and is built before the test
    // object, instead of coming from a QTEST main macro.
    KxUygulama uygulama(argc, argv);
    TstMusteriEkrani test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_musteriekrani.moc"
