/*
 * Backs up and restores the program's database for both engines, and packs files into zip
 * archives. A backup connects, writes a ".bak" named with a timestamp into a per-version folder,
 * zips the reports, the pictures and the ".bak", and deletes the ".bak" once its archive reads
 * back. SQLite databases are copied page by page through the online backup API. The server engine
 * is driven through its pg_dump and pg_restore client tools, and a restore goes into a temporary
 * database that replaces the old one only after it succeeds. Progress, results and failures go
 * through the program's message windows, the error log and the stored last error.
 */
#include "core/yedek.h"

#include "core/hatalog.h"
#include "core/klasorler.h"
#include "core/kxdurum.h"
#include "core/kxhata.h"
#include "core/kxmessages.h"
#include "core/kxsorgu.h"
#include "core/report/raporortak.h"
#include "core/veritabani.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QUuid>

#include <sqlite3.h>
#include <zip.h>

#include <memory>

namespace {

const QString kIslemBilgisi = QStringLiteral("İşlem Bilgisi");
const QString kMaster = QStringLiteral("master");
const QString kBackup = QStringLiteral("BACKUP DATABASE");
const QString kRestore = QStringLiteral("RESTORE DATABASE");

void beklemeNotu(const QString &metin)
{
    // processEvents lets the notice paint before the blocking work that follows on the same
    // thread.
    kxMesajFormu(metin, 4, kIslemBilgisi, 4);
    QCoreApplication::processEvents();
}

// ---- zip ----

struct ZipKapat
{
    // zip_discard closes the archive without writing it, so an archive abandoned by an exception
    // leaves no half-written file. A finished archive is closed by zip_close and released before
    // this deleter can run.
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipTutamaci = std::unique_ptr<zip_t, ZipKapat>;

QString zipHatasi(int kod)
{
    zip_error_t hata;
    // A temporary zip_error_t turns the open error code into text and is released before
    // returning.
    zip_error_init_with_code(&hata, kod);
    const QString metin = QString::fromLocal8Bit(zip_error_strerror(&hata));
    zip_error_fini(&hata);
    return metin;
}

ZipTutamaci zipAc(const QString &arsiv, int bayrak)
{
    int kod = 0;
    zip_t *z = zip_open(QFile::encodeName(arsiv).constData(), bayrak, &kod);
    if (!z)
        throw KxHata(QStringLiteral("\"%1\" arşivi açılamadı: %2").arg(arsiv, zipHatasi(kod)));
    return ZipTutamaci(z);
}

// libzip writes no file for an archive without entries; the backup set still gets its archive.
void bosArsivYaz(const QString &arsiv)
{
    QFile f(arsiv);
    // The fixed 22 bytes of an archive with no entries: the 4 given bytes followed by 18 zeros. A
    // failed open, a short write or a failed flush throws.
    QByteArray son("PK\x05\x06", 4);
    son.append(18, '\0');
    if (!f.open(QIODevice::WriteOnly) || f.write(son) != son.size() || !f.flush())
        throw KxHata(QStringLiteral("\"%1\" arşivi yazılamadı: %2").arg(arsiv, f.errorString()));
}

// Every file the pattern matches: one file, or the files of a folder for a mask. "*.*" matches
// every file, with or without a dot, as the mask always has.
QList<QFileInfo> eslesenDosyalar(const QString &tanim)
{
    const QFileInfo bilgi(tanim);
    const QString ad = bilgi.fileName();
    // Without a wildcard in the last part, the pattern names a single file, which must exist.
    // Wildcards apply only to the file name, never to the folders above it.
    if (!ad.contains(QLatin1Char('*')) && !ad.contains(QLatin1Char('?'))) {
        if (!bilgi.isFile())
            throw KxHata(QStringLiteral("\"%1\" dosyası bulunamadı.").arg(tanim));
        return {bilgi};
    }
    const QString maske = ad == QLatin1String("*.*") ? QStringLiteral("*") : ad;
    // Hidden files are included and the list is sorted by name. A folder with no matching file
    // yields an empty list, not an error.
    return QDir(bilgi.path()).entryInfoList({maske}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString varsayilanArsivAdi(const QString &tanim)
{
    const QFileInfo bilgi(tanim);
    if (bilgi.suffix() == QLatin1String("*")) {
        QString klasor = bilgi.path();
        // Trailing slashes are trimmed, but a lone "/" is kept.
        while (klasor.size() > 1 && klasor.endsWith(QLatin1Char('/')))
            klasor.chop(1);
        return klasor + QStringLiteral(".zip");
    }
    // Only the file's own extension is replaced; a folder name that holds the same text keeps it.
    if (bilgi.suffix().isEmpty())
        return tanim + QStringLiteral(".zip");
    // For "/data/a.bak/db.bak" only the last "bak" is cut from the end, giving
    // "/data/a.bak/db.zip".
    return tanim.left(tanim.size() - bilgi.suffix().size()) + QStringLiteral("zip");
}

// ---- the embedded engine ----

struct SqliteKapat
{
    void operator()(sqlite3 *h) const { sqlite3_close_v2(h); }
};
using SqliteTutamaci = std::unique_ptr<sqlite3, SqliteKapat>;

SqliteTutamaci sqliteAc(const QString &yol, int bayrak, QString &hata)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(yol).constData(), &h, bayrak, nullptr);
    SqliteTutamaci t(h);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle that carries the message; without a handle only
        // the code's text is available. t closes any such handle on return.
        hata = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        hata += QStringLiteral(" (%1)").arg(yol);
        return nullptr;
    }
    // The connection waits up to 5 seconds for another connection's lock instead of failing at
    // once.
    sqlite3_busy_timeout(h, 5000);
    return t;
}

QString sqliteMesaji(sqlite3 *h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// Copies the whole database kaynak into hedef through the online backup API; the empty text on success.
// The journal mode is set on the copy afterwards: the page copy carries the source's.
QString sqliteKopyala(const QString &kaynak, const QString &hedef, const char *gunlukKipi)
{
    QString hata;
    const SqliteTutamaci k = sqliteAc(kaynak, SQLITE_OPEN_READWRITE, hata);
    if (!k)
        return hata;
    const SqliteTutamaci h = sqliteAc(hedef, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, hata);
    if (!h)
        return hata;
    sqlite3_backup *yedek = sqlite3_backup_init(h.get(), "main", k.get(), "main");
    if (!yedek)
        return sqliteMesaji(h.get());
    // -1 copies every page in one step, and SQLITE_DONE means the copy is complete. finish runs
    // even after a failed step so that the backup object is released, and its own result is
    // checked as well.
    const int adim = sqlite3_backup_step(yedek, -1);
    const int son = sqlite3_backup_finish(yedek);
    if (adim != SQLITE_DONE || son != SQLITE_OK)
        return sqliteMesaji(h.get());
    // gunlukKipi is pasted into the statement as given; the callers pass "DELETE" or "WAL".
    const QByteArray pragma = QByteArray("PRAGMA journal_mode=") + gunlukKipi;
    if (sqlite3_exec(h.get(), pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteMesaji(h.get());
    return QString();
}

// Whether the file is a sound SQLite database; throws KxHata otherwise.
void sqliteYedegiDenetle(const QString &dosya)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READWRITE, hata);
    if (!h)
        throw KxHata(hata);
    sqlite3_stmt *st = nullptr;
    // The first row holds "ok" only when the check passes. Any other text, or the engine's message
    // when no row comes back, goes into the thrown error.
    if (sqlite3_prepare_v2(h.get(), "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        throw KxHata(sqliteMesaji(h.get()));
    const int rc = sqlite3_step(st);
    const QString sonuc = rc == SQLITE_ROW
                              ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                              : sqliteMesaji(h.get());
    // The statement is finalized before the throw below, so the handle's deleter closes a
    // connection with nothing pending.
    sqlite3_finalize(st);
    if (sonuc != QLatin1String("ok"))
        throw KxHata(QStringLiteral("\"%1\" geçerli bir veritabanı yedeği değil: %2").arg(dosya, sonuc));
}

// ---- the server engine ----

QString pgAraci(const QString &ad)
{
    // The newest client tools first: they read the archives of every older server.
    QDir kok(QStringLiteral("/usr/lib/postgresql"));
    // Sorting the folder names as numbers puts "16" ahead of "9", which a sort by name would not.
    const QStringList surumler = kok.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QList<int> sayilar;
    for (const QString &s : surumler)
        sayilar.append(s.toInt());
    std::sort(sayilar.begin(), sayilar.end(), std::greater<>());
    for (const int s : sayilar) {
        const QString yol = kok.filePath(QString::number(s) + QStringLiteral("/bin/") + ad);
        if (QFileInfo(yol).isExecutable())
            return yol;
    }
    // Without a versioned install, the tool is looked up on PATH. An empty result means the tool
    // was not found.
    return QStandardPaths::findExecutable(ad);
}

struct PgSonuc
{
    bool tamam = false;
    QString hata;
};

// Runs one client tool against the server of the connection settings. Arguments go as a list, never
// through a shell; the password goes in the child's environment only.
PgSonuc pgCalistir(const QString &arac, const KxBaglantiAyari &ayar, QStringList argumanlar)
{
    PgSonuc sonuc;
    const QString yol = pgAraci(arac);
    if (yol.isEmpty()) {
        sonuc.hata = QStringLiteral("\"%1\" programı bulunamadı.").arg(arac);
        return sonuc;
    }
    QStringList baglanti;
    if (!ayar.sunucu.isEmpty())
        baglanti << QStringLiteral("--host=") + ayar.sunucu;
    if (ayar.port > 0)
        baglanti << QStringLiteral("--port=") + QString::number(ayar.port);
    if (!ayar.kullanici.isEmpty())
        baglanti << QStringLiteral("--username=") + ayar.kullanici;
    // --no-password makes the tool fail instead of waiting for a typed password when none is
    // supplied.
    baglanti << QStringLiteral("--no-password");
    argumanlar = baglanti + argumanlar;

    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    // Inherited password and service settings are dropped, so that only the connection settings
    // given here apply.
    ortam.remove(QStringLiteral("PGPASSWORD"));
    ortam.remove(QStringLiteral("PGSERVICE"));
    if (ayar.parolaDogrulama && !ayar.sifre.isEmpty())
        ortam.insert(QStringLiteral("PGPASSWORD"), ayar.sifre);
    // The tool gives up a connection attempt after 10 seconds.
    ortam.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    ortam.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("KNSatis"));

    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProgram(yol);
    p.setArguments(argumanlar);
    p.start();
    // -1 means no timeout: the calling thread blocks until the tool ends, however long a dump or
    // restore takes.
    if (!p.waitForStarted(-1)) {
        sonuc.hata = QStringLiteral("\"%1\" çalıştırılamadı: %2").arg(arac, p.errorString());
        return sonuc;
    }
    p.waitForFinished(-1);
    // Only standard error is read, since the tools' payload goes to the --file given. A crash or
    // any non-zero exit counts as failure, reported with the tool's text or, when it printed none,
    // its exit code.
    const QString cikti = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    sonuc.tamam = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!sonuc.tamam)
        sonuc.hata = cikti.isEmpty()
                         ? QStringLiteral("\"%1\" hata ile sonlandı (%2).").arg(arac).arg(p.exitCode())
                         : cikti;
    return sonuc;
}

KxBaglantiAyari sunucuAyari(const QString &veritabani, bool windowsDogrulama)
{
    return kxBaglantiAyariHazirla(kxSunucuAdi(), veritabani, kxSQLKullanici(), kxSQLSifre(), windowsDogrulama,
                                  false);
}

void sunucuKomutu(const QString &baglanti, const QString &sql)
{
    KxSorgu s(nullptr, baglanti);
    s.sqlAta(sql);
    s.calistir();
}

// The backup itself; the empty text on success.
QString yedekAl(const QString &baglanti, const QString &veritabani, const QString &bak)
{
    if (kxMotor(baglanti) == KxMotor::SQLite) {
        // Written as a plain rollback-journal file: the ".bak" stays one self-contained file.
        return sqliteKopyala(kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf"), bak, "DELETE");
    }
    // The custom format is the archive pg_restore reads. The partial file of a failed dump is
    // removed, so no broken ".bak" gets zipped.
    const PgSonuc s =
        pgCalistir(QStringLiteral("pg_dump"), sunucuAyari(veritabani, kxBagliWindowsDogrulama()),
                   {QStringLiteral("--format=custom"), QStringLiteral("--file=") + bak,
                    QStringLiteral("--dbname=") + veritabani});
    if (!s.tamam)
        QFile::remove(bak);
    return s.hata;
}

// The file list of the backup: refuses a file that is no backup of the engine.
void yedegiDenetle(const QString &baglanti, const QString &r)
{
    if (kxMotor(baglanti) == KxMotor::SQLite) {
        sqliteYedegiDenetle(r);
        return;
    }
    // --list only reads the archive's table of contents, writing it to /dev/null. A file that is
    // not such a dump therefore fails here, before any database is touched.
    const PgSonuc s = pgCalistir(QStringLiteral("pg_restore"), sunucuAyari(kMaster, kxWindowsDogrulama()),
                                 {QStringLiteral("--list"), QStringLiteral("--file=/dev/null"), r});
    if (!s.tamam)
        throw KxHata(s.hata);
}

// Puts the backup in place of the database; the empty text on success.
QString geriYukle(const QString &baglanti, const QString &veritabani, const QString &r)
{
    // The SQLite backup is copied into the database file at its place, and the result is switched
    // to WAL journaling.
    if (kxMotor(baglanti) == KxMotor::SQLite)
        return sqliteKopyala(r, kxVeritabaniYolu() + veritabani + QStringLiteral(".mdf"), "WAL");

    // Restored into a fresh database first, so a failed restore leaves the old one untouched.
    const QString gecici = QStringLiteral("kxgy_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    // The SQL statements use the quoted form, while pg_restore's connection takes the bare name.
    const QString geciciAdi = kxTanimlayiciTirnakla(gecici);
    try {
        // The Turkish ICU locale stands for the collation the restored database gets.
        sunucuKomutu(baglanti, QStringLiteral("CREATE DATABASE ") + geciciAdi +
                                   QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                                  "ICU_LOCALE 'tr-TR'"));
    } catch (const KxHata &h) {
        return h.mesaj();
    }
    QString hata;
    const PgSonuc s =
        pgCalistir(QStringLiteral("pg_restore"), sunucuAyari(gecici, kxWindowsDogrulama()),
                   {QStringLiteral("--dbname=") + gecici, QStringLiteral("--no-owner"),
                    QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), r});
    // --single-transaction together with --exit-on-error makes the restore all-or-nothing inside
    // the temporary database. --no-owner leaves out the dump's ownership commands, so the
    // restoring user owns the objects.
    if (!s.tamam) {
        hata = s.hata;
    } else {
        try {
            // Only after a complete restore is the old database dropped and the temporary one
            // renamed into its place. A failure in either step falls through to dropping the
            // temporary database.
            sunucuKomutu(baglanti,
                         QStringLiteral("DROP DATABASE IF EXISTS ") + kxTanimlayiciTirnakla(veritabani));
            sunucuKomutu(baglanti, QStringLiteral("ALTER DATABASE ") + geciciAdi +
                                       QStringLiteral(" RENAME TO ") + kxTanimlayiciTirnakla(veritabani));
            return QString();
        } catch (const KxHata &h) {
            hata = h.mesaj();
        }
    }
    try {
        sunucuKomutu(baglanti, QStringLiteral("DROP DATABASE IF EXISTS ") + geciciAdi);
    } catch (const KxHata &) {
        // The reason the user needs is the restore's own.
    }
    return hata;
}

void baglantiyiKapat(const QString &baglanti)
{
    // Prepared queries are released before the connection closes. processEvents then lets pending
    // work finish before the database is replaced.
    KxSorgu::hazirlananlariBirak(baglanti);
    if (QSqlDatabase::contains(baglanti))
        QSqlDatabase::database(baglanti, false).close();
    QCoreApplication::processEvents();
}

} // namespace

QString kxNoktalamaTemizle(const QString &metin)
{
    // Every character in this set is removed first; each CR LF pair, untouched by that removal,
    // then becomes one space. For example, "2.1.0" becomes "210".
    static const QString isaretler = QStringLiteral(",;`.:~><|/\\*-_+\"!'^#$%&{}()[]=?");
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) {
        if (!isaretler.contains(c))
            s += c;
    }
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return s;
}

QString kxYedekAltKlasoru(const QString &klasor, const QString &veritabani)
{
    QString b = klasor.isEmpty() ? kxYedekKlasoru() : klasor;
    if (!b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    // For folder "/yedek", database "Stok" and version text "2.1.0", the result is
    // "/yedek/Stok_vs210". An empty folder falls back to the backup folder.
    return b + veritabani + QStringLiteral("_vs") + kxNoktalamaTemizle(kxSurumMetni());
}

bool kxDosyaSikistir(const QString &dosyaTanimi, const QString &arsivAdi)
{
    beklemeNotu(QStringLiteral("\"%1\" Dosya(lar) sıkıştırılıyor.").arg(dosyaTanimi));
    const QString arsiv = arsivAdi.isEmpty() ? varsayilanArsivAdi(dosyaTanimi) : arsivAdi;
    // The absolute path lets the loop skip the archive itself when it lies inside the folder being
    // packed.
    const QString arsivTam = QFileInfo(arsiv).absoluteFilePath();

    QStringList adlar;
    {
        QDir().mkpath(QFileInfo(arsivTam).path());
        ZipTutamaci z = zipAc(arsiv, ZIP_CREATE);
        for (const QFileInfo &dosya : eslesenDosyalar(dosyaTanimi)) {
            if (dosya.absoluteFilePath() == arsivTam)
                continue;
            zip_error_t hata;
            zip_source_t *kaynak =
                zip_source_file_create(QFile::encodeName(dosya.filePath()).constData(), 0, -1, &hata);
            if (!kaynak) {
                const QString m = QString::fromLocal8Bit(zip_error_strerror(&hata));
                zip_error_fini(&hata);
                throw KxHata(QStringLiteral("\"%1\" sıkıştırılamadı: %2").arg(dosya.filePath(), m));
            }
            const QByteArray ad = dosya.fileName().toUtf8();
            // Entries are stored under the bare file name, flagged as UTF-8, and a same-named
            // entry already in an existing archive is overwritten. After a failed add, the source
            // still belongs to this code and is freed here.
            if (zip_file_add(z.get(), ad.constData(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                zip_source_free(kaynak);
                throw KxHata(QStringLiteral("\"%1\" sıkıştırılamadı: %2")
                                 .arg(dosya.filePath(), QString::fromLocal8Bit(zip_strerror(z.get()))));
            }
            adlar.append(dosya.fileName());
        }
        // An archive left without entries is discarded and written by hand, so the file exists for
        // every backup set.
        if (zip_get_num_entries(z.get(), 0) == 0) {
            z.reset();
            bosArsivYaz(arsiv);
        } else if (zip_close(z.get()) < 0) {
            throw KxHata(QStringLiteral("\"%1\" arşivi yazılamadı: %2")
                             .arg(arsiv, QString::fromLocal8Bit(zip_strerror(z.get()))));
        } else {
            (void)z.release(); // closed
        }
    }
    // Read back: a ".bak" is deleted on the strength of this answer.
    {
        // ZIP_CHECKCONS makes the open check the archive's consistency. Every name added above
        // must then be found, or the caller keeps its ".bak".
        const ZipTutamaci z = zipAc(arsiv, ZIP_CHECKCONS | ZIP_RDONLY);
        for (const QString &ad : std::as_const(adlar)) {
            if (zip_name_locate(z.get(), ad.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
                throw KxHata(QStringLiteral("\"%1\" arşivinde \"%2\" bulunamadı.").arg(arsiv, ad));
        }
    }
    beklemeNotu(QStringLiteral("Dosya(lar) \"%1\" olarak sıkıştırıldı.").arg(arsiv));
    // Failures throw rather than return false, so true is the only value returned.
    return true;
}

bool kxRaporlariSikistir(const QString &hedefKlasor, const QString &arsivAdi)
{
    // hedefKlasor is joined directly to the name, so it must end with a separator, as the backup
    // folder does.
    return kxDosyaSikistir(kxRaporKlasoru() + QStringLiteral("*.*"), hedefKlasor + arsivAdi);
}

bool kxResimleriSikistir(const QString &hedefKlasor, const QString &arsivAdi)
{
    return kxDosyaSikistir(kxResimKlasoru() + QStringLiteral("*.*"), hedefKlasor + arsivAdi);
}

bool kxVeritabaniYedekle(const QString &baglanti, const QString &veritabani, const QString &klasor,
                         const QString &onEk, bool sessiz)
{
    bool sonuc = false;
    // The name becomes a folder and a file name: a refused one stops here like a failed backup.
    const bool adGecerli = kxVeritabaniAdiGecerli(veritabani);
    // A refused name builds the path without the database name and creates no folder; the error
    // surfaces below as the backup's failure.
    const QString alt = kxYedekAltKlasoru(klasor, adGecerli ? veritabani : QString()) + QLatin1Char('/');
    // The same timestamp goes into the names of the ".bak" and both zips of one run, so a set
    // sorts together.
    const QString s = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    if (adGecerli)
        kxKlasorHazirla(alt);

    beklemeNotu(QStringLiteral("\"%1\" Veritabanınız \"%2\" klasörüne yedekleniyor...").arg(veritabani, alt));

    // The connection goes to the master database; the backup itself names the target database.
    if (!kxVeritabaninaBaglan(baglanti, kxSunucuAdi(), kMaster, kxSQLKullanici(), kxSQLSifre(),
                              kxBagliWindowsDogrulama(), kxLocalDb())) {
        beklemeNotu(QStringLiteral("Bağlantı bilgileri hatalı, \"master\" veritabanına bağlanılamadı !"));
    } else {
        // A prefix "GeriYuklemeOncesi" and database "Stok" give
        // ".../GeriYuklemeOncesi<stamp>_Stok.bak".
        const QString bak = alt + onEk + s + QLatin1Char('_') + veritabani + QStringLiteral(".bak");
        QString hata;
        if (!adGecerli) {
            try {
                // This call runs only to obtain the refusal's message for the error report.
                kxVeritabaniAdiDenetle(veritabani);
            } catch (const KxHata &h) {
                hata = h.mesaj();
            }
        } else {
            hata = yedekAl(baglanti, veritabani, bak);
        }
        if (!hata.isEmpty()) {
            kxSonHataAta(hata);
            kxMesaj(hata, kBackup, nullptr, 3);
            kxHataLogYaz(hata, kBackup, QStringLiteral("HATA"));
        } else {
            sonuc = true;
            // Reports and pictures are zipped into the same folder, with the run's prefix and
            // stamp in their names.
            kxRaporlariSikistir(alt, onEk + s + QStringLiteral("_Reports.zip"));
            kxResimleriSikistir(alt, onEk + s + QStringLiteral("_Pictures.zip"));
            // The ".bak" is zipped next to itself under the same name with ".zip", and deleted
            // only after the archive reads back.
            if (kxDosyaSikistir(bak))
                QFile::remove(bak);
        }
    }

    if (!sessiz) {
        if (sonuc)
            kxMesaj(QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\nYedek Klasörü : ")
                            .arg(kxVeritabaniAdi()) +
                        alt,
                    QString(), nullptr, 4);
        else
            kxMesaj(QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(kxVeritabaniAdi()) +
                        kxSonHata(),
                    QString(), nullptr, 3);
    }
    kxMesajFormunuKapat();
    QCoreApplication::processEvents();
    return sonuc;
}

bool kxVeritabaniGeriYukle(const QString &baglanti, const QString &veritabani, const QString &dosya)
{
    // The last error is cleared first, so the closing message shows only this restore's failure.
    kxSonHataAta(QString());
    // A refused name throws here, before anything is copied.
    kxVeritabaniAdiDenetle(veritabani);

    // The restore works on its own copy, so the chosen file is never touched.
    const QString r = kxTakasKlasoru() + QStringLiteral("Restore.bak");
    // Leftovers of an earlier restore, including SQLite's -wal and -shm side files, are removed.
    // QFile::copy does not overwrite an existing file, so the copy needs the old one gone.
    QFile::remove(r);
    QFile::remove(r + QStringLiteral("-wal"));
    QFile::remove(r + QStringLiteral("-shm"));
    {
        QFile kaynak(dosya);
        if (!kaynak.copy(r))
            throw KxHata(
                QStringLiteral("\"%1\" yedek dosyası kopyalanamadı: %2").arg(dosya, kaynak.errorString()));
    }

    // With no data file configured, the connection parameters are first set up for the target
    // database.
    if (kxVeriDosyasi().isEmpty())
        kxVeritabaniParametreleriAyarla(kxSunucuAdi(), veritabani, kxSQLKullanici(), kxSQLSifre(),
                                        kxWindowsDogrulama(), kxLocalDb());

    // A safety backup is offered only while the main database is open. It runs silently under its
    // own prefix, and its result is reported here.
    if (kxAnaDBAcik() &&
        kxSoru(QStringLiteral("Geri yükleme öncesi kullandığınız veritabanı yedeği alınsın mı ?"), false,
               6)) {
        if (kxVeritabaniYedekle(baglanti, veritabani, QString(), QStringLiteral("GeriYuklemeOncesi"), true))
            kxMesaj(
                QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.").arg(kxVeritabaniAdi()),
                QString(), nullptr, 4);
        else
            kxMesaj(QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(kxVeritabaniAdi()) +
                        kxSonHata(),
                    QString(), nullptr, 3);
    }

    beklemeNotu(QStringLiteral("\"%1\" Veritabanınız Yedekten Geri Yükleniyor...\r\nLütfen Bekleyiniz...")
                    .arg(kxVeritabaniAdi()));
    // The main connection is closed so that the database can be dropped or its file replaced.
    baglantiyiKapat(kxAnaDBAdi);

    bool sonuc = false;
    // A connection already open under this name is reused; otherwise one is opened on master.
    const bool masterAcik =
        QSqlDatabase::contains(baglanti) && QSqlDatabase::database(baglanti, false).isOpen();
    if (!masterAcik && !kxVeritabaninaBaglan(baglanti, kxSunucuAdi(), kMaster, kxSQLKullanici(), kxSQLSifre(),
                                             kxWindowsDogrulama(), kxLocalDb())) {
        kxMesaj(QStringLiteral("Bağlantı bilgileri hatalı, \"master\" veritabanına bağlanılamadı !"),
                QString(), nullptr, 3);
    } else {
        // A file that is no backup for the engine throws here, before any database is changed.
        yedegiDenetle(baglanti, r);
        const QString hata = geriYukle(baglanti, veritabani, r);
        if (hata.isEmpty()) {
            sonuc = true;
        } else {
            kxSonHataAta(hata);
            kxHataLogYaz(hata, kRestore, QStringLiteral("HATA"));
        }
        // The restoring connection is closed as well, so the program reconnects to the restored
        // database afresh.
        baglantiyiKapat(baglanti);
    }
    QCoreApplication::processEvents();

    if (sonuc)
        kxMesaj(QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(veritabani),
                QString(), nullptr, 4);
    else
        kxMesaj(QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(veritabani) + kxSonHata(),
                QString(), nullptr, 3);
    return sonuc;
}
