#include "core/db/geriyukleme.h"

#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/veritabani.h"
#include "core/settings/hatalog.h"
#include "core/settings/klasorler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

namespace {

const QString kRestore = QStringLiteral("RESTORE DATABASE");
const QString kGeciciOnEki = QStringLiteral("kxgy_");
const QString kEskiOnEki = QStringLiteral("kxeski_");

KxGeriYuklemeKancasi &kanca()
{
    static KxGeriYuklemeKancasi k;
    return k;
}

// The shop's mark: database names are case-sensitive on the server and may be longer than a side
// name can carry, so a digest of the exact name stands for it.
QString isaret(const QString &veritabani)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(veritabani.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

QString isaretliAd(const QString &onEk, const QString &veritabani)
{
    return onEk + isaret(veritabani) + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

void sunucuKomutu(const QString &baglanti, const QString &sql)
{
    KxSorgu s(nullptr, baglanti);
    s.sqlAta(sql);
    s.calistir();
}

void yeniAd(const QString &baglanti, const QString &ad, const QString &yeni)
{
    sunucuKomutu(baglanti, QStringLiteral("ALTER DATABASE ") + kxTanimlayiciTirnakla(ad) +
                               QStringLiteral(" RENAME TO ") + kxTanimlayiciTirnakla(yeni));
}

bool sil(const QString &baglanti, const QString &ad, bool zorla)
{
    try {
        sunucuKomutu(baglanti, QStringLiteral("DROP DATABASE IF EXISTS ") + kxTanimlayiciTirnakla(ad) +
                                   (zorla ? QStringLiteral(" WITH (FORCE)") : QString()));
        return true;
    } catch (const KxHata &h) {
        kxHataLogYaz(QStringLiteral("\"%1\" silinemedi: %2").arg(ad, h.mesaj()), kRestore);
        return false;
    }
}

} // namespace

void kxGeriYuklemeKancasiAta(KxGeriYuklemeKancasi k)
{
    kanca() = std::move(k);
}

void kxGeriYuklemeAdimi(const QString &adim)
{
    if (kanca())
        kanca()(adim);
}

QString kxGeciciVeritabaniAdi(const QString &veritabani)
{
    return isaretliAd(kGeciciOnEki, veritabani);
}

QString kxGeciciVeritabaniIsareti(const QString &veritabani)
{
    return QStringLiteral("KNSatis geri yükleme kopyası: ") + veritabani;
}

QString kxEskiVeritabaniIsareti(const QString &veritabani)
{
    return QStringLiteral("KNSatis geri yükleme öncesi: ") + veritabani;
}

namespace {

QString isaretDosyasi(const QString &veritabani)
{
    return kxVeritabaniKlasoru() + veritabani + QStringLiteral(".geriyukleme");
}

// The schema counter of the embedded file as it opens (a cut copy is rolled back or finished first).
int semaSayaci(const QString &dosya)
{
    sqlite3 *h = nullptr;
    int sayac = -1;
    if (sqlite3_open_v2(QFile::encodeName(dosya).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(h, 5000);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            sayac = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return sayac;
}

// The working folders of backups and restores whose program has ended (its lock is free), and the
// restore copy earlier versions kept in "_Takas".
void calismaKlasorleriniTemizle()
{
    const QDir takas(kxTakasKlasoru());
    for (const QString &ad : takas.entryList({QStringLiteral("Yedekleme_*"), QStringLiteral("GeriYukleme_*")},
                                             QDir::Dirs | QDir::NoDotAndDotDot)) {
        QLockFile kilit(takas.filePath(ad) + QStringLiteral("/kilit"));
        kilit.setStaleLockTime(0);
        if (!kilit.tryLock(0))
            continue;
        kilit.unlock();
        if (!QDir(takas.filePath(ad)).removeRecursively())
            kxHataLogYaz(QStringLiteral("\"%1\" silinemedi.").arg(takas.filePath(ad)), kRestore);
    }
    for (const QString &ad : takas.entryList({QStringLiteral("Restore.bak*")}, QDir::Files))
        QFile::remove(takas.filePath(ad));
}

QString tamamlandiMetni(const QString &veritabani)
{
    return QStringLiteral("Yarıda kalmış bir geri yükleme tamamlandı: \"%1\" veritabanı yedekten geri "
                          "yüklenen verileriyle açılıyor.")
        .arg(veritabani);
}

QString geriAlindiMetni(const QString &veritabani)
{
    return QStringLiteral("Yarıda kalmış bir geri yükleme geri alındı: \"%1\" veritabanı geri yükleme "
                          "öncesindeki verileriyle açılıyor.")
        .arg(veritabani);
}

} // namespace

QString kxGeriYuklemeIsaretiYaz(const QString &veritabani, int semaSayaci)
{
    const QString yol = isaretDosyasi(veritabani);
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(semaSayaci)) < 0 || !f.commit())
        kxHataLogYaz(QStringLiteral("\"%1\" yazılamadı: %2").arg(yol, f.errorString()), kRestore);
    return yol;
}

KxGeriYuklemeKilidi::KxGeriYuklemeKilidi(const QString &masterBaglanti)
    : m_ad(QStringLiteral("kxGeriYuklemeKilidi_") + QUuid::createUuid().toString(QUuid::Id128))
{
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(masterBaglanti, m_ad);
        if (!db.open()) {
            m_hata = db.lastError().text();
            return;
        }
    }
    try {
        KxSorgu s(nullptr, m_ad);
        s.sqlAta(QStringLiteral("SELECT pg_try_advisory_lock(:k)"));
        s.parametreAta(0, kxGeriYuklemeKilitNo);
        for (int deneme = 0; deneme < 30 && !m_alindi; ++deneme) {
            if (deneme > 0)
                QThread::msleep(100);
            s.ac();
            m_alindi = s.deger(0, 0).toBool();
        }
    } catch (const KxHata &h) {
        m_hata = h.mesaj();
    }
}

KxGeriYuklemeKilidi::~KxGeriYuklemeKilidi()
{
    KxSorgu::hazirlananlariBirak(m_ad);
    QSqlDatabase::database(m_ad, false).close();
    QSqlDatabase::removeDatabase(m_ad);
}

void kxSunucudaYerDegistir(const QString &baglanti, const QString &veritabani, const QString &gecici)
{
    const QString eski = isaretliAd(kEskiOnEki, veritabani);
    QSqlDatabase db = kxIslemBaslat(baglanti);
    try {
        try {
            sunucuKomutu(baglanti, QStringLiteral("COMMENT ON DATABASE ") +
                                       kxTanimlayiciTirnakla(veritabani) + QStringLiteral(" IS '") +
                                       kxEskiVeritabaniIsareti(veritabani) + QLatin1Char('\''));
            yeniAd(baglanti, veritabani, eski);
        } catch (const KxHata &h) {
            // Most often another till still works on it: the server renames no database in use.
            throw KxHata(
                QStringLiteral("Veritabanı yerinden alınamadı; başka kasalar ya da programlar ona "
                               "bağlı olabilir. Onları kapatıp geri yüklemeyi yeniden deneyiniz.\r\n") +
                h.mesaj());
        }
        kxGeriYuklemeAdimi(QStringLiteral("yerDegistiriliyor"));
        sunucuKomutu(baglanti, QStringLiteral("COMMENT ON DATABASE ") + kxTanimlayiciTirnakla(gecici) +
                                   QStringLiteral(" IS NULL"));
        yeniAd(baglanti, gecici, veritabani);
        kxIslemOnayla(db, baglanti);
    } catch (const KxHata &) {
        db.rollback();
        throw;
    }
    kxGeriYuklemeAdimi(QStringLiteral("yerineKondu"));
    sil(baglanti, eski, false);
}

void kxGeciciVeritabaniniSil(const QString &baglanti, const QString &ad)
{
    sil(baglanti, ad, false);
}

QString kxYarimKalanGeriYuklemeleriToparla(const QString &baglanti, const QString &veritabani)
{
    calismaKlasorleriniTemizle();
    if (kxMotor(baglanti) != KxMotor::PostgreSQL) {
        const QString isaret = isaretDosyasi(veritabani);
        QFile f(isaret);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        bool tamam = false;
        const int once = f.readAll().trimmed().toInt(&tamam);
        f.close();
        const QString dosya = kxVeritabaniKlasoru() + veritabani + QStringLiteral(".mdf");
        const int simdi = semaSayaci(dosya);
        QFile::remove(isaret);
        // The swap's copy is one transaction: the file holds the old data or the backup's, never a mix.
        return tamam && simdi >= 0 && simdi != once ? tamamlandiMetni(veritabani)
                                                    : geriAlindiMetni(veritabani);
    }
    bool geriAlindi = false;
    bool tamamlandi = false;
    try {
        const KxGeriYuklemeKilidi kilit(baglanti);
        if (!kilit.alindi()) {
            if (!kilit.hata().isEmpty())
                kxHataLogYaz(kilit.hata(), kRestore);
            return {};
        }
        // Only databases the restore itself marked; any other, whatever its name, is a shop's.
        KxSorgu s(nullptr, baglanti);
        s.sqlAta(
            QStringLiteral("SELECT datname::text, shobj_description(oid, 'pg_database') FROM pg_database "
                           "WHERE shobj_description(oid, 'pg_database') IN (:gecici, :eski) ORDER BY 1"));
        s.parametreAta(0, kxGeciciVeritabaniIsareti(veritabani));
        s.parametreAta(1, kxEskiVeritabaniIsareti(veritabani));
        s.ac();
        QList<std::pair<QString, bool>> adlar;
        for (int i = 0; i < s.kayitSayisi(); ++i)
            adlar.append(
                {s.deger(i, 0).toString(), s.deger(i, 1).toString() == kxEskiVeritabaniIsareti(veritabani)});
        s.kapat();
        for (const auto &[ad, eski] : std::as_const(adlar)) {
            // The shop's own database never carries a mark under its own name: a hand-over that was
            // rolled back took the mark back with it.
            if (ad == veritabani)
                continue;
            if (!eski) {
                // A loaded copy that never took the shop's place. The restore that made it held the
                // lock, so it has ended; a tool of it that still reads the copy is let go.
                sil(baglanti, ad, true);
                geriAlindi = true;
            } else {
                // The hand-over was committed: the old database only waited to be dropped.
                sil(baglanti, ad, false);
                tamamlandi = true;
            }
        }
    } catch (const KxHata &h) {
        kxHataLogYaz(h.mesaj(), kRestore);
    }
    QStringList bilgi;
    if (tamamlandi)
        bilgi << tamamlandiMetni(veritabani);
    if (geriAlindi)
        bilgi << geriAlindiMetni(veritabani);
    return bilgi.join(QStringLiteral("\r\n"));
}
