/*
 * Builds the sales screen in the state a test starts from, and reads the basket, the till's total
 * and the tender boxes back as plain numbers and texts. Free functions add a test product and
 * store a sample sale through the program's own save routine. kasa, sepet and eBarkod are only set
 * in the constructor, so every other member relies on it having run.
 */
#include "tests/support/ui/testkasasi.h"

#include "core/base/kxdurum.h"
#include "core/db/kxsorgu.h"
#include "core/ui/kxtutarkutusu.h"
#include "sales/satiskasasi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

TestKasasi::TestKasasi()
{
    ekran.show();
    ekran.satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();
    // Made the active window so that the focus given to the barcode box below takes hold for the
    // keys tests send.
    QApplication::setActiveWindow(&ekran);
    eBarkod = ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
    eBarkod->setFocus();
    // Fetched once here; the readers below use these pointers without checking them.
    kasa = ekran.kasa();
    sepet = ekran.memSatisHr();
}

void TestKasasi::okut(const QString &metin)
{
    eBarkod->setFocus();
    bool ascii = true;
    // One character at code 128 or above switches the whole text to a direct insert, e.g. "çay" is
    // inserted while "cay" is typed key by key.
    for (const QChar c : metin)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(eBarkod, metin);
    else
        eBarkod->insert(metin); // the test's keyboard has no Turkish letters
    // Enter is always a real key press, so the box's return handling runs for both paths.
    QTest::keyClick(eBarkod, Qt::Key_Return);
    // A text that is no barcode is searched off the screen's thread: wait for what it leads to.
    if (auto *arama = ekran.findChild<KxUrunAramasi *>())
        arama->bekle();
}

QList<double> TestKasasi::miktarlar() const
{
    QList<double> m;
    for (const SepetSatiri &s : sepet->satirlar())
        m << s.miktar.sayi();
    return m;
}

double TestKasasi::odakMiktar() const
{
    const SepetSatiri *s = sepet->odakSatiri();
    // With no focused row the quantity, like the price below, reads 0.
    return s ? s->miktar.sayi() : 0;
}

double TestKasasi::odakFiyat() const
{
    const SepetSatiri *s = sepet->odakSatiri();
    return s ? s->fiyat.lira() : 0;
}

QString TestKasasi::urunAdi(int satir) const
{
    // QList::value gives a default row for an index out of range, so a missing row yields an empty
    // name.
    return sepet->satirlar().value(satir).urunAdi;
}

double TestKasasi::toplam() const
{
    return kasa->genelToplam().lira();
}

double TestKasasi::alinanPara() const
{
    return ekran.findChild<KxTutarKutusu *>(QStringLiteral("ceAlinanPara"))->tutar().lira();
}

double TestKasasi::paraUstu() const
{
    return ekran.findChild<KxTutarKutusu *>(QStringLiteral("ceParaUstu"))->tutar().lira();
}

QComboBox *TestKasasi::aciklama() const
{
    return ekran.findChild<QComboBox *>(QStringLiteral("cbAciklama"));
}

void kxTestUrunu(const QString &ad, double fiyat, const QString &barkod, const QString &grup)
{
    KxSorgu s;
    s.sqlAta(QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Goster) "
                            "VALUES (:a, :f, :b, :g, 'E')"));
    // Parameters are bound by position, 0 to 3, in the order :a, :f, :b and :g appear in the
    // statement.
    s.parametreAta(0, ad);
    s.parametreAta(1, fiyat);
    s.parametreAta(2, barkod);
    s.parametreAta(3, grup);
    s.calistir();
}

SatisSatiri kxSatir(int urunId, double miktar, double fiyat)
{
    return {urunId, KxMiktar::sayidanYaDaSifir(miktar), KxKurus::liradanYaDaSifir(fiyat)};
}

int kxTestSatisi(const QDateTime &tarih, const QString &tip, const QList<TestSatiri> &satirlar,
                 const QString &aciklama, double indirim)
{
    SatisBelgesi b;
    b.tarih = tarih;
    b.tahsilatTipi = tip;
    b.aciklama = aciklama;
    b.indirim = KxKurus::liradanYaDaSifir(indirim);
    for (const TestSatiri &s : satirlar) {
        b.satirlar.append(
            {s.urunId, KxMiktar::sayidanYaDaSifir(s.miktar), KxKurus::liradanYaDaSifir(s.fiyat)});
        // The sample states the amount it expects; a sample that disagrees with the program is a wrong
        // sample, not a sale to store.
        if (s.tutar != 0 && b.satirlar.last().tutar() != KxKurus::liradanYaDaSifir(s.tutar))
            qFatal("Test satırı tutarı yanlış: %d × %g", s.urunId, s.fiyat);
    }
    // Returns whatever the program's save routine gives back as the sale's ID.
    return kxSatisKaydet(b);
}
