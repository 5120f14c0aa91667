#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"
#include "core/text/barkod.h"
#include "core/text/bicim.h"
#include "core/ui/formbaglama.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "products/urunkartiortak.h"
#include "products/urunkartlari.h"
#include "products/urunlistesi.h"
#include "sales/barkodgirisi.h"
#include "sales/satisekrani.h"
#include "sales/sepet.h"
#include "sales/urunkarolari.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/olaydongusu.h"
#include "tests/support/ui/ekrandenetimi.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

int urunEkle(const QString &ad, const QString &barkod = QString(), const QString &grup = QString(),
             const QVariant &sira = QVariant(), const QString &goster = QStringLiteral("H"))
{
    KxSorgu s;
    s.sqlAta("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, SiraNo, Goster, Birimi) "
             "VALUES (:a, 5, :b, :g, :s, :e, 'ADET') RETURNING ID");
    s.parametreAta(0, ad);
    s.parametreAta(1, barkod);
    s.parametreAta(2, grup);
    s.parametreAta(3, sira);
    s.parametreAta(4, goster);
    s.ac();
    return s.deger(0, 0).toInt();
}

QVariant tekDeger(const QString &sql, const QVariantList &degerler = {})
{
    KxSorgu s;
    s.sqlAta(sql);
    for (int i = 0; i < degerler.size(); ++i)
        s.parametreAta(i, degerler.at(i));
    s.ac();
    return s.bos() ? QVariant() : s.deger(0, 0);
}

// Products "Ürün 001", "Ürün 002", ... shown on the sales screen, listed in that order (embedded engine).
void urunleriEkle(int n)
{
    tekDeger("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) "
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Goster, Birimi) "
             "SELECT printf('Ürün %03d', i), 5, 'E', 'ADET' FROM n",
             {n});
}

int urunSayisi()
{
    return tekDeger("SELECT COUNT(*) FROM tblUrunler").toInt();
}

QString sonBalon()
{
    const QList<DiyalogKaydi> s = DiyalogKancasi::sorulanlar();
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i).tur == QLatin1String("balon"))
            return s.at(i).metin;
    }
    return {};
}

// Runs an action that may end with the silent abort, as the event loop would.
template <class F> void calistir(F &&islem)
{
    try {
        islem();
    } catch (const SessizIptal &) {
    }
}

// The files in "Pictures", by name.
QStringList resimKlasoru()
{
    return QDir(kxResimKlasoru()).entryList(QDir::Files, QDir::Name);
}

QString resimDosyasi(const QString &ad, int w, int h)
{
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(Qt::blue);
    const QString yol = kxProgramKlasoru() + ad;
    im.save(yol, "PNG");
    return yol;
}

// The card window as the sales screen opens it.
struct Kart
{
    TUrunKartlari pencere;
    explicit Kart(int tag, QWidget *sahip = nullptr) : pencere(sahip)
    {
        kxTagAta(&pencere, tag);
        pencere.show();
        // The list comes from a worker: a person waits for it too.
        pencere.ilkOkumayiBekle();
    }
    template <class T> T *c(const char *ad) { return pencere.findChild<T *>(QLatin1String(ad)); }
    QPlainTextEdit *ad() { return c<QPlainTextEdit>("mUrunAdi"); }
    QLineEdit *barkod() { return c<QLineEdit>("eBarkod"); }
    QComboBox *tip() { return c<QComboBox>("cbBarkodTipi"); }
    QCheckBox *goster() { return c<QCheckBox>("chSatisEkranindaGoster"); }
    KxSayiEdit *sira() { return c<KxSayiEdit>("ceSiraNo"); }
    KxResimKutusu *resim() { return c<KxResimKutusu>("imgUrunResmi"); }
    int satir() { return pencere.qrUrunler()->kayitNo(); }
};

} // namespace

class TstUrunKartlari : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() KX_KORUMALI
    {
        YeniUrunBarkodu().clear();
        AktifUrunID() = 0;
    }
    KX_KORUMA_SONU
    void listeTurkceSirada();
    void ilkSayfaListeyleGelir();
    void okunamayanListe();
    void okunamayanSayfa();
    void baslikFiltresi();
    void menudenYeniKartVeKaydirmaKurali();
    void kaydetReddi_data();
    void kaydetReddi();
    void yazilanFiyat_data();
    void yazilanFiyat();
    void gosterilenFiyatSaklanir();
    void mukerrerBarkod_data() { kxMotorSatirlari(); }
    void mukerrerBarkod();
    void barkodBosluklari_data();
    void barkodBosluklari();
    void barkodKurali_data();
    void barkodKurali();
    void eanDenetimHanesiSorulur_data();
    void eanDenetimHanesiSorulur();
    void otomatikBarkodTakilmaz_data() { kxMotorSatirlari(); }
    void otomatikBarkodTakilmaz();
    void otomatikBarkodVeSiraNo_data() { kxMotorSatirlari(); }
    void otomatikBarkodVeSiraNo();
    void silme();
    void aramaKartiTasir_data() { kxMotorSatirlari(); }
    void aramaKartiTasir();
    void baskaKasaSildi();
    void resimDosyasiEzilmez();
    void resimDosyasiArtakalmaz();
    void resimSilmeHatasi_data();
    void resimSilmeHatasi();
    void urunVeResimBirlikteKaydedilir();
    void kopyaKaynagaDokunmaz();
    void yeniUrunSatisaDoner();
    void kartiAcUrunuGosterir();
    void eanTamamla_data();
    void eanTamamla();
    void barkodEtiketi();
    void urunListesiSirasi_data() { kxMotorSatirlari(); }
    void urunListesiSirasi();
    void excelCiktisi();
    void ekranGoruntusu();
    void ilkOkumaEkraniTutmaz();
    void yeniYuklenenTabloToparlanir();
};

void TstUrunKartlari::listeTurkceSirada() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Zeytin", "", "", 1, "H");
    urunEkle("şeker", "", "", 1, "E");
    urunEkle("Su", "", "", 1, "E");
    urunEkle("Çay", "", "", QVariant(), "E");
    urunEkle("cam", "", "", QVariant(), "E");
    urunEkle("Ilık", "", "İÇECEK", 1, "E");
    urunEkle("ince", "", "İÇECEK", 1, "E");
    urunEkle("Dut", "", "GIDA", 2, "E");
    Kart k(0);
    QStringList adlar;
    for (int r = 0; r < k.pencere.qrUrunler()->kayitSayisi(); ++r)
        adlar << k.pencere.qrUrunler()->deger(r, "UrunAdi").toString();
    // Shown before hidden; then group, order number (none first) and name, by the Turkish alphabet.
    QCOMPARE(adlar, (QStringList{"cam", "Çay", "Su", "şeker", "Dut", "Ilık", "ince", "Zeytin"}));
    QCOMPARE(k.ad()->toPlainText(), QString("cam")); // the card shows the list's first row
    // The order comes from the index the upgrade made, not from sorting the table at every opening.
    KxSorgu plan;
    plan.sqlAta("EXPLAIN QUERY PLAN select ID from tblUrunler order by Goster, " +
                kxUrunListesiSiraAnahtari("Grubu") + ", SiraNo, " + kxUrunListesiSiraAnahtari("UrunAdi") +
                ", ID");
    plan.ac();
    QCOMPARE(plan.kayitSayisi(), 1);
    QVERIFY2(plan.deger(0, "detail").toString().contains("IX_tblUrunler_ListeSirasi"),
             qPrintable(plan.deger(0, "detail").toString()));
}
KX_KORUMA_SONU

// The list's read brings the first page's rows: the grid's first paint reads nothing again, while a
// later page is read when first needed.
void TstUrunKartlari::ilkSayfaListeyleGelir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunleriEkle(300);
    KxUrunListesiSorgusu liste;
    liste.listeyiYenile();
    QCOMPARE(liste.kayitSayisi(), 300);
    tekDeger("UPDATE tblUrunler SET UrunAdi = UrunAdi || ' yeni'");
    QCOMPARE(liste.deger(0, "UrunAdi").toString(), QString("Ürün 001"));
    QCOMPARE(liste.deger(255, "UrunAdi").toString(), QString("Ürün 256"));
    QCOMPARE(liste.deger(256, "UrunAdi").toString(), QString("Ürün 257 yeni"));
    QCOMPARE(liste.deger(256, "ID").toLongLong(), liste.kimlik(256));
}
KX_KORUMA_SONU

// The list's table cannot be read: the list says so in Turkish, with the engine's reason.
void TstUrunKartlari::okunamayanListe() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1");
    KxUrunListesiSorgusu liste;
    tekDeger("ALTER TABLE tblUrunler RENAME TO tblUrunlerYedek");
    try {
        liste.listeyiYenile();
        QFAIL("read a table that is not there");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().startsWith("Ürün listesi okunamadı:\r\n") && h.mesaj().contains("tblUrunler"),
                 qPrintable(h.mesaj()));
    }
    QVERIFY(!liste.acik());
}
KX_KORUMA_SONU

// A page that cannot be read stays unread rather than blank for good: the reason is the last error
// text and shows under the list, and the rows are read once the table answers again.
void TstUrunKartlari::okunamayanSayfa() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunleriEkle(300);
    Kart k(0);
    KxUrunListesiSorgusu *liste = k.pencere.qrUrunler();
    auto *altBilgi = k.c<QLabel>("lblToplamKayit");
    QCOMPARE(altBilgi->text(), QString("Toplam Kayıt : 300"));
    kxSonHataAta(QString());
    tekDeger("ALTER TABLE tblUrunler RENAME TO tblUrunlerYedek");
    // The listed IDs come from the list, whatever its rows: collecting them reads no page.
    k.pencere.listelenenleriTopla();
    QCOMPARE(UrunIDListesi().size(), 300);
    QCOMPARE(UrunIDListesi().last(), QString::number(liste->kimlik(299)));
    QVERIFY(liste->okumaHatasi().isEmpty());
    QVERIFY(!liste->deger(299, "UrunAdi").isValid());
    QVERIFY2(kxSonHata().contains("no such table"), qPrintable(kxSonHata()));
    QCOMPARE(liste->okumaHatasi(), kxSonHata());
    QTRY_VERIFY2(
        altBilgi->text().contains("Bazı satırlar okunamadı: Veritabanı işlemi yapılamadı: no such table"),
        qPrintable(altBilgi->text()));
    tekDeger("ALTER TABLE tblUrunlerYedek RENAME TO tblUrunler");
    QTRY_COMPARE(liste->deger(299, "UrunAdi").toString(), QString("Ürün 300"));
    QVERIFY(liste->okumaHatasi().isEmpty());
    QTRY_COMPARE(altBilgi->text(), QString("Toplam Kayıt : 300"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::baslikFiltresi() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1", "İÇECEK", 1, "E");
    urunEkle("Simit", "2", "FIRIN & PASTA", 1, "E");
    urunEkle("Kola", "3", "İÇECEK", 2, "E");
    Kart k(0);
    QTableView *grid = k.pencere.gUrunler();
    auto *baslik = qobject_cast<KxFiltreBasligi *>(grid->horizontalHeader());
    QVERIFY(baslik);
    const int grubu = 3;
    // The button at the section's right end opens the column's values; choosing one filters the list.
    QTimer::singleShot(50, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("baslikFiltresi"));
        // The menu shows what iconText gives: "&" as stored, not an underlined letter.
        QStringList secenekler;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                secenekler << a->iconText();
        }
        QCOMPARE(secenekler, (QStringList{"(Tümü)", "FIRIN & PASTA", "İÇECEK"}));
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {}, baslik->dugmeAlani(grubu).center());
    QCOMPARE(grid->model()->rowCount(), 2);
    k.pencere.btnYazdirClick();
    QCOMPARE(UrunIDListesi(), (QStringList{"1", "3"}));
    // The find panel narrows further; the header filter keeps its values from every product.
    k.pencere.bulmaKutusu()->setText("kola");
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(k.pencere.listeFiltresi()->sutunDegerleri(grubu), (QStringList{"FIRIN & PASTA", "İÇECEK"}));
    k.pencere.bulmaKutusu()->clear();
    // A click elsewhere on the section sorts, as before, and filters nothing.
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                      QPoint(baslik->sectionViewportPosition(2) + 10, baslik->height() / 2));
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(baslik->sortIndicatorSection(), 2);
    k.pencere.listeFiltresi()->degerFiltresiAta(grubu, {});
    QCOMPARE(grid->model()->rowCount(), 3);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::menudenYeniKartVeKaydirmaKurali() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1");
    urunEkle("Simit", "2");
    Kart k(-1);
    QVERIFY(k.ad()->toPlainText().isEmpty());
    QCOMPARE(k.c<QComboBox>("cbBirimi")->currentText(), QString("ADET"));
    QVERIFY(!k.pencere.Degistirebilir);
    QCOMPARE(k.satir(), 0);

    // The empty card is dropped when another row is chosen.
    k.pencere.listeyiKonumla(1);
    QCOMPARE(k.satir(), 1);
    QCOMPARE(k.ad()->toPlainText(), QString("Simit"));
    QVERIFY(k.pencere.Degistirebilir);

    // Once something is typed, the list stays put and the card keeps its contents.
    k.ad()->setPlainText("Simit (büyük)");
    QVERIFY(!k.pencere.Degistirebilir);
    k.pencere.listeyiKonumla(0);
    QTest::qWait(1);
    QCOMPARE(sonBalon(), QString("Öncelikle kaydı tamamlayınız !"));
    QCOMPARE(k.satir(), 1);
    QCOMPARE(k.pencere.gUrunler()->currentIndex().row(), 1);
    QCOMPARE(k.ad()->toPlainText(), QString("Simit (büyük)"));
    // Cancel brings back the stored values.
    k.pencere.actVazgecExecute();
    QCOMPARE(k.ad()->toPlainText(), QString("Simit"));
    QVERIFY(k.pencere.Degistirebilir);
}
KX_KORUMA_SONU

void TstUrunKartlari::kaydetReddi_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("birim");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("mesaj"); // empty: accepted
    QTest::addColumn<QString>("sira");
    const QString a150(150, QChar(u'ş'));
    QTest::newRow("name 150 accepted") << a150 << ""
                                       << "ADET"
                                       << ""
                                       << "1"
                                       << "" << QString();
    QTest::newRow("name 151") << a150 + "x"
                              << ""
                              << "ADET"
                              << ""
                              << "1"
                              << "Ürün adı 150 karakterden fazla olamaz !" << QString();
    QTest::newRow("barcode 21 before anything") << "" << QString(21, '1') << "ADET"
                                                << ""
                                                << "1"
                                                << "Barkod alanı 20 karakterden fazla olamaz !" << QString();
    QTest::newRow("unit 11") << "Çay"
                             << "" << QString(11, 'A') << ""
                             << "1"
                             << "Birimi 10 karakterden fazla olamaz !" << QString();
    QTest::newRow("group 51") << "Çay"
                              << ""
                              << "ADET" << QString(51, 'G') << "1"
                              << "Grubu 50 karakterden fazla olamaz !" << QString();
    QTest::newRow("empty name") << ""
                                << ""
                                << "ADET"
                                << ""
                                << "1"
                                << "Ürün Adını boş geçemezsiniz !" << QString();
    QTest::newRow("price that does not read") << "Çay"
                                              << ""
                                              << "ADET"
                                              << ""
                                              << "12a"
                                              << "Geçerli bir sayı giriniz !" << QString();
    QTest::newRow("price above the till's limit")
        << "Çay"
        << ""
        << "ADET"
        << ""
        << "10000000"
        << "Fiyat 0 ile 9.999.999,99₺ arasında olmalıdır !" << QString();
    QTest::newRow("negative price") << "Çay"
                                    << ""
                                    << "ADET"
                                    << ""
                                    << "-1"
                                    << "Fiyat 0 ile 9.999.999,99₺ arasında olmalıdır !" << QString();
    QTest::newRow("name of blanks") << "   "
                                    << ""
                                    << "ADET"
                                    << ""
                                    << "1"
                                    << "Ürün Adını boş geçemezsiniz !" << QString();
    QTest::newRow("order number not whole") << "Çay"
                                            << ""
                                            << "ADET"
                                            << ""
                                            << "1"
                                            << "Geçerli bir sayı giriniz !"
                                            << "2,5";
}

// A typed price: "," or "." is the decimal mark, grouping is read only beside a decimal comma, as the
// box shows it; stored in kuruş.
void TstUrunKartlari::yazilanFiyat_data()
{
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<double>("kayitli");
    QTest::newRow("point") << "12.5" << 12.5;
    QTest::newRow("comma") << "12,5" << 12.5;
    QTest::newRow("no grouping") << "1.500" << 1.5;
    QTest::newRow("grouped, as the box shows it") << "1.234,5" << 1234.5;
    QTest::newRow("lira sign") << "7,25₺" << 7.25;
    QTest::newRow("kuruş") << "0.125" << 0.13;
    QTest::newRow("limit") << "9999999.99" << 9999999.99;
}

void TstUrunKartlari::yazilanFiyat() KX_KORUMALI
{
    QFETCH(QString, fiyat);
    QFETCH(double, kayitli);
    TestVeritabani db(KxMotor::SQLite);
    Kart k(-1);
    k.ad()->setPlainText("Çay");
    k.goster()->setChecked(true);
    auto *kutu = k.c<KxSayiEdit>("ceFiyat");
    kutu->hamAta(fiyat);
    const QString gosterilen = kutu->text();
    k.pencere.actKaydetExecute();
    QCOMPARE(tekDeger("SELECT Fiyati FROM tblUrunler").toDouble(), kayitli);
    // What the box showed before the save is what was stored.
    QCOMPARE(gosterilen, kxSayiBicimle(kayitli, kxParaFormati));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// For any typed text: when the price box shows a price, the save stores exactly that price; when the
// save takes the text, the box shows what is stored.
void TstUrunKartlari::gosterilenFiyatSaklanir()
{
    const quint32 tohum = QRandomGenerator::global()->generate();
    QRandomGenerator r(tohum);
    const QString harfler = QStringLiteral("0123456789012345.,.,- ₺%a");
    KxSayiEdit kutu;
    kutu.gosterimFormatiAta(kxParaFormati);
    for (int i = 0; i < 5000; ++i) {
        QString metin;
        for (int n = r.bounded(1, 12); n > 0; --n)
            metin += harfler.at(r.bounded(int(harfler.size())));
        kutu.hamAta(metin);
        const bool alinir = kutu.okunur();
        const double okunan = kutu.deger();
        const QString neden =
            QStringLiteral("seed %1, text \"%2\", shown \"%3\"").arg(tohum).arg(metin, kutu.text());
        if (kutu.text() != metin)
            QVERIFY2(alinir, qPrintable(neden));
        if (alinir && !metin.trimmed().isEmpty())
            QVERIFY2(kutu.text() == kxSayiBicimle(okunan, kxParaFormati), qPrintable(neden));
    }
}

void TstUrunKartlari::kaydetReddi() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(QString, barkod);
    QFETCH(QString, birim);
    QFETCH(QString, grup);
    QFETCH(QString, fiyat);
    QFETCH(QString, mesaj);
    QFETCH(QString, sira);
    TestVeritabani db(KxMotor::SQLite);
    Kart k(-1);
    if (!sira.isEmpty())
        k.sira()->hamAta(sira);
    k.ad()->setPlainText(ad);
    k.barkod()->setText(barkod);
    k.c<QComboBox>("cbBirimi")->setEditText(birim);
    k.c<QComboBox>("cbGrubu")->setEditText(grup);
    k.c<KxSayiEdit>("ceFiyat")->hamAta(fiyat);
    k.goster()->setChecked(true); // no tile question
    calistir([&] { k.pencere.actKaydetExecute(); });
    if (mesaj.isEmpty()) {
        QCOMPARE(urunSayisi(), 1);
        QVERIFY(k.pencere.Degistirebilir);
        QCOMPARE(sonBalon(), QString("Ürün kaydedildi"));
    } else {
        QCOMPARE(sonBalon(), mesaj);
        QCOMPARE(urunSayisi(), 0);
        QVERIFY(!k.pencere.Degistirebilir);
        QCOMPARE(k.ad()->toPlainText(), ad);
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::mukerrerBarkod() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunEkle("Ayran", "8690000000012", "", 1, "E");
    Kart k(-1);
    k.ad()->setPlainText("Ayran 2");
    k.barkod()->setText("8690000000012");
    calistir([&] { k.pencere.actKaydetExecute(); });
    QCOMPARE(sonBalon(), QString(" 'Ayran' Adlı üründe kullanılmış !"));
    QCOMPARE(urunSayisi(), 1);

    // The product itself, saved with its own barcode, is accepted.
    k.pencere.actVazgecExecute();
    QCOMPARE(k.barkod()->text(), QString("8690000000012"));
    k.c<KxSayiEdit>("ceFiyat")->hamAta("11");
    k.pencere.actKaydetExecute();
    QCOMPARE(sonBalon(), QString("Ürün kaydedildi"));
    QCOMPARE(tekDeger("SELECT Fiyati FROM tblUrunler").toDouble(), 11.0);

    // Letter case does not make a barcode another one.
    urunEkle("Kola", "abc7", "", 2, "E");
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Gazoz");
    k.barkod()->setText("ABC7");
    calistir([&] { k.pencere.actKaydetExecute(); });
    QCOMPARE(sonBalon(), QString(" 'Kola' Adlı üründe kullanılmış !"));
    k.pencere.actVazgecExecute();

    // Stored duplicates from before the unique index: the card's own row is not the only one looked at.
    QString hata;
    kxSQLCalistir(kxIsSorgusu3(), "DROP INDEX UX_tblUrunler_Barkodu", hata);
    QCOMPARE(hata, QString());
    const int ilk = urunEkle("Eski", "x1", "", 3, "E");
    urunEkle("Eski Kopya", "X1", "", 4, "E");
    k.pencere.qrUrunler()->listeyiYenile();
    AktifUrunID() = ilk;
    Kart eski(0);
    QCOMPARE(kxTag(&eski.pencere), ilk);
    eski.c<KxSayiEdit>("ceFiyat")->hamAta("6");
    calistir([&] { eski.pencere.actKaydetExecute(); });
    QCOMPARE(sonBalon(), QString(" 'Eski Kopya' Adlı üründe kullanılmış !"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// Blanks around a typed barcode are no part of it: they neither hide a duplicate nor get stored.
void TstUrunKartlari::barkodBosluklari_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("kayitli"); // empty: refused as Ayran's
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s both sides", ad) << int(motor) << " 8690000000012 "
                                           << "";
        QTest::addRow("%s trailing, other case", ad) << int(motor) << "abc7\t"
                                                     << "";
        QTest::addRow("%s new code", ad) << int(motor) << " 8690000000029 "
                                         << "8690000000029";
    }
}

void TstUrunKartlari::barkodBosluklari() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, yazilan);
    QFETCH(QString, kayitli);
    TestVeritabani db{KxMotor(motor)};
    urunEkle("Ayran", "8690000000012", "", 1, "E");
    urunEkle("Ayran", "ABC7", "", 2, "E");
    Kart k(-1);
    k.ad()->setPlainText("Ayran 2");
    k.goster()->setChecked(true);
    k.barkod()->setText(yazilan);
    calistir([&] { k.pencere.actKaydetExecute(); });
    if (kayitli.isEmpty()) {
        QCOMPARE(sonBalon(), QString(" 'Ayran' Adlı üründe kullanılmış !"));
        QCOMPARE(urunSayisi(), 2);
    } else {
        QCOMPARE(sonBalon(), QString("Ürün kaydedildi"));
        QCOMPARE(tekDeger("SELECT Barkodu FROM tblUrunler WHERE ID=:id", {kxTag(&k.pencere)}).toString(),
                 kayitli);
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// One barcode rule: a barcode that differs from a stored one only in letter case, with i, ı, İ and I
// one letter, is that product's on both engines, for the card's check and for a scan at the till.
void TstUrunKartlari::barkodKurali_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("ayni");
    const struct
    {
        const char *kayitli, *yazilan;
        bool ayni;
    } ciftler[] = {{"pil1", "PIL1", true},
                   {"pil1", "PİL1", true},
                   {"ABCı", "ABCI", true},
                   {"abc7", "ABC7", true},
                   {"pil1", "pil2", false}};
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        for (const auto &c : ciftler)
            QTest::addRow("%s %s/%s", ad, c.kayitli, c.yazilan)
                << int(motor) << QString::fromUtf8(c.kayitli) << QString::fromUtf8(c.yazilan) << c.ayni;
    }
}

void TstUrunKartlari::barkodKurali() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, kayitli);
    QFETCH(QString, yazilan);
    QFETCH(bool, ayni);
    TestVeritabani db{KxMotor(motor)};
    const int pil = urunEkle("Pil", kayitli, "", 1, "E");
    Kart k(-1);
    k.ad()->setPlainText("Başka Pil");
    k.barkod()->setText(yazilan);
    calistir([&] { k.pencere.actKaydetExecute(); });
    QCOMPARE(sonBalon(), ayni ? QString(" 'Pil' Adlı üründe kullanılmış !") : QString("Ürün kaydedildi"));
    QCOMPARE(urunSayisi(), ayni ? 1 : 2);

    // The scan of the other spelling finds the stored product.
    KxSorgu urunler;
    const BarkodKarari karar = kxBarkodGirisiCoz(urunler, yazilan);
    QCOMPARE(karar.tur, BarkodKarari::UrunEkle);
    QCOMPARE(urunler.deger(0, "ID").toInt(), ayni ? pil : kxTag(&k.pencere));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// An EAN whose last digit is not its check digit is saved only after a question: no scanned label
// would find it. "HAYIR" leaves the card unsaved at the barcode; codes without an EAN type, a right
// EAN and codes of another length ask nothing.
void TstUrunKartlari::eanDenetimHanesiSorulur_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("dogru"); // empty: no question
    QTest::addColumn<QString>("cevap");
    QTest::newRow("EAN-13 yanlış, HAYIR") << "EAN-13"
                                          << "8690000000019"
                                          << "8690000000012"
                                          << "HAYIR";
    QTest::newRow("EAN-13 yanlış, EVET") << "EAN-13"
                                         << "8690000000019"
                                         << "8690000000012"
                                         << "EVET";
    QTest::newRow("EAN-8 yanlış") << "EAN-8"
                                  << "86900004"
                                  << "86900003"
                                  << "HAYIR";
    QTest::newRow("EAN-13 doğru") << "EAN-13"
                                  << "8690000000012"
                                  << ""
                                  << "";
    QTest::newRow("tipsiz mağaza kodu") << ""
                                        << "8690000000019"
                                        << ""
                                        << "";
    QTest::newRow("EAN-13 tipinde terazi kodu") << "EAN-13"
                                                << "2700012"
                                                << ""
                                                << "";
    QTest::newRow("EAN-8 tipinde 13 hane") << "EAN-8"
                                           << "8690000000019"
                                           << ""
                                           << "";
}

void TstUrunKartlari::eanDenetimHanesiSorulur() KX_KORUMALI
{
    QFETCH(QString, tip);
    QFETCH(QString, barkod);
    QFETCH(QString, dogru);
    QFETCH(QString, cevap);
    TestVeritabani db(KxMotor::SQLite);
    Kart k(-1);
    k.ad()->setPlainText("Domates");
    k.goster()->setChecked(true);
    k.tip()->setCurrentText(tip);
    k.barkod()->setText(barkod);
    if (!cevap.isEmpty())
        DiyalogKancasi::cevapla(cevap);
    calistir([&] { k.pencere.actKaydetExecute(); });
    KX_BEKLENMEYEN_SORU_YOK();
    QStringList sorular;
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar()) {
        if (d.tur == QLatin1String("mesaj"))
            sorular << d.metin;
    }
    if (dogru.isEmpty()) {
        QVERIFY2(sorular.isEmpty(), qPrintable(sorular.join('\n')));
    } else {
        QCOMPARE(sorular,
                 QStringList{barkod + " barkodunun kontrol hanesi hatalı; doğru " + tip + " barkodu " +
                             dogru +
                             " olurdu.\r\nOkutulan etiket bu ürünü bulamaz. Yine de kaydedilsin mi ?"});
    }
    const bool kaydedilir = cevap != "HAYIR";
    QCOMPARE(urunSayisi(), kaydedilir ? 1 : 0);
    if (kaydedilir)
        QCOMPARE(tekDeger("SELECT Barkodu FROM tblUrunler").toString(), barkod);
    else
        QCOMPARE(k.barkod()->text(), barkod);
}
KX_KORUMA_SONU

// A code typed by hand, or held by a product of another type, never blocks the next automatic one.
void TstUrunKartlari::otomatikBarkodTakilmaz() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "Barkodu", "OtomatikBarkod", "Goster"},
                  {"Kalem", "4999", "CODE39", "E"});
    urunEkle("Elle Yazılan", "5000", "", 1, "E");
    kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "Barkodu", "OtomatikBarkod", "Goster"},
                  {"Defter", "8690000000012", "EAN-13", "E"});
    urunEkle("Silgi", "8690000000029", "", 2, "E");
    Kart k(-1);
    QStringList barkodlar;
    for (const char *tip : {"CODE39", "CODE39", "EAN-13"}) {
        k.pencere.actYeniExecute();
        k.ad()->setPlainText("Yeni");
        k.goster()->setChecked(true);
        k.tip()->setCurrentText(tip);
        k.pencere.actKaydetExecute();
        QCOMPARE(sonBalon(), QString("Ürün kaydedildi"));
        barkodlar << k.barkod()->text();
    }
    QCOMPARE(barkodlar, (QStringList{"5001", "5002", "8690000000036"}));
    QCOMPARE(urunSayisi(), 7);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::otomatikBarkodVeSiraNo() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunEkle("Çay", "", "İÇECEK", 4, "E");
    urunEkle("Su", "", "İÇECEK", QVariant(), "E"); // unnumbered products never count
    Kart k(-1);

    // No barcode, box not ticked, new card: the question; Yes gives the group's next number.
    k.ad()->setPlainText("Kahve");
    k.c<QComboBox>("cbGrubu")->setEditText("İÇECEK");
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actKaydetExecute();
    QVERIFY(k.goster()->isChecked());
    QCOMPARE(k.sira()->deger(), 5.0);

    // A group without numbered products starts at 1.
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Simit");
    k.c<QComboBox>("cbGrubu")->setEditText("FIRIN");
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actKaydetExecute();
    QCOMPARE(k.sira()->deger(), 1.0);

    // No: saved unticked without a number.
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Poşet");
    DiyalogKancasi::cevapla("HAYIR");
    k.pencere.actKaydetExecute();
    QVERIFY(!k.goster()->isChecked());
    QCOMPARE(tekDeger("SELECT Goster FROM tblUrunler WHERE UrunAdi=:a", {"Poşet"}).toString(), QString("H"));

    // An existing product without barcode and unticked is saved without the question.
    k.ad()->setPlainText("Poşet (büyük)");
    k.pencere.actKaydetExecute();

    // A type and no barcode: the next automatic barcode is written into the box and saved.
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Kurabiye");
    k.tip()->setCurrentText("EAN-13");
    k.pencere.actKaydetExecute(); // no "left the barcode empty" question: it gets one
    QVERIFY(!k.goster()->isChecked());
    k.goster()->setChecked(true);
    k.pencere.actKaydetExecute();
    const QString barkod = k.barkod()->text();
    QCOMPARE(barkod.size(), 13);
    QVERIFY(barkod.startsWith("869"));
    QCOMPARE(kxEANKontrolHanesi(barkod.left(12)), barkod);
    QCOMPARE(tekDeger("SELECT Barkodu FROM tblUrunler WHERE UrunAdi=:a", {"Kurabiye"}).toString(), barkod);
    QCOMPARE(k.sira()->deger(), 1.0); // ticked without a number: the next in its (empty) group
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::silme() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int satilan = urunEkle("Ayran", "1");
    urunEkle("Simit", "2");
    KxSorgu s;
    s.sqlAta("INSERT INTO tblEvrakHareketleri (EvrakID, UrunID, Miktari) VALUES (1, :u, 1)");
    s.parametreAta(0, satilan);
    s.calistir();
    Kart k(0);
    QCOMPARE(kxTag(&k.pencere), satilan);
    calistir([&] { k.pencere.actSilExecute(); });
    QCOMPARE(sonBalon(), QString("Satışı yapılan ürün silinemez !"));
    QCOMPARE(urunSayisi(), 2);

    k.pencere.listeyiKonumla(1);
    DiyalogKancasi::cevapla("HAYIR");
    calistir([&] { k.pencere.actSilExecute(); });
    QCOMPARE(urunSayisi(), 2);
    KxResimDurumu resim;
    resim.Hint = resimDosyasi("simit.png", 20, 20);
    resim.HelpContext = 1;
    kxResimKaydet(resim, "tblUrunler", kxTag(&k.pencere));
    const int simit = kxTag(&k.pencere);
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actSilExecute();
    QCOMPARE(urunSayisi(), 1);
    QCOMPARE(sonBalon(), QString("Ürün Kaydı Silindi"));
    // Its picture rows go with it.
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya WHERE TabloID=:id", {simit}).toInt(), 0);
    QCOMPARE(k.ad()->toPlainText(), QString("Ayran")); // the card follows the list

    // A delete the database refuses is told as a failure, never as done.
    s.sqlAta(
        "CREATE TRIGGER silme_yasak BEFORE DELETE ON tblUrunler BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    s.calistir();
    const int kilitli = urunEkle("Kilitli", "3");
    k.pencere.qrUrunler()->listeyiYenile();
    k.pencere.listeyiKonumla(k.pencere.qrUrunler()->kayitSayisi() - 1);
    QCOMPARE(kxTag(&k.pencere), kilitli);
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    k.pencere.actSilExecute();
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.startsWith("Ürün silinemedi !"));
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar())
        QVERIFY(d.metin != QLatin1String("Ürün Kaydı Silindi"));
    QCOMPARE(urunSayisi(), 2);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// A search that hides the card's product moves the card to a row the list shows, so "Sil" and
// "Kartı Çoğalt" act on a product the user sees in the list.
void TstUrunKartlari::aramaKartiTasir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunEkle("Ayran", "1");
    const int kola = urunEkle("Kola", "2");
    urunEkle("Simit", "3");
    Kart k(0);
    QCOMPARE(k.ad()->toPlainText(), QString("Ayran"));
    QTableView *grid = k.pencere.gUrunler();
    k.pencere.bulmaKutusu()->setText("kola");
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QTRY_VERIFY(grid->currentIndex().isValid());
    QCOMPARE(grid->currentIndex().siblingAtColumn(2).data().toString(), QString("Kola"));
    QCOMPARE(k.ad()->toPlainText(), QString("Kola"));
    QCOMPARE(kxTag(&k.pencere), kola);
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actSilExecute();
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblUrunler WHERE ID=:id", {kola}).toInt(), 0);
    QCOMPARE(urunSayisi(), 2);

    // An unsaved card keeps its row through a search; cancelling it then shows a row the list shows.
    k.pencere.bulmaKutusu()->clear();
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    k.pencere.listeyiKonumla(0);
    QCOMPARE(k.ad()->toPlainText(), QString("Ayran"));
    k.c<KxSayiEdit>("ceFiyat")->hamAta("9");
    k.pencere.bulmaKutusu()->setText("simit");
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(k.ad()->toPlainText(), QString("Ayran"));
    k.pencere.actVazgecExecute();
    QVERIFY(grid->currentIndex().isValid());
    QCOMPARE(k.ad()->toPlainText(), QString("Simit"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::urunVeResimBirlikteKaydedilir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    Kart k(-1);
    k.ad()->setPlainText("Kek");
    k.goster()->setChecked(true);
    const QString yol = resimDosyasi("kek.png", 50, 50);
    DiyalogKancasi::cevapla(yol);
    k.pencere.actResimEkleExecute();
    QCOMPARE(k.resim()->durum().HelpContext, 1);

    // The file the user chose is what is stored, even when it changes or goes before the save.
    QFile::rename(yol, yol + ".yedek");
    // The picture row is refused: nothing of the save stays.
    KxSorgu red;
    red.sqlAta(
        "CREATE TRIGGER trRed BEFORE INSERT ON tblDosya BEGIN SELECT RAISE(ABORT, 'resim reddedildi'); END");
    red.topluCalistir();
    QVERIFY_THROWS_EXCEPTION(KxHata, k.pencere.actKaydetExecute());
    QCOMPARE(urunSayisi(), 0);
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya").toInt(), 0);
    QCOMPARE(kxTag(&k.pencere), 0);
    QVERIFY(!k.pencere.Degistirebilir);
    QCOMPARE(k.ad()->toPlainText(), QString("Kek"));
    QCOMPARE(k.resim()->durum().HelpContext, 1);

    red.sqlAta("DROP TRIGGER trRed");
    red.topluCalistir();
    k.pencere.actKaydetExecute();
    const int id = kxTag(&k.pencere);
    QVERIFY(id > 0);
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya WHERE TabloID=:id", {id}).toInt(), 1);
    QImage kayitli;
    QVERIFY(
        kayitli.loadFromData(tekDeger("SELECT Dosya FROM tblDosya WHERE TabloID=:id", {id}).toByteArray()));
    QCOMPARE(kayitli.size(), QSize(50, 50));
    QCOMPARE(k.resim()->durum().Tag, tekDeger("SELECT ID FROM tblDosya").toInt());
}
KX_KORUMA_SONU

void TstUrunKartlari::kopyaKaynagaDokunmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int kaynak = urunEkle("Ayran", "1", "İÇECEK", 1, "E");
    KxResimDurumu d;
    d.Hint = resimDosyasi("ayran.png", 40, 40);
    d.HelpContext = 1;
    kxResimKaydet(d, "tblUrunler", kaynak);
    Kart k(0);
    QCOMPARE(kxTag(&k.pencere), kaynak);
    QCOMPARE(k.resim()->durum().Tag, d.Tag);

    k.pencere.actKartiCogaltExecute();
    QCOMPARE(sonBalon(), QString("Ürün Kopyalandı"));
    QVERIFY(k.barkod()->text().isEmpty());
    QCOMPARE(k.resim()->durum().Tag, 0);
    // Removing the copy's picture must not delete the source's stored one.
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actResimSilExecute();
    k.pencere.actKaydetExecute();
    const int kopya = kxTag(&k.pencere);
    QVERIFY(kopya != kaynak);
    QCOMPARE(tekDeger("SELECT UrunAdi FROM tblUrunler WHERE ID=:id", {kopya}).toString(), QString("Ayran"));
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya WHERE TabloID=:id", {kaynak}).toInt(), 1);
    QCOMPARE(k.satir(), 1); // the list moved to the saved copy

    // A copy that keeps the picture it shows stores it as its own.
    k.pencere.listeyiKonumla(0);
    QCOMPARE(kxTag(&k.pencere), kaynak);
    k.pencere.actKartiCogaltExecute();
    k.pencere.actKaydetExecute();
    const int ikinci = kxTag(&k.pencere);
    QVERIFY(ikinci != kaynak && ikinci != kopya);
    QCOMPARE(tekDeger("SELECT Dosya FROM tblDosya WHERE TabloID=:id", {ikinci}).toByteArray(),
             tekDeger("SELECT Dosya FROM tblDosya WHERE TabloID=:id", {kaynak}).toByteArray());
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya WHERE TabloID=:id", {kaynak}).toInt(), 1);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// Another till deleted the product while this card showed it: the save says so, not "saved".
void TstUrunKartlari::baskaKasaSildi() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    AktifUrunID() = urunEkle("Ayran", "1");
    Kart k(0);
    tekDeger("DELETE FROM tblUrunler WHERE ID=:id", {AktifUrunID()});
    k.c<KxSayiEdit>("ceFiyat")->hamAta("9");
    try {
        k.pencere.actKaydetExecute();
        QFAIL("saved a deleted product");
    } catch (const KxHata &h) {
        QCOMPARE(h.mesaj(), QString("Ürün kaydı bulunamadı"));
    }
    QVERIFY(sonBalon() != QString("Ürün kaydedildi"));
    QCOMPARE(urunSayisi(), 0);
    QVERIFY(!k.pencere.Degistirebilir);
}
KX_KORUMA_SONU

// Two products' pictures chosen from files of the same name: neither file in "Pictures" overwrites
// the other, and each product stores the file its user chose.
void TstUrunKartlari::resimDosyasiEzilmez() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    QDir().mkpath(kxProgramKlasoru() + "a");
    QDir().mkpath(kxProgramKlasoru() + "b");
    const QString a = resimDosyasi("a/elma.png", 200, 200);
    QImage kirmizi(300, 300, QImage::Format_RGB32);
    kirmizi.fill(Qt::red);
    const QString b = kxProgramKlasoru() + "b/elma.png";
    QVERIFY(kirmizi.save(b, "PNG"));
    // A same-named file in the exchange folder is never taken instead.
    QVERIFY(kirmizi.save(kxTakasKlasoru() + "elma.png", "PNG"));

    Kart k(-1);
    QStringList yollar;
    for (const QString &yol : {a, b}) {
        k.pencere.actYeniExecute();
        k.ad()->setPlainText(QFileInfo(yol).dir().dirName());
        k.goster()->setChecked(true);
        DiyalogKancasi::cevapla(yol);
        k.pencere.actResimEkleExecute();
        yollar << k.resim()->durum().Hint;
        k.pencere.actKaydetExecute();
    }
    QCOMPARE(yollar, QStringList({kxResimKlasoru() + "elma.png", kxResimKlasoru() + "elma_2.png"}));
    QCOMPARE(QImage(yollar.at(0)).pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(QImage(yollar.at(1)).pixelColor(1, 1), QColor(Qt::red));
    QImage kayitli;
    QVERIFY(kayitli.loadFromData(
        tekDeger("SELECT Dosya FROM tblDosya d JOIN tblUrunler u ON u.ID=d.TabloID WHERE u.UrunAdi='a'")
            .toByteArray()));
    QCOMPARE(kayitli.pixelColor(1, 1), QColor(Qt::blue));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// A picture file in "Pictures" is there only while a row names it: a chosen picture that is dropped
// (cancel, another one chosen, removed, the card left or closed) or replaced, and the picture of a
// deleted product, leave no file behind.
void TstUrunKartlari::resimDosyasiArtakalmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1");
    const QString elma = resimDosyasi("elma.png", 300, 300);
    const QString armut = resimDosyasi("armut.png", 300, 300);
    const QString kucuk = resimDosyasi("kucuk.png", 20, 20); // fits the box: no file of its own
    Kart k(-1);
    auto sec = [&](const QString &yol) {
        DiyalogKancasi::cevapla(yol);
        k.pencere.actResimEkleExecute();
    };
    k.ad()->setPlainText("Kek");
    k.goster()->setChecked(true);

    sec(elma);
    QCOMPARE(resimKlasoru(), QStringList{"elma.png"});
    k.pencere.actVazgecExecute();
    QCOMPARE(resimKlasoru(), QStringList{});

    // Chosen again before the save: only the last choice's file stays, and it stays once saved.
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Kek");
    k.goster()->setChecked(true);
    sec(elma);
    sec(armut);
    QCOMPARE(resimKlasoru(), QStringList{"armut.png"});
    sec(kucuk);
    QCOMPARE(resimKlasoru(), QStringList{});
    sec(armut);
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actResimSilExecute();
    QCOMPARE(resimKlasoru(), QStringList{});
    sec(elma);
    k.pencere.actKaydetExecute();
    const int kek = kxTag(&k.pencere);
    QCOMPARE(resimKlasoru(), QStringList{"elma.png"});

    // Replaced by another and saved: the old file goes with the old row's name.
    sec(armut);
    k.pencere.actKaydetExecute();
    QCOMPARE(resimKlasoru(), QStringList{"armut.png"});
    // A copy stores the same file name: the file stays while either product names it.
    k.pencere.actKartiCogaltExecute();
    k.pencere.actKaydetExecute();
    const int kopya = kxTag(&k.pencere);
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya WHERE DosyaAdi='armut.png'").toInt(), 2);

    // Removed and saved: no row names it any more once the copy's goes too.
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actResimSilExecute();
    k.pencere.actKaydetExecute();
    QCOMPARE(resimKlasoru(), QStringList{"armut.png"});
    QCOMPARE(kxUrunSil(kek), QString());
    QCOMPARE(resimKlasoru(), QStringList{});
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya").toInt(), 0);

    // A deleted product's picture goes with it, through the card.
    k.pencere.qrUrunler()->listeyiYenile();
    for (int r = 0; r < k.pencere.qrUrunler()->kayitSayisi(); ++r) {
        if (k.pencere.qrUrunler()->kimlik(r) == kopya)
            k.pencere.listeyiKonumla(r);
    }
    QCOMPARE(kxTag(&k.pencere), kopya);
    sec(elma);
    k.pencere.actKaydetExecute();
    QCOMPARE(resimKlasoru(), QStringList{"elma.png"});
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actSilExecute();
    QCOMPARE(sonBalon(), QString("Ürün Kaydı Silindi"));
    QCOMPARE(resimKlasoru(), QStringList{});

    // A new card left for another product, and one closed without saving.
    k.pencere.actYeniExecute();
    sec(elma);
    k.pencere.gUrunlerDBTableView1CellClick();
    QCOMPARE(k.ad()->toPlainText(), QString("Ayran"));
    QCOMPARE(resimKlasoru(), QStringList{});
    k.pencere.actYeniExecute();
    k.ad()->setPlainText("Kurabiye");
    sec(armut);
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actKapatExecute();
    QCOMPARE(resimKlasoru(), QStringList{});
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The picture row cannot be deleted during the save, at its statement or (on the server) at the
// commit: the card and the stored rows stay as they were, and the next save deletes it.
void TstUrunKartlari::resimSilmeHatasi_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<bool>("kayitta");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s silmede", ad) << int(motor) << false;
        if (motor == KxMotor::PostgreSQL)
            QTest::addRow("%s kayıtta", ad) << int(motor) << true;
    }
}

void TstUrunKartlari::resimSilmeHatasi() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(bool, kayitta);
    TestVeritabani db{KxMotor(motor)};
    AktifUrunID() = urunEkle("Ayran", "1");
    KxResimDurumu d;
    d.Hint = resimDosyasi("ayran.png", 40, 40);
    d.HelpContext = 1;
    kxResimKaydet(d, "tblUrunler", AktifUrunID());
    if (db.motor() == KxMotor::SQLite)
        kxTestSqlCalistir("CREATE TRIGGER trRed BEFORE DELETE ON tblDosya BEGIN "
                          "SELECT RAISE(ABORT, 'resim silinemez'); END");
    else
        kxTestSqlCalistir(QString("CREATE FUNCTION fnRed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "RAISE EXCEPTION 'resim silinemez'; END $$; ") +
                          (kayitta ? "CREATE CONSTRAINT TRIGGER trRed AFTER DELETE ON tblDosya DEFERRABLE "
                                     "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION fnRed()"
                                   : "CREATE TRIGGER trRed BEFORE DELETE ON tblDosya FOR EACH ROW EXECUTE "
                                     "FUNCTION fnRed()"));

    // The routine itself keeps its state when the delete fails.
    KxResimDurumu silinen = d;
    silinen.Hint.clear();
    silinen.HelpContext = 1;
    QString hata;
    QStringList bosalan;
    kxResimKaydet(silinen, "tblUrunler", AktifUrunID(), &hata, &bosalan);
    QVERIFY2(hata.contains("resim silinemez"), qPrintable(hata));
    QCOMPARE(silinen.Tag, d.Tag);
    QCOMPARE(silinen.HelpContext, 1);
    QVERIFY(bosalan.isEmpty());

    Kart k(0);
    QCOMPARE(k.resim()->durum().Tag, d.Tag);
    k.ad()->setPlainText("Ayran (büyük)");
    DiyalogKancasi::cevapla("EVET");
    k.pencere.actResimSilExecute();
    QVERIFY_THROWS_EXCEPTION(KxHata, k.pencere.actKaydetExecute());
    QVERIFY(sonBalon() != QString("Ürün kaydedildi"));
    QCOMPARE(tekDeger("SELECT UrunAdi FROM tblUrunler").toString(), QString("Ayran"));
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya").toInt(), 1);
    QVERIFY(!k.pencere.Degistirebilir);
    QCOMPARE(k.resim()->durum().Tag, d.Tag);
    QCOMPARE(k.resim()->durum().HelpContext, 1);
    QVERIFY(k.resim()->durum().Hint.isEmpty());

    kxTestSqlCalistir("DROP TRIGGER trRed" + QString(db.motor() == KxMotor::SQLite ? "" : " ON tblDosya"));
    k.pencere.actKaydetExecute();
    QCOMPARE(sonBalon(), QString("Ürün kaydedildi"));
    QCOMPARE(tekDeger("SELECT UrunAdi FROM tblUrunler").toString(), QString("Ayran (büyük)"));
    QCOMPARE(tekDeger("SELECT COUNT(*) FROM tblDosya").toInt(), 0);
    QCOMPARE(k.resim()->durum().Tag, 0);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::yeniUrunSatisaDoner() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    TSatisEkrani ekran;
    ekran.show();
    ekran.satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();
    ekran.UrunleriGoster();
    {
        YeniUrunBarkodu() = "8691234567895";
        Kart k(-1, &ekran);
        ekran.urunKartiniBagla(k.pencere);
        QCOMPARE(k.barkod()->text(), QString("8691234567895"));
        k.ad()->setPlainText("Boza");
        k.c<KxSayiEdit>("ceFiyat")->hamAta("3");
        k.goster()->setChecked(true);
        k.pencere.actKaydetExecute();
        k.pencere.actKapatExecute();
        QVERIFY(!k.pencere.isVisible());
    }
    QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 1);
    QCOMPARE(ekran.memSatisHr()->satirlar().at(0).urunAdi, QString("Boza"));
    QVERIFY(YeniUrunBarkodu().isEmpty());
    // The tiles were rebuilt on closing: the new product is there.
    QCOMPARE(ekran.findChild<KxUrunKarolari *>()->karolar().size(), 1);

    // Closed without saving: asked first; No keeps the window, Yes hands back nothing.
    {
        YeniUrunBarkodu() = "8691234567000";
        Kart k(-1, &ekran);
        ekran.urunKartiniBagla(k.pencere);
        DiyalogKancasi::cevapla("HAYIR");
        k.pencere.actKapatExecute();
        QVERIFY(k.pencere.isVisible());
        DiyalogKancasi::cevapla("EVET");
        k.pencere.actKapatExecute();
        QVERIFY(!k.pencere.isVisible());
    }
    QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Kaydetmeden kapatılacaktır ! Emin misiniz ?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().varsayilan.toString(), QString("HAYIR"));

    // More cards made and shown in the same window before it closes: the product that joins the sale
    // is the one saved with the scanned barcode, not the last card shown.
    DiyalogKancasi::cevapla("EVET");
    ekran.actYeniSatisExecute();
    DiyalogKancasi::temizle();
    {
        YeniUrunBarkodu() = "8691234567123";
        Kart k(-1, &ekran);
        ekran.urunKartiniBagla(k.pencere);
        k.ad()->setPlainText("Salep");
        k.c<KxSayiEdit>("ceFiyat")->hamAta("4");
        k.pencere.actKaydetExecute();
        k.pencere.actYeniExecute();
        k.barkod()->setText("8690000000999");
        k.ad()->setPlainText("Kahve");
        k.c<KxSayiEdit>("ceFiyat")->hamAta("7");
        k.pencere.actKaydetExecute();
        k.pencere.listeyiKonumla(0);
        k.pencere.actKapatExecute();
        QVERIFY(!k.pencere.isVisible());
    }
    QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 1);
    QCOMPARE(ekran.memSatisHr()->satirlar().at(0).urunAdi, QString("Salep"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::kartiAcUrunuGosterir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1");
    const int simit = urunEkle("Simit", "2");
    urunEkle("Su", "3");
    AktifUrunID() = simit;
    Kart k(0);
    QCOMPARE(k.ad()->toPlainText(), QString("Simit"));
    QCOMPARE(k.pencere.qrUrunler()->deger("ID").toInt(), simit);
    QVERIFY(k.pencere.Degistirebilir);
    k.pencere.actKapatExecute();
    QCOMPARE(AktifUrunID(), 0);
}
KX_KORUMA_SONU

void TstUrunKartlari::eanTamamla_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("EAN-13 short") << "869123"
                                  << "EAN-13"
                                  << "8691230000001";
    QTest::newRow("EAN-13 renews the check digit") << "8691230000009"
                                                   << "EAN-13"
                                                   << "8691230000001";
    QTest::newRow("EAN-8") << "869"
                           << "EAN-8"
                           << "86900003";
    QTest::newRow("CODE39 unchanged") << "869"
                                      << "CODE39"
                                      << "869";
    QTest::newRow("no type unchanged") << "869"
                                       << ""
                                       << "869";
    QTest::newRow("EAN-13 empty box stays empty") << ""
                                                  << "EAN-13"
                                                  << "";
    QTest::newRow("EAN-8 empty box stays empty") << ""
                                                 << "EAN-8"
                                                 << "";
}

void TstUrunKartlari::eanTamamla() KX_KORUMALI
{
    QFETCH(QString, metin);
    QFETCH(QString, tip);
    QFETCH(QString, sonuc);
    QCOMPARE(kxEANTamamla(metin, tip), sonuc);
}
KX_KORUMA_SONU

void TstUrunKartlari::barkodEtiketi() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "8690000000012");
    TSatisEkrani ekran; // prints the labels
    Kart k(0, &ekran);
    // The double click in the barcode box completes an EAN.
    k.tip()->setCurrentText("EAN-13");
    k.barkod()->setText("869123");
    QTest::mouseDClick(k.barkod(), Qt::LeftButton);
    QCOMPARE(k.barkod()->text(), QString("8691230000001"));
    k.pencere.actVazgecExecute();

    // Zero, a text that is no number and Cancel print nothing.
    for (const char *cevap : {"0", "abc", "İPTAL"}) {
        DiyalogKancasi::cevapla(QString::fromUtf8(cevap));
        k.pencere.bYazdr1Click(0);
    }
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 3);
    QCOMPARE(DiyalogKancasi::sorulanlar().first().baslik, QString("Kaç adet barkod yazdırılacak ?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().first().metin, QString("Adet"));
    k.pencere.bYazdr1Click(1);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QVERIFY(DiyalogKancasi::sorulanlar().last().metin.endsWith("barkod.fr3"));
    k.pencere.bYazdr1Click(2);
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("dizayn"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::urunListesiSirasi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    QCOMPARE(
        kxUrunListesiSql({"7", "3", "12"}),
        QString("Select * From tblUrunler Where ID IN (7,3,12) ORDER BY CASE ID  WHEN 7 THEN 0 WHEN 3 THEN 1"
                " WHEN 12 THEN 2 END"));
    for (int i = 1; i <= 12; ++i)
        urunEkle(QString("Ürün %1").arg(i), QString::number(i));
    KxSorgu s;
    s.sqlAta(kxUrunListesiSql({"7", "3", "12"}));
    s.ac();
    QCOMPARE(s.kayitSayisi(), 3);
    QCOMPARE(s.deger(0, "ID").toInt(), 7);
    QCOMPARE(s.deger(1, "ID").toInt(), 3);
    QCOMPARE(s.deger(2, "ID").toInt(), 12);
    // An empty list: the columns and no row, not a database error.
    s.sqlAta(kxUrunListesiSql({}));
    s.ac();
    QCOMPARE(s.kayitSayisi(), 0);
    QVERIFY(s.alanIndeksi("UrunAdi") >= 0);

    // Through the window: the rows the find panel lets through, in the grid's order.
    Kart k(0);
    k.pencere.bulmaKutusu()->setText("ürün 1");
    QTRY_COMPARE(k.pencere.gUrunler()->model()->rowCount(), 4);
    k.pencere.btnYazdirClick();
    QCOMPARE(UrunIDListesi(), (QStringList{"1", "10", "11", "12"}));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QVERIFY(k.pencere.gUrunler()->selectionModel()->selectedRows().isEmpty());
    k.pencere.bulmaKutusu()->setText("bulunmayan");
    QTRY_COMPARE(k.pencere.gUrunler()->model()->rowCount(), 0);
    k.pencere.btnYazdirClick(); // an empty grid prints an empty list
    QVERIFY(UrunIDListesi().isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstUrunKartlari::excelCiktisi() KX_KORUMALI
{
    QCOMPARE(kxExcelSayiFormati(",0.00₺"), QString("#,##0.00\"₺\""));
    QCOMPARE(kxExcelSayiFormati(",0.###"), QString("#,##0.###"));
    QCOMPARE(kxExcelSayiFormati("%,0.00"), QString("\"%\"#,##0.00"));
    QCOMPARE(kxExcelSayiFormati(""), QString());

    TestVeritabani db(KxMotor::SQLite);
    urunEkle("Ayran", "1");
    const int corek = urunEkle("Şekerli Çörek", "0869000000012", "Fırın");
    kxTestSqlCalistir(QString("UPDATE tblUrunler SET Fiyati=1234.5 WHERE ID=%1").arg(corek));
    Kart k(0);
    DiyalogKancasi::cevapla("İPTAL");
    k.pencere.ListeyiExcelekart1Click();
    QVERIFY(!QFile::exists(kxProgramKlasoru() + "UrunKartlari.xlsx"));
    DiyalogKancasi::cevapla(QString(kxProgramKlasoru() + "UrunKartlari"));
    k.pencere.ListeyiExcelekart1Click();
    // The workbook as a reader nobody here wrote sees it: the grid's captions in display order, the
    // Turkish texts, the barcode as text with its zero, the price as a number in the money format.
    QString hata;
    const QList<KxOkunanSayfa> okunan = kxXlsxOku(kxProgramKlasoru() + "UrunKartlari.xlsx", &hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QCOMPARE(okunan.size(), 1);
    const KxOkunanSayfa &sayfa = okunan.first();
    QCOMPARE(sayfa.ad, QString("Sayfa1"));
    QTableView *izgara = k.pencere.gUrunler();
    QStringList gorunen, basliklar;
    for (int g = 0; g < izgara->horizontalHeader()->count(); ++g) {
        const int c = izgara->horizontalHeader()->logicalIndex(g);
        if (!izgara->isColumnHidden(c))
            gorunen << izgara->model()->headerData(c, Qt::Horizontal).toString();
    }
    for (int c = 0; c < gorunen.size(); ++c)
        basliklar << sayfa.hucreler.value({0, c}).toString();
    QCOMPARE(basliklar, gorunen);
    const int satir = sayfa.hucreler.key(QString("Şekerli Çörek")).first;
    QVERIFY(satir > 0);
    QStringList degerler;
    for (int c = 0; c < gorunen.size(); ++c)
        degerler << kxHucreYazimi(sayfa.hucreler.value({satir, c}));
    QVERIFY2(degerler.contains("\"0869000000012\"") && degerler.contains("\"Fırın\""),
             qPrintable(degerler.join('|')));
    const int fiyat = int(degerler.indexOf("1234.5"));
    QVERIFY(fiyat >= 0);
    QCOMPARE(sayfa.bicimler.value({satir, fiyat}), QString("#,##0.00\"₺\""));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The window as a person sees it on the till's screen: nothing cut off, clipped or overlapping.
void TstUrunKartlari::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int id = urunEkle("Ayran & Kefir 1 L", "8690000000011", "İÇECEK", 1, "E");
    urunEkle("Simit", "2", "FIRIN", 2, "E");
    Kart k(id);
    QVERIFY(QTest::qWaitForWindowExposed(&k.pencere));
    KX_EKRAN_KUSURSUZ(&k.pencere, "urunkartlari");
}
KX_KORUMA_SONU

// Another connection holds the product table while the window opens (as a long write or a restore
// would): the list is read on a worker while the screen keeps running, the card and the list are
// disabled meanwhile, and the list is there once the table is free. (The embedded engine lets no
// connection keep readers out of a shared file; the read's way is the same on both engines.)
void TstUrunKartlari::ilkOkumaEkraniTutmaz() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Goster) VALUES ('Ayran', 5, 'E'), "
                      "('Simit', 10, 'E'), ('Su', 3, 'H')");
    {
        // The first window of the process builds its styles and fonts: that is not the database's.
        Kart isinma(0);
    }
    const KxTabloTutucu tutucu(
        {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE tblUrunler IN ACCESS EXCLUSIVE MODE")});
    QVERIFY(tutucu.tutuyor());
    std::unique_ptr<TUrunKartlari> pencere;
    bool kilitliGoruldu = false;
    const KxOlayDongusuOlcumu olcum = kxOlayDongusunuOlc(
        [&] {
            pencere = std::make_unique<TUrunKartlari>();
            kxTagAta(pencere.get(), 0);
            pencere->show();
        },
        [&] {
            if (!pencere)
                return false;
            if (pencere->ilkOkumaSuruyor())
                kilitliGoruldu = kilitliGoruldu ||
                                 (!pencere->gUrunler()->isEnabled() && !pencere->bulmaKutusu()->isEnabled());
            return !pencere->ilkOkumaSuruyor();
        });
    QVERIFY(olcum.bitti);
    QVERIFY2(olcum.enUzunBoslukMs < 100, qPrintable(QString::number(olcum.enUzunBoslukMs)));
    QVERIFY(kilitliGoruldu);
    QVERIFY(pencere->gUrunler()->isEnabled());
    QCOMPARE(pencere->qrUrunler()->kayitSayisi(), 3);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// Products loaded by COPY (as a restore or another program loads them, autovacuum off) leave
// pg_class.relpages at 0 and the visibility map empty: the list's read would visit every row. The
// table is recognised by its real size and vacuumed on the window's worker before the list is read.
void TstUrunKartlari::yeniYuklenenTabloToparlanir() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    kxTestSqlCalistir("ALTER TABLE tblUrunler SET (autovacuum_enabled = off)");
    pg_conn *c = kxPgTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    QVERIFY(c);
    const auto komut = [c](const char *sql) {
        PGresult *r = PQexec(c, sql);
        const ExecStatusType durum = PQresultStatus(r);
        PQclear(r);
        return durum;
    };
    QCOMPARE(komut("COPY tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, Goster, Birimi) FROM STDIN"),
             PGRES_COPY_IN);
    QByteArray veri;
    for (int i = 0; i < 80000; ++i)
        veri += "Ürün " + QByteArray::number(i) + " yarım yağlı süt 1 lt\t" +
                QByteArray::number(10 + i % 90) + "\t869" + QByteArray::number(1000000000 + i) +
                "\tSÜT ÜRÜNLERİ\tE\tADET\n";
    QCOMPARE(PQputCopyData(c, veri.constData(), int(veri.size())), 1);
    QCOMPARE(PQputCopyEnd(c, nullptr), 1);
    PGresult *r = PQgetResult(c);
    QCOMPARE(PQresultStatus(r), PGRES_COMMAND_OK);
    PQclear(r);
    while ((r = PQgetResult(c)))
        PQclear(r);
    // What the statistics say after the load: a table of no size.
    QCOMPARE(kxTestSayisi("SELECT relpages FROM pg_class WHERE oid = 'tblurunler'::regclass"), 0);
    const KxTabloDurumu once = kxUrunTablosununDurumu(c);
    QVERIFY2(once.sayfa >= 1000, qPrintable(QString::number(once.sayfa)));
    QVERIFY(once.vakumGerekli);

    Kart k(0);
    QCOMPARE(k.pencere.qrUrunler()->kayitSayisi(), 80000);
    const KxTabloDurumu sonra = kxUrunTablosununDurumu(c);
    QVERIFY2(sonra.gorunurSayfa >= 0.9 * sonra.sayfa,
             qPrintable(QStringLiteral("%1 / %2").arg(sonra.gorunurSayfa).arg(sonra.sayfa)));
    QVERIFY(sonra.istatistikVar);
    QVERIFY(!sonra.vakumGerekli);
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstUrunKartlari test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_urunkartlari.moc"
