#include "core/services/yedek.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/geriyukleme.h"
#include "core/db/kxsorgu.h"
#include "core/db/sema.h"
#include "core/db/sqlyardimci.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/report/raporortak.h"
#include "core/settings/hatalog.h"
#include "core/settings/klasorler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QUrl>

#include <sqlite3.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kIslemBilgisi = QStringLiteral("İşlem Bilgisi");
const QString kMaster = QStringLiteral("master");
const QString kBackup = QStringLiteral("BACKUP DATABASE");
const QString kRestore = QStringLiteral("RESTORE DATABASE");

void beklemeNotu(const QString &metin)
{
    kxMesajFormu(metin, 4, kIslemBilgisi, 4);
    QCoreApplication::processEvents();
}

// ---- zip ----

struct ZipKapat
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipTutamaci = std::unique_ptr<zip_t, ZipKapat>;

QString zipHatasi(int kod)
{
    zip_error_t hata;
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
    QByteArray son("PK\x05\x06", 4);
    son.append(18, '\0');
    if (!f.open(QIODevice::WriteOnly) || f.write(son) != son.size() || !f.flush()) {
        const QString neden = f.errorString();
        // A full disk must not leave an empty file that passes for the archive.
        f.remove();
        throw KxHata(QStringLiteral("\"%1\" arşivi yazılamadı: %2").arg(arsiv, neden));
    }
}

// Every file the pattern matches: one file, or the files of a folder for a mask. "*.*" matches
// every file, with or without a dot, as the mask always has.
QList<QFileInfo> eslesenDosyalar(const QString &tanim)
{
    const QFileInfo bilgi(tanim);
    const QString ad = bilgi.fileName();
    if (!ad.contains(QLatin1Char('*')) && !ad.contains(QLatin1Char('?'))) {
        if (!bilgi.isFile())
            throw KxHata(QStringLiteral("\"%1\" dosyası bulunamadı.").arg(tanim));
        return {bilgi};
    }
    const QString maske = ad == QLatin1String("*.*") ? QStringLiteral("*") : ad;
    return QDir(bilgi.path()).entryInfoList({maske}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString varsayilanArsivAdi(const QString &tanim)
{
    const QFileInfo bilgi(tanim);
    if (bilgi.suffix() == QLatin1String("*")) {
        QString klasor = bilgi.path();
        while (klasor.size() > 1 && klasor.endsWith(QLatin1Char('/')))
            klasor.chop(1);
        return klasor + QStringLiteral(".zip");
    }
    // Only the file's own extension is replaced; a folder name that holds the same text keeps it.
    if (bilgi.suffix().isEmpty())
        return tanim + QStringLiteral(".zip");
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
        hata = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        hata += QStringLiteral(" (%1)").arg(yol);
        return nullptr;
    }
    sqlite3_busy_timeout(h, 5000);
    return t;
}

QString sqliteMesaji(sqlite3 *h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// Copies the whole database kaynak into hedef through the online backup API; the empty text on success.
// The copy is one write transaction on hedef, so hedef holds the old database or the new one whatever
// stops the program. With adimArasi it goes in steps with the callback between them. The journal mode
// is set on the copy afterwards: the page copy carries the source's.
QString sqliteKopyala(const QString &kaynak, const QString &hedef, const char *gunlukKipi,
                      const std::function<void()> &adimArasi = {})
{
    QString hata;
    const SqliteTutamaci k = sqliteAc(kaynak, SQLITE_OPEN_READWRITE, hata);
    if (!k)
        return hata;
    const SqliteTutamaci h = sqliteAc(hedef, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, hata);
    if (!h)
        return hata;
    // Every page is written once: a large cache buys nothing, and memory stays flat for a large shop.
    sqlite3_exec(h.get(), "PRAGMA cache_size=64", nullptr, nullptr, nullptr);
    sqlite3_backup *yedek = sqlite3_backup_init(h.get(), "main", k.get(), "main");
    if (!yedek)
        return sqliteMesaji(h.get());
    int adim = SQLITE_OK;
    while (adim == SQLITE_OK) {
        adim = sqlite3_backup_step(yedek, adimArasi ? 64 : -1);
        if (adim == SQLITE_OK && adimArasi)
            adimArasi();
    }
    const int son = sqlite3_backup_finish(yedek);
    if (adim != SQLITE_DONE || son != SQLITE_OK)
        return sqliteMesaji(h.get());
    const QByteArray pragma = QByteArray("PRAGMA journal_mode=") + gunlukKipi;
    if (sqlite3_exec(h.get(), pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteMesaji(h.get());
    return QString();
}

// PRAGMA integrity_check on an open file: the empty text when it says "ok", the reason otherwise.
QString sqliteButunluk(sqlite3 *h)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return sqliteMesaji(h);
    QStringList satirlar;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        satirlar << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    const QString hata = rc == SQLITE_DONE ? QString() : sqliteMesaji(h);
    sqlite3_finalize(st);
    if (!hata.isEmpty())
        return hata;
    return satirlar == QStringList{QStringLiteral("ok")} ? QString() : satirlar.join(QStringLiteral("\r\n"));
}

// A zip of a backup set is what the backup folder shows; what is restored is the ".bak" inside it.
void zipDegilDenetle(const QString &dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly) || !f.read(4).startsWith("PK"))
        return;
    QStringList baklar;
    int kod = 0;
    if (zip_t *z = zip_open(QFile::encodeName(dosya).constData(), ZIP_RDONLY, &kod)) {
        const zip_int64_t n = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const QString ad = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
            if (ad.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive))
                baklar << ad;
        }
        zip_discard(z);
    } else if (kod == ZIP_ER_NOZIP) {
        return;
    }
    if (baklar.isEmpty())
        throw KxHata(QStringLiteral("Dosya bir zip arşivi, içinde veritabanı yedeği (.bak) yok."));
    throw KxHata(QStringLiteral("Dosya bir zip arşivi (\"Yedek Al\" yedeği zip olarak saklar). Önce içindeki "
                                "\"%1\" dosyasını arşivden çıkarıp geri yükleme için onu seçiniz.")
                     .arg(baklar.first()));
}

// Whether the database on a connection of its own may take the shop's place (core/db/sema.h).
void programVeritabaniDenetle(const KxBaglantiAyari &ayar)
{
    const QString denetim = QStringLiteral("kxGeriYuklemeDenetimi");
    QString hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(ayar.surucu, denetim);
        kxBaglantiAyariUygula(db, ayar);
        if (!db.open()) {
            hata = db.lastError().text();
        } else {
            try {
                kxProgramVeritabaniDenetle(denetim);
            } catch (const KxHata &h) {
                hata = h.mesaj();
            }
            KxSorgu::hazirlananlariBirak(denetim);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(denetim);
    if (!hata.isEmpty())
        throw KxHata(hata);
}

// The whole file is checked before anything of the live database is touched; throws KxHata with the
// reason otherwise.
void sqliteYedegiDenetle(const QString &dosya)
{
    if (QFileInfo(dosya).size() == 0)
        throw KxHata(QStringLiteral("Dosya boş."));
    {
        QString hata;
        const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READONLY, hata);
        if (!h)
            throw KxHata(QStringLiteral("Dosya açılamadı: ") + hata);
        const QString butunluk = sqliteButunluk(h.get());
        if (!butunluk.isEmpty())
            throw KxHata(QStringLiteral("Dosya bir veritabanı yedeği değil ya da bozuk: ") + butunluk);
    }
    KxBaglantiAyari ayar;
    ayar.surucu = QStringLiteral("QSQLITE");
    ayar.veritabani = QUrl::fromLocalFile(dosya).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    ayar.secenekler = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
    programVeritabaniDenetle(ayar);
}

// ---- the server engine ----

QString pgAraci(const QString &ad)
{
    // The newest client tools first: they read the archives of every older server.
    QDir kok(QStringLiteral("/usr/lib/postgresql"));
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
    baglanti << QStringLiteral("--no-password");
    argumanlar = baglanti + argumanlar;

    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.remove(QStringLiteral("PGPASSWORD"));
    ortam.remove(QStringLiteral("PGSERVICE"));
    if (ayar.parolaDogrulama && !ayar.sifre.isEmpty())
        ortam.insert(QStringLiteral("PGPASSWORD"), ayar.sifre);
    ortam.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    ortam.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("KNSatis"));

    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProgram(yol);
    p.setArguments(argumanlar);
    p.start();
    if (!p.waitForStarted(-1)) {
        sonuc.hata = QStringLiteral("\"%1\" çalıştırılamadı: %2").arg(arac, p.errorString());
        return sonuc;
    }
    p.waitForFinished(-1);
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

// The backup itself; the empty text on success. A backup that fails leaves no file behind: a full disk
// would otherwise leave an empty or partial ".bak" that looks like a backup.
QString yedekAl(const QString &baglanti, const QString &veritabani, const QString &bak)
{
    QString hata;
    if (kxMotor(baglanti) == KxMotor::SQLite) {
        // Written as a plain rollback-journal file: the ".bak" stays one self-contained file.
        hata = sqliteKopyala(kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf"), bak, "DELETE");
    } else {
        hata = pgCalistir(QStringLiteral("pg_dump"), sunucuAyari(veritabani, kxBagliWindowsDogrulama()),
                          {QStringLiteral("--format=custom"), QStringLiteral("--file=") + bak,
                           QStringLiteral("--dbname=") + veritabani})
                   .hata;
    }
    if (!hata.isEmpty()) {
        for (const char *ek : {"", "-journal", "-wal", "-shm"})
            QFile::remove(bak + QLatin1String(ek));
    }
    return hata;
}

void baglantiyiKapat(const QString &baglanti)
{
    KxSorgu::hazirlananlariBirak(baglanti);
    if (QSqlDatabase::contains(baglanti))
        QSqlDatabase::database(baglanti, false).close();
    QCoreApplication::processEvents();
}

// Loads the archive into a new database beside the live one and checks it there; returns its name.
// On failure the new database is gone again and KxHata says why; the live one is never touched.
QString sunucuyaYukle(const QString &baglanti, const QString &veritabani, const QString &r)
{
    const QString gecici = kxGeciciVeritabaniAdi(veritabani);
    // The Turkish ICU locale stands for the collation the restored database gets.
    sunucuKomutu(baglanti, QStringLiteral("CREATE DATABASE ") + kxTanimlayiciTirnakla(gecici) +
                               QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                              "ICU_LOCALE 'tr-TR'"));
    try {
        const PgSonuc s =
            pgCalistir(QStringLiteral("pg_restore"), sunucuAyari(gecici, kxWindowsDogrulama()),
                       {QStringLiteral("--dbname=") + gecici, QStringLiteral("--no-owner"),
                        QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), r});
        if (!s.tamam)
            throw KxHata(QStringLiteral("Dosya bir veritabanı yedeği değil ya da eksik: ") + s.hata);
        programVeritabaniDenetle(sunucuAyari(gecici, kxWindowsDogrulama()));
    } catch (const KxHata &) {
        kxGeciciVeritabaniniSil(baglanti, gecici);
        throw;
    }
    return gecici;
}

} // namespace

QString kxNoktalamaTemizle(const QString &metin)
{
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
    return b + veritabani + QStringLiteral("_vs") + kxNoktalamaTemizle(kxSurumMetni());
}

bool kxDosyaSikistir(const QString &dosyaTanimi, const QString &arsivAdi)
{
    beklemeNotu(QStringLiteral("\"%1\" Dosya(lar) sıkıştırılıyor.").arg(dosyaTanimi));
    const QString arsiv = arsivAdi.isEmpty() ? varsayilanArsivAdi(dosyaTanimi) : arsivAdi;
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
            if (zip_file_add(z.get(), ad.constData(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                zip_source_free(kaynak);
                throw KxHata(QStringLiteral("\"%1\" sıkıştırılamadı: %2")
                                 .arg(dosya.filePath(), QString::fromLocal8Bit(zip_strerror(z.get()))));
            }
            adlar.append(dosya.fileName());
        }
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
    QFile::setPermissions(arsiv, QFile::ReadOwner | QFile::WriteOwner);
    // Read back: a ".bak" is deleted on the strength of this answer.
    {
        const ZipTutamaci z = zipAc(arsiv, ZIP_CHECKCONS | ZIP_RDONLY);
        for (const QString &ad : std::as_const(adlar)) {
            if (zip_name_locate(z.get(), ad.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
                throw KxHata(QStringLiteral("\"%1\" arşivinde \"%2\" bulunamadı.").arg(arsiv, ad));
        }
    }
    beklemeNotu(QStringLiteral("Dosya(lar) \"%1\" olarak sıkıştırıldı.").arg(arsiv));
    return true;
}

bool kxRaporlariSikistir(const QString &hedefKlasor, const QString &arsivAdi)
{
    return kxDosyaSikistir(kxRaporKlasoru() + QStringLiteral("*.*"), hedefKlasor + arsivAdi);
}

bool kxResimleriSikistir(const QString &hedefKlasor, const QString &arsivAdi)
{
    return kxDosyaSikistir(kxResimKlasoru() + QStringLiteral("*.*"), hedefKlasor + arsivAdi);
}

namespace {

const QFile::Permissions kSahibinDosyasi = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kSahibinKlasoru = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The live embedded database is checked before it is copied: a damaged file would give a backup that
// the restore refuses later. The empty text when it is sound.
QString canliVeritabaniniDenetle(const QString &dosya)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READONLY, hata);
    if (!h)
        return hata;
    const QString neden = sqliteButunluk(h.get());
    return neden.isEmpty() ? QString() : QStringLiteral("Veritabanı bozuk: ") + neden;
}

QString yedeklenemedi(const QString &veritabani)
{
    return QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(veritabani);
}

// The backup; butunlukDenetle asks for the check above. alt receives the subfolder.
bool yedekle(const QString &baglanti, const QString &veritabani, const QString &klasor, const QString &onEk,
             bool sessiz, bool butunlukDenetle, QString &alt)
{
    bool sonuc = false;
    bool gosterildi = false; // the failure's message
    // The name becomes a folder and a file name: a refused one stops here like a failed backup.
    const bool adGecerli = kxVeritabaniAdiGecerli(veritabani);
    alt = kxYedekAltKlasoru(klasor, adGecerli ? veritabani : QString()) + QLatin1Char('/');
    const QString s = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    if (adGecerli) {
        kxKlasorHazirla(alt);
        QFile::setPermissions(alt, kSahibinKlasoru);
    }

    beklemeNotu(QStringLiteral("\"%1\" Veritabanınız \"%2\" klasörüne yedekleniyor...").arg(veritabani, alt));

    if (!kxVeritabaninaBaglan(baglanti, kxSunucuAdi(), kMaster, kxSQLKullanici(), kxSQLSifre(),
                              kxBagliWindowsDogrulama(), kxLocalDb())) {
        beklemeNotu(QStringLiteral("Bağlantı bilgileri hatalı, \"master\" veritabanına bağlanılamadı !"));
    } else {
        const QString bak = alt + onEk + s + QLatin1Char('_') + veritabani + QStringLiteral(".bak");
        QString hata;
        if (!adGecerli) {
            try {
                kxVeritabaniAdiDenetle(veritabani);
            } catch (const KxHata &h) {
                hata = h.mesaj();
            }
        } else {
            if (butunlukDenetle && kxMotor(baglanti) == KxMotor::SQLite)
                hata = canliVeritabaniniDenetle(kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf"));
            if (hata.isEmpty())
                hata = yedekAl(baglanti, veritabani, bak);
        }
        if (hata.isEmpty()) {
            QFile::setPermissions(bak, kSahibinDosyasi);
            try {
                kxRaporlariSikistir(alt, onEk + s + QStringLiteral("_Reports.zip"));
                kxResimleriSikistir(alt, onEk + s + QStringLiteral("_Pictures.zip"));
                kxDosyaSikistir(bak);
                QFile::remove(bak);
                sonuc = true;
            } catch (const KxHata &h) {
                // The .bak is the backup itself: it stays where it is.
                hata =
                    QStringLiteral("Yedek sıkıştırılamadı, \"%1\" dosyası yerinde bırakıldı.\r\n").arg(bak) +
                    h.mesaj();
            }
        }
        if (!hata.isEmpty()) {
            // Shown at once even in silent mode, and only once: the sentence first, the reason after it.
            kxHataLogYaz(hata, kBackup, QStringLiteral("HATA"));
            kxMesaj(yedeklenemedi(veritabani) + hata, QStringLiteral("Yedekleme Hatası"), nullptr, 3);
            gosterildi = true;
        }
    }

    if (!sessiz) {
        if (sonuc)
            kxMesaj(QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\nYedek Klasörü : ")
                            .arg(kxVeritabaniAdi()) +
                        alt,
                    QString(), nullptr, 4);
        else if (!gosterildi)
            kxMesaj(yedeklenemedi(kxVeritabaniAdi()) + kxSonHata(), QString(), nullptr, 3);
    }
    kxMesajFormunuKapat();
    QCoreApplication::processEvents();
    return sonuc;
}

} // namespace

bool kxVeritabaniYedekle(const QString &baglanti, const QString &veritabani, const QString &klasor,
                         const QString &onEk, bool sessiz)
{
    QString alt;
    return yedekle(baglanti, veritabani, klasor, onEk, sessiz, true, alt);
}

bool kxVeritabaniGeriYukle(const QString &baglanti, const QString &veritabani, const QString &dosya)
{
    kxSonHataAta(QString());
    bool sonuc = false;
    bool degisti = false; // the live database's connection was closed
    QString hata;
    try {
        kxVeritabaniAdiDenetle(veritabani);
        // The restore works on its own copy, so the chosen file is never touched.
        const QString r = kxTakasKlasoru() + QStringLiteral("Restore.bak");
        for (const char *ek : {"", "-journal", "-wal", "-shm"})
            QFile::remove(r + QLatin1String(ek));
        {
            QFile kaynak(dosya);
            if (!kaynak.copy(r))
                throw KxHata(QStringLiteral("\"%1\" yedek dosyası kopyalanamadı: %2")
                                 .arg(dosya, kaynak.errorString()));
            QFile::setPermissions(r, kSahibinDosyasi);
        }
        kxGeriYuklemeAdimi(QStringLiteral("kopyalandi"));

        if (kxVeriDosyasi().isEmpty())
            kxVeritabaniParametreleriAyarla(kxSunucuAdi(), veritabani, kxSQLKullanici(), kxSQLSifre(),
                                            kxWindowsDogrulama(), kxLocalDb());

        const bool masterAcik =
            QSqlDatabase::contains(baglanti) && QSqlDatabase::database(baglanti, false).isOpen();
        if (!masterAcik && !kxVeritabaninaBaglan(baglanti, kxSunucuAdi(), kMaster, kxSQLKullanici(),
                                                 kxSQLSifre(), kxWindowsDogrulama(), kxLocalDb()))
            throw KxHata(
                QStringLiteral("Bağlantı bilgileri hatalı, \"master\" veritabanına bağlanılamadı !"));
        const bool sqlite = kxMotor(baglanti) == KxMotor::SQLite;
        // On the server one restore at a time, so no till clears away another one's copy.
        std::optional<KxGeriYuklemeKilidi> kilit;
        if (!sqlite) {
            kilit.emplace(baglanti);
            if (!kilit->alindi())
                throw KxHata(
                    kilit->hata().isEmpty()
                        ? QStringLiteral("Bu sunucuda başka bir kasa geri yükleme yapıyor; o bitince "
                                         "yeniden deneyiniz.")
                        : QStringLiteral("Geri yükleme başlatılamadı:\r\n") + kilit->hata());
        }

        // 1. The chosen file, checked in full; on the server it is loaded beside the live database.
        beklemeNotu(QStringLiteral("\"%1\" yedek dosyası denetleniyor...").arg(QFileInfo(dosya).fileName()));
        QString gecici;
        try {
            zipDegilDenetle(r);
            if (sqlite)
                sqliteYedegiDenetle(r);
            else
                gecici = sunucuyaYukle(baglanti, veritabani, r);
        } catch (const KxHata &h) {
            throw KxHata(QStringLiteral("\"%1\" geri yüklenebilecek bir yedek değil.\r\n").arg(dosya) +
                         h.mesaj());
        }
        kxGeriYuklemeAdimi(QStringLiteral("denetlendi"));

        // 2. The live database's own backup, always; without it nothing is replaced. A damaged live
        // database is kept as it is rather than refused.
        QString alt;
        if (!yedekle(baglanti, veritabani, QString(), QStringLiteral("GeriYuklemeOncesi"), true, false,
                     alt)) {
            if (!gecici.isEmpty())
                kxGeciciVeritabaniniSil(baglanti, gecici);
            throw KxHata(QStringLiteral("Geri yükleme öncesi yedek alınamadı, geri yükleme yapılmadı.\r\n") +
                         kxSonHata());
        }
        kxGeriYuklemeAdimi(QStringLiteral("onYedekAlindi"));
        kxMesaj(QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\nYedek Klasörü : ")
                        .arg(kxVeritabaniAdi()) +
                    alt,
                QString(), nullptr, 4);

        // 3. The swap: the shop's name names a whole database at every moment of it.
        beklemeNotu(QStringLiteral("\"%1\" Veritabanınız Yedekten Geri Yükleniyor...\r\nLütfen Bekleyiniz...")
                        .arg(kxVeritabaniAdi()));
        degisti = true;
        baglantiyiKapat(kxAnaDBAdi);
        if (sqlite) {
            const QString h =
                sqliteKopyala(r, kxVeritabaniYolu() + veritabani + QStringLiteral(".mdf"), "WAL",
                              [] { kxGeriYuklemeAdimi(QStringLiteral("yerDegistiriliyor")); });
            if (!h.isEmpty())
                throw KxHata(h);
            kxGeriYuklemeAdimi(QStringLiteral("yerineKondu"));
        } else {
            try {
                kxSunucudaYerDegistir(baglanti, veritabani, gecici);
            } catch (const KxHata &) {
                kxGeciciVeritabaniniSil(baglanti, gecici);
                throw;
            }
        }
        sonuc = true;
    } catch (const KxHata &h) {
        hata = h.mesaj();
    }
    if (degisti)
        baglantiyiKapat(baglanti);
    QCoreApplication::processEvents();

    if (sonuc) {
        kxMesaj(QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(veritabani),
                QString(), nullptr, 4);
    } else {
        kxSonHataAta(hata);
        kxHataLogYaz(hata, kRestore, QStringLiteral("HATA"));
        kxMesaj(QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(veritabani) + hata,
                QString(), nullptr, 3);
    }
    kxMesajFormunuKapat();
    return sonuc;
}
