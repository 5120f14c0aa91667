#include "tests/support/ui/testkasasi.h"

#include "core/base/kxdurum.h"
#include "core/db/kxsorgu.h"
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
    QApplication::setActiveWindow(&ekran);
    eBarkod = ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
    eBarkod->setFocus();
    sepet = ekran.memSatisHr();
}

void TestKasasi::okut(const QString &metin)
{
    eBarkod->setFocus();
    bool ascii = true;
    for (const QChar c : metin)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(eBarkod, metin);
    else
        eBarkod->insert(metin); // the test's keyboard has no Turkish letters
    QTest::keyClick(eBarkod, Qt::Key_Return);
    // A text that is no barcode is searched off the screen's thread: wait for what it leads to.
    if (auto *arama = ekran.findChild<KxUrunAramasi *>())
        arama->bekle();
}

QList<double> TestKasasi::miktarlar() const
{
    QList<double> m;
    for (int i = 0; i < sepet->kayitSayisi(); ++i)
        m << sepet->deger(i, QStringLiteral("Miktari")).toDouble();
    return m;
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
    s.parametreAta(0, ad);
    s.parametreAta(1, fiyat);
    s.parametreAta(2, barkod);
    s.parametreAta(3, grup);
    s.calistir();
}

int kxTestSatisi(const QDateTime &tarih, const QString &tip, const QList<SatisSatiri> &satirlar,
                 const QString &aciklama, double indirim)
{
    SatisBelgesi b;
    b.tarih = tarih;
    b.tahsilatTipi = tip;
    b.aciklama = aciklama;
    b.indirim = indirim;
    b.satirlar = satirlar;
    return kxSatisKaydet(b);
}
