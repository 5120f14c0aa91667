#include "core/db/geriyukleme.h"

#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlyardimci.h"
#include "core/db/veritabani.h"
#include "core/settings/hatalog.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QUuid>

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
            yeniAd(baglanti, veritabani, eski);
        } catch (const KxHata &h) {
            // Most often another till still works on it: the server renames no database in use.
            throw KxHata(
                QStringLiteral("Veritabanı yerinden alınamadı; başka kasalar ya da programlar ona "
                               "bağlı olabilir. Onları kapatıp geri yüklemeyi yeniden deneyiniz.\r\n") +
                h.mesaj());
        }
        kxGeriYuklemeAdimi(QStringLiteral("yerDegistiriliyor"));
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
    if (kxMotor(baglanti) != KxMotor::PostgreSQL)
        return {};
    bool geriAlindi = false;
    bool tamamlandi = false;
    try {
        const KxGeriYuklemeKilidi kilit(baglanti);
        if (!kilit.alindi()) {
            if (!kilit.hata().isEmpty())
                kxHataLogYaz(kilit.hata(), kRestore);
            return {};
        }
        KxSorgu s(nullptr, baglanti);
        kxSorguAc(s, QStringLiteral("SELECT datname::text FROM pg_database WHERE datname LIKE 'kxgy\\_%' OR "
                                    "datname LIKE 'kxeski\\_%' ORDER BY 1"));
        QStringList adlar;
        for (int i = 0; i < s.kayitSayisi(); ++i)
            adlar << s.deger(i, 0).toString();
        s.kapat();
        // Earlier versions named the loaded copy without a mark: a copy of a backup file, of nobody's
        // shop in particular.
        static const QRegularExpression isaretsizKopya(QStringLiteral("^kxgy_[0-9a-f]{20}$"));
        const QString gecici = kGeciciOnEki + isaret(veritabani) + QLatin1Char('_');
        const QString eski = kEskiOnEki + isaret(veritabani) + QLatin1Char('_');
        for (const QString &ad : std::as_const(adlar)) {
            if (ad.startsWith(gecici) || isaretsizKopya.match(ad).hasMatch()) {
                // A loaded copy that never took the shop's place. The restore that made it held the
                // lock, so it has ended; a tool of it that still reads the copy is let go.
                sil(baglanti, ad, true);
                geriAlindi = geriAlindi || ad.startsWith(gecici);
            } else if (ad.startsWith(eski)) {
                // The hand-over was committed: the old database only waited to be dropped.
                sil(baglanti, ad, false);
                tamamlandi = true;
            }
            // Other shops' leftovers wait for their own sign-in, which tells their user; an old
            // database without the mark is left alone, as it may hold a shop's only data.
        }
    } catch (const KxHata &h) {
        kxHataLogYaz(h.mesaj(), kRestore);
    }
    QStringList bilgi;
    if (tamamlandi)
        bilgi << QStringLiteral("Yarıda kalmış bir geri yükleme tamamlandı: \"%1\" veritabanı yedekten geri "
                                "yüklenen verileriyle açılıyor.")
                     .arg(veritabani);
    if (geriAlindi)
        bilgi << QStringLiteral("Yarıda kalmış bir geri yükleme geri alındı: \"%1\" veritabanı geri yükleme "
                                "öncesindeki verileriyle açılıyor.")
                     .arg(veritabani);
    return bilgi.join(QStringLiteral("\r\n"));
}
