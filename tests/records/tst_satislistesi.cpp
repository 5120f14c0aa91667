/*
 * Tests the sales list window, TSatisListesi, each against its own throwaway database. Each test
 * seeds products and sales through the test helpers, then drives the window through its date
 * edits, grid, filter row, search box and buttons. It then checks the list query, the grid, the
 * footers, the detail labels, the dialogs that DiyalogKancasi records, and the rows left in
 * tblEvraklar and tblEvrakHareketleri. Dialog answers must be queued with DiyalogKancasi::cevapla
 * before the action that asks them, and they are used up in order. Printing is checked by building
 * the list template with the list's report data set and its lines query, then reading back the
 * placed texts, a PDF or an Excel sheet.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/report/kxrapor.h"
#include "core/report/raporciz.h"
#include "core/report/raporduzeni.h"
#include "core/report/raporortak.h"
#include "core/report/ui/raporonizleme.h"
#include "core/text/para.h"
#include "core/ui/kxuygulama.h"
#include "core/ui/listefiltresi.h"
#include "core/ui/listeizgarasi.h"
#include "records/satiskayitlari.h"
#include "records/satislistesi.h"
#include "records/tariharaligi.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "tests/support/kayitliveri.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/raporolcusu.h"
#include "tests/support/tohumlar.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/kayitizgarasi.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSqlDatabase>
#include <QTableView>
#include <QToolButton>

namespace {

// Every check of stored rows in this file goes through this with a SELECT COUNT(*) query, so it
// reads what the database holds rather than what the window shows.
int sayi(const QString &sql)
{
    return kxTestSayisi(sql);
}

// Runs raw SQL behind the window's back. urunler passes three INSERTs in one string, and the tests
// also use it to delete products and sales, to add a blocking trigger and to drop the lines table.
void calistir(const QString &sql)
{
    kxTestSqlCalistir(sql);
}

// Seeds Ayran, Gofret and Peynir in that order. The tests refer to them as products 1, 2 and 3 in
// their sale lines, and deleting ID 3 removes Peynir, which turns its lines into deleted-product
// lines.
void urunler() KX_KORUMALI
{
    calistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Ayran', 12.5, '1');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Gofret', 7.25, '2');"
             "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu) VALUES ('Peynir', 189.99, '3');");
}
KX_KORUMA_SONU

QList<int> listelenenler(const TSatisListesi &l)
{
    QList<int> idler;
    for (int i = 0; i < l.qrSatisListesi()->kayitSayisi(); ++i)
        idler << l.qrSatisListesi()->deger(i, "ID").toInt();
    return idler;
}

void aralikAta(TSatisListesi &l, QDate ilk, QDate son)
{
    l.findChild<QDateTimeEdit *>("dtpTarih1")->setDate(ilk);
    l.findChild<QDateTimeEdit *>("dtpTarih2")->setDate(son);
    l.actAramaYapExecute();
}

const QDate gun(2026, 3, 10);
// Lines take the order product, quantity, price, amount, as the literal {3, 1, 189.99, 189.99} for
// Peynir shows. So ayran is product 1 twice at 12.5 for 25, and gofret is product 2 once at 7.25.
const TestSatiri ayran{1, 2, 12.5, 25};
const TestSatiri gofret{2, 1, 7.25, 7.25};

// The sale numbers the list shows, top to bottom, read off the grid as a person reads them.
QList<int> gorunenler(const TSatisListesi &l)
{
    // Column 0 of each row of the grid's model is taken as the sale number. The model is what the
    // grid displays after filtering, so hidden sales are absent and the order is the grid's,
    // newest first in these tests.
    const QAbstractItemModel *m = l.gSatis()->tablo()->model();
    QList<int> idler;
    for (int r = 0; r < m->rowCount(); ++r)
        idler << m->index(r, 0).data().toInt();
    return idler;
}

QSet<int> kayitliBelgeler()
{
    KxSorgu s;
    s.sqlAta("SELECT ID FROM tblEvraklar");
    s.ac();
    QSet<int> idler;
    for (int r = 0; r < s.kayitSayisi(); ++r)
        idler << s.deger(r, 0).toInt();
    return idler;
}

// A template that prints each listed sale on a page of its own: the preview's page count is the
// number of sales the report received.
void sayfaBasinaBirSatis()
{
    // The template is saved under satislistesi.fr3, the path the list prints from, so it replaces
    // the default until kxVarsayilanRaporlariYaz writes the defaults again.
    // gosterilenUzerindeIslem relies on it to compare the preview's page count with the number of
    // shown sales.
    KxRapor r = kxBosRapor();
    r.baslik = "sayfa başına bir satış";
    KxRaporBandi satis;
    satis.ad = "Satislar";
    satis.veriKumesi = "rptSatisListesi";
    satis.yukseklik = 250;
    KxRaporNesnesi no;
    no.alan = QRectF(0, 0, 30, 6);
    no.metin = "[rptSatisListesi.\"ID\"]";
    satis.nesneler << no;
    KxRaporBandi satir;
    satir.ad = "Satirlar";
    satir.veriKumesi = "rptSatisHr";
    // The lines band hangs under the Satislar band and joins rptSatisHr.EvrakID to
    // rptSatisListesi.ID, so each sale's page carries only that sale's lines.
    satir.ustBant = "Satislar";
    satir.baglantiAlani = "EvrakID";
    satir.ustAlan = "ID";
    satir.yukseklik = 1;
    r.sayfalar.first().bantlar << satis << satir;
    kxRaporKaydet(r, kxRaporSablonYolu("satislistesi.fr3"));
}

} // namespace

// Each private slot is one QtTest case, run in declaration order by qExec in main. A slot with a
// matching _data slot runs once for each row that slot adds.
class TstSatisListesi : public QObject
{
    Q_OBJECT

private slots:
    void tarihAraliklari_data();
    void tarihAraliklari();
    // kxMotorSatirlari must add an int column named motor, since these cases read it with QFETCH
    // and open TestVeritabani on that engine.
    void listeVeSatirlar_data() { kxMotorSatirlari(); }
    void listeVeSatirlar();
    void satisiAc();
    void satisSil_data() { kxMotorSatirlari(); }
    void satisSil();
    void silmeYarimKalmaz();
    void filtreliYazdirma();
    void raporSatirlariOkunamazsa_data();
    void raporSatirlariOkunamazsa();
    void baglantiYokken();
    void ekranGoruntusu();
    void aramaHepsiniGizleyince();
    void gosterilenUzerindeIslem_data();
    void gosterilenUzerindeIslem();
    void buyukTutarlarKesilmez();
    void excelBasliklarinAltinda();
};

// Each row gives a current moment, a preset index and the expected start date and end moment. The
// cases cross edges. Yesterday from the first of a month lands on the previous month's last day.
// Last month asked in January lands in December of the year before. Last week asked on a Saturday
// or on a Sunday gives the same Monday-to-Sunday span, so a Sunday still counts as part of its own
// week.
void TstSatisListesi::tarihAraliklari_data()
{
    QTest::addColumn<QDateTime>("simdi");
    QTest::addColumn<int>("secim");
    QTest::addColumn<QDate>("ilk");
    QTest::addColumn<QDateTime>("son");
    // Every expected end is the last millisecond of its day, so a range that closes on a date
    // includes sales up to 23:59:59.999.
    const QTime gec(23, 59, 59, 999);
    const QDateTime pazartesi(QDate(2026, 3, 9), QTime(14, 30));
    QTest::newRow("bugün") << pazartesi << 0 << QDate(2026, 3, 9) << QDateTime(QDate(2026, 3, 9), gec);
    QTest::newRow("dün, ayın birinde") << QDateTime(QDate(2026, 3, 1), QTime(8, 0)) << 1 << QDate(2026, 2, 28)
                                       << QDateTime(QDate(2026, 2, 28), gec);
    QTest::newRow("geçen hafta, pazartesi")
        << pazartesi << 2 << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("geçen hafta, cumartesi") << QDateTime(QDate(2026, 3, 14), QTime(9, 0)) << 2
                                            << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("geçen hafta, pazar") << QDateTime(QDate(2026, 3, 15), QTime(9, 0)) << 2
                                        << QDate(2026, 3, 2) << QDateTime(QDate(2026, 3, 8), gec);
    QTest::newRow("bu ay") << pazartesi << 3 << QDate(2026, 3, 1) << QDateTime(QDate(2026, 3, 9), gec);
    QTest::newRow("geçen ay, ocakta") << QDateTime(QDate(2026, 1, 20), QTime(9, 0)) << 4 << QDate(2025, 12, 1)
                                      << QDateTime(QDate(2025, 12, 31), gec);
    QTest::newRow("geçen ay, mart") << pazartesi << 4 << QDate(2026, 2, 1)
                                    << QDateTime(QDate(2026, 2, 28), gec);
    // Index 6 is last year. The combo cbListele follows the same numbering, as listeVeSatirlar's
    // choice 6 shows by expecting January 1 of last year.
    QTest::newRow("bu yıl") << pazartesi << 5 << QDate(2026, 1, 1) << QDateTime(QDate(2026, 12, 31), gec);
    QTest::newRow("geçen yıl") << pazartesi << 6 << QDate(2025, 1, 1) << QDateTime(QDate(2025, 12, 31), gec);
}

void TstSatisListesi::tarihAraliklari() KX_KORUMALI
{
    QFETCH(QDateTime, simdi);
    QFETCH(int, secim);
    QFETCH(QDate, ilk);
    QFETCH(QDateTime, son);
    QDateTime a, b;
    // The start is always expected at midnight of ilk, so presets never carry the current time of
    // day into the range.
    kxTarihAraligiAyarla(secim, simdi, a, b);
    QCOMPARE(a, QDateTime(ilk, QTime(0, 0)));
    QCOMPARE(b, son);
    // Any other choice keeps the dates and only squares the times.
    a = QDateTime(QDate(2024, 5, 6), QTime(10, 0));
    b = QDateTime(QDate(2024, 5, 7), QTime(10, 0));
    // Both given times are 10:00 on two different days, so both ends move: the start from 10:00 to
    // 00:00 and the end from 10:00 to 23:59:59.999.
    kxTarihAraligiAyarla(-1, simdi, a, b);
    QCOMPARE(a, QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    QCOMPARE(b, QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59, 999)));
}
KX_KORUMA_SONU

void TstSatisListesi::listeVeSatirlar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    // Five sales probe the range edges. The morning sale and one at 23:59:59.5 fall inside it. A
    // parked kxBeklemede sale at 10:00 is inside the day but must not be listed. One at midnight
    // of the next day and one at 23:59:59 of the day before fall outside.
    const int sabah = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret}, "Masa 4", 0.25);
    kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxBeklemede, {ayran});
    const int sonSaniye =
        kxTestSatisi(QDateTime(gun, QTime(23, 59, 59, 500)), kxKrediKarti, {{3, 1, 189.99, 189.99}});
    kxTestSatisi(QDateTime(gun.addDays(1), QTime(0, 0)), kxDiger, {gofret});
    kxTestSatisi(QDateTime(gun.addDays(-1), QTime(23, 59, 59)), kxNakit, {gofret});
    // The cheese is gone since; its line stays, named as deleted.
    calistir("DELETE FROM tblUrunler WHERE ID=3");

    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    // The list runs newest first, so the 23:59:59.5 sale comes before the morning one, and the
    // other three are absent.
    QCOMPARE(listelenenler(l), (QList<int>{sonSaniye, sabah}));
    // With no row touched, the lines query already holds the first listed sale's lines. That is
    // the single Peynir line, whose UrunID stays 3 while its name reads "(silinmiş ürün)" because
    // the product row is gone.
    KxSorgu *hr = l.qrSatisHr();
    QCOMPARE(hr->kayitSayisi(), 1);
    QCOMPARE(hr->deger("UrunID").toInt(), 3);
    QCOMPARE(hr->deger("UrunAdi").toString(), QString("(silinmiş ürün)"));
    QTableView *satirlar = l.gridSatisHr()->tablo();
    QCOMPARE(kxSutunBul(satirlar, "(silinmiş ürün)"), 2);
    // The late sale was written without a description, so the label is empty until another row is
    // chosen.
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->text(), QString());

    // Touching a row brings its lines and its description.
    QTableView *t = l.gSatis()->tablo();
    // Row 1 is the morning sale. Setting the current index alone moves the list query's current
    // record and rereads the lines and the description.
    t->setCurrentIndex(t->model()->index(1, 0));
    QCOMPARE(l.qrSatisListesi()->deger("ID").toInt(), sabah);
    QCOMPARE(hr->kayitSayisi(), 2);
    QCOMPARE(hr->deger(0, "UrunAdi").toString(), QString("Ayran"));
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->text(), QString("Masa 4"));
    // The description must be shown as plain text, so a description containing markup is displayed
    // literally.
    QCOMPARE(l.findChild<QLabel *>("lblDetayAciklama")->textFormat(), Qt::PlainText);
    // Worked footers: the lines' quantity sum is 2 + 1 = 3 and their amount 25 + 7.25 = 32,25₺.
    // The list total 221,99₺ is 189.99 for the late sale plus 32.25 less the 0.25 passed for the
    // morning sale, which is 32.00.
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(2), QString("Satır Sayısı : 2"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(3), QString("3"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(5), QString("32,25₺"));
    QCOMPARE(l.gSatis()->altBilgiMetni(6), QString("221,99₺"));
    QCOMPARE(l.gSatis()->altBilgiMetni(4), QString("Satır Sayısı : 2"));

    // A preset lists at once.
    l.findChild<QComboBox *>("cbListele")->setCurrentIndex(6);
    // Choosing the preset lists at once, with no search press. The expectation is built from
    // today's date because the preset works from the real clock. No sale was made last year, so
    // the query is empty.
    QCOMPARE(l.findChild<QDateTimeEdit *>("dtpTarih1")->date(), QDate(QDate::currentDate().year() - 1, 1, 1));
    QVERIFY(l.qrSatisListesi()->bos());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::satisiAc() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDateTime zaman(gun, QTime(11, 22, 33));
    // Paid by card, with the description Ahmet Bey and a Peynir line whose product is deleted
    // right after. The later checks therefore cover the deleted line, the payment question and the
    // description.
    const int id = kxTestSatisi(zaman, kxKrediKarti, {ayran, {3, 1, 189.99, 189.99}}, "Ahmet Bey", 1.99);
    calistir("DELETE FROM tblUrunler WHERE ID=3");
    TSatisEkrani ekran;
    ekran.satisSayfasiniGoster();
    kxBaslangicModuAta(false);
    ekran.actYeniSatisExecute();

    // A basket with rows is never overwritten.
    ekran.kasa()->urunEkle(2, "Gofret", KxKurus::kurustan(725), KxMiktar::tamdan(1));
    {
        // This list lives in its own scope, so it is destroyed before the second list is built and
        // bound to the same screen.
        TSatisListesi l(&ekran);
        ekran.satisListesiniBagla(l);
        aralikAta(l, gun, gun);
        // TAMAM dismisses the warning caused by the Gofret row in the basket. The basket keeps
        // that single row and Tag stays 0, the value it holds when no stored sale is loaded.
        DiyalogKancasi::cevapla("TAMAM");
        l.actSatisAcExecute();
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Öncelikle Aktif Satışı tamamlayınız !"));
        QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 1);
        QCOMPARE(ekran.Tag(), 0);
    }
    // Starting a new sale while the basket has a row asks a question. EVET lets it proceed, after
    // which the open below succeeds.
    DiyalogKancasi::cevapla("EVET");
    ekran.actYeniSatisExecute();

    TSatisListesi l(&ekran);
    ekran.satisListesiniBagla(l);
    l.show();
    aralikAta(l, gun, gun);
    l.actSatisAcExecute();
    // A successful open hides the list and loads the stored lines into the screen. The deleted
    // product's line keeps urunId 3 with an empty name, unlike the list's "(silinmiş ürün)"
    // display text. The description returns to cbAciklama.
    QVERIFY(!l.isVisible());
    const DiyalogKaydi balon = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(balon.tur, QString("balon"));
    QCOMPARE(balon.metin, QString("Satışa devam edebilrisiniz..."));
    QCOMPARE(ekran.Tag(), id);
    QCOMPARE(ekran.memSatisHr()->kayitSayisi(), 2);
    QCOMPARE(ekran.memSatisHr()->satirlar().at(1).urunId, 3);
    QVERIFY(ekran.memSatisHr()->satirlar().at(1).urunAdi.isEmpty());
    QCOMPARE(ekran.findChild<QComboBox *>("cbAciklama")->currentText(), QString("Ahmet Bey"));

    // Completed again: the same number and the same moment, to the second.
    DiyalogKancasi::cevapla("EVET"); // paid by card before: now in cash
    // Completing in cash rewrites the same document rather than adding one. The count stays 1, and
    // ID and Tarih (11:22:33) are kept, while TahsilatTipi becomes cash.
    ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
    KxSorgu s;
    s.sqlAta("SELECT ID, Tarih, TahsilatTipi FROM tblEvraklar");
    s.ac();
    QCOMPARE(s.deger("ID").toInt(), id);
    QCOMPARE(s.deger("Tarih").toDateTime(), zaman);
    QCOMPARE(s.deger("TahsilatTipi").toString(), kxNakit);
}
KX_KORUMA_SONU

void TstSatisListesi::satisSil() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    // Besides a and b on gun, a parked sale on gun and one three years earlier are written.
    // Neither is listed, yet the delete-all step must remove them too.
    const int a = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret});
    const int b = kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxNakit, {gofret});
    kxTestSatisi(QDateTime(gun, QTime(11, 0)), kxBeklemede, {ayran});
    kxTestSatisi(QDateTime(gun.addYears(-3), QTime(11, 0)), kxDiger, {ayran});
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    QCOMPARE(listelenenler(l), (QList<int>{b, a}));

    // Delete acts on the current sale, the first row b. HAYIR leaves all four documents.
    DiyalogKancasi::cevapla("HAYIR");
    l.actSatisSilExecute();
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 4);
    DiyalogKancasi::cevapla("EVET");
    // After EVET the list is reread without b, b's lines are gone and three documents remain.
    l.actSatisSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Satış Kaydı Silindi"));
    QCOMPARE(listelenenler(l), (QList<int>{a}));
    QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(b)), 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 3);

    // Every sale of the database, parked and old ones too, after three questions.
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, l.actTumSatislariSilExecute());
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, l.actTumSatislariSilExecute());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 3);
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("EVET");
    l.actTumSatislariSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Tüm Satış Kayıtları Silindi"));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), 0);
    QVERIFY(l.qrSatisListesi()->bos());
    // Every one of the ten delete questions opened on HAYIR.
    QStringList odaklar;
    // Questions offering EVET are counted: one each for the HAYIR and EVET single deletes, two and
    // three for the aborted runs, and three for the last, which makes ten.
    for (const DiyalogKaydi &d : DiyalogKancasi::sorulanlar()) {
        if (d.butonlar.contains("EVET"))
            odaklar << d.varsayilan.toString();
    }
    QCOMPARE(odaklar, QStringList(10, "HAYIR"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::silmeYarimKalmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const int id = kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran, gofret});
    // The trigger makes every deletion from tblEvraklar fail with its own message. The checks
    // below show the sale's lines were not left deleted when the header could not be.
    calistir(
        "CREATE TRIGGER t BEFORE DELETE ON tblEvraklar BEGIN SELECT RAISE(ABORT, 'başlık silinemez'); END");
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    // EVET confirms the delete and TAMAM dismisses the failure message, which carries the
    // database's error text after a line break.
    DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    l.actSatisSilExecute();
    // Told as a failure with the database's reason; the lines went back with the header.
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Satış Kaydı Silinemedi !\r\n") + kxSonHata());
    QVERIFY2(kxSonHata().contains("başlık silinemez"), qPrintable(kxSonHata()));
    QCOMPARE(sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(id)), 2);
    QCOMPARE(listelenenler(l), QList<int>{id});
    // Three EVET answers cover delete-all's three questions, then TAMAM dismisses its failure
    // message. Both lines of the sale survive this path too.
    for (int i = 0; i < 3; ++i)
        DiyalogKancasi::cevapla("EVET");
    DiyalogKancasi::cevapla("TAMAM");
    l.actTumSatislariSilExecute();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QString("Satış Kayıtları Silinemedi !\r\n") + kxSonHata());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvrakHareketleri"), 2);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstSatisListesi::filtreliYazdirma() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    // Four sales on gun: a cash Ayran sale at 9:00, b at 10:00 (card, Gofret and Peynir), a cash
    // Gofret sale at 11:00 for Masa 4, and d at 12:00 (card, Ayran, Masa 4). Listed newest first,
    // d is row 0.
    kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran});
    const int b = kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxKrediKarti, {gofret, {3, 1, 189.99, 189.99}});
    kxTestSatisi(QDateTime(gun, QTime(11, 0)), kxNakit, {gofret}, "Masa 4");
    const int d = kxTestSatisi(QDateTime(gun, QTime(12, 0)), kxKrediKarti, {ayran}, "Masa 4");
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    // Writes the default templates, so the report below uses the shipped satislistesi.fr3 rather
    // than one saved earlier.
    kxVarsayilanRaporlariYaz();
    // Builds the report from the list's report data set and the lines query. The data set is owned
    // by sahip, so it is destroyed with it. Returns every text placed on every page.
    const auto yazilanlar = [&l](QObject &sahip) {
        KxVeriKumesi *liste = l.raporListesi(&sahip);
        const KxHazirRapor hazir = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("satislistesi.fr3")),
                                                  kxRaporVeriKumeleri({liste, l.qrSatisHr()}));
        QStringList metinler;
        for (const KxHazirSayfa &s : hazir.sayfalar) {
            for (const KxHazirOge &o : s.ogeler)
                metinler << o.metin;
        }
        return metinler;
    };
    // The filter row keeps the card sales, the search box one of them: the report gets that one, with
    // its lines, whichever row was current before.
    l.gSatis()->tablo()->setCurrentIndex(l.gSatis()->tablo()->model()->index(0, 0));
    QCOMPARE(l.gosterilenBelge(), d);
    // The filter row on column 2 keeps the two card sales, d and b. The search peynir, a product
    // only on b's lines, hides both, so the search box does not look into lines. Searching masa
    // then leaves only d.
    l.gSatis()->filtreKutusu(2)->setText("kredi");
    l.gSatis()->filtre()->aramaAta("peynir");
    QCOMPARE(gorunenler(l), QList<int>());
    l.gSatis()->filtre()->aramaAta(QString());
    QCOMPARE(gorunenler(l), (QList<int>{d, b}));
    l.gSatis()->bulmaKutusu()->setText("masa");
    l.gSatis()->filtre()->aramaAta("masa");
    QCOMPARE(gorunenler(l), QList<int>{d});
    {
        QObject sahip;
        // The report data set is named qrSatisListesi. With only d shown, the printed texts hold
        // d's Ayran and neither of b's products, so hidden sales print nothing.
        QCOMPARE(l.raporListesi(&sahip)->objectName(), QString("qrSatisListesi"));
        const QStringList metinler = yazilanlar(sahip);
        QVERIFY(metinler.contains("Ayran"));
        QVERIFY(!metinler.contains("Gofret"));
        QVERIFY(!metinler.contains("Peynir"));
    }
    // The first shown sale's lines print even while another one is current.
    l.gSatis()->filtre()->aramaAta(QString());
    // Clearing the search shows d and b again, and b is made current. Each shown sale's lines
    // still print exactly once: Ayran from d, and Gofret and Peynir from b.
    l.gSatis()->tablo()->setCurrentIndex(l.gSatis()->tablo()->model()->index(1, 0));
    QCOMPARE(l.gosterilenBelge(), b);
    {
        QObject sahip;
        const QStringList metinler = yazilanlar(sahip);
        QCOMPARE(metinler.count("Ayran"), 1);
        QCOMPARE(metinler.count("Gofret"), 1);
        QCOMPARE(metinler.count("Peynir"), 1);
    }

    // The button's preview, then the list as it was: its rows, the filter row kept, the current
    // sale's lines in the grid.
    l.btnYazdirClick(l.findChild<QToolButton *>("btnYazdir"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("onizleme"));
    QCOMPARE(l.qrSatisListesi()->kayitSayisi(), 4);
    QCOMPARE(gorunenler(l), (QList<int>{d, b}));
    QCOMPARE(l.gSatis()->filtreKutusu(2)->text(), QString("kredi"));
    QCOMPARE(l.gosterilenBelge(), b);
    QCOMPARE(l.qrSatisHr()->kayitSayisi(), 2);
    // The Dizayn1 action opens the designer instead of a preview.
    l.btnYazdirClick(l.findChild<QAction *>("Dizayn1"));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("dizayn"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The lines of the listed sales cannot be read while the report walks them: no sale is printed with
// lines that are not its own, and a read that fails is said once.
void TstSatisListesi::raporSatirlariOkunamazsa_data()
{
    // When true, the lines table is dropped, so reading lines fails with a database error shown
    // once, answered TAMAM. When false, the connection is closed, and the failed reads show no
    // dialog at all.
    QTest::addColumn<bool>("tabloYok");
    QTest::newRow("bağlantı kapalı") << false;
    QTest::newRow("satırlar okunamıyor") << true;
}

void TstSatisListesi::raporSatirlariOkunamazsa() KX_KORUMALI
{
    QFETCH(bool, tabloYok);
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    kxTestSatisi(QDateTime(gun, QTime(9, 0)), kxNakit, {ayran});
    kxTestSatisi(QDateTime(gun, QTime(10, 0)), kxKrediKarti, {gofret});
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    QCOMPARE(l.qrSatisHr()->kayitSayisi(), 1); // the current sale's line, read before the loss
    kxVarsayilanRaporlariYaz();
    QObject sahip;
    // The report data set is taken while the database still works. The loss comes afterwards,
    // while the report walks the lines.
    KxVeriKumesi *liste = l.raporListesi(&sahip);
    if (tabloYok) {
        calistir("DROP TABLE tblEvrakHareketleri");
        DiyalogKancasi::cevapla("TAMAM");
    } else {
        QSqlDatabase::database(kxAnaDBAdi, false).close();
    }
    const KxHazirRapor hazir = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("satislistesi.fr3")),
                                              kxRaporVeriKumeleri({liste, l.qrSatisHr()}));
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), tabloYok ? 1 : 0);
    if (tabloYok)
        QVERIFY(DiyalogKancasi::sorulanlar().constFirst().metin.contains("tblEvrakHareketleri"));
    QStringList metinler;
    for (const KxHazirSayfa &s : hazir.sayfalar) {
        for (const KxHazirOge &o : s.ogeler)
            metinler << o.metin;
    }
    // The only line read before the loss was the current card sale's Gofret. Neither product
    // appearing shows that no sale printed with lines left over from an earlier read.
    QVERIFY2(!metinler.contains("Ayran") && !metinler.contains("Gofret"), qPrintable(metinler.join('|')));
}
KX_KORUMA_SONU

void TstSatisListesi::baglantiYokken() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    kxTestSatisi(QDateTime::currentDateTime(), kxNakit, {ayran});
    // The connection is closed before the window exists, so the list query never opens. The
    // actions and the close must then pass without any dialog and without touching the stored
    // sale, which is counted after reopening.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    TSatisListesi l(nullptr);
    QVERIFY(!l.qrSatisListesi()->acik());
    l.actSatisAcExecute();
    l.actSatisSilExecute();
    l.close();
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi, false).open());
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 1);
}
KX_KORUMA_SONU

// The list of a busy day as a person would look at it, with and without the touch keyboard: nothing
// cut off or overlapping, every caption whole, sales and the chosen sale's lines in sight.
void TstSatisListesi::ekranGoruntusu() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDate bugun = QDate::currentDate();
    // Fourteen sales today. i % 3 == 0 gives card for i = 0, 3, 6, 9 and 12 (five sales) and cash
    // for the other nine. Hours run from 8 to 14 with minutes (i × 17) mod 60. Every fourth sale
    // gets a 1.5 discount, the last a long description, and Peynir's quantity grows from 0.35 to
    // 1.65.
    for (int i = 0; i < 14; ++i) {
        kxTestSatisi(QDateTime(bugun, QTime(8 + i / 2, (i * 17) % 60)), i % 3 ? kxNakit : kxKrediKarti,
                     {ayran, gofret, {3, 0.35 + i / 10.0, 189.99, 189.99 * (0.35 + i / 10.0)}},
                     i == 13 ? "Ahmet Bey - veresiye, ay sonunda ödenecek" : QString(), i % 4 ? 0 : 1.5);
    }
    TSatisListesi l(nullptr);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    KX_EKRAN_KUSURSUZ(&l, "satislistesi");
    QCOMPARE(l.qrSatisListesi()->kayitSayisi(), 14);
    QTableView *satislar = l.gSatis()->tablo();
    // The payment column is found by a card sale's text. At least five of its rows must be in view
    // without scrolling.
    const int tip = kxSutunBul(satislar, "Kredi Kartı");
    QVERIFY(tip >= 0);
    QVERIFY(kxGorunenSatirlar(satislar, tip).size() >= 5);
    QTableView *satirlar = l.gridSatisHr()->tablo();
    // The lines grid must show the current sale's three lines, in order, without scrolling.
    QCOMPARE(kxGorunenSatirlar(satirlar, kxSutunBul(satirlar, "Ayran")),
             (QStringList{"Ayran", "Gofret", "Peynir"}));

    // The keyboard over the find box leaves the list and the lines in sight.
    l.btnKlavyeClick();
    // With the keyboard open, typing nak in the payment filter leaves the nine cash sales, and
    // some of them must still be in view.
    l.gSatis()->filtreKutusu(2)->setText("nak");
    KX_EKRAN_KUSURSUZ(&l, "satislistesi-klavye");
    QCOMPARE(satislar->model()->rowCount(), 9);
    QVERIFY(!kxGorunenSatirlar(satislar, tip).isEmpty());
    QCOMPARE(kxGorunenSatirlar(satirlar, kxSutunBul(satirlar, "Ayran")),
             (QStringList{"Ayran", "Gofret", "Peynir"}));
}
KX_KORUMA_SONU

// The day of the fault: the search box narrowed fifteen sales to none, and every action still went
// for a sale nobody saw.
void TstSatisListesi::aramaHepsiniGizleyince()
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDate bugun = QDate::currentDate();
    // Fifteen sales run from 00:10 to 00:24. Even i are card (eight sales) and odd i are cash
    // (seven). The newest, i = 14, is a card sale.
    for (int i = 0; i < 15; ++i)
        kxTestSatisi(QDateTime(bugun, QTime(0, 10 + i)), i % 2 ? kxNakit : kxKrediKarti, {ayran});
    TestKasasi k;
    // The list is bound to the till screen, so Satışı Aç has somewhere to load a sale. The checks
    // after the buttons confirm nothing was loaded.
    TSatisListesi l(&k.ekran);
    k.ekran.satisListesiniBagla(l);
    l.show();
    QCOMPARE(gorunenler(l).size(), 15);
    l.gSatis()->bulmaKutusu()->setText("zzz");
    // The box text is what a person sees, and aramaAta applies the search at once without waiting
    // for the box's pause timer.
    l.gSatis()->filtre()->aramaAta("zzz");
    QVERIFY(gorunenler(l).isEmpty());
    // Neither the detail nor the lines show a hidden sale.
    QCOMPARE(l.gosterilenBelge(), 0);
    QCOMPARE(l.gridSatisHr()->tablo()->model()->rowCount(), 0);
    QVERIFY(l.findChild<QLabel *>("lblDetayTarih")->text().isEmpty());
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(5), QString("0,00₺"));
    QCOMPARE(l.gSatis()->altBilgiMetni(6), QString("0,00₺"));

    // Each button is paired with the message it must give, alone and as a balloon, when nothing is
    // shown. cxButton1 and btnYazdir give the same print message.
    const struct
    {
        const char *dugme;
        const char *metin;
    } dugmeler[] = {{"btnSatisSil", "Listede silinecek satış yok !"},
                    {"cxButton1", "Listede yazdırılacak satış yok !"},
                    {"btnSatisAc", "Listede açılacak satış yok !"},
                    {"btnYazdir", "Listede yazdırılacak satış yok !"}};
    for (const auto &d : dugmeler) {
        // Cleared before each click, so the size check counts only that click's dialog.
        DiyalogKancasi::temizle();
        l.findChild<QToolButton *>(d.dugme)->click();
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        QCOMPARE(DiyalogKancasi::sorulanlar().last().tur, QString("balon"));
        QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString(d.metin));
    }
    DiyalogKancasi::temizle();
    l.findChild<QAction *>("nizlemedeGster1")->trigger();
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin, QString("Listede yazdırılacak satış yok !"));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), 15);
    QCOMPARE(k.ekran.Tag(), 0);
    QCOMPARE(k.ekran.memSatisHr()->kayitSayisi(), 0);

    // Listed again while the filter row hides the newest sale, the list's first: the shown sale is a
    // cash one, with its lines.
    l.gSatis()->bulmaKutusu()->clear();
    l.gSatis()->filtre()->aramaAta(QString());
    // With the search cleared, the payment filter keeps the seven cash sales. Listing again must
    // settle on one of them rather than on the hidden newest card sale, and load its single Ayran
    // line.
    l.gSatis()->filtreKutusu(2)->setText("nakit");
    l.actAramaYapExecute();
    QCOMPARE(gorunenler(l).size(), 7);
    QVERIFY(gorunenler(l).contains(l.gosterilenBelge()));
    QCOMPARE(l.gridSatisHr()->tablo()->model()->rowCount(), 1);
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstSatisListesi::gosterilenUzerindeIslem_data()
{
    // The rows must supply motor and tohum columns, read by QFETCH below, so each row replays one
    // fixed random sequence on one engine.
    kxMotorVeTohumSatirlari(20260310);
}

// Random sales, random narrowing (search box, date range, filter row, header filters) and random
// actions; after each step the list acts only on what it shows, and with nothing shown does nothing.
void TstSatisListesi::gosterilenUzerindeIslem()
{
    QFETCH(int, motor);
    QFETCH(quint32, tohum);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunler();
    QRandomGenerator r(tohum);
    QStringList adimlar;
    // iz formats the seed and the steps taken so far. DOGRU adds it to every failed check, so a
    // failure names the seed that replays it.
    const auto iz = [&] { return QString("tohum %1; adımlar:\n  %2").arg(tohum).arg(adimlar.join("\n  ")); };
#define DOGRU(kosul) QVERIFY2((kosul), qPrintable(QString(#kosul "\n") + iz()))

    const QDate bugun = QDate::currentDate();
    const QStringList tipler{"Nakit", "Kredi Kartı", "Diğer", "BEKLEMEDE"};
    const QStringList aciklamalar{"", "Masa 4", "Ahmet Bey", "veresiye", "Masa 12", "İade değil"};
    // Twenty-four sales spread over today and the three days before, at any hour. The types
    // include BEKLEMEDE, which the list must never show. Each sale has one to three lines,
    // quantity 1 to 5, price 1.00 to 500.99, and its subtotal is summed from them.
    for (int i = 0; i < 24; ++i) {
        KxYazilanSatis s;
        s.tarih = QDateTime(bugun.addDays(-int(r.bounded(4))), QTime(int(r.bounded(24)), int(r.bounded(60))));
        s.tahsilatTipi = tipler.at(int(r.bounded(tipler.size())));
        s.aciklama = aciklamalar.at(int(r.bounded(aciklamalar.size())));
        const int satirSayisi = 1 + int(r.bounded(3));
        for (int j = 0; j < satirSayisi; ++j) {
            // Product 9 never existed: a line of a product deleted since.
            const int urun = r.bounded(6) == 0 ? 9 : 1 + int(r.bounded(3));
            const double miktar = 1 + int(r.bounded(5));
            const double fiyat = (100 + int(r.bounded(50000))) / 100.0;
            s.satirlar << KxYazilanSatir{urun, miktar, fiyat, miktar * fiyat};
            s.araToplam += miktar * fiyat;
        }
        // One sale in three gets a 0.5 discount.
        s.indirim = r.bounded(3) == 0 ? 0.5 : 0;
        // Some totals hold half a kuruş, as older versions stored them: each row shows it rounded,
        // and the footer adds what the rows show.
        s.genelToplam = s.araToplam - s.indirim + (r.bounded(3) == 0 ? 0.005 : 0);
        kxSatisYaz(s);
    }

    TestKasasi k;
    sayfaBasinaBirSatis();
    TSatisListesi l(&k.ekran);
    k.ekran.satisListesiniBagla(l);
    l.show();
    KxListeIzgarasi *g = l.gSatis();
    // The connection appends the lines query's first parameter each time its structure changes
    // while open. A print can then be checked for which sales' lines it read.
    QList<int> yuruyen; // the sales whose lines the list read, in order
    QObject::connect(l.qrSatisHr(), &KxVeriKumesi::yapiDegisti, &l, [&] {
        if (l.qrSatisHr()->acik())
            yuruyen << l.qrSatisHr()->parametreDegeri(0).toInt();
    });

    // What holds after every step: the detail panel and the lines grid show the shown sale, or
    // nothing when no sale is shown; the footer adds up the shown sales in kuruş.
    const auto denetle = [&] {
        // The stored rows are reread on every call, so each check compares the window with the
        // database rather than with earlier captures.
        const QList<int> gorunen = gorunenler(l);
        const int belge = l.gosterilenBelge();
        const QAbstractItemModel *satirlar = l.gridSatisHr()->tablo()->model();
        KxSorgu s;
        s.sqlAta("SELECT ID, Tarih, TahsilatTipi, Aciklama, GenelToplam FROM tblEvraklar");
        s.ac();
        QHash<int, int> kayit;
        for (int i = 0; i < s.kayitSayisi(); ++i)
            kayit.insert(s.deger(i, "ID").toInt(), i);
        // Each shown sale must exist, must not be parked and must lie within ilkTarih..sonTarih.
        // The footer must equal the sum of the shown GenelToplam values, each converted to kuruş
        // by liradanYaDaSifir before adding.
        KxKurus toplam;
        for (int id : gorunen) {
            DOGRU(kayit.contains(id));
            const int i = kayit.value(id);
            DOGRU(s.deger(i, "TahsilatTipi").toString() != "BEKLEMEDE");
            const QDateTime t = s.deger(i, "Tarih").toDateTime();
            DOGRU(t >= l.ilkTarih() && t <= l.sonTarih());
            toplam += KxKurus::liradanYaDaSifir(s.deger(i, "GenelToplam").toDouble());
        }
        DOGRU(g->altBilgiMetni(6) == toplam.bicimli());
        DOGRU(g->altBilgiMetni(4) == QString("Satır Sayısı : %1").arg(gorunen.size()));
        // With nothing shown, no sale may be current and the panel must be blank. Returning here
        // skips the checks that need a shown sale.
        if (gorunen.isEmpty()) {
            DOGRU(belge == 0);
            DOGRU(satirlar->rowCount() == 0);
            DOGRU(l.findChild<QLabel *>("lblDetayTarih")->text().isEmpty());
            DOGRU(l.findChild<QLabel *>("lblDetayAciklama")->text().isEmpty());
            return;
        }
        // Otherwise the shown sale is among the shown rows and is the query's current record. The
        // lines grid holds exactly its stored lines, each carrying its EvrakID.
        DOGRU(gorunen.contains(belge));
        DOGRU(l.qrSatisListesi()->deger("ID").toInt() == belge);
        DOGRU(l.findChild<QLabel *>("lblDetayAciklama")->text() ==
              s.deger(kayit.value(belge), "Aciklama").toString());
        DOGRU(satirlar->rowCount() ==
              sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(belge)));
        for (int i = 0; i < l.qrSatisHr()->kayitSayisi(); ++i)
            DOGRU(l.qrSatisHr()->deger(i, "EvrakID").toInt() == belge);
    };

    // Ninety random steps. Before each one, the shown IDs, the shown sale and the stored IDs are
    // captured, so the step's effect can be judged against them. Of the eleven choices, 7 and 8
    // both delete, while 9 and 10 fall to the print branch.
    for (int adim = 0; adim < 90; ++adim) {
        DiyalogKancasi::temizle();
        const QList<int> once = gorunenler(l);
        const int belge = l.gosterilenBelge();
        const QSet<int> kayitliOnce = kayitliBelgeler();
        const int secim = int(r.bounded(11));
        switch (secim) {
        case 0: { // the search box
            // The empty string appears twice, so clearing is likely. The number of the first shown
            // sale is also searched, and once.value(0) yields 0 when nothing is shown.
            const QStringList metinler{"",      "",         "masa",
                                       "AHMET", "veresiye", "nakit",
                                       "kart",  "zzz",      QString::number(once.value(0)),
                                       "iade"};
            const QString m = metinler.at(int(r.bounded(metinler.size())));
            adimlar << "arama: " + m;
            g->bulmaKutusu()->setText(m);
            g->filtre()->aramaAta(m); // what the box's pause timer does
            break;
        }
        case 1: { // the filter row
            const int sutun = QList<int>{0, 2, 4, 6}.at(int(r.bounded(4)));
            const QStringList metinler{"", "", "1", "2", "Masa", "kredi", "diğ", ",5", "x"};
            const QString m = metinler.at(int(r.bounded(metinler.size())));
            adimlar << QString("filtre satırı %1: %2").arg(sutun).arg(m);
            g->filtreKutusu(sutun)->setText(m);
            break;
        }
        case 2: { // a header filter, as its menu sets it
            const int sutun = QList<int>{2, 4, 6}.at(int(r.bounded(3)));
            const QStringList degerler = g->filtre()->sutunDegerleri(sutun);
            QStringList secilen;
            // Two times in three, one of the column's current values is chosen. Otherwise an empty
            // selection is passed.
            if (!degerler.isEmpty() && r.bounded(3) > 0)
                secilen << degerler.at(int(r.bounded(degerler.size())));
            adimlar << QString("başlık filtresi %1: %2").arg(sutun).arg(secilen.join(','));
            g->filtre()->degerFiltresiAta(sutun, secilen);
            break;
        }
        case 3: { // the date range, by hand or by a preset
            if (r.bounded(2)) {
                // son lands from one day before ilk to two days after. When bounded(4) yields 0
                // the end precedes the start, and denetle's range check then allows no shown sale.
                const QDate ilk = bugun.addDays(-int(r.bounded(5)));
                const QDate son = ilk.addDays(int(r.bounded(4)) - 1);
                adimlar
                    << QString("tarih: %1 - %2").arg(ilk.toString(Qt::ISODate), son.toString(Qt::ISODate));
                aralikAta(l, ilk, son);
            } else {
                const int i = int(r.bounded(4));
                adimlar << QString("hazır aralık %1").arg(i);
                auto *cb = l.findChild<QComboBox *>("cbListele");
                // QComboBox signals no change when the index is already current, so the search
                // runs directly to keep this step a fresh listing.
                if (cb->currentIndex() == i)
                    l.actAramaYapExecute();
                cb->setCurrentIndex(i);
            }
            break;
        }
        case 4: { // a touch on a shown row
            QTableView *t = g->tablo();
            if (t->model()->rowCount() > 0) {
                const int satir = int(r.bounded(t->model()->rowCount()));
                adimlar << QString("satıra dokun %1").arg(satir);
                // A cell in column 1 is touched rather than the ID column, as a person might tap
                // anywhere on the row.
                t->setCurrentIndex(t->model()->index(satir, 1));
            }
            break;
        }
        case 5: { // "Satışı Aç"
            adimlar << QString("Satışı Aç (gösterilen %1)").arg(belge);
            // Opening with nothing shown must leave the screen empty and warn. Otherwise Tag
            // becomes the shown sale. The step then answers EVET to start a new sale and shows the
            // list again, since a successful open hides it.
            l.findChild<QToolButton *>("btnSatisAc")->click();
            if (once.isEmpty()) {
                DOGRU(k.ekran.Tag() == 0);
                DOGRU(k.ekran.memSatisHr()->kayitSayisi() == 0);
                DOGRU(DiyalogKancasi::sorulanlar().last().metin == "Listede açılacak satış yok !");
            } else {
                DOGRU(k.ekran.Tag() == belge);
                // Back to a new sale; the list is shown again.
                DiyalogKancasi::cevapla("EVET");
                k.ekran.actYeniSatisExecute();
                DOGRU(k.ekran.Tag() == 0);
                l.show();
            }
            break;
        }
        case 6: { // "Fiş Yazdır"
            adimlar << QString("Fiş Yazdır (gösterilen %1)").arg(belge);
            // The receipt print previews fis.fr3 for a shown sale. With none shown, only the
            // balloon appears.
            l.findChild<QToolButton *>("cxButton1")->click();
            const DiyalogKaydi son = DiyalogKancasi::sorulanlar().last();
            if (once.isEmpty())
                DOGRU(son.tur == "balon" && son.metin == "Listede yazdırılacak satış yok !");
            else
                DOGRU(son.tur == "onizleme" && son.metin.endsWith("fis.fr3"));
            break;
        }
        case 7:
        case 8: { // "Satışı Sil", answered yes or no
            // Three in four confirm. The answer is queued only when a sale is shown, because with
            // none the button warns instead of asking. silinen must be exactly the shown sale on
            // EVET, and empty on HAYIR or with nothing shown.
            const bool evet = r.bounded(4) > 0;
            adimlar << QString("Satışı Sil, %1 (gösterilen %2)").arg(evet ? "EVET" : "HAYIR").arg(belge);
            if (!once.isEmpty())
                DiyalogKancasi::cevapla(evet ? "EVET" : "HAYIR");
            l.findChild<QToolButton *>("btnSatisSil")->click();
            const QSet<int> silinen = kayitliOnce - kayitliBelgeler();
            if (once.isEmpty()) {
                DOGRU(silinen.isEmpty());
                DOGRU(DiyalogKancasi::sorulanlar().last().metin == "Listede silinecek satış yok !");
            } else {
                DOGRU(silinen == (evet ? QSet<int>{belge} : QSet<int>()));
            }
            break;
        }
        default: { // "Liste Yazdır", its preview item or its designer
            // The source is the button, the preview item or the designer item. yuruyen is cleared,
            // so it holds only the sales whose lines this print read, and they must be shown
            // sales. With one sale per page, the preview's varsayilan must equal the shown count,
            // and every shown sale must have been read.
            const int hangi = int(r.bounded(3));
            QObject *gonderen = hangi == 0   ? static_cast<QObject *>(l.findChild<QToolButton *>("btnYazdir"))
                                : hangi == 1 ? l.findChild<QAction *>("nizlemedeGster1")
                                             : l.findChild<QAction *>("Dizayn1");
            adimlar
                << QString("Liste Yazdır %1 (gösterilen %2)").arg(hangi).arg(QString::number(once.size()));
            yuruyen.clear();
            l.btnYazdirClick(gonderen);
            const DiyalogKaydi son = DiyalogKancasi::sorulanlar().last();
            const QSet<int> gorulen(once.cbegin(), once.cend());
            const QSet<int> yurunen(yuruyen.cbegin(), yuruyen.cend());
            DOGRU(gorulen.contains(yurunen) || (once.isEmpty() && yurunen.isEmpty()));
            if (hangi == 2) {
                DOGRU(son.tur == "dizayn");
            } else if (once.isEmpty()) {
                DOGRU(son.tur == "balon" && son.metin == "Listede yazdırılacak satış yok !");
            } else {
                DOGRU(son.tur == "onizleme");
                DOGRU(son.varsayilan.toInt() == once.size());
                DOGRU(yurunen == gorulen);
            }
            break;
        }
        }
        // Only a delete changes what is stored, and only "Satışı Sil" deletes.
        if (secim != 7 && secim != 8)
            DOGRU(kayitliBelgeler() == kayitliOnce);
        // Each step ends with the full check, and any dialog nobody queued an answer for fails it.
        denetle();
        DOGRU(DiyalogKancasi::beklenmeyenler().isEmpty());
    }
#undef DOGRU
}

// The printed sales list (the default template) as a PDF, read back as text on one line; every text
// in it fits its box.
QString listeMetni(TSatisListesi &l)
{
    // Writes the default templates first, replacing any template an earlier step saved.
    kxVarsayilanRaporlariYaz();
    QObject sahip;
    const KxHazirRapor hazir = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("satislistesi.fr3")),
                                              kxRaporVeriKumeleri({l.raporListesi(&sahip), l.qrSatisHr()}));
    // Texts that do not fit their box are reported before any PDF is made. Returning them prefixed
    // with cut: makes every contains check in the caller fail with that list in its message.
    const QStringList sigmayan = kxSigmayanMetinler(hazir);
    if (!sigmayan.isEmpty())
        return "cut: " + sigmayan.join("; ");
    const QString yol = kxRaporPdfYolu("satislistesi.fr3");
    kxPdfKaydet(hazir, yol, "test", "test");
    QString hata;
    // simplified collapses all whitespace to single spaces, so the whole document reads as one
    // line that amounts can be searched in.
    const QString metin = kxPdfMetni(yol, &hata).simplified();
    // A read error is only warned about. The missing text then fails the caller's checks.
    if (!hata.isEmpty())
        qWarning("%s", qPrintable(hata));
    return metin;
}

// Amounts on the till's screen and on paper: no cell, footer or printed figure shows less than the
// whole amount. A busy day's (the sums of the fault, 1.251.155,89 in the footer and a sale of
// 1.249.987,50) shows in full without scrolling; the largest figures the program counts in kuruş (a
// day of 9.999.999.999.999,99, a line of 99 999 × 9 999 999,99) widen their columns, the grid
// scrolls to them, and the printed list holds them.
void TstSatisListesi::buyukTutarlarKesilmez()
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    const QDate bugun = QDate::currentDate();
    // The first line is 6.579,5 Peynir at 189,99, amounting to 1.249.999,21. Thirteen lines at
    // 12.5 follow, alternating products 1 and 2, for fourteen lines in all: enough for the lines
    // grid to need its vertical scroll bar.
    QList<KxYazilanSatir> satirlar{{3, 6579.5, 189.99, 1249999.21}};
    for (int i = 0; i < 13; ++i)
        satirlar << KxYazilanSatir{1 + i % 2, 1, 12.5, 12.5};
    // The fields run date, type, description, subtotal, discount, grand total, lines. The cash
    // sale's 1.210,39 less 42 gives 1.168,39, so the day's footer is 1.249.987,50 + 1.168,39 =
    // 1.251.155,89.
    const int ilk = kxSatisYaz(
        {QDateTime(bugun, QTime(9, 0)), "Kredi Kartı", "Toptan satış", 1249987.5, 0, 1249987.5, satirlar});
    kxSatisYaz(
        {QDateTime(bugun, QTime(10, 0)), "Nakit", {}, 1210.39, 42, 1168.39, {{1, 96.831, 12.5, 1210.39}}});
    TSatisListesi l(nullptr);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    QTableView *t = l.gSatis()->tablo();
    // Row 1 is the older card sale, so its fourteen lines fill the lines grid.
    t->setCurrentIndex(t->model()->index(1, 0));
    QCoreApplication::processEvents(); // the scroll bars follow the new widths
    KX_EKRAN_KUSURSUZ(&l, "satislistesi-gunun-toplami");
    QCOMPARE(l.gSatis()->altBilgiMetni(6), QString("1.251.155,89₺"));
    QStringList kusurlar = kxKesilenSayilar(l.gSatis(), {0, 3, 5, 6});
    kusurlar << kxKesilenSayilar(l.gridSatisHr(), {3, 4, 5});
    QVERIFY2(kusurlar.isEmpty(), qPrintable(kusurlar.join('\n')));
    // Every column in sight at once, a scroll bar beside fourteen lines included.
    for (const KxListeIzgarasi *g : {l.gSatis(), l.gridSatisHr()})
        QVERIFY2(!g->tablo()->horizontalScrollBar()->isVisible(), qPrintable(g->objectName()));
    QVERIFY(l.gridSatisHr()->tablo()->verticalScrollBar()->isVisible());
    QString metin = listeMetni(l);
    for (const char *tutar : {"1.249.987,50₺", "1.251.155,89₺", "1.249.999,21₺", "6.579,5", "1.210,39₺"})
        QVERIFY2(metin.contains(QString(tutar)), qPrintable(QString(tutar) + " not in: " + metin));

    // The largest figures: subtotal 9.999.999.999.000, discount 9.999.999.998.000, grand total
    // 1.000, and a line of 99 999 at 9.999.999,99. The next sale's grand total,
    // 9.999.999.998.999,99, brings the day's sum to 9.999.999.999.999,99.
    const int buyuk =
        kxSatisYaz({QDateTime(bugun, QTime(11, 0)),
                    "Kredi Kartı",
                    "Toptan satış",
                    9999999999000.00,
                    9999999998000.00,
                    1000,
                    {{3, 99999, 9999999.99, 999989999000.01}, {1, 98765.432, 12.5, 1234567.5}}});
    kxSatisYaz({QDateTime(bugun, QTime(12, 0)),
                "Nakit",
                {},
                999.99,
                999.99,
                9999999998999.99,
                {{2, 1, 7.25, 7.25}}});
    // Removes every sale with an ID up to ilk + 1. The check that row 1 is buyuk relies on only
    // the two newest sales remaining.
    calistir(QString("DELETE FROM tblEvraklar WHERE ID <= %1").arg(ilk + 1));
    l.actAramaYapExecute();
    QCoreApplication::processEvents();
    // A touch on the sale, where it shows.
    t->setCurrentIndex(t->model()->index(1, t->columnAt(t->viewport()->width() - 1)));
    QCOMPARE(l.gosterilenBelge(), buyuk);
    QCoreApplication::processEvents(); // the scroll bars follow the new widths
    KX_EKRAN_KUSURSUZ(&l, "satislistesi-en-buyuk");
    QCOMPARE(l.gSatis()->altBilgiMetni(6), QString("9.999.999.999.999,99₺"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(5), QString("999.991.233.567,51₺"));
    QCOMPARE(l.gridSatisHr()->altBilgiMetni(3), QString("198.764,432"));
    kusurlar = kxKesilenSayilar(l.gSatis(), {0, 3, 5, 6});
    kusurlar << kxKesilenSayilar(l.gridSatisHr(), {3, 4, 5});
    QVERIFY2(kusurlar.isEmpty(), qPrintable(kusurlar.join('\n')));
    // Scrolled to the totals: their columns and footers in sight, whole.
    QVERIFY(kxSutunGorunuyor(l.gSatis(), 6));
    QVERIFY(kxSutunGorunuyor(l.gridSatisHr(), 5));
    // The day's maximum prints twice because two column sums reach it: subtotals 9.999.999.999.000
    // + 999,99 and grand totals 1.000 + 9.999.999.998.999,99. The discount sum reaches only
    // 9.999.999.998.999,99.
    metin = listeMetni(l);
    for (const char *tutar :
         {"9.999.999.999.000,00₺", "9.999.999.998.000,00₺", "9.999.999.998.999,99₺", "9.999.999.999.999,99₺",
          "999.989.999.000,01₺", "9.999.999,99₺", "98.765,432", "1.234.567,50₺"})
        QVERIFY2(metin.contains(QString(tutar)), qPrintable(QString(tutar) + " not in: " + metin));
    // The sums of each column too: the largest day in every one of them.
    QCOMPARE(metin.count("9.999.999.999.999,99₺"), 2);
}

// The list exported from its preview as an Excel 97 sheet and read by xlrd: every value of a sale and
// of its lines stands under its own heading, a deleted product's line under "Ürün Adı" as
// "(silinmiş ürün)".
void TstSatisListesi::excelBasliklarinAltinda()
{
    TestVeritabani db(KxMotor::SQLite);
    urunler();
    // Sale a has a Gofret line, a Peynir line of 1,085 × 189,99 = 206,14, and a line of product 9,
    // which the seeded products do not include, so it must read "(silinmiş ürün)". Sale b has one
    // Ayran line and no description.
    const int a = kxSatisYaz({QDateTime(gun, QTime(9, 30)),
                              "Kredi Kartı",
                              "Masa 4",
                              227.49,
                              2.49,
                              225,
                              {{2, 3, 7.25, 21.75}, {3, 1.085, 189.99, 206.14}, {9, 1, 0.5, 0.5}}});
    const int b = kxSatisYaz({QDateTime(gun, QTime(10, 15)), "Nakit", {}, 25, 0, 25, {{1, 2, 12.5, 25}}});
    TSatisListesi l(nullptr);
    aralikAta(l, gun, gun);
    kxVarsayilanRaporlariYaz();
    QObject sahip;
    const KxHazirRapor hazir = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("satislistesi.fr3")),
                                              kxRaporVeriKumeleri({l.raporListesi(&sahip), l.qrSatisHr()}));
    KxRaporOnizleme onizleme(hazir, "satislistesi.fr3");
    // The preview's export writes the sheet that kxXlsOku reads next from the path kxRaporXlsYolu
    // gives.
    onizleme.excelAktar();
    QString hata;
    const QList<KxOkunanSayfa> sayfalar = kxXlsOku(kxRaporXlsYolu("satislistesi.fr3"), &hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QCOMPARE(sayfalar.size(), 1);
    const QMap<std::pair<int, int>, QVariant> &h = sayfalar.first().hucreler;

    // Each heading once, each in a column of its own.
    const QStringList basliklar{"Fiş No",       "Tarih",    "Tahsilat", "Açıklama", "Ara Toplam", "İndirim",
                                "Genel Toplam", "Ürün Adı", "Miktarı",  "Fiyatı",   "Tutarı"};
    QHash<QString, int> sutun;
    // Only cells stored as text count as headings, so a number that reads like one is not taken.
    // Each heading must appear once, and the eleven must sit in eleven different columns.
    for (auto i = h.cbegin(); i != h.cend(); ++i) {
        const QString metin = i.value().toString();
        if (basliklar.contains(metin) && i.value().typeId() == QMetaType::QString) {
            QVERIFY2(!sutun.contains(metin), qPrintable(metin));
            sutun.insert(metin, i.key().second);
        }
    }
    QCOMPARE(sutun.size(), basliklar.size());
    QCOMPARE(QSet<int>(sutun.cbegin(), sutun.cend()).size(), basliklar.size());

    // A row found by the value under one heading, read under the others.
    const auto satir = [&h, &sutun](const QString &baslik, const QVariant &deger) {
        for (auto i = h.cbegin(); i != h.cend(); ++i) {
            if (i.key().second == sutun.value(baslik) && kxHucreYazimi(i.value()) == kxHucreYazimi(deger))
                return i.key().first;
        }
        return -1;
    };
    // Both sides pass through kxHucreYazimi, so cells are matched by how they render rather than
    // by QVariant type, for example a numeric ID cell against double(s.id).
    const QString bos = kxHucreYazimi(QVariant()); // an empty cell
    const auto altinda = [&h, &sutun](int r, const QString &baslik) {
        return kxHucreYazimi(h.value({r, sutun.value(baslik)}));
    };
    const struct
    {
        int id;
        QString tip, aciklama;
        double ara, indirim, genel;
    } satislar[] = {{a, "Kredi Kartı", "Masa 4", 227.49, 2.49, 225}, {b, "Nakit", {}, 25, 0, 25}};
    for (const auto &s : satislar) {
        const int r = satir("Fiş No", double(s.id));
        QVERIFY2(r >= 0, qPrintable(QString::number(s.id)));
        QCOMPARE(altinda(r, "Tahsilat"), kxHucreYazimi(s.tip));
        QCOMPARE(altinda(r, "Açıklama"), s.aciklama.isEmpty() ? bos : kxHucreYazimi(s.aciklama));
        QCOMPARE(altinda(r, "Ara Toplam"), kxHucreYazimi(s.ara));
        QCOMPARE(altinda(r, "İndirim"), kxHucreYazimi(s.indirim));
        QCOMPARE(altinda(r, "Genel Toplam"), kxHucreYazimi(s.genel));
    }
    const struct
    {
        QString urun;
        double miktar, fiyat, tutar;
    } kalemler[] = {{"Gofret", 3, 7.25, 21.75},
                    {"Peynir", 1.085, 189.99, 206.14},
                    {"(silinmiş ürün)", 1, 0.5, 0.5},
                    {"Ayran", 2, 12.5, 25}};
    // Each line row must leave every sale heading empty, so sale values and line values never
    // share a row.
    for (const auto &k : kalemler) {
        const int r = satir("Ürün Adı", k.urun);
        QVERIFY2(r >= 0, qPrintable(k.urun));
        QCOMPARE(altinda(r, "Miktarı"), kxHucreYazimi(k.miktar));
        QCOMPARE(altinda(r, "Fiyatı"), kxHucreYazimi(k.fiyat));
        QCOMPARE(altinda(r, "Tutarı"), kxHucreYazimi(k.tutar));
        // Nothing of the line under a heading of the sale.
        for (const char *satisBasligi : {"Fiş No", "Tahsilat", "Ara Toplam", "İndirim", "Genel Toplam"})
            QCOMPARE(altinda(r, satisBasligi), bos);
    }
    const QList<DiyalogKaydi> sorulanlar = DiyalogKancasi::sorulanlar();
    QVERIFY(std::any_of(sorulanlar.cbegin(), sorulanlar.cend(),
                        [](const DiyalogKaydi &d) { return d.tur == "ac"; }));
}

int main(int argc, char **argv)
{
    // The till's screen: the list must fit it.
    kxTestEkraniBoyutu(1024, 768);
    // The screen size is set before the application object and any window exist. qExec then runs
    // the slots of test in declaration order.
    KxUygulama uygulama(argc, argv);
    TstSatisListesi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_satislistesi.moc"
