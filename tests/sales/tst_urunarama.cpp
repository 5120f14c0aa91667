#include "core/base/kxmessages.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxuygulama.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/testkasasi.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// The names the search list shows, in its order; empty when no list is shown.
QStringList listedekiler(TestKasasi &k)
{
    QStringList adlar;
    auto *liste = k.ekran.findChild<QTableView *>(QStringLiteral("cbMultiCombo"));
    if (!liste || !liste->isVisible())
        return adlar;
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        adlar << liste->model()->index(r, 0).data().toString();
    return adlar;
}

KxUrunAramasi &arama(TestKasasi &k)
{
    auto *a = k.ekran.findChild<KxUrunAramasi *>();
    if (!a)
        qFatal("the sales screen has no product search");
    return *a;
}

// Types the text into the box and presses Down, which opens the search list, without waiting for it.
void asagi(TestKasasi &k, const QString &metin)
{
    k.eBarkod->setText(metin);
    k.eBarkod->setFocus();
    QTest::keyClick(k.eBarkod, Qt::Key_Down);
}

// A cancelled search shows nothing, also after the time its statement would have taken.
void listesizBitti(TestKasasi &k)
{
    QVERIFY(!arama(k).calisiyor());
    arama(k).bekle();
    QTest::qWait(50);
    QVERIFY(listedekiler(k).isEmpty());
}

void urunler()
{
    kxTestUrunu(QStringLiteral("Ayran 1 L"), 10, QStringLiteral("8690000000012"));
    kxTestUrunu(QStringLiteral("Ayran 2 L"), 18, QStringLiteral("8690000000029"));
    kxTestUrunu(QStringLiteral("Ayran Büyük"), 25, QStringLiteral("8690000000036"));
    kxTestUrunu(QStringLiteral("Kola 1 L"), 30, QStringLiteral("8690000000043"));
}

} // namespace

class TstUrunArama : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { kxMultiComboDurumuTemizle(); }
    void sonMetninListesi_data() { kxMotorSatirlari(); }
    void sonMetninListesi();
    void escIptalEder_data() { kxMotorSatirlari(); }
    void escIptalEder();
    void bosAramaTekrarlanir_data() { kxMotorSatirlari(); }
    void bosAramaTekrarlanir();
    void okunanSatirSiniri_data() { kxMotorSatirlari(); }
    void okunanSatirSiniri();
};

void TstUrunArama::sonMetninListesi()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    // A newer search replaces the running one: only the last text's list is shown.
    asagi(k, QStringLiteral("ayran"));
    QVERIFY(arama(k).calisiyor());
    asagi(k, QStringLiteral("ayran 2"));
    arama(k).bekle();
    QCOMPARE(listedekiler(k), QStringList{QStringLiteral("Ayran 2 L")});
    k.ekran.findChild<QTableView *>(QStringLiteral("cbMultiCombo"))->hide();

    // A key typed meanwhile cancels the search: its list would not be the box's text.
    asagi(k, QStringLiteral("ayran"));
    QVERIFY(arama(k).calisiyor());
    k.eBarkod->insert(QStringLiteral(" b"));
    listesizBitti(k);
    QVERIFY(!kxMultiComboAcik());

    // Enter on a name part: the lookup and the list follow the last Enter only.
    k.eBarkod->clear();
    k.eBarkod->setText(QStringLiteral("kola"));
    QTest::keyClick(k.eBarkod, Qt::Key_Return);
    k.eBarkod->setText(QStringLiteral("ayran"));
    k.okut(QString());
    QCOMPARE(listedekiler(k), (QStringList{"Ayran 1 L", "Ayran 2 L", "Ayran Büyük"}));
    QVERIFY(k.sepet->bos());
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstUrunArama::escIptalEder()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    asagi(k, QStringLiteral("ayran"));
    QVERIFY(arama(k).calisiyor());
    // Esc stops the search only: the screen does not ask to close.
    QTest::keyClick(k.eBarkod, Qt::Key_Escape);
    listesizBitti(k);
    QCOMPARE(k.eBarkod->text(), QStringLiteral("ayran"));
    KX_BEKLENMEYEN_SORU_YOK();
    // The same text asked again is searched again.
    QTest::keyClick(k.eBarkod, Qt::Key_Down);
    arama(k).bekle();
    QCOMPARE(listedekiler(k).size(), 3);
}

void TstUrunArama::bosAramaTekrarlanir()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    asagi(k, QStringLiteral("kivi"));
    arama(k).bekle();
    QVERIFY(listedekiler(k).isEmpty());
    // A product added meanwhile (by the card, another till) is found by the same text.
    kxTestUrunu(QStringLiteral("Kivi"), 40, QStringLiteral("8690000000050"));
    QTest::keyClick(k.eBarkod, Qt::Key_Down);
    arama(k).bekle();
    QCOMPARE(listedekiler(k), QStringList{QStringLiteral("Kivi")});
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstUrunArama::okunanSatirSiniri()
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    // Far more matches than the list shows.
    QStringList degerler;
    for (int i = 1; i <= 3 * kxAramaListesiSiniri; ++i)
        degerler << QStringLiteral("('Çubuk Kraker %1', 1, 'K%1', 'ATIŞTIRMALIK', 'H')").arg(i);
    kxTestSqlCalistir(
        QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Goster) VALUES ") +
        degerler.join(QLatin1Char(',')));
    TestKasasi k;
    for (const QString &metin : {QStringLiteral("kraker"), QStringLiteral("k"), QStringLiteral("ubuk kra")}) {
        asagi(k, metin);
        arama(k).bekle();
        // The engine hands the program one row more than the list shows, never every match.
        QCOMPARE(arama(k).okunanSatir(), kxAramaListesiSiniri + 1);
        const QStringList gorunen = listedekiler(k);
        QCOMPARE(gorunen.size(), kxAramaListesiSiniri + 1);
        QCOMPARE(gorunen.last(), kxFazlaSonucMetni(kxAramaListesiSiniri));
        k.ekran.findChild<QTableView *>(QStringLiteral("cbMultiCombo"))->hide();
    }
    KX_BEKLENMEYEN_SORU_YOK();
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstUrunArama test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_urunarama.moc"
