/*
 * Tests the sales window as a whole: each slot builds a fresh TestOrtami and a TSatisEkrani, feeds
 * products straight into the window's till through kasa(), and reads the result back from child
 * widgets found by object name, so renaming those widgets breaks these checks. The slots cover the
 * title and start fields, unreadable settings, the formatted grand total, and how the sign-in
 * page, a sale and the customer screen look at 1024 x 768. kesilenTutarlar is the width check
 * behind the last slot. main sets the test screen size before the QApplication exists, then runs
 * every slot.
 */
#include "core/base/kxdurum.h"
#include "core/ui/kxaltbilgi.h"
#include "sales/musteriekrani.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/yedisegment.h"
#include "tests/support/kxtest.h"
#include "tests/support/ui/ekrandenetimi.h"

#include "core/settings/ayarlar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

class TstSatisEkrani : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale makes amounts group and separate as the expected strings do, for example
    // 1.234,50.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void olusturma();
    void bozukAyarlarlaAcilir();
    void toplamlar();
    void ekranGoruntusu();
    void tutarlarKesilmez();
};

namespace {

// Every figure a table shows fits its column whole, and so does its footer's; the faults, one a line.
QStringList kesilenTutarlar(const QTableView *tablo, const KxAltBilgi *altBilgi)
{
    // One message per cut text, so an empty list means every figure fits.
    QStringList kusurlar;
    // Cell texts are measured in the table's own font.
    const QFontMetrics olcu(tablo->font());
    // Only the quantity, price and amount columns are measured.
    for (int sutun : {int(SatisSepeti::Miktari), int(SatisSepeti::Fiyati), int(SatisSepeti::Tutari)}) {
        const int genislik = tablo->columnWidth(sutun);
        for (int satir = 0; satir < tablo->model()->rowCount(); ++satir) {
            const QString metin = tablo->model()->index(satir, sutun).data().toString();
            // A text counts as cut when its width plus 6 px exceeds the column: a 94 px figure
            // fails in a 99 px column (100 > 99) and passes in a 100 px one.
            if (olcu.horizontalAdvance(metin) + 6 > genislik)
                kusurlar << QStringLiteral("%1 (%2 px) sütuna (%3 px) sığmıyor")
                                .arg(metin)
                                .arg(olcu.horizontalAdvance(metin))
                                .arg(genislik);
        }
        // The footer reports the width it needs itself, once per column, rather than being
        // measured here.
        if (altBilgi->gerekenGenislik(sutun) > genislik)
            kusurlar << QStringLiteral("alt toplam %1 sütuna (%2 px) sığmıyor")
                            .arg(altBilgi->metin(sutun))
                            .arg(genislik);
    }
    return kusurlar;
}

} // namespace

void TstSatisEkrani::olusturma() KX_KORUMALI
{
    // Built before the window, so the window is destroyed first when the slot ends.
    TestOrtami ortam;
    TSatisEkrani ekran;
    QCOMPARE(ekran.windowTitle(), QString("TORVEN Vedovize Dodod vs.1.03.01"));
    // Merely constructing the window must leave start mode on.
    QVERIFY(kxBaslangicModu());
    QCOMPARE(ekran.findChild<QLineEdit *>("eVeritabani")->text(), QString("ZADADOZ"));
    QCOMPARE(ekran.findChild<QLabel *>("lblVersiyon")->text(), QString(" vs.1.03.01"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisEkrani::bozukAyarlarlaAcilir() KX_KORUMALI
{
    TestOrtami ortam;
    // Switches and numbers written by hand that do not read, and a first-start script in the
    // working folder that must never run.
    kxAyarYaz("MüsteriEkrani", "evet");
    kxAyarYaz("BaslatCubugunuGoster", "belki");
    kxAyarYaz("pmbtnSatisSonrasiYazdir", "x");
    kxAyarYaz("kxParaCekmecesiBaudRate", "hızlı");
    // The working folder becomes the test folder so the planted script sits where a relative
    // lookup would find it; the guard restores the old folder on every exit, including a failed
    // QVERIFY returning early.
    const QString eskiKlasor = QDir::currentPath();
    QDir::setCurrent(ortam.klasor());
    const auto geri = qScopeGuard([&] { QDir::setCurrent(eskiKlasor); });
    {
        // The block closes the file, so the script is complete on disk before the window starts.
        QFile betik(ortam.klasor() + "LocalDBCreate.bat");
        QVERIFY(betik.open(QIODevice::WriteOnly));
        // If the script ever ran, it would create "calisti" in the test folder, which the check
        // after the window looks for.
        betik.write("touch " + QFile::encodeName(ortam.klasor()) + "calisti\n");
    }
    {
        // The window lives only in this block, so it is gone before the checks, and the 300 ms
        // wait lets its timers fire first.
        TSatisEkrani ekran;
        QVERIFY(kxBaslangicModu());
        QTest::qWait(300);
    }
    QVERIFY(!QFileInfo::exists(ortam.klasor() + "calisti"));
    // Every bad value must be logged as key=value followed by " okunamadı".
    const QString metin = kxHataLogMetni();
    for (const char *anahtar : {"MüsteriEkrani=evet", "BaslatCubugunuGoster=belki",
                                "pmbtnSatisSonrasiYazdir=x", "kxParaCekmecesiBaudRate=hızlı"})
        QVERIFY2(metin.contains(QString::fromUtf8(anahtar) + " okunamadı"), anahtar);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisEkrani::toplamlar() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    // 123450 kuruş is 1.234,50, which must appear both in the label and in GenelToplam.
    ekran.kasa()->urunEkle(1, "Ayran", KxKurus::kurustan(123450), KxMiktar::tamdan(1));
    QCOMPARE(ekran.findChild<QLabel *>("lblGenelToplam")->text(), QString("1.234,50₺"));
    QCOMPARE(ekran.GenelToplam(), KxKurus::kurustan(123450));
}
KX_KORUMA_SONU

// The sign-in page and a sale at the till's 1024 x 768, as a person would look at them: nothing cut
// off or overlapping, every caption whole, the basket's rows and the total in sight.
void TstSatisEkrani::ekranGoruntusu() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.resize(1024, 768);
    ekran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ekran));
    // Polls until the opening timer stops, so the first picture is taken after it.
    QTRY_VERIFY(!ekran.findChild<QTimer *>("tmrPrgAcilis")->isActive());
    KX_EKRAN_KUSURSUZ(&ekran, "giris");

    ekran.satisSayfasiniGoster();
    ekran.kasa()->urunEkle(1, "Süzme Ayran 1 L", KxKurus::kurustan(3250), KxMiktar::tamdan(2));
    ekran.kasa()->urunEkle(2, "Üzümlü Çikolatalı Gofret", KxKurus::kurustan(1275), KxMiktar::tamdan(3));
    // 1250 thousandths is 1,25 kg.
    ekran.kasa()->urunEkle(3, "Domates (kg)", KxKurus::kurustan(4890), KxMiktar::bindeden(1250));
    KX_EKRAN_KUSURSUZ(&ekran, "satis");
    auto *sepet = ekran.findChild<QTableView *>("gridSatisHr");
    QVERIFY(sepet && sepet->isVisible());
    // The column is found by the first product's name; its visible rows must list the three names
    // in the order they were added.
    QCOMPARE(kxGorunenSatirlar(sepet, kxSutunBul(sepet, "Süzme Ayran 1 L")),
             (QStringList{"Süzme Ayran 1 L", "Üzümlü Çikolatalı Gofret", "Domates (kg)"}));
    auto *toplam = ekran.findChild<YediSegmentGosterge *>("dxGaugeControl2");
    QVERIFY(toplam->isVisible());
    // 2 × 32,50 = 65,00, 3 × 12,75 = 38,25, and 1,25 × 48,90 = 61,125, which rounds to 61,13;
    // together they make 164,38.
    QCOMPARE(toplam->metin(), QString("164,38₺"));
}
KX_KORUMA_SONU

// The largest amounts a day can reach, at the till's 1024 x 768: nothing is cut on the till nor on
// the customer screen.
void TstSatisEkrani::tutarlarKesilmez() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    ekran.resize(1024, 768);
    ekran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ekran));
    ekran.satisSayfasiniGoster();
    // Start mode is cleared before a new sale is started and the customer screen opened.
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();
    ekran.musteriEkraniniAc();
    // The cast yields null for any other kind of customer screen, and QVERIFY then stops the slot.
    auto *musteri = qobject_cast<TDovrakMusteriEkrani *>(ekran.DovrakMusteriEkrani.data());
    QVERIFY(musteri);
    SatisKasasi &k = *ekran.kasa();
    k.urunEkle(1, "Peynir", KxKurus::kurustan(125115589), KxMiktar::tamdan(1)); // 1.251.155,89
    k.urunEkle(2, "Altın", kxAzamiFiyatKurus, kxAzamiMiktarBinde);              // the largest line
    // 99.998,999 × 12,50 = 1.249.987,4875, which rounds to 1.249.987,49.
    k.urunEkle(3, "Ekmek", KxKurus::kurustan(1250), KxMiktar::bindeden(99998999));
    KX_EKRAN_KUSURSUZ(&ekran, "buyuk-tutarlar");
    // The customer screen, on a monitor of its own.
    musteri->resize(1024, 768);
    musteri->show();
    QVERIFY(QTest::qWaitForWindowExposed(musteri));
    QTest::qWait(20);
    // Its result is not checked; the picture is kept only for a person to look at.
    kxEkranKusurlari(musteri, "buyuk-tutarlar-musteri"); // its picture, for a person to look at
    const QStringList kasa =
        kesilenTutarlar(ekran.findChild<QTableView *>("gridSatisHr"), ekran.findChild<KxAltBilgi *>());
    // The faults, joined one to a line, become the failure message.
    QVERIFY2(kasa.isEmpty(), qPrintable(kasa.join('\n')));
    const QStringList musteriKusurlari =
        kesilenTutarlar(musteri->findChild<QTableView *>("gridSatisHrM"), musteri->findChild<KxAltBilgi *>());
    QVERIFY2(musteriKusurlari.isEmpty(), qPrintable(musteriKusurlari.join('\n')));
    // The totals: the seven-segment display makes room for every digit; the customer's total fits.
    auto *gosterge = ekran.findChild<YediSegmentGosterge *>("dxGaugeControl2");
    // The gauge must show the whole formatted total, with no digit dropped.
    QCOMPARE(gosterge->metin(), k.genelToplam().bicimli());
    auto *etiket = musteri->findChild<QLabel *>("lblAltToplam");
    // The label may carry more text after the total, so only its start is compared, and only the
    // total's width is held against the content rect.
    QVERIFY(etiket->text().startsWith(k.genelToplam().bicimli()));
    QVERIFY2(QFontMetrics(etiket->font()).horizontalAdvance(k.genelToplam().bicimli()) <=
                 etiket->contentsRect().width(),
             qPrintable(etiket->text()));
    // The answer is set before the new sale so that clearing a basket that still has lines does
    // not wait on a question.
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    ekran.actYeniSatisExecute();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    // Called before the QApplication is built.
    kxTestEkraniBoyutu(1024, 768);
    QApplication uygulama(argc, argv);
    TstSatisEkrani test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_satisekrani.moc"
