/*
 * Tests the backup module: how names are cleaned of punctuation, where the backup subfolder goes,
 * how single files and folders are zipped, and a full backup and restore of a test database for
 * each engine row, including failures and a PostgreSQL password login. The helpers in the
 * anonymous namespace read archives back with libzip, write files, list folders, insert and read
 * products, and search the dialog hook's record. Answers are queued with DiyalogKancasi::cevapla
 * before the call that asks, in the order the questions come. KX_BEKLENMEYEN_SORU_YOK then checks
 * that no further question was asked. initTestCase fixes the application version, and that version
 * shows up in every expected backup folder name.
 */
#include "core/hatalog.h"
#include "core/klasorler.h"
#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/kxsorgu.h"
#include "core/sqlyardimci.h"
#include "core/veritabani.h"
#include "core/yedek.h"
#include "tests/support/kxveritabanitest.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTest>

#include <zip.h>

namespace {

// Entry name -> content of a zip archive, read with the library itself.
QMap<QString, QByteArray> zipIcerigi(const QString &arsiv)
{
    QMap<QString, QByteArray> icerik;
    int kod = 0;
    // The archive is opened read-only with consistency checks. If it cannot be opened, the error
    // code lands in kod and an empty map is returned, so a missing or broken archive never equals
    // expected content.
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &kod);
    if (!z)
        return icerik;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        // The buffer is sized from the entry's stat size and zero-filled, then zip_fread fills it.
        QByteArray veri(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, i, 0);
        zip_fread(f, veri.data(), st.size);
        zip_fclose(f);
        // Entry names are decoded as UTF-8, so a Turkish name such as fiş.fr3 compares equal to a
        // QString key.
        icerik.insert(QString::fromUtf8(st.name), veri);
    }
    // The archive was opened read-only, so it is closed without writing anything back.
    zip_discard(z);
    return icerik;
}

void dosyaYaz(const QString &yol, const QByteArray &veri)
{
    // Missing parent folders are created first, so callers can write straight into nested paths
    // such as a.bak/veri.bak.
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    // Because this helper returns void, a failed QVERIFY records the failure and leaves only this
    // helper. The caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

QStringList dosyalar(const QString &klasor)
{
    // Only plain files are listed, sorted by name. Subfolders are left out, which is why the
    // timestamped archives of one backup come back in a fixed order.
    return QDir(klasor).entryList(QDir::Files, QDir::Name);
}

void urunEkle(const QString &ad)
{
    QString hata;
    // The product name is bound to :a and the price is fixed at 1.5. Any error text becomes the
    // failure message.
    kxSQLDegerlerleCalistir(
        nullptr, QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati) VALUES (:a, 1.5)"), {ad}, hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
}

QStringList urunler()
{
    KxSorgu s(nullptr, kxAnaDBAdi);
    // Ordering by ID gives insertion order, so a comparison shows exactly which inserts survived a
    // restore.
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
        // Only message records that had buttons can match. The text must contain parca and the
        // picture type must be equal. The title must match exactly, but only when one is given.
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

} // namespace

class TstYedek : public QObject
{
    Q_OBJECT

private slots:
    // This version is where the "vs10301" part of the expected folder names comes from: 1.03.01
    // with its dots removed.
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
    void yedekOlmayanDosya_data() { kxMotorSatirlari(); }
    void yedekOlmayanDosya();
    void parolaIleYedek();
};

void TstYedek::noktalamaTemizle_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // Dots go and blanks stay: " vs.1.03.01" becomes " vs10301".
    QTest::newRow("version") << " vs.1.03.01"
                             << " vs10301";
    // Every one of the marks between a and b is removed, leaving "ab".
    QTest::newRow("all 31") << QStringLiteral("a,;`.:~><|/\\*-_+\"!'^#$%&{}()[]=?b") << "ab";
    // Each CR LF pair becomes one blank: "a\r\nb\r\n" becomes "a b ".
    QTest::newRow("crlf") << "a\r\nb\r\n"
                          << "a b ";
    // A lone CR or LF is kept as it is.
    QTest::newRow("lone breaks stay") << "a\rb\nc"
                                      << "a\rb\nc";
    // Turkish letters, '@' and blanks pass through unchanged.
    QTest::newRow("blanks and letters stay")
        << QStringLiteral("Çay @ İğne ş") << QStringLiteral("Çay @ İğne ş");
}

void TstYedek::noktalamaTemizle()
{
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(kxNoktalamaTemizle(metin), beklenen);
}

void TstYedek::yedekAltKlasoru()
{
    TestOrtami ortam;
    // With an empty base folder, the path falls back to Database/Backups/ under the test
    // environment's folder, followed by name, "_vs" and the cleaned version.
    QCOMPARE(kxYedekAltKlasoru(QString(), QStringLiteral("ZADADOZ")),
             ortam.klasor() + QStringLiteral("Database/Backups/ZADADOZ_vs vs10301"));
    // A given base is used as it is: base, "/", the name and the same suffix.
    QCOMPARE(kxYedekAltKlasoru(QStringLiteral("/x/y"), QStringLiteral("D")),
             QStringLiteral("/x/y/D_vs vs10301"));
}

void TstYedek::sikistirma()
{
    TestOrtami ortam;
    const QString k = ortam.klasor();

    // One file: the archive is named after it; only the file's own extension changes.
    dosyaYaz(k + "a.bak/veri.bak", "yedek");
    // The archive is written next to the source as veri.zip. Inside it, the entry keeps the name
    // veri.bak.
    QVERIFY(kxDosyaSikistir(k + "a.bak/veri.bak"));
    QCOMPARE(zipIcerigi(k + "a.bak/veri.zip"), (QMap<QString, QByteArray>{{"veri.bak", "yedek"}}));

    // A folder with "*.*": every file, dotted or not, Turkish names kept; subfolders are not entered.
    dosyaYaz(k + "Reports/fiş.fr3", "<rapor/>");
    dosyaYaz(k + "Reports/BENIOKU", "x");
    dosyaYaz(k + "Reports/alt/gizli.txt", "y");
    QVERIFY(kxDosyaSikistir(k + "Reports/*.*"));
    QCOMPARE(zipIcerigi(k + "Reports.zip"),
             (QMap<QString, QByteArray>{{QStringLiteral("fiş.fr3"), "<rapor/>"}, {"BENIOKU", "x"}}));
    // After zipping, the last recorded dialog names the archive's full path.
    QCOMPARE(DiyalogKancasi::sorulanlar().last().metin,
             QStringLiteral("Dosya(lar) \"%1Reports.zip\" olarak sıkıştırıldı.").arg(k));

    // The backup's helpers: an empty Pictures folder still gives an archive.
    QVERIFY(kxRaporlariSikistir(k + "hedef/", "R.zip"));
    QVERIFY(kxResimleriSikistir(k + "hedef/", "P.zip"));
    // QMap keeps its keys sorted, so BENIOKU comes before fiş.fr3.
    QCOMPARE(zipIcerigi(k + "hedef/R.zip").keys(), (QStringList{"BENIOKU", QStringLiteral("fiş.fr3")}));
    QVERIFY(QFileInfo::exists(k + "hedef/P.zip"));
    // P.zip exists, but it has no entries.
    QVERIFY(zipIcerigi(k + "hedef/P.zip").isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}

void TstYedek::sikistirmaHatasi()
{
    TestOrtami ortam;
    // A source file that does not exist throws KxHata.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxDosyaSikistir(ortam.klasor() + "yok.bak"));
    // An archive that cannot be written: its folder is a file.
    dosyaYaz(ortam.klasor() + "dosya", "x");
    dosyaYaz(ortam.klasor() + "v.bak", "x");
    // The target folder "dosya" is a regular file, so the archive cannot be created and KxHata is
    // thrown.
    QVERIFY_THROWS_EXCEPTION(KxHata,
                             kxDosyaSikistir(ortam.klasor() + "v.bak", ortam.klasor() + "dosya/v.zip"));
    // A failed zip leaves the source file where it was.
    QVERIFY(QFileInfo::exists(ortam.klasor() + "v.bak"));
}

void TstYedek::yedekVeGeriYukleme()
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QString d = db.ad();
    urunEkle(QStringLiteral("Çay"));
    urunEkle(QStringLiteral("Şeker"));
    // These report and picture files give the Reports and Pictures archives something to hold.
    dosyaYaz(kxRaporKlasoru() + "fis.fr3", "<fis/>");
    dosyaYaz(kxResimKlasoru() + "1.png", "png");

    // The menu backup: silent, so only wait notices.
    QVERIFY2(kxVeritabaniYedekle(kxMasterDBAdi, d, kxYedekKlasoru(), QString(), true),
             qPrintable(kxSonHata()));
    QCOMPARE(butonluMesajSayisi(), 0);
    const QString alt = kxYedekKlasoru() + d + QStringLiteral("_vs vs10301/");
    const QStringList yedekler = dosyalar(alt);
    QCOMPARE(yedekler.size(), 3);
    // The first 15 characters are the timestamp: yyyyMMdd_HHmmss is 8 + 1 + 6 = 15 characters. All
    // three archives share this prefix.
    const QString s = yedekler.first().left(15);
    QVERIFY(QDateTime::fromString(s, "yyyyMMdd_HHmmss").isValid());
    QCOMPARE(yedekler, (QStringList{s + "_Pictures.zip", s + "_Reports.zip", s + "_" + d + ".zip"}));
    QCOMPARE(zipIcerigi(alt + s + "_Reports.zip").value("fis.fr3"), QByteArray("<fis/>"));
    QCOMPARE(zipIcerigi(alt + s + "_Pictures.zip").keys(), QStringList{"1.png"});
    const QMap<QString, QByteArray> bak = zipIcerigi(alt + s + "_" + d + ".zip");
    // The database archive holds a single .bak named with the same timestamp prefix. Its content
    // is reused below as the file to restore.
    QCOMPARE(bak.keys(), QStringList{s + "_" + d + ".bak"});

    // The shop changes its data, then restores the backup it unzipped (a quote in the file name).
    urunEkle(QStringLiteral("Un"));
    // The file to restore sits outside the backup folder, in a folder with a Turkish name and with
    // an apostrophe in the file name.
    const QString secilen = db.ortam().klasor() + QStringLiteral("dış/yedek'li.bak");
    dosyaYaz(secilen, bak.first());
    DiyalogKancasi::temizle();
    // The order matters: first EVET, to take a backup before restoring, then one TAMAM for each of
    // the two completion messages checked below.
    DiyalogKancasi::cevapla(QStringLiteral("EVET")); // back up the current database first
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY2(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen), qPrintable(kxSonHata()));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.").arg(d), 4));
    QVERIFY(mesajVar(QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(d), 4));
    // A restore leaves both the main and the master connection closed. The caller has to
    // reconnect, as happens next.
    QVERIFY(!kxAnaDBAcik());
    QVERIFY(!QSqlDatabase::database(kxMasterDBAdi, false).isOpen());
    // The restored file is left in the swap folder as Restore.bak.
    QVERIFY(QFileInfo::exists(kxTakasKlasoru() + "Restore.bak"));
    const QStringList oncesi = dosyalar(alt).filter(QStringLiteral("GeriYuklemeOncesi"));
    // The backup taken before the restore adds three files with GeriYuklemeOncesi in their names.
    // One of them is the database archive.
    QCOMPARE(oncesi.size(), 3);
    QVERIFY(oncesi.filter(d + ".zip").size() == 1);

    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    // Only the two products from the backup remain: "Un" is gone.
    QCOMPARE(urunler(), (QStringList{QStringLiteral("Çay"), QStringLiteral("Şeker")}));
    // Turkish text rules still hold on the restored database.
    KxSorgu s2(nullptr, kxAnaDBAdi);
    // An UPPER comparison with mixed-case Turkish letters must still run on the restored database.
    QVERIFY(kxSQLDegerlerleAc(
        s2, QStringLiteral("SELECT UrunAdi FROM tblUrunler WHERE UPPER(UrunAdi) = UPPER(:a)"),
        {QStringLiteral("şEKER")}));
    // So does the search index.
    QCOMPARE(
        kxTestSayisi(db.localDb()
                         ? "SELECT count(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH '\"eke\"'"
                         : "SELECT count(*) FROM pg_indexes WHERE indexname LIKE 'ix_tblurunler_arama%'"),
        db.localDb() ? 1 : 3);

    // With the main connection closed no backup is offered.
    urunEkle(QStringLiteral("Tuz"));
    // With the main connection closed, no backup is offered first, so only the single TAMAM for
    // the completion message is queued.
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    QVERIFY(kxVeritabaniGeriYukle(kxMasterDBAdi, d, secilen));
    KX_BEKLENMEYEN_SORU_YOK();
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), d, {}, {}, true, db.localDb()));
    // "Tuz" is gone after this second restore of the same file.
    QCOMPARE(urunler().size(), 2);
}

void TstYedek::yedekHatasi()
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    // A fresh name with no database behind it makes the server's backup statement fail.
    const QString yok = TestVeritabani::yeniAd();
    // The questions come in this order: first the server's error, then the failure message. Each
    // one takes one TAMAM.
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the server's error
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM")); // the failure message
    // The last argument false makes this backup not silent, so both messages are shown.
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, yok, QString(), QString(), false));
    KX_BEKLENMEYEN_SORU_YOK();
    const QString hata = kxSonHata();
    QVERIFY(!hata.isEmpty());
    // The server's error is shown under the title BACKUP DATABASE. The second message puts a fixed
    // line and CR LF in front of the same error text.
    QVERIFY(mesajVar(hata, 3, QStringLiteral("BACKUP DATABASE")));
    QVERIFY(mesajVar(QStringLiteral("Veritabanı yedeklenemedi.\r\n") + hata, 3));
    // The failed backup leaves no files in its subfolder.
    QVERIFY(dosyalar(kxYedekKlasoru() + yok + QStringLiteral("_vs vs10301")).isEmpty());
    QFile log(db.ortam().klasor() + "HataLog.ini");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The failure is also written to HataLog.ini in the test folder, with the prefix "BACKUP
    // DATABASE - ".
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("BACKUP DATABASE - ")));
    // A name that is no plain identifier never becomes a folder.
    DiyalogKancasi::temizle();
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    // "../dışarı" is refused even in silent mode, and one message is still shown.
    QVERIFY(!kxVeritabaniYedekle(kxMasterDBAdi, QStringLiteral("../dışarı"), QString(), QString(), true));
    KX_BEKLENMEYEN_SORU_YOK();
    // No folder is created above the database folder through "..".
    QVERIFY(!QFileInfo::exists(kxVeritabaniKlasoru() + QStringLiteral("dışarı_vs vs10301")));
}

void TstYedek::yedekOlmayanDosya()
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    urunEkle(QStringLiteral("Çay"));
    const QString sahte = db.ortam().klasor() + "sahte.bak";
    // The 4096 bytes of 'x' are not a real backup.
    dosyaYaz(sahte, QByteArray(4096, 'x'));
    // HAYIR declines the backup offered before the restore.
    DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
    QVERIFY_THROWS_EXCEPTION(KxHata, kxVeritabaniGeriYukle(kxMasterDBAdi, db.ad(), sahte));
    KX_BEKLENMEYEN_SORU_YOK();
    // The main connection is closed even though the restore failed. After reconnecting, the
    // original row is still there.
    QVERIFY(!kxAnaDBAcik());
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, db.sunucu(), db.ad(), {}, {}, true, db.localDb()));
    QCOMPARE(urunler(), QStringList{QStringLiteral("Çay")});
    // A missing file stops before anything is closed.
    QVERIFY_THROWS_EXCEPTION(KxHata, kxVeritabaniGeriYukle(kxMasterDBAdi, db.ad(), sahte + "x"));
    QVERIFY(kxAnaDBAcik());
}

void TstYedek::parolaIleYedek()
{
    if (!kxTestSunucusuVar())
        QSKIP("no PostgreSQL test server");
    TestVeritabani db(KxMotor::PostgreSQL);
    // A password login over TCP: the tools get the password through their environment.
    const QString sunucu = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KNSATIS_PG_PORT");
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, sunucu, db.ad(), qEnvironmentVariable("KNSATIS_PG_USER"),
                                 qEnvironmentVariable("KNSATIS_PG_PASSWORD"), false, false));
    // Any PGPASSWORD already set in the test's environment is removed, so it cannot be what lets
    // the tools log in.
    qunsetenv("PGPASSWORD");
    QVERIFY2(kxVeritabaniYedekle(kxMasterDBAdi, db.ad(), QString(), QString(), true),
             qPrintable(kxSonHata()));
    // Exactly one database archive must appear in the subfolder.
    QCOMPARE(dosyalar(kxYedekAltKlasoru(QString(), db.ad())).filter(db.ad() + ".zip").size(), 1);
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TstYedek)
#include "tst_yedek.moc"
