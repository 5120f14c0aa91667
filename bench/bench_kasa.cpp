// The till's own paths on the embedded database: Enter in the barcode box to the new basket row (an
// offscreen sales screen and real key events) beside the bare indexed query, the search list (two
// words, one broad word, short inputs) beside a bare FTS5 query, and completing a 10-line sale beside a
// bare SQLite transaction writing the same rows.

#include "bench/support/ciplaksorgu.h"
#include "bench/support/katalog.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/ui/kxmulticombo.h"
#include "core/ui/kxuygulama.h"
#include "sales/barkodgirisi.h"
#include "sales/satisekrani.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/urunarama.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<TSatisEkrani> g_ekran;

TSatisEkrani &kasa()
{
    if (!g_ekran) {
        g_ekran = std::make_unique<TSatisEkrani>();
        g_ekran->show();
        g_ekran->satisSayfasiniGoster();
        kxBaslangicModuAta(false);
        g_ekran->actYeniSatisExecute();
    }
    return *g_ekran;
}

void enter(QLineEdit *kutu)
{
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(kutu, &bas);
}

void BM_Okutma(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)));
    TSatisEkrani &ekran = kasa();
    auto *eBarkod = ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
    const QStringList b = kxKatalogBarkodlari(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        if ((i & 127) == 0) {
            state.PauseTiming();
            ekran.memSatisHr()->yenidenAc();
            state.ResumeTiming();
        }
        eBarkod->setText(b.at(i++ & 1023));
        enter(eBarkod);
    }
    if (ekran.memSatisHr()->bos())
        state.SkipWithError("nothing was added");
}

const QStringList &ikiKelime()
{
    static const QStringList a{QStringLiteral("süt 1"), QStringLiteral("çay 500"),
                               QStringLiteral("deterjan 3"), QStringLiteral("peynir kg")};
    return a;
}

// The inputs of the search benchmarks by number: two words in turn, one broad word, and short inputs
// the text index cannot narrow (most products hold "1" and "69"; "xq" none, so the whole catalogue is
// read).
QStringList aramalar(int tur)
{
    switch (tur) {
    case 0:
        return ikiKelime();
    case 1:
        return {QStringLiteral("ılık")};
    case 2:
        return {QStringLiteral("1")};
    case 3:
        return {QStringLiteral("69")};
    default:
        return {QStringLiteral("xq")};
    }
}

// From the typed text to the list shown under the barcode box.
void BM_AramaListesi(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)));
    TSatisEkrani &ekran = kasa();
    auto *eBarkod = ekran.findChild<QLineEdit *>(QStringLiteral("eBarkod"));
    const QStringList metinler = aramalar(int(state.range(1)));
    int i = 0;
    qint64 satir = 0;
    for (auto _ : state) {
        eBarkod->setText(metinler.at(i++ % metinler.size()));
        ekran.StokComboAc(true);
        state.PauseTiming();
        if (auto *liste = ekran.findChild<QTableView *>(QStringLiteral("cbMultiCombo"))) {
            satir += liste->isVisible() ? liste->model()->rowCount() : 0;
            liste->hide();
        }
        kxMultiComboDurumuTemizle();
        state.ResumeTiming();
    }
    state.counters["satir"] = benchmark::Counter(double(satir) / double(state.iterations()));
}

// A scanned barcode no product has: the exact lookup, then the ending and name lookups that decide
// between the search list and the new-product question, each served by the text index.
void BM_BilinmeyenBarkod(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)));
    KxSorgu urunler;
    int i = 0;
    for (auto _ : state) {
        const BarkodKarari k =
            kxBarkodGirisiCoz(urunler, QStringLiteral("99%1").arg(1000000000 + (i++ & 1023)));
        if (k.tur != BarkodKarari::Aranacak)
            state.SkipWithError("an unknown barcode was found");
    }
}

// The search statement alone, without the list: what the database spends of the search list's time.
void BM_AramaSorgusu(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)));
    const QStringList metinler = aramalar(int(state.range(1)));
    KxSorgu sorgu;
    int i = 0;
    qint64 satir = 0;
    for (auto _ : state) {
        const UrunAramaSorgusu s = kxUrunAramaSorgusu(metinler.at(i++ % metinler.size()), true);
        sorgu.sqlAta(s.sql);
        for (int k = 0; k < s.degerler.size(); ++k)
            sorgu.parametreAta(k, s.degerler.at(k));
        sorgu.ac();
        satir += sorgu.kayitSayisi();
    }
    state.counters["satir"] = benchmark::Counter(double(satir) / double(state.iterations()));
}

// The floor: one FTS5 query straight on SQLite's API, prepared once, with the index expression the
// program builds for the same words, capped as the list is, reading every column of the rows it
// returns; for inputs too short for the index, the FTS5 table's own LIKE over its three columns.
void BM_AramaCiplakFts(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)));
    const QStringList metinler = aramalar(int(state.range(1)));
    sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
    sqlite3_stmt *eslesme = nullptr;
    sqlite3_stmt *benzer = nullptr;
    // A statement that does not prepare would measure nothing.
    if (sqlite3_prepare_v2(
            h,
            "SELECT u.UrunAdi, u.Fiyati, u.Grubu, u.Barkodu, u.ID FROM tblUrunlerArama CROSS JOIN "
            "tblUrunler u ON u.ID = tblUrunlerArama.rowid WHERE tblUrunlerArama MATCH ? LIMIT 201",
            -1, &eslesme, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            h,
            "SELECT u.UrunAdi, u.Fiyati, u.Grubu, u.Barkodu, u.ID FROM tblUrunlerArama CROSS JOIN "
            "tblUrunler u ON u.ID = tblUrunlerArama.rowid WHERE tblUrunlerArama.Barkodu LIKE ?1 OR "
            "tblUrunlerArama.UrunAdi LIKE ?1 OR tblUrunlerArama.Grubu LIKE ?1 LIMIT 201",
            -1, &benzer, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        sqlite3_finalize(eslesme);
        sqlite3_finalize(benzer);
        return;
    }
    QList<QByteArray> ifadeler;
    QList<bool> indeksli;
    for (const QString &m : metinler) {
        const UrunAramaSorgusu s = kxUrunAramaSorgusu(m, true);
        indeksli << s.sql.contains(QStringLiteral("MATCH"));
        ifadeler << (indeksli.last() ? s.degerler.at(0).toString() : QLatin1Char('%') + m + QLatin1Char('%'))
                        .toUtf8();
    }
    int i = 0;
    qint64 satir = 0;
    for (auto _ : state) {
        const int n = i++ % int(ifadeler.size());
        sqlite3_stmt *st = indeksli.at(n) ? eslesme : benzer;
        sqlite3_bind_text(st, 1, ifadeler.at(n).constData(), int(ifadeler.at(n).size()), SQLITE_STATIC);
        int sonuc = SQLITE_ROW;
        while ((sonuc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int k = 0; k < 5; ++k)
                benchmark::DoNotOptimize(sqlite3_column_text(st, k));
            ++satir;
        }
        if (sonuc != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(h));
            break;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(eslesme);
    sqlite3_finalize(benzer);
    state.counters["satir"] = benchmark::Counter(double(satir) / double(state.iterations()));
}

SatisBelgesi onSatirliSatis()
{
    SatisBelgesi belge;
    belge.tahsilatTipi = kxNakit;
    belge.aciklama = QStringLiteral("Ölçüm");
    for (int i = 1; i <= 10; ++i)
        belge.satirlar.append({i, 1.5, 10.25 * i, 15.375 * i});
    return belge;
}

void BM_SatisTamamla(benchmark::State &state)
{
    kxKatalogVeritabani(1000);
    SatisBelgesi belge = onSatirliSatis();
    for (auto _ : state) {
        belge.tarih = QDateTime::currentDateTime();
        benchmark::DoNotOptimize(kxSatisKaydet(belge));
    }
}

void BM_SatisCiplakIslem(benchmark::State &state)
{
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
        sqlite3_bind_double(baslik, 3, belge.araToplam());
        sqlite3_bind_double(baslik, 4, 0);
        sqlite3_bind_double(baslik, 5, belge.genelToplam());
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
            sqlite3_bind_double(satir, 3, s.miktar);
            sqlite3_bind_double(satir, 4, s.fiyat);
            sqlite3_bind_double(satir, 5, s.tutar);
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
    // Arguments: catalogue size, input (see aramalar). Grouped by size: a catalogue is built once.
    for (auto *b : {benchmark::RegisterBenchmark("BM_AramaSorgusu", BM_AramaSorgusu),
                    benchmark::RegisterBenchmark("BM_AramaListesi", BM_AramaListesi),
                    benchmark::RegisterBenchmark("BM_AramaCiplakFts", BM_AramaCiplakFts)})
        b->Args({100000, 0})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Okutma", BM_Okutma)->Arg(1000000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OkutmaCiplakSorgu", kxCiplakBarkodSorgusu)
        ->Arg(1000000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BilinmeyenBarkod", BM_BilinmeyenBarkod)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AramaSorgusu", BM_AramaSorgusu)
        ->Args({1000000, 0})
        ->Unit(benchmark::kMillisecond);
    for (auto *b : {benchmark::RegisterBenchmark("BM_AramaListesi", BM_AramaListesi),
                    benchmark::RegisterBenchmark("BM_AramaCiplakFts", BM_AramaCiplakFts)})
        b->ArgsProduct({{1000000}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_ekran.reset();
    kxKatalogVeritabaniniKapat();
    return 0;
}
