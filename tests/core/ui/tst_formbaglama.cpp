/*
 * Tests binding form controls to database columns: the form's HelpKeyword names the table and each
 * control's HelpKeyword names a column. kxFormKaydet writes the controls to a row and returns its
 * ID. kxFormTemizle empties them and sets the form's Tag to 0, and kxFormYukle fills them from a
 * row and sets the Tag to its ID. The save, clear and load order runs on each engine row from
 * kxMotorSatirlari. Further cases cover NULL columns, the number edit's parsing and display, and
 * choosing, saving and clearing a picture through answers queued with DiyalogKancasi.
 */
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/settings/klasorler.h"
#include "core/ui/formbaglama.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "tests/support/kxveritabanitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A small form bound to tblUrunler with one control of every kind.
struct Form
{
    QWidget form;
    QPlainTextEdit *ad = new QPlainTextEdit(&form);
    QLineEdit *birim = new QLineEdit(&form); // masked
    KxSayiEdit *sira = new KxSayiEdit(&form);
    QComboBox *grup = new QComboBox(&form);
    QLineEdit *barkod = new QLineEdit(&form);
    QComboBox *tip = new QComboBox(&form);
    KxSayiEdit *fiyat = new KxSayiEdit(&form);
    QCheckBox *goster = new QCheckBox(&form);
    // Gets no HelpKeyword here, so it is not bound: kxBagliKontroller counts 8 controls, not 9.
    // bosDegerlerVeEksikAlan later gives it a column name the table lacks.
    QLineEdit *bagsiz = new QLineEdit(&form);

    Form()
    {
        form.setProperty("HelpKeyword", "tblUrunler");
        const QList<QPair<QWidget *, const char *>> baglar{
            {ad, "UrunAdi"},     {birim, "Birimi"},       {sira, "SiraNo"},  {grup, "Grubu"},
            {barkod, "Barkodu"}, {tip, "OtomatikBarkod"}, {fiyat, "Fiyati"}, {goster, "Goster"}};
        for (const auto &b : baglar)
            b.first->setProperty("HelpKeyword", QString::fromLatin1(b.second));
        // The > in the mask turns letters upper case, which is why the saved row holds "KG" after
        // "kg" was set.
        birim->setInputMask(">AAAA;_");
        grup->setEditable(true);
        // The empty first item lets a cleared form leave tip with empty text, as the clear step
        // checks.
        tip->addItems({"", "EAN-8", "EAN-13"});
        goster->setProperty("HelpContext", 1);
    }
};

// Reads the row with the given ID back in the order of the Form controls, so index 6 is Fiyati and
// 7 is Goster; :ID is bound by position 0.
QVariantList satir(int id)
{
    KxSorgu s;
    s.sqlAta("SELECT UrunAdi, Birimi, SiraNo, Grubu, Barkodu, OtomatikBarkod, Fiyati, Goster FROM tblUrunler "
             "WHERE ID=:ID");
    s.parametreAta(0, id);
    s.ac();
    return s.satir(0);
}

// Writes a solid w by h picture in format bicim into the program folder and returns its path,
// giving kxResimSec a real file of known size to pick.
QString resimDosyasi(const QString &ad, int w, int h, const char *bicim)
{
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(Qt::darkGreen);
    const QString yol = kxProgramKlasoru() + ad;
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    im.save(&f, bicim);
    return yol;
}

} // namespace

class TstFormBaglamaUi : public QObject
{
    Q_OBJECT

private slots:
    void kaydetTemizleYukle_data() { kxMotorSatirlari(); }
    void kaydetTemizleYukle();
    void bosDegerlerVeEksikAlan();
    void sayiKutusu_data();
    void sayiKutusu();
    void resimSec();
    void resimFarkliKaydetVeTemizle();
};

void TstFormBaglamaUi::kaydetTemizleYukle() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    Form f;
    QCOMPARE(kxBagliKontroller(&f.form).size(), 8);

    f.ad->setPlainText("Çay");
    f.birim->setText("kg");
    f.sira->hamAta("3");
    f.grup->setEditText("İÇECEK");
    f.barkod->setText("869");
    f.tip->setCurrentText("EAN-13");
    f.fiyat->hamAta("12,5");
    f.goster->setChecked(false);
    const int id = kxFormKaydet(&f.form);
    QVERIFY(id > 0);
    // Expected values in satir's column order: the mask upper-cased kg, the raw "3" and "12,5"
    // became the numbers 3 and 12.5, and the unticked box is stored as "H".
    QCOMPARE(satir(id), (QVariantList{"Çay", "KG", 3, "İÇECEK", "869", "EAN-13", 12.5, "H"}));

    kxFormTemizle(&f.form);
    QCOMPARE(kxTag(&f.form), 0);
    QVERIFY(f.ad->toPlainText().isEmpty());
    QVERIFY(f.birim->text().isEmpty());
    QVERIFY(f.sira->ham().isEmpty());
    QVERIFY(f.grup->currentText().isEmpty());
    QVERIFY(f.tip->currentText().isEmpty());
    QVERIFY(f.fiyat->ham().isEmpty());
    QVERIFY(f.goster->isChecked()); // HelpContext 1: ticked on a new record

    kxFormYukle(&f.form, id);
    QCOMPARE(kxTag(&f.form), id);
    QCOMPARE(f.ad->toPlainText(), QString("Çay"));
    QCOMPARE(f.tip->currentText(), QString("EAN-13"));
    QCOMPARE(f.fiyat->ham(), QString("12,5")); // the regional number format
    QCOMPARE(f.fiyat->deger(), 12.5);
    QVERIFY(!f.goster->isChecked());

    // An update keeps the ID and writes the changed value.
    f.fiyat->hamAta("14");
    f.goster->setChecked(true);
    // With the form's Tag equal to id, saving updates that row and returns the same ID rather than
    // inserting. A ticked box is stored as "E".
    QCOMPARE(kxFormKaydet(&f.form), id);
    QCOMPARE(satir(id).at(6).toDouble(), 14.0);
    QCOMPARE(satir(id).at(7).toString(), QString("E"));
}
KX_KORUMA_SONU

void TstFormBaglamaUi::bosDegerlerVeEksikAlan() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    KxSorgu s;
    // Only UrunAdi is given; the loads below expect Goster and Fiyati to come back empty.
    s.sqlAta("INSERT INTO tblUrunler (UrunAdi) VALUES ('Boş') RETURNING ID");
    s.ac();
    const int id = s.deger(0, 0).toInt();
    Form f;
    // The controls get non-empty values first, so the load must overwrite them to pass: a NULL
    // Fiyati empties the number edit and a NULL Goster unticks the box.
    f.goster->setChecked(true);
    f.fiyat->hamAta("5");
    kxFormYukle(&f.form, id);
    QVERIFY(!f.goster->isChecked()); // NULL is not "E"
    QVERIFY(f.fiyat->ham().isEmpty());

    // A row that does not exist changes nothing.
    f.ad->setPlainText("kalır");
    kxFormYukle(&f.form, id + 100);
    QCOMPARE(f.ad->toPlainText(), QString("kalır"));
    QCOMPARE(kxTag(&f.form), id);

    // A bound control naming no column ends the load.
    f.bagsiz->setProperty("HelpKeyword", "Yok");
    QVERIFY_THROWS_EXCEPTION(KxHata, kxFormYukle(&f.form, id));

    // A bound image writes its Hint.
    KxResimKutusu resim;
    kxNesneDegeriAta(&resim, QString("/a/b.png"));
    QCOMPARE(kxNesneDegeri(&resim).toString(), QString("/a/b.png"));
}
KX_KORUMA_SONU

void TstFormBaglamaUi::sayiKutusu_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("gorunen");
    // Columns: raw text, whether it reads as a number, the value, and the text shown without
    // focus. A lone point is taken as the decimal mark, so "12.5" reads 12.5 and "1.500" reads
    // 1.5. "1.234,50₺", with both marks, reads 1234.5. Empty reads 0 but shows nothing, and
    // unreadable text shows as typed with value 0.
    QTest::newRow("comma") << "12,5" << true << 12.5 << "12,50₺";
    QTest::newRow("point from a number pad") << "12.5" << true << 12.5 << "12,50₺";
    QTest::newRow("grouped with sign") << "1.234,50₺" << true << 1234.5 << "1.234,50₺";
    QTest::newRow("typed point reads no grouping") << "1.500" << true << 1.5 << "1,50₺";
    QTest::newRow("empty") << "" << true << 0.0 << "";
    QTest::newRow("letters") << "12a" << false << 0.0 << "12a";
    QTest::newRow("negative") << "-3" << true << -3.0 << "-3,00₺";
}

void TstFormBaglamaUi::sayiKutusu() KX_KORUMALI
{
    QFETCH(QString, metin);
    QFETCH(bool, okunur);
    QFETCH(double, deger);
    QFETCH(QString, gorunen);
    KxSayiEdit e;
    e.gosterimFormatiAta(",0.00₺");
    e.hamAta(metin);
    QCOMPARE(e.okunur(), okunur);
    QCOMPARE(e.deger(), deger);
    QCOMPARE(e.text(), gorunen); // no focus: shown in its format when it reads
    // kxNesneDegeri yields the same number as deger(), 0 included for empty or unreadable text.
    QCOMPARE(kxNesneDegeri(&e).toDouble(), deger);
}
KX_KORUMA_SONU

void TstFormBaglamaUi::resimSec() KX_KORUMALI
{
    TestOrtami ortam;
    QWidget form;
    // The form's name chooses the dialog title: StokKarti yields a stock-picture title with the
    // size, while UrunKartlari below leaves it empty.
    form.setObjectName("StokKarti");
    auto *kutu = new KxResimKutusu(&form);

    // The queued answer is the path the file dialog returns: an 800 by 800 JPEG with an upper-case
    // extension.
    DiyalogKancasi::cevapla(resimDosyasi("elma.JPG", 800, 800, "JPEG"));
    // The picture is fitted to 100 by 100 and copied into the picture folder as PNG under the same
    // base name. Hint becomes the new path and HelpContext 1, and the call returns true.
    QVERIFY(kxResimSec(kutu, 100, 100, 1));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().baslik, QString("Tavsiye Edilen Stok Resmi (100 X 100)"));
    QCOMPARE(kutu->durum().Hint, kxResimKlasoru() + "elma.png");
    QCOMPARE(kutu->durum().HelpContext, 1);
    QCOMPARE(QImage(kxResimKlasoru() + "elma.png").size(), QSize(100, 100));

    // Cancelled: nothing changes.
    kutu->durum().HelpContext = 0;
    DiyalogKancasi::cevapla("İPTAL");
    QVERIFY(!kxResimSec(kutu, 100, 100, 1));
    QCOMPARE(kutu->durum().HelpContext, 0);

    // A file that is no picture ends the action; the control keeps what it had.
    QFile bozuk(kxProgramKlasoru() + "bozuk.png");
    bozuk.open(QIODevice::WriteOnly);
    bozuk.write("resim degil");
    bozuk.close();
    DiyalogKancasi::cevapla(bozuk.fileName());
    QVERIFY_THROWS_EXCEPTION(KxHata, kxResimSec(kutu, 100, 100, 1));
    QCOMPARE(kutu->durum().Hint, kxResimKlasoru() + "elma.png");
    QCOMPARE(kutu->resim().size(), QSize(100, 100));

    // A form whose name holds no keyword keeps the dialog's standard title.
    form.setObjectName("UrunKartlari");
    DiyalogKancasi::cevapla("İPTAL");
    kxResimSec(kutu, 100, 100, 1);
    QVERIFY(DiyalogKancasi::sorulanlar().last().baslik.isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstFormBaglamaUi::resimFarkliKaydetVeTemizle() KX_KORUMALI
{
    TestOrtami ortam;
    KxResimKutusu kutu;
    DiyalogKancasi::cevapla(resimDosyasi("kek.bmp", 300, 150, "BMP"));
    kxResimSec(&kutu, 100, 100, 1);

    // Saved under a name without extension: ".jpg" is added, the bytes stay PNG after fitting.
    DiyalogKancasi::cevapla(QString(kxProgramKlasoru() + "resim"));
    QVERIFY(kxResimFarkliKaydet(&kutu));
    QFile kayit(kxProgramKlasoru() + "resim.jpg");
    QVERIFY(kayit.open(QIODevice::ReadOnly));
    QVERIFY(kayit.readAll().startsWith("\x89PNG"));
    kayit.close();
    // No room on the disk: said, and the file saved before stays whole.
    const QByteArray onceki = kxTestDosyasi(kayit.fileName());
    // The box's bytes are replaced by 4096 filler bytes for the failing save and restored
    // afterwards, so the clear steps see the fitted picture again.
    const QByteArray tutulan = kutu.durum().resim.veri;
    kutu.durum().resim.veri = QByteArray(4096, 'x');
    DiyalogKancasi::cevapla(QString(kxProgramKlasoru() + "resim.jpg"));
    {
        // The disk counts as full only while dolu lives, that is for this one save.
        const KxDiskDolu dolu;
        QVERIFY_THROWS_EXCEPTION(KxHata, kxResimFarkliKaydet(&kutu));
    }
    QCOMPARE(kxTestDosyasi(kayit.fileName()), onceki);
    kutu.durum().resim.veri = tutulan;

    // HelpContext is reset to 0 so the test can see whether a clear sets it to 1, as choosing did.
    // The answer HAYIR makes kxResimTemizle throw SessizIptal and change neither the picture nor
    // HelpContext.
    kutu.durum().Tag = 5;
    kutu.durum().HelpContext = 0;
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, kxResimTemizle(&kutu));
    QVERIFY(!kutu.resim().isNull());
    QCOMPARE(kutu.durum().HelpContext, 0);
    DiyalogKancasi::cevapla("EVET");
    QVERIFY(kxResimTemizle(&kutu));
    QVERIFY(kutu.resim().isNull());
    QVERIFY(kutu.durum().Hint.isEmpty());
    QCOMPARE(kutu.durum().HelpContext, 1);
    QCOMPARE(kutu.durum().Tag, 5); // kept, so the next save deletes the stored row
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    TstFormBaglamaUi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formbaglama.moc"
