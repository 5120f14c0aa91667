#include "core/services/yedek.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/arkaplansorgu.h"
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
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>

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

// The notice of the session that is open; from the worker too.
void beklemeNotu(const QString &metin)
{
    kxBeklemeNotu(metin);
}

bool ekranIpliginde()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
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
int programVeritabaniDenetle(const KxBaglantiAyari &ayar)
{
    const QString denetim = QStringLiteral("kxGeriYuklemeDenetimi");
    QString hata;
    int surum = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(ayar.surucu, denetim);
        kxBaglantiAyariUygula(db, ayar);
        if (!db.open()) {
            hata = db.lastError().text();
        } else {
            try {
                surum = kxProgramVeritabaniDenetle(denetim);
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
    return surum;
}

int sqliteSayfaBoyutu(sqlite3 *h)
{
    sqlite3_stmt *st = nullptr;
    int boyut = 0;
    if (sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        boyut = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return boyut;
}

// The working copy of the chosen file, made ready in the worker and checked in full before anything of
// the live database is touched; throws KxHata with the reason otherwise. Any sound backup is taken,
// whatever its journal mode or page size: the copy becomes a one-file database (no WAL) with the live
// database's page size, which the online copy into the live WAL file needs.
void sqliteYedeginiHazirla(const QString &dosya, int canliSayfaBoyutu)
{
    if (QFileInfo(dosya).size() == 0)
        throw KxHata(QStringLiteral("Dosya boş."));
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READWRITE, hata);
    if (!h)
        throw KxHata(QStringLiteral("Dosya açılamadı: ") + hata);
    const auto calistir = [&](const char *sql) {
        if (sqlite3_exec(h.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw KxHata(QStringLiteral("Dosya bir veritabanı yedeği değil ya da bozuk: ") +
                         sqliteMesaji(h.get()));
    };
    calistir("PRAGMA journal_mode=DELETE");
    const QString butunluk = sqliteButunluk(h.get());
    if (!butunluk.isEmpty())
        throw KxHata(QStringLiteral("Dosya bir veritabanı yedeği değil ya da bozuk: ") +
                     kxSatirlariKisalt(butunluk));
    if (canliSayfaBoyutu > 0 && sqliteSayfaBoyutu(h.get()) != canliSayfaBoyutu) {
        const QByteArray sql = "PRAGMA page_size=" + QByteArray::number(canliSayfaBoyutu) + "; VACUUM";
        calistir(sql.constData());
        if (sqliteSayfaBoyutu(h.get()) != canliSayfaBoyutu)
            throw KxHata(QStringLiteral("Yedeğin sayfa boyutu (%1) veritabanınınkine (%2) çevrilemedi.")
                             .arg(sqliteSayfaBoyutu(h.get()))
                             .arg(canliSayfaBoyutu));
    }
}

KxBaglantiAyari sqliteDenetimAyari(const QString &dosya)
{
    KxBaglantiAyari ayar;
    ayar.surucu = QStringLiteral("QSQLITE");
    ayar.veritabani = QUrl::fromLocalFile(dosya).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    ayar.secenekler = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
    return ayar;
}

// The indexes, triggers, search tables and extensions the engine's upgrade scripts make, as the
// scripts' own idempotent statements, by the script's number. A backup that lost some of them gets
// them back from those of its version.
QList<QStringList> betikNesneleri(KxMotor motor)
{
    static const QRegularExpression nesne(
        QStringLiteral(
            "^\\s*CREATE\\s+(UNIQUE\\s+)?(INDEX|TRIGGER|VIRTUAL\\s+TABLE|EXTENSION)\\s+IF\\s+NOT\\s+"
            "EXISTS\\s"),
        QRegularExpression::CaseInsensitiveOption);
    const QList<KxBetik> betikler = TDM::DBUpdateMSSQL(motor);
    QList<QStringList> nesneler(betikler.size());
    for (qsizetype n = 1; n < betikler.size(); ++n) {
        QStringList &komutlar = nesneler[n];
        // Statements end at a ";" that closes a whole statement (a trigger's body holds others).
        QString komut;
        for (const QString &parca : betikler.at(n).metin.split(QLatin1Char(';'))) {
            komut += parca;
            const QByteArray tamami = (komut + QLatin1Char(';')).toUtf8();
            if (motor == KxMotor::SQLite && !sqlite3_complete(tamami.constData())) {
                komut += QLatin1Char(';');
                continue;
            }
            if (nesne.match(komut.trimmed()).hasMatch())
                komutlar << komut.trimmed();
            komut.clear();
        }
    }
    return nesneler;
}

// The statements for a database of the version: those of its scripts and of none newer.
QStringList surumNesneleri(const QList<QStringList> &nesneler, int surum)
{
    QStringList komutlar;
    for (int n = 1; n <= surum && n < nesneler.size(); ++n)
        komutlar += nesneler.at(n);
    return komutlar;
}

QString nesneAdi(const QString &komut)
{
    static const QRegularExpression ad(QStringLiteral("IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return ad.match(komut).captured(1);
}

// In the worker, on the copy: what the scripts make and the copy lacks is made again; a search table
// that lacked its table or triggers is filled again from the products. The empty text, or why not: a
// copy that is no database of this program fails here too, and the check's reason is the one to tell.
QString sqliteNesneleriKur(const QString &dosya, const QList<QStringList> &nesneler)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READWRITE, hata);
    if (!h)
        return hata;
    // Without a version table it is no database of this program: the check that follows says so.
    int surum = 0;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h.get(), "SELECT MAX(VersionNumber) FROM tblZEVUpdates", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            surum = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    const QStringList komutlar = surumNesneleri(nesneler, surum);
    bool eksikVardi = false;
    QStringList aramaTablolari;
    for (const QString &komut : komutlar) {
        const QByteArray ad = nesneAdi(komut).toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h.get(), "SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &st,
                           nullptr);
        sqlite3_bind_text(st, 1, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
        const bool var = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (komut.contains(QStringLiteral("VIRTUAL"), Qt::CaseInsensitive))
            aramaTablolari << QString::fromUtf8(ad);
        if (var)
            continue;
        eksikVardi = true;
        if (sqlite3_exec(h.get(), komut.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return QStringLiteral("\"%1\" yedekte yeniden kurulamadı: %2")
                .arg(QString::fromUtf8(ad), sqliteMesaji(h.get()));
    }
    if (!eksikVardi)
        return {};
    for (const QString &tablo : std::as_const(aramaTablolari)) {
        const QByteArray sql = "INSERT INTO " + tablo.toUtf8() + "(" + tablo.toUtf8() + ") VALUES('rebuild')";
        if (sqlite3_exec(h.get(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return QStringLiteral("\"%1\" arama dizini yeniden kurulamadı: %2")
                .arg(tablo, sqliteMesaji(h.get()));
    }
    return {};
}

// A folder of its own under "_Takas" for one backup or restore: files are made there and reach the
// backup folder only whole. The lock inside tells the clean-up at the next start that it is in use.
class CalismaKlasoru
{
public:
    explicit CalismaKlasoru(const QString &tur)
        : m_yol(kxTakasKlasoru() + tur + QLatin1Char('_') +
                QUuid::createUuid().toString(QUuid::Id128).left(12) + QLatin1Char('/')),
          m_kilit(m_yol + QStringLiteral("kilit"))
    {
        QDir().mkpath(m_yol);
        QFile::setPermissions(m_yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_kilit.setStaleLockTime(0);
        m_kilit.tryLock(0);
    }
    ~CalismaKlasoru()
    {
        m_kilit.unlock();
        QDir(m_yol).removeRecursively();
    }
    CalismaKlasoru(const CalismaKlasoru &) = delete;
    CalismaKlasoru &operator=(const CalismaKlasoru &) = delete;
    QString yol() const { return m_yol; }

private:
    QString m_yol;
    QLockFile m_kilit;
};

// Moves a whole file into the backup folder: a rename, or on another disk a copy under a hidden name
// renamed once complete. Throws KxHata.
void yerineTasi(const QString &kaynak, const QString &hedef)
{
    if (QFile::rename(kaynak, hedef))
        return;
    const QFileInfo h(hedef);
    const QString ara = h.path() + QStringLiteral("/.") + h.fileName() + QStringLiteral(".yaziliyor");
    QFile::remove(ara);
    if (!QFile::copy(kaynak, ara) || !QFile::rename(ara, hedef)) {
        QFile::remove(ara);
        throw KxHata(QStringLiteral("\"%1\" yedek klasörüne taşınamadı.").arg(hedef));
    }
    QFile::remove(kaynak);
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

// The backup itself, in the worker; the empty text on success. A backup that fails leaves no file behind.
QString yedekAl(KxMotor motor, const QString &canli, const KxBaglantiAyari &sunucu, const QString &bak)
{
    QString hata;
    if (motor == KxMotor::SQLite) {
        // Written as a plain rollback-journal file: the ".bak" stays one self-contained file.
        hata = sqliteKopyala(canli, bak, "DELETE");
    } else {
        hata = pgCalistir(QStringLiteral("pg_dump"), sunucu,
                          {QStringLiteral("--format=custom"), QStringLiteral("--file=") + bak,
                           QStringLiteral("--dbname=") + sunucu.veritabani})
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
}

// The mark a loaded copy of this shop's backup carries on the server, set by the restore that made it.
void geciciyiIsaretle(const QString &baglanti, const QString &veritabani, const QString &gecici)
{
    sunucuKomutu(baglanti, QStringLiteral("COMMENT ON DATABASE ") + kxTanimlayiciTirnakla(gecici) +
                               QStringLiteral(" IS '") + kxGeciciVeritabaniIsareti(veritabani) +
                               QLatin1Char('\''));
}

// In the worker: what the server's scripts make, made again on the loaded copy where it is missing.
QString sunucuNesneleriKur(const KxBaglantiAyari &ayar, const QList<QStringList> &nesneler)
{
    const QString ad = QStringLiteral("kxNesneKurulumu_") + QUuid::createUuid().toString(QUuid::Id128);
    QString hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(ayar.surucu, ad);
        kxBaglantiAyariUygula(db, ayar);
        if (!db.open()) {
            hata = db.lastError().text();
        } else {
            int surum = 0;
            {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT MAX(VersionNumber) FROM tblZEVUpdates")) && q.next())
                    surum = q.value(0).toInt();
            }
            for (const QString &komut : surumNesneleri(nesneler, surum)) {
                QSqlQuery q(db);
                if (!q.exec(komut)) {
                    hata = QStringLiteral("\"%1\" yedekte yeniden kurulamadı: %2")
                               .arg(nesneAdi(komut), q.lastError().text());
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(ad);
    return hata;
}

// Loads the archive into a new, marked database beside the live one, checks it there and makes what
// the scripts make; returns its name. On failure the new database is gone again and KxHata says why;
// the live one is never touched.
QString sunucuyaYukle(const QString &baglanti, const QString &veritabani, const QString &r)
{
    const QString gecici = kxGeciciVeritabaniAdi(veritabani);
    // The Turkish ICU locale stands for the collation the restored database gets.
    sunucuKomutu(baglanti, QStringLiteral("CREATE DATABASE ") + kxTanimlayiciTirnakla(gecici) +
                               QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                              "ICU_LOCALE 'tr-TR'"));
    try {
        geciciyiIsaretle(baglanti, veritabani, gecici);
        const KxBaglantiAyari ayar = sunucuAyari(gecici, kxWindowsDogrulama());
        const QList<QStringList> nesneler = betikNesneleri(KxMotor::PostgreSQL);
        PgSonuc s;
        QString kurulum;
        kxArkaplandaCalistir([&] {
            s = pgCalistir(QStringLiteral("pg_restore"), ayar,
                           {QStringLiteral("--dbname=") + gecici, QStringLiteral("--no-owner"),
                            QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), r});
            if (s.tamam)
                kurulum = sunucuNesneleriKur(ayar, nesneler);
        });
        if (!s.tamam)
            throw KxHata(QStringLiteral("Dosya bir veritabanı yedeği değil ya da eksik: ") + s.hata);
        programVeritabaniDenetle(ayar);
        if (!kurulum.isEmpty())
            throw KxHata(kurulum);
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

namespace {

void sikistir(const QString &dosyaTanimi, const QString &arsivAdi)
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
}

} // namespace

bool kxDosyaSikistir(const QString &dosyaTanimi, const QString &arsivAdi)
{
    if (!ekranIpliginde()) {
        sikistir(dosyaTanimi, arsivAdi);
        return true;
    }
    // On the screen's thread: the work goes to a worker with the program held still.
    const KxBeklemeOturumu oturum(QStringLiteral("\"%1\" Dosya(lar) sıkıştırılıyor.").arg(dosyaTanimi));
    kxArkaplandaCalistir([&] { sikistir(dosyaTanimi, arsivAdi); });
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
// the restore refuses later. The empty text when it is sound; otherwise what to do first, the engine's
// lines after it.
QString canliVeritabaniniDenetle(const QString &dosya)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READONLY, hata);
    if (!h)
        return hata;
    const QString neden = sqliteButunluk(h.get());
    return neden.isEmpty() ? QString()
                           : QStringLiteral("Veritabanı bozuk: ") + kxBozukVeritabaniOnerisi() +
                                 QStringLiteral("\r\n\r\n") + kxSatirlariKisalt(neden);
}

QString yedeklenemedi(const QString &veritabani)
{
    return QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(veritabani);
}

// The backup; butunlukDenetle asks for the check above. alt receives the subfolder. The copy and the
// zips are made in a working folder by a worker and moved into the backup folder only when whole.
bool yedekle(const QString &baglanti, const QString &veritabani, const QString &klasor, const QString &onEk,
             bool sessiz, bool butunlukDenetle, QString &alt)
{
    bool sonuc = false;
    bool gosterildi = false; // the failure's message
    // The name becomes a folder and a file name: a refused one stops here like a failed backup.
    const bool adGecerli = kxVeritabaniAdiGecerli(veritabani);
    alt = kxYedekAltKlasoru(klasor, adGecerli ? veritabani : QString()) + QLatin1Char('/');
    if (adGecerli) {
        kxKlasorHazirla(alt);
        QFile::setPermissions(alt, kSahibinKlasoru);
    }
    // A second backup within the same second takes the next free stamp: no set is mixed with another.
    QDateTime zaman = QDateTime::currentDateTime();
    QString s;
    for (;;) {
        s = zaman.toString(QStringLiteral("yyyyMMdd_HHmmss"));
        if (QDir(alt).entryList({onEk + s + QStringLiteral("_*")}, QDir::Files).isEmpty() || !adGecerli)
            break;
        zaman = zaman.addSecs(1);
    }

    const KxBeklemeOturumu oturum(
        QStringLiteral("\"%1\" Veritabanınız \"%2\" klasörüne yedekleniyor...").arg(veritabani, alt));

    if (!kxVeritabaninaBaglan(baglanti, kxSunucuAdi(), kMaster, kxSQLKullanici(), kxSQLSifre(),
                              kxBagliWindowsDogrulama(), kxLocalDb())) {
        beklemeNotu(QStringLiteral("Bağlantı bilgileri hatalı, \"master\" veritabanına bağlanılamadı !"));
    } else {
        const QString bakAdi = onEk + s + QLatin1Char('_') + veritabani + QStringLiteral(".bak");
        QString hata;
        if (!adGecerli) {
            try {
                kxVeritabaniAdiDenetle(veritabani);
            } catch (const KxHata &h) {
                hata = h.mesaj();
            }
        } else {
            // Everything the worker needs is read here, on the screen's thread.
            const KxMotor motor = kxMotor(baglanti);
            const QString canli = kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf");
            const KxBaglantiAyari sunucu = motor == KxMotor::PostgreSQL
                                               ? sunucuAyari(veritabani, kxBagliWindowsDogrulama())
                                               : KxBaglantiAyari();
            const QString raporlar = kxRaporKlasoru() + QStringLiteral("*.*");
            const QString resimler = kxResimKlasoru() + QStringLiteral("*.*");
            const CalismaKlasoru w(QStringLiteral("Yedekleme"));
            const QString bak = w.yol() + bakAdi;
            const QStringList zipler = {onEk + s + QStringLiteral("_Reports.zip"),
                                        onEk + s + QStringLiteral("_Pictures.zip"),
                                        onEk + s + QLatin1Char('_') + veritabani + QStringLiteral(".zip")};
            kxArkaplandaCalistir([&] {
                if (butunlukDenetle && motor == KxMotor::SQLite)
                    hata = canliVeritabaniniDenetle(canli);
                if (hata.isEmpty())
                    hata = yedekAl(motor, canli, sunucu, bak);
                if (!hata.isEmpty())
                    return;
                QFile::setPermissions(bak, kSahibinDosyasi);
                kxGeriYuklemeAdimi(QStringLiteral("yedekYazildi"));
                try {
                    sikistir(raporlar, w.yol() + zipler.at(0));
                    sikistir(resimler, w.yol() + zipler.at(1));
                    kxGeriYuklemeAdimi(QStringLiteral("yedekSikistiriliyor"));
                    sikistir(bak, w.yol() + zipler.at(2));
                    // The database's own zip last: a set without it is no backup to choose.
                    for (const QString &zip : zipler)
                        yerineTasi(w.yol() + zip, alt + zip);
                    sonuc = true;
                } catch (const KxHata &h) {
                    for (const QString &zip : zipler) {
                        if (QFileInfo(alt + zip).isFile())
                            QFile::remove(alt + zip);
                    }
                    // The .bak is the backup itself: it goes where the backups are.
                    try {
                        yerineTasi(bak, alt + bakAdi);
                    } catch (const KxHata &) {
                        // The zip's failure is the one to report; the working copy goes at the end.
                    }
                    hata = QStringLiteral("Yedek sıkıştırılamadı, \"%1\" dosyası yerinde bırakıldı.\r\n")
                               .arg(alt + bakAdi) +
                           h.mesaj();
                }
            });
        }
        if (!hata.isEmpty()) {
            // Shown at once even in silent mode, and only once: the sentence first, the reason after it.
            kxHataLogYaz(hata, kBackup, QStringLiteral("HATA"));
            kxSonHataAta(hata);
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
    return sonuc;
}

// The restore's note for the next sign-in on the embedded engine: the live database's schema counter
// before the swap. The swap's copy changes it, so a sign-in after a cut tells which data the file holds.
int sqliteSemaSayaci(const QString &dosya)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READONLY, hata);
    if (!h)
        return -1;
    sqlite3_stmt *st = nullptr;
    int sayac = -1;
    if (sqlite3_prepare_v2(h.get(), "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        sayac = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return sayac;
}

int canliSayfaBoyutu(const QString &dosya)
{
    QString hata;
    const SqliteTutamaci h = sqliteAc(dosya, SQLITE_OPEN_READONLY, hata);
    return h ? sqliteSayfaBoyutu(h.get()) : 0;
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
    bool kapandi = false;  // the live database's connection was closed
    QString isaretDosyasi; // the embedded engine's note of a restore under way
    QString hata;
    // From here to the end no input reaches the program: nothing is sold between the backup of the
    // live database and its replacement.
    const KxBeklemeOturumu oturum(
        QStringLiteral("\"%1\" yedek dosyası denetleniyor...").arg(QFileInfo(dosya).fileName()));
    try {
        kxVeritabaniAdiDenetle(veritabani);
        // The restore works on its own copy, so the chosen file is never touched; the copy goes with
        // its working folder, whatever the outcome.
        const CalismaKlasoru w(QStringLiteral("GeriYukleme"));
        const QString r = w.yol() + QStringLiteral("Restore.bak");
        {
            QString kopyaHatasi;
            kxArkaplandaCalistir([&] {
                QFile kaynak(dosya);
                if (!kaynak.copy(r))
                    kopyaHatasi = kaynak.errorString();
            });
            if (!kopyaHatasi.isEmpty())
                throw KxHata(
                    QStringLiteral("\"%1\" yedek dosyası kopyalanamadı: %2").arg(dosya, kopyaHatasi));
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
        const QString canli = kxVeritabaniYolu() + veritabani + QStringLiteral(".mdf");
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
        QString gecici;
        try {
            kxArkaplandaCalistir([&] { zipDegilDenetle(r); });
            if (sqlite) {
                const int sayfa = canliSayfaBoyutu(canli);
                const QList<QStringList> nesneler = betikNesneleri(KxMotor::SQLite);
                QString kurulum;
                kxArkaplandaCalistir([&] {
                    sqliteYedeginiHazirla(r, sayfa);
                    kurulum = sqliteNesneleriKur(r, nesneler);
                });
                programVeritabaniDenetle(sqliteDenetimAyari(r));
                if (!kurulum.isEmpty())
                    throw KxHata(kurulum);
            } else {
                gecici = sunucuyaYukle(baglanti, veritabani, r);
            }
        } catch (const KxHata &h) {
            throw KxHata(QStringLiteral("\"%1\" geri yüklenebilecek bir yedek değil.\r\n").arg(dosya) +
                         h.mesaj());
        }
        if (sqlite)
            isaretDosyasi = kxGeriYuklemeIsaretiYaz(veritabani, sqliteSemaSayaci(canli));
        kxGeriYuklemeAdimi(QStringLiteral("denetlendi"));

        // 2. The live database's own backup, always; without it nothing is replaced. The till's own
        // connection is closed first, so nothing it stores can fall between the backup and the swap.
        // A damaged live database is kept as it is rather than refused.
        kapandi = true;
        KxArkaPlanSorgusu::hepsininBaglantisiniBirak();
        baglantiyiKapat(kxAnaDBAdi);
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
        if (sqlite) {
            QString h;
            kxArkaplandaCalistir([&] {
                h = sqliteKopyala(r, canli, "WAL",
                                  [] { kxGeriYuklemeAdimi(QStringLiteral("yerDegistiriliyor")); });
            });
            if (!h.isEmpty())
                throw KxHata(QStringLiteral("Yedek veritabanının yerine konamadı; veritabanı geri yükleme "
                                            "öncesindeki hâliyle duruyor.\r\n") +
                             h);
            kxGeriYuklemeAdimi(QStringLiteral("yerineKondu"));
        } else {
            // A search started by a timer meanwhile may have opened a connection again: the server
            // renames no database that this program itself still holds.
            KxArkaPlanSorgusu::hepsininBaglantisiniBirak();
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
    if (!isaretDosyasi.isEmpty())
        QFile::remove(isaretDosyasi);
    // Refused, or failed before anything was replaced: the till goes on where it was. Only when its
    // connection cannot be opened again does it start anew at its sign-in.
    if (kapandi && !sonuc)
        kxAnaBaglantiyiYenidenAc();
    if (sonuc)
        baglantiyiKapat(baglanti);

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
