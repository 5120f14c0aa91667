// The till's own paths over 1M products on both engines (an offscreen sales screen, real key events):
// Enter on a barcode to the new basket row beside the bare indexed query; the search statement alone;
// the search list from the typed text to the list shown, and Enter on a text that matches nothing to
// the new-product question, each with the longest time the event loop was held and beside a bare
// statement on the engine's own API (for a text no index narrows, one bare pass over the catalogue);
// and completing a 10-line sale beside a bare SQLite transaction.

#include "bench/support/ciplaksorgu.h"
#include "bench/support/katalog.h"
#include "bench/support/olcum.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/aramaifadesi.h"
#include "core/db/arkaplansorgu.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxuygulama.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kMilyon = 1000000;

struct Kasa
{
    std::unique_ptr<TSatisEkrani> ekran;
    KxMotor motor = KxMotor::SQLite;
};

Kasa &kasaDurumu()
{
    static Kasa k;
    return k;
}

// The screen lives on its catalogue's connection: it goes before another catalogue is opened.
void kasayiKapat()
{
    kasaDurumu().ekran.reset();
}

TSatisEkrani &kasa(KxMotor motor)
{
    Kasa &k = kasaDurumu();
    if (!k.ekran || k.motor != motor) {
        kasayiKapat();
        kxKatalogVeritabani(kMilyon, motor);
        k.ekran = std::make_unique<TSatisEkrani>();
        k.ekran->show();
        k.ekran->satisSayfasiniGoster();
        kxBaslangicModuAta(false);
        k.ekran->actYeniSatisExecute();
        k.motor = motor;
    }
    return *k.ekran;
}

QLineEdit *barkodKutusu(TSatisEkrani &ekran)
{
    return ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
}

void tus(QLineEdit *kutu, Qt::Key tus, const QString &metin = QString())
{
    QKeyEvent bas(QEvent::KeyPress, tus, Qt::NoModifier, metin);
    QCoreApplication::sendEvent(kutu, &bas);
}

void BM_Okutma(benchmark::State &state)
{
    TSatisEkrani &ekran = kasa(KxMotor(state.range(0)));
    QLineEdit *eBarkod = barkodKutusu(ekran);
    const QStringList b = kxKatalogBarkodlari(kMilyon);
    int i = 0;
    for (auto _ : state) {
        if ((i & 127) == 0) {
            state.PauseTiming();
            ekran.kasa()->yeniSatis();
            state.ResumeTiming();
        }
        eBarkod->setText(b.at(i++ & 1023));
        tus(eBarkod, Qt::Key_Return, QStringLiteral("\r"));
    }
    if (ekran.memSatisHr()->bos())
        state.SkipWithError("nothing was added");
}

// The floor of a scan: the exact lookup alone, a bare statement on the engine's API.
void BM_OkutmaCiplak(benchmark::State &state)
{
    kasa(KxMotor(state.range(0)));
    kxCiplakBarkodDongusu(state, kxKatalogBarkodlari(kMilyon));
}

// The search inputs by number: two words that match few products, then broad and short inputs (most
// products hold "1" and "69"; "xq" none, so the whole catalogue is read).
const QStringList &aramalar()
{
    static const QStringList a{
        QStringLiteral("deterjan 3"), QStringLiteral("şampuan 1 kg"), QStringLiteral("süt 1"),
        QStringLiteral("çay 500"),    QStringLiteral("peynir kg"),    QStringLiteral("ılık"),
        QStringLiteral("1"),          QStringLiteral("69"),           QStringLiteral("xq")};
    return a;
}

// The search statement alone, as the program runs it: on a worker's connection set and kept as the
// till's searcher keeps its own (with the screen), timed there, without the list.
void BM_AramaSorgusu(benchmark::State &state)
{
    const auto motor = KxMotor(state.range(0));
    TSatisEkrani &ekran = kasa(motor);
    const UrunAramaSorgusu s =
        kxUrunAramaSorgusu(aramalar().at(int(state.range(1))), motor == KxMotor::SQLite);
    auto *isci =
        ekran.findChild<KxArkaPlanSorgusu *>(QStringLiteral("olcumIscisi"), Qt::FindDirectChildrenOnly);
    if (!isci) {
        isci = new KxArkaPlanSorgusu(&ekran);
        isci->setObjectName(QStringLiteral("olcumIscisi"));
        isci->dosyaEslemesiAta(true);
    }
    KxArkaPlanSorgusu &arkaPlan = *isci;
    auto sure = std::make_shared<double>(0);
    auto satir = std::make_shared<int>(0);
    for (auto _ : state) {
        bool bitti = false;
        arkaPlan.baslat(
            [s, sure, satir](KxArkaPlanIsi &isi) {
                QElapsedTimer t;
                t.start();
                *satir = isi.ac(s.sql, s.degerler).kayitSayisi();
                *sure = double(t.nsecsElapsed()) / 1e9;
            },
            [&bitti](const QString &) { bitti = true; });
        kxOlaylarlaBekle([&bitti] { return bitti; });
        state.SetIterationTime(*sure);
    }
    state.counters["satir"] = double(*satir);
}

// From the typed text (Down in the barcode box) to the list shown under it; "engel_ms" is the longest
// the event loop was held meanwhile.
void BM_AramaListesi(benchmark::State &state)
{
    TSatisEkrani &ekran = kasa(KxMotor(state.range(0)));
    QLineEdit *eBarkod = barkodKutusu(ekran);
    KxUrunAramasi &arama =
        kxUrunAramasi(&ekran, eBarkod, ekran.findChild<QLineEdit *>(QStringLiteral("eStokID")));
    double engel = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kxMultiComboDurumuTemizle();
        eBarkod->setText(aramalar().at(int(state.range(1))));
        state.ResumeTiming();
        tus(eBarkod, Qt::Key_Down);
        const KxBekleme b = kxOlaylarlaBekle([&] { return !arama.calisiyor(); });
        state.PauseTiming();
        engel = qMax(engel, b.enUzunEngel);
        if (auto *liste = ekran.findChild<QTableView *>(QStringLiteral("cbMultiCombo")))
            liste->hide();
        state.ResumeTiming();
    }
    state.counters["engel_ms"] = engel;
    state.counters["satir"] = double(arama.okunanSatir());
}

// A bare SQLite statement with one text value, every row's five columns read; "satir" the rows.
void sqliteSatirlari(benchmark::State &state, sqlite3 *h, const QByteArray &sql, const QByteArray &deger)
{
    sqlite3_stmt *st = nullptr;
    // A statement that does not prepare would measure nothing.
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        return;
    }
    int satir = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, deger.constData(), int(deger.size()), SQLITE_STATIC);
        satir = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int k = 0; k < 5; ++k)
                benchmark::DoNotOptimize(sqlite3_column_text(st, k));
            ++satir;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.counters["satir"] = satir;
}

// One pass over the catalogue straight on the engine's API, the floor of a text no index narrows: the
// rows whose columns hold the text, letter case ignored by the engine's own rule (the embedded engine's
// LIKE; the server's UPPER under the database's locale, its cheapest case-insensitive test), at most
// `sinir`. The embedded engine reads the file through its mapping, as the till's searches do.
void katalogGecisi(benchmark::State &state, const QString &metin, const QStringList &sutunlar, int sinir)
{
    pg_conn *c = kxAnaPgBaglantisi();
    QStringList kosullar;
    for (const QString &s : sutunlar)
        kosullar << (c ? QStringLiteral("UPPER(%1) LIKE UPPER($1)") : QStringLiteral("%1 LIKE $1")).arg(s);
    const QByteArray sql =
        (QStringLiteral("SELECT UrunAdi, Fiyati, Grubu, Barkodu, ID FROM tblUrunler WHERE ") +
         kosullar.join(QStringLiteral(" OR ")) + QStringLiteral(" LIMIT %1").arg(sinir))
            .toUtf8();
    const QByteArray desen = (QLatin1Char('%') + metin + QLatin1Char('%')).toUtf8();
    int satir = 0;
    if (c) {
        for (auto _ : state)
            satir = kxCiplakPg(c, sql, {desen});
        state.counters["satir"] = satir;
        return;
    }
    sqliteSatirlari(state, kxCiplakSQLiteBaglantisi(true), sql, desen);
}

// The floor of the list: for an input the index narrows, on the embedded engine one FTS5 query
// straight on SQLite's API with the index expression the program builds for the same words, capped as
// the list is, on the server the program's own statement, bare on libpq; for an input too short for
// the index, one bare pass over the catalogue's three searched columns, capped as the list is.
void BM_AramaCiplak(benchmark::State &state)
{
    const auto motor = KxMotor(state.range(0));
    kasa(motor);
    const QString metin = aramalar().at(int(state.range(1)));
    const bool kisa = motor == KxMotor::SQLite
                          ? !kxUrunAramaSorgusu(metin, true).sql.contains(QStringLiteral("MATCH"))
                          : !kxSunucuTrigramiVar(metin);
    if (kisa) {
        katalogGecisi(state, metin,
                      {QStringLiteral("Barkodu"), QStringLiteral("UrunAdi"), QStringLiteral("Grubu")},
                      kxAramaListesiSiniri + 1);
        return;
    }
    if (pg_conn *c = kxAnaPgBaglantisi()) {
        const UrunAramaSorgusu s = kxUrunAramaSorgusu(metin, false);
        int n = 0;
        const QByteArray sql = kxSunucuKonumsalSql(s.sql, &n);
        QByteArrayList degerler;
        for (const QVariant &d : s.degerler)
            degerler << d.toString().toUtf8();
        int satir = 0;
        for (auto _ : state)
            satir = kxCiplakPg(c, sql, degerler);
        state.counters["satir"] = double(satir);
        return;
    }
    sqliteSatirlari(state, kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false)),
                    "SELECT u.UrunAdi, u.Fiyati, u.Grubu, u.Barkodu, u.ID FROM tblUrunlerArama CROSS JOIN "
                    "tblUrunler u ON u.ID = tblUrunlerArama.rowid WHERE tblUrunlerArama MATCH ? LIMIT 201",
                    kxUrunAramaSorgusu(metin, true).degerler.at(0).toString().toUtf8());
}

// Texts no product holds: two letters, and a scanned barcode the catalogue lacks.
const QStringList &bilinmeyenler()
{
    static const QStringList b{QStringLiteral("xq"), QStringLiteral("9912345678901")};
    return b;
}

// Enter on a text that matches nothing, to the new-product question (answered No).
void BM_BilinmeyenGirdi(benchmark::State &state)
{
    TSatisEkrani &ekran = kasa(KxMotor(state.range(0)));
    QLineEdit *eBarkod = barkodKutusu(ekran);
    double engel = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DiyalogKancasi::temizle();
        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
        eBarkod->setText(bilinmeyenler().at(int(state.range(1))));
        state.ResumeTiming();
        tus(eBarkod, Qt::Key_Return, QStringLiteral("\r"));
        const KxBekleme b = kxOlaylarlaBekle([] { return !DiyalogKancasi::sorulanlar().isEmpty(); });
        state.PauseTiming();
        engel = qMax(engel, b.enUzunEngel);
        if (b.zamanAsimi)
            state.SkipWithError("the new-product question never came");
        state.ResumeTiming();
    }
    state.counters["engel_ms"] = engel;
}

// The floor: one bare pass over the catalogue's barcodes and names, stopping at the first match.
void BM_BilinmeyenCiplak(benchmark::State &state)
{
    kasa(KxMotor(state.range(0)));
    katalogGecisi(state, bilinmeyenler().at(int(state.range(1))),
                  {QStringLiteral("Barkodu"), QStringLiteral("UrunAdi")}, 1);
}

SatisBelgesi onSatirliSatis()
{
    SatisBelgesi belge;
    belge.tahsilatTipi = kxNakit;
    belge.aciklama = QStringLiteral("Ölçüm");
    for (int i = 1; i <= 10; ++i)
        belge.satirlar.append({i, KxMiktar::bindeden(1500), KxKurus::kurustan(1025 * i)});
    return belge;
}

void BM_SatisTamamla(benchmark::State &state)
{
    kasayiKapat();
    kxKatalogVeritabani(1000);
    SatisBelgesi belge = onSatirliSatis();
    for (auto _ : state) {
        belge.tarih = QDateTime::currentDateTime();
        benchmark::DoNotOptimize(kxSatisKaydet(belge));
    }
}

void BM_SatisCiplakIslem(benchmark::State &state)
{
    kasayiKapat();
    kxKatalogVeritabani(1000);
    sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    const SatisBelgesi belge = onSatirliSatis();
    sqlite3_stmt *baslik = nullptr;
    sqlite3_stmt *satir = nullptr;
    if (sqlite3_prepare_v2(
            h,
            "INSERT INTO tblEvraklar(Tarih,Aciklama,AraToplam,IndirimTutari,GenelToplam,TahsilatTipi,"
            "EvrakTuru) VALUES(?,?,?,?,?,?,?) RETURNING ID",
            -1, &baslik, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(h,
                           "INSERT INTO tblEvrakHareketleri(EvrakID,UrunID,Miktari,Fiyati,Tutari,KdvOrani) "
                           "VALUES(?,?,?,?,?,0)",
                           -1, &satir, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        sqlite3_finalize(baslik);
        sqlite3_finalize(satir);
        return;
    }
    // A failed write ends the measurement with SQLite's reason: a failure would measure nothing.
    const auto vazgec = [&] {
        const std::string neden = sqlite3_errmsg(h);
        sqlite3_reset(baslik);
        sqlite3_reset(satir);
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        state.SkipWithError(neden.c_str());
    };
    const QByteArray aciklama = belge.aciklama.toUtf8();
    const QByteArray tip = belge.tahsilatTipi.toUtf8();
    const QByteArray tur = kxSatisEvrakTuru.toUtf8();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        const QByteArray tarih = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
        sqlite3_bind_text(baslik, 1, tarih.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(baslik, 2, aciklama.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(baslik, 3, belge.araToplam().lira());
        sqlite3_bind_double(baslik, 4, 0);
        sqlite3_bind_double(baslik, 5, belge.genelToplam().lira());
        sqlite3_bind_text(baslik, 6, tip.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(baslik, 7, tur.constData(), -1, SQLITE_STATIC);
        if (sqlite3_step(baslik) != SQLITE_ROW) {
            vazgec();
            break;
        }
        const sqlite3_int64 id = sqlite3_column_int64(baslik, 0);
        sqlite3_reset(baslik);
        bool yazildi = true;
        for (const SatisSatiri &s : belge.satirlar) {
            sqlite3_bind_int64(satir, 1, id);
            sqlite3_bind_int(satir, 2, s.urunId);
            sqlite3_bind_double(satir, 3, s.miktar.sayi());
            sqlite3_bind_double(satir, 4, s.fiyat.lira());
            sqlite3_bind_double(satir, 5, s.tutar().lira());
            yazildi = sqlite3_step(satir) == SQLITE_DONE;
            if (!yazildi)
                break;
            sqlite3_reset(satir);
        }
        if (!yazildi || sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            vazgec();
            break;
        }
    }
    sqlite3_finalize(baslik);
    sqlite3_finalize(satir);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KxUygulama uygulama(argc, argv);
    DiyalogKancasi::baslat();
    benchmark::RegisterBenchmark("BM_SatisTamamla", BM_SatisTamamla)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SatisCiplakIslem", BM_SatisCiplakIslem)->Unit(benchmark::kMicrosecond);
    QList<int> motorlar{int(KxMotor::SQLite)};
    if (kxKatalogSunucusuVar())
        motorlar << int(KxMotor::PostgreSQL);
    // Arguments: engine (0 embedded, 1 server), input. Grouped by engine: a catalogue is opened once.
    for (const int m : motorlar) {
        benchmark::RegisterBenchmark("BM_Okutma", BM_Okutma)->Arg(m)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_OkutmaCiplak", BM_OkutmaCiplak)
            ->Arg(m)
            ->Unit(benchmark::kMicrosecond);
        for (int g = 0; g < aramalar().size(); ++g) {
            benchmark::RegisterBenchmark("BM_AramaSorgusu", BM_AramaSorgusu)
                ->Args({m, g})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            for (auto *b : {benchmark::RegisterBenchmark("BM_AramaListesi", BM_AramaListesi),
                            benchmark::RegisterBenchmark("BM_AramaCiplak", BM_AramaCiplak)})
                b->Args({m, g})->Unit(benchmark::kMillisecond);
        }
        for (int g = 0; g < bilinmeyenler().size(); ++g) {
            for (auto *b : {benchmark::RegisterBenchmark("BM_BilinmeyenGirdi", BM_BilinmeyenGirdi),
                            benchmark::RegisterBenchmark("BM_BilinmeyenCiplak", BM_BilinmeyenCiplak)})
                b->Args({m, g})->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kasayiKapat();
    kxKatalogVeritabaniniKapat();
    return 0;
}
