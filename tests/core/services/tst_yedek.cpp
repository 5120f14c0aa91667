#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/geriyukleme.h"
#include "core/db/kxsorgu.h"
#include "core/db/sema.h"
#include "core/db/sqlyardimci.h"
#include "core/db/veritabani.h"
#include "core/services/yedek.h"
#include "core/settings/ayarlar.h"
#include "core/settings/hatalog.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxveritabanitest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>
#include <zip.h>

#include <unistd.h>

namespace {

// Entry name -> content of a zip archive, read with the library itself.
QMap<QString, QByteArray> zipIcerigi(const QString &arsiv)
{
    QMap<QString, QByteArray> icerik;
    int kod = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &kod);
    if (!z)
        return icerik;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        QByteArray veri(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, i, 0);
        zip_fread(f, veri.data(), st.size);
        zip_fclose(f);
        icerik.insert(QString::fromUtf8(st.name), veri);
    }
    zip_discard(z);
    return icerik;
}

void dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

QStringList dosyalar(const QString &klasor)
{
    return QDir(klasor).entryList(QDir::Files, QDir::Name);
}

void urunEkle(const QString &ad)
{
    QString hata;
    kxSQLDegerlerleCalistir(
        nullptr, QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati) VALUES (:a, 1.5)"), {ad}, hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
}

// A stored picture of random bytes (they do not compress), making the database that much larger.
void dosyaEkle(int boyut)
{
    QByteArray resim(boyut, Qt::Uninitialized);
    for (char &c : resim)
        c = char(QRandomGenerator::global()->bounded(256));
    QString hata;
    kxSQLDegerlerleCalistir(nullptr, "INSERT INTO tblDosya (TabloAdi, Dosya) VALUES ('tblUrunler', :Dosya)",
                            {resim}, hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
}

QStringList urunler()
{
    KxSorgu s(nullptr, kxAnaDBAdi);
    s.sqlAta(QStringLiteral("SELECT UrunAdi FROM tblUrunler ORDER BY ID"));
    s.ac();
    QStringList adlar;
    for (int i = 0; i < s.kayitSayisi(); ++i)
        adlar << s.deger(i, QStringLiteral("UrunAdi")).toString();
    return adlar;
}

bool mesajVar(const QString &parca, int resimTuru, const QString &baslik = {})
{
    for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar()) {
        if (k.tur == QLatin1String("mesaj") && !k.butonlar.isEmpty() && k.metin.contains(parca) &&
            k.resimTuru == resimTuru && (baslik.isEmpty() || k.baslik == baslik))
            return true;
    }
    return false;
}

int butonluMesajSayisi()
{
    int n = 0;
    for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar())
        n += k.tur == QLatin1String("mesaj") && !k.butonlar.isEmpty();
    return n;
}

// The .bak inside the newest zip of a backup subfolder.
QByteArray sonYedek(const QString &alt, const QString &veritabani)
{
    QStringList zipler = dosyalar(alt).filter(QLatin1Char('_') + veritabani + QStringLiteral(".zip"));
    if (zipler.isEmpty())
        return {};
    const QMap<QString, QByteArray> icerik = zipIcerigi(alt + zipler.last());
    return icerik.isEmpty() ? QByteArray() : icerik.first();
}

// A backup file of the engine whose database holds only what the statements make: another program's
// database, an empty one, one of a newer version. With a base, the statements change a copy of that
// backup instead.
QString baskaYedek(KxMotor motor, const QString &yol, const QString &sql, const QByteArray &temel = {})
{
    QDir().mkpath(QFileInfo(yol).path());
    if (motor == KxMotor::SQLite) {
        QFile::remove(yol);
        if (!temel.isEmpty())
            dosyaYaz(yol, temel);
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(yol).constData(), &h);
        // A real, empty database file, not a zero-byte one.
        const QByteArray komutlar = "PRAGMA user_version = 7; " + sql.toUtf8();
        if (sqlite3_exec(h, komutlar.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qWarning("%s", sqlite3_errmsg(h));
        sqlite3_close(h);
        return yol;
    }
    const QString ad = TestVeritabani::yeniAd();
    const QString baglanti = QStringLiteral("baskaYedek");
    const QStringList sunucu = {QStringLiteral("--host=") + qEnvironmentVariable("KNSATIS_PG_SOCKET"),
                                QStringLiteral("--port=") + qEnvironmentVariable("KNSATIS_PG_PORT")};
    {
        QSqlDatabase db = kxTestSunucuBaglantisi(baglanti);
        QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + ad);
    }
    QSqlDatabase::removeDatabase(baglanti);
    if (!temel.isEmpty()) {
        dosyaYaz(yol, temel);
        QProcess::execute(
            QStandardPaths::findExecutable(QStringLiteral("pg_restore")),
            sunucu + QStringList{QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + ad, yol});
    }
    {
        QSqlDatabase db = kxTestSunucuBaglantisi(baglanti, ad);
        for (const QString &komut : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QSqlQuery q(db);
            if (!q.exec(komut) && !komut.trimmed().isEmpty())
                qWarning("%s: %s", qPrintable(komut), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(baglanti);
    QProcess::execute(
        QStandardPaths::findExecutable(QStringLiteral("pg_dump")),
        sunucu + QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + yol, ad});
    QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("dropdb")), sunucu + QStringList{ad});
    return yol;
}

// The program's own upgrade scripts 1 to surum, as one text of statements, and their version rows.
QString surumSemasi(KxMotor motor, int surum)
{
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(motor);
    QString sql;
    for (int n = 1; n <= surum; ++n) {
        sql += betikler.at(n).metin + QStringLiteral(";\n");
        sql += QStringLiteral("INSERT INTO tblZEVUpdates (VersionNumber) VALUES (%1);\n").arg(n);
    }
    return sql;
}

int programSurumu(KxMotor motor)
{
    return int(TDM::DBUpdateMSSQL(motor).size()) - 1;
}

// A backup holding "Çay", unzipped to a file the user could choose, and "Şeker" added since.
QString cayliYedekSonraSeker(TestVeritabani &db)
{
    const QString d = db.ad();
    urunEkle(QStringLiteral("Çay"));
    const QString secilen = db.ortam().klasor() + "secilen.bak";
    [&] { QVERIFY(kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), true)); }();
    dosyaYaz(secilen, sonYedek(kxYedekAltKlasoru(QString(), d) + "/", d));
    urunEkle(QStringLiteral("Şeker"));
    return secilen;
}

// The steps of a restore, in order, as the test seam names them.
const QStringList kAdimlar = {QStringLiteral("kopyalandi"), QStringLiteral("denetlendi"),
                              QStringLiteral("onYedekAlindi"), QStringLiteral("yerDegistiriliyor"),
                              QStringLiteral("yerineKondu")};

// The first window that waited for the user.
DiyalogKaydi ilkButonluMesaj()
{
    for (const DiyalogKaydi &k : DiyalogKancasi::sorulanlar()) {
        if (k.tur == QLatin1String("mesaj") && !k.butonlar.isEmpty())
            return k;
    }
    return {};
}

int gecikmisVeritabanlari()
{
    if (kxAnaMotor() != KxMotor::PostgreSQL)
        return 0;
    return kxTestSayisi(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname LIKE 'kxgy%' OR "
                                       "datname LIKE 'kxeski%'"));
}

} // namespace

class TstYedek : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.03.01")); }
    void noktalamaTemizle_data();
    void noktalamaTemizle();
    void yedekAltKlasoru();
    void sikistirma();
    void sikistirmaHatasi();
    void yedekVeGeriYukleme_data() { kxMotorSatirlari(); }
    void yedekVeGeriYukleme();
    void yedekHatasi_data() { kxMotorSatirlari(); }
    void yedekHatasi();
    void sikistirilamayanYedek_data() { kxMotorSatirlari(); }
    void sikistirilamayanYedek();
    void bozukVeritabaniYedeklenmez();
    void reddedilenYedek_data();
    void reddedilenYedek();
    void onYedekAlinamazsaDurur_data() { kxMotorSatirlari(); }
    void onYedekAlinamazsaDurur();
    void baskaKasaBagliykenSunucu();
    void parolaIleYedek();
    void doluDisk_data() { kxMotorSatirlari(); }
    void doluDisk();
    void eskiSurumGeriYuklenir_data() { kxMotorSatirlari(); }
    void eskiSurumGeriYuklenir();
    void sayfaBoyutuVeGunlukKipi_data();
    void sayfaBoyutuVeGunlukKipi();
    void eksikNesnelerYenidenKurulur_data() { kxMotorSatirlari(); }
    void eksikNesnelerYenidenKurulur();
    void bozukVeritabaniGiristeSoylenir();
    void motorSatirlariKisalir();
    void kesinti_data();
    void kesinti();
    void sunucudaTekGeriYukleme();
};

void TstYedek::noktalamaTemizle_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("version") << " vs.1.03.01"
                             << " vs10301";
    QTest::newRow("all 31") << QStringLiteral("a,;`.:~><|/\\*-_+\"!'^#$%&{}()[]=?b") << "ab";
    QTest::newRow("crlf") << "a\r\nb\r\n"
                          << "a b ";
    QTest::newRow("lone breaks stay") << "a\rb\nc"
                                      << "a\rb\nc";
    QTest::newRow("blanks and letters stay")
        << QStringLiteral("Çay @ İğne ş") << QStringLiteral("Çay @ İğne ş");
}

void TstYedek::noktalamaTemizle() KX_KORUMALI
{
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(kxNoktalamaTemizle(metin), beklenen);
}
KX_KORUMA_SONU

void TstYedek::yedekAltKlasoru() KX_KORUMALI
{
    TestOrtami ortam;
    QCOMPARE(kxYedekAltKlasoru(QString(), QStringLiteral("ZADADOZ")),
             ortam.klasor() + QStringLiteral("Database/Backups/ZADADOZ_vs vs10301"));
    QCOMPARE(kxYedekAltKlasoru(QStringLiteral("/x/y"), QStringLiteral("D")),
             QStringLiteral("/x/y/D_vs vs10301"));
}
KX_KORUMA_SONU

void TstYedek::sikistirma() KX_KORUMALI
{
    TestOrtami ortam;
    const QString k = ortam.klasor();

    // One file: the archive is named after it; only the file's own extension changes.
    dosyaYaz(k + "a.bak/veri.bak", "yedek");
    QVERIFY(kxDosyaSikistir(k + "a.bak/veri.bak"));
    QCOMPARE(zipIcerigi(k + "a.bak/veri.zip"), (QMap<QString, QByteArray>{{"veri.bak", "yedek"}}));

    // A folder with "*.*": every file, dotted or not, Turkish names kept; subfolders are not entered.
    dosyaYaz(k + "Reports/fiş.fr3", "<rapor/>");
    dosyaYaz(k + "Reports/BENIOKU", "x");
    dosyaYaz(k + "Reports/alt/gizli.txt", "y");
    QVERIFY(kxDosyaSikistir(k + "Reports/*.*"));
    QCOMPARE(zipIcerigi(k + "Reports.zip"),
             (QMap<QString, QByteArray>{{QStringLiteral("fiş.fr3"), "<rapor/>"}, {"BENIOKU", "x"}}));
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QStringLiteral("Dosya(lar) \"%1Reports.zip\" olarak sıkıştırıldı.").arg(k));

    // The backup's helpers: an empty Pictures folder still gives an archive.
    QVERIFY(kxRaporlariSikistir(k + "hedef/", "R.zip"));
    QVERIFY(kxResimleriSikistir(k + "hedef/", "P.zip"));
    QCOMPARE(zipIcerigi(k + "hedef/R.zip").keys(), (QStringList{"BENIOKU", QStringLiteral("fiş.fr3")}));
    QVERIFY(QFileInfo::exists(k + "hedef/P.zip"));
    QVERIFY(zipIcerigi(k + "hedef/P.zip").isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstYedek::sikistirmaHatasi() KX_KORUMALI
{
    TestOrtami ortam;
    QVERIFY_THROWS_EXCEPTION(KxHata, kxDosyaSikistir(ortam.klasor() + "yok.bak"));
    // An archive that cannot be written: its folder is a file.
    dosyaYaz(ortam.klasor() + "dosya", "x");
    dosyaYaz(ortam.klasor() + "v.bak", "x");
    QVERIFY_THROWS_EXCEPTION(KxHata,
                             kxDosyaSikistir(ortam.klasor() + "v.bak", ortam.klasor() + "dosya/v.zip"));
}
KX_KORUMA_SONU

void TstYedek::yedekVeGeriYukleme() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    urunEkle(QStringLiteral("Çay"));
    urunEkle(QStringLiteral("Şeker"));
    // A picture large enough for the embedded file's copy to take several steps.
    dosyaEkle(1024 * 1024);
    dosyaYaz(kxRaporKlasoru() + "fis.fr3", "<fis/>");
    dosyaYaz(kxResimKlasoru() + "1.png", "png");

    // The menu backup: silent, so only wait notices. Its copy is written off the screen's thread, whose
    // timers (the clock) go on meanwhile.
    bool ekranIpligindeYazildi = true;
    kxGeriYuklemeKancasiAta([&](const QString &adim) {
        if (adim == QLatin1String("yedekYazildi"))
            ekranIpligindeYazildi = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    int saat = 0;
    QTimer saatTimer;
    saatTimer.setInterval(1);
    connect(&saatTimer, &QTimer::timeout, this, [&] { ++saat; });
    saatTimer.start();
    QVERIFY2(kxVeritabaniYedekle(kxMasterDBAdi, d, kxYedekKlasoru(), QString(), true),
             qPrintable(kxSonHata()));
    saatTimer.stop();
    kxGeriYuklemeKancasiAta({});
    QVERIFY(!ekranIpligindeYazildi);
    QVERIFY(saat > 0);
    QCOMPARE(butonluMesajSayisi(), 0);
    const QString alt = kxYedekKlasoru() + d + QStringLiteral("_vs vs10301/");
    const QStringList yedekler = dosyalar(alt);
    QCOMPARE(yedekler.size(), 3);
    const QString s = yedekler.first().left(15);
    QVERIFY(QDateTime::fromString(s, "yyyyMMdd_HHmmss").isValid());
    QCOMPARE(yedekler, (QStringList{s + "_Pictures.zip", s + "_Reports.zip", s + "_" + d + ".zip"}));
    QCOMPARE(zipIcerigi(alt + s + "_Reports.zip").value("fis.fr3"), QByteArray("<fis/>"));
    QCOMPARE(zipIcerigi(alt + s + "_Pictures.zip").keys(), QStringList{"1.png"});
    const QMap<QString, QByteArray> bak = zipIcerigi(alt + s + "_" + d + ".zip");
    QCOMPARE(bak.keys(), QStringList{s + "_" + d + ".bak"});

    // The shop changes its data, then restores the backup it unzipped (a quote in the file name).
    urunEkle(QStringLiteral("Un"));
    const QString secilen = db.ortam().klasor() + QStringLiteral("dış/yedek'li.bak");
    dosyaYaz(secilen, bak.first());
    DiyalogKancasi::temizle();
    // The current database is backed up first, without a question; the message says where.
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QStringList adimlar;
    bool onYedektenSonraAcik = true;
    kxGeriYuklemeKancasiAta([&](const QString &adim) {
        // Nothing can be stored between the safety backup and the swap: the till's connection is shut.
        if (adim == QLatin1String("onYedekAlindi"))
            onYedektenSonraAcik = kxAnaDBAcik();
        // The steps of the safety backup inside it are the backup's own.
        if (adimlar.value(adimlar.size() - 1) != adim && !adim.startsWith(QLatin1String("yedek")))
            adimlar << adim;
    });
    const bool geriYuklendi = kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen);
    kxGeriYuklemeKancasiAta({});
    QVERIFY2(geriYuklendi, qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    // The steps the interruption test stops at are all the restore has.
    QCOMPARE(adimlar, kAdimlar);
    QVERIFY(!onYedektenSonraAcik);
    QVERIFY(mesajVar(
        QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\nYedek Klasörü : %2").arg(d, alt),
        4));
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(d), 4));
    QVERIFY(!kxAnaDBAcik());
    QVERIFY(!QSqlDatabase::database(kxMasterDBAdi, false).isOpen());
    // Nothing of the restore's work is left: no copy of the backup, no working folder.
    QCOMPARE(QDir(kxTakasKlasoru()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    const QStringList oncesi = dosyalar(alt).filter(QStringLiteral("GeriYuklemeOncesi"));
    QCOMPARE(oncesi.size(), 3);
    QVERIFY(oncesi.filter(d + ".zip").size() == 1);

    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    QCOMPARE(urunler(), (QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")}));
    // Turkish text rules still hold on the restored database.
    KxSorgu s2(nullptr, kxAnaDBAdi);
    QVERIFY(kxSQLDegerlerleAc(
        s2, QStringLiteral("SELECT UrunAdi FROM tblUrunler WHERE UPPER(UrunAdi) = UPPER(:a)"),
        {QStringLiteral("şEKER")}));
    // So does the search index.
    QCOMPARE(
        kxTestSayisi(db.localDb()
                         ? "SELECT count(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH '\"eke\"'"
                         : "SELECT count(*) FROM pg_indexes WHERE indexname LIKE 'ix_tblurunler_arama%'"),
        db.localDb() ? 1 : 3);

    // With the main connection closed the current database is still backed up before it is replaced:
    // "Tuz", added since, is in the safety backup and can be restored from it.
    urunEkle(QStringLiteral("Tuz"));
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QTest::qWait(1100); // a new time stamp for the second set of zips
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen), qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.").arg(d), 4));
    QCOMPARE(dosyalar(alt).filter(QStringLiteral("GeriYuklemeOncesi")).size(), 6);
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    QCOMPARE(urunler().size(), 2);
    QCOMPARE(gecikmisVeritabanlari(), 0);

    dosyaYaz(secilen, sonYedek(alt, d));
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen), qPrintable(kxSonHata()));
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    QCOMPARE(urunler().size(), 3);

    // Shop data is the owner's alone.
    const auto digerleri = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                           QFile::WriteOther | QFile::ExeOther;
    for (const QString &yol :
         QStringList{kxVeritabaniKlasoru(), alt, kxTakasKlasoru(), alt + dosyalar(alt).first()})
        QVERIFY2(!(QFile::permissions(yol) & digerleri), qPrintable(yol));
}
KX_KORUMA_SONU

void TstYedek::yedekHatasi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString yok = TestVeritabani::yeniAd();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure, once
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, yok, QString(), QString(), false));
    KX_BEKLENMEYEN_SORU_YOK();
    const QString hata = kxSonHata();
    QVERIFY(!hata.isEmpty());
    // One window: the Turkish sentence first, the server's reason after it.
    QCOMPARE(butonluMesajSayisi(), 1);
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(yok) + hata, 3));
    QVERIFY(dosyalar(kxYedekKlasoru() + yok + QStringLiteral("_vs vs10301")).isEmpty());
    QVERIFY(kxHataLogMetni().contains(QStringLiteral("BACKUP DATABASE - ")));
    // A name that is no plain identifier never becomes a folder.
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, QStringLiteral("../dışarı"), QString(), QString(), true));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(!QFileInfo::exists(kxVeritabaniKlasoru() + QStringLiteral("dışarı_vs vs10301")));
}
KX_KORUMA_SONU

void TstYedek::sikistirilamayanYedek() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    const QString alt = kxYedekAltKlasoru(QString(), d) + QLatin1Char('/');
    // The database's archive cannot be written: a folder stands at its name for the next seconds.
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int i = 0; i < 10; ++i)
        QDir().mkpath(alt + simdi.addSecs(i).toString("yyyyMMdd_HHmmss") + "_" + d + ".zip");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure, once
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), false));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(kxSonHata().startsWith(QStringLiteral("Yedek sıkıştırılamadı")), qPrintable(kxSonHata()));
    QVERIFY(mesajVar(QStringLiteral("Veritabanı yedeklenemedi.\r\nYedek sıkıştırılamadı"), 3));
    // The backup itself stays, whole.
    const QStringList baklar = QDir(alt).entryList({"*.bak"}, QDir::Files);
    QCOMPARE(baklar.size(), 1);
    QVERIFY(QFileInfo(alt + baklar.first()).size() > 0);
}
KX_KORUMA_SONU

void TstYedek::bozukVeritabaniYedeklenmez() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const QString d = db.ad();
    kxTestSqlCalistir(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                     "i < 500) INSERT INTO tblUrunler (UrunAdi) SELECT 'Ürün ' || i FROM n"));
    // Pages of the product table overwritten, the file header left whole.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    {
        QFile f(kxVeriDosyasi());
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 boy = f.size();
        f.seek(boy / 2);
        f.write(QByteArray(int(qMax<qint64>(boy / 2 - 4096, 4096)), '\x5a'));
    }
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), false));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(kxSonHata().startsWith(QStringLiteral("Veritabanı bozuk: ")), qPrintable(kxSonHata()));
    QVERIFY(mesajVar(QStringLiteral("Veritabanı yedeklenemedi.\r\nVeritabanı bozuk: "), 3));
    // What to do comes before the engine's lines, and they are a few, not a hundred.
    QVERIFY2(kxSonHata().indexOf(QStringLiteral("Son yedeği geri yükleyin")) <
                 kxSonHata().indexOf(QStringLiteral("\r\n\r\n")),
             qPrintable(kxSonHata()));
    QVERIFY2(kxSonHata().count(QStringLiteral("\r\n")) <= 12, qPrintable(kxSonHata()));
    QVERIFY(dosyalar(kxYedekAltKlasoru(QString(), d)).isEmpty());
    QVERIFY(kxHataLogMetni().contains(QStringLiteral("BACKUP DATABASE - Veritabanı bozuk")));
}
KX_KORUMA_SONU

void TstYedek::reddedilenYedek_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("neden");
    for (const auto &[ad, m] : kxTestMotorlari()) {
        const bool sqlite = m == KxMotor::SQLite;
        const auto satir = [&](const char *tur, const QString &neden) {
            QTest::addRow("%s %s", ad, tur) << int(m) << QString::fromUtf8(tur) << neden;
        };
        const QString bozuk = sqlite ? QStringLiteral("Dosya bir veritabanı yedeği değil ya da bozuk")
                                     : QStringLiteral("Dosya bir veritabanı yedeği değil ya da eksik");
        satir("sıfır bayt", sqlite ? QStringLiteral("Dosya boş.") : bozuk);
        satir("çöp", bozuk);
        satir("yarım", bozuk);
        satir("başka program", QStringLiteral("Dosyada KNSatis tabloları yok"));
        satir("boş veritabanı", QStringLiteral("Dosyada KNSatis tabloları yok"));
        satir("yeni sürüm",
              QStringLiteral("(veritabanı sürümü 99, programınki %1). Önce programı güncelleyiniz.")
                  .arg(programSurumu(m)));
        // The program's version table and a products table without its columns, nothing else.
        satir("iki tablo", QStringLiteral("Eksik tablolar: tblDosya, tblEvrakHareketleri, tblEvraklar"));
        satir("eksik sütun", QStringLiteral("Eksik sütunlar: tblUrunler.Goster"));
        satir("program zipi", QStringLiteral("Önce içindeki \"%1\" dosyasını arşivden çıkarıp"));
        if (kxTestMotorlari().size() > 1) // the other engine is tested too
            satir("öbür motor", bozuk);
    }
}

void TstYedek::reddedilenYedek() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, tur);
    QFETCH(QString, neden);
    const KxMotor m = static_cast<KxMotor>(motor);
    TestVeritabani db(m);
    const QString d = db.ad();
    urunEkle(QStringLiteral("Çay"));
    const QString k = db.ortam().klasor();
    const QString secilen = k + "secilen.bak";
    if (tur == "sıfır bayt") {
        dosyaYaz(secilen, {});
    } else if (tur == "çöp") {
        dosyaYaz(secilen, QByteArray(4096, 'x'));
    } else if (tur == "yarım") {
        QVERIFY(kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), true));
        const QByteArray tam = sonYedek(kxYedekAltKlasoru(QString(), d) + "/", d);
        QVERIFY(tam.size() > 1000);
        dosyaYaz(secilen, tam.left(tam.size() / 2));
    } else if (tur == "başka program") {
        baskaYedek(m, secilen, "CREATE TABLE musteri(ad text); INSERT INTO musteri VALUES ('x')");
    } else if (tur == "boş veritabanı") {
        baskaYedek(m, secilen, "");
    } else if (tur == "yeni sürüm") {
        baskaYedek(m, secilen,
                   "CREATE TABLE tblZEVUpdates(VersionNumber int); CREATE TABLE tblUrunler(ID int); "
                   "INSERT INTO tblZEVUpdates VALUES (99)");
    } else if (tur == "iki tablo") {
        baskaYedek(
            m, secilen,
            QStringLiteral("CREATE TABLE tblZEVUpdates(VersionNumber int); CREATE TABLE tblUrunler(ID int, "
                           "UrunAdi varchar(150)); INSERT INTO tblZEVUpdates VALUES (%1)")
                .arg(programSurumu(m)));
    } else if (tur == "eksik sütun") {
        QVERIFY(kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), true));
        baskaYedek(
            m, secilen,
            "DROP INDEX IF EXISTS IX_tblUrunler_Liste; DROP INDEX IF EXISTS IX_tblUrunler_ListeSirasi; "
            "ALTER TABLE tblUrunler DROP COLUMN Goster",
            sonYedek(kxYedekAltKlasoru(QString(), d) + "/", d));
    } else if (tur == "program zipi") {
        // The zip of the backup set, as the backup folder shows it.
        QVERIFY(kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), true));
        const QString alt = kxYedekAltKlasoru(QString(), d) + "/";
        const QString zip = dosyalar(alt).filter("_" + d + ".zip").value(0);
        QVERIFY(QFile::copy(alt + zip, secilen));
        neden = neden.arg(zipIcerigi(alt + zip).firstKey());
    } else if (tur == "öbür motor") {
        // The other engine's backup of a sound database.
        baskaYedek(m == KxMotor::SQLite ? KxMotor::PostgreSQL : KxMotor::SQLite, secilen,
                   "CREATE TABLE tblZEVUpdates(VersionNumber int); CREATE TABLE tblUrunler(ID int)");
    }
    QVERIFY(QFileInfo::exists(secilen));
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure message
    QVERIFY(!kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen));
    KX_BEKLENMEYEN_SORU_YOK();
    const QString hata = kxSonHata();
    QVERIFY2(hata.startsWith(QStringLiteral("\"%1\" geri yüklenebilecek bir yedek değil.\r\n").arg(secilen)),
             qPrintable(hata));
    QVERIFY2(hata.contains(neden), qPrintable(hata));
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(d) + hata, 3));
    // Nothing was touched: the till is still connected and working on its own data.
    QVERIFY(kxAnaDBAcik());
    QCOMPARE(urunler(), QStringList{QStringLiteral("Çay")});
    urunEkle(QStringLiteral("Şeker"));
    QVERIFY(dosyalar(kxYedekAltKlasoru(QString(), d)).filter(QStringLiteral("GeriYuklemeOncesi")).isEmpty());
    QCOMPARE(gecikmisVeritabanlari(), 0);
}
KX_KORUMA_SONU

void TstYedek::onYedekAlinamazsaDurur() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    const QString secilen = cayliYedekSonraSeker(db);
    if (QTest::currentTestFailed())
        return;
    // The backup folder cannot be made: a file stands at its name.
    QDir(kxYedekKlasoru()).removeRecursively();
    dosyaYaz(kxYedekKlasoru().chopped(1), "x");
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the backup's error
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure message
    QVERIFY(!kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY2(kxSonHata().startsWith(QStringLiteral("Geri yükleme öncesi yedek alınamadı")),
             qPrintable(kxSonHata()));
    QVERIFY(kxAnaDBAcik());
    QCOMPARE(urunler(), (QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")}));
    QCOMPARE(gecikmisVeritabanlari(), 0);
}
KX_KORUMA_SONU

// Another till is connected to the shop's server database: it cannot be renamed aside, so the restore
// fails with the reason, leaves no temporary database behind, and the data stays as it was.
void TstYedek::baskaKasaBagliykenSunucu() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    const QString d = db.ad();
    const QString secilen = cayliYedekSonraSeker(db);
    if (QTest::currentTestFailed())
        return;
    {
        QSqlDatabase obur = QSqlDatabase::cloneDatabase(kxAnaDBAdi, QStringLiteral("oburKasa"));
        QVERIFY(obur.open());
        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the safety backup's message
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure message
        QVERIFY(!kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen));
        KX_BEKLENMEYEN_SORU_YOK();
        QVERIFY2(kxSonHata().startsWith(QStringLiteral("Veritabanı yerinden alınamadı; başka kasalar")),
                 qPrintable(kxSonHata()));
        QVERIFY(
            mesajVar(QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(d) + kxSonHata(), 3));
        QSqlQuery q(obur);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM tblUrunler")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oburKasa"));
    // The refused restore leaves the till signed in on the same data.
    QVERIFY(kxAnaDBAcik());
    QCOMPARE(urunler(), (QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")}));
    QCOMPARE(gecikmisVeritabanlari(), 0);
}
KX_KORUMA_SONU

void TstYedek::parolaIleYedek() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    // A password login over TCP: the tools get the password through their environment.
    const QString sunucu = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KNSATIS_PG_PORT");
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, sunucu, db.ad(), qEnvironmentVariable("KNSATIS_PG_USER"),
                                 qEnvironmentVariable("KNSATIS_PG_PASSWORD"), false, false));
    qunsetenv("PGPASSWORD");
    QVERIFY2(kxVeritabaniYedekle(kxMasterDBAdi, db.ad(), QString(), QString(), true),
             qPrintable(kxSonHata()));
    QCOMPARE(dosyalar(kxYedekAltKlasoru(QString(), db.ad())).filter(db.ad() + ".zip").size(), 1);
}
KX_KORUMA_SONU

// Backups fail for lack of room: this process and the tools it starts may write no file beyond 64 KiB,
// and the database is larger than that.
void TstYedek::doluDisk() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    dosyaEkle(256 * 1024);
    kxAyarYaz("eVeritabani", d); // the settings and the log are written before the disk fills
    kxHataLogYaz("ilk", "Deneme");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    const bool sonuc = [&] {
        const KxDiskDolu dolu(64 * 1024);
        return kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), false);
    }();
    QVERIFY(!sonuc);
    KX_BEKLENMEYEN_SORU_YOK();
    // The first window says what failed, in Turkish, before the engine's reason.
    QCOMPARE(butonluMesajSayisi(), 1);
    const DiyalogKaydi ilk = ilkButonluMesaj();
    QVERIFY2(ilk.metin.startsWith(QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(d)),
             qPrintable(ilk.metin));
    QCOMPARE(ilk.resimTuru, 3);
    // Nothing that looks like a backup is left: no ".bak", empty or half-written.
    const QString alt = kxYedekAltKlasoru(QString(), d);
    QVERIFY2(QDir(alt).entryList({"*.bak*", "*.zip"}, QDir::Files).isEmpty(),
             qPrintable(QDir(alt).entryList(QDir::Files).join(", ")));
    QVERIFY(kxHataLogMetni().contains(QStringLiteral("BACKUP DATABASE - ")));
}
KX_KORUMA_SONU

// A backup of an older version of the program is restored and brought up to date at the next sign-in.
void TstYedek::eskiSurumGeriYuklenir() KX_KORUMALI
{
    QFETCH(int, motor);
    const KxMotor m = static_cast<KxMotor>(motor);
    TestVeritabani db(m);
    const QString d = db.ad();
    const QString secilen =
        baskaYedek(m, db.ortam().klasor() + "eski.bak",
                   surumSemasi(m, 6) + "INSERT INTO tblUrunler (UrunAdi) VALUES ('Eski')");
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen), qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    QString hata;
    QVERIFY2(VeritabaniGuncelle([](const QString &, const QString &) {}, hata), qPrintable(hata));
    QCOMPARE(urunler(), QStringList{"Eski"});
    QCOMPARE(kxProgramVeritabaniDenetle(kxAnaDBAdi), programSurumu(m));
}
KX_KORUMA_SONU

void TstYedek::sayfaBoyutuVeGunlukKipi_data()
{
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("kip");
    QTest::newRow("1024 DELETE") << 1024 << "DELETE";
    QTest::newRow("1024 WAL") << 1024 << "WAL";
    QTest::newRow("65536 WAL") << 65536 << "WAL";
    QTest::newRow("4096 TRUNCATE") << 4096 << "TRUNCATE";
}

// A sound backup of this program restores whatever page size and journal mode its file has.
void TstYedek::sayfaBoyutuVeGunlukKipi() KX_KORUMALI
{
    QFETCH(int, sayfa);
    QFETCH(QString, kip);
    TestVeritabani db(KxMotor::SQLite);
    const QString d = db.ad();
    urunEkle(QStringLiteral("Canlı"));
    const QString yol = db.ortam().klasor() + "sayfa.bak";
    {
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(yol).constData(), &h), SQLITE_OK);
        const QByteArray sql =
            QStringLiteral("PRAGMA page_size = %1; PRAGMA journal_mode = %2; ").arg(sayfa).arg(kip).toUtf8() +
            surumSemasi(KxMotor::SQLite, programSurumu(KxMotor::SQLite)).toUtf8() +
            "INSERT INTO tblUrunler (UrunAdi) VALUES ('Yedekteki');";
        const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
        QVERIFY2(rc == SQLITE_OK, sqlite3_errmsg(h));
        sqlite3_close(h);
    }
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray baslik = f.read(20);
        const int ham = quint8(baslik[16]) << 8 | quint8(baslik[17]);
        QCOMPARE(ham == 1 ? 65536 : ham, sayfa);
    }
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, yol), qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, true));
    QCOMPARE(urunler(), QStringList{QStringLiteral("Yedekteki")});
    KxSorgu s;
    QVERIFY(kxSorguAc(s, "PRAGMA integrity_check"));
    QCOMPARE(s.deger(0, 0).toString(), QStringLiteral("ok"));
    urunEkle(QStringLiteral("Sonra"));
}
KX_KORUMA_SONU

// A backup that lost the search index's triggers and table, or indexes of the scripts, is restored
// with them made again; the unique barcode index comes back at the sign-in.
void TstYedek::eksikNesnelerYenidenKurulur() KX_KORUMALI
{
    QFETCH(int, motor);
    const KxMotor m = static_cast<KxMotor>(motor);
    TestVeritabani db(m);
    const QString d = db.ad();
    urunEkle(QStringLiteral("Çaydanlık"));
    QVERIFY(kxVeritabaniYedekle(kxMasterDBAdi, d, QString(), QString(), true));
    const QByteArray temel = sonYedek(kxYedekAltKlasoru(QString(), d) + "/", d);
    QVERIFY(!temel.isEmpty());
    const QString sql =
        m == KxMotor::SQLite
            ? QStringLiteral(
                  "DROP TRIGGER tblUrunlerArama_Ekle; DROP TRIGGER tblUrunlerArama_Sil; DROP TRIGGER "
                  "tblUrunlerArama_Degistir; DROP TABLE tblUrunlerArama; DROP INDEX IF EXISTS "
                  "UX_tblUrunler_Barkodu; DROP INDEX IX_tblUrunler_ListeSirasi;")
            : QStringLiteral(
                  "DROP INDEX ix_tblurunler_aramaurunadi; DROP INDEX IF EXISTS ux_tblurunler_barkodu; "
                  "DROP INDEX ix_tblurunler_listesirasi");
    const QString secilen = baskaYedek(m, db.ortam().klasor() + "eksik.bak", sql, temel);
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen), qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    QString hata;
    QVERIFY2(VeritabaniGuncelle([](const QString &, const QString &) {}, hata), qPrintable(hata));
    const auto var = [&](const QString &ad) {
        return kxTestSayisi(
            m == KxMotor::SQLite
                ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(ad)
                : QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = '%1'").arg(ad.toLower()));
    };
    QCOMPARE(var(QStringLiteral("UX_tblUrunler_Barkodu")), 1);
    QCOMPARE(var(QStringLiteral("IX_tblUrunler_ListeSirasi")), 1);
    if (m == KxMotor::SQLite) {
        QCOMPARE(kxTestSayisi("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 3);
        // The index holds what was there and follows what comes.
        urunEkle(QStringLiteral("Kahve"));
        QCOMPARE(kxTestSayisi("SELECT count(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH '\"ydan\"'"),
                 1);
        QCOMPARE(kxTestSayisi("SELECT count(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH '\"ahv\"'"),
                 1);
    } else {
        QCOMPARE(var(QStringLiteral("IX_tblUrunler_AramaUrunAdi")), 1);
    }
}
KX_KORUMA_SONU

// A damaged page in the sales lines is found at sign-in: the user is told what to do before the
// engine's lines, and nothing is stored into the file.
void TstYedek::bozukVeritabaniGiristeSoylenir() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const QString d = db.ad();
    kxTestSqlCalistir(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "5000) INSERT INTO tblEvrakHareketleri (EvrakID, UrunID, Miktari, Fiyati, "
                       "Tutari) SELECT i, 1, 1, 1, 1 FROM n"));
    const int kok = kxTestSayisi("SELECT rootpage FROM sqlite_master WHERE name = 'tblEvrakHareketleri'");
    const int sayfa = kxTestSayisi("PRAGMA page_size");
    QVERIFY(kok > 1);
    KxSorgu::hazirlananlariBirak(kxAnaDBAdi);
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QVERIFY(!QFileInfo::exists(kxVeriDosyasi() + "-wal") || QFileInfo(kxVeriDosyasi() + "-wal").size() == 0);
    {
        QFile f(kxVeriDosyasi());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(qint64(kok - 1) * sayfa + 8);
        f.write(QByteArray(sayfa / 2, '\x5a'));
    }
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QString hata;
    QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, db.sunucu(), d, {}, {}, true, true, hata),
             qPrintable(hata));
    KX_BEKLENMEYEN_SORU_YOK();
    const DiyalogKaydi ilk = ilkButonluMesaj();
    QCOMPARE(ilk.resimTuru, 3);
    const QString beklenen =
        QStringLiteral("\"%1\" veritabanı bozuk.\r\nBu veritabanına satış kaydedilmeyecek. "
                       "Son yedeği geri yükleyin")
            .arg(d);
    QVERIFY2(ilk.metin.startsWith(beklenen), qPrintable(ilk.metin));
    QVERIFY(ilk.metin.contains(kxYedekKlasoru()));
    // The engine's own lines below, and not a hundred of them.
    const qsizetype alti = ilk.metin.indexOf(QStringLiteral("\r\n\r\n"));
    QVERIFY(alti > beklenen.size());
    QVERIFY(!ilk.metin.mid(alti + 4).trimmed().isEmpty());
    QVERIFY(ilk.metin.mid(alti + 4).count(QStringLiteral("\r\n")) <= 8);
    // Signed in, nothing more is written into it.
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, true));
    QVERIFY_THROWS_EXCEPTION(KxHata, kxIslemBaslat(kxAnaDBAdi));
    QVERIFY(!kxVeritabaniBozuklugu().isEmpty());
}
KX_KORUMA_SONU

// The engine's report of a damaged file (a hundred lines, say) is cut to its first lines and a count.
void TstYedek::motorSatirlariKisalir() KX_KORUMALI
{
    QStringList satirlar;
    for (int i = 1; i <= 100; ++i)
        satirlar << QStringLiteral("Tree %1 page %1 cell 0: invalid page number").arg(i);
    const QString kisa = kxSatirlariKisalt(satirlar.join(QStringLiteral("\n")));
    QCOMPARE(kisa.split(QStringLiteral("\r\n")).size(), 9);
    QVERIFY(kisa.startsWith(satirlar.first()));
    QVERIFY(kisa.endsWith(QStringLiteral("… (92 satır daha)")));
    QCOMPARE(kxSatirlariKisalt(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
}
KX_KORUMA_SONU

void TstYedek::kesinti_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QString>("bilgi"); // what the next sign-in tells, before it asks anything
    for (const auto &[ad, m] : kxTestMotorlari()) {
        for (const QString &adim : kAdimlar) {
            QString bilgi;
            // Once the file was checked the restore is under way; once the swap was committed the
            // database holds the backup's data.
            if (adim == QLatin1String("yerineKondu"))
                bilgi = QStringLiteral("Yarıda kalmış bir geri yükleme tamamlandı");
            else if (adim != QLatin1String("kopyalandi"))
                bilgi = QStringLiteral("Yarıda kalmış bir geri yükleme geri alındı");
            QTest::addRow("%s %s", ad, qPrintable(adim)) << int(m) << adim << bilgi;
        }
        // A backup of the menu, cut once its copy is written and while it is zipped.
        for (const char *adim : {"yedekYazildi", "yedekSikistiriliyor"})
            QTest::addRow("%s %s", ad, adim) << int(m) << QString::fromLatin1(adim) << QString();
    }
}

// The program ends at one step of a restore (as a kill or a power cut would end it): the shop's
// database is whole under its name at the next sign-in, old or new, and nothing is left over.
void TstYedek::kesinti() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(QString, adim);
    QFETCH(QString, bilgi);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    // Large enough for the embedded file's copy to take several steps.
    dosyaEkle(1024 * 1024);
    const QString secilen = cayliYedekSonraSeker(db);
    if (QTest::currentTestFailed())
        return;
    // The program that restores is the only one on the database.
    for (const QString &baglanti : {kxAnaDBAdi, kxMasterDBAdi}) {
        KxSorgu::hazirlananlariBirak(baglanti);
        QSqlDatabase::database(baglanti, false).close();
    }
    QProcess program;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert("KX_KESINTI_ADIM", adim);
    ortam.insert("KX_KESINTI_KLASOR", db.ortam().klasor());
    ortam.insert("KX_KESINTI_VT", d);
    ortam.insert("KX_KESINTI_SUNUCU", db.sunucu());
    ortam.insert("KX_KESINTI_LOCALDB", db.localDb() ? "1" : "0");
    ortam.insert("KX_KESINTI_DOSYA", secilen);
    // The embedded file's copy is cut at its third step, when pages of the new database are on disk
    // already (checked below).
    const bool yarimKopya = db.localDb() && adim == QLatin1String("yerDegistiriliyor");
    ortam.insert("KX_KESINTI_KACINCI", yarimKopya ? "3" : "1");
    program.setProcessEnvironment(ortam);
    program.start(QCoreApplication::applicationFilePath(), QStringList{});
    QVERIFY(program.waitForFinished(120000));
    // 0: it ended at the step; 3: it never reached it.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(QString::number(program.exitCode()) + " " + program.readAllStandardError()));

    if (yarimKopya)
        QVERIFY(QFileInfo(kxVeriDosyasi() + "-wal").size() > 0 ||
                QFileInfo(kxVeriDosyasi() + "-journal").size() > 0);
    // The next sign-in: no question about a missing database, at most the note of what it did.
    kxBaglantiDurumunuSifirla();
    DiyalogKancasi::temizle();
    if (!bilgi.isEmpty())
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QString hata;
    QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, db.sunucu(), d, {}, {}, true, db.localDb(), hata),
             qPrintable(hata));
    KX_BEKLENMEYEN_SORU_YOK();
    if (bilgi.isEmpty())
        QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    else
        QVERIFY(mesajVar(bilgi + QStringLiteral(": \"%1\" veritabanı").arg(d), 4));
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    // Nothing half-made is left: in the backup folder only whole zips, in "_Takas" no working copy.
    const QString alt = kxYedekAltKlasoru(QString(), d) + QLatin1Char('/');
    for (const QString &ad : QDir(alt).entryList(QDir::Files | QDir::Hidden)) {
        QVERIFY2(ad.endsWith(QLatin1String(".zip")) && !ad.startsWith(QLatin1Char('.')), qPrintable(ad));
        int kod = 0;
        zip_t *z = zip_open(QFile::encodeName(alt + ad).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &kod);
        QVERIFY2(z, qPrintable(ad));
        zip_discard(z);
    }
    QCOMPARE(QDir(kxTakasKlasoru()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    const bool yeni = adim == QLatin1String("yerineKondu");
    const QStringList beklenen = yeni ? QStringList{QStringLiteral("Çay")}
                                      : QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")};
    QCOMPARE(urunler(), beklenen);
    if (db.localDb()) {
        KxSorgu s;
        QVERIFY(kxSorguAc(s, "PRAGMA integrity_check"));
        QCOMPARE(s.deger(0, 0).toString(), QStringLiteral("ok"));
    }
    QCOMPARE(gecikmisVeritabanlari(), 0);
    QString surumHatasi;
    QVERIFY2(VeritabaniGuncelle([](const QString &, const QString &) {}, surumHatasi),
             qPrintable(surumHatasi));
}
KX_KORUMA_SONU

// Another till restores on the same server: this one neither restores at the same time nor clears away
// the other's loaded copy; once the other is gone, the copy is cleared at the next sign-in.
void TstYedek::sunucudaTekGeriYukleme() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani db(KxMotor::PostgreSQL);
    const QString d = db.ad();
    const QString secilen = cayliYedekSonraSeker(db);
    if (QTest::currentTestFailed())
        return;
    const QString kopya = kxGeciciVeritabaniAdi(d);
    {
        QSqlDatabase obur = kxTestSunucuBaglantisi(QStringLiteral("oburKasa"));
        QSqlQuery q(obur);
        QVERIFY(q.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kxGeriYuklemeKilitNo)));
        QVERIFY(q.exec(QStringLiteral("CREATE DATABASE ") + kopya));
        QVERIFY(q.exec(
            QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(kopya, kxGeciciVeritabaniIsareti(d))));
        // A shop's database that only looks like a leftover (an earlier version let it be made).
        QVERIFY(q.exec(QStringLiteral("DROP DATABASE IF EXISTS kxgy_0123456789abcdef0123")));
        QVERIFY(q.exec(QStringLiteral("CREATE DATABASE kxgy_0123456789abcdef0123")));

        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
        QVERIFY(!kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen));
        KX_BEKLENMEYEN_SORU_YOK();
        QVERIFY2(kxSonHata().startsWith(QStringLiteral("Bu sunucuda başka bir kasa geri yükleme yapıyor")),
                 qPrintable(kxSonHata()));
        QVERIFY(kxAnaDBAcik());
        QCOMPARE(urunler(), (QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")}));

        DiyalogKancasi::temizle();
        QString hata;
        QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, db.sunucu(), d, {}, {}, true, false, hata),
                 qPrintable(hata));
        QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
        QCOMPARE(gecikmisVeritabanlari(), 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oburKasa"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QString hata;
    QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, db.sunucu(), d, {}, {}, true, false, hata),
             qPrintable(hata));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(mesajVar(QStringLiteral("Yarıda kalmış bir geri yükleme geri alındı"), 4));
    // Only what carried the mark is gone; the look-alike is a shop's and stays.
    QCOMPARE(gecikmisVeritabanlari(), 1);
    QCOMPARE(kxTestSayisi(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = "
                                         "'kxgy_0123456789abcdef0123'")),
             1);
    kxTestSqlCalistir(QStringLiteral("DROP DATABASE kxgy_0123456789abcdef0123"));
}
KX_KORUMA_SONU

namespace {

// The program of an interruption run: signs in as the till does, starts the restore and ends the
// process at the named step without any clean-up.
int kesintiProgrami()
{
    kxProgramKlasoruDegistir(qEnvironmentVariable("KX_KESINTI_KLASOR"));
    DiyalogKancasi::baslat();
    for (int i = 0; i < 20; ++i)
        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    TDM dm;
    const QString sunucu = qEnvironmentVariable("KX_KESINTI_SUNUCU");
    const QString vt = qEnvironmentVariable("KX_KESINTI_VT");
    const bool localDb = qEnvironmentVariable("KX_KESINTI_LOCALDB") == QLatin1String("1");
    QString hata;
    if (!kxVeritabaniKontrolEt(kxMasterDBAdi, sunucu, vt, {}, {}, true, localDb, hata) ||
        !kxVeritabaninaBaglan(kxAnaDBAdi, sunucu, vt, {}, {}, true, localDb))
        return 2;
    const QString son = qEnvironmentVariable("KX_KESINTI_ADIM");
    const bool yedek = son.startsWith(QLatin1String("yedek"));
    // A step met more than once (between the steps of the embedded file's copy) ends the program the
    // given time it is met.
    int kalan = qEnvironmentVariableIntValue("KX_KESINTI_KACINCI");
    kxGeriYuklemeKancasiAta([son, kalan](const QString &adim) mutable {
        if (adim == son && --kalan <= 0)
            ::_exit(0);
    });
    if (yedek)
        kxVeritabaniYedekle(kxMasterDBAdi, vt, QString(), QString(), true);
    else
        kxVeritabaniGeriYukle(kxMasterDBAdi, vt, qEnvironmentVariable("KX_KESINTI_DOSYA"));
    return 3;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.03.01"));
    if (qEnvironmentVariableIsSet("KX_KESINTI_ADIM"))
        return kesintiProgrami();
    TstYedek test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_yedek.moc"
