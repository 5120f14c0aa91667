// Several tills on one database: each till stays on its server, a recalled parked sale is the till's own,
// no till stores over what another completed, and the tile wall follows the catalogue.
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/settings/ayarlar.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxbalon.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "products/urunkartiortak.h"
#include "products/urunkartlari.h"
#include "sales/satisekrani.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunkarolari.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>

#include <libpq-fe.h>
#include <sys/socket.h>

namespace {

// A second till: this executable in "kasa" mode (see main()).
QProcess *kasa(const QStringList &argumanlar)
{
    return kxTestAltSureci(QStringList{"--kasa"} + argumanlar);
}

int sayi(const QString &sql)
{
    return kxTestSayisi(sql);
}

QString sayfa(const TSatisEkrani &ekran)
{
    return ekran.findChild<QStackedWidget *>("pcAna")->currentWidget()->objectName();
}

// The other till: a connection of its own to the same database.
QSqlDatabase digerKasa(const TestVeritabani &db)
{
    if (db.motor() == KxMotor::PostgreSQL)
        return kxTestSunucuBaglantisi("kxDigerKasa", db.ad());
    QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "kxDigerKasa");
    c.setDatabaseName(kxVeriDosyasi());
    if (!c.open())
        qFatal("second till: %s", qPrintable(c.lastError().text()));
    return c;
}

void digerKasadaCalistir(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database("kxDigerKasa", false));
    if (!q.exec(sql))
        QFAIL(qPrintable(sql + ": " + q.lastError().text()));
}

// The catalogue the sales below scan from: barcodes "1", "2" and "3".
void urunler()
{
    kxTestUrunu("Ayran", 12.5, "1");
    kxTestUrunu("Gofret", 7.25, "2");
    kxTestUrunu("Peynir", 40, "3");
}

// A sale of two lines, parked or completed on this till; returns its receipt number.
int satis(TestKasasi &k, bool park)
{
    k.okut("1");
    k.okut("2");
    if (park)
        k.ekran.actBeklemeyeAlExecute();
    else
        k.ekran.actNakitExecute();
    return sayi("SELECT MAX(ID) FROM tblEvraklar");
}

struct Belge
{
    QString tip;
    int satir = 0;
    double genel = 0;
};
Belge belge(int id)
{
    KxSorgu s;
    s.sqlAta("SELECT TahsilatTipi, GenelToplam FROM tblEvraklar WHERE ID=:id");
    s.parametreAta(0, id);
    s.ac();
    if (s.bos())
        return {};
    return {s.deger(0, 0).toString(),
            sayi(QString("SELECT COUNT(*) FROM tblEvrakHareketleri WHERE EvrakID=%1").arg(id)),
            s.deger(0, 1).toDouble()};
}

// Another till's completion of a document it read, with one line of its own.
int digerKasaTamamlar(int id, const KayitliSatis &okunan, const QString &tip)
{
    SatisBelgesi b;
    b.id = id;
    b.okunanTahsilatTipi = okunan.tahsilatTipi;
    b.okunanDegisiklikNo = okunan.degisiklikNo;
    b.tahsilatTipi = tip;
    b.tarih = QDateTime::currentDateTime();
    b.satirlar = {kxSatir(3, 1, 40)};
    return kxSatisKaydet(b);
}

const KxKasa kasa2{"KASA-2", "kasa-2-oturum"};

// Eats the window's activation, as on an X session without a window manager.
class PencereYoneticisiYok : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        return olay->type() == QEvent::ActivationChange || olay->type() == QEvent::WindowActivate;
    }
};

} // namespace

class TstCokKasa : public QObject
{
    Q_OBJECT

private slots:
    void yenidenBaslayincaMotorKalir_data() { kxMotorSatirlari(); }
    void yenidenBaslayincaMotorKalir();
    void otomatikGirisPencereYoneticisiz();
    void geriCagrilanSatisKasanindir_data() { kxMotorSatirlari(); }
    void geriCagrilanSatisKasanindir();
    void kapananKasaBekleyeniBirakir_data() { kxMotorSatirlari(); }
    void kapananKasaBekleyeniBirakir();
    void bekleyenlerYenidenEskiye_data() { kxMotorSatirlari(); }
    void bekleyenlerYenidenEskiye();
    void ayniAdliKasalarAyriTutar_data() { kxMotorSatirlari(); }
    void ayniAdliKasalarAyriTutar();
    void yetkisizKullaniciNeYapacaginiOgrenir();
    void girisHatasiTekPencere_data();
    void girisHatasiTekPencere();
    void kaydedilmeyenKartSatisaEklemez_data();
    void kaydedilmeyenKartSatisaEklemez();
    void baskaKasaninSatisininUzerineYazilmaz_data();
    void baskaKasaninSatisininUzerineYazilmaz();
    void yarismadaTekSatisKalir_data();
    void yarismadaTekSatisKalir();
    void karolarKataloguIzler_data() { kxMotorSatirlari(); }
    void karolarKataloguIzler();
    void karoBalonuEkrandaSilinenKaroSoyler_data() { kxMotorSatirlari(); }
    void karoBalonuEkrandaSilinenKaroSoyler();
};

// A till that signed in to the server signs in to it again after a restart; the status bar names the
// engine in use.
void TstCokKasa::yenidenBaslayincaMotorKalir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    const QString durum = QString("Sunucu Adı:  ") +
                          (db.localDb() ? QString("Tek Kullanıcı (LocalDb)") : db.sunucu() + " (PostgreSQL)");
    {
        TSatisEkrani ekran;
        ekran.findChild<QLineEdit *>("eSunucuAdi")->setText(db.sunucu());
        ekran.findChild<QLineEdit *>("eVeritabani")->setText(db.ad());
        ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(db.localDb());
        ekran.btnGirisYapClick();
        QCOMPARE(sayfa(ekran), QString("tsSatis"));
        QVERIFY(ekran.findChild<QLabel *>("lblVeritabaniAdi")->text().startsWith(durum));
    }
    QSqlDatabase::database(kxAnaDBAdi, false).close();

    // The restart: the page comes back as it was signed in with, and signs in to the same engine.
    {
        TSatisEkrani ekran;
        QCOMPARE(ekran.findChild<QCheckBox *>("cbxLocalDb")->isChecked(), db.localDb());
        QCOMPARE(ekran.findChild<QLineEdit *>("eSunucuAdi")->text(), db.sunucu());
        ekran.btnGirisYapClick();
        KX_BEKLENMEYEN_SORU_YOK();
        QCOMPARE(sayfa(ekran), QString("tsSatis"));
        QCOMPARE(kxAnaMotor(), KxMotor(motor));
        QVERIFY(ekran.findChild<QLabel *>("lblVeritabaniAdi")->text().startsWith(durum));
    }
    QSqlDatabase::database(kxAnaDBAdi, false).close();

    // A sign-in that fails keeps the box as the last one that worked.
    TSatisEkrani ekran;
    ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(!db.localDb());
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    if (db.localDb())
        DiyalogKancasi::cevapla("TAMAM"); // the server box names no server
    else
        DiyalogKancasi::cevapla("HAYIR"); // no new embedded database
    DiyalogKancasi::cevapla("TAMAM");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, ekran.btnGirisYapClick());
    QCOMPARE(kxAyarAnahtarOku("cbxLocalDb", "x"), db.localDb());
    DiyalogKancasi::temizle();
}
KX_KORUMA_SONU

// Without a window manager nothing activates the window: the four seconds run from its showing. A
// question open meanwhile stops the count until it is answered.
void TstCokKasa::otomatikGirisPencereYoneticisiz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    kxAyarYaz("BeniHatirla", "1");
    kxAyarYaz("eVeritabani", db.ad());
    PencereYoneticisiYok yonetici;
    TSatisEkrani ekran;
    ekran.installEventFilter(&yonetici);
    auto *durum = ekran.findChild<QLabel *>("lblLoginDurum");

    // Esc on the sign-in page half a second in: "Program Kapatılacak ?" waits for the user for six
    // seconds, in a real window, and is cancelled.
    DiyalogKancasi::bitir();
    const auto seamGeri = qScopeGuard([] { DiyalogKancasi::baslat(); });
    QString soruAcikkenSayfa, soruAcikkenDurum, soru;
    QElapsedTimer cevaptanBeri;
    QTimer::singleShot(500, &ekran, [&] { ekran.close(); });
    QTimer::singleShot(6500, &ekran, [&] {
        cevaptanBeri.start();
        soruAcikkenSayfa = sayfa(ekran);
        soruAcikkenDurum = durum->text();
        QWidget *pencere = QApplication::activeModalWidget();
        QVERIFY(pencere);
        if (auto *metin = pencere->findChild<QLabel *>("lblMesaj"))
            soru = metin->text();
        pencere->findChild<QPushButton *>("btnIptal")->click();
    });
    ekran.show();
    QTRY_COMPARE_WITH_TIMEOUT(sayfa(ekran), QString("tsSatis"), 20000);
    QCOMPARE(soruAcikkenSayfa, QString("tsGirisEkrani"));
    QVERIFY2(!soruAcikkenDurum.contains("sn)"), qPrintable(soruAcikkenDurum)); // not one second counted
    // Most of the four seconds were still to run when the question was answered (a loaded machine
    // may start the question late, so a second is allowed for what ran before it).
    QVERIFY2(cevaptanBeri.isValid() && cevaptanBeri.elapsed() >= 2500,
             qPrintable(QString::number(cevaptanBeri.elapsed())));
    QVERIFY(ekran.isVisible()); // the cancelled question kept the program
    QCOMPARE(kxAnaMotor(), KxMotor::SQLite);
    QVERIFY2(soru.contains("Program Kapatılacak"), qPrintable(soru));
}
KX_KORUMA_SONU

// A till that recalls a parked sale holds it: the others neither list it nor recall it, until the till
// stores it, drops it, or its hold runs out; a restarted till lets go of what it held.
void TstCokKasa::geriCagrilanSatisKasanindir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    kxAyarYaz("KasaAdi", "KASA-1");
    TestKasasi k;
    const int p1 = satis(k, true);
    const int p2 = satis(k, true);
    const auto listede = [](const KxKasa &kasa, int id) {
        for (const BekleyenSatis &b : kxBekleyenSatislar(kasa))
            if (b.id == id)
                return true;
        return false;
    };
    const auto reddi = [](int id, const KxKasa &kasa) {
        try {
            kxBekleyenSatisiAl(id, kasa);
        } catch (const KxHata &h) {
            return h.mesaj();
        }
        return QString();
    };

    k.ekran.BekleyenSatisiAc(p1);
    QCOMPARE(k.ekran.Tag(), p1);
    QVERIFY(!listede(kasa2, p1));
    QVERIFY(listede(kasa2, p2));
    QCOMPARE(reddi(p1, kasa2),
             QString("Fiş No: %1 şu anda \"KASA-1\" kasasında açık; orada tamamlanınca ya da bırakılınca "
                     "alınabilir.")
                 .arg(p1));

    // The other way round: this till neither lists nor recalls what the other holds.
    QCOMPARE(kxBekleyenSatisiAl(p2, kasa2).id, p2);
    k.ekran.actYeniSatisExecute(); // drops p1 unchanged
    k.ekran.BekleyenleriListele();
    QStringList menu;
    for (QAction *a : k.ekran.findChild<QMenu *>("pmBeklemede")->actions())
        menu << a->toolTip();
    QVERIFY(menu.contains(QString::number(p1)));
    QVERIFY(!menu.contains(QString::number(p2)));
    QVERIFY_THROWS_EXCEPTION(KxHata, k.ekran.BekleyenSatisiAc(p2));
    QCOMPARE(reddi(p2, kxBuKasa()),
             QString("Fiş No: %1 şu anda \"KASA-2\" kasasında açık; orada tamamlanınca "
                     "ya da bırakılınca alınabilir.")
                 .arg(p2));
    QCOMPARE(k.sepet->kayitSayisi(), 0);
    QCOMPARE(k.ekran.Tag(), 0);

    // The dropped p1 went back at once; the other till's p2 after its hold ran out.
    QCOMPARE(kxBekleyenSatisiAl(p1, kasa2).id, p1);
    kxTestSqlCalistir(QString("UPDATE tblEvraklar SET AcilisZamani = AcilisZamani - %1 WHERE ID=%2")
                          .arg(kxBeklemeSahiplikSuresiSn + 5)
                          .arg(p2));
    k.ekran.BekleyenSatisiAc(p2);
    QCOMPARE(k.ekran.Tag(), p2);
    QCOMPARE(k.sepet->kayitSayisi(), 2);

    // The other till went down holding p1: its next run under the same name lets go of it.
    QVERIFY(!reddi(p1, kxBuKasa()).isEmpty());
    kxKasaninEskiSahiplikleriniBirak(KxKasa{"KASA-2", "sonraki-oturum"});
    QVERIFY(reddi(p1, kxBuKasa()).isEmpty());

    // Completing p2 lets go of it too; a completed sale is recalled by nobody.
    k.ekran.actNakitExecute();
    QCOMPARE(belge(p2).tip, QString("Nakit"));
    QCOMPARE(reddi(p2, kasa2),
             QString("Fiş No: %1 artık beklemede değil; başka bir kasada tamamlanmış.").arg(p2));
    kxTestSqlCalistir(QString("DELETE FROM tblEvraklar WHERE ID=%1").arg(p2));
    QCOMPARE(reddi(p2, kasa2), QString("Fiş No: %1 bulunamadı; başka bir kasada silinmiş olabilir.").arg(p2));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// A till closed with a recalled parked sale in its basket gives the sale back at once: the other tills
// do not wait for the hold to run out.
void TstCokKasa::kapananKasaBekleyeniBirakir() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    kxAyarYaz("KasaAdi", "KASA-1");
    TestKasasi k;
    const int p = satis(k, true);
    k.ekran.BekleyenSatisiAc(p);
    QCOMPARE(k.ekran.Tag(), p);
    DiyalogKancasi::cevapla("EVET");  // close without completing
    DiyalogKancasi::cevapla("HAYIR"); // no backup
    QVERIFY(k.ekran.close());
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(kxBekleyenSatisiAl(p, kasa2).id, p);
    QCOMPARE(belge(p).satir, 2);
}
KX_KORUMA_SONU

// Over seeded random mixes of parked sales (the parked type in any letter case, as other programs and
// older versions stored it) and completed ones: the "Beklet" menu lists exactly the parked ones, newest
// first, and the last completed sale is never a parked one.
void TstCokKasa::bekleyenlerYenidenEskiye() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    const quint32 tohum = QRandomGenerator::global()->generate();
    for (const quint32 t : {20261213u, tohum}) {
        QRandomGenerator r(t);
        const QString iz = QString("tohum %1").arg(t);
        kxTestSqlCalistir("DELETE FROM tblEvrakHareketleri; DELETE FROM tblEvraklar");
        const QStringList tipler{"BEKLEMEDE", "Beklemede", "beklemede", "bEKLEMEDE", kxNakit, kxKrediKarti};
        QList<int> bekleyenler;
        int sonTamamlanan = 0;
        for (int i = 0, n = 1 + r.bounded(12); i < n; ++i) {
            const QString tip = tipler.at(r.bounded(int(tipler.size())));
            // Dates in no order: the receipt number alone says which is newer.
            const int id = kxTestSatisi(QDateTime::currentDateTime().addSecs(-r.bounded(100000)), tip,
                                        {{1, 1, 12.5, 12.5}});
            if (kxBeklemedeMi(tip))
                bekleyenler.prepend(id);
            else
                sonTamamlanan = id;
        }
        k.ekran.BekleyenleriListele();
        QList<int> menu;
        for (QAction *a : k.ekran.findChild<QMenu *>("pmBeklemede")->actions()) {
            bool fis = false;
            const int id = a->toolTip().toInt(&fis);
            if (fis)
                menu << id;
        }
        QVERIFY2(menu == bekleyenler, qPrintable(iz));
        QVERIFY2(kxSonTamamlananSatis() == sonTamamlanan, qPrintable(iz));
    }
}
KX_KORUMA_SONU

// Two tills running under one name (cloned till images, Debian's default host name): a sign-in of one
// leaves the other's hold alone and frees only what runs that ended held; once the other is gone, its
// hold is freed by the next sign-in under that name.
void TstCokKasa::ayniAdliKasalarAyriTutar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    kxAyarYaz("KasaAdi", "debian");
    TestKasasi k;
    const int tutulan = satis(k, true);
    const int biten = satis(k, true);
    // An earlier run under the same name went down holding a sale.
    QCOMPARE(
        kxBekleyenSatisiAl(biten, KxKasa{"debian", QUuid::createUuid().toString(QUuid::WithoutBraces)}).id,
        biten);

    // The other till: another program under the same name, holding a sale of its own.
    std::unique_ptr<QProcess> diger(kxTestAltSureci({"--tutan", db.ortam().klasor(), db.sunucu(), db.ad(),
                                                     db.localDb() ? "1" : "0", QString::number(tutulan)}));
    while (!diger->canReadLine())
        QVERIFY2(diger->waitForReadyRead(60000), diger->readAllStandardError().constData());
    QCOMPARE(diger->readLine().trimmed(), QByteArray("tuttu"));
    const QString tutuyor = QString("Fiş No: %1 şu anda \"debian\" kasasında açık; orada tamamlanınca ya da "
                                    "bırakılınca alınabilir.")
                                .arg(tutulan);
    const auto reddi = [](int id) {
        try {
            kxBekleyenSatisiAl(id);
            kxBekleyenSatisiBirak(id);
        } catch (const KxHata &h) {
            return h.mesaj();
        }
        return QString();
    };

    // This till signs in again: the ended run's hold goes, the running one's stays.
    kxKasaninEskiSahiplikleriniBirak();
    QCOMPARE(reddi(biten), QString());
    QCOMPARE(reddi(tutulan), tutuyor);
    k.ekran.BekleyenleriListele();
    QStringList menu;
    for (QAction *a : k.ekran.findChild<QMenu *>("pmBeklemede")->actions())
        menu << a->toolTip();
    QVERIFY(!menu.contains(QString::number(tutulan)));

    // The other till goes down with the sale open: the next sign-in under the name frees it.
    diger->kill();
    QVERIFY(diger->waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            kxKasaninEskiSahiplikleriniBirak();
            return reddi(tutulan).isEmpty();
        }(),
        10000);
}
KX_KORUMA_SONU

// A login without rights on the tables: the sign-in stops with one window that says what to do before
// the server's own words, and the sign-in page shows the same whole. With reading rights only, the
// sign-in goes through and a sale is refused the same way.
void TstCokKasa::yetkisizKullaniciNeYapacaginiOgrenir() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    urunler();
    const QString rol = TestVeritabani::yeniAd().toLower();
    kxTestSqlCalistir(QString("CREATE ROLE %1 LOGIN PASSWORD 'kasa'").arg(rol));
    const auto sil = qScopeGuard([&] {
        {
            QSqlDatabase y = kxTestSunucuBaglantisi("kxYonetici", db.ad());
            QSqlQuery(y).exec(QString("DROP OWNED BY %1").arg(rol));
            QSqlQuery(y).exec(QString("DROP ROLE %1").arg(rol));
        }
        QSqlDatabase::removeDatabase("kxYonetici");
    });
    const QString tcp = "127.0.0.1:" + qEnvironmentVariable("KNSATIS_PG_PORT");
    const QString oneri(
        "Bu kullanıcının veritabanı tablolarında yetkisi yok; yönetici sunucuda bu kullanıcıya "
        "veritabanının sahibi olan kullanıcının yetkilerini versin: sudo -u postgres psql -c "
        "\"GRANT <sahibi> TO <kullanıcı>\" -c \"ALTER ROLE <kullanıcı> SET role TO <sahibi>\"");
    kxAyarYaz("KullaniciAdi", rol);
    kxAyarYaz("KullaniciSifre", "kasa");
    TSatisEkrani ekran;
    ekran.resize(1024, 768);
    ekran.show();
    ekran.findChild<QLineEdit *>("eSunucuAdi")->setText(tcp);
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(db.ad());
    ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(false);
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("TAMAM");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, ekran.btnGirisYapClick());
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    const QString metin = DiyalogKancasi::sorulanlar().first().metin;
    QVERIFY2(metin.startsWith("Giriş Yapılamadı !!\n"), qPrintable(metin));
    const qsizetype sunucunun = metin.indexOf("permission denied for table");
    QVERIFY2(sunucunun > 0 && metin.indexOf(oneri) > 0 && metin.indexOf(oneri) < sunucunun,
             qPrintable(metin));
    QCOMPARE(sayfa(ekran), QString("tsGirisEkrani"));

    // The page says the same, every line of it within reach, nothing under the button.
    auto *durum = ekran.findChild<QLabel *>("lblLoginDurum");
    QCOMPARE(durum->text(), metin);
    QApplication::processEvents();
    QVERIFY2(durum->height() >= durum->heightForWidth(durum->width()),
             qPrintable(QString("%1 < %2").arg(durum->height()).arg(durum->heightForWidth(durum->width()))));
    auto *alan = ekran.findChild<QWidget *>("sbLoginDurum");
    auto *buton = ekran.findChild<QWidget *>("btnGirisYap");
    QVERIFY(!alan->geometry().intersects(buton->geometry()));
    QVERIFY(alan->parentWidget()->rect().contains(alan->geometry()));

    // Reading rights only: signed in; a sale is refused with what to do, and nothing is stored.
    {
        QSqlDatabase y = kxTestSunucuBaglantisi("kxYonetici", db.ad());
        QVERIFY(QSqlQuery(y).exec(QString("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(rol)));
    }
    QSqlDatabase::removeDatabase("kxYonetici");
    DiyalogKancasi::temizle();
    ekran.btnGirisYapClick();
    QCOMPARE(sayfa(ekran), QString("tsSatis"));
    ekran.hide();
    {
        TestKasasi k;
        k.okut("1");
        try {
            k.ekran.actNakitExecute();
            QFAIL("a sale was reported stored without the right to store it");
        } catch (const KxHata &h) {
            const qsizetype sunucu = h.mesaj().indexOf("permission denied for table");
            QVERIFY2(sunucu > 0 && h.mesaj().indexOf(oneri) > 0 && h.mesaj().indexOf(oneri) < sunucu,
                     qPrintable(h.mesaj()));
        }
        QCOMPARE(k.sepet->kayitSayisi(), 1);
    }
    QSqlDatabase::database(kxAnaDBAdi, false).close();
}
KX_KORUMA_SONU

void TstCokKasa::girisHatasiTekPencere_data()
{
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QString>("oneri");
    QTest::newRow("no server") << "127.0.0.1:1"
                               << ""
                               << "Veritabanı sunucusuna ulaşılamadı.";
    QTest::newRow("wrong password") << ""
                                    << "yanlış"
                                    << "Sunucu kullanıcı adını veya şifreyi kabul etmedi.";
}

// A sign-in the server refuses says why in one window, what to do before the server's words; the
// page keeps the same reason.
void TstCokKasa::girisHatasiTekPencere() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    QFETCH(QString, sunucu);
    QFETCH(QString, sifre);
    QFETCH(QString, oneri);
    TestOrtami ortam;
    TDM dm;
    if (!sifre.isEmpty()) {
        kxAyarYaz("KullaniciAdi", qEnvironmentVariable("KNSATIS_PG_USER"));
        kxAyarYaz("KullaniciSifre", sifre);
    }
    TSatisEkrani ekran;
    ekran.findChild<QLineEdit *>("eSunucuAdi")
        ->setText(sunucu.isEmpty() ? "127.0.0.1:" + qEnvironmentVariable("KNSATIS_PG_PORT") : sunucu);
    ekran.findChild<QLineEdit *>("eVeritabani")->setText(TestVeritabani::yeniAd());
    ekran.findChild<QCheckBox *>("cbxLocalDb")->setChecked(false);
    DiyalogKancasi::cevapla("TAMAM");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, ekran.btnGirisYapClick());
    KX_BEKLENMEYEN_SORU_YOK();
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    const QString metin = DiyalogKancasi::sorulanlar().first().metin;
    const qsizetype sunucunun = metin.indexOf("failed:");
    QVERIFY2(metin.indexOf(oneri) > 0 && metin.indexOf(oneri) < sunucunun, qPrintable(metin));
    QVERIFY(metin.endsWith("Veritabanına bağlanılamadı !"));
    const QString durum = ekran.findChild<QLabel *>("lblLoginDurum")->text();
    QVERIFY2(durum.contains(oneri) && durum.contains("failed:"), qPrintable(durum));
}
KX_KORUMA_SONU

void TstCokKasa::kaydedilmeyenKartSatisaEklemez_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("cevap");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s, not taken", ad) << int(motor) << "HAYIR";
        QTest::addRow("%s, taken", ad) << int(motor) << "EVET";
    }
}

// Two tills scan the same unknown barcode and open a card for it; the other saves first, and this
// till's save is refused. Its card closed without saving adds nothing unasked: it says whose product
// the barcode is now, and only the cashier's EVET adds that product.
void TstCokKasa::kaydedilmeyenKartSatisaEklemez() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, cevap);
    TestVeritabani db{KxMotor(motor)};
    TestKasasi k;
    const QString barkod = "8690000000017";
    YeniUrunBarkodu() = barkod;
    TUrunKartlari kart(&k.ekran);
    kxTagAta(&kart, -1);
    k.ekran.urunKartiniBagla(kart);
    kart.show();
    QCOMPARE(kart.findChild<QLineEdit *>("eBarkod")->text(), barkod);
    kxTestSqlCalistir("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Goster) VALUES ('Ayran A', 7, '" +
                      barkod + "', 'E')");
    kart.findChild<QPlainTextEdit *>("mUrunAdi")->setPlainText("Ayran B");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, kart.actKaydetExecute());
    QVERIFY2(DiyalogKancasi::sorulanlar().last().metin.contains("'Ayran A' Adlı üründe kullanılmış"),
             qPrintable(DiyalogKancasi::sorulanlar().last().metin));
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblUrunler"), 1);

    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla("EVET"); // close without saving
    DiyalogKancasi::cevapla(cevap);  // the other till's product?
    kart.actKapatExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(!kart.isVisible());
    const DiyalogKaydi soru = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(soru.metin,
             QString("\"8690000000017\" barkodu bu arada başka bir kasada \"Ayran A\" (7,00₺) ürününe "
                     "verildi; bu kartta kaydedilmedi.\nBu ürün satışa eklensin mi ?"));
    QCOMPARE(soru.varsayilan.toString(), QString("HAYIR"));
    QCOMPARE(k.sepet->kayitSayisi(), cevap == "EVET" ? 1 : 0);
    if (cevap == "EVET")
        QCOMPARE(k.urunAdi(0), QString("Ayran A"));
    QVERIFY(YeniUrunBarkodu().isEmpty());
}
KX_KORUMA_SONU

void TstCokKasa::baskaKasaninSatisininUzerineYazilmaz_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("durum");
    for (const auto &[ad, motor] : kxTestMotorlari()) {
        QTest::addRow("%s, parked, completed elsewhere", ad) << int(motor) << "beklemede";
        QTest::addRow("%s, reopened, changed elsewhere", ad) << int(motor) << "değişti";
        QTest::addRow("%s, reopened, deleted elsewhere", ad) << int(motor) << "silindi";
    }
}

// Two tills hold the same document; the one that stores second stores nothing over the other's and
// asks; "HAYIR" keeps its basket, "EVET" makes it a receipt of its own. A document deleted meanwhile is
// stored anew without a question.
void TstCokKasa::baskaKasaninSatisininUzerineYazilmaz() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, durum);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    const int id = satis(k, durum == "beklemede");
    // The other till read the document before this one took it (its hold had run out, or it was
    // reopened from the sales list, which holds nothing).
    // The document is from an earlier day: a receipt of its own is not.
    const QDateTime eski = QDateTime::currentDateTime().addDays(-3);
    {
        KxSorgu s;
        s.sqlAta("UPDATE tblEvraklar SET Tarih=:Tarih WHERE ID=:ID");
        s.parametreAta(0, eski);
        s.parametreAta(1, id);
        s.calistir();
    }
    const auto bugunMu = [](int belgeId) {
        KxSorgu s;
        s.sqlAta("SELECT Tarih FROM tblEvraklar WHERE ID=:ID");
        s.parametreAta(0, belgeId);
        s.ac();
        return qAbs(s.deger(0, 0).toDateTime().secsTo(QDateTime::currentDateTime())) < 120;
    };
    const KayitliSatis digerininOkudugu = kxKayitliSatisOku(id);
    if (durum == "beklemede")
        k.ekran.BekleyenSatisiAc(id);
    else
        k.ekran.KayitliSatisiAc(id);
    k.okut("1");
    const int belgeler = sayi("SELECT COUNT(*) FROM tblEvraklar");

    if (durum == "silindi") {
        kxTestSqlCalistir(
            QString("DELETE FROM tblEvrakHareketleri WHERE EvrakID=%1; DELETE FROM tblEvraklar WHERE "
                    "ID=%1")
                .arg(id));
        k.ekran.actNakitExecute();
        KX_BEKLENMEYEN_SORU_YOK();
        const int yeni = sayi("SELECT MAX(ID) FROM tblEvraklar");
        QVERIFY(yeni > id);
        QCOMPARE(belge(yeni).satir, 3);
        QVERIFY(bugunMu(yeni));
        return;
    }
    QCOMPARE(digerKasaTamamlar(id, digerininOkudugu, kxNakit), id);

    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY_THROWS_EXCEPTION(SessizIptal, k.ekran.actNakitExecute());
    const DiyalogKaydi soru = DiyalogKancasi::sorulanlar().last();
    QCOMPARE(soru.tur, QString("mesaj"));
    QCOMPARE(soru.metin, QString("Fiş No: %1, bu kasada açıldıktan sonra başka bir kasada tamamlanmış veya "
                                 "değiştirilmiş; bu sepet onun üzerine kaydedilmedi.\nSepet yeni fiş olarak "
                                 "kaydedilsin mi?")
                             .arg(id));
    QCOMPARE(soru.varsayilan.toString(), QString("HAYIR"));
    // The other till's sale stands; this basket is kept for the cashier to look at.
    QCOMPARE(belge(id).satir, 1);
    QCOMPARE(belge(id).genel, 40.0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), belgeler);
    QCOMPARE(k.sepet->kayitSayisi(), 3);
    QCOMPARE(k.ekran.Tag(), id);

    DiyalogKancasi::cevapla("EVET");
    k.ekran.actNakitExecute();
    KX_BEKLENMEYEN_SORU_YOK();
    const int yeni = sayi("SELECT MAX(ID) FROM tblEvraklar");
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), belgeler + 1);
    QCOMPARE(belge(yeni).tip, QString("Nakit"));
    QCOMPARE(belge(yeni).satir, 3);
    QCOMPARE(belge(yeni).genel, 32.25);
    QVERIFY(bugunMu(yeni));
    QCOMPARE(belge(id).genel, 40.0);
    QCOMPARE(k.ekran.Tag(), 0);
}
KX_KORUMA_SONU

void TstCokKasa::yarismadaTekSatisKalir_data()
{
    QTest::addColumn<QString>("kip");
    QTest::newRow("both recall") << "sahiplen";
    QTest::newRow("both complete what they read") << "dogrudan";
}

// Two programs on the server take the same sixty parked sales at the same moment. Each sale is stored
// once, by one of them, with that till's lines only; the other was refused it or was told it changed.
void TstCokKasa::yarismadaTekSatisKalir() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    QFETCH(QString, kip);
    TestVeritabani db(KxMotor::PostgreSQL);
    urunler();
    constexpr int adet = 60;
    const int ilk = kxTestSatisi(QDateTime::currentDateTime(), kxBeklemede, {{1, 1, 12.5, 12.5}});
    for (int i = 1; i < adet; ++i)
        kxTestSatisi(QDateTime::currentDateTime(), kxBeklemede, {{1, 1, 12.5, 12.5}});
    const QStringList ortak{db.ortam().klasor(),  kxTestSunucusu(),     db.ad(), kip,
                            QString::number(ilk), QString::number(adet)};
    std::unique_ptr<QProcess> a(kasa(ortak + QStringList{"2"}));
    std::unique_ptr<QProcess> b(kasa(ortak + QStringList{"3"}));
    if (kip == "dogrudan") {
        // Both have read every sale before either stores one.
        for (QProcess *p : {a.get(), b.get()}) {
            while (!p->canReadLine())
                QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("hazir"));
        }
        a->write("\n");
        b->write("\n");
    }
    QVERIFY(a->waitForFinished(120000) && b->waitForFinished(120000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);
    const QStringList ac = QString::fromUtf8(a->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList bc = QString::fromUtf8(b->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(ac.size(), adet);
    QCOMPARE(bc.size(), adet);
    const QString kayip = kip == "sahiplen" ? "R" : "D";
    for (int i = 0; i < adet; ++i) {
        const QString id = QString::number(ilk + i);
        QVERIFY2((ac.at(i) == id && bc.at(i) == kayip) || (bc.at(i) == id && ac.at(i) == kayip),
                 qPrintable(id + ": " + ac.at(i) + " / " + bc.at(i)));
    }
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar"), adet);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar WHERE UPPER(TahsilatTipi)='BEKLEMEDE'"), 0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar e WHERE (SELECT COUNT(*) FROM tblEvrakHareketleri h "
                  "WHERE h.EvrakID=e.ID) <> CASE e.Aciklama WHEN '2' THEN 2 ELSE 3 END"),
             0);
    QCOMPARE(sayi("SELECT COUNT(*) FROM tblEvraklar e WHERE ABS(e.AraToplam - (SELECT SUM(h.Tutari) FROM "
                  "tblEvrakHareketleri h WHERE h.EvrakID=e.ID)) > 0.001"),
             0);
}
KX_KORUMA_SONU

// A product created, changed, hidden, deleted or given a picture on another till reaches this till's
// wall without a sign-in; a refresh that fails keeps the wall and says why, once.
void TstCokKasa::karolarKataloguIzler() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    k.ekran.UrunleriGoster();
    auto *duvar = k.ekran.findChild<KxUrunKarolari *>("dxTileControl1");
    QVERIFY(duvar);
    auto *zamanlayici = duvar->findChild<QTimer *>("tmrKaroYenile");
    QVERIFY(zamanlayici && zamanlayici->isActive());
    QCOMPARE(zamanlayici->interval(), kxKaroYenilemeAraligiMs);
    const auto adlar = [duvar] {
        QStringList r;
        for (const KxUrunKarosu *karo : duvar->karolar())
            r << karo->metin1() + " " + karo->metin2();
        return r;
    };
    QCOMPARE(adlar(), (QStringList{"Ayran 12,50₺", "Gofret 7,25₺", "Peynir 40,00₺"}));
    // Nothing changed: the tiles stay the very same.
    KxUrunKarosu *ilk = duvar->karolar().first();
    QVERIFY(!duvar->DegistiyseYenile());
    QCOMPARE(duvar->karolar().first(), ilk);

    digerKasa(db);
    const auto kapat = qScopeGuard([] { QSqlDatabase::removeDatabase("kxDigerKasa"); });
    digerKasadaCalistir(
        "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Goster) VALUES ('Boza', 9, '4', 'E')");
    QVERIFY(duvar->DegistiyseYenile());
    QCOMPARE(adlar(), (QStringList{"Ayran 12,50₺", "Boza 9,00₺", "Gofret 7,25₺", "Peynir 40,00₺"}));
    digerKasadaCalistir("UPDATE tblUrunler SET Fiyati=13 WHERE UrunAdi='Ayran'");
    digerKasadaCalistir("UPDATE tblUrunler SET Goster='H' WHERE UrunAdi='Gofret'");
    digerKasadaCalistir("DELETE FROM tblUrunler WHERE UrunAdi='Peynir'");
    QVERIFY(duvar->DegistiyseYenile());
    QCOMPARE(adlar(), (QStringList{"Ayran 13,00₺", "Boza 9,00₺"}));

    // A picture given to a product on the other till.
    QImage resim(30, 20, QImage::Format_RGB32);
    resim.fill(Qt::blue);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    QSqlQuery q(QSqlDatabase::database("kxDigerKasa", false));
    q.prepare(
        "INSERT INTO tblDosya (TabloAdi, TabloID, DosyaAdi, Dosya, KayitTarihi) SELECT 'tblUrunler', ID, "
        "'b.png', ?, ? FROM tblUrunler WHERE UrunAdi='Boza'");
    q.addBindValue(png);
    q.addBindValue(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(duvar->DegistiyseYenile());
    QCOMPARE(duvar->karolar().at(1)->resim().size(), QSize(30, 20));
    // ... and changed there.
    resim = QImage(50, 10, QImage::Format_RGB32);
    resim.fill(Qt::green);
    png.clear();
    tampon.seek(0);
    resim.save(&tampon, "PNG");
    q.prepare("UPDATE tblDosya SET Dosya=?, KayitTarihi=? WHERE TabloAdi='tblUrunler'");
    q.addBindValue(png);
    q.addBindValue(QDateTime::currentDateTime().addSecs(1).toString(Qt::ISODateWithMs));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(duvar->DegistiyseYenile());
    QCOMPARE(duvar->karolar().at(1)->resim().size(), QSize(50, 10));

    // The wall cannot be read: the tiles stay, the balloon says why once, a rebuild asked for says so.
    DiyalogKancasi::temizle();
    digerKasadaCalistir("ALTER TABLE tblDosya RENAME TO tblDosyaYok");
    QVERIFY(!duvar->DegistiyseYenile());
    QVERIFY(!duvar->DegistiyseYenile());
    QCOMPARE(adlar(), (QStringList{"Ayran 13,00₺", "Boza 9,00₺"}));
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    const DiyalogKaydi balon = DiyalogKancasi::sorulanlar().first();
    QCOMPARE(balon.tur, QString("balon"));
    QVERIFY2(balon.metin.startsWith("Ürün karoları yenilenemedi; ekrandaki karolar olduğu gibi duruyor.\n"),
             qPrintable(balon.metin));
    try {
        k.ekran.UrunleriGoster();
        QFAIL("a wall that could not be read was reported as rebuilt");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().startsWith("Ürün karoları yenilenemedi"), qPrintable(h.mesaj()));
    }
    QCOMPARE(duvar->karolar().size(), 2);
    digerKasadaCalistir("ALTER TABLE tblDosyaYok RENAME TO tblDosya");
    digerKasadaCalistir(
        "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Goster) VALUES ('Ceviz', 5, '5', 'E')");
    QVERIFY(duvar->DegistiyseYenile());
    QCOMPARE(duvar->karolar().size(), 3);
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
}
KX_KORUMA_SONU

// The wall fills the till's screen: a balloon about it still lies wholly on the screen, with its reason.
// A tapped tile of a product deleted on another till adds nothing, says so and refreshes the wall.
void TstCokKasa::karoBalonuEkrandaSilinenKaroSoyler() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    urunler();
    TestKasasi k;
    const QRect ekran = k.ekran.screen()->availableGeometry();
    k.ekran.setGeometry(ekran);
    k.ekran.UrunleriGoster();
    auto *duvar = k.ekran.findChild<KxUrunKarolari *>("dxTileControl1");
    QTRY_VERIFY(duvar->isVisible() && duvar->karolar().size() == 3);

    kxTestSqlCalistir("DELETE FROM tblUrunler WHERE UrunAdi='Peynir'");
    DiyalogKancasi::temizle();
    QTest::mouseClick(duvar->karolar().at(2), Qt::LeftButton);
    QCOMPARE(k.sepet->kayitSayisi(), 0);
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().first().metin,
             QString("\"Peynir\" başka bir kasada silinmiş; satışa eklenmedi. Karolar yenilendi."));
    QTRY_COMPARE(duvar->karolar().size(), 2);
    QTest::mouseClick(duvar->karolar().at(0), Qt::LeftButton);
    QCOMPARE(k.sepet->kayitSayisi(), 1);

    if (db.motor() == KxMotor::PostgreSQL) {
        // The connection the wall reads on dies under the refresh: the server sent no SQL state, and
        // the reason says what happened without an empty "()".
        DiyalogKancasi::temizle();
        kxTestSqlCalistir("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE application_name LIKE 'KNSatis %' AND datname = current_database() "
                          "AND pid <> pg_backend_pid()");
        QVERIFY(!duvar->DegistiyseYenile());
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        const QString neden = DiyalogKancasi::sorulanlar().first().metin;
        QVERIFY2(neden.contains("Sunucu bağlantıyı kapattı") && !neden.contains("()"), qPrintable(neden));
        // The next refresh opens the connection again; the wall is as it was, and nothing more is said.
        QVERIFY(!duvar->DegistiyseYenile());
        QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
        QCOMPARE(duvar->karolar().size(), 2);
    }

    kxTestSqlCalistir("ALTER TABLE tblDosya RENAME TO tblDosyaYok");
    DiyalogKancasi::temizle();
    QVERIFY(!duvar->DegistiyseYenile());
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    const QPointer<TkxBalon> balon = TkxBalon::sonBalon();
    QVERIFY(balon && balon->isVisible());
    QCOMPARE(balon->mesaj(), DiyalogKancasi::sorulanlar().first().metin);
    QVERIFY2(balon->mesaj().contains("tbldosya", Qt::CaseInsensitive) && !balon->mesaj().endsWith("()"),
             qPrintable(balon->mesaj()));
    QVERIFY2(ekran.contains(balon->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                               .arg(balon->geometry().x())
                                                               .arg(balon->geometry().y())
                                                               .arg(balon->width())
                                                               .arg(balon->height())));
    kxTestSqlCalistir("ALTER TABLE tblDosyaYok RENAME TO tblDosya");
}
KX_KORUMA_SONU

// "--kasa <program folder> <server> <database> <mode> <first document> <count> <till name>": takes the
// parked sales from the first document on, in order, and completes each with its own lines (till "2"
// two, any other three). Prints per sale its ID once stored, "R" when refused it, "D" when it changed
// meanwhile. Mode "sahiplen" recalls each sale first; "dogrudan" reads them all, prints "hazir", waits
// for a line on its input, and then stores what it read.
static int kasaCalistir(const QStringList &a)
{
    TestOrtami ortam;
    kxProgramKlasoruDegistir(a.at(0));
    TDM dm;
    if (!kxVeritabaninaBaglan(kxAnaDBAdi, a.at(1), a.at(2), {}, {}, true, false))
        return 2;
    const bool sahiplen = a.at(3) == "sahiplen";
    const int ilk = a.at(4).toInt();
    const int adet = a.at(5).toInt();
    const KxKasa kasa{a.at(6), QUuid::createUuid().toString()};
    SatisBelgesi belge;
    belge.tahsilatTipi = kxNakit;
    belge.aciklama = a.at(6);
    belge.satirlar = a.at(6) == "2"
                         ? QList<SatisSatiri>{kxSatir(1, 2, 12.5), kxSatir(2, 1, 7.25)}
                         : QList<SatisSatiri>{kxSatir(1, 1, 12.5), kxSatir(2, 2, 7.25), kxSatir(3, 1, 40)};
    QTextStream cikis(stdout);
    QList<KayitliSatis> okunan;
    if (!sahiplen) {
        for (int i = 0; i < adet; ++i)
            okunan << kxKayitliSatisOku(ilk + i);
        cikis << "hazir\n";
        cikis.flush();
        QTextStream(stdin).readLine();
    }
    for (int i = 0; i < adet; ++i) {
        try {
            const KayitliSatis s = sahiplen ? kxBekleyenSatisiAl(ilk + i, kasa) : okunan.at(i);
            belge.id = s.id;
            belge.okunanTahsilatTipi = s.tahsilatTipi;
            belge.okunanDegisiklikNo = s.degisiklikNo;
            belge.tarih = QDateTime::currentDateTime();
            cikis << kxSatisKaydet(belge) << '\n';
        } catch (const KxSatisBaskaKasadaDegisti &) {
            cikis << "D\n";
        } catch (const KxHata &) {
            cikis << "R\n";
        }
        cikis.flush();
    }
    return 0;
}

// "--tutan <program folder> <server> <database> <1 for the embedded engine> <document>": a till under
// the name in the folder's settings recalls the parked document, prints "tuttu" and runs on until killed.
static int tutanCalistir(const QStringList &a)
{
    TestOrtami ortam;
    kxProgramKlasoruDegistir(a.at(0));
    TDM dm;
    if (!kxVeritabaninaBaglan(kxAnaDBAdi, a.at(1), a.at(2), {}, {}, true, a.at(3) == "1"))
        return 2;
    try {
        kxBekleyenSatisiAl(a.at(4).toInt());
    } catch (const KxHata &h) {
        QTextStream(stderr) << h.mesaj() << Qt::endl;
        return 3;
    }
    QTextStream(stdout) << "tuttu\n" << Qt::flush;
    QTextStream(stdin).readLine();
    return 0;
}

int main(int argc, char **argv)
{
    KxUygulama uygulama(argc, argv);
    const QStringList argumanlar = uygulama.arguments();
    if (argumanlar.size() == 7 && argumanlar.at(1) == "--tutan")
        return tutanCalistir(argumanlar.mid(2));
    if (argumanlar.size() == 9 && argumanlar.at(1) == "--kasa")
        return kasaCalistir(argumanlar.mid(2));
    TstCokKasa test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cokkasa.moc"
