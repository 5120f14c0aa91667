// Product maintenance speed: building the tile wall of 500 shown products, each with a stored picture,
// and opening the product card window over a catalogue of 100k and 1M products (offscreen).

#include "bench/support/katalog.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/settings/klasorler.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "products/urunkartlari.h"
#include "products/urunlistesi.h"
#include "sales/urunkarolari.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 500 products marked for the wall, each with a 100 x 100 PNG in tblDosya, as the card stores them.
void duvarHazirla()
{
    static bool hazir = false;
    if (hazir)
        return;
    hazir = true;
    kxKatalogVeritabani(25000); // every 50th product is shown: 500 tiles
    KxSorgu idler;
    idler.sqlAta(QStringLiteral("SELECT ID FROM tblUrunler WHERE Goster='E'"));
    idler.ac();
    QSqlDatabase db = QSqlDatabase::database(kxAnaDBAdi, false);
    db.transaction();
    KxSorgu ekle;
    ekle.sqlAta(QStringLiteral("INSERT INTO tblDosya (TabloAdi, TabloID, DosyaAdi, Dosya) VALUES "
                               "('tblUrunler', :id, :ad, :dosya)"));
    for (int i = 0; i < idler.kayitSayisi(); ++i) {
        QImage im(100, 100, QImage::Format_ARGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220));
        p.drawEllipse(10, 10, 80, 80);
        p.end();
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        im.save(&b, "PNG");
        ekle.parametreAta(0, idler.deger(i, 0));
        ekle.parametreAta(1, QStringLiteral("u%1.png").arg(i));
        ekle.parametreAta(2, png);
        ekle.calistir();
    }
    db.commit();
}

void BM_KaroDuvari(benchmark::State &state)
{
    duvarHazirla();
    QLineEdit stokId;
    KxUrunKarolari duvar(&stokId, nullptr);
    duvar.resize(660, 900);
    for (auto _ : state) {
        duvar.UrunleriGoster();
        benchmark::DoNotOptimize(duvar.karolar().size());
    }
    if (duvar.karolar().size() != 500)
        state.SkipWithError("the wall does not hold 500 tiles");
    state.counters["karo"] = double(duvar.karolar().size());
}

void BM_UrunKartlariAc(benchmark::State &state)
{
    kxKatalogVeritabani(int(state.range(0)), KxMotor(state.range(1)));
    for (auto _ : state) {
        // From the creation to the window on the screen, painted; freeing it afterwards is not timed.
        auto kart = std::make_unique<TUrunKartlari>();
        kxTagAta(kart.get(), -1);
        kart->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(kart->qrUrunler()->kayitSayisi());
        state.PauseTiming();
        kart.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KxUygulama uygulama(argc, argv);
    DiyalogKancasi::baslat();
    benchmark::RegisterBenchmark("BM_KaroDuvari", BM_KaroDuvari)->Unit(benchmark::kMillisecond);
    // Arguments: catalogue size, engine (0 embedded, 1 server).
    QList<int> motorlar{int(KxMotor::SQLite)};
    if (kxKatalogSunucusuVar())
        motorlar << int(KxMotor::PostgreSQL);
    for (const int m : motorlar) {
        benchmark::RegisterBenchmark("BM_UrunKartlariAc", BM_UrunKartlariAc)
            ->Args({100000, m})
            ->Args({1000000, m})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kxKatalogVeritabaniniKapat();
    return 0;
}
