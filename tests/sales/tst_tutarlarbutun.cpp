// Every amount the till and its receipt show is shown whole, up to the till's limits.
#include "core/base/kxmessages.h"
#include "core/report/raporortak.h"
#include "core/ui/dovrakmiktar.h"
#include "core/ui/kxaltbilgi.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/kxuygulama.h"
#include "sales/kusurat.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/testkasasi.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

namespace {

// The till shown at 1024 × 768, the tiles taking their half of the window as at a sign-in on it.
bool ekranda1024x768(TestKasasi &k)
{
    k.ekran.setGeometry(0, 0, 1024, 768);
    k.ekran.show();
    if (!QTest::qWaitForWindowExposed(&k.ekran))
        return false;
    k.ekran.NesneleriAyarla();
    QTest::qWait(20);
    return true;
}

// The basket at the till's limits: two lines of 99 999 × 9 999 999,99 and an ordinary large one.
void buyukSepet(TestKasasi &k)
{
    kxTestUrunu("Altın A", 9999999.99, "9000001");
    kxTestUrunu("Altın B", 9999999.99, "9000002");
    kxTestUrunu("Halı", 2249.60, "9000003");
    k.okut("99999*9000001");
    k.okut("99999*9000002");
    k.okut("100*9000003");
}

// The room a line edit leaves its text, measured from the widget itself: its contents rectangle (the
// style's frame and padding taken off), less the 2 pixels the edit keeps each side.
int metinYeri(const QLineEdit *kutu)
{
    QStyleOptionFrame s;
    s.initFrom(kutu);
    s.rect = kutu->rect();
    s.lineWidth = kutu->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &s, kutu);
    return kutu->style()->subElementRect(QStyle::SE_LineEditContents, &s, kutu).width() - 4;
}

bool butun(const QLineEdit *kutu)
{
    return QFontMetrics(kutu->font()).horizontalAdvance(kutu->text()) <= metinYeri(kutu);
}

struct Kelime
{
    QRectF kutu;
    QString metin;
};

// The words of a PDF's first page with their boxes (in points), as pdftotext places them.
QList<Kelime> pdfKelimeleri(const QString &yol, double *sayfaGenisligi)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", yol, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression sayfa(R"x(<page width="([0-9.]+)")x");
    *sayfaGenisligi = sayfa.match(html).captured(1).toDouble();
    QList<Kelime> kelimeler;
    const QRegularExpression kelime(
        R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)x");
    for (auto i = kelime.globalMatch(html); i.hasNext();) {
        const auto m = i.next();
        kelimeler.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                          m.captured(5)});
    }
    return kelimeler;
}

} // namespace

class TstTutarlarButun : public QObject
{
    Q_OBJECT

private slots:
    void tahsilVeParaUstu();
    void tusTakimiDegeri_data();
    void tusTakimiDegeri();
    void sepetAltBilgisi();
    void fis();
    void tutarGirAraToplamaKadar();
};

// At 1024 × 768 the amount tendered and the change are read whole, typed or shown.
void TstTutarlarButun::tahsilVeParaUstu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    TestKasasi k;
    QVERIFY(ekranda1024x768(k));
    kxTestUrunu("Ekmek", 12.5, "1000001");
    k.okut("1000001");
    auto *alinan = k.ekran.findChild<KxTutarKutusu *>("ceAlinanPara");
    auto *ustu = k.ekran.findChild<KxTutarKutusu *>("ceParaUstu");
    QTest::mouseClick(alinan, Qt::LeftButton, {}, alinan->rect().center());
    kxKisiYazar(alinan, "20000");
    QVERIFY2(butun(alinan), qPrintable(alinan->text()));
    k.eBarkod->setFocus();
    QCOMPARE(alinan->text(), QString("20.000,00₺"));
    QCOMPARE(ustu->text(), QString("19.987,50₺"));
    for (const qint64 kurus : {qint64(1000000), qint64(2000000), qint64(99999999999999)}) {
        alinan->tutarAta(KxKurus::kurustan(kurus));
        QVERIFY2(butun(alinan), qPrintable(alinan->text()));
        QVERIFY2(butun(ustu), qPrintable(ustu->text()));
    }
    QCOMPARE(ustu->text(), QString("999.999.999.987,49₺"));
    KX_EKRAN_KUSURSUZ(&k.ekran, "tahsil_buyuk");
}
KX_KORUMA_SONU

void TstTutarlarButun::tusTakimiDegeri_data()
{
    QTest::addColumn<bool>("para");
    QTest::addColumn<double>("ilk");
    QTest::newRow("para, bir satırın en büyüğü") << true << 999989999000.01;
    QTest::newRow("para, beş satır") << true << 4999949995000.05;
    QTest::newRow("miktar") << false << 99999.999;
}

// The keypad's value box shows its value whole, up to several full lines; a digit beyond what it holds
// is refused with a word.
void TstTutarlarButun::tusTakimiDegeri() KX_KORUMALI
{
    QFETCH(bool, para);
    QFETCH(double, ilk);
    TestOrtami ortam;
    TDovrakMiktar tus(para, "Altın", false, ilk);
    tus.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tus));
    auto *kutu = qobject_cast<QLineEdit *>(tus.kontrol("ceMiktar"));
    QVERIFY2(butun(kutu), qPrintable(kutu->text()));
    qobject_cast<QAbstractButton *>(tus.kontrol("AdvGlowButton19"))->click();
    for (int i = 0; i < 13; ++i)
        qobject_cast<QAbstractButton *>(tus.kontrol("AdvGlowButton10"))->click(); // "9"
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 0);
    QVERIFY2(butun(kutu), qPrintable(kutu->text()));
    QCOMPARE(tus.deger(), 9999999999999.0);
    KX_EKRAN_KUSURSUZ(&tus, QString("tus_takimi_%1").arg(QTest::currentDataTag()));
    qobject_cast<QAbstractButton *>(tus.kontrol("AdvGlowButton10"))->click();
    QCOMPARE(tus.deger(), 9999999999999.0);
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("En çok 13 hane girilebilir !"));
}
KX_KORUMA_SONU

// The basket's footer: the row count and the sums never run over each other.
void TstTutarlarButun::sepetAltBilgisi() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    TestKasasi k;
    QVERIFY(ekranda1024x768(k));
    buyukSepet(k);
    QCOMPARE(k.sepet->rowCount(), 3);
    QTest::qWait(50);
    auto *grid = k.ekran.findChild<QTableView *>("gridSatisHr");
    auto *alt = k.ekran.findChild<KxAltBilgi *>();
    QHeaderView *baslik = grid->horizontalHeader();
    // The row count runs right from the name column's left edge; the quantity sum ends at its column's
    // right edge. Each takes the width the footer needs to draw it whole.
    const int sayacSonu =
        baslik->sectionViewportPosition(SatisSepeti::UrunAdi) + alt->gerekenGenislik(SatisSepeti::UrunAdi);
    const int miktarBasi = baslik->sectionViewportPosition(SatisSepeti::Miktari) +
                           baslik->sectionSize(SatisSepeti::Miktari) -
                           alt->gerekenGenislik(SatisSepeti::Miktari);
    QVERIFY2(sayacSonu <= miktarBasi + 2, qPrintable(QString("%1 > %2").arg(sayacSonu).arg(miktarBasi)));
    QCOMPARE(alt->metin(SatisSepeti::Miktari), QString("200.098"));
    KX_EKRAN_KUSURSUZ(&k.ekran, "sepet_buyuk");
}
KX_KORUMA_SONU

// The receipt on 80 mm paper: every figure whole, none over another.
void TstTutarlarButun::fis() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    kxVarsayilanRaporlariYaz();
    TestKasasi k;
    buyukSepet(k);
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    DiyalogKancasi::cevapla("TAMAM");
    k.ekran.SatisFisYazdir(0, kxPtPDF);
    KX_BEKLENMEYEN_SORU_YOK();
    QString hata;
    const QString metin = kxPdfMetni(kxRaporPdfYolu("fis.fr3"), &hata).simplified();
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    for (const QString &parca : {QString("99.999 9.999.999,99 999.989.999.000,01"),
                                 QString("100 2.249,60 224.960,00"), QString("1.999.980.222.960,02₺")})
        QVERIFY2(metin.contains(parca), qPrintable(parca + " not in: " + metin));
    double genislik = 0;
    const QList<Kelime> kelimeler = pdfKelimeleri(kxRaporPdfYolu("fis.fr3"), &genislik);
    QVERIFY(!kelimeler.isEmpty());
    for (const Kelime &a : kelimeler) {
        QVERIFY2(a.kutu.left() >= 0 && a.kutu.right() <= genislik, qPrintable(a.metin));
        for (const Kelime &b : kelimeler) {
            if (&a != &b)
                QVERIFY2(!a.kutu.adjusted(0.3, 0.3, -0.3, -0.3).intersects(b.kutu),
                         qPrintable(a.metin + " over " + b.metin));
        }
    }
}
KX_KORUMA_SONU

// "TUTAR GİR" takes any total from 0 to the subtotal, also a subtotal beyond one line's largest amount.
void TstTutarlarButun::tutarGirAraToplamaKadar() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    TestKasasi k;
    buyukSepet(k);
    const KxKurus ara = k.kasa->araToplam();
    QCOMPARE(ara, KxKurus::kurustan(199998022296002));
    // OK on the total the keypad opens with.
    DiyalogKancasi::cevapla(QStringList{"btnOk"});
    k.ekran.kusuratUygula(KusuratOgesi{});
    KX_BEKLENMEYEN_SORU_YOK();
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
        QVERIFY2(d.tur != "balon", qPrintable(d.metin));
    QCOMPARE(k.kasa->indirim(), KxKurus());
    // A total just under it, and 1,00.
    for (const QStringList &tuslar :
         {QStringList{"AdvGlowButton7", "1", "btnOk"}, QStringList{"AdvGlowButton19", "1", "btnOk"}}) {
        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla(tuslar);
        k.ekran.kusuratUygula(KusuratOgesi{});
        KX_BEKLENMEYEN_SORU_YOK();
        for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
            QVERIFY2(d.tur != "balon", qPrintable(d.metin));
    }
    QCOMPARE(k.kasa->genelToplam(), KxKurus::kurustan(100));
    QCOMPARE(k.kasa->indirim(), ara - KxKurus::kurustan(100));
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstTutarlarButun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tutarlarbutun.moc"
