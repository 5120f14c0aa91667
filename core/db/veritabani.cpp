#include "core/db/veritabani.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/geriyukleme.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/sqlyardimci.h"
#include "core/settings/ayarlar.h"
#include "core/settings/hatalog.h"
#include "core/settings/klasorler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <optional>

namespace {

const QString kMaster = QStringLiteral("master");

struct Durum
{
    QString sunucu;
    QString veritabani;
    std::optional<QString> sqlKullanici; // unset: the setting's default
    std::optional<QString> sqlSifre;
    bool windowsDogrulama = true;
    bool localDb = false;
    bool bagliWindowsDogrulama = false;
    QString yol;
    QString veriDosyasi;
    QString logAdi;
    QString logDosyasi;
    QHash<QString, KxMotor> motorlar;
    QHash<QString, KxBaglantiAyari> ayarlar;  // what each connection was last opened with
    QSet<QString> kopanlar;                   // connections lost, opened again at their next use
    std::unique_ptr<QLockFile> calismaKilidi; // the run's mark beside the embedded database
    QString bozukluk;                         // the main database's damage found at sign-in
};

Durum &durum()
{
    static Durum d;
    return d;
}

QString veriDosyasiYolu(const QString &veritabani)
{
    return kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf");
}

QString sqliteUri(const QString &dosya, const char *kip)
{
    return QUrl::fromLocalFile(dosya).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=") +
           QLatin1String(kip);
}

// "host", "host:port", "/socket/folder" or "/socket/folder:port".
void sunucuCoz(const QString &metin, QString &sunucu, int &port)
{
    sunucu = metin.trimmed();
    port = -1;
    const qsizetype iki = sunucu.lastIndexOf(QLatin1Char(':'));
    if (iki < 0 || iki < sunucu.lastIndexOf(QLatin1Char('/')) || sunucu.endsWith(QLatin1Char(']')))
        return;
    bool tamam = false;
    const int p = sunucu.mid(iki + 1).toInt(&tamam);
    if (!tamam || p <= 0 || p > 65535)
        return;
    port = p;
    sunucu.truncate(iki);
    if (sunucu.startsWith(QLatin1Char('[')) && sunucu.endsWith(QLatin1Char(']')))
        sunucu = sunucu.mid(1, sunucu.size() - 2);
}

QString calismaKilidiYolu(const QString &kimlik)
{
    return kxVeritabaniKlasoru() + QStringLiteral("Oturumlar/") + kimlik + QStringLiteral(".lock");
}

// Other runs sharing the embedded database see this one running by its lock file.
void calismaKilidiniAl()
{
    Durum &d = durum();
    const QString yol = calismaKilidiYolu(kxCalismaKimligi());
    if (d.calismaKilidi && d.calismaKilidi->fileName() == yol && d.calismaKilidi->isLocked())
        return;
    QDir().mkpath(QFileInfo(yol).absolutePath());
    auto kilit = std::make_unique<QLockFile>(yol);
    kilit->setStaleLockTime(0);
    if (!kilit->tryLock(0)) {
        // The sign-in goes on; the run's holds then look gone to a till of the same name.
        const QString metin = QStringLiteral("Kasa oturum dosyası oluşturulamadı: %1").arg(yol);
        kxSonHataAta(metin);
        kxHataLogYaz(metin, QStringLiteral("Oturum"), QStringLiteral("HATA"));
    }
    d.calismaKilidi = std::move(kilit);
}

} // namespace

const QString &kxCalismaKimligi()
{
    static const QString kimlik = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return kimlik;
}

bool kxCalismaCanli(const QString &kimlik)
{
    if (kimlik == kxCalismaKimligi())
        return true;
    // Only an identity this program made names a file or a connection.
    const QUuid uuid = QUuid::fromString(kimlik);
    if (uuid.isNull() || uuid.toString(QUuid::WithoutBraces) != kimlik)
        return false;
    if (kxAnaMotor() == KxMotor::PostgreSQL) {
        KxSorgu s(nullptr, kxAnaDBAdi);
        return kxSQLDegerlerleAc(
            s, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = :Ad"),
            {QString(QStringLiteral("KNSatis ") + kimlik)});
    }
    const QString yol = calismaKilidiYolu(kimlik);
    if (!QFileInfo::exists(yol))
        return false;
    QLockFile kilit(yol);
    kilit.setStaleLockTime(0);
    // A lock file left by a run that went down is stale: taking it proves the run gone (and removes it).
    if (kilit.tryLock(0)) {
        kilit.unlock();
        return false;
    }
    return kilit.error() == QLockFile::LockFailedError;
}

void kxBaglantiAyariUygula(QSqlDatabase &db, const KxBaglantiAyari &ayar)
{
    db.setDatabaseName(ayar.veritabani);
    db.setHostName(ayar.sunucu);
    db.setPort(ayar.port);
    db.setUserName(ayar.kullanici);
    db.setPassword(ayar.sifre);
    db.setConnectOptions(ayar.secenekler);
}

namespace {

void baglantiyiAc(const QString &baglanti, const KxBaglantiAyari &ayar)
{
    KxSorgu::hazirlananlariBirak(baglanti);
    if (QSqlDatabase::contains(baglanti)) {
        QSqlDatabase eski = QSqlDatabase::database(baglanti, false);
        eski.close();
        const bool ayniSurucu = eski.driverName() == ayar.surucu;
        eski = QSqlDatabase();
        if (!ayniSurucu)
            QSqlDatabase::removeDatabase(baglanti);
    }
    QSqlDatabase db = QSqlDatabase::contains(baglanti) ? QSqlDatabase::database(baglanti, false)
                                                       : QSqlDatabase::addDatabase(ayar.surucu, baglanti);
    if (!db.isValid())
        throw KxHata(QStringLiteral("Veritabanı sürücüsü yüklenemedi: %1").arg(ayar.surucu));
    kxBaglantiAyariUygula(db, ayar);
    if (!db.open())
        throw KxHata(kxSqlHataMetni(db.lastError()));
    try {
        if (ayar.motor == KxMotor::SQLite) {
            kxSQLiteBaglantisiHazirla(db);
        } else {
            // Times are stored without a zone: the session speaks the till's own local time.
            KxSorgu s(nullptr, baglanti);
            s.sqlAta(QStringLiteral("SELECT set_config('TimeZone', :tz, false)"));
            s.parametreAta(0, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
            s.ac();
        }
    } catch (...) {
        db.close();
        throw;
    }
    durum().motorlar.insert(baglanti, ayar.motor);
    durum().ayarlar.insert(baglanti, ayar);
    durum().kopanlar.remove(baglanti);
    if (baglanti == kxAnaDBAdi && ayar.motor == KxMotor::SQLite)
        calismaKilidiniAl();
}

QString koptuMetni(const QString &neden)
{
    // The library's own words come after the Turkish sentences.
    return neden.trimmed().isEmpty()
               ? kxBaglantiKoptuMetni
               : kxBaglantiKoptuMetni + QStringLiteral(":\r\n") + kxSunucuHatasiMetni(neden.trimmed());
}

struct SunucuHatasi
{
    QStringList durumlar; // SQL states, as the driver appends them: "(28P01)"
    QStringList sozler;   // the client library's words, English and the system's Turkish
    QString oneri;
};

// Checked in this order: the first that matches says what to do.
const QList<SunucuHatasi> &sunucuHatalari()
{
    static const QList<SunucuHatasi> hatalar = {
        {{QStringLiteral("28P01")},
         {QStringLiteral("password authentication failed"), QStringLiteral("no password supplied")},
         QStringLiteral("Sunucu kullanıcı adını veya şifreyi kabul etmedi. Sets/Ayarlar.ini dosyasındaki "
                        "KullaniciAdi ve KullaniciSifre değerlerini sunucudaki kullanıcıyla karşılaştırın.")},
        {{},
         {QStringLiteral("Peer authentication failed"), QStringLiteral("Ident authentication failed")},
         QStringLiteral(
             "Sunucuda bu işletim sistemi kullanıcısının adıyla bir kullanıcı yok. Sets/Ayarlar.ini "
             "dosyasına KullaniciAdi ve KullaniciSifre yazın ya da sunucuda bu adla bir kullanıcı "
             "açın.")},
        {{},
         {QStringLiteral("no pg_hba.conf entry")},
         QStringLiteral("Sunucu bu kasadan girişe izin vermiyor. Sunucunun pg_hba.conf dosyasına bu kasanın "
                        "adresi için şifreli giriş satırı ekleyip sunucuya ayarlarını yeniden okutun.")},
        {{},
         {QStringLiteral("permission denied to create database")},
         QStringLiteral("Bu kullanıcının veritabanı oluşturma yetkisi yok. Sunucu yöneticisi kullanıcıya "
                        "CREATEDB yetkisi versin ya da veritabanını kendisi oluşturup sahibi bu kullanıcı "
                        "olsun.")},
        {{QStringLiteral("42501")},
         {QStringLiteral("permission denied"), QStringLiteral("must be owner")},
         QStringLiteral(
             "Bu kullanıcının veritabanı tablolarında yetkisi yok; yönetici sunucuda bu kullanıcıya "
             "veritabanının sahibi olan kullanıcının yetkilerini versin: sudo -u postgres psql -c "
             "\"GRANT <sahibi> TO <kullanıcı>\" -c \"ALTER ROLE <kullanıcı> SET role TO <sahibi>\" "
             "(ya da Sets/Ayarlar.ini dosyasındaki KullaniciAdi ve KullaniciSifre sahibi olan "
             "kullanıcı olsun).")},
        {{QStringLiteral("3D000")},
         {QStringLiteral("FATAL:  database \"")},
         QStringLiteral("Sunucuda bu adla bir veritabanı yok. \"Veritabanı\" kutusundaki adı kontrol edip "
                        "yeniden giriş yapın; giriş, eksik veritabanını sorarak oluşturur.")},
        {{QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03")},
         {QStringLiteral("server closed the connection"), QStringLiteral("terminating connection"),
          QStringLiteral("connection to server was lost"), QStringLiteral("no connection to the server"),
          QStringLiteral("the database system is shutting down"),
          QStringLiteral("the database system is starting up"), QStringLiteral("Connection reset by peer"),
          QStringLiteral("Bağlantı karşıdan kesildi"), QStringLiteral("EOF detected")},
         QStringLiteral("Sunucu bağlantıyı kapattı (durdurulmuş ya da yeniden başlıyor olabilir). Sunucunun "
                        "çalıştığını ve ağ bağlantısını kontrol edip işlemi yeniden deneyin.")},
        {{},
         {QStringLiteral("Connection refused"), QStringLiteral("Bağlantı reddedildi"),
          QStringLiteral("No such file or directory"), QStringLiteral("Böyle bir dosya ya da dizin yok"),
          QStringLiteral("could not translate host name"), QStringLiteral("timeout expired"),
          QStringLiteral("Connection timed out"), QStringLiteral("Bağlantıda zaman aşımı"),
          QStringLiteral("No route to host"), QStringLiteral("Makinaya ağ üzerinden yol yok"),
          QStringLiteral("Network is unreachable"), QStringLiteral("Ağ erişilebilir durumda değil")},
         QStringLiteral("Veritabanı sunucusuna ulaşılamadı. Sunucunun açık ve PostgreSQL hizmetinin çalışır "
                        "olduğunu, \"Sunucu Adı\" kutusundaki adresi ve portu kontrol edin.")},
    };
    return hatalar;
}

} // namespace

QString kxSunucuHatasiOnerisi(const QString &sunucuMetni)
{
    for (const SunucuHatasi &h : sunucuHatalari()) {
        for (const QString &durum : h.durumlar) {
            if (sunucuMetni.contains(QLatin1Char('(') + durum + QLatin1Char(')')))
                return h.oneri;
        }
        for (const QString &soz : h.sozler) {
            if (sunucuMetni.contains(soz, Qt::CaseInsensitive))
                return h.oneri;
        }
    }
    return {};
}

QString kxSqlHataMetni(const QSqlError &hata)
{
    QString metin = (hata.databaseText().isEmpty() ? hata.text() : hata.databaseText()).trimmed();
    // The driver appends the SQL state in brackets, empty when the server sent none (a lost connection).
    if (metin.endsWith(QLatin1String("()")))
        metin.chop(2);
    return metin.trimmed();
}

QString kxSunucuHatasiMetni(const QString &sunucuMetni)
{
    const QString oneri = kxSunucuHatasiOnerisi(sunucuMetni);
    return oneri.isEmpty() ? sunucuMetni : oneri + QStringLiteral("\r\n") + sunucuMetni;
}

pg_conn *kxPgTutamaci(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The driver names the handle by libpq's struct ("pg_conn*").
    if (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<pg_conn *const *>(v.constData());
}

bool kxBaglantiKoptuMu(const QSqlDatabase &db, const QSqlError &hata)
{
    const QVariant tutamac = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() == QLatin1String("QPSQL")) {
        // The driver names the handle by libpq's struct ("pg_conn*").
        if (qstrcmp(tutamac.typeName(), "pg_conn*") != 0 && qstrcmp(tutamac.typeName(), "PGconn*") != 0)
            return false;
        PGconn *c = *static_cast<PGconn *const *>(tutamac.constData());
        // The server's farewell (shut down, restarting, this session ended by an administrator) comes
        // before the client sees the socket closed.
        return !c || PQstatus(c) == CONNECTION_BAD || hata.nativeErrorCode().startsWith(QLatin1String("57P"));
    }
    // The embedded engine: the file cannot be read or is no database any more.
    bool tamam = false;
    const int kod = hata.nativeErrorCode().toInt(&tamam) & 0xff;
    return tamam &&
           (kod == SQLITE_IOERR || kod == SQLITE_CORRUPT || kod == SQLITE_CANTOPEN || kod == SQLITE_NOTADB);
}

void kxBaglantiKoptu(const QString &baglanti, const QString &neden)
{
    Durum &d = durum();
    // It stays "open" for the program (the till is still signed in); the next statement reopens it.
    if (d.ayarlar.contains(baglanti))
        d.kopanlar.insert(baglanti);
    const QString metin = koptuMetni(neden);
    kxHataLogYaz(metin, QStringLiteral("Bağlantı Koptu"), QStringLiteral("HATA"));
    throw KxHata(metin);
}

void kxBaglantiyiSagla(const QString &baglanti)
{
    Durum &d = durum();
    if (!d.kopanlar.contains(baglanti))
        return;
    // Unmarked while it opens: the opening runs statements of its own on the connection.
    d.kopanlar.remove(baglanti);
    try {
        baglantiyiAc(baglanti, d.ayarlar.value(baglanti));
    } catch (const KxHata &h) {
        d.kopanlar.insert(baglanti);
        const QString metin = koptuMetni(h.mesaj());
        kxSonHataAta(metin);
        throw KxHata(metin);
    }
}

bool kxBaglantiKoptuIsaretli(const QString &baglanti)
{
    return durum().kopanlar.contains(baglanti);
}

QSqlDatabase kxIslemBaslat(const QString &baglanti)
{
    // Nothing more goes into a file found damaged: it is restored from a backup first.
    if (baglanti == kxAnaDBAdi && !durum().bozukluk.isEmpty())
        throw KxHata(QStringLiteral("Veritabanı bozuk; kayıt yapılmadı.\r\n") + kxBozukVeritabaniOnerisi());
    kxBaglantiyiSagla(baglanti);
    QSqlDatabase db = QSqlDatabase::database(baglanti, false);
    if (!db.isOpen())
        throw KxHata(QStringLiteral("Veritabanı bağlantısı açık değil."));
    if (!db.transaction()) {
        if (kxBaglantiKoptuMu(db, db.lastError()))
            kxBaglantiKoptu(baglanti, db.lastError().text());
        throw KxHata(QStringLiteral("Veritabanı işlemi başlatılamadı:\r\n") + db.lastError().text());
    }
    return db;
}

void kxIslemOnayla(QSqlDatabase &db, const QString &baglanti)
{
    if (db.commit())
        return;
    if (kxBaglantiKoptuMu(db, db.lastError()))
        kxBaglantiKoptu(baglanti, db.lastError().text());
    throw KxHata(QStringLiteral("Veritabanı işlemi kaydedilemedi:\r\n") + db.lastError().text());
}

bool kxAnaBaglantiyiYenidenAc()
{
    const Durum &d = durum();
    if (!d.ayarlar.contains(kxAnaDBAdi))
        return false;
    try {
        baglantiyiAc(kxAnaDBAdi, d.ayarlar.value(kxAnaDBAdi));
        return true;
    } catch (const KxHata &h) {
        kxSonHataAta(kxSunucuHatasiMetni(h.mesaj()));
        kxHataLogYaz(kxSonHata(), QStringLiteral("Bağlandı Sağlanamadı"), QStringLiteral("HATA"));
        return false;
    }
}

bool kxAnaDBAcik()
{
    // A connection lost under a signed-in till still counts: its next statement opens it again.
    return QSqlDatabase::contains(kxAnaDBAdi) &&
           (QSqlDatabase::database(kxAnaDBAdi, false).isOpen() || kxBaglantiKoptuIsaretli(kxAnaDBAdi));
}

const QStringList &kxAyrilmisVeritabaniAdlari()
{
    static const QStringList adlar = {kMaster, QStringLiteral("postgres"), QStringLiteral("template0"),
                                      QStringLiteral("template1")};
    return adlar;
}

const QStringList &kxAyrilmisVeritabaniOnEkleri()
{
    static const QStringList onEkler = {QStringLiteral("kxgy_"), QStringLiteral("kxeski_")};
    return onEkler;
}

namespace {

// A name that may reach SQL and a file path: the shop's, or one of the program's own work.
bool adBicimiGecerli(const QString &ad)
{
    if (ad.isEmpty() || ad.toUtf8().size() > 63)
        return false;
    // The engines' own "master" stands for the server's maintenance database (an in-memory one on the
    // embedded engine), and the server keeps its own and its templates under the other names: a shop's
    // data under one of them would be lost, or copied into every database made on that server later.
    for (const QString &ayrilmis : kxAyrilmisVeritabaniAdlari()) {
        if (ad.compare(ayrilmis, Qt::CaseInsensitive) == 0)
            return false;
    }
    for (const QChar c : ad) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

bool programinAdi(const QString &ad)
{
    for (const QString &onEk : kxAyrilmisVeritabaniOnEkleri()) {
        if (ad.startsWith(onEk, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool kxVeritabaniAdiGecerli(const QString &ad)
{
    // The restore names its own databases so: a shop's database never takes such a name.
    return adBicimiGecerli(ad) && !programinAdi(ad);
}

void kxVeritabaniAdiDenetle(const QString &ad)
{
    if (!kxVeritabaniAdiGecerli(ad))
        throw KxHata(
            QStringLiteral("Geçersiz veritabanı adı: \"%1\"\r\nVeritabanı adı yalnızca harf, rakam ve "
                           "\"_\" içerebilir (en çok 63 karakter), %2 olamaz ve %3 ile başlayamaz (bu "
                           "adları program kendi işleri için kullanır).")
                .arg(ad,
                     QLatin1Char('"') + kxAyrilmisVeritabaniAdlari().join(QStringLiteral("\", \"")) +
                         QLatin1Char('"'),
                     QLatin1Char('"') + kxAyrilmisVeritabaniOnEkleri().join(QStringLiteral("\", \"")) +
                         QLatin1Char('"')));
}

QString kxTanimlayiciTirnakla(const QString &ad)
{
    QString s = ad;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

KxBaglantiAyari kxBaglantiAyariHazirla(const QString &sunucu, const QString &veritabani,
                                       const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                                       bool localDb)
{
    // The exact text "master" is the program's own way to reach the maintenance database; a restore
    // reaches its own databases by their names.
    if (veritabani != kMaster && !(programinAdi(veritabani) && adBicimiGecerli(veritabani)))
        kxVeritabaniAdiDenetle(veritabani);
    KxBaglantiAyari a;
    if (localDb) {
        a.motor = KxMotor::SQLite;
        a.surucu = QStringLiteral("QSQLITE");
        if (veritabani == kMaster) {
            a.veritabani = QStringLiteral(":memory:");
        } else {
            // "rw": a missing file is an error, as a missing database is on a server.
            a.veritabani = sqliteUri(veriDosyasiYolu(veritabani), "rw");
            a.secenekler = QStringLiteral("QSQLITE_OPEN_URI");
        }
        return a;
    }
    a.motor = KxMotor::PostgreSQL;
    a.surucu = QStringLiteral("QPSQL");
    a.veritabani = veritabani == kMaster ? QStringLiteral("postgres") : veritabani;
    sunucuCoz(sunucu, a.sunucu, a.port);
    a.parolaDogrulama = !windowsDogrulama;
    if (a.parolaDogrulama) {
        a.kullanici = kullanici;
        a.sifre = sifre;
    }
    // The run's identity tells other tills this run still holds what it took.
    a.secenekler = QStringLiteral("connect_timeout=10;application_name='KNSatis ") + kxCalismaKimligi() +
                   QStringLiteral("'");
    return a;
}

bool kxVeritabaninaBaglan(const QString &baglanti, const QString &sunucu, const QString &veritabani,
                          const QString &kullanici, const QString &sifre, bool windowsDogrulama, bool localDb,
                          QString *pencereMetni)
{
    try {
        if (baglanti == kxAnaDBAdi)
            kxVeritabaniAdiDenetle(veritabani);
        const KxBaglantiAyari ayar =
            kxBaglantiAyariHazirla(sunucu, veritabani, kullanici, sifre, windowsDogrulama, localDb);
        baglantiyiAc(baglanti, ayar);
        if (baglanti == kxAnaDBAdi) {
            Durum &d = durum();
            d.sunucu = sunucu;
            d.veritabani = veritabani;
            if (!windowsDogrulama) {
                d.sqlKullanici = kullanici;
                d.sqlSifre = sifre;
            }
            d.bagliWindowsDogrulama = windowsDogrulama;
        }
        return true;
    } catch (const KxHata &h) {
        // What to do comes first; without a known cause, the general advice.
        const QString metin = kxSunucuHatasiMetni(h.mesaj());
        const QString pencere =
            QStringLiteral("Bağlantı sağlanamadı ! ") +
            (metin == h.mesaj() ? QStringLiteral("Lütfen bilgilerin doğruluğunu kontrol edin.\r\n")
                                : QString()) +
            metin;
        if (pencereMetni)
            *pencereMetni = pencere;
        else
            kxMesajFormu(pencere, 0, QString(), 4);
        kxSonHataAta(metin);
        kxHataLogYaz(metin, QStringLiteral("Bağlandı Sağlanamadı"), QStringLiteral("HATA"));
        return false;
    }
}

void kxVeritabaniParametreleriAyarla(const QString &sunucu, const QString &veritabani,
                                     const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                                     bool localDb)
{
    Durum &d = durum();
    d.sunucu = sunucu;
    d.veritabani = veritabani;
    d.localDb = localDb;
    if (!windowsDogrulama || localDb) {
        d.sqlKullanici = kullanici;
        d.sqlSifre = sifre;
    }
    d.windowsDogrulama = windowsDogrulama;
    d.logAdi = veritabani + QStringLiteral("_log");
    d.yol = kxVeritabaniKlasoru();
    d.veriDosyasi = d.yol + veritabani + QStringLiteral(".mdf");
    d.logDosyasi = d.yol + veritabani + QStringLiteral("_log") + QStringLiteral(".ldf");
}

bool kxVeritabaniKontrolEt(const QString &baglanti, const QString &sunucu, const QString &veritabani,
                           const QString &kullanici, const QString &sifre, bool windowsDogrulama,
                           bool localDb, QString &hataMetni)
{
    hataMetni.clear();
    try {
        kxVeritabaniParametreleriAyarla(sunucu, veritabani, kullanici, sifre, windowsDogrulama, localDb);
        // Checked before any connection: the name ends up in SQL and in a file path.
        kxVeritabaniAdiDenetle(veritabani);
        KxSorgu sorgu(nullptr, baglanti);
        // The sign-in shows the one window that says why; the connection's own would say it twice.
        QString baglantiHatasi;
        if (!kxVeritabaninaBaglan(baglanti, sunucu, kMaster, kullanici, sifre, windowsDogrulama, localDb,
                                  &baglantiHatasi)) {
            hataMetni = baglantiHatasi;
            return false;
        }
        // A restore cut short is finished or undone before anything is asked, and the user is told.
        const QString yarimKalan = kxYarimKalanGeriYuklemeleriToparla(baglanti, veritabani);
        if (!yarimKalan.isEmpty())
            kxMesaj(yarimKalan, QString(), nullptr, 4);
        durum().bozukluk.clear();
        const bool var = localDb ? QFileInfo::exists(kxVeriDosyasi())
                                 : kxSQLDegerlerleAc(sorgu,
                                                     QStringLiteral("SELECT datname FROM pg_database "
                                                                    "WHERE datname = :name"),
                                                     {veritabani});
        if (var && localDb) {
            const QString neden = kxHizliButunlukDenetimi(kxVeriDosyasi());
            if (!neden.isEmpty()) {
                // Said before anything is stored: what to do first, the engine's own lines below.
                durum().bozukluk = neden;
                const QString metin = QStringLiteral("\"%1\" veritabanı bozuk.\r\n").arg(veritabani) +
                                      kxBozukVeritabaniOnerisi() + QStringLiteral("\r\n\r\n") +
                                      kxSatirlariKisalt(neden);
                kxHataLogYaz(metin, QStringLiteral("Veritabanı Bozuk"), QStringLiteral("HATA"));
                kxMesaj(metin, QStringLiteral("Veritabanı Bozuk"), nullptr, 3);
            }
        }
        if (var)
            return true;
        kxSoru(QStringLiteral("Veritabanı bulunamadı !\r\nBoş veritabanı oluşturmak istermisiniz ?"), true,
               6);
        if (localDb) {
            // Creating the file is the embedded engine's CREATE DATABASE; WAL is a lasting property of
            // the file, so it is set here once.
            const QString ad = QStringLiteral("kxOlustur_") + QUuid::createUuid().toString(QUuid::Id128);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
                db.setDatabaseName(sqliteUri(kxVeriDosyasi(), "rwc"));
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
                QString hata;
                if (!db.open()) {
                    hata = kxSqlHataMetni(db.lastError());
                } else {
                    try {
                        kxSQLiteBaglantisiHazirla(db);
                    } catch (const KxHata &h) {
                        hata = h.mesaj();
                    }
                    db.close();
                }
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(ad);
                if (!hata.isEmpty())
                    throw KxHata(hata);
            }
        } else {
            // The Turkish ICU locale gives UPPER, LOWER and ILIKE the Turkish case rules.
            sorgu.sqlAta(QStringLiteral("CREATE DATABASE ") + kxTanimlayiciTirnakla(veritabani) +
                         QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                        "ICU_LOCALE 'tr-TR'"));
            try {
                sorgu.calistir();
            } catch (const KxHata &h) {
                // Another till created it at the same moment: both go on with the one database.
                if (!kxSQLDegerlerleAc(
                        sorgu, QStringLiteral("SELECT datname FROM pg_database WHERE datname = :name"),
                        {veritabani}))
                    throw KxHata(kxSunucuHatasiMetni(h.mesaj()));
            }
        }
        return true;
    } catch (const SessizIptal &) {
        hataMetni = QStringLiteral("\"%1\" veritabanı oluşturulmadı; giriş durduruldu.").arg(veritabani);
    } catch (const KxHata &h) {
        hataMetni = h.mesaj();
    }
    kxSonHataAta(hataMetni);
    return false;
}

KxMotor kxMotor(const QString &baglanti)
{
    return durum().motorlar.value(baglanti, KxMotor::SQLite);
}

KxMotor kxAnaMotor()
{
    return kxMotor(kxAnaDBAdi);
}

QString kxSunucuAdi()
{
    return durum().sunucu;
}

QString kxVeritabaniAdi()
{
    return durum().veritabani;
}

QString kxSQLKullanici()
{
    const auto &k = durum().sqlKullanici;
    return k ? *k : kxAyarOku(QStringLiteral("kxSQLKullanici"), QStringLiteral("sa"));
}

QString kxSQLSifre()
{
    const auto &s = durum().sqlSifre;
    return s ? *s : kxAyarOku(QStringLiteral("kxSQLSifre"), QStringLiteral("03852"));
}

bool kxWindowsDogrulama()
{
    return durum().windowsDogrulama;
}

bool kxLocalDb()
{
    return durum().localDb;
}

bool kxBagliWindowsDogrulama()
{
    return durum().bagliWindowsDogrulama;
}

QString kxVeritabaniYolu()
{
    return durum().yol;
}

QString kxVeriDosyasi()
{
    return durum().veriDosyasi;
}

QString kxLogAdi()
{
    return durum().logAdi;
}

QString kxLogDosyasi()
{
    return durum().logDosyasi;
}

void kxBaglantiDurumunuSifirla()
{
    durum() = Durum();
}

namespace {

// The tables a sale, a hold and its lines are written into.
constexpr const char *kSatisTablolari[] = {"tblEvraklar", "tblEvrakHareketleri"};
// The check stops here whatever it has reached: sign-in waits no longer on a very large file.
constexpr int kDenetimSuresiMs = 800;

QStringList pragmaSatirlari(sqlite3 *h, const QByteArray &sql, int &rc)
{
    QStringList satirlar;
    sqlite3_stmt *st = nullptr;
    rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            satirlar << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return satirlar;
}

} // namespace

QString kxHizliButunlukDenetimi(const QString &dosya)
{
    // The header: the file is a database and no shorter than its header says.
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    const QByteArray baslik = f.read(100);
    if (baslik.size() < 100 || !baslik.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("Dosyanın başlığı bir SQLite veritabanınınki değil.");
    const auto oku32 = [&](int i) {
        return quint32(quint8(baslik[i])) << 24 | quint32(quint8(baslik[i + 1])) << 16 |
               quint32(quint8(baslik[i + 2])) << 8 | quint32(quint8(baslik[i + 3]));
    };
    const quint32 ham = quint32(quint8(baslik[16])) << 8 | quint8(baslik[17]);
    const quint32 sayfa = ham == 1 ? 65536 : ham;
    if (sayfa < 512 || (sayfa & (sayfa - 1)) != 0)
        return QStringLiteral("Dosyanın başlığındaki sayfa boyutu geçersiz (%1).").arg(ham);
    // The page count in the header counts only while its "valid for" matches the change counter.
    const quint32 sayfaSayisi = oku32(28);
    if (oku32(24) == oku32(92) && sayfaSayisi > 0 && qint64(sayfaSayisi) * sayfa > f.size() &&
        !QFileInfo::exists(dosya + QStringLiteral("-wal")))
        return QStringLiteral("Dosya kesik: başlığa göre %1 bayt olmalı, %2 bayt.")
            .arg(qint64(sayfaSayisi) * sayfa)
            .arg(f.size());
    f.close();

    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dosya).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        const QString neden = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("açılamadı");
        sqlite3_close_v2(h);
        return neden;
    }
    sqlite3_busy_timeout(h, 2000);
    QElapsedTimer sure;
    sure.start();
    sqlite3_progress_handler(
        h, 10000,
        [](void *s) -> int { return static_cast<QElapsedTimer *>(s)->elapsed() > kDenetimSuresiMs; }, &sure);
    QString neden;
    int rc = SQLITE_OK;
    // The schema reads, and the sales tables with their indexes are whole (a new database has none).
    const QStringList tablolar =
        pragmaSatirlari(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", rc);
    if (rc != SQLITE_DONE)
        neden = QString::fromUtf8(sqlite3_errmsg(h));
    for (const char *tablo : kSatisTablolari) {
        if (!neden.isEmpty() || rc == SQLITE_INTERRUPT)
            break;
        if (!tablolar.contains(QLatin1String(tablo), Qt::CaseInsensitive))
            continue;
        const QStringList satirlar =
            pragmaSatirlari(h, QByteArray("PRAGMA quick_check(") + tablo + QByteArray(")"), rc);
        if (rc == SQLITE_INTERRUPT)
            break;
        if (rc != SQLITE_DONE)
            neden = QString::fromUtf8(sqlite3_errmsg(h));
        else if (satirlar != QStringList{QStringLiteral("ok")})
            neden = satirlar.join(QStringLiteral("\r\n"));
    }
    if (rc == SQLITE_INTERRUPT && neden.isEmpty())
        kxHataLogYaz(QStringLiteral("Veritabanı denetimi süre sınırında bırakıldı: %1").arg(dosya),
                     QStringLiteral("Veritabanı Denetimi"));
    sqlite3_close_v2(h);
    return neden;
}

QString kxBozukVeritabaniOnerisi()
{
    return QStringLiteral("Bu veritabanına satış kaydedilmeyecek. Son yedeği geri yükleyin: Menü › Yedekleme "
                          "İşlemleri › \"Yedekten Geri Yükle\". Yedekler \"%1\" klasöründedir; en yeni "
                          "tarihli zipin içindeki .bak dosyasını çıkarıp onu seçin.")
        .arg(kxYedekKlasoru());
}

QString kxVeritabaniBozuklugu()
{
    return durum().bozukluk;
}

QString kxSatirlariKisalt(const QString &metin, int enCok)
{
    QStringList satirlar = metin.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    if (satirlar.size() <= enCok)
        return satirlar.join(QStringLiteral("\r\n"));
    const qsizetype kalan = satirlar.size() - enCok;
    satirlar.resize(enCok);
    return satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n… (%1 satır daha)").arg(kalan);
}
