/*
 * Tests connection setup, database checking and creation, and Turkish error wording, on both the
 * embedded SQLite engine and a PostgreSQL server. kxBaglantiAyariHazirla turns a server text, a
 * database name and a login choice into a driver, host, port and database. kxVeritabaniKontrolEt
 * checks a database over the maintenance connection and, after an "EVET" answer, creates it.
 * kxVeritabaninaBaglan then opens the main connection. Questions and messages go to
 * DiyalogKancasi, and their answers are queued with cevapla before each call that shows one. Cases
 * that need a live server start with KX_SUNUCU_GEREKLI.
 */
#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/db/turkcesql.h"
#include "core/db/veritabani.h"
#include "core/settings/hatalog.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxveritabanitest.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

class TstVeritabani : public QObject
{
    Q_OBJECT

private slots:
    void baglantiAyari_data();
    void baglantiAyari();
    void gecersizAdHicSQLeUlasmaz_data();
    void gecersizAdHicSQLeUlasmaz();
    void kontrolVeOlusturma_data() { kxMotorSatirlari(); }
    void kontrolVeOlusturma();
    void ayniAndaOlusturma();
    void olusturmaReddi_data() { kxMotorSatirlari(); }
    void olusturmaReddi();
    void baglantiHatasi_data() { kxMotorSatirlari(); }
    void baglantiHatasi();
    void parolaIleGiris();
    void sqliteAyarlari();
    void turkceKurallar_data() { kxMotorSatirlari(); }
    void turkceKurallar();
    void sqlite3AraciIleOrtakDosya();
    void islemHatalariTurkce();
    void sunucuHatalariTurkce_data();
    void sunucuHatalariTurkce();
    void sunucununHatalari_data();
    void sunucununHatalari();
};

void TstVeritabani::baglantiAyari_data()
{
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<QString>("veritabani");
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("localDb");
    QTest::addColumn<QString>("surucu");
    QTest::addColumn<QString>("hedef"); // database, or the end of the file URI
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("beklenenKullanici");

    // A "(localdb)" server with localDb true maps to QSQLITE. The database becomes a file path
    // ending in "/Database/<name>.mdf?mode=rw", and only that ending is compared because the
    // folder differs between environments.
    QTest::newRow("gömülü") << "(localdb)\\KXL2012"
                            << "ZADADOZ"
                            << "" << true << true << "QSQLITE"
                            << "/Database/ZADADOZ.mdf?mode=rw"
                            << "" << -1 << "";
    // master on the embedded engine becomes an in-memory database.
    QTest::newRow("gömülü master") << "(localdb)\\KXL2012"
                                   << "master"
                                   << "" << true << true << "QSQLITE"
                                   << ":memory:"
                                   << "" << -1 << "";
    // A Windows login on a server drops the user and the password: the expected user is empty even
    // though "sa" was given.
    QTest::newRow("sunucu, windows") << "pos1"
                                     << "ZADADOZ"
                                     << "sa" << true << false << "QPSQL"
                                     << "ZADADOZ"
                                     << "pos1" << -1 << "";
    // host:port is split, with 5433 as the port. A password login keeps the user and "gizli".
    QTest::newRow("sunucu:port, parola") << "10.0.0.5:5433"
                                         << "ZADADOZ"
                                         << "kasa" << false << false << "QPSQL"
                                         << "ZADADOZ"
                                         << "10.0.0.5" << 5433 << "kasa";
    // A path as the server is a socket folder and is kept as the host. master maps to postgres,
    // and no port gives -1.
    QTest::newRow("soket klasörü") << "/run/postgresql"
                                   << "master"
                                   << "" << true << false << "QPSQL"
                                   << "postgres"
                                   << "/run/postgresql" << -1 << "";
    QTest::newRow("soket klasörü:port") << "/tmp/pg:5999"
                                        << "Sube_2"
                                        << "" << true << false << "QPSQL"
                                        << "Sube_2"
                                        << "/tmp/pg" << 5999 << "";
    // The square brackets around an IPv6 address are removed from the host, and the port after
    // them is kept.
    QTest::newRow("IPv6") << "[::1]:5432"
                          << "ZADADOZ"
                          << "" << true << false << "QPSQL"
                          << "ZADADOZ"
                          << "::1" << 5432 << "";
}

void TstVeritabani::baglantiAyari() KX_KORUMALI
{
    QFETCH(QString, sunucu);
    QFETCH(QString, veritabani);
    QFETCH(QString, kullanici);
    QFETCH(bool, windows);
    QFETCH(bool, localDb);
    TestOrtami ortam;
    const KxBaglantiAyari a =
        kxBaglantiAyariHazirla(sunucu, veritabani, kullanici, "gizli", windows, localDb);
    QTEST(a.surucu, "surucu");
    QFETCH(QString, hedef);
    // The target must match exactly, or, when the expected target starts with '/', the path's
    // ending must match.
    QVERIFY2(a.veritabani == hedef || (hedef.startsWith('/') && a.veritabani.endsWith(hedef)),
             qPrintable(a.veritabani));
    QTEST(a.sunucu, "host");
    QTEST(a.port, "port");
    QTEST(a.kullanici, "beklenenKullanici");
    // The password is kept only for a server login that uses neither Windows login nor localDb.
    QCOMPARE(a.sifre, QString(windows || localDb ? "" : "gizli"));
}
KX_KORUMA_SONU

void TstVeritabani::gecersizAdHicSQLeUlasmaz_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("düz") << "ZADADOZ" << true;
    // Turkish letters, digits and underscore are all allowed in a name.
    QTest::newRow("Türkçe harf, rakam, _") << "Şube_1" << true;
    QTest::newRow("köşeli parantez") << "a]b" << false;
    QTest::newRow("tırnak ve yorum") << "x'; --" << false;
    QTest::newRow("çift tırnak") << "a\"b" << false;
    QTest::newRow("üst klasör") << "../x" << false;
    QTest::newRow("boşluk") << "a b" << false;
    QTest::newRow("boş") << "" << false;
    // A name of 64 letters is refused.
    QTest::newRow("64 harf") << QString(64, 'a') << false;
    // The engines' maintenance database: an in-memory file, or the server's "postgres".
    QTest::newRow("master") << "master" << false;
    QTest::newRow("MASTER") << "MASTER" << false;
    QTest::newRow("Master") << "Master" << false;
    // The server's own database and its templates: a shop's tables in a template would be copied into
    // every database made on that server afterwards.
    QTest::newRow("postgres") << "postgres" << false;
    QTest::newRow("Postgres") << "Postgres" << false;
    QTest::newRow("template0") << "template0" << false;
    QTest::newRow("Template1") << "Template1" << false;
    QTest::newRow("TEMPLATE1") << "TEMPLATE1" << false;
    QTest::newRow("template2 is a name like any") << "template2" << true;
    // The names of a restore's own databases: such a shop would be taken for its leftovers.
    QTest::newRow("restore copy") << "kxgy_0123456789abcdef0123" << false;
    QTest::newRow("old database, capitals") << "KXESKI_dukkan" << false;
    QTest::newRow("kxgy without its mark") << "kxgyDukkan" << true;
}

void TstVeritabani::gecersizAdHicSQLeUlasmaz() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(bool, gecerli);
    QCOMPARE(kxVeritabaniAdiGecerli(ad), gecerli);
    // Valid names stop here. Only refused names go on to show that nothing is touched.
    if (gecerli)
        return;
    TestOrtami ortam;
    TDM dm;
    // Each refused name is tried on both the embedded path (localDb true) and the server path
    // (false).
    for (bool localDb : {true, false}) {
        QString hata;
        QVERIFY(!kxVeritabaniKontrolEt(kxMasterDBAdi, "127.0.0.1:1", ad, "", "", true, localDb, hata));
        QVERIFY2(hata.startsWith("Geçersiz veritabanı adı"), qPrintable(hata));
        QCOMPARE(kxSonHata(), hata);
        // Refused before any connection or question.
        QVERIFY(!QSqlDatabase::database(kxMasterDBAdi, false).isOpen());
        QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
        // Connecting refuses it the same way, as a failed connection.
        DiyalogKancasi::cevapla("TAMAM");
        QVERIFY(!kxVeritabaninaBaglan(kxAnaDBAdi, "127.0.0.1:1", ad, "", "", true, localDb));
        QVERIFY(kxSonHata().startsWith("Geçersiz veritabanı adı"));
        QVERIFY(!QSqlDatabase::database(kxAnaDBAdi, false).isOpen());
        KX_BEKLENMEYEN_SORU_YOK();
        DiyalogKancasi::temizle();
    }
    // No file was created in the database folder by any refused name.
    QCOMPARE(QDir(kxVeritabaniKlasoru()).entryList(QDir::Files), QStringList());
}
KX_KORUMA_SONU

void TstVeritabani::kontrolVeOlusturma() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    const QString ad = TestVeritabani::yeniAd();
    // hata starts as "eski" to show that a successful check clears it.
    QString hata = "eski";
    // EVET answers the single create question.
    DiyalogKancasi::cevapla("EVET");
    QVERIFY2(kxVeritabaniKontrolEt(kxMasterDBAdi, vt.sunucu(), ad, "", "", true, vt.localDb(), hata),
             qPrintable(hata));
    QCOMPARE(hata, QString());
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 1);
    QCOMPARE(DiyalogKancasi::sorulanlar().at(0).metin,
             QString("Veritabanı bulunamadı !\r\nBoş veritabanı oluşturmak istermisiniz ?"));
    QCOMPARE(DiyalogKancasi::sorulanlar().at(0).resimTuru, 6);
    QCOMPARE(kxVeritabaniAdi(), ad);
    // After creation the state holds names built from the database folder and the name:
    // <name>.mdf, <name>_log.ldf and the log name <name>_log.
    QCOMPARE(kxVeriDosyasi(), kxVeritabaniKlasoru() + ad + ".mdf");
    QCOMPARE(kxLogDosyasi(), kxVeritabaniKlasoru() + ad + "_log.ldf");
    QCOMPARE(kxLogAdi(), ad + "_log");
    QCOMPARE(kxVeritabaniYolu(), kxVeritabaniKlasoru());

    // The second check finds it: no question, no error.
    DiyalogKancasi::temizle();
    QVERIFY(kxVeritabaniKontrolEt(kxMasterDBAdi, vt.sunucu(), ad, "", "", true, vt.localDb(), hata));
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, vt.sunucu(), ad, "", "", true, vt.localDb()));
    if (vt.motor() == KxMotor::PostgreSQL) {
        // Created with the Turkish ICU locale: the server's own UPPER follows Turkish rules.
        KxSorgu s;
        QVERIFY(kxSorguAc(s, "SELECT UPPER('istanbul ılık')"));
        // Turkish rules: i uppercases to İ and ı to I.
        QCOMPARE(s.deger(0, 0).toString(), QString("İSTANBUL ILIK"));
        // The main connection is closed before the DROP, because PostgreSQL refuses to drop a
        // database that still has open sessions. A server database also outlives the test process,
        // so the case removes it itself.
        QSqlDatabase::database(kxAnaDBAdi, false).close();
        KxSorgu m(nullptr, kxMasterDBAdi);
        m.sqlAta("DROP DATABASE " + kxTanimlayiciTirnakla(ad));
        m.calistir();
    }
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::ayniAndaOlusturma() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani vt(KxMotor::PostgreSQL, false);
    const QString ad = TestVeritabani::yeniAd();
    // Another till creates the same database at the same moment: this till found it missing, and its
    // CREATE waits on the template (held here) until the other till's CREATE has gone through.
    QSemaphore kilitli;
    bool beklemeGoruldu = false;
    bool digeriOlusturdu = false;
    // The helper thread plays the other till. It opens its own connections, locks the template
    // inside a transaction, and only then releases kilitli.
    std::unique_ptr<QThread> diger(QThread::create([&] {
        {
            QSqlDatabase db = kxTestSunucuBaglantisi("kilit");
            QSqlQuery q(db);
            q.exec("BEGIN");
            // COMMENT ON inside an open transaction holds a lock on template0 until the ROLLBACK.
            // Nothing of it is ever committed.
            q.exec("COMMENT ON DATABASE template0 IS NULL");
            kilitli.release();
            // Watched from the other till's connection: inside the transaction above the activity view
            // would keep showing what it showed at its first read.
            QSqlDatabase d2 = kxTestSunucuBaglantisi("digerKasa");
            QSqlQuery bak(d2);
            // Polls up to 500 times, 10 ms apart (about 5 seconds), for a CREATE DATABASE waiting
            // on a lock. If none appears, beklemeGoruldu stays false and the case fails after the
            // join.
            for (int i = 0; i < 500 && !beklemeGoruldu; ++i) {
                bak.exec("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'CREATE DATABASE%' AND "
                         "wait_event_type = 'Lock'");
                beklemeGoruldu = bak.next() && bak.value(0).toInt() > 0;
                if (!beklemeGoruldu)
                    QThread::msleep(10);
            }
            bak.finish();
            // The other till's CREATE runs while this till's CREATE is still waiting, so it goes
            // through first. digeriOlusturdu records whether it did.
            digeriOlusturdu = QSqlQuery(d2).exec("CREATE DATABASE " + ad);
            // ROLLBACK releases the template lock. The waiting CREATE then goes on and meets a
            // database that now exists, which the check must absorb without an error.
            q.exec("ROLLBACK");
        }
        // The connections are removed after the inner block has ended, so no QSqlDatabase copy of
        // them is still alive.
        QSqlDatabase::removeDatabase("kilit");
        QSqlDatabase::removeDatabase("digerKasa");
    }));
    diger->start();
    // The main thread waits until the lock is held, so its own CREATE cannot start before it.
    kilitli.acquire();
    // Dropped even when a check fails, so the server keeps no database of the test.
    const auto sil = qScopeGuard([&] {
        QSqlDatabase::database(kxAnaDBAdi, false).close();
        try {
            KxSorgu m(nullptr, kxMasterDBAdi);
            m.sqlAta("DROP DATABASE IF EXISTS " + kxTanimlayiciTirnakla(ad));
            // A failed drop is only warned about, so the guard never throws while the case is
            // unwinding.
            m.calistir();
        } catch (const KxHata &h) {
            qWarning("test database not dropped: %s", qPrintable(h.mesaj()));
        }
    });
    DiyalogKancasi::cevapla("EVET");
    QString hata;
    // This runs while the helper thread holds the lock. localDb false forces the server path.
    const bool sonuc = kxVeritabaniKontrolEt(kxMasterDBAdi, vt.sunucu(), ad, "", "", true, false, hata);
    // The thread is joined before the checks, so the flags it wrote are final.
    diger->wait();
    // Without both the race did not happen: this till's CREATE never waited, or only it created.
    QVERIFY(beklemeGoruldu);
    QVERIFY(digeriOlusturdu);
    QVERIFY2(sonuc, qPrintable(hata));
    QCOMPARE(hata, QString());
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, vt.sunucu(), ad, "", "", true, false));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::olusturmaReddi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    const QString ad = TestVeritabani::yeniAd();
    QString hata;
    DiyalogKancasi::cevapla("HAYIR");
    // HAYIR declines the creation. The check returns false with a message that names the database,
    // and the same text is kept as the last error.
    QVERIFY(!kxVeritabaniKontrolEt(kxMasterDBAdi, vt.sunucu(), ad, "", "", true, vt.localDb(), hata));
    QCOMPARE(hata, QString("\"%1\" veritabanı oluşturulmadı; giriş durduruldu.").arg(ad));
    QCOMPARE(kxSonHata(), hata);
    // No data file was made.
    QVERIFY(!QFile::exists(kxVeriDosyasi()));
    DiyalogKancasi::cevapla("HAYIR");
    QVERIFY(!kxVeritabaniKontrolEt(kxMasterDBAdi, vt.sunucu(), ad, "", "", true, vt.localDb(), hata));
    QCOMPARE(DiyalogKancasi::sorulanlar().size(), 2); // still missing, asked again
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::baglantiHatasi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt(KxMotor(motor), false);
    // yok names a database that was never created. The TestVeritabani's own database remains the
    // last good connection.
    const QString yok = TestVeritabani::yeniAd();
    DiyalogKancasi::cevapla("TAMAM");
    QVERIFY(!kxVeritabaninaBaglan(kxAnaDBAdi, vt.sunucu(), yok, "", "", true, vt.localDb()));
    QVERIFY(!kxAnaDBAcik());
    // value(0) gives an empty DiyalogKaydi if no message was shown, so the checks below fail as
    // checks rather than by reading out of range.
    const DiyalogKaydi k = DiyalogKancasi::sorulanlar().value(0);
    // The server names the missing database; the file engine's words get the general advice.
    QVERIFY2(k.metin.startsWith(
                 vt.localDb()
                     ? QString("Bağlantı sağlanamadı ! Lütfen bilgilerin doğruluğunu kontrol edin.\r\n")
                     : QString("Bağlantı sağlanamadı ! Sunucuda bu adla bir veritabanı yok.")),
             qPrintable(k.metin));
    QCOMPARE(k.resimTuru, 4);
    QVERIFY(!kxSonHata().isEmpty());
    // The message shown ends with the same text that is kept as the last error.
    QVERIFY(k.metin.endsWith(kxSonHata()));
    QVERIFY(kxHataLogMetni().contains("Bağlandı Sağlanamadı - "));
    // The state keeps what the successful connection before recorded.
    QCOMPARE(kxVeritabaniAdi(), vt.ad());
    QCOMPARE(kxSunucuAdi(), vt.sunucu());
    // The embedded engine must not quietly make an empty file for a missing database.
    QVERIFY(!QFile::exists(kxVeritabaniKlasoru() + yok + ".mdf"));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::parolaIleGiris() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    TestVeritabani vt(KxMotor::PostgreSQL, false);
    // Connects over TCP with the port, user and password taken from the environment, as a password
    // login (windows false).
    const QString tcp = "127.0.0.1:" + qEnvironmentVariable("KNSATIS_PG_PORT");
    const QString kullanici = qEnvironmentVariable("KNSATIS_PG_USER");
    QVERIFY(kxVeritabaninaBaglan(kxAnaDBAdi, tcp, vt.ad(), kullanici,
                                 qEnvironmentVariable("KNSATIS_PG_PASSWORD"), false, false));
    QCOMPARE(kxSQLKullanici(), kullanici);
    // The state records a password login, not a Windows login, and the server confirms the session
    // user.
    QVERIFY(!kxBagliWindowsDogrulama());
    KxSorgu s;
    QVERIFY(kxSorguAc(s, "SELECT current_user"));
    QCOMPARE(s.deger(0, 0).toString(), kullanici);
    DiyalogKancasi::cevapla("TAMAM");
    // A wrong password fails and shows one message, answered by the queued TAMAM.
    QVERIFY(!kxVeritabaninaBaglan(kxAnaDBAdi, tcp, vt.ad(), kullanici, "yanlış", false, false));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::sqliteAyarlari() KX_KORUMALI
{
    TestVeritabani vt(KxMotor::SQLite);
    // Login defaults are settings, not built into the state.
    QCOMPARE(kxSQLKullanici(), QString());
    // After kxBaglantiDurumunuSifirla the login fields go back to their defaults from the
    // settings.
    kxBaglantiDurumunuSifirla();
    QCOMPARE(kxSQLKullanici(), QString("sa"));
    QCOMPARE(kxSQLSifre(), QString("03852"));
    KxSorgu s;
    // The connection is set up with WAL journaling, synchronous level 2 (FULL) and foreign keys
    // off.
    QVERIFY(kxSorguAc(s, "PRAGMA journal_mode"));
    QCOMPARE(s.deger(0, 0).toString(), QString("wal"));
    QVERIFY(kxSorguAc(s, "PRAGMA synchronous"));
    QCOMPARE(s.deger(0, 0).toInt(), 2);
    kxSorguAc(s, "PRAGMA foreign_keys");
    QCOMPARE(s.deger(0, 0).toInt(), 0);
}
KX_KORUMA_SONU

void TstVeritabani::turkceKurallar() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani vt{KxMotor(motor)};
    KxSorgu s;
    QString hata;
    // The names mix dotted İ, dotless I, lowercase i and ı, and C and Ç, so both upper-casing and
    // the TURKCE collation are tested. Each name gets the barcode AB<index>x.
    const QStringList adlar{"İSTANBUL", "Dut", "ILIK", "Çay", "ilik", "Cam", "çiğ"};
    for (int i = 0; i < adlar.size(); ++i)
        kxKayitKaydet("tblUrunler", "ID", 0, {"UrunAdi", "Barkodu"}, {adlar.at(i), QString("AB%1x").arg(i)});

    auto bul = [&](const QString &kosul, const QVariant &deger) {
        kxSQLDegerlerleAc(
            s, "SELECT UrunAdi FROM tblUrunler WHERE " + kosul + " ORDER BY UrunAdi COLLATE TURKCE", {deger});
        QStringList r;
        for (int i = 0; i < s.kayitSayisi(); ++i)
            r << s.deger(i, "UrunAdi").toString();
        return r;
    };
    // UPPER('istanbul') is 'İSTANBUL' under Turkish rules and so matches. ASCII rules would give
    // 'ISTANBUL'.
    QCOMPARE(bul("UPPER(UrunAdi) = UPPER(:a)", "istanbul"), QStringList{"İSTANBUL"});
    // 'ılık' uppercases to 'ILIK'. It does not match 'ilik', whose upper form is 'İLİK'.
    QCOMPARE(bul("UPPER(UrunAdi) LIKE UPPER(:a)", "%ılık%"), QStringList{"ILIK"});
    // 'İli%' matches only 'ilik', whose upper form starts with 'İLİ'.
    QCOMPARE(bul("UPPER(UrunAdi) LIKE UPPER(:a)", "İli%"), QStringList{"ilik"});
    QCOMPARE(bul("UPPER(UrunAdi) LIKE UPPER(:a)", "ç%"), (QStringList{"Çay", "çiğ"}));
    // Every name differs from the empty string, so all seven come back in collation order.
    QCOMPARE(bul("UPPER(UrunAdi) <> UPPER(:a)", ""),
             (QStringList{"Cam", "Çay", "çiğ", "Dut", "ILIK", "ilik", "İSTANBUL"}));
    // kxBarkodKosulu finds the barcode 'AB3x' from 'ab3X', so its comparison ignores letter case.
    // Index 3 is 'Çay'.
    QCOMPARE(bul(kxBarkodKosulu(":b"), "ab3X"), QStringList{"Çay"});

    // A parked sale stored as "BEKLEMEDE" is found by the text the sales screen writes.
    kxKayitKaydet("tblEvraklar", "ID", 0, {"TahsilatTipi"}, {"BEKLEMEDE"});
    QVERIFY(kxSorguAc(s, "Select ID From tblEvraklar Where UPPER(TahsilatTipi) = UPPER('Beklemede')"));
    QCOMPARE(s.kayitSayisi(), 1);
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstVeritabani::sqlite3AraciIleOrtakDosya() KX_KORUMALI
{
    const QString arac = QStandardPaths::findExecutable("sqlite3");
    // The case is skipped when the sqlite3 command-line tool is not found.
    KX_GEREKLI(!arac.isEmpty(), QStringLiteral("the sqlite3 command is not installed"));
    TestVeritabani vt(KxMotor::SQLite);
    QProcess p;
    // The tool opens the same data file as the test's connection and, in one run, does five
    // things: inserts a product, reads it back by barcode, runs integrity_check, counts full-text
    // matches for "yra" in tblUrunlerArama, and runs that table's 'integrity-check' command.
    p.start(arac, {kxVeriDosyasi(), "INSERT INTO tblUrunler(UrunAdi, Barkodu, Fiyati) VALUES('Ayran', "
                                    "'8690000000012', 7.5); SELECT UrunAdi FROM tblUrunler "
                                    "WHERE Barkodu='8690000000012'; PRAGMA integrity_check; "
                                    "SELECT count(*) FROM tblUrunlerArama WHERE tblUrunlerArama MATCH "
                                    "'\"yra\"'; INSERT INTO tblUrunlerArama(tblUrunlerArama, rank) "
                                    "VALUES('integrity-check', 1);"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    // The tool's own row reached the search index through the triggers.
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString("Ayran\nok\n1\n"));
    KxSorgu s;
    // The test's own connection then sees the row the tool inserted.
    QVERIFY(
        kxSQLDegerlerleAc(s, "SELECT UrunAdi FROM tblUrunler WHERE " + kxBarkodKosulu(), {"8690000000012"}));
    QCOMPARE(s.deger("UrunAdi").toString(), QString("Ayran"));
}
KX_KORUMA_SONU

// A transaction that cannot begin or be stored says so in Turkish before the engine's own words.
void TstVeritabani::islemHatalariTurkce() KX_KORUMALI
{
    TestVeritabani vt(KxMotor::SQLite);
    // The first transaction begins. A second begin on the same connection while the first is open
    // must throw.
    QSqlDatabase db = kxIslemBaslat(kxAnaDBAdi);
    try {
        kxIslemBaslat(kxAnaDBAdi);
        QFAIL("a transaction began inside another");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().startsWith("Veritabanı işlemi başlatılamadı:\r\n"), qPrintable(h.mesaj()));
    }
    // The rollback leaves no transaction open, so the commit below must fail.
    db.rollback();
    try {
        kxIslemOnayla(db, kxAnaDBAdi);
        QFAIL("a commit without a transaction was reported as stored");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().startsWith("Veritabanı işlemi kaydedilemedi:\r\n"), qPrintable(h.mesaj()));
    }
}
KX_KORUMA_SONU

namespace {

// The expected opening sentences, shared by the text-only rows and the live server rows. kTablo
// and kKapatti are only the starts of longer sentences.
const QString kUlasilamadi = QStringLiteral("Veritabanı sunucusuna ulaşılamadı.");
const QString kSifre = QStringLiteral("Sunucu kullanıcı adını veya şifreyi kabul etmedi.");
const QString kOlusturma = QStringLiteral("Bu kullanıcının veritabanı oluşturma yetkisi yok.");
const QString kTablo = QStringLiteral("Bu kullanıcının veritabanı tablolarında yetkisi yok; yönetici");
const QString kKapatti = QStringLiteral("Sunucu bağlantıyı kapattı");

} // namespace

void TstVeritabani::sunucuHatalariTurkce_data()
{
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<QString>("oneri"); // how the Turkish sentence starts; empty: the text stays as it is
    QTest::newRow("refused, TCP") << "connection to server at \"10.0.0.5\", port 5432 failed: Connection "
                                     "refused\n\tIs the server running on that host and accepting TCP/IP "
                                     "connections?"
                                  << kUlasilamadi;
    // The Turkish system wording "Bağlantı reddedildi" must map the same way as "Connection
    // refused".
    QTest::newRow("refused, Turkish system")
        << "connection to server at \"10.0.0.5\", port 5432 failed: Bağlantı reddedildi" << kUlasilamadi;
    QTest::newRow("no socket") << "connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: "
                                  "No such file or directory"
                               << kUlasilamadi;
    QTest::newRow("unknown host") << "could not translate host name \"kasa-sunucu\" to address: Name or "
                                     "service not known"
                                  << kUlasilamadi;
    QTest::newRow("wrong password") << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  "
                                       "password authentication failed for user \"kasa\""
                                    << kSifre;
    // A missing password is grouped with a wrong one under the same advice.
    QTest::newRow("no password") << "fe_sendauth: no password supplied" << kSifre;
    QTest::newRow("peer") << "FATAL:  Peer authentication failed for user \"kasiyer\""
                          << "Sunucuda bu işletim";
    QTest::newRow("pg_hba") << "FATAL:  no pg_hba.conf entry for host \"10.0.0.7\", user \"kasa\", database "
                               "\"postgres\", no encryption"
                            << "Sunucu bu kasadan girişe izin vermiyor.";
    QTest::newRow("no CREATEDB") << "ERROR:  permission denied to create database\n(42501) QPSQL: Unable to "
                                    "create query"
                                 << kOlusturma;
    QTest::newRow("no CREATE on the schema") << "ERROR:  permission denied for schema public\nLINE 1: CREATE "
                                                "TABLE tblX(ID int)\n(42501)"
                                             << kTablo;
    // Only the SQLSTATE 42501 in parentheses is in English here, and the row still gets the advice
    // for table permissions.
    QTest::newRow("state only") << "ERROR:  yetki reddedildi (42501)" << kTablo;
    QTest::newRow("terminated") << "FATAL:  terminating connection due to administrator command\nserver "
                                   "closed the connection unexpectedly\n(57P01)"
                                << kKapatti;
    QTest::newRow("closed") << "server closed the connection unexpectedly\n\tThis probably means the server "
                               "terminated abnormally"
                            << kKapatti;
    QTest::newRow("shutting down") << "FATAL:  the database system is shutting down" << kKapatti;
    QTest::newRow("missing database") << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  "
                                         "database \"ZADADOZ\" does not exist"
                                      << "Sunucuda bu adla bir veritabanı yok.";
    // A missing table (42P01) and the embedded engine's text get no advice: the text comes back
    // unchanged and the advice is empty.
    QTest::newRow("missing table") << "ERROR:  relation \"tblx\" does not exist\n(42P01)" << QString();
    QTest::newRow("embedded file") << "unable to open database file Error opening database" << QString();
}

// The server's words follow a Turkish sentence that says what to do; others stay as they are.
void TstVeritabani::sunucuHatalariTurkce() KX_KORUMALI
{
    QFETCH(QString, sunucu);
    QFETCH(QString, oneri);
    const QString metin = kxSunucuHatasiMetni(sunucu);
    if (oneri.isEmpty()) {
        QCOMPARE(metin, sunucu);
        QVERIFY(kxSunucuHatasiOnerisi(sunucu).isEmpty());
        return;
    }
    QVERIFY2(metin.startsWith(oneri), qPrintable(metin));
    QVERIFY2(metin.endsWith("\r\n" + sunucu), qPrintable(metin));
    // The whole text is exactly the advice, CRLF, then the server's text, with nothing else
    // between them.
    QCOMPARE(metin, kxSunucuHatasiOnerisi(sunucu) + "\r\n" + sunucu);
}
KX_KORUMA_SONU

void TstVeritabani::sunucununHatalari_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("oneri");
    QTest::addColumn<QString>("sunucu"); // a word of the server's own text, which follows
    QTest::newRow("refused") << "kapalı" << kUlasilamadi << "Connection refused";
    QTest::newRow("wrong password") << "şifre" << kSifre << "password authentication failed";
    QTest::newRow("no CREATEDB") << "oluşturma" << kOlusturma << "permission denied to create database";
    QTest::newRow("ended by the server") << "kapatıldı" << kKapatti << "terminating connection";
}

// The same on the test server, as the till meets them.
void TstVeritabani::sunucununHatalari() KX_KORUMALI
{
    KX_SUNUCU_GEREKLI();
    QFETCH(QString, durum);
    QFETCH(QString, oneri);
    QFETCH(QString, sunucu);
    TestVeritabani vt(KxMotor::PostgreSQL, false);
    const QString tcp = "127.0.0.1:" + qEnvironmentVariable("KNSATIS_PG_PORT");
    const QString kullanici = qEnvironmentVariable("KNSATIS_PG_USER");
    QString gorulen;
    if (durum == "kapalı" || durum == "şifre") {
        // A port nobody listens on; the right login with a wrong password.
        DiyalogKancasi::cevapla("TAMAM");
        // 'kapalı' aims at port 1, 'şifre' at the real port with the right user. Both use the
        // wrong password.
        QVERIFY(!kxVeritabaninaBaglan(kxAnaDBAdi, durum == "kapalı" ? QString("127.0.0.1:1") : tcp, vt.ad(),
                                      kullanici, "yanlış", false, false));
        gorulen = DiyalogKancasi::sorulanlar().value(0).metin;
        // The message shown begins with the connection-failed heading, followed by the advice.
        QVERIFY2(gorulen.startsWith("Bağlantı sağlanamadı ! " + oneri), qPrintable(gorulen));
        QVERIFY2(kxSonHata().startsWith(oneri), qPrintable(kxSonHata()));
        QVERIFY(kxHataLogMetni().contains(oneri));
    } else if (durum == "oluşturma") {
        const QString rol = TestVeritabani::yeniAd();
        // A throwaway role without CREATEDB is made for this row. The scope guard drops it even if
        // a check fails.
        kxTestSqlCalistir(QString("CREATE ROLE %1 LOGIN NOCREATEDB PASSWORD 'kasa'").arg(rol));
        const auto sil = qScopeGuard([&] { kxTestSqlCalistir(QString("DROP ROLE %1").arg(rol)); });
        DiyalogKancasi::cevapla("EVET");
        // With that role, the check reaches CREATE DATABASE after the EVET answer and is refused
        // by the server.
        QVERIFY(!kxVeritabaniKontrolEt(kxMasterDBAdi, tcp, TestVeritabani::yeniAd(), rol, "kasa", false,
                                       false, gorulen));
        QVERIFY2(gorulen.startsWith(oneri), qPrintable(gorulen));
        QCOMPARE(kxSonHata(), gorulen);
    } else {
        // Another program on the server ends this till's session.
        KxSorgu s;
        // The session's own backend pid is read so that an admin connection can end exactly this
        // session.
        QVERIFY(kxSorguAc(s, "SELECT pg_backend_pid()"));
        const int pid = s.deger(0, 0).toInt();
        {
            // The inner block ends the admin QSqlDatabase and its query before removeDatabase is
            // called.
            QSqlDatabase yonetici = kxTestSunucuBaglantisi("kxYonetici");
            QSqlQuery q(yonetici);
            QVERIFY(q.exec(QString("SELECT pg_terminate_backend(%1)").arg(pid)));
        }
        QSqlDatabase::removeDatabase("kxYonetici");
        try {
            // The next statement on the ended session must throw with the lost-connection heading,
            // CRLF, then the advice.
            kxSorguAc(s, "SELECT 1");
            QFAIL("a statement ran on a connection the server ended");
        } catch (const KxHata &h) {
            gorulen = h.mesaj();
        }
        QVERIFY2(gorulen.startsWith(kxBaglantiKoptuMetni + ":\r\n" + oneri), qPrintable(gorulen));
    }
    // In every branch the server's own words still follow the advice.
    QVERIFY2(gorulen.contains(sunucu), qPrintable(gorulen));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

QTEST_GUILESS_MAIN(TstVeritabani)
#include "tst_veritabani.moc"
