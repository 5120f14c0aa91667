// The till's rules as invariants: long seeded random runs of a cashier's actions, checked after every
// step. A failure prints the seed and the steps; KNSATIS_TOHUM replays a seed, KNSATIS_ADIM sets the
// number of steps (the longer run of bench/ uses it).
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/verikumesi.h"
#include "core/services/cihazayarlari.h"
#include "core/settings/ayarlar.h"
#include "core/ui/kxaltbilgi.h"
#include "core/ui/kxokuyucu.h"
#include "core/ui/kxtutarkutusu.h"
#include "core/ui/kxuygulama.h"
#include "records/gunsonuveri.h"
#include "sales/barkodgirisi.h"
#include "sales/kusurat.h"
#include "sales/satisekrani.h"
#include "sales/satiskasasi.h"
#include "sales/satiskaydi.h"
#include "sales/sepet.h"
#include "sales/seriaicihazlar.h"
#include "sales/urunarama.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/ui/ekrandenetimi.h"
#include "tests/support/ui/ptycifti.h"
#include "tests/support/ui/testkasasi.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace QTest {
// Lets QCOMPARE print a KxKurus as its dotted text when a comparison fails; the buffer comes from
// qstrdup because QTest releases the returned string with delete[].
template <> char *toString(const KxKurus &k)
{
    return qstrdup(k.noktaliMetin().toUtf8().constData());
}
} // namespace QTest

namespace {

// Shorthand for an amount given as a whole count of kuruş, so tl(150) is 150 kuruş.
KxKurus tl(qint64 kurus)
{
    return KxKurus::kurustan(kurus);
}

// The seeds of a run: a fixed one, so a failure comes back, and a fresh one each run, printed.
QList<quint32> tohumlar()
{
    // When KNSATIS_TOHUM is set, its comma-separated parts are the only seeds run: "7,9" runs seed
    // 7 and then seed 9, and a part that does not read as an unsigned number becomes seed 0
    // through toUInt.
    if (const QByteArray t = qgetenv("KNSATIS_TOHUM"); !t.isEmpty()) {
        QList<quint32> liste;
        for (const QByteArray &parca : t.split(','))
            liste.append(parca.toUInt());
        return liste;
    }
    // With no seed given, a fresh one is drawn and printed before it is used, so a failure on it
    // can be replayed through KNSATIS_TOHUM.
    const quint32 taze = QRandomGenerator::global()->generate();
    qInfo("Taze tohum: %u (KNSATIS_TOHUM=%u ile tekrarlanır)", taze, taze);
    // The fixed seed runs first and the fresh one second, so a run always covers one known
    // sequence.
    return {20261212u, taze};
}

int adimSayisi(int varsayilan)
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so an
    // unset, zero or negative value falls back to the caller's default.
    const int n = qEnvironmentVariableIntValue("KNSATIS_ADIM");
    return n > 0 ? n : varsayilan;
}

// A product of the run's catalogue.
struct Urun
{
    // The row ID read back from tblUrunler after the product is inserted. The till and the stored
    // lines name the product by this ID.
    int id = 0;
    QString barkod;
    KxKurus fiyat;
};

// The catalogue: ordinary prices, a free product, one at the till's largest price, and scale products
// whose labels carry the weight.
QList<Urun> katalog()
{
    // Pairs of barcode and price in lira. The seven-digit codes are the scale products: later
    // steps treat a barcode of size 7 as a scale product and build weight labels from it.
    const QList<std::pair<QString, double>> urunler{{"8690000000012", 12.5},
                                                    {"8690000000029", 0.1},
                                                    {"8690000000036", 1.15},
                                                    {"8690000000043", 189.99},
                                                    {"8690000000050", 0.99},
                                                    {"8690000000067", 0},
                                                    {"8690000000074", 9999999.99},
                                                    {"8690000000081", 1234.56},
                                                    {"2700001", 48.9},
                                                    {"2700002", 0.35}};
    QList<Urun> k;
    for (const auto &[barkod, fiyat] : urunler) {
        // Each product is inserted, and its ID is then read as the table's MAX(ID). This holds
        // only while each insert gets a larger ID and nothing else is inserted in between.
        kxTestUrunu(QStringLiteral("Ürün ") + barkod, fiyat, barkod);
        k.append({kxTestSayisi(QStringLiteral("SELECT MAX(ID) FROM tblUrunler")), barkod,
                  KxKurus::liradanYaDaSifir(fiyat)});
    }
    return k;
}

// A random amount of kuruş up to `ust`, now and then beyond or below.
KxKurus rastgeleTutar(QRandomGenerator &r, qint64 ust)
{
    // Two draws in ten leave the range: 0 gives −1 to −1000 kuruş, and 1 gives ust+1 to ust+1000.
    // The other eight give 0 to ust inclusive. For example, with ust = 500 the cases give
    // −1…−1000, 501…1500 and 0…500.
    switch (r.bounded(10)) {
    case 0:
        return tl(-r.bounded(1000) - 1);
    case 1:
        return tl(ust + 1 + r.bounded(1000));
    default:
        return tl(r.bounded(ust + 1));
    }
}

KxMiktar rastgeleMiktar(QRandomGenerator &r)
{
    // Quantities are in thousandths. One draw in twelve each gives a negative quantity (−1 to
    // −5000), a value in 99999000…100000999, zero, or anything from 0 to 99999000. The other eight
    // in twelve give 1 to 19999, which is under twenty units.
    switch (r.bounded(12)) {
    case 0:
        return KxMiktar::bindeden(-r.bounded(5000) - 1);
    case 1:
        return KxMiktar::bindeden(99999000 + r.bounded(2000));
    case 2:
        return KxMiktar();
    case 3:
        return KxMiktar::bindeden(r.bounded(99999001));
    default:
        return KxMiktar::bindeden(r.bounded(1, 20000));
    }
}

// One stored sale read back: its header in kuruş and the sum of its lines.
struct SaklananSatis
{
    // The header's subtotal, discount and grand total, converted to kuruş, and the sum of the
    // stored line amounts, which should equal the subtotal.
    KxKurus ara, indirim, genel, satirToplami;
    QString tip;
    QString hata; // what is wrong with the stored values themselves
};

SaklananSatis saklananSatis(int id)
{
    SaklananSatis s;
    KxSorgu b;
    b.sqlAta(QStringLiteral("SELECT AraToplam, IndirimTutari, GenelToplam, TahsilatTipi FROM tblEvraklar "
                            "WHERE ID=:id"));
    b.parametreAta(0, id);
    b.ac();
    // Converts one stored lira value. A note is added to hata when the value is negative or does
    // not convert back to exactly the same double, which happens when it carries a fraction finer
    // than a kuruş. The 17 significant digits print such a stray fraction in full.
    auto kurus = [&s](const QVariant &v, const char *ad) {
        const double d = v.toDouble();
        const KxKurus k = KxKurus::liradanYaDaSifir(d);
        if (k.lira() != d || k < KxKurus())
            s.hata += QStringLiteral("%1=%2 ").arg(QLatin1String(ad)).arg(d, 0, 'g', 17);
        return k;
    };
    s.ara = kurus(b.deger(0, 0), "AraToplam");
    s.indirim = kurus(b.deger(0, 1), "IndirimTutari");
    s.genel = kurus(b.deger(0, 2), "GenelToplam");
    s.tip = b.deger(0, 3).toString();
    b.sqlAta(QStringLiteral("SELECT Miktari, Fiyati, Tutari FROM tblEvrakHareketleri WHERE EvrakID=:id"));
    b.parametreAta(0, id);
    b.ac();
    // Each stored line must hold a quantity in exact thousandths that is positive and within
    // kxAzamiMiktarBinde, and an amount equal to kxSatirTutari of its price and quantity. Every
    // line amount is summed, even a faulty one, so the header can be compared with it.
    for (int i = 0; i < b.kayitSayisi(); ++i) {
        const double m = b.deger(i, 0).toDouble();
        const KxMiktar miktar = KxMiktar::sayidanYaDaSifir(m);
        if (miktar.sayi() != m || miktar <= KxMiktar() || miktar > kxAzamiMiktarBinde)
            s.hata += QStringLiteral("Miktari=%1 ").arg(m, 0, 'g', 17);
        const KxKurus fiyat = kurus(b.deger(i, 1), "Fiyati");
        const KxKurus tutar = kurus(b.deger(i, 2), "Tutari");
        if (tutar != kxSatirTutari(fiyat, miktar))
            s.hata += QStringLiteral("Tutari %1 ≠ %2 × %3 ")
                          .arg(tutar.noktaliMetin(), fiyat.noktaliMetin(), QString::number(m));
        s.satirToplami += tutar;
    }
    return s;
}

// A line amount within half a kuruş of the exact price × quantity, a half going up.
bool yarimKurusIcinde(KxKurus tutar, KxKurus fiyat, KxMiktar miktar)
{
    // Compares in thousandths of a kuruş: the line amount × 1000 against price × quantity in
    // thousandths. __int128 holds the product of two large 64-bit values. The window (−500, 500]
    // lets an exact half round up. For example, 15 kuruş × 0,500 is 7,5 kuruş: an amount of 8
    // gives +500 and passes, while 7 gives −500 and fails.
    const __int128 fark = __int128(tutar.kurus()) * 1000 - __int128(fiyat.kurus()) * miktar.binde();
    return fark <= 500 && fark > -500;
}

// What a broken rule prints: the seed to replay it and the last steps that led to it.
QString adimHatasi(quint32 tohum, int adim, const QString &hata, const QStringList &adimlar)
{
    // Only the last 40 step names are printed, enough to see what led to the failure without a
    // run-long dump.
    return QStringLiteral("tohum %1, adım %2: %3\nadımlar:\n%4")
        .arg(tohum)
        .arg(adim)
        .arg(hata, adimlar.mid(qMax(0, adimlar.size() - 40)).join('\n'));
}

// The rules of the till's state that hold after every step; the reason, or empty.
QString kasaKurallari(const SatisKasasi &k)
{
    // Each row's quantity and price must lie within the till's limits. A quantity of zero passes
    // here, although a stored line must be positive. Each row's amount must also be within half a
    // kuruş of price × quantity.
    KxKurus toplam;
    for (const SepetSatiri &s : k.sepet()->satirlar()) {
        if (s.miktar < KxMiktar() || s.miktar > kxAzamiMiktarBinde)
            return QStringLiteral("miktar sınır dışı: %1").arg(s.miktar.binde());
        if (s.fiyat < KxKurus() || s.fiyat > kxAzamiFiyatKurus)
            return QStringLiteral("fiyat sınır dışı: %1").arg(s.fiyat.kurus());
        if (!yarimKurusIcinde(s.tutar(), s.fiyat, s.miktar))
            return QStringLiteral("satır tutarı %1 ≠ %2 × %3")
                .arg(s.tutar().kurus())
                .arg(s.fiyat.kurus())
                .arg(s.miktar.binde());
        toplam += s.tutar();
    }
    // The subtotal must equal the row amounts summed here exactly, with no rounding between rows
    // and total.
    if (k.araToplam() != toplam)
        return QStringLiteral("ara toplam satırların toplamı değil");
    // The discount lies between zero and the subtotal, so the grand total derived from them can
    // never go negative.
    if (k.indirim() < KxKurus() || k.indirim() > k.araToplam())
        return QStringLiteral("indirim %1, ara toplam %2")
            .arg(k.indirim().kurus())
            .arg(k.araToplam().kurus());
    if (k.genelToplam() != k.araToplam() - k.indirim() || k.genelToplam() < KxKurus())
        return QStringLiteral("genel toplam ara toplam − indirim değil");
    return {};
}

// The completed (not parked) sales of this run and their totals, as the end of day must sum them.
using Defter = QHash<int, KxKurus>;

KxKurus defterToplami(const Defter &d)
{
    // Sums the ledger's grand totals. A sale saved again under the same ID counts once, because
    // the hash keeps one value per ID.
    KxKurus t;
    for (const KxKurus &k : d)
        t += k;
    return t;
}

KxKurus gunSonuToplami(const QDateTime &ilk)
{
    KxGunSonuVerisi veri;
    // The window runs from the test's start to a minute past now, so a sale saved in the last
    // moment still falls inside it. Each row's GenelToplam is converted to kuruş and summed.
    veri.yenile(ilk, QDateTime::currentDateTime().addSecs(60));
    KxKurus t;
    const KxVeriKumesi *s = veri.qrSatisToplamlari();
    for (int i = 0; i < s->kayitSayisi(); ++i)
        t += KxKurus::liradanYaDaSifir(s->deger(i, QStringLiteral("GenelToplam")).toDouble());
    return t;
}

// After a completion: the stored header equals the sum of its stored lines and the total the till
// showed; the ledger follows the payment type.
QString tamamlananKontrol(int id, KxKurus ara, KxKurus indirim, Defter &defter)
{
    // Reads the saved document back and checks it against itself first, and then against the
    // subtotal and discount the till held just before saving.
    const SaklananSatis s = saklananSatis(id);
    if (!s.hata.isEmpty())
        return QStringLiteral("saklanan değerler: ") + s.hata;
    // Four equalities must all hold: the header subtotal equals its lines, the header matches what
    // the till showed, and the grand total equals subtotal − discount.
    if (s.ara != s.satirToplami || s.ara != ara || s.indirim != indirim || s.genel != ara - indirim)
        return QStringLiteral("saklanan %1 − %2 = %3, satırlar %4; ekranda %5 − %6")
            .arg(s.ara.noktaliMetin(), s.indirim.noktaliMetin(), s.genel.noktaliMetin(),
                 s.satirToplami.noktaliMetin(), ara.noktaliMetin(), indirim.noktaliMetin());
    // A document stored as parked leaves the ledger, even if it was completed before and reopened.
    // Any other type inserts or overwrites the entry under its ID, so saving a reopened sale again
    // replaces its old total.
    if (kxBeklemedeMi(s.tip))
        defter.remove(id);
    else
        defter.insert(id, s.genel);
    return {};
}

// Parked and completed documents of the run, to recall and to reopen.
QList<int> belgeler(bool beklemede)
{
    // Lists every document in ID order and keeps those whose payment type is, or is not, the
    // parked kind, as asked.
    QList<int> idler;
    KxSorgu s;
    s.sqlAta(QStringLiteral("SELECT ID, TahsilatTipi FROM tblEvraklar ORDER BY ID"));
    s.ac();
    for (int i = 0; i < s.kayitSayisi(); ++i)
        if (kxBeklemedeMi(s.deger(i, 1).toString()) == beklemede)
            idler.append(s.deger(i, 0).toInt());
    return idler;
}

// The four payment types drawn with equal weight, so about one completion in four parks the sale
// instead.
const QStringList odemeTipleri{kxNakit, kxKrediKarti, kxDiger, kxBeklemede};

} // namespace

class TstKasaInvaryanti : public QObject
{
    Q_OBJECT

private slots:
    // Sets the Turkish locale as the default, so shown numbers use the comma decimal mark that
    // gosterilenSayi reads back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // One data row per database engine; each run fetches its engine as the motor column.
    void kasa_data() { kxMotorSatirlari(); }
    void kasa();
    void ekran_data() { kxMotorSatirlari(); }
    void ekran();
};

// The widget-free till, thousands of steps a second.
void TstKasaInvaryanti::kasa() KX_KORUMALI
{
    QFETCH(int, motor);
    // One database per engine serves every seed. Documents from an earlier seed stay in it and can
    // be recalled or reopened by a later one.
    TestVeritabani db(static_cast<KxMotor>(motor));
    // Starts a minute back, so the end-of-day window surely covers every sale of the run.
    const QDateTime basla = QDateTime::currentDateTime().addSecs(-60);
    const QList<Urun> urunler = katalog();
    // The ledger spans all seeds because the end-of-day check at the end sums over the whole
    // shared database.
    Defter defter;
    for (const quint32 tohum : tohumlar()) {
        QRandomGenerator r(tohum);
        // A fresh till per seed: the basket starts empty, while the database keeps its documents.
        SatisKasasi k;
        QStringList adimlar;
        const int n = adimSayisi(4000);
        for (int adim = 0; adim < n; ++adim) {
            // A product is drawn on every step, whatever the action. Each seed's sequence of draws
            // therefore stays the same regardless of which actions use the product.
            const Urun &u = urunler.at(r.bounded(int(urunler.size())));
            // The row count before the action. The delete check needs it to know the expected
            // focus after a row goes.
            const int satirSayisi = k.sepet()->kayitSayisi();
            QString ad;
            QString hata;
            // Seventeen actions with equal weight. Adding a product takes three of them, so
            // baskets tend to grow between completions.
            switch (r.bounded(17)) {
            case 0:
            case 1:
            case 2: {
                // Two adds in three use a quantity of 1, as a plain scan would; the third uses
                // rastgeleMiktar's out-of-range and edge quantities.
                const KxMiktar m = r.bounded(3) ? KxMiktar::tamdan(1) : rastgeleMiktar(r);
                ad = QStringLiteral("ekle %1 × %2").arg(u.id).arg(m.binde());
                k.urunEkle(u.id, u.barkod, u.fiyat, m);
                break;
            }
            case 3:
                ad = QStringLiteral("odak");
                // Focus is moved only when there is a row to focus on; r.bounded(0) is never
                // called.
                if (satirSayisi)
                    k.sepet()->odakAta(r.bounded(satirSayisi));
                break;
            case 4: {
                const KxMiktar m = rastgeleMiktar(r);
                ad = QStringLiteral("miktar %1").arg(m.binde());
                // Sets the focused row's quantity to a random one, often zero, negative or beyond
                // the limit. kasaKurallari afterwards checks that the row stays within bounds.
                k.odakMiktarAta(m);
                break;
            }
            case 5: {
                // Prices are drawn up to the till's largest price, with one draw in ten below zero
                // and one above the limit.
                const KxKurus f = rastgeleTutar(r, kxAzamiFiyatKurus.kurus());
                ad = QStringLiteral("fiyat %1").arg(f.kurus());
                k.odakFiyatAta(f);
                break;
            }
            case 6:
                ad = QStringLiteral("buton +");
                k.butonArti();
                break;
            case 7:
                ad = QStringLiteral("buton -");
                k.butonEksi();
                break;
            case 8:
                ad = QStringLiteral("tuş +");
                k.tusArti();
                break;
            case 9:
                ad = QStringLiteral("tuş -");
                k.tusEksi();
                break;
            case 10: {
                ad = QStringLiteral("satır sil");
                // Focus is read before the delete. With 3 rows, deleting row 2 expects focus
                // min(2, 3−2) = 1, and deleting row 0 expects 0. A negative focus, or an emptied
                // basket, skips the check.
                const int silinen = k.sepet()->odak();
                k.odakSatiriSil();
                // The focus goes to the row below, or to the last row when the last one went.
                if (silinen >= 0 && k.sepet()->kayitSayisi() > 0 &&
                    k.sepet()->odak() != qMin(silinen, satirSayisi - 2))
                    hata = QStringLiteral("silinen %1. satırdan sonra odak %2")
                               .arg(silinen)
                               .arg(k.sepet()->odak());
                break;
            }
            case 11: {
                // Drawn up to 100 kuruş past the subtotal, so discounts larger than the subtotal
                // are tried as well as those within it.
                const KxKurus i = rastgeleTutar(r, k.araToplam().kurus() + 100);
                ad = QStringLiteral("indirim %1").arg(i.kurus());
                k.indirimAta(i);
                break;
            }
            case 12: {
                const KxKurus g = rastgeleTutar(r, k.araToplam().kurus() + 100);
                ad = QStringLiteral("tutar gir %1").arg(g.kurus());
                // Typed grand totals use the same range. The till must derive a discount from them
                // that keeps kasaKurallari's discount rule.
                k.tutarGir(g);
                break;
            }
            case 13: {
                // The menu is built for the current subtotal. The index stops one short of the
                // last item, and each drawn item's tutar is used as a ready amount.
                const QList<KusuratOgesi> menu = kxKusuratOgeleri(k.araToplam());
                const KusuratOgesi &o = menu.at(r.bounded(int(menu.size()) - 1)); // not "TUTAR GİR"
                ad = QStringLiteral("küsurat %1").arg(o.tutar->kurus());
                k.indirimAta(*o.tutar);
                break;
            }
            case 14:
                ad = QStringLiteral("yeni satış");
                k.yeniSatis();
                break;
            case 15: {
                // Parked is among the drawn types, so this step parks a sale as well as completing
                // one.
                const QString tip = odemeTipleri.at(r.bounded(int(odemeTipleri.size())));
                ad = QStringLiteral("tamamla %1 (belge %2)").arg(tip).arg(k.belgeId());
                // Captured before saving, because a successful save empties the basket and the
                // stored header is compared with these values.
                const KxKurus ara = k.araToplam(), indirim = k.indirim();
                // Validity is predicted from the document the till would build, before saving.
                // kaydet must agree with the prediction: a valid document is saved and checked,
                // and an invalid one must throw.
                const bool gecerli =
                    kxSatisBelgesiHatasi(k.belge(tip, QDateTime::currentDateTime(), {})).isEmpty();
                try {
                    const int id = k.kaydet(tip, QDateTime::currentDateTime(), QStringLiteral("Açıklama"));
                    hata = gecerli ? tamamlananKontrol(id, ara, indirim, defter)
                                   : QStringLiteral("geçersiz belge kaydedildi");
                    // Once the stored values check out, the basket must be empty for the next
                    // sale.
                    if (hata.isEmpty() && !k.bos())
                        hata = QStringLiteral("tamamlanan satış sepette kaldı");
                } catch (const KxHata &h) {
                    // A throw on a valid document is a failure. On an invalid one the throw is
                    // expected, but the basket must still hold the same subtotal.
                    if (gecerli)
                        hata = QStringLiteral("geçerli belge kaydedilmedi: ") + h.mesaj();
                    else if (k.araToplam() != ara)
                        hata = QStringLiteral("kaydedilmeyen satış sepetten gitti");
                }
                break;
            }
            case 16: {
                // Into an empty basket only, as the screen allows: a parked sale, or a completed one.
                const bool beklemede = r.bounded(2);
                const QList<int> idler = belgeler(beklemede);
                ad = QStringLiteral("geri çağır (beklemede %1)").arg(beklemede);
                // The second argument tells the till whether the loaded sale is a completed one,
                // as opposed to a parked one.
                if (k.bos() && !idler.isEmpty())
                    k.kayitliSatisYukle(kxKayitliSatisOku(idler.at(r.bounded(int(idler.size())))),
                                        !beklemede);
                break;
            }
            }
            // The step's own check comes first. The general rules run only when it passed, so the
            // first broken rule is the one reported.
            adimlar << ad;
            if (hata.isEmpty())
                hata = kasaKurallari(k);
            // QFAIL ends the test at the first broken rule, printing the seed and the steps that
            // led to it.
            if (!hata.isEmpty())
                QFAIL(qPrintable(adimHatasi(tohum, adim, hata, adimlar)));
        }
    }
    // After all seeds, the end of day must sum exactly the grand totals the ledger kept for
    // non-parked documents.
    QCOMPARE(gunSonuToplami(basla), defterToplami(defter));
}
KX_KORUMA_SONU

namespace {

// An amount or a quantity as the screen shows it ("1.234,50₺", "2,25"); none when it does not read.
std::optional<double> gosterilenSayi(QString metin)
{
    // Strips the currency sign and parses with the Turkish locale, so "1.234,50" reads as 1234.5,
    // with the dot taken as a group separator.
    metin.remove(QStringLiteral("₺"));
    bool tamam = false;
    const double d = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(metin.trimmed(), &tamam);
    return tamam ? std::optional<double>(d) : std::nullopt;
}

std::optional<KxKurus> gosterilenTutar(const QString &metin)
{
    const std::optional<double> d = gosterilenSayi(metin);
    // An unreadable text gives none. Otherwise the lira value is converted to kuruş through
    // KxKurus::liradan.
    return d ? KxKurus::liradan(*d) : std::nullopt;
}

// Keys for the keypad, as a cashier might press them: now and then the clear key first, digits, a
// decimal comma, presets, undo and backspace, then OK or the close button.
QStringList tuslar(QRandomGenerator &r)
{
    // Digits, a double zero, the comma, the presets and three named buttons. beklenenDeger treats
    // AdvGlowButton19 as the clear key and gives no value when any other named key or a preset
    // appears.
    static const QStringList hepsi{"0",
                                   "1",
                                   "2",
                                   "3",
                                   "5",
                                   "7",
                                   "9",
                                   "00",
                                   ",",
                                   "0,25",
                                   "0,50",
                                   "1,00",
                                   "2,00",
                                   "AdvGlowButton6",
                                   "AdvGlowButton7",
                                   "AdvGlowButton19"};
    QStringList t;
    // Half the sequences press the clear key first; the others start on the selected amount, which
    // the first key replaces.
    if (r.bounded(2))
        t << QStringLiteral("AdvGlowButton19");
    // One to five keys, each drawn with equal weight from the full list.
    for (int i = r.bounded(1, 6); i > 0; --i)
        t << hepsi.at(r.bounded(int(hepsi.size())));
    // Seven sequences in eight end with OK; the others close the keypad, which should leave the
    // row unchanged.
    t << (r.bounded(8) ? QStringLiteral("btnOk") : QStringLiteral("btnKapat"));
    return t;
}

// What a short key sequence gives, as a cashier reads the keys: the clear key (or the first key, which
// replaces the selected amount) starts anew, digits follow, one comma marks the decimals and digits
// beyond two (money) or three (quantity) decimals are not taken. In whole kuruş or thousandths; none
// for sequences with presets, undo or backspace, or without OK.
std::optional<qint64> beklenenDeger(const QStringList &t, bool para)
{
    // Without OK as the last key nothing is taken, so there is no expected value.
    if (t.isEmpty() || t.last() != QLatin1String("btnOk"))
        return std::nullopt;
    QString tam, kesir;
    bool virgul = false;
    const int kesirHane = para ? 2 : 3;
    // Every key but the final OK.
    for (const QString &tus : t.mid(0, t.size() - 1)) {
        if (tus == QLatin1String("AdvGlowButton19")) {
            tam.clear();
            kesir.clear();
            virgul = false;
        } else if (tus == QLatin1String(",")) {
            // A second comma changes nothing: decimals continue after the first one.
            virgul = true;
        } else if (tus.at(0).isDigit() && !tus.contains(QLatin1Char(','))) {
            for (const QChar c : tus) {
                // Up to 12 integer digits are kept. Decimal digits beyond two (money) or three
                // (quantity) are dropped, not rounded.
                if (!virgul && tam.size() < 12)
                    tam += c;
                else if (virgul && kesir.size() < kesirHane)
                    kesir += c;
            }
        } else {
            return std::nullopt;
        }
    }
    const qint64 birim = para ? 100 : 1000;
    // Money keys "1","2",",","5" give 12 × 100 + "50" = 1250 kuruş. Quantity keys "2",",","2","5"
    // give 2 × 1000 + "250" = 2250 thousandths. Lone comma keys give 0.
    return tam.toLongLong() * birim + kesir.leftJustified(kesirHane, QLatin1Char('0')).toLongLong();
}

// A multiplier as typed: up to four decimals, "," or "." as the mark.
QString carpan(QRandomGenerator &r)
{
    // One draw in five gives "0,0004", which is finer than a thousandth; one gives a whole number
    // from 1 to 29. The rest give 0–19, a comma or a dot, and four zero-padded digits, of which up
    // to three trailing ones are cut off. For example, "3,0125" with two cut becomes "3,01".
    switch (r.bounded(5)) {
    case 0:
        return QStringLiteral("0,0004");
    case 1:
        return QString::number(r.bounded(1, 30));
    default: {
        QString m = QStringLiteral("%1%2%3")
                        .arg(r.bounded(0, 20))
                        .arg(r.bounded(2) ? QLatin1Char(',') : QLatin1Char('.'))
                        .arg(r.bounded(1, 10000), 4, 10, QLatin1Char('0'));
        return m.left(m.size() - r.bounded(4));
    }
    }
}

QString teraziEtiketi(const QString &urun, int gram, bool dogru)
{
    // The product code plus the grams padded to five digits makes the twelve digits the weighted
    // sum covers. For example, "2700001" with 250 g gives "270000100250".
    const QString on = urun + QStringLiteral("%1").arg(gram, 5, 10, QLatin1Char('0'));
    int t = 0;
    // Weights alternate 1 and 3 from the first digit. For "270000100250" the sum is 2+21+1+6+5 =
    // 35, so the check digit is (10 − 5) % 10 = 5.
    for (int i = 0; i < 12; ++i)
        t += (on.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    const int hane = (10 - t % 10) % 10;
    // A wrong check digit adds 1 to 9 to the right one modulo 10, so it never matches by chance.
    return on + QString::number(dogru ? hane : (hane + 1 + QRandomGenerator::global()->bounded(9)) % 10);
}

// A code a scanner may send, and whether it names a product: the product's own (a scale product's
// label), an unknown one (letters among digits) or a scale label whose check digit is wrong.
std::pair<QString, bool> okutmaKodu(QRandomGenerator &r, const Urun &u)
{
    // One draw in three sends the product's own code, as a label with 1–4999 g for a scale
    // product. One sends an unknown code with letters, and one sends a "2700001" label with a
    // wrong check digit. Only the first counts as naming a product.
    switch (r.bounded(3)) {
    case 0:
        return {u.barkod.size() == 7 ? teraziEtiketi(u.barkod, r.bounded(1, 5000), true) : u.barkod, true};
    case 1:
        return {QStringLiteral("QQ%1e").arg(r.bounded(100000)), false};
    default:
        return {teraziEtiketi(QStringLiteral("2700001"), r.bounded(1, 5000), false), false};
    }
}

// The catalogue's prices, summed: no step of the till changes them without a person's typed price.
qint64 katalogToplami()
{
    KxSorgu s;
    // COALESCE keeps the sum at 0 for an empty table. The result is compared each step with the
    // value taken when the seed began.
    s.sqlAta(QStringLiteral("SELECT COALESCE(SUM(Fiyati), 0) FROM tblUrunler"));
    s.ac();
    // Rounded to whole kuruş, so the double sum's small binary errors cannot make equal catalogues
    // differ.
    return qRound64(s.deger(0, 0).toDouble() * 100);
}

// The rows as the till holds them: product, quantity and price.
QList<std::tuple<int, qint64, qint64>> satirDokumu(const SatisSepeti &sepet)
{
    // Product, quantity in thousandths and price in kuruş per row. Comparing two of these lists
    // shows whether an action moved anything in the basket.
    QList<std::tuple<int, qint64, qint64>> t;
    for (const SepetSatiri &s : sepet.satirlar())
        t.append({s.urunId, s.miktar.binde(), s.fiyat.kurus()});
    return t;
}

// What the sales screen shows, checked against the till's rules; the reason, or empty.
QString ekranKurallari(TestKasasi &k, SeriCihazlar *direk)
{
    const SatisSepeti &sepet = *k.sepet;
    KxKurus toplam;
    for (int i = 0; i < sepet.rowCount(); ++i) {
        // Reads one cell of row i in the given column and role.
        auto hucre = [&](int alan, int rol) { return sepet.data(sepet.index(i, alan), rol); };
        const std::optional<double> m =
            gosterilenSayi(hucre(SatisSepeti::Miktari, Qt::DisplayRole).toString());
        const std::optional<KxKurus> f =
            gosterilenTutar(hucre(SatisSepeti::Fiyati, Qt::DisplayRole).toString());
        const std::optional<KxKurus> t =
            gosterilenTutar(hucre(SatisSepeti::Tutari, Qt::DisplayRole).toString());
        // Every row must read back: quantity, price and amount.
        if (!m || !f || !t)
            return QStringLiteral("satır %1 okunmuyor").arg(i);
        // What is held is what is shown: no quantity finer than 0,001, no amount finer than a kuruş.
        const double mh = hucre(SatisSepeti::Miktari, Qt::EditRole).toDouble();
        const double fh = hucre(SatisSepeti::Fiyati, Qt::EditRole).toDouble();
        const double th = hucre(SatisSepeti::Tutari, Qt::EditRole).toDouble();
        if (mh != *m || fh != f->lira() || th != t->lira())
            return QStringLiteral("satır %1: tutulan %2 / %3 / %4 gösterilenden ince")
                .arg(i)
                .arg(mh)
                .arg(fh)
                .arg(th);
        // The shown quantity and price must lie within the till's limits, and the shown amount
        // within half a kuruş of their product, checked on what the cashier sees.
        const KxMiktar miktar = KxMiktar::sayidanYaDaSifir(*m);
        if (miktar < KxMiktar() || miktar > kxAzamiMiktarBinde || *f < KxKurus() || *f > kxAzamiFiyatKurus)
            return QStringLiteral("satır %1 sınır dışı").arg(i);
        if (!yarimKurusIcinde(*t, *f, miktar))
            return QStringLiteral("satır %1: %2 ≠ %3 × %4")
                .arg(i)
                .arg(t->noktaliMetin(), f->noktaliMetin())
                .arg(*m);
        toplam += *t;
    }
    // Reads the totals the screen shows: the footer's amount column, the grand total label and the
    // discount button. An empty button text means no discount, and the "İsk." prefix is removed
    // before parsing.
    auto *altBilgi = k.ekran.findChild<KxAltBilgi *>();
    const std::optional<KxKurus> ara = gosterilenTutar(altBilgi->metin(SatisSepeti::Tutari));
    const QString toplamMetni = k.ekran.findChild<QLabel *>(QStringLiteral("lblGenelToplam"))->text();
    const std::optional<KxKurus> genel = gosterilenTutar(toplamMetni);
    QString indirimMetni = k.ekran.findChild<QToolButton *>(QStringLiteral("btnIndirim"))->text();
    const std::optional<KxKurus> indirim =
        indirimMetni.isEmpty() ? KxKurus() : gosterilenTutar(indirimMetni.remove(QStringLiteral("İsk.")));
    if (!ara || !genel || !indirim)
        return QStringLiteral("toplamlar okunmuyor: %1 / %2 / %3")
            .arg(altBilgi->metin(SatisSepeti::Tutari), toplamMetni, indirimMetni);
    // The footer must equal the shown row amounts summed, and the shown grand total must equal
    // footer − discount, with the discount within the subtotal.
    if (*ara != toplam)
        return QStringLiteral("alt bilgi %1, satırlar %2").arg(ara->noktaliMetin(), toplam.noktaliMetin());
    if (*indirim < KxKurus() || *indirim > *ara || *genel != *ara - *indirim)
        return QStringLiteral("gösterilen %1 − %2 = %3")
            .arg(ara->noktaliMetin(), indirim->noktaliMetin(), genel->noktaliMetin());
    // The shown grand total must also equal the till's own, so the screen cannot drift from the
    // state kasaKurallari checks.
    if (*genel != k.kasa->genelToplam())
        return QStringLiteral("ekran %1, kasa %2")
            .arg(genel->noktaliMetin(), k.kasa->genelToplam().noktaliMetin());
    // The customer's displays show the till's total: the second screen at once, the pole once an
    // added product's price has had its time.
    if (k.ekran.DovrakMusteriEkrani) {
        const QString musteri =
            k.ekran.DovrakMusteriEkrani->findChild<QLabel *>(QStringLiteral("lblAltToplam"))->text();
        // An empty basket's screen may read "0.00", as a new sale writes it.
        const bool bosSepet = k.kasa->bos() && musteri.startsWith(QStringLiteral("0.00<P"));
        if (!bosSepet && !musteri.startsWith(toplamMetni + QStringLiteral("<P")))
            return QStringLiteral("müşteri ekranı %1, toplam %2").arg(musteri, toplamMetni);
    }
    if (direk) {
        // A pending pole timer is stopped and its timeout fired at once, so the pole shows the
        // total now instead of after the delay.
        auto *zamanlayici = k.ekran.findChild<QTimer *>(QStringLiteral("tmrMusteriDisplayToplamGoster"));
        if (zamanlayici->isActive()) {
            zamanlayici->stop();
            QMetaObject::invokeMethod(zamanlayici, "timeout");
        }
        // The pole's last shown amount must be the grand total. When nothing was shown, the
        // message prints −1 kuruş.
        if (direk->sonGosterilen() != *genel)
            return QStringLiteral("direk ekranı %1 (%2), toplam %3")
                .arg(direk->sonGosterilen().value_or(tl(-1)).noktaliMetin(), direk->sonGosterilenTipi(),
                     genel->noktaliMetin());
    }
    return {};
}

} // namespace

// The sales screen, driven as a cashier drives it: scans, the keypad, keys and buttons, the discount
// menu, payments, parked and reopened sales.
void TstKasaInvaryanti::ekran() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const QDateTime basla = QDateTime::currentDateTime().addSecs(-60);
    const QList<Urun> urunler = katalog();
    // A temporary directory holds the pseudo-terminal pair standing in for the pole display.
    QTemporaryDir pty;
    PtyCifti direk(pty.path());
    QVERIFY2(direk.okuyucu.isOpen(), qPrintable(direk.okuyucu.errorString()));
    // The pole's port is set to one end of the pair, and device settings are reread so the screen
    // opens that port.
    kxAyarYaz(QStringLiteral("kxHariciMusteriPort"), direk.a);
    kxCihazAyarlariniOku();
    Defter defter;
    for (const quint32 tohum : tohumlar()) {
        QRandomGenerator r(tohum);
        TestKasasi k;
        // Turns on the customer screen, so that ekranKurallari finds DovrakMusteriEkrani and
        // checks its total.
        k.ekran.findChild<QAction *>(QStringLiteral("MteriEkran1"))->trigger();
        auto *grid = k.ekran.findChild<QTableView *>(QStringLiteral("gridSatisHr"));
        QStringList adimlar;
        // Taken once per seed. Every step afterwards must leave the catalogue's summed prices as
        // they were.
        const qint64 katalog = katalogToplami();
        // The screen runs fewer steps by default than the widget-free till.
        const int n = adimSayisi(700);
        for (int adim = 0; adim < n; ++adim) {
            // Resets the dialog hook before each step, so the questions, queued answers and
            // unexpected questions checked after the step belong to it alone.
            DiyalogKancasi::temizle();
            // What a refused or unknown scan left in the box stays for the cashier to read; the next scan
            // replaces it.
            const Urun &u = urunler.at(r.bounded(int(urunler.size())));
            // Seven-digit codes are the scale products, which are sold through weight labels.
            const bool teraziUrunu = u.barkod.size() == 7;
            const SepetSatiri *odak = k.sepet->odakSatiri();
            // A scan adds a new row unless the focused row is already this product.
            const bool yeniSatirOlur = !odak || odak->urunId != u.id;
            QString ad;
            QString hata;
            try {
                switch (r.bounded(19)) {
                case 0:
                case 1: {
                    // Scale products are not scanned bare. ad stays empty, so the step is neither
                    // recorded nor checked.
                    if (teraziUrunu)
                        break;
                    ad = QStringLiteral("okut ") + u.barkod;
                    // A free product asks about its price when it gets a row of its own.
                    if (u.fiyat.sifirMi() && yeniSatirOlur &&
                        (!odak || odak->miktar + KxMiktar::tamdan(1) <= kxAzamiMiktarBinde))
                        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
                    k.okut(u.barkod);
                    // The code was read alone, whatever an earlier scan left in the box.
                    const SepetSatiri *sonra = k.sepet->odakSatiri();
                    // A "balon" as the last question means the scan was refused, and then no row
                    // for the product is expected.
                    const bool reddedildi =
                        !DiyalogKancasi::sorulanlar().isEmpty() &&
                        DiyalogKancasi::sorulanlar().last().tur == QStringLiteral("balon");
                    if (!reddedildi && (!sonra || sonra->urunId != u.id))
                        hata = QStringLiteral("okutulan ürün eklenmedi");
                    break;
                }
                case 2: {
                    // Only ordinary, priced products are scanned with a multiplier of the form
                    // "quantity*barcode".
                    if (teraziUrunu || u.fiyat.sifirMi())
                        break;
                    ad = carpan(r) + QStringLiteral("*") + u.barkod;
                    const int once = k.sepet->rowCount();
                    k.okut(ad);
                    // A multiplier that rounds to nothing adds nothing: a new row never holds 0.
                    if (k.sepet->rowCount() > once && k.sepet->odakSatiri()->miktar.sifirMi())
                        hata = QStringLiteral("okutulan satır 0 miktarlı");
                    break;
                }
                case 3: {
                    if (!teraziUrunu)
                        break;
                    // One to 99999 grams; one label in five gets a wrong check digit.
                    const int gram = r.bounded(1, 100000);
                    const bool dogru = r.bounded(5) != 0;
                    ad = teraziEtiketi(u.barkod, gram, dogru);
                    const QList<SepetSatiri> once = k.sepet->satirlar();
                    // The focused row's quantity when this label adds to it, else zero. For
                    // example, 1,250 already on the row plus a 750 g label gives 2,000.
                    const KxMiktar odaktaki = odak && !yeniSatirOlur ? odak->miktar : KxMiktar();
                    k.okut(ad);
                    const SepetSatiri *sonra = k.sepet->odakSatiri();
                    if (!dogru && k.sepet->satirlar().size() != once.size())
                        hata = QStringLiteral("kontrol hanesi hatalı etiket eklendi");
                    else if (!dogru && sonra && odak && sonra->miktar != odak->miktar)
                        hata = QStringLiteral("kontrol hanesi hatalı etiket miktarı değiştirdi");
                    else if (dogru && odaktaki + KxMiktar::bindeden(gram) <= kxAzamiMiktarBinde &&
                             (!sonra || sonra->urunId != u.id ||
                              sonra->miktar != odaktaki + KxMiktar::bindeden(gram)))
                        hata = QStringLiteral("etiketin %1 gramı eklenmedi").arg(gram);
                    break;
                }
                case 4: {
                    // "QQ" codes are never in the catalogue; the new-product question they raise
                    // is answered "No".
                    const QString kod = QStringLiteral("QQ%1").arg(r.bounded(100000));
                    ad = QStringLiteral("bilinmeyen barkod ") + kod;
                    DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
                    k.okut(kod);
                    // The question names this code alone, never one glued onto an earlier scan.
                    if (DiyalogKancasi::sorulanlar().isEmpty() ||
                        DiyalogKancasi::sorulanlar().last().metin != kxYeniUrunSorusu(kod))
                        hata = QStringLiteral("soru başka bir barkod için");
                    break;
                }
                case 5:
                case 6: {
                    if (k.kasa->bos())
                        break;
                    // Keys are pressed only when there is a row; half the time they go to the
                    // price keypad, otherwise to the quantity keypad.
                    const QStringList t = tuslar(r);
                    const bool fiyat = r.bounded(2);
                    ad = (fiyat ? QStringLiteral("fiyat gir ") : QStringLiteral("miktar gir ")) + t.join(' ');
                    // The whole key sequence is queued as the keypad's answer before the keypad
                    // opens.
                    DiyalogKancasi::cevapla(t);
                    if (fiyat)
                        k.ekran.actFiyatGirExecute();
                    else
                        k.ekran.actMiktarGirExecute();
                    // The row holds what the keys gave, or what it held when the value was refused.
                    const std::optional<qint64> b = beklenenDeger(t, fiyat);
                    const SepetSatiri *sonra = k.sepet->odakSatiri();
                    const bool sinirIci =
                        b && (fiyat ? *b <= kxAzamiFiyatKurus.kurus() : *b <= kxAzamiMiktarBinde.binde());
                    if (sinirIci && sonra && (fiyat ? sonra->fiyat.kurus() : sonra->miktar.binde()) != *b)
                        hata = QStringLiteral("tuşlar %1 verdi, satırda %2")
                                   .arg(*b)
                                   .arg(fiyat ? sonra->fiyat.kurus() : sonra->miktar.binde());
                    break;
                }
                case 7: {
                    if (k.kasa->bos())
                        break;
                    ad = r.bounded(2) ? QStringLiteral("+") : QStringLiteral("-");
                    // The box is cleared first, so the typed "+" or "-" is read alone.
                    k.eBarkod->clear();
                    QTest::keyClicks(k.eBarkod, ad);
                    break;
                }
                case 8:
                    ad = r.bounded(2) ? QStringLiteral("buton +") : QStringLiteral("buton -");
                    // The buttons run even on an empty basket; the rules afterwards must still
                    // hold.
                    if (ad.endsWith('+'))
                        k.ekran.actMiktarArtiExecute();
                    else
                        k.ekran.actMiktarEksiExecute();
                    break;
                case 9:
                    if (k.kasa->bos())
                        break;
                    {
                        // Two deletes in three are confirmed, one is cancelled.
                        ad = r.bounded(3) ? QStringLiteral("satır sil TAMAM")
                                          : QStringLiteral("satır sil İPTAL");
                        // Any row, the first and the middle ones as often as the last.
                        if (r.bounded(2))
                            grid->setCurrentIndex(
                                grid->model()->index(r.bounded(k.sepet->rowCount()), SatisSepeti::UrunAdi));
                        const int silinen = k.sepet->odak(), satirSayisi = k.sepet->rowCount();
                        // The answer is the word after "satır sil ", so "TAMAM" or "İPTAL".
                        DiyalogKancasi::cevapla(ad.mid(10));
                        k.ekran.actSatirSilExecute();
                        // The focus goes to the row below, or to the last row when the last one went.
                        const int beklenen =
                            ad.endsWith(QStringLiteral("TAMAM")) ? qMin(silinen, satirSayisi - 2) : silinen;
                        if (k.sepet->rowCount() > 0 &&
                            (k.sepet->odak() != beklenen || grid->currentIndex().row() != beklenen))
                            hata =
                                QStringLiteral("silinen %1. satırdan sonra odak %2 (tabloda %3), beklenen %4")
                                    .arg(silinen)
                                    .arg(k.sepet->odak())
                                    .arg(grid->currentIndex().row())
                                    .arg(beklenen);
                        break;
                    }
                case 10:
                    if (k.kasa->bos())
                        break;
                    ad = QStringLiteral("satır seç");
                    grid->setCurrentIndex(
                        grid->model()->index(r.bounded(k.sepet->rowCount()), SatisSepeti::UrunAdi));
                    break;
                case 11: {
                    // Here the whole menu can be drawn, including the typed-amount item, whose
                    // keypad gets a random key sequence.
                    const QList<KusuratOgesi> menu = kxKusuratOgeleri(k.kasa->araToplam());
                    const KusuratOgesi oge = menu.at(r.bounded(int(menu.size())));
                    ad = kxKusuratBasligi(oge);
                    std::optional<qint64> girilen;
                    if (oge.tutarGirMi()) {
                        const QStringList t = tuslar(r);
                        ad += QLatin1Char(' ') + t.join(' ');
                        DiyalogKancasi::cevapla(t);
                        girilen = beklenenDeger(t, true);
                    }
                    const KxKurus ara = k.kasa->araToplam(), onceki = k.kasa->indirim();
                    k.ekran.kusuratUygula(oge);
                    // The discount is exactly what separates the subtotal from the total typed; a total
                    // above the subtotal changes nothing.
                    if (girilen && *girilen != ara.kurus()) {
                        const KxKurus beklenen = *girilen < ara.kurus() ? ara - tl(*girilen) : onceki;
                        if (k.kasa->indirim() != beklenen)
                            hata = QStringLiteral("tutar %1 girildi, indirim %2")
                                       .arg(*girilen)
                                       .arg(k.kasa->indirim().kurus());
                    }
                    break;
                }
                case 12:
                    ad = QStringLiteral("F2");
                    // F2 asks only when the screen's Tag is 0 and the basket holds rows. The
                    // answer is the word after "F2 ".
                    if (k.ekran.Tag() == 0 && !k.kasa->bos()) {
                        ad += r.bounded(2) ? QStringLiteral(" EVET") : QStringLiteral(" HAYIR");
                        DiyalogKancasi::cevapla(ad.mid(3));
                    }
                    k.ekran.actYeniSatisExecute();
                    break;
                case 13:
                case 14: {
                    if (k.kasa->bos())
                        break;
                    const QString tip = odemeTipleri.at(r.bounded(int(odemeTipleri.size())));
                    ad = QStringLiteral("tamamla ") + tip;
                    // Half of the "other" payments get a table description typed; the rest keep
                    // whatever the box holds.
                    if (tip == kxDiger && r.bounded(2))
                        k.aciklama()->setCurrentText(QStringLiteral("Masa %1").arg(r.bounded(9)));
                    // An "other" payment without a description expects a notice, answered TAMAM,
                    // and no completion.
                    const bool aciklamasiz = tip == kxDiger && k.aciklama()->currentText().isEmpty();
                    const SatisBelgesi belge = k.kasa->belge(tip, QDateTime::currentDateTime(), {});
                    const bool gecerli = kxSatisBelgesiHatasi(belge).isEmpty();
                    if (aciklamasiz) {
                        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
                    } else if (gecerli && belge.id >= 1 && !kxBeklemedeMi(belge.okunanTahsilatTipi)) {
                        const QString onceki = kxOncekiTahsilatTipi(belge.id);
                        if (!onceki.isEmpty() && !kxBeklemedeMi(onceki) && onceki != tip) {
                            ad += r.bounded(3) ? QStringLiteral(" EVET") : QStringLiteral(" HAYIR");
                            DiyalogKancasi::cevapla(ad.section(' ', -1));
                        }
                    }
                    const KxKurus ara = k.kasa->araToplam(), indirim = k.kasa->indirim();
                    // The largest document ID before the action. A new sale that saved must get a
                    // larger one.
                    const int enBuyuk =
                        kxTestSayisi(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM tblEvraklar"));
                    const int oncekiBelge = belge.id;
                    if (tip == kxNakit)
                        k.ekran.actNakitExecute();
                    else if (tip == kxKrediKarti)
                        k.ekran.actKrediKartiExecute();
                    else if (tip == kxDiger)
                        k.ekran.actDigerExecute();
                    else
                        k.ekran.actBeklemeyeAlExecute();
                    // An emptied basket means something was saved: a reopened sale under its own
                    // ID, a new one as the newest ID.
                    if (k.kasa->bos()) {
                        const int id = oncekiBelge >= 1
                                           ? oncekiBelge
                                           : kxTestSayisi(QStringLiteral("SELECT MAX(ID) FROM tblEvraklar"));
                        hata = id > enBuyuk || oncekiBelge >= 1 ? tamamlananKontrol(id, ara, indirim, defter)
                                                                : QStringLiteral("satış kaydedilmedi");
                    } else if (gecerli && !aciklamasiz && !ad.endsWith(QStringLiteral("HAYIR"))) {
                        hata = QStringLiteral("geçerli satış tamamlanmadı");
                    }
                    break;
                }
                case 16: {
                    // A tap on the amount tendered and a typed amount: the box holds what was typed.
                    auto *alinan = k.ekran.findChild<KxTutarKutusu *>(QStringLiteral("ceAlinanPara"));
                    // 1 to 9999999 kuruş, written as lira and two decimals with either mark. For
                    // example, 123456 becomes "1234,56" or "1234.56".
                    const qint64 tutar = r.bounded(1, 10000000);
                    const QString yazi = QStringLiteral("%1%2%3")
                                             .arg(tutar / 100)
                                             .arg(r.bounded(2) ? QLatin1Char(',') : QLatin1Char('.'))
                                             .arg(tutar % 100, 2, 10, QLatin1Char('0'));
                    ad = QStringLiteral("tahsil tutarı ") + yazi;
                    // The click is processed before typing starts, so the typed text goes into the
                    // box as a cashier's would.
                    QTest::mouseClick(alinan, Qt::LeftButton, {}, alinan->rect().center());
                    QCoreApplication::processEvents();
                    kxKisiYazar(alinan, yazi);
                    const KxKurus ustu =
                        k.ekran.findChild<KxTutarKutusu *>(QStringLiteral("ceParaUstu"))->tutar();
                    // Change is tendered − total, and zero when the total is zero. For example,
                    // 5000 tendered on 4350 gives 650.
                    const KxKurus beklenenUstu =
                        k.kasa->genelToplam().sifirMi() ? KxKurus() : tl(tutar) - k.kasa->genelToplam();
                    if (alinan->tutar() != tl(tutar) || ustu != beklenenUstu)
                        hata = QStringLiteral("tahsil %1, para üstü %2")
                                   .arg(alinan->tutar().noktaliMetin(), ustu.noktaliMetin());
                    // Focus returns to the barcode box, where later scans and key clicks are sent.
                    k.eBarkod->setFocus();
                    break;
                }
                case 17: {
                    // A scan while a keypad or a question waits: refused, nothing there moves.
                    if (k.kasa->bos())
                        break;
                    const QString kod = okutmaKodu(r, u).first;
                    // F2 asks only about a new sale's basket.
                    const int yer = r.bounded(k.ekran.Tag() == 0 ? 5 : 4);
                    const QStringList yerler = {QStringLiteral("fiyat"), QStringLiteral("miktar"),
                                                QStringLiteral("TUTAR GİR"), QStringLiteral("satır sil"),
                                                QStringLiteral("F2")};
                    ad = QStringLiteral("%1 açıkken okut %2").arg(yerler.at(yer), kod);
                    const auto once = satirDokumu(*k.sepet);
                    const KxKurus indirim = k.kasa->indirim();
                    // Counts the reader's scan signals, to see that exactly one scan arrived while
                    // the window was open.
                    QSignalSpy okutma(KxOkuyucu::program(), &KxOkuyucu::okutuldu);
                    kxPencerelerAcikken(
                        [&] {
                            if (yer == 0)
                                k.ekran.actFiyatGirExecute();
                            else if (yer == 1)
                                k.ekran.actMiktarGirExecute();
                            else if (yer == 2)
                                k.ekran.kusuratUygula(KusuratOgesi{});
                            else if (yer == 3)
                                k.ekran.actSatirSilExecute();
                            else
                                k.ekran.actYeniSatisExecute();
                        },
                        {[&](QWidget *pencere) {
                            // A question ignores its first moments anyway: the scan comes later.
                            QTest::qWait(yer >= 3 ? 450 : 60);
                            // The scan goes to whatever the open window focuses on, or to the
                            // window itself; the last argument varies at random.
                            kxOkutur(pencere->focusWidget() ? pencere->focusWidget() : pencere, kod,
                                     r.bounded(4) != 0);
                        }});
                    if (satirDokumu(*k.sepet) != once || k.kasa->indirim() != indirim)
                        hata = QStringLiteral("okutma açık penceredeki tutarı değiştirdi");
                    else if (okutma.size() != 1 || okutma.at(0).at(1).toBool())
                        hata = QStringLiteral("okutma reddedilmedi (%1)").arg(okutma.size());
                    break;
                }
                case 18: {
                    // A scan into the amount tendered or the description rings its product up; the box
                    // keeps what it held.
                    const auto [kod, bilinen] = okutmaKodu(r, u);
                    auto *alinan = k.ekran.findChild<KxTutarKutusu *>(QStringLiteral("ceAlinanPara"));
                    // The tendered amount box or the description's editor is chosen with equal
                    // weight.
                    QWidget *kutu = r.bounded(2) ? static_cast<QWidget *>(alinan) : k.aciklama()->lineEdit();
                    ad = QStringLiteral("%1 kutusuna okut %2")
                             .arg(kutu == alinan ? "tahsil" : "açıklama", kod);
                    const KxKurus tahsil = alinan->tutar();
                    const QString aciklama = k.aciklama()->currentText();
                    const auto once = satirDokumu(*k.sepet);
                    // Answers are queued for the questions this code should raise: the price
                    // question for a free product on a new row, and the new-product question for a
                    // "QQ" code. A wrong-check label raises neither.
                    if (bilinen && u.fiyat.sifirMi() && yeniSatirOlur &&
                        (!odak || odak->miktar + KxMiktar::tamdan(1) <= kxAzamiMiktarBinde))
                        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
                    else if (kod.startsWith(QStringLiteral("QQ")))
                        DiyalogKancasi::cevapla(QStringLiteral("HAYIR"));
                    kutu->setFocus();
                    kxOkutur(kutu, kod);
                    // Waits for a running product search, if any, so its result is in the basket
                    // before the checks.
                    if (auto *arama = k.ekran.findChild<KxUrunAramasi *>())
                        arama->bekle();
                    const SepetSatiri *sonra = k.sepet->odakSatiri();
                    const bool reddedildi =
                        !DiyalogKancasi::sorulanlar().isEmpty() &&
                        DiyalogKancasi::sorulanlar().last().tur == QStringLiteral("balon");
                    if (alinan->tutar() != tahsil || k.aciklama()->currentText() != aciklama)
                        hata = QStringLiteral("okutma kutunun değerini değiştirdi");
                    else if (bilinen && !reddedildi && (!sonra || sonra->urunId != u.id))
                        hata = QStringLiteral("kutuya okutulan ürün eklenmedi");
                    else if (!bilinen && satirDokumu(*k.sepet) != once)
                        hata = QStringLiteral("reddedilen okutma sepeti değiştirdi");
                    k.eBarkod->setFocus();
                    break;
                }
                case 15: {
                    // Either recalls a parked sale or reopens a completed one. With none of that
                    // kind yet, the step does nothing.
                    const bool beklemede = r.bounded(2);
                    const QList<int> idler = belgeler(beklemede);
                    if (idler.isEmpty())
                        break;
                    const int id = idler.at(r.bounded(int(idler.size())));
                    ad = QStringLiteral("%1 %2").arg(beklemede ? "geri çağır" : "satışı aç").arg(id);
                    // A basket with rows gets a notice before loading, answered TAMAM.
                    if (!k.kasa->bos())
                        DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
                    if (beklemede)
                        k.ekran.BekleyenSatisiAc(id);
                    else
                        k.ekran.KayitliSatisiAc(id);
                    break;
                }
                }
            } catch (const SessizIptal &) {
                // A "No" ends the action, as in the running program.
            }
            // Steps that did nothing leave ad empty and are neither recorded nor checked.
            if (ad.isEmpty())
                continue;
            adimlar << ad;
            // Dialog checks come first: a question nobody expected, then an answer queued but
            // never asked for.
            if (hata.isEmpty() && !DiyalogKancasi::beklenmeyenler().isEmpty())
                hata = QStringLiteral("beklenmeyen soru: ") + DiyalogKancasi::beklenmeyenler().join(" | ");
            if (hata.isEmpty() && DiyalogKancasi::bekleyenCevapSayisi() > 0)
                hata = QStringLiteral("beklenen soru sorulmadı");
            // Then the screen against itself and the till, the till's own rules, and the untouched
            // catalogue prices.
            if (hata.isEmpty())
                hata = ekranKurallari(k, k.ekran.cihazlar());
            if (hata.isEmpty())
                hata = kasaKurallari(*k.kasa);
            if (hata.isEmpty() && katalogToplami() != katalog)
                hata = QStringLiteral("katalog fiyatı değişti");
            // Drains whatever the pole display was sent, so its output does not pile up across
            // steps.
            direk.okuyucu.readAll();
            if (!hata.isEmpty())
                QFAIL(qPrintable(adimHatasi(tohum, adim, hata, adimlar)));
        }
    }
    // As in the widget-free run, the end of day must sum exactly the totals the ledger kept.
    QCOMPARE(gunSonuToplami(basla), defterToplami(defter));
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    // The application object exists before the test object and the screens its slots create.
    KxUygulama uygulama(argc, argv);
    TstKasaInvaryanti test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kasainvaryanti.moc"
