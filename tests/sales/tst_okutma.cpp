// A scan is a scan wherever the focus stands: it never becomes an amount or an answer, and a refused
// one never glues onto the next.
#include "core/base/kxmessages.h"
#include "core/db/kxsorgu.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/kxuygulama.h"
#include "sales/kusurat.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/testkasasi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

namespace {

void urunler()
{
    kxTestUrunu("Ekmek", 12.5, "1000001");
    kxTestUrunu("Su", 5, "1000002");
    kxTestUrunu("Poşet", 0, "111");
    kxTestUrunu("Domates", 20, "2700012");
}

double katalogFiyati(const QString &barkod)
{
    KxSorgu s;
    s.sqlAta("SELECT Fiyati FROM tblUrunler WHERE Barkodu=:B");
    s.parametreAta(0, barkod);
    s.ac();
    return s.deger(0, 0).toDouble();
}

double katalogToplami()
{
    KxSorgu s;
    s.sqlAta("SELECT SUM(Fiyati) FROM tblUrunler");
    s.ac();
    return s.deger(0, 0).toDouble();
}

// The rows as the till holds them: product, quantity and price.
QList<std::tuple<int, qint64, qint64>> satirlar(const TestKasasi &k)
{
    QList<std::tuple<int, qint64, qint64>> t;
    for (const SepetSatiri &s : k.sepet->satirlar())
        t.append({s.urunId, s.miktar.binde(), s.fiyat.kurus()});
    return t;
}

// A scan into whatever has the focus in the window that waits, long after it opened.
std::function<void(QWidget *)> okut(const QString &kod)
{
    return [kod](QWidget *pencere) {
        QTest::qWait(500);
        kxOkutur(pencere->focusWidget() ? pencere->focusWidget() : pencere, kod);
    };
}

std::function<void(QWidget *)> yaz(const QString &metin)
{
    return [metin](QWidget *pencere) {
        QTest::qWait(500);
        kxKisiYazar(pencere->focusWidget() ? pencere->focusWidget() : pencere, metin);
    };
}

} // namespace

class TstOkutma : public QObject
{
    Q_OBJECT

private slots:
    void acikPenceredeTutarOlmaz_data();
    void acikPenceredeTutarOlmaz();
    void sifirFiyatKatalogu_data();
    void sifirFiyatKatalogu();
    void kutulardaOkutmaUrunEkler();
    void reddedilenOkutmaYapismaz();
    void girisSayfasindaOkutma();
};

void TstOkutma::acikPenceredeTutarOlmaz_data()
{
    QTest::addColumn<QString>("yer");
    QTest::addColumn<QString>("kod");
    for (const char *yer : {"fiyat", "miktar", "tutar gir", "satır sil", "sıfır fiyat sorusu"}) {
        QTest::addRow("%s, bilinen", yer) << yer << "1000002";
        QTest::addRow("%s, e ile başlar", yer) << yer << "e1000002";
        QTest::addRow("%s, bilinmeyen", yer) << yer << "QQ77";
    }
}

// The keypads, "TUTAR GİR" and the questions refuse a scan with a word; no amount moves, nothing is
// answered, the catalogue stands.
void TstOkutma::acikPenceredeTutarOlmaz() KX_KORUMALI
{
    QFETCH(QString, yer);
    QFETCH(QString, kod);
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    TestKasasi k;
    k.okut("1000001");
    k.okut("1000001");
    const auto once = satirlar(k);
    const double katalog = katalogToplami();
    QSignalSpy okutma(KxOkuyucu::program(), &KxOkuyucu::okutuldu);
    std::function<void()> ac;
    if (yer == "fiyat")
        ac = [&] { k.ekran.actFiyatGirExecute(); };
    else if (yer == "miktar")
        ac = [&] { k.ekran.actMiktarGirExecute(); };
    else if (yer == "tutar gir")
        ac = [&] { k.ekran.kusuratUygula(KusuratOgesi{}); };
    else if (yer == "satır sil")
        ac = [&] { k.ekran.actSatirSilExecute(); };
    else
        ac = [&] { k.okut("111"); };
    kxPencerelerAcikken(ac, {okut(kod)});

    auto beklenen = once;
    if (yer == "sıfır fiyat sorusu")
        beklenen.append({int(kxTestSayisi("SELECT ID FROM tblUrunler WHERE Barkodu='111'")), 1000, 0});
    QCOMPARE(satirlar(k), beklenen);
    QCOMPARE(k.kasa->indirim(), KxKurus());
    QCOMPARE(katalogToplami(), katalog);
    QCOMPARE(okutma.size(), 1);
    QCOMPARE(okutma.at(0).at(0).toString(), kod);
    QCOMPARE(okutma.at(0).at(1).toBool(), false);
}
KX_KORUMA_SONU

void TstOkutma::sifirFiyatKatalogu_data()
{
    QTest::addColumn<QString>("tuslar");
    QTest::addColumn<double>("fiyat");
    QTest::newRow("okutulur, vazgeçilir") << QString() << 0.0;
    QTest::newRow("okutulur, kişi yazar") << QString("3,5\r") << 3.5;
}

// The free product's question answered by a person opens the keypad; a scan there is refused and
// changes neither the row nor the catalogue; only the price a person typed and confirmed is kept.
void TstOkutma::sifirFiyatKatalogu() KX_KORUMALI
{
    QFETCH(QString, tuslar);
    QFETCH(double, fiyat);
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    TestKasasi k;
    QList<std::function<void(QWidget *)>> adimlar{yaz("e"), [tuslar](QWidget *pencere) {
                                                      okut("1000002")(pencere);
                                                      if (!tuslar.isEmpty())
                                                          kxKisiYazar(pencere->focusWidget(), tuslar);
                                                  }};
    kxPencerelerAcikken([&] { k.okut("111"); }, adimlar);
    QCOMPARE(k.sepet->rowCount(), 1);
    QCOMPARE(k.odakFiyat(), fiyat);
    QCOMPARE(katalogFiyati("111"), fiyat);
    QCOMPARE(katalogFiyati("1000002"), 5.0);
}
KX_KORUMA_SONU

// In a box of the till itself (the amount tendered, the description) a scan rings its product up; what
// the box held stays.
void TstOkutma::kutulardaOkutmaUrunEkler() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    TestKasasi k;
    k.okut("1000001");
    auto *alinan = k.ekran.findChild<KxTutarKutusu *>("ceAlinanPara");
    alinan->setFocus();
    kxKisiYazar(alinan, "50");
    QCOMPARE(k.alinanPara(), 50.0);
    kxOkutur(alinan, "1000002");
    QCOMPARE(k.sepet->rowCount(), 2);
    QCOMPARE(k.urunAdi(1), QString("Su"));
    QCOMPARE(k.alinanPara(), 50.0);
    QCOMPARE(k.toplam(), 17.5);
    // The pasted code of an unknown product asks about a new card; HAYIR leaves it ready to be replaced.
    k.aciklama()->setFocus();
    k.aciklama()->setCurrentText("Masa 4");
    DiyalogKancasi::cevapla("HAYIR");
    kxOkutur(k.aciklama()->lineEdit(), "QQ77");
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(k.aciklama()->currentText(), QString("Masa 4"));
    QCOMPARE(k.eBarkod->text(), QString("QQ77"));
    QCOMPARE(k.eBarkod->selectedText(), QString("QQ77"));
    // A person's typing in those boxes is typing.
    kxKisiYazar(k.aciklama()->lineEdit(), "x");
    QCOMPARE(k.aciklama()->currentText(), QString("Masa 4x"));
    QCOMPARE(k.sepet->rowCount(), 2);
}
KX_KORUMA_SONU

// A refused label, an unknown code answered HAYIR and F2 each leave the barcode box ready: the next
// scan is read alone, also when the focus went to the basket meanwhile.
void TstOkutma::reddedilenOkutmaYapismaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    TestKasasi k;
    k.okut("2700012013409");
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Etiket okunamadı: kontrol hanesi hatalı ! Lütfen tekrar okutunuz."));
    QCOMPARE(k.eBarkod->selectedText(), QString("2700012013409"));
    k.okut("2700012013408");
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(k.sepet->rowCount(), 1);
    QCOMPARE(k.odakMiktar(), 1.340);

    DiyalogKancasi::cevapla("HAYIR");
    k.okut("QQ12345678");
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(k.eBarkod->text(), QString("QQ12345678"));
    // The focus went to the basket: the box lost its selection, and still the scan is read alone.
    auto *grid = k.ekran.findChild<QTableView *>("gridSatisHr");
    grid->setFocus();
    QTest::keyClicks(grid, "1000001");
    QTest::keyClick(grid, Qt::Key_Return);
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(k.sepet->rowCount(), 2);
    QCOMPARE(k.urunAdi(1), QString("Ekmek"));

    DiyalogKancasi::cevapla("HAYIR");
    k.okut("QQ1");
    DiyalogKancasi::cevapla("EVET");
    k.ekran.actYeniSatisExecute();
    QCOMPARE(k.eBarkod->text(), QString());
}
KX_KORUMA_SONU

// On the sign-in page a scan has no sale to go to: the server and database boxes refuse it with a word
// and keep their text; a person types there as ever.
void TstOkutma::girisSayfasindaOkutma() KX_KORUMALI
{
    TestOrtami ortam;
    TSatisEkrani ekran;
    auto *veritabani = ekran.findChild<QLineEdit *>("eVeritabani");
    veritabani->setText("DUKKAN");
    veritabani->setFocus();
    QSignalSpy okutma(KxOkuyucu::program(), &KxOkuyucu::okutuldu);
    kxOkutur(veritabani, "8690000000012", false);
    QCOMPARE(veritabani->text(), QString("DUKKAN"));
    QCOMPARE(okutma.size(), 1);
    QCOMPARE(okutma.at(0).at(1).toBool(), false);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, KxOkuyucu::reddetmeMetni("8690000000012"));
    veritabani->end(false);
    kxKisiYazar(veritabani, "2");
    QCOMPARE(veritabani->text(), QString("DUKKAN2"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstOkutma test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_okutma.moc"
