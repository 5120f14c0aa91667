/*
 * Tests the keypad dialog TDovrakMiktar and kxSayiGirisi. bas clicks a key by its caption, or by
 * object name for keys without text. Data rows check the entry rules for quantities and money, a
 * seeded random run checks that money never goes below kuruş, and separate slots cover password
 * mode, the closing keys, the dialog hook and refusal above the limits. The modal tests post a
 * single-shot lambda that drives the real dialog from inside kxSayiGirisi's loop. A scope guard
 * closes the dialog so a failed check cannot hang the run.
 */
#include "core/ui/dovrakmiktar.h"
#include "core/ui/kxbalon.h"
#include "core/ui/kxmesajformu.h"
#include "tests/support/kxtest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Presses one key of the keypad as a finger would: a caption ("7", "0,50", "00", ",") or the name of a
// picture key ("geriAl", "sil", "temizle").
void bas(TDovrakMiktar &d, const QString &tus)
{
    // Picture keys have no caption, so they are found by object name through kontrol.
    static const QHash<QString, QString> resimliler = {
        {QStringLiteral("geriAl"), QStringLiteral("AdvGlowButton6")},
        {QStringLiteral("sil"), QStringLiteral("AdvGlowButton7")},
        {QStringLiteral("temizle"), QStringLiteral("AdvGlowButton19")},
        {QStringLiteral("tamam"), QStringLiteral("btnOk")},
        {QStringLiteral("kapat"), QStringLiteral("btnKapat")}};
    QPushButton *b = nullptr;
    if (resimliler.contains(tus)) {
        b = qobject_cast<QPushButton *>(d.kontrol(resimliler.value(tus)));
    } else {
        // For a caption, the last child button with exactly that text wins.
        for (QPushButton *p : d.findChildren<QPushButton *>())
            if (p->text() == tus)
                b = p;
    }
    QVERIFY2(b, qPrintable(tus));
    // A hidden key fails the test rather than being clicked.
    QVERIFY2(b->isVisible(), qPrintable(tus));
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TstDovrakMiktar : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale gives the decimal comma, the dot for thousands and the ₺ seen in the
    // expected texts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void tuslar_data();
    void tuslar();
    void paraHicbirTustaKurustanIncelmez();
    void hazirDegerTurkceOkunur();
    void sifreKipi();
    void kapanis_data();
    void kapanis();
    void kanca_data();
    void kanca();
    void sinirUstuReddedilir_data();
    void sinirUstuReddedilir();
};

void TstDovrakMiktar::tuslar_data()
{
    QTest::addColumn<bool>("para");
    QTest::addColumn<double>("ilk");
    QTest::addColumn<QStringList>("tuslar");
    QTest::addColumn<double>("beklenen");
    QTest::addColumn<QString>("metin");
    // The first preset replaces the initial 3, giving 0,5. Every later preset adds to the value:
    // 0,5 + 1 = 1,5.
    QTest::newRow("ilk hazır değer yerine geçer") << false << 3.0 << QStringList{"0,50"} << 0.5 << "0,5";
    QTest::newRow("sonraki ekler") << false << 3.0 << QStringList{"0,50", "1,00"} << 1.5 << "1,5";
    // geriAl takes back the last preset. Doing it twice gives 0, not a negative value, and without
    // any preset the 3 stays.
    QTest::newRow("geri al") << false << 3.0 << QStringList{"0,50", "1,00", "geriAl"} << 0.5 << "0,5";
    QTest::newRow("geri al sıfırın altına inmez")
        << false << 3.0 << QStringList{"0,50", "1,00", "geriAl", "geriAl"} << 0.0 << "0";
    QTest::newRow("hazır değer yokken geri al") << false << 3.0 << QStringList{"geriAl"} << 3.0 << "3";
    // Typed digits replace the initial value, and a preset then adds to them: 5 + 2 = 7.
    QTest::newRow("yazılana hazır değer eklenir") << false << 3.0 << QStringList{"5", "2,00"} << 7.0 << "7";
    QTest::newRow("ilk rakam değeri değiştirir")
        << false << 3.0 << QStringList{"1", "2", ",", "5"} << 12.5 << "12,5";
    QTest::newRow("baştaki sıfır düşer") << false << 0.0 << QStringList{"0", "7"} << 7.0 << "7";
    // A second comma is ignored: ", 5 , 2" gives 0,52.
    QTest::newRow("tek virgül") << false << 0.0 << QStringList{",", "5", ",", "2"} << 0.52 << "0,52";
    QTest::newRow("en çok üç ondalık")
        << false << 0.0 << QStringList{"1", ",", "2", "3", "4", "5"} << 1.234 << "1,234";
    QTest::newRow("geri sil") << false << 3.0 << QStringList{"1", "2", ",", "5", "sil"} << 12.0 << "12,";
    QTest::newRow("temizle") << false << 3.0 << QStringList{"4", "temizle"} << 0.0 << "0";
    // "00" appends two zeros to 1234. The text shows a thousands dot: 123.400.
    QTest::newRow("binlik ayırıcı") << false << 0.0 << QStringList{"1", "2", "3", "4", "00"} << 123400.0
                                    << "123.400";
    // Money is shown with two decimals and ₺. While typing, only the digits typed are shown, as in
    // "25,5₺".
    QTest::newRow("para biçimi") << true << 1234.5 << QStringList() << 1234.5 << "1.234,50₺";
    QTest::newRow("parada yazarken") << true << 1234.5 << QStringList{"2", "5", ",", "5"} << 25.5 << "25,5₺";
    // Two 0,25 presets: the first replaces 10 and the second adds, giving 0,50₺.
    QTest::newRow("parada hazır değer") << true << 10.0 << QStringList{"0,25", "0,25"} << 0.5 << "0,50₺";
    // After the clear key the next digits make a new amount: 2 then 5 is 25, never 0,002 and 0,0025.
    QTest::newRow("parada temizle sonra yazılır")
        << true << 12.5 << QStringList{"temizle", "2", "5"} << 25.0 << "25₺";
    QTest::newRow("parada temizle sonra 10")
        << true << 12.5 << QStringList{"temizle", "1", "0"} << 10.0 << "10₺";
    QTest::newRow("miktarda temizle sonra yazılır")
        << false << 1.5 << QStringList{"temizle", "2", "5"} << 25.0 << "25";
    QTest::newRow("parada en çok iki ondalık")
        << true << 0.0 << QStringList{"1", ",", "2", "3", "4"} << 1.23 << "1,23₺";
}

void TstDovrakMiktar::tuslar() KX_KORUMALI
{
    QFETCH(bool, para);
    QFETCH(double, ilk);
    QFETCH(QStringList, tuslar);
    QFETCH(double, beklenen);
    QFETCH(QString, metin);
    TDovrakMiktar d(para, QStringLiteral("Çay"), false, ilk);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The pad starts in first-entry state, so the first key replaces the initial value.
    QVERIFY(d.ilkGiris());
    for (const QString &t : tuslar)
        bas(d, t);
    QCOMPARE(d.deger(), beklenen);
    QCOMPARE(d.degerMetni(), metin);
}
KX_KORUMA_SONU

void TstDovrakMiktar::paraHicbirTustaKurustanIncelmez() KX_KORUMALI
{
    // Whatever keys are pressed in money mode, in whatever order, the amount has at most two decimals
    // and the value read is exactly the amount shown.
    const QStringList tuslar{"0",    "1",    "2",    "5",    "9",      "00",  ",",
                             "0,25", "0,50", "1,00", "2,00", "geriAl", "sil", "temizle"};
    // The fixed seed 19 makes a failing key sequence repeat on every run. basilan holds the keys
    // since the last clear for the failure message.
    QRandomGenerator rnd(19);
    TDovrakMiktar d(true, QStringLiteral("Çay"), false, 12.5);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QStringList basilan;
    for (int i = 0; i < 3000; ++i) {
        const QString t = tuslar.at(rnd.bounded(int(tuslar.size())));
        basilan << t;
        bas(d, t);
        const QString metin = d.degerMetni();
        const qsizetype virgul = metin.indexOf(QLatin1Char(','));
        // For "1,23₺" the size is 5 and the comma is at index 1, so 5 - 1 - 2 = 2 decimals. The 2
        // accounts for the comma and ₺. Text without a comma counts as 0.
        const qsizetype ondalik = virgul < 0 ? 0 : metin.size() - virgul - 2; // "₺" at the end
        QVERIFY2(ondalik <= 2, qPrintable(basilan.join(' ') + " -> " + metin));
        // Converting the value to kuruş must give tutar, and tutar converted back to lira must
        // give the same value, with no rounding gap.
        QVERIFY2(KxKurus::liradan(d.deger()) == d.tutar() && d.tutar().lira() == d.deger(),
                 qPrintable(basilan.join(' ') + " -> " + metin));
        // After 13 keys the pad is cleared and the trace starts again, so a failure lists at most
        // 13 keys since the last clear.
        if (basilan.size() > 12) {
            bas(d, "temizle");
            basilan.clear();
        }
    }
}
KX_KORUMA_SONU

void TstDovrakMiktar::hazirDegerTurkceOkunur() KX_KORUMALI
{
    // The captions carry a decimal comma; a machine set to English must still read 0,25 as a quarter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TDovrakMiktar d(false, QString(), false, 0.0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The first preset replaces 0 with 0,25 and the second adds 2, so the expected value is 2,25.
    bas(d, QStringLiteral("0,25"));
    bas(d, QStringLiteral("2,00"));
    // Turkish is restored before the comparison, so a failed QCOMPARE cannot leave English as the
    // default for later slots.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(d.deger(), 2.25);
}
KX_KORUMA_SONU

void TstDovrakMiktar::sifreKipi() KX_KORUMALI
{
    // The third argument true selects password mode, which gets its own title.
    TDovrakMiktar d(false, QStringLiteral("Lütfen Giriş Şifresini Giriniz"), true, 0.0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Şifre Girişi"));
    QVERIFY(d.sifreGorunur());
    // In password mode these six keys are hidden. The undo, delete, clear, OK and close keys stay
    // visible.
    for (const char *gizli : {"AdvGlowButton3", "AdvGlowButton4", "AdvGlowButton5", "AdvGlowButton2",
                              "AdvGlowButton17", "AdvGlowButton18"})
        QVERIFY2(d.kontrol(QString::fromLatin1(gizli))->isHidden(), gizli);
    for (const char *acik : {"AdvGlowButton6", "AdvGlowButton7", "AdvGlowButton19", "btnOk", "btnKapat"})
        QVERIFY2(d.kontrol(QString::fromLatin1(acik))->isVisible(), acik);
    auto *yildizlar = qobject_cast<QLineEdit *>(d.kontrol(QStringLiteral("eSifre")));
    // Before any key, the field shows a single star.
    QCOMPARE(yildizlar->displayText(), QStringLiteral("*"));

    for (const char *t : {"1", "2", "3", "4"})
        bas(d, QString::fromLatin1(t));
    QCOMPARE(d.deger(), 1234.0);
    // Four digits show four stars and read back as 1234.
    QCOMPARE(yildizlar->displayText(), QStringLiteral("****"));

    // A password is a number: the leading zero is typed and shown, and lost in the result.
    TDovrakMiktar y(false, QString(), true, 0.0);
    y.show();
    QVERIFY(QTest::qWaitForWindowExposed(&y));
    yildizlar = qobject_cast<QLineEdit *>(y.kontrol(QStringLiteral("eSifre")));
    for (const char *t : {"0", "1", "2", "3"})
        bas(y, QString::fromLatin1(t));
    // The field shows four stars for "0123", but the value is 123.
    QCOMPARE(yildizlar->displayText(), QStringLiteral("****"));
    QCOMPARE(y.deger(), 123.0);
}
KX_KORUMA_SONU

void TstDovrakMiktar::kapanis_data()
{
    QTest::addColumn<QString>("kapanis");
    QTest::addColumn<double>("beklenen");
    // Space, Enter and OK accept the 0,5 entered. Esc and close give back the initial 3.
    QTest::newRow("boşluk") << "boşluk" << 0.5;
    QTest::newRow("enter") << "enter" << 0.5;
    QTest::newRow("tamam") << "tamam" << 0.5;
    QTest::newRow("esc") << "esc" << 3.0;
    QTest::newRow("kapat") << "kapat" << 3.0;
}

void TstDovrakMiktar::kapanis() KX_KORUMALI
{
    QFETCH(QString, kapanis);
    QFETCH(double, beklenen);
    // The hook must be off here, so kxSayiGirisi opens the real modal dialog.
    QVERIFY(!DiyalogKancasi::etkin());
    bool calisti = false;
    // Drives the real modal window from inside its own loop.
    QTimer::singleShot(0, this, [&] {
        auto *d = qobject_cast<TDovrakMiktar *>(QApplication::activeModalWidget());
        QVERIFY(d);
        // A failed check returns from here: the keypad is closed all the same, so the test fails
        // instead of waiting in it.
        const auto kapat = qScopeGuard([d] {
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Setting calisti shows that the lambda reached the keypad. This is checked after
        // kxSayiGirisi returns.
        calisti = true;
        bas(*d, QStringLiteral("0,50"));
        // The keys for Space, Enter and Esc go to the amount box ceMiktar.
        QWidget *kutu = d->kontrol(QStringLiteral("ceMiktar"));
        if (kapanis == QStringLiteral("boşluk"))
            QTest::keyClick(kutu, Qt::Key_Space);
        else if (kapanis == QLatin1String("enter"))
            QTest::keyClick(kutu, Qt::Key_Return);
        else if (kapanis == QLatin1String("esc"))
            QTest::keyClick(kutu, Qt::Key_Escape);
        else
            bas(*d, kapanis);
        if (d->isVisible()) // a failed close must not hang the test
            d->done(QDialog::Rejected);
    });
    // kxSayiGirisi blocks until the dialog closes, and then returns the accepted or the initial
    // value.
    QCOMPARE(kxSayiGirisi(false, QStringLiteral("Çay"), false, 3.0), beklenen);
    QVERIFY(calisti);
}
KX_KORUMA_SONU

void TstDovrakMiktar::kanca_data()
{
    QTest::addColumn<bool>("para");
    QTest::addColumn<bool>("sifre");
    QTest::addColumn<QString>("istem");
    QTest::addColumn<QVariant>("cevap");
    QTest::addColumn<double>("beklenen");
    QTest::addColumn<QString>("baslik");
    // Money and quantity modes record different titles, and an empty prompt keeps the money title.
    QTest::newRow("para") << true << false << "Çay" << QVariant(12.5) << 12.5 << "Parasal Giriş";
    QTest::newRow("miktar") << false << false << "Çay" << QVariant(2) << 2.0 << "Miktar Girişi";
    QTest::newRow("boş istem") << true << false << "" << QVariant(40.0) << 40.0 << "Parasal Giriş";
    QTest::newRow("şifre") << false << true << "Lütfen Yeni Şifre Giriniz" << QVariant(1234) << 1234.0
                           << "Şifre Girişi";
    // Text answers are read with a comma or a dot as the decimal mark. "1.500" gives 1,5, not
    // 1500.
    QTest::newRow("metin sayı") << false << false << "Çay" << QVariant(QStringLiteral("1,5")) << 1.5
                                << "Miktar Girişi";
    QTest::newRow("noktalı metin") << true << false << "Çay" << QVariant(QStringLiteral("12.5")) << 12.5
                                   << "Parasal Giriş";
    QTest::newRow("gruplama okunmaz")
        << false << false << "Çay" << QVariant(QStringLiteral("1.500")) << 1.5 << "Miktar Girişi";
    // "İPTAL" and an invalid QVariant both give back the initial 7.
    QTest::newRow("iptal") << false << false << "Çay" << QVariant(QStringLiteral("İPTAL")) << 7.0
                           << "Miktar Girişi";
    QTest::newRow("geçersiz") << false << false << "Çay" << QVariant() << 7.0 << "Miktar Girişi";
}

void TstDovrakMiktar::kanca() KX_KORUMALI
{
    QFETCH(bool, para);
    QFETCH(bool, sifre);
    QFETCH(QString, istem);
    QFETCH(QVariant, cevap);
    QFETCH(double, beklenen);
    QFETCH(QString, baslik);
    TestOrtami ortam;
    // The queued answer replaces the dialog, so exactly one "sayi" question is recorded.
    DiyalogKancasi::cevapla(cevap);
    // Password mode starts from 0 and the other modes from 7. The recorded default must equal this
    // value.
    const double ilk = sifre ? 0.0 : 7.0;
    QCOMPARE(kxSayiGirisi(para, istem, sifre, ilk), beklenen);
    const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
    QCOMPARE(sorulanlar.size(), 1);
    QCOMPARE(sorulanlar.first().tur, QStringLiteral("sayi"));
    QCOMPARE(sorulanlar.first().metin, istem);
    QCOMPARE(sorulanlar.first().baslik, baslik);
    QCOMPARE(sorulanlar.first().varsayilan.toDouble(), ilk);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstDovrakMiktar::sinirUstuReddedilir_data()
{
    QTest::addColumn<bool>("para");
    QTest::addColumn<QString>("fazla");
    QTest::addColumn<QString>("uyari");
    QTest::addColumn<double>("beklenen");
    // A barcode scanned into the open keypad, and a price one kuruş over the limit.
    QTest::newRow("miktar") << false << "8690000000012"
                            << "Miktar 0 ile 99.999 arasında olmalıdır !" << 99999.0;
    // 10.000.000 is one kuruş above the limit of 9.999.999,99.
    QTest::newRow("fiyat") << true << "10000000"
                           << "Tutar 0 ile 9.999.999,99₺ arasında olmalıdır !" << 9999999.99;
}

void TstDovrakMiktar::sinirUstuReddedilir() KX_KORUMALI
{
    QFETCH(bool, para);
    QFETCH(QString, fazla);
    QFETCH(QString, uyari);
    QFETCH(double, beklenen);
    // The message service shows the balloon. The guard removes the service even when a check
    // fails.
    kxMesajServisiniKur(); // the balloon is shown, not recorded
    const auto sonra = qScopeGuard([] { kxMesajServisiniKaldir(); });
    bool calisti = false;
    QTimer::singleShot(0, this, [&] {
        auto *d = qobject_cast<TDovrakMiktar *>(QApplication::activeModalWidget());
        QVERIFY(d);
        // A failed check returns from here: the keypad is closed all the same, so the test fails
        // instead of waiting in it.
        const auto kapat = qScopeGuard([d] {
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        QVERIFY(QTest::qWaitForWindowExposed(d));
        calisti = true;
        QWidget *kutu = d->kontrol(QStringLiteral("ceMiktar"));
        QTest::keyClicks(kutu, fazla);
        QTest::keyClick(kutu, Qt::Key_Return);
        // Refused: a balloon at the box, the keypad stays open with the value for the cashier to mend.
        const bool acik = d->isVisible();
        QVERIFY(TkxBalon::sonBalon());
        QCOMPARE(TkxBalon::sonBalon()->mesaj(), uyari);
        // Selecting all first makes the second value replace the rejected text instead of adding
        // to it.
        static_cast<QLineEdit *>(kutu)->selectAll(); // typing replaces what the scanner left
        // The money value is typed with a dot and is read as decimals, giving 9999999.99.
        QTest::keyClicks(kutu, para ? QStringLiteral("9999999.99") : QStringLiteral("99999"));
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(acik);
    });
    // The result is the corrected value within the limit, not the initial 3.
    QCOMPARE(kxSayiGirisi(para, QStringLiteral("Çay"), false, 3.0), beklenen);
    QVERIFY(calisti);
}
KX_KORUMA_SONU

QTEST_MAIN(TstDovrakMiktar)
#include "tst_dovrakmiktar.moc"
