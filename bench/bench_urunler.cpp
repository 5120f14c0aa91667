// Product maintenance speed (offscreen): the tile wall of 500 shown products with pictures (it reads
// the first 300); the product card window over 100k and 1M products on both engines, settled, right
// after a bulk load by COPY and right after the program's bulk update, beside the bare statement that
// lists the IDs in the list's order; entering the group box; words typed letter by letter into the find
// panel through key events, and each text's search at 100k and 1M products, beside one bare pass over
// the catalogue.

#include "bench/support/katalog.h"
#include "bench/support/olcum.h"
#include "core/base/kxdurum.h"
#include "core/base/kxmessages.h"
#include "core/db/formbaglama.h"
#include "core/db/kxsorgu.h"
#include "core/db/sqlite_turkce.h"
#include "core/db/veritabani.h"
#include "core/settings/klasorler.h"
#include "core/ui/combodoldur.h"
#include "core/ui/kxformlar.h"
#include "core/ui/kxuygulama.h"
#include "products/topluguncelleme.h"
#include "products/urunkartlari.h"
#include "products/urunlistesi.h"
#include "sales/urunkarolari.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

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
    idler.sqlAta(QStringLiteral("SELECT ID FROM tblUrunler WHERE Goster='E' AND ID NOT IN (SELECT TabloID "
                                "FROM tblDosya WHERE TabloAdi='tblUrunler')"));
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
    if (duvar.karolar().size() != kxAzamiKaroSayisi)
        state.SkipWithError("the wall does not hold its bound of tiles");
    state.counters["karo"] = double(duvar.karolar().size());
}

// From the creation until the list is in and painted: the list is read on a worker meanwhile.
std::unique_ptr<TUrunKartlari> kartAc()
{
    auto kart = std::make_unique<TUrunKartlari>();
    kxTagAta(kart.get(), -1);
    kart->show();
    kart->ilkOkumayiBekle();
    kart->gUrunler()->viewport()->repaint();
    QCoreApplication::processEvents();
    return kart;
}

struct BulmaPenceresi
{
    std::unique_ptr<TUrunKartlari> kart;
    int adet = 0;
    KxMotor motor = KxMotor::SQLite;
    double bellek = 0; // private memory once the window stood open
};

BulmaPenceresi &bulmaPenceresiDurumu()
{
    static BulmaPenceresi p;
    return p;
}

// The window lives on its catalogue's connection: it goes before another catalogue is opened.
void bulmaPenceresiniKapat()
{
    bulmaPenceresiDurumu().kart.reset();
}

BulmaPenceresi &bulmaPenceresi(int adet, KxMotor motor)
{
    BulmaPenceresi &p = bulmaPenceresiDurumu();
    if (!p.kart || p.adet != adet || p.motor != motor) {
        p.kart.reset();
        kxKatalogVeritabani(adet, motor);
        p.kart = kartAc();
        p.adet = adet;
        p.motor = motor;
        p.bellek = kxOzelBellekMb();
    }
    return p;
}

// The table written out once, then loaded again by COPY into the emptied table, as a restore or another
// program loads it: pg_class.relpages stays 0 and the visibility map empty until a vacuum comes.
void copyIleYukle(pg_conn *c)
{
    static QByteArray veri;
    const auto komut = [c](const char *sql, ExecStatusType beklenen) {
        PGresult *r = PQexec(c, sql);
        if (PQresultStatus(r) != beklenen)
            qFatal("%s: %s", sql, PQresultErrorMessage(r));
        PQclear(r);
    };
    if (veri.isEmpty()) {
        komut("COPY tblUrunler TO STDOUT", PGRES_COPY_OUT);
        char *satir = nullptr;
        int n;
        while ((n = PQgetCopyData(c, &satir, 0)) > 0) {
            veri.append(satir, n);
            PQfreemem(satir);
        }
        PQclear(PQgetResult(c));
    }
    komut("TRUNCATE tblUrunler", PGRES_COMMAND_OK);
    komut("COPY tblUrunler FROM STDIN", PGRES_COPY_IN);
    if (PQputCopyData(c, veri.constData(), int(veri.size())) != 1 || PQputCopyEnd(c, nullptr) != 1)
        qFatal("COPY: %s", PQerrorMessage(c));
    PGresult *r = PQgetResult(c);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        qFatal("COPY: %s", PQresultErrorMessage(r));
    PQclear(r);
    while ((r = PQgetResult(c)))
        PQclear(r);
}

// The state the table is in before each opening (argument 2).
enum Durum
{
    Yerlesik,       // settled: vacuumed and analysed
    TopluYukleme,   // right after a bulk load by COPY: no statistics, the visibility map empty
    TopluGuncelleme // right after the program's bulk update of 10 000 listed products
};

void durumuHazirla(Durum durum, int adet)
{
    static qint64 adim = 1;
    switch (durum) {
    case Yerlesik:
        break;
    case TopluYukleme:
        if (pg_conn *c = kxAnaPgBaglantisi())
            copyIleYukle(c);
        break;
    case TopluGuncelleme: {
        QList<int> idler;
        for (int i = 0; i < 10000; ++i)
            idler << 1 + int((qint64(i) * 7919) % adet);
        KxTopluGuncelleme g;
        g.tutar = KxKurus::kurustan(adim);
        adim = -adim; // one kuruş up, then down: the prices stay where they were
        kxBilgileriGuncelle(idler, g);
        break;
    }
    }
}

// From the creation to the window on the screen, painted; freeing it afterwards is not timed.
void BM_UrunKartlariAc(benchmark::State &state)
{
    const int adet = int(state.range(0));
    const auto motor = KxMotor(state.range(1));
    bulmaPenceresiniKapat();
    kxKatalogVeritabani(adet, motor);
    for (auto _ : state) {
        state.PauseTiming();
        durumuHazirla(Durum(state.range(2)), adet);
        state.ResumeTiming();
        auto kart = kartAc();
        benchmark::DoNotOptimize(kart->qrUrunler()->kayitSayisi());
        state.PauseTiming();
        kart.reset();
        state.ResumeTiming();
    }
}

// The floor: the IDs in the list's order, by the same bare statement on the engine's own API.
void BM_UrunListesiCiplak(benchmark::State &state)
{
    const int adet = int(state.range(0));
    const auto motor = KxMotor(state.range(1));
    bulmaPenceresiniKapat();
    kxKatalogVeritabani(adet, motor);
    for (auto _ : state) {
        state.PauseTiming();
        durumuHazirla(Durum(state.range(2)), adet);
        state.ResumeTiming();
        if (pg_conn *c = kxAnaPgBaglantisi()) {
            benchmark::DoNotOptimize(kxCiplakPg(
                c,
                (QStringLiteral("select ID from tblUrunler order by ") + kxUrunListesiSirasi(false)).toUtf8(),
                {}));
            continue;
        }
        sqlite3 *h = kxSQLiteTutamaci(QSqlDatabase::database(kxAnaDBAdi, false));
        const QByteArray sql =
            (QStringLiteral("select ID from tblUrunler order by ") + kxUrunListesiSirasi(true)).toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        qint64 toplam = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            toplam += sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(toplam);
    }
}

// The keystrokes of the find panel: typing "deterjan 3" letter by letter, then other texts.
const QStringList &bulmaGirdileri()
{
    static const QStringList g{
        QStringLiteral("d"),    QStringLiteral("de"),       QStringLiteral("det"),
        QStringLiteral("dete"), QStringLiteral("deterjan"), QStringLiteral("deterjan 3"),
        QStringLiteral("süt"),  QStringLiteral("ılık"),     QStringLiteral("adet"),
        QStringLiteral("1"),    QStringLiteral("12,5"),     QStringLiteral("xq")};
    return g;
}

// From the keystroke to the grid showing the narrowed list (the first rows of a broad word, all rows
// otherwise); "tam_ms" until every row is there, "engel_ms" the longest the event loop was held,
// "bellek_MB" the private memory grown since the window opened.
void BM_BulmaPaneli(benchmark::State &state)
{
    BulmaPenceresi &p = bulmaPenceresi(int(state.range(2)), KxMotor(state.range(0)));
    const QString metin = bulmaGirdileri().at(int(state.range(1)));
    KxBulmaModeli *bulma = p.kart->bulmaModeli();
    double tam = 0, engel = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.kart->bulmaKutusu()->clear();
        bulma->bekle();
        bool gosterildi = false;
        const auto baglanti =
            QObject::connect(bulma, &QAbstractItemModel::modelReset, bulma, [&] { gosterildi = true; });
        state.ResumeTiming();
        p.kart->bulmaKutusu()->setText(metin);
        const KxBekleme ilk = kxOlaylarlaBekle([&] { return gosterildi || !bulma->araniyor(); });
        state.PauseTiming();
        const KxBekleme kalan = kxOlaylarlaBekle([&] { return !bulma->araniyor(); });
        QObject::disconnect(baglanti);
        tam += ilk.sureMs + kalan.sureMs;
        engel = qMax(engel, qMax(ilk.enUzunEngel, kalan.enUzunEngel));
        state.ResumeTiming();
    }
    state.counters["tam_ms"] = tam / double(state.iterations());
    state.counters["engel_ms"] = engel;
    state.counters["satir"] = double(p.kart->gUrunler()->model()->rowCount());
    state.counters["bellek_MB"] = kxOzelBellekMb() - p.bellek;
}

// The words typed letter by letter in BM_BulmaYazma.
const QStringList &yazmaGirdileri()
{
    static const QStringList g{QStringLiteral("süt"), QStringLiteral("xq"), QStringLiteral("deterjan 3")};
    return g;
}

// A word typed into the find panel as a person types it: a key event per letter, 150 ms apart, each
// letter's search cancelling the one before. Per letter, from its key to the grid painted with that
// text's list (the first rows of a broad word count); "enUzun_ms" the slowest letter whose list was
// shown, "son_ms" the last letter (the time reported), "engel_ms" the longest the event loop was held.
void BM_BulmaYazma(benchmark::State &state)
{
    BulmaPenceresi &p = bulmaPenceresi(int(state.range(2)), KxMotor(state.range(0)));
    const QString kelime = yazmaGirdileri().at(int(state.range(1)));
    KxBulmaModeli *bulma = p.kart->bulmaModeli();
    QLineEdit *kutu = p.kart->bulmaKutusu();
    QWidget *izgara = p.kart->gUrunler()->viewport();
    double enUzun = 0, engel = 0;
    for (auto _ : state) {
        kutu->clear();
        bulma->bekle();
        kutu->setFocus();
        QElapsedTimer saat;
        saat.start();
        QList<qint64> basildi(kelime.size(), -1), gosterildi(kelime.size(), -1);
        int harf = -1;
        const auto baglanti = QObject::connect(bulma, &QAbstractItemModel::modelReset, bulma, [&] {
            if (harf >= 0 && gosterildi[harf] < 0 && bulma->arama() == kelime.left(harf + 1)) {
                izgara->repaint();
                gosterildi[harf] = saat.nsecsElapsed();
            }
        });
        for (harf = 0; harf < kelime.size(); ++harf) {
            const KxBekleme ara = kxOlaylarlaBekle([&] { return saat.elapsed() >= 150 * harf; });
            engel = qMax(engel, ara.enUzunEngel);
            const QString metin = kelime.mid(harf, 1);
            const int tus = metin == QStringLiteral(" ") ? Qt::Key_Space : Qt::Key_unknown;
            QKeyEvent bas(QEvent::KeyPress, tus, Qt::NoModifier, metin);
            QKeyEvent birak(QEvent::KeyRelease, tus, Qt::NoModifier, metin);
            basildi[harf] = saat.nsecsElapsed();
            QApplication::sendEvent(kutu, &bas);
            QApplication::sendEvent(kutu, &birak);
            // A search that answers at once (the rows of the text before, kept) shows within the key.
            if (bulma->arama() == kelime.left(harf + 1) && !bulma->araniyor() && gosterildi[harf] < 0) {
                izgara->repaint();
                gosterildi[harf] = saat.nsecsElapsed();
            }
        }
        --harf;
        const KxBekleme son = kxOlaylarlaBekle([&] { return gosterildi[harf] >= 0; });
        engel = qMax(engel, son.enUzunEngel);
        QObject::disconnect(baglanti);
        double sonMs = 0;
        for (int i = 0; i < kelime.size(); ++i) {
            if (gosterildi[i] < 0)
                continue;
            const double ms = double(gosterildi[i] - basildi[i]) / 1e6;
            enUzun = qMax(enUzun, ms);
            sonMs = ms;
        }
        state.SetIterationTime(sonMs / 1000.0);
    }
    state.counters["enUzun_ms"] = enUzun;
    state.counters["engel_ms"] = engel;
    state.counters["satir"] = double(p.kart->gUrunler()->model()->rowCount());
}

// The floor: one pass over the catalogue testing the listed text columns with the engine's own
// case-sensitive LIKE, a bare statement on the engine's API.
void BM_BulmaCiplak(benchmark::State &state)
{
    bulmaPenceresi(int(state.range(2)), KxMotor(state.range(0))); // the same catalogue, kept open
    const QByteArray desen = "%" + bulmaGirdileri().at(int(state.range(1))).toUtf8() + "%";
    const char *sql =
        "SELECT ID FROM tblUrunler WHERE UrunAdi LIKE $1 OR Grubu LIKE $1 OR Barkodu LIKE $1 OR "
        "Birimi LIKE $1 OR OtomatikBarkod LIKE $1 OR Goster LIKE $1";
    for (auto _ : state) {
        if (pg_conn *c = kxAnaPgBaglantisi()) {
            benchmark::DoNotOptimize(kxCiplakPg(c, sql, {desen}));
            continue;
        }
        sqlite3 *h = kxCiplakSQLiteBaglantisi(false);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, QByteArray(sql).replace("$1", "?1").constData(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, desen.constData(), int(desen.size()), SQLITE_STATIC);
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
}

// Entering the group box over a million products: the values come off the screen's thread; "engel_ms"
// is the longest the event loop was held, the time until the items are there.
void BM_GrupKutusu(benchmark::State &state)
{
    BulmaPenceresi &p = bulmaPenceresi(1000000, KxMotor(state.range(0)));
    auto *kutu = p.kart->findChild<QComboBox *>(QStringLiteral("cbGrubu"));
    double engel = 0;
    for (auto _ : state) {
        p.kart->cbGrubuEnter();
        const KxBekleme b = kxOlaylarlaBekle([kutu] { return !kxComboDolduruluyor(kutu); });
        engel = qMax(engel, b.enUzunEngel);
    }
    state.counters["engel_ms"] = engel;
    state.counters["oge"] = double(kutu->count());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KxUygulama uygulama(argc, argv);
    DiyalogKancasi::baslat();
    // The first window of a process loads fonts, styles and pictures: done once before any timing.
    kxKatalogVeritabani(1000);
    kartAc().reset();

    QList<int> motorlar{int(KxMotor::SQLite)};
    if (kxKatalogSunucusuVar())
        motorlar << int(KxMotor::PostgreSQL);
    benchmark::RegisterBenchmark("BM_KaroDuvari", BM_KaroDuvari)->Unit(benchmark::kMillisecond);
    // Grouped by catalogue, so each is opened once.
    for (const int m : motorlar) {
        for (const int adet : {100000, 1000000}) {
            const QList<int> durumlar =
                adet == 1000000 ? QList<int>{Yerlesik, TopluYukleme, TopluGuncelleme} : QList<int>{Yerlesik};
            for (const int d : durumlar) {
                if (d == TopluYukleme && m == int(KxMotor::SQLite))
                    continue; // the embedded engine has no visibility map
                for (auto *b : {benchmark::RegisterBenchmark("BM_UrunKartlariAc", BM_UrunKartlariAc),
                                benchmark::RegisterBenchmark("BM_UrunListesiCiplak", BM_UrunListesiCiplak)})
                    b->Args({adet, m, d})->Iterations(d == Yerlesik ? 5 : 1)->Unit(benchmark::kMillisecond);
            }
            if (adet == 1000000) {
                benchmark::RegisterBenchmark("BM_GrupKutusu", BM_GrupKutusu)
                    ->Arg(m)
                    ->Iterations(5)
                    ->Unit(benchmark::kMillisecond);
            }
            // Arguments: engine, word, products.
            for (int g = 0; g < yazmaGirdileri().size(); ++g) {
                benchmark::RegisterBenchmark("BM_BulmaYazma", BM_BulmaYazma)
                    ->Args({m, g, adet})
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
            // Arguments: engine, input, products.
            for (int g = 0; g < bulmaGirdileri().size(); ++g) {
                for (auto *b : {benchmark::RegisterBenchmark("BM_BulmaPaneli", BM_BulmaPaneli),
                                benchmark::RegisterBenchmark("BM_BulmaCiplak", BM_BulmaCiplak)})
                    b->Args({m, g, adet})->Iterations(5)->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bulmaPenceresiniKapat();
    kxKatalogVeritabaniniKapat();
    return 0;
}
