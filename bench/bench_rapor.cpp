// Report layout and PDF figures: a receipt must be ready before the next customer's first scan,
// and a long product list must not keep the shop waiting.
#include "core/db/verikumesi.h"
#include "core/report/raporciz.h"
#include "core/report/raporortak.h"
#include "core/settings/klasorler.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds an in-memory data set: it names it, defines its fields, opens it, appends `satir` rows
// made by `uret(i)` for i from 0, then calls `ilk()` before handing ownership to the caller.
std::unique_ptr<KxVeriKumesi> kume(const QString &ad, const QStringList &alanlar, int satir,
                                   const std::function<QVariantList(int)> &uret)
{
    auto k = std::make_unique<KxVeriKumesi>();
    k->setObjectName(ad);
    k->alanlariTanimla(alanlar);
    k->ac();
    for (int i = 0; i < satir; ++i)
        k->ekle(uret(i));
    k->ilk();
    return k;
}

// A receipt's data: one header row in `satis`, `satir` item rows in `hr`, and the receipt
// template. Members initialise in declaration order (satis, hr, sablon), whatever the
// constructor's list says.
struct Fis
{
    std::unique_ptr<KxVeriKumesi> satis = kume(
        "Satis", {"ID", "Tarih", "Aciklama", "AraToplam", "IndirimTutari", "GenelToplam", "TahsilatTipi"}, 1,
        [](int) { return QVariantList{1, QDateTime::currentDateTime(), "", 100.0, 0.0, 100.0, "Nakit"}; });
    std::unique_ptr<KxVeriKumesi> hr;
    KxRapor sablon = kxRaporYukle(kxRaporSablonYolu("fis.fr3"));
    explicit Fis(int satir)
        : hr(kume("SatisHr", {"UrunAdi", "Miktari", "Fiyati", "Tutari"}, satir, [](int i) {
              // Quantity cycles through 1, 2, 3: for i = 4 it is 1 + 4 % 3 = 2.0.
              return QVariantList{QStringLiteral("Ürün adı biraz uzun olabilir %1").arg(i), 1.0 + i % 3, 12.5,
                                  12.5};
          }))
    {}
};

// Only layout is timed, on 10 and 50 item rows; the data sets are bound once, before the loop.
void BM_FisDuzeni(benchmark::State &durum)
{
    Fis f(int(durum.range(0)));
    const auto veriler = kxRaporVeriKumeleri({f.satis.get(), f.hr.get()});
    for (auto _ : durum)
        benchmark::DoNotOptimize(kxRaporDuzenle(f.sablon, veriler));
}
BENCHMARK(BM_FisDuzeni)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Only PDF writing is timed: the 20-row receipt is laid out once, and each iteration writes to the
// same path.
void BM_FisPdf(benchmark::State &durum)
{
    Fis f(20);
    const KxHazirRapor hazir = kxRaporDuzenle(f.sablon, kxRaporVeriKumeleri({f.satis.get(), f.hr.get()}));
    const QString yol = kxTakasKlasoru() + "bench.pdf";
    for (auto _ : durum)
        kxPdfKaydet(hazir, yol, "VORNAK", "KNSatis");
}
BENCHMARK(BM_FisPdf)->Unit(benchmark::kMillisecond);

// Layout of a 5000-product list from the list template; rows are built before timing starts.
void BM_UrunListesi(benchmark::State &durum)
{
    auto u = kume("Urunler", {"ID", "UrunAdi", "Grubu", "Barkodu", "Birimi", "Fiyati"}, int(durum.range(0)),
                  [](int i) {
                      return QVariantList{
                          i, QStringLiteral("Ürün %1").arg(i), "Genel", "8690000000012", "ADET", 1.5 * i};
                  });
    const KxRapor sablon = kxRaporYukle(kxRaporSablonYolu("urunlistesi.fr3"));
    const auto veriler = kxRaporVeriKumeleri({u.get()});
    for (auto _ : durum)
        benchmark::DoNotOptimize(kxRaporDuzenle(sablon, veriler));
}
BENCHMARK(BM_UrunListesi)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The program folder points at a temporary directory that is removed when `klasor` goes out of
    // scope, after every benchmark has run.
    QTemporaryDir klasor;
    kxProgramKlasoruDegistir(klasor.path());
    kxVarsayilanRaporlariYaz();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
