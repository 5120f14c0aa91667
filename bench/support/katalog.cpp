/*
 * Builds and opens the benchmark catalogue. A generator makes product i the same on every run from
 * i alone, and kxKatalogYukle inserts the products in batches inside one transaction.
 * kxKatalogVeritabani opens the database for a product count and an engine, upgrades it, and
 * reloads it only when katalogHazir finds that the rows differ from the generator. One static
 * record holds which catalogue is open, so repeated calls for the same one return at once.
 * kxKatalogVeritabaniniKapat clears that record so the next call opens again.
 */
#include "bench/support/katalog.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/db/sema.h"
#include "core/db/tdm.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace {

// One product family: names are drawn from urunler and the price from enDusuk to enYuksek, while
// kdv and birim are copied to each product as they stand.
struct Grup
{
    const char *ad;
    QStringList urunler;
    double enDusuk;
    double enYuksek;
    double kdv;
    const char *birim;
};

const QList<Grup> &gruplar()
{
    static const QList<Grup> g = {
        {"İÇECEK",
         {"Ayran", "Şalgam Suyu", "Maden Suyu", "Vişne Suyu", "Kola", "Gazoz", "Limonata", "Soğuk Çay"},
         5,
         45,
         10,
         "ADET"},
        {"SÜT ÜRÜNLERİ",
         {"Beyaz Peynir", "Kaşar Peyniri", "Süzme Yoğurt", "Tereyağı", "Lor Peyniri", "Kefir", "Süt"},
         15,
         320,
         1,
         "ADET"},
        {"ŞARKÜTERİ", {"Sucuk", "Pastırma", "Dana Salam", "Hindi Füme", "Kavurma"}, 60, 650, 1, "KG"},
        {"BAKLİYAT",
         {"Kırmızı Mercimek", "Nohut", "Kuru Fasulye", "Pilavlık Bulgur", "Baldo Pirinç", "Yeşil Mercimek"},
         25,
         140,
         1,
         "ADET"},
        {"ATIŞTIRMALIK",
         {"Fındıklı Çikolata", "Antep Fıstığı", "Leblebi", "Çubuk Kraker", "Simit Kraker", "Lokum"},
         8,
         260,
         10,
         "ADET"},
        {"KAHVALTILIK",
         {"Çiçek Balı", "Zeytin", "Tahin", "Pekmez", "Vişne Reçeli", "Fındık Ezmesi"},
         30,
         420,
         1,
         "ADET"},
        {"TEMİZLİK",
         {"Bulaşık Deterjanı", "Çamaşır Suyu", "Sıvı Sabun", "Yüzey Temizleyici", "Çöp Poşeti"},
         20,
         280,
         20,
         "ADET"},
        {"FIRIN", {"Ekmek", "Simit", "Poğaça", "Açma", "Pide", "Kepekli Ekmek"}, 5, 60, 1, "ADET"},
        {"MANAV",
         {"Domates", "Salatalık", "Patlıcan", "Sivri Biber", "Ispanak", "Portakal", "Elma"},
         10,
         90,
         1,
         "KG"},
        {"BAHARAT", {"Pul Biber", "Kimyon", "Nane", "Sumak", "Kekik", "Karabiber"}, 12, 95, 1, "ADET"},
    };
    return g;
}

const QStringList &markalar()
{
    static const QStringList m = {"Yayla", "Köyüm",   "Güneş", "Anadolu", "Ege",    "Karadeniz",
                                  "Doğa",  "Bereket", "Çınar", "Ilgaz",   "Uludağ", "Kuzey",
                                  "Şahin", "Özlem",   "İpek",  "Toros"};
    return m;
}

const QStringList &boyutlar()
{
    static const QStringList b = {"200 g", "250 g", "500 g", "1 kg",  "330 ml",
                                  "1 L",   "2,5 L", "6'lı",  "10'lu", "Aile Boyu"};
    return b;
}

} // namespace

// Weights the twelve digits 1, 3, 1, 3 and so on, then returns what brings the sum to a multiple
// of ten; the outer modulo turns 10 into 0. For 869000000000 the sum is 8 + 18 + 9 = 35, so the
// digit is 5. The text must hold at least twelve digits.
int kxKatalogKontrolHanesi(const QString &ilk12)
{
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += (ilk12.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return (10 - toplam % 10) % 10;
}

KxKatalogUrunu kxKatalogUrunu(int i)
{
    // The generator is seeded from i alone, so the same i always gives the same name, group and
    // price. The draws come in a fixed order (group, brand, name, size, price), and changing that
    // order changes the products. katalogHazir still compares only barcodes, which do not use this
    // generator.
    QRandomGenerator r(quint32(i) * 2654435761u + 1055u);
    const Grup &g = gruplar().at(int(r.bounded(gruplar().size())));
    KxKatalogUrunu u;
    u.urunAdi = markalar().at(int(r.bounded(markalar().size()))) + QLatin1Char(' ') +
                g.urunler.at(int(r.bounded(g.urunler.size()))) + QLatin1Char(' ') +
                boyutlar().at(int(r.bounded(boyutlar().size())));
    u.grubu = QString::fromUtf8(g.ad);
    // A multiplier coprime to 10^9 spreads the numbers while keeping every one different.
    const qint64 govde = (qint64(i) * 387420489LL + 12345LL) % 1000000000LL;
    // Nine digits of body follow the 869 prefix: i = 0 gives 869000012345 and i = 1 gives
    // 869387432834, before the check digit is appended.
    const QString ilk12 = QStringLiteral("869") + QStringLiteral("%1").arg(govde, 9, 10, QLatin1Char('0'));
    u.barkodu = ilk12 + QString::number(kxKatalogKontrolHanesi(ilk12));
    // The price is rounded to a quarter: 12.37 becomes 49.48 quarters, which rounds to 49, giving
    // 12.25.
    u.fiyati = qRound((g.enDusuk + r.generateDouble() * (g.enYuksek - g.enDusuk)) * 4) / 4.0;
    u.kdvOrani = g.kdv;
    u.birimi = QString::fromUtf8(g.birim);
    return u;
}

namespace {

QString katalogAdi(int adet, KxMotor motor)
{
    return motor == KxMotor::SQLite ? QStringLiteral("Katalog%1").arg(adet)
                                    : QStringLiteral("katalog%1").arg(adet);
}

QString sunucu()
{
    return qEnvironmentVariable("KNSATIS_PG_SOCKET") + QLatin1Char(':') +
           qEnvironmentVariable("KNSATIS_PG_PORT");
}

qint64 tekSayi(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(kxAnaDBAdi, false));
    // Returns -1 when the statement fails or yields no row, a value that no count can match.
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// The catalogue is there when the count, the last product's barcode and the barcodes the benchmarks
// scan are those of the generator (a benchmark that numbers barcodes changes some of them).
bool katalogHazir(int adet)
{
    if (tekSayi(QStringLiteral("SELECT COUNT(*) FROM tblUrunler")) != adet)
        return false;
    // The scanned barcodes plus the last product's. Duplicates are dropped because with fewer than
    // 1024 products the scan indices repeat, and the count below is compared with the number of
    // distinct barcodes.
    QStringList barkodlar = kxKatalogBarkodlari(adet) << kxKatalogUrunu(adet - 1).barkodu;
    barkodlar.removeDuplicates();
    QSqlQuery q(QSqlDatabase::database(kxAnaDBAdi, false));
    // One placeholder per barcode, bound in the list's order.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tblUrunler WHERE Barkodu IN (") +
              QStringList(barkodlar.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const QString &b : std::as_const(barkodlar))
        q.addBindValue(b);
    return q.exec() && q.next() && q.value(0).toInt() == barkodlar.size();
}

void calistir(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(kxAnaDBAdi, false));
    if (!q.exec(sql))
        throw KxHata(q.lastError().text());
}

} // namespace

void kxKatalogYukle(int adet)
{
    QSqlDatabase db = QSqlDatabase::database(kxAnaDBAdi, false);
    if (!db.transaction())
        throw KxHata(db.lastError().text());
    // Rows go in a thousand at a time: one statement per product would take the server minutes.
    constexpr int kParti = 1000;
    const QString satir = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery q(db);
    QString hazir;
    // Batches hold at most 1000 rows, and the statement is prepared again only when its row count
    // changes. For example, 2500 products prepare it twice (1000, 1000, then 500).
    for (int ilk = 0; ilk < adet; ilk += kParti) {
        const int n = qMin(kParti, adet - ilk);
        const QString sql = QStringLiteral("INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Grubu, "
                                           "KdvOrani, Goster, Birimi, SiraNo) VALUES ") +
                            QStringList(n, satir).join(QLatin1Char(','));
        if (sql != hazir) {
            if (!q.prepare(sql))
                throw KxHata(q.lastError().text());
            hazir = sql;
        }
        int p = 0;
        for (int i = ilk; i < ilk + n; ++i) {
            const KxKatalogUrunu u = kxKatalogUrunu(i);
            // Binding by position follows the column list above: eight values per row, with p
            // running to 8 × n.
            q.bindValue(p++, u.urunAdi);
            q.bindValue(p++, u.fiyati);
            q.bindValue(p++, u.barkodu);
            q.bindValue(p++, u.grubu);
            q.bindValue(p++, u.kdvOrani);
            // Every 50th product is shown, so 25 000 products give 500 shown ones.
            q.bindValue(p++, i % 50 == 0 ? QStringLiteral("E") : QStringLiteral("H"));
            q.bindValue(p++, u.birimi);
            q.bindValue(p++, i % 100);
        }
        if (!q.exec())
            throw KxHata(q.lastError().text());
    }
    if (!db.commit())
        throw KxHata(db.lastError().text());
}

namespace {

// Which catalogue is open; adet = -1 means none, so the next kxKatalogVeritabani call always opens
// one.
struct KatalogDurumu
{
    std::unique_ptr<TDM> dm;
    int adet = -1;
    KxMotor motor = KxMotor::SQLite;
};

KatalogDurumu &katalogDurumu()
{
    static KatalogDurumu d;
    return d;
}

} // namespace

bool kxKatalogSunucusuVar()
{
    return !qEnvironmentVariableIsEmpty("KNSATIS_PG_SOCKET");
}

const char *kxKatalogMotorAdi(KxMotor motor)
{
    return motor == KxMotor::SQLite ? "sqlite" : "postgresql";
}

void kxKatalogVeritabani(int adet, KxMotor motor)
{
    KatalogDurumu &d = katalogDurumu();
    if (d.adet == adet && d.motor == motor)
        return;
    kxKatalogVeritabaniniKapat();
    if (motor == KxMotor::PostgreSQL && !kxKatalogSunucusuVar())
        qFatal("no PostgreSQL server: set KNSATIS_PG_SOCKET and KNSATIS_PG_PORT");
    // The program folder goes to KNSATIS_BENCH_KLASORU or, when that is unset, to a knsatis-bench
    // folder in the temporary folder.
    QString klasor = qEnvironmentVariable("KNSATIS_BENCH_KLASORU");
    if (klasor.isEmpty())
        klasor = QDir::tempPath() + QStringLiteral("/knsatis-bench");
    QDir().mkpath(klasor);
    kxProgramKlasoruDegistir(klasor);
    d.dm = std::make_unique<TDM>();
    kxBaglantiDurumunuSifirla();
    const bool gomulu = motor == KxMotor::SQLite;
    const QString ad = katalogAdi(adet, motor);
    const QString sunucuAdi = gomulu ? QString() : sunucu();
    QString hata;
    // An "EVET" answer is set on the dialog hook before the check-and-connect step and again
    // before the upgrade, and cleared afterwards, so the questions these steps may ask are
    // answered in advance.
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    if (!kxVeritabaniKontrolEt(kxMasterDBAdi, sunucuAdi, ad, {}, {}, true, gomulu, hata) ||
        !kxVeritabaninaBaglan(kxAnaDBAdi, sunucuAdi, ad, {}, {}, true, gomulu))
        qFatal("catalogue database: %s", qPrintable(hata + kxSonHata()));
    DiyalogKancasi::cevapla(QStringLiteral("EVET"));
    if (!VeritabaniGuncelle([](const QString &, const QString &) {}, hata))
        qFatal("catalogue upgrade: %s", qPrintable(hata));
    DiyalogKancasi::temizle();
    if (!katalogHazir(adet)) {
        fprintf(stderr, "loading %d products into %s (%s)...\n", adet, qPrintable(ad),
                kxKatalogMotorAdi(motor));
        try {
            // The IDs start from 1 again: the benchmarks pick products by ID.
            if (gomulu) {
                // DELETE alone keeps the autoincrement counter in sqlite_sequence, so its row is
                // removed too, which makes the IDs start from 1.
                calistir(QStringLiteral("DELETE FROM tblUrunler"));
                calistir(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'tblUrunler'"));
            } else {
                calistir(QStringLiteral("TRUNCATE tblUrunler RESTART IDENTITY"));
            }
            kxKatalogYukle(adet);
            // Start every run from the same state as an upgraded, settled database.
            calistir(gomulu ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE tblUrunler"));
        } catch (const KxHata &h) {
            // Errors from calistir and kxKatalogYukle end the run. A catalogue that was not fully
            // loaded fails katalogHazir on the next start and is loaded again.
            qFatal("catalogue load: %s", qPrintable(h.mesaj()));
        }
    }
    // These are recorded only after success, since every failure above ends in qFatal.
    d.adet = adet;
    d.motor = motor;
}

void kxKatalogVeritabaniniKapat()
{
    KatalogDurumu &d = katalogDurumu();
    // Drops the data module and closes both connections. Only adet is reset, which is enough for
    // the next call to open again.
    d.dm.reset();
    QSqlDatabase::database(kxAnaDBAdi, false).close();
    QSqlDatabase::database(kxMasterDBAdi, false).close();
    d.adet = -1;
}

QStringList kxKatalogBarkodlari(int adet)
{
    QStringList r;
    // Picks 1024 product indices by i × 7919 modulo the count: at 100 000 products, i = 13 gives
    // 102 947 % 100 000 = 2947. The count must be above zero.
    for (int i = 0; i < 1024; ++i)
        r << kxKatalogUrunu(int((qint64(i) * 7919) % adet)).barkodu;
    return r;
}
