// The bulk update over listed products (every statement commits on its own, as the update promises)
// and the scale export's reading and line building, on a catalogue of 10k products.

#include "bench/support/katalog.h"
#include "core/kxmessages.h"
#include "core/verikumesi.h"
#include "products/teraziaktarim.h"
#include "products/topluguncelleme.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kKatalog = 10000;

QList<int> listelenenler(int adet)
{
    QList<int> idler;
    for (int i = 0; i < adet; ++i)
        idler << 1 + int((qint64(i) * 7919) % kKatalog);
    return idler;
}

// Percentage and amount: a look-up and an update per product and step.
void BM_TopluFiyat(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog);
    const QList<int> idler = listelenenler(int(state.range(0)));
    KxTopluGuncelleme g;
    g.yuzde = 1;
    g.tutar = 0.01;
    for (auto _ : state)
        kxBilgileriGuncelle(idler, g);
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// Running order numbers and barcodes: one update per product and step.
void BM_TopluSiraliNumara(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog);
    const QList<int> idler = listelenenler(int(state.range(0)));
    KxTopluGuncelleme g;
    g.siraNoToplu = QStringLiteral("1");
    g.barkod = QStringLiteral("2700001");
    g.barkodTipiToplu = QStringLiteral("DİĞER");
    for (auto _ : state)
        kxBilgileriGuncelle(idler, g);
    state.SetItemsProcessed(state.iterations() * idler.size());
}

// The text export without the dialog: read the listed products, build every line in the code page.
void BM_TeraziMetin(benchmark::State &state)
{
    kxKatalogVeritabani(kKatalog);
    const QList<int> idler = listelenenler(int(state.range(0)));
    const QList<KxTeraziAlani> duzen = {{QStringLiteral("Barkodu"), 1, 13},
                                        {QStringLiteral("UrunAdi"), 1, 20},
                                        {QStringLiteral("Fiyati"), 1, 6}};
    for (auto _ : state) {
        KxVeriKumesi urunler;
        kxTeraziUrunleriOku(idler, urunler);
        benchmark::DoNotOptimize(kxTeraziMetinDosyasi(urunler, duzen, kxTmTEM));
    }
    state.SetItemsProcessed(state.iterations() * idler.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DiyalogKancasi::baslat();
    benchmark::RegisterBenchmark("BM_TopluFiyat", BM_TopluFiyat)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TopluSiraliNumara", BM_TopluSiraliNumara)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TeraziMetin", BM_TeraziMetin)
        ->Arg(100)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kxKatalogVeritabaniniKapat();
    return 0;
}
