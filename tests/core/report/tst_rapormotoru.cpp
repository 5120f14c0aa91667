/*
 * Tests the report engine from template to output: value formatting, the bracketed expression
 * language and its depth limit, dataset naming and file paths, XML round trips, and laying bands
 * out into pages (groups, page breaks, roll paper, master and detail). It also covers the checks
 * that find templates which cannot print, the shipped templates, barcodes, and PDF files read back
 * by outside readers. Helpers in the anonymous namespace build datasets, text objects and bands in
 * one call and collect the printed texts of a laid-out report in order. Tests that touch files
 * open a TestOrtami first.
 */
#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/report/kxrapor.h"
#include "core/report/raporbarkod.h"
#include "core/report/raporciz.h"
#include "core/report/raporduzeni.h"
#include "core/report/raporifade.h"
#include "core/report/raporortak.h"
#include "core/report/xlsyazici.h"
#include "core/settings/klasorler.h"
#include "tests/support/kxtest.h"
#include "tests/support/okuyucu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>

namespace {

// Wraps kxTestKumesi; the caller owns the dataset and must keep it alive while a layout or context
// uses it.
std::unique_ptr<KxVeriKumesi> kume(const QString &ad, const QStringList &alanlar,
                                   const QList<QVariantList> &satirlar)
{
    return kxTestKumesi(ad, alanlar, satirlar);
}

// A text object at x on its band's top edge, 60 by 5 mm unless told otherwise; every text the
// tests check is built this way.
KxRaporNesnesi metin(const QString &t, double x = 0, double w = 60, double h = 5)
{
    KxRaporNesnesi n;
    n.metin = t;
    n.alan = QRectF(x, 0, w, h);
    return n;
}

// A band of the given type, name and height holding the given objects; every other field keeps its
// default.
KxRaporBandi bant(KxBantTuru tur, const QString &ad, double h, QList<KxRaporNesnesi> nesneler = {})
{
    KxRaporBandi b;
    b.tur = tur;
    b.ad = ad;
    b.yukseklik = h;
    b.nesneler = std::move(nesneler);
    return b;
}

// Collects only the text items of one laid-out page, in the order the layout produced them, so
// barcode bars and pictures never show up.
QStringList metinler(const KxHazirSayfa &s)
{
    QStringList l;
    for (const KxHazirOge &o : s.ogeler) {
        if (o.tur == KxNesneTuru::Metin)
            l << o.metin;
    }
    return l;
}

// The same over all pages, one after another, so a caller can compare a single flat list.
QStringList metinler(const KxHazirRapor &r)
{
    QStringList l;
    for (const KxHazirSayfa &s : r.sayfalar)
        l << metinler(s);
    return l;
}

// A context over one dataset "d" for expression tests.
class TekKumeBaglami : public KxIfadeBaglami
{
public:
    // Keeps the dataset without owning it; the test's unique_ptr must outlive the context.
    explicit TekKumeBaglami(KxVeriKumesi *k) : m_k(k) {}
    // Answers only for dataset "d"; any other name gives a null value. While an aggregate runs,
    // m_satir pins the row; otherwise the dataset's current record is read.
    QVariant alanDegeri(const QString &vk, const QString &alan) override
    {
        if (vk != QLatin1String("d"))
            return {};
        return m_k->deger(m_satir >= 0 ? m_satir : m_k->kayitNo(), alan);
    }
    // Hands back the field's own format, which is how "[d."Fiyat"]" prints with ",0.00₺".
    QString alanFormati(const QString &, const QString &alan) override { return m_k->alanFormati(alan); }
    // Only Page# is known, fixed at 7 so the variable row can expect "Sayfa 7"; every other name
    // is null.
    QVariant degisken(const QString &ad) override
    {
        return ad == QLatin1String("Page#") ? QVariant(7) : QVariant();
    }
    // Evaluates the argument once per row with m_satir set to that row and skips null results.
    // COUNT returns the count, and any other name returns the sum. Over the ifadeler rows, Fiyat
    // 1250, 10.5 and null sums to 1260.5, while Ad Elma, null and Armut counts 2.
    QVariant toplam(const QString &f, const KxIfade &a) override
    {
        double t = 0;
        int n = 0;
        for (int i = 0; i < m_k->kayitSayisi(); ++i) {
            m_satir = i;
            const QVariant v = a.hesapla(*this);
            if (!v.isNull()) {
                t += v.toDouble();
                ++n;
            }
        }
        // Clears the pin so that field reads after the aggregate go back to the current record.
        m_satir = -1;
        return f == QLatin1String("COUNT") ? QVariant(n) : QVariant(t);
    }

private:
    KxVeriKumesi *m_k;
    // -1 means no aggregate is running.
    int m_satir = -1;
};

} // namespace

class TstRaporMotoru : public QObject
{
    Q_OBJECT
private slots:
    // The expected strings below follow this locale: a dot for thousands and a comma for decimals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void formatlar_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("beklenen");
        // Each row gives a value, a format and the exact text kxRaporFormatla must produce.
        QTest::newRow("para") << QVariant(1234.5) << ",0.00₺"
                              << "1.234,50₺";
        QTest::newRow("eksi para") << QVariant(-1234.5) << ",0.00₺"
                                   << "-1.234,50₺";
        // The row expects 2.675 to come out as 2,68, rounded up.
        QTest::newRow("yukarı yuvarlama") << QVariant(2.675) << ",0.00"
                                          << "2,68";
        QTest::newRow("milyon") << QVariant(1234567.891) << ",0.00"
                                << "1.234.567,89";
        QTest::newRow("miktar kesirli") << QVariant(1.5) << ",0.###"
                                        << "1,5";
        QTest::newRow("miktar tam") << QVariant(3.0) << ",0.###"
                                    << "3";
        // A leading % prints as a literal prefix; 18 is not multiplied by 100.
        QTest::newRow("oran") << QVariant(18.0) << "%,0.00"
                              << "%18,00";
        QTest::newRow("tamsayı biçimi") << QVariant(1234.6) << "0"
                                        << "1235";
        QTest::newRow("sıfır") << QVariant(0.0) << ",0.00₺"
                               << "0,00₺";
        // A tiny negative that rounds to zero prints without a minus sign.
        QTest::newRow("küçük eksi sıfıra yuvarlanır") << QVariant(-0.001) << ",0.00"
                                                      << "0,00";
        // With no format, a fraction keeps its digits and a whole number prints without grouping.
        QTest::newRow("biçimsiz kesirli") << QVariant(12.5) << ""
                                          << "12,5";
        QTest::newRow("biçimsiz tam") << QVariant(qlonglong(123456)) << ""
                                      << "123456";
        QTest::newRow("tarih saat") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7)))
                                    << "dd.MM.yyyy HH:mm"
                                    << "05.03.2024 14:07";
        // A date-time at midnight with no format prints the date alone.
        QTest::newRow("gece yarısı saatsiz") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << ""
                                             << "05.03.2024";
        // A null prints empty and a text prints as it is, whatever the format.
        QTest::newRow("boş") << QVariant() << ",0.00₺"
                             << "";
        QTest::newRow("metin") << QVariant(QStringLiteral("Nakit")) << ",0.00₺"
                               << "Nakit";
    }
    void formatlar() KX_KORUMALI
    {
        QFETCH(QVariant, deger);
        QFETCH(QString, format);
        QFETCH(QString, beklenen);
        QCOMPARE(kxRaporFormatla(deger, format), beklenen);
    }
    KX_KORUMA_SONU

    void ifadeler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        // Rows are evaluated against the first record (Elma, 1250) of the dataset built in
        // ifadeler.
        QTest::newRow("alan") << "[d.\"Ad\"]"
                              << "Elma";
        QTest::newRow("açılı alan ve sabit metin") << "Ürün: [<d.\"Ad\">]!"
                                                   << "Ürün: Elma!";
        QTest::newRow("alanın kendi biçimi") << "[d.\"Fiyat\"]"
                                             << "1.250,00₺";
        // Angle brackets take the raw value, not the field's format, and the result prints
        // unformatted: 1250 * 2 - 0.5 gives 2499,5, with no thousands dot.
        QTest::newRow("aritmetik") << "[<d.\"Fiyat\"> * 2 - 0.5]"
                                   << "2499,5";
        QTest::newRow("öncelik ve parantez") << "[(1 + 2) * 3]"
                                             << "9";
        QTest::newRow("metin birleştirme") << "[d.\"Ad\" + ' ' + 'kg']"
                                           << "Elma kg";
        // SUM and COUNT go through TekKumeBaglami::toplam, so they walk every row, not just the
        // current one.
        QTest::newRow("toplam") << "[SUM(<d.\"Fiyat\">)]"
                                << "1260,5";
        QTest::newRow("sayım boşları atlar") << "[COUNT(<d.\"Ad\">)]"
                                             << "2";
        QTest::newRow("değişken") << "Sayfa [Page#]"
                                  << "Sayfa 7";
        // A bracket that never closes stays as literal text instead of raising an error.
        QTest::newRow("kapanmayan köşeli ayraç") << "[abc"
                                                 << "[abc";
        // A ] inside quotes does not end the expression.
        QTest::newRow("tırnak içinde ayraç") << "['a]b']"
                                             << "a]b";
        QTest::newRow("iki ifade") << "[d.\"Ad\"]/[d.\"Ad\"]"
                                   << "Elma/Elma";
    }
    void ifadeler() KX_KORUMALI
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        // The second row has a null name and the third a null price; the aggregate rows depend on
        // both.
        auto d = kume(
            QStringLiteral("d"), {QStringLiteral("Ad"), QStringLiteral("Fiyat")},
            {{QStringLiteral("Elma"), 1250.0}, {QVariant(), 10.5}, {QStringLiteral("Armut"), QVariant()}});
        d->alanFormatiAta(QStringLiteral("Fiyat"), QStringLiteral(",0.00₺"));
        TekKumeBaglami b(d.get());
        QCOMPARE(KxMetinSablonu(metin).hesapla(b, QString()), beklenen);
    }
    KX_KORUMA_SONU

    void hataliIfadeler_data()
    {
        QTest::addColumn<QString>("metin");
        // Each text must be refused when the template is parsed, before anything is evaluated.
        QTest::newRow("kapanmayan parantez") << "[SUM(<d.\"A\">]";
        QTest::newRow("tırnaksız alan") << "[d.Ad]";
        QTest::newRow("bilinmeyen ad") << "[Dosya]";
        QTest::newRow("işlem eksik") << "[1 +]";
    }
    void hataliIfadeler() KX_KORUMALI
    {
        QFETCH(QString, metin);
        // The throw has to come from the constructor alone; hesapla is never reached.
        QVERIFY_THROWS_EXCEPTION(KxHata, KxMetinSablonu{metin});
    }
    KX_KORUMA_SONU

    // Deep nesting from a hostile template is refused with a message, not a crashed stack; a depth
    // a person writes still works.
    void derinIfadeler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kabul");
        // Each 30 000-deep form takes a different shape (parentheses, unary minus, a long chain of
        // additions, nested sums), and each must be refused.
        QTest::newRow("30 000 parentheses")
            << "[" + QString(30000, '(') + "1" + QString(30000, ')') + "]" << false;
        QTest::newRow("30 000 minus signs") << "[" + QString(30000, '-') + "1]" << false;
        QString zincir = "[1";
        for (int i = 0; i < 30000; ++i)
            zincir += "+1";
        QTest::newRow("30 000 additions") << zincir + "]" << false;
        QString toplamlar = "[";
        for (int i = 0; i < 30000; ++i)
            toplamlar += "SUM(";
        QTest::newRow("30 000 sums") << toplamlar + "1" + QString(30000, ')') + "]" << false;
        // Fifty levels must still parse and give (2) * 3 = 6.
        QTest::newRow("50 parentheses") << "[" + QString(50, '(') + "2" + QString(50, ')') + " * 3]" << true;
    }
    void derinIfadeler() KX_KORUMALI
    {
        QFETCH(QString, metin);
        QFETCH(bool, kabul);
        auto d = kume(QStringLiteral("d"), {QStringLiteral("Ad")}, {{QStringLiteral("Elma")}});
        TekKumeBaglami b(d.get());
        if (kabul) {
            QCOMPARE(KxMetinSablonu(metin).hesapla(b, QString()), QStringLiteral("6"));
            return;
        }
        try {
            // Constructing the template must throw; reaching QFAIL means it was accepted.
            KxMetinSablonu{metin};
            QFAIL("a too deep expression was accepted");
        } catch (const KxHata &h) {
            QVERIFY2(h.mesaj().contains(QStringLiteral("İfade çok derin")), qPrintable(h.mesaj().left(300)));
            QVERIFY(h.mesaj().size() < 400); // the expression itself is cut in the message
        }
    }
    KX_KORUMA_SONU

    // The same through a whole template, as a designer or a copied file would bring it.
    void derinSablon() KX_KORUMALI
    {
        KxRaporSayfasi p;
        // The same 30 000 levels, this time placed in a band's text.
        const QString derin = "[" + QString(30000, '(') + "1" + QString(30000, ')') + "]";
        p.bantlar = {bant(KxBantTuru::RaporBasligi, "B", 5, {metin(derin)})};
        KxRapor r;
        r.sayfalar = {p};
        // The XML round trip must not throw; the refusal is expected only when the layout parses
        // the text.
        const KxRapor okunan = kxRaporXmldenOku(kxRaporXml(r));
        QVERIFY_THROWS_EXCEPTION(KxHata, kxRaporDuzenle(okunan, {}));
    }
    KX_KORUMA_SONU

    void veriAdlari_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // Traced rules: a leading cds or qry is dropped, a leading qr becomes rpt, and anything
        // else gains rpt, in upper, lower or mixed case as the rows show. "qryUrun" gives "Urun",
        // so qry is tried before qr; "quAd" matches neither and becomes "rptquAd".
        QTest::newRow("cds") << "cdsKriterler"
                             << "Kriterler";
        QTest::newRow("qr") << "qrSatisToplamlari"
                            << "rptSatisToplamlari";
        QTest::newRow("diğer") << "Satis"
                               << "rptSatis";
        QTest::newRow("qry") << "qryUrun"
                             << "Urun";
        QTest::newRow("büyük harf CDS") << "CDSx"
                                        << "x";
        QTest::newRow("büyük QR") << "QRSatisHr"
                                  << "rptSatisHr";
        QTest::newRow("Qr karışık") << "QrA"
                                    << "rptA";
        QTest::newRow("q ile başlayan") << "quAd"
                                        << "rptquAd";
    }
    void veriAdlari() KX_KORUMALI
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(kxRaporVeriAdi(ad), beklenen);
    }
    KX_KORUMA_SONU

    void yalnizAcikKumelerSunulur() KX_KORUMALI
    {
        auto a = kume(QStringLiteral("cdsKriterler"), {QStringLiteral("A")}, {});
        auto b = kume(QStringLiteral("qrSatisToplamlari"), {QStringLiteral("A")}, {});
        auto c = kume(QStringLiteral("Satis"), {QStringLiteral("A")}, {});
        // A closed dataset is left out of the list; the others keep their order.
        b->kapat();
        const auto liste = kxRaporVeriKumeleri({a.get(), b.get(), c.get()});
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste.at(0).ad, QStringLiteral("Kriterler"));
        QCOMPARE(liste.at(1).ad, QStringLiteral("rptSatis"));
        // qrSatis also maps to rptSatis, so next to Satis two sets would share one name, and that
        // throws.
        auto ikiz = kume(QStringLiteral("qrSatis"), {QStringLiteral("A")}, {});
        QVERIFY_THROWS_EXCEPTION(KxHata, kxRaporVeriKumeleri({c.get(), ikiz.get()}));
    }
    KX_KORUMA_SONU

    void dosyaAdlari() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString k = ortam.klasor();
        // A bare name goes to Reports with .fr3 added once; an absolute path is taken as it is.
        QCOMPARE(kxRaporSablonYolu(QStringLiteral("fis")), k + "Reports/fis.fr3");
        QCOMPARE(kxRaporSablonYolu(QStringLiteral("fis.fr3")), k + "Reports/fis.fr3");
        QCOMPARE(kxRaporSablonYolu(QStringLiteral("/bir/yer/ozel")), QStringLiteral("/bir/yer/ozel"));
        // PDF names go to _Takas with every .fr3 removed (both of them in "a.fr3x.fr3"), and / and
        // * become _.
        QCOMPARE(kxRaporPdfYolu(QStringLiteral("gunsonu.fr3")), k + "_Takas/gunsonu.pdf");
        QCOMPARE(kxRaporPdfYolu(QStringLiteral("a.fr3x.fr3")), k + "_Takas/ax.pdf");
        QCOMPARE(kxRaporPdfYolu(QStringLiteral("alt/a*b")), k + "_Takas/alt_a_b.pdf");
        // XLS names keep .fr3 and add .xls; backslash and * become _.
        QCOMPARE(kxRaporXlsYolu(QStringLiteral("gunsonu.fr3")), k + "_Takas/gunsonu.fr3.xls");
        QCOMPARE(kxRaporXlsYolu(QStringLiteral("x\\y*z")), k + "_Takas/x_y_z.xls");
    }
    KX_KORUMA_SONU

    void bosSablon() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = kxRaporSablonYolu(QStringLiteral("yeni"));
        // kxBosSablonHazirla returns true when it writes a new file, and the file reads back equal
        // to kxBosRapor.
        QVERIFY(kxBosSablonHazirla(yol));
        const KxRapor r = kxRaporYukle(yol);
        QCOMPARE(r, kxBosRapor());
        QCOMPARE(r.sayfalar.size(), 1);
        const KxRaporSayfasi &p = r.sayfalar.first();
        // One A4 page with 40 mm of margins in all and no bands.
        QCOMPARE(p.genislik, 210.0);
        QCOMPARE(p.yukseklik, 297.0);
        QCOMPARE(p.solKenar + p.sagKenar + p.ustKenar + p.altKenar, 40.0);
        QVERIFY(p.bantlar.isEmpty());
        // An existing template, perhaps the shop's own, is left alone.
        KxRapor ozel = kxBosRapor();
        ozel.baslik = QStringLiteral("özel");
        kxRaporKaydet(ozel, yol);
        // When a file is already there, it returns false and leaves the file as it was.
        QVERIFY(!kxBosSablonHazirla(yol));
        QCOMPARE(kxRaporYukle(yol).baslik, QStringLiteral("özel"));
        // A blank template prints one empty page.
        const KxHazirRapor h = kxRaporDuzenle(r, {});
        QCOMPARE(h.sayfalar.size(), 1);
        QVERIFY(h.sayfalar.first().ogeler.isEmpty());
    }
    KX_KORUMA_SONU

    void xmlGidisDonus() KX_KORUMALI
    {
        KxRapor r;
        // Every field is set away from its default, with characters XML must escape in the title
        // and in the text, so a field left unsaved or an escape lost breaks the equality.
        r.baslik = QStringLiteral("Deneme & <şablon>");
        KxRaporSayfasi p;
        p.genislik = 80;
        p.yukseklik = 120;
        p.yatay = true;
        p.solKenar = 3.5;
        p.surekli = true;
        KxRaporBandi b = bant(KxBantTuru::Veri, QStringLiteral("Veri1"), 6.25);
        b.veriKumesi = QStringLiteral("rptSatisHr");
        b.ustBant = QStringLiteral("Ana");
        b.baglantiAlani = QStringLiteral("EvrakID");
        b.ustAlan = QStringLiteral("ID");
        b.herSayfada = true;
        KxRaporNesnesi m = metin(QStringLiteral("[rptSatisHr.\"UrunAdi\"] \"x\" <y>"), 1.5, 30, 5);
        m.kalin = m.italik = m.kelimeKaydir = m.uzayabilir = true;
        m.hiza = Qt::AlignRight | Qt::AlignBottom;
        m.format = QStringLiteral(",0.00₺");
        m.cerceve = kxCerceveUst | kxCerceveAlt;
        m.renk = QColor(10, 20, 30);
        // A colour with partial alpha, which must survive the round trip.
        m.dolgu = QColor(200, 210, 220, 128);
        KxRaporNesnesi res;
        res.tur = KxNesneTuru::Resim;
        // Binary picture bytes, which must come back exactly.
        res.resimVerisi = QByteArray("\x89PNG\r\n\x1a\n123", 11);
        res.oranKoru = false;
        KxRaporNesnesi bk;
        bk.tur = KxNesneTuru::Barkod;
        bk.metin = QStringLiteral("[rptUrun.\"Barkodu\"]");
        bk.barkodTuru = QStringLiteral("CODE39");
        bk.barkodYazisi = false;
        b.nesneler = {m, res, bk};
        KxRaporBandi g = bant(KxBantTuru::GrupBasligi, QStringLiteral("G"), 4);
        g.kosul = QStringLiteral("rptUrun.\"Grubu\"");
        g.veriBandi = QStringLiteral("Veri1");
        KxRaporBandi ga = bant(KxBantTuru::GrupAltligi, QStringLiteral("GA"), 4);
        ga.grupBandi = QStringLiteral("G");
        p.bantlar = {g, b, ga};
        // A second, default page checks that several pages come back in order.
        r.sayfalar = {p, KxRaporSayfasi()};
        QCOMPARE(kxRaporXmldenOku(kxRaporXml(r)), r);
    }
    KX_KORUMA_SONU

    void bozukSablon_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // A different root element, a cut-off document, an unknown band type and a size that is
        // not a number must each throw rather than yield a half-read report.
        QTest::newRow("başka belge") << QByteArray("<html/>");
        QTest::newRow("yarım") << QByteArray("<KxRapor><Sayfa><Bant tur=\"Veri\">");
        QTest::newRow("bilinmeyen bant")
            << QByteArray("<KxRapor><Sayfa><Bant tur=\"Uydurma\"/></Sayfa></KxRapor>");
        QTest::newRow("sayı değil") << QByteArray("<KxRapor><Sayfa genislik=\"on\"/></KxRapor>");
    }
    void bozukSablon() KX_KORUMALI
    {
        QFETCH(QByteArray, xml);
        QVERIFY_THROWS_EXCEPTION(KxHata, kxRaporXmldenOku(xml));
    }
    KX_KORUMA_SONU

    // Group header, data, group footer with the group's sum, data footer and summary over all rows.
    void gruplar() KX_KORUMALI
    {
        // Three rows in two groups: Fiyat sums to 5.50 for Meyve, 4.25 for Sebze and 9.75 overall.
        auto u = kume(QStringLiteral("Urun"),
                      {QStringLiteral("Grubu"), QStringLiteral("Ad"), QStringLiteral("Fiyat")},
                      {{"Meyve", "Elma", 2.5}, {"Meyve", "Armut", 3.0}, {"Sebze", "Pırasa", 4.25}});
        KxRaporSayfasi p;
        KxRaporBandi veri = bant(KxBantTuru::Veri, "V", 5, {metin("[Line#]. [rptUrun.\"Ad\"]")});
        veri.veriKumesi = "rptUrun";
        KxRaporBandi baslik = bant(KxBantTuru::VeriBasligi, "VB", 5, {metin("Ürünler")});
        baslik.veriBandi = "V";
        KxRaporBandi grup = bant(KxBantTuru::GrupBasligi, "G", 5, {metin("Grup [rptUrun.\"Grubu\"]")});
        grup.veriBandi = "V";
        grup.kosul = "[rptUrun.\"Grubu\"]";
        KxRaporNesnesi gt = metin("[rptUrun.\"Grubu\"] toplam [SUM(<rptUrun.\"Fiyat\">)]");
        gt.format = ",0.00";
        KxRaporBandi grupAlt = bant(KxBantTuru::GrupAltligi, "GA", 5, {gt});
        grupAlt.grupBandi = "G";
        KxRaporBandi altlik =
            bant(KxBantTuru::VeriAltligi, "VA", 5, {metin("[COUNT(<rptUrun.\"Ad\">)] ürün")});
        altlik.veriBandi = "V";
        KxRaporNesnesi ot = metin("Genel [SUM(<rptUrun.\"Fiyat\">)]");
        ot.format = ",0.00₺";
        // The bands are listed back to front; the expected output shows that layout orders them by
        // type, not by position in the list.
        p.bantlar = {bant(KxBantTuru::Ozet, "O", 5, {ot}),
                     altlik,
                     grupAlt,
                     veri,
                     grup,
                     baslik,
                     bant(KxBantTuru::RaporBasligi, "RB", 5, {metin("BAŞLIK")})};
        KxRapor r;
        r.sayfalar = {p};
        // Puts the dataset on row 1 before layout; the check at the end shows the walk restores
        // that row.
        u->git(1);
        // The key is the name used in the texts, so it must read rptUrun.
        const KxHazirRapor h = kxRaporDuzenle(r, {{"rptUrun", u.get()}});
        // Line# counts across groups (1, 2, 3); the group footer sums only its own group's rows,
        // and the summary sums all rows.
        QCOMPARE(metinler(h),
                 QStringList({"BAŞLIK", "Ürünler", "Grup Meyve", "1. Elma", "2. Armut", "Meyve toplam 5,50",
                              "Grup Sebze", "3. Pırasa", "Sebze toplam 4,25", "3 ürün", "Genel 9,75₺"}));
        // Bands follow each other down the page from the top margin.
        const auto &ogeler = h.sayfalar.first().ogeler;
        // The first item sits at the 10 mm top margin; item 3, the first data row, sits at 10 + 5
        // + 5 + 5 = 25, after the report header, data header and group header.
        QCOMPARE(ogeler.first().alan.top(), 10.0);
        QCOMPARE(ogeler.at(3).alan.top(), 25.0);
        QCOMPARE(u->kayitNo(), 1); // the walk puts the current row back
    }
    KX_KORUMA_SONU

    void sayfaSonlari() KX_KORUMALI
    {
        // 40 one-field rows numbered 1 to 40.
        QList<QVariantList> satirlar;
        for (int i = 1; i <= 40; ++i)
            satirlar.append(QVariantList{i});
        auto d = kume("qrListe", {"No"}, satirlar);
        KxRaporSayfasi p;
        p.yukseklik = 100; // 80 mm inside the margins
        KxRaporBandi veri = bant(KxBantTuru::Veri, "V", 5, {metin("[rptListe.\"No\"]")});
        veri.veriKumesi = "rptListe";
        KxRaporBandi baslik = bant(KxBantTuru::VeriBasligi, "VB", 5, {metin("No")});
        baslik.veriBandi = "V";
        // herSayfada repeats the data header at the top of every page.
        baslik.herSayfada = true;
        // The page footer is listed first but prints at the bottom of each page.
        p.bantlar = {bant(KxBantTuru::SayfaAltligi, "SA", 5, {metin("Sayfa [Page#] / [TotalPages#]")}),
                     baslik, veri};
        KxRapor r;
        r.sayfalar = {p};
        const KxHazirRapor h = kxRaporDuzenle(r, {{"rptListe", d.get()}});
        // 75 mm for bands: the header and 14 rows per page, so 40 rows take 3 pages.
        QCOMPARE(h.sayfalar.size(), 3);
        // Each page opens with the repeated header and ends with its footer, whose total page
        // count is known only after every page is laid out.
        for (int s = 0; s < 3; ++s) {
            const QStringList m = metinler(h.sayfalar.at(s));
            QCOMPARE(m.first(), QStringLiteral("No"));
            QCOMPARE(m.last(), QStringLiteral("Sayfa %1 / 3").arg(s + 1));
            // 90 - 5: the 5 mm footer ends at the bottom margin.
            QCOMPARE(h.sayfalar.at(s).ogeler.last().alan.top(), 85.0); // the footer stands at the bottom
            for (const KxHazirOge &o : h.sayfalar.at(s).ogeler)
                QVERIFY(o.alan.bottom() <= 90.0 + 1e-9);
        }
        // Page 1 holds rows 1 to 14 after the header at index 0; page 2 begins with 15.
        QCOMPARE(metinler(h.sayfalar.at(0)).at(14), QStringLiteral("14"));
        QCOMPARE(metinler(h.sayfalar.at(1)).at(1), QStringLiteral("15"));
        // The last page holds the header, the 12 rows left over (40 - 2 × 14) and the footer.
        QCOMPARE(metinler(h.sayfalar.at(2)).size(), 1 + 12 + 1);
    }
    KX_KORUMA_SONU

    void ruloKagidiIcerikleUzar() KX_KORUMALI
    {
        auto d = kume("Satis", {"Ad"},
                      {{"kısa"}, {"Çok uzun bir ürün adı ki bir satıra asla sığmayacak kadar uzun"}});
        KxRaporSayfasi p;
        p.genislik = 80;
        // Height 0 on continuous paper: the page height comes from what is printed.
        p.yukseklik = 0;
        p.surekli = true;
        p.ustKenar = p.altKenar = 5;
        KxRaporNesnesi n = metin("[rptSatis.\"Ad\"]", 0, 30, 5);
        // kelimeKaydir and uzayabilir let the 30 mm box grow to hold the wrapped text.
        n.kelimeKaydir = n.uzayabilir = true;
        KxRaporBandi veri = bant(KxBantTuru::Veri, "V", 5, {n});
        veri.veriKumesi = "rptSatis";
        p.bantlar = {veri, bant(KxBantTuru::SayfaAltligi, "SA", 5, {metin("son")})};
        KxRapor r;
        r.sayfalar = {p};
        const KxHazirRapor h = kxRaporDuzenle(r, {{"rptSatis", d.get()}});
        QCOMPARE(h.sayfalar.size(), 1);
        const auto &o = h.sayfalar.first().ogeler;
        // Two data rows and the footer.
        QCOMPARE(o.size(), 3);
        QVERIFY2(o.at(1).alan.height() > 9, "the long name wraps onto several lines");
        // On a roll the footer follows the content instead of standing at a fixed bottom.
        QCOMPARE(o.at(2).alan.top(), o.at(1).alan.bottom()); // footer right after the content
        // The page ends 5 mm, the bottom margin, after the footer.
        QCOMPARE(h.sayfalar.first().boyut.height(), o.at(2).alan.bottom() + 5);
        QCOMPARE(h.sayfalar.first().boyut.width(), 80.0);
    }
    KX_KORUMA_SONU

    // A detail band prints the lines of each master row: by its link fields, or, with no link, by
    // whatever the detail dataset holds once the master's row moved (the sales list reloads its
    // lines query in the after-scroll handler).
    void anaDetay() KX_KORUMALI
    {
        // One master dataset with IDs 1 and 2, detail lines keyed by EvrakID, and a third set that
        // is refilled whenever the master moves.
        auto ana = kume("qrSatisListesi", {"ID"}, {{1}, {2}});
        auto hr = kume("qrSatisHr", {"EvrakID", "Ad"}, {{1, "a1"}, {2, "b1"}, {1, "a2"}});
        auto takip = kume("qrTakip", {"Ad"}, {});
        // Refills the follow set with one row naming the master's current ID.
        const auto izle = [&] {
            takip->temizle();
            takip->ekle({QStringLiteral("takip %1").arg(ana->deger("ID").toInt())});
        };
        // Fills the set for the current master row once; from then on, each kayitDegisti of the
        // master refills it.
        izle();
        QObject::connect(ana.get(), &KxVeriKumesi::kayitDegisti, takip.get(), izle);
        KxRaporSayfasi p;
        KxRaporBandi m = bant(KxBantTuru::Veri, "M", 5, {metin("Fiş [rptSatisListesi.\"ID\"]")});
        m.veriKumesi = "rptSatisListesi";
        KxRaporBandi d = bant(KxBantTuru::Veri, "D", 5, {metin("[rptSatisHr.\"Ad\"]")});
        d.veriKumesi = "rptSatisHr";
        // A linked detail prints the rows whose EvrakID equals the master's ID, so master 1 gets
        // a1 and a2 and master 2 gets b1.
        d.ustBant = "M";
        d.baglantiAlani = "EvrakID";
        d.ustAlan = "ID";
        KxRaporBandi t = bant(KxBantTuru::Veri, "T", 5, {metin("[rptTakip.\"Ad\"]")});
        t.veriKumesi = "rptTakip";
        // An unlinked detail prints whatever rptTakip holds once the master row has moved.
        t.ustBant = "M";
        p.bantlar = {m, d, t};
        KxRapor r;
        r.sayfalar = {p};
        // Maps the qr names to the rpt names the band texts use.
        const auto veriler = kxRaporVeriKumeleri({ana.get(), hr.get(), takip.get()});
        QCOMPARE(metinler(kxRaporDuzenle(r, veriler)),
                 QStringList({"Fiş 1", "a1", "a2", "takip 1", "Fiş 2", "b1", "takip 2"}));
    }
    KX_KORUMA_SONU

    // A value its row cannot give and a barcode that cannot be drawn print their reason in red in the
    // object's place and are listed for the preview; the band's other objects print as usual.
    void hesapHatalariYerindeYazilir_data()
    {
        // Each row either breaks a value in a text object or draws as a barcode; beklenen is the
        // start of the red text that takes the object's place.
        QTest::addColumn<bool>("barkod");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        // The single row has Adet 0, so the division fails for that row.
        QTest::newRow("sıfıra bölme") << false << "[<rptUrun.\"Fiyat\"> / <rptUrun.\"Adet\">]"
                                      << "Sıfıra bölme";
        QTest::newRow("bilinmeyen alan") << false << "Ad: [rptUrun.\"Adi\"]"
                                         << "Bilinmeyen alan: rptUrun.\"Adi\"";
        QTest::newRow("bilinmeyen veri kümesi") << false << "[rptUrunler.\"Ad\"]"
                                                << "Bilinmeyen veri kümesi: rptUrunler";
        QTest::newRow("toplamda bilinmeyen alan") << false << "[SUM(<rptUrun.\"Tutar\">)]"
                                                  << "Bilinmeyen alan: rptUrun.\"Tutar\"";
        QTest::newRow("boş barkod") << true << "[rptUrun.\"Barkodu\"]"
                                    << "Barkod çizilemedi: Barkod verisi boş";
        QTest::newRow("barkodda bilinmeyen alan") << true << "[rptUrun.\"Barkod\"]"
                                                  << "Bilinmeyen alan: rptUrun.\"Barkod\"";
        // 400 digits cannot fit the 40 mm box.
        QTest::newRow("sığmayacak kadar uzun barkod")
            << true << QString(400, QLatin1Char('7')) << "Barkod çizilemedi: ";
    }
    void hesapHatalariYerindeYazilir() KX_KORUMALI
    {
        QFETCH(bool, barkod);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        // Barkodu is an empty string, so the barcode row has nothing to draw.
        auto u = kume("Urun", {"Ad", "Fiyat", "Adet", "Barkodu"}, {{"Elma", 10.0, 0.0, ""}});
        // The broken object sits at x 20 on a 20 mm band, beside a working one.
        KxRaporNesnesi hatali = ::metin(metin, 20, 40, 15);
        hatali.ad = "Hatali";
        if (barkod)
            hatali.tur = KxNesneTuru::Barkod;
        // The first object prints Elma, showing that the rest of the band is unaffected.
        KxRaporBandi v = bant(KxBantTuru::Veri, "V", 20, {::metin("[rptUrun.\"Ad\"]", 0, 20), hatali});
        v.veriKumesi = "rptUrun";
        KxRapor r;
        r.sayfalar = {KxRaporSayfasi()};
        r.sayfalar[0].bantlar = {v};
        const KxHazirRapor h = kxRaporDuzenle(r, kxRaporVeriKumeleri({u.get()}));
        const QList<KxHazirOge> &ogeler = h.sayfalar.first().ogeler;
        // Still exactly two items: the broken object becomes one red text item, not nothing and
        // not bars.
        QCOMPARE(ogeler.size(), 2);
        QCOMPARE(ogeler.at(0).metin, QStringLiteral("Elma"));
        const KxHazirOge &o = ogeler.at(1);
        QCOMPARE(o.tur, KxNesneTuru::Metin);
        QVERIFY2(o.metin.startsWith(beklenen), qPrintable(o.metin));
        QVERIFY(!o.metin.trimmed().endsWith(':')); // the reason follows
        // 20 mm plus the 10 mm left margin gives x 30; the band's top plus the 10 mm top margin
        // gives y 10.
        QCOMPARE(o.alan, QRectF(30, 10, 40, 15));  // in the object's own place, inside the margins
        QCOMPARE(o.renk, QColor(0xc6, 0x28, 0x28));
        // The problem list names the band and the object, then repeats the printed reason.
        QCOMPARE(h.sorunlar, QStringList{"\"V\" bandındaki \"Hatali\": " + o.metin});
    }
    KX_KORUMA_SONU

    // What keeps a template from printing: margins that leave no room, masters that never print.
    void sablonSorunlari_data()
    {
        QTest::addColumn<QList<double>>("olculer"); // width, height, left, right, top, bottom
        QTest::addColumn<bool>("rulo");
        QTest::addColumn<QStringList>("anaBantlar"); // "band:master" per data band
        QTest::addColumn<QString>("beklenen");       // empty: prints
        // A4 with 10 mm margins all round, used where only the band links matter.
        const QList<double> a4{210, 297, 10, 10, 10, 10};
        QTest::newRow("A4") << a4 << false << QStringList{"A:", "B:A"} << "";
        QTest::newRow("20 mm fişe 999 mm sol kenar")
            << QList<double>{20, 0, 999, 0, 3, 3} << true << QStringList{}
            << "Kenar boşlukları sayfada yazılacak yer bırakmıyor: kağıt 20 mm genişliğinde, sol kenar 999 "
               "mm, "
               "sağ kenar 0 mm.";
        // 20 - 9.5 - 9.5 leaves exactly 1 mm and is accepted; 9.75 on each side leaves 0.5 mm and
        // is refused.
        QTest::newRow("tam 1 mm yer kalır")
            << QList<double>{20, 0, 9.5, 9.5, 3, 3} << true << QStringList{} << "";
        QTest::newRow("yarım mm yer kalır") << QList<double>{20, 0, 9.75, 9.75, 3, 3} << true << QStringList{}
                                            << "Kenar boşlukları sayfada yazılacak yer bırakmıyor: kağıt 20 "
                                               "mm genişliğinde, sol kenar 9,75 mm";
        // 30 - 15 - 15 leaves no height on a fixed page.
        QTest::newRow("etikette üst ve alt kenar")
            << QList<double>{50, 30, 2, 2, 15, 15} << false << QStringList{}
            << "kağıt 30 mm yüksekliğinde, üst kenar 15 mm, alt kenar 15 mm.";
        // A roll with height 0 passes, because its height is not checked.
        QTest::newRow("rulo kağıdın yüksekliği yok")
            << QList<double>{80, 0, 3, 3, 10, 10} << true << QStringList{} << "";
        // Loops are reported with the path of band names; K has no master and prints.
        QTest::newRow("iki bant birbirinin ana bandı")
            << a4 << false << QStringList{"K:", "A:B", "B:A"}
            << "\"A\" veri bandı, ana bantları üzerinden kendisinin ana bandı oluyor (A → B → A); bu bölüm "
               "hiç yazdırılmaz.";
        QTest::newRow("üç bantlık döngü")
            << a4 << false << QStringList{"A:C", "B:A", "C:B"} << "(A → C → B → A)";
        QTest::newRow("kendi ana bandı") << a4 << false << QStringList{"A:A"} << "(A → A)";
        // A master name that no data band has is reported too.
        QTest::newRow("olmayan ana bant")
            << a4 << false << QStringList{"A:", "B:Silinen"}
            << "\"B\" veri bandının ana bandı \"Silinen\" şablonda bir veri bandı değil; bu bölüm hiç "
               "yazdırılmaz.";
    }
    void sablonSorunlari() KX_KORUMALI
    {
        QFETCH(QList<double>, olculer);
        QFETCH(bool, rulo);
        QFETCH(QStringList, anaBantlar);
        QFETCH(QString, beklenen);
        KxRaporSayfasi p;
        p.genislik = olculer[0];
        p.yukseklik = olculer[1];
        p.solKenar = olculer[2];
        p.sagKenar = olculer[3];
        p.ustKenar = olculer[4];
        p.altKenar = olculer[5];
        p.surekli = rulo;
        for (const QString &b : anaBantlar) {
            // The part before ':' is the band name and its printed text; the part after is its
            // master, empty for none.
            KxRaporBandi v = bant(KxBantTuru::Veri, b.section(':', 0, 0), 5, {metin(b.section(':', 0, 0))});
            v.ustBant = b.section(':', 1);
            v.veriKumesi = "rptD";
            p.bantlar.append(v);
        }
        KxRapor r;
        r.sayfalar = {p};
        // The result must be either no problems or exactly one that contains the expected text.
        const QStringList sorunlar = kxSablonSorunlari(r);
        if (beklenen.isEmpty()) {
            QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join('\n')));
        } else {
            QCOMPARE(sorunlar.size(), 1);
            QVERIFY2(sorunlar.first().contains(beklenen), qPrintable(sorunlar.first()));
        }
        // The preview lists the same.
        auto d = kume("D", {"A"}, {{1}});
        // Layout must report the same list, given a dataset that maps to rptD.
        QCOMPARE(kxRaporDuzenle(r, kxRaporVeriKumeleri({d.get()})).sorunlar, sorunlar);
    }
    KX_KORUMA_SONU

    // Over random margins and objects: the check passes exactly when the object prints inside the
    // margins, on the paper.
    void kenarlarDegismezi() KX_KORUMALI
    {
        // A fixed seed, so the same 400 cases run every time.
        QRandomGenerator rnd(2207);
        // Returns a multiple of 0.5 from 0 to enCok: for enCok 10, bounded(21) gives 0 to 20,
        // halved to 0 to 10.
        const auto yarimMm = [&rnd](double enCok) { return rnd.bounded(int(2 * enCok) + 1) / 2.0; };
        int reddedilen = 0;
        for (int tur = 0; tur < 400; ++tur) {
            KxRaporSayfasi p;
            // Paper is 20 to 209 mm wide and 20 to 299 mm high; one case in four is a roll.
            p.genislik = 20 + rnd.bounded(190);
            p.yukseklik = 20 + rnd.bounded(280);
            p.surekli = rnd.bounded(4) == 0;
            // Each margin can reach about two thirds of its side, so many cases leave no room.
            p.solKenar = yarimMm(p.genislik / 1.5);
            p.sagKenar = yarimMm(p.genislik / 1.5);
            p.ustKenar = yarimMm(p.yukseklik / 1.5);
            p.altKenar = yarimMm(p.yukseklik / 1.5);
            // Mostly at the writing area's left edge, else anywhere across the paper, a few past its left.
            const double x = rnd.bounded(3) == 0 ? yarimMm(p.genislik) - (rnd.bounded(8) == 0 ? 2 : 0) : 0;
            // Width is 1 mm plus up to half the paper width; height is 1 mm.
            KxRaporNesnesi n = metin("x", x, 1 + yarimMm(p.genislik / 2), 1);
            p.bantlar = {bant(KxBantTuru::RaporBasligi, "RB", 1, {n})};
            KxRapor r;
            r.sayfalar = {p};
            // With no datasets, the report header still prints once.
            const KxHazirSayfa s = kxRaporDuzenle(r, {}).sayfalar.first();
            const QRectF o = s.ogeler.first().alan;
            // Compares the laid-out box with the margins of the laid-out page size, which on a
            // roll comes from the content.
            const bool icinde = o.left() >= p.solKenar && o.right() <= s.boyut.width() - p.sagKenar &&
                                o.top() >= p.ustKenar && o.bottom() <= s.boyut.height() - p.altKenar;
            const QStringList sorunlar = kxSablonSorunlari(r);
            QVERIFY2(sorunlar.isEmpty() == icinde,
                     qPrintable(QStringLiteral("%1 × %2 mm, kenarlar %3 %4 %5 %6, rulo %7, nesne %9+%10: %8")
                                    .arg(p.genislik)
                                    .arg(p.yukseklik)
                                    .arg(p.solKenar)
                                    .arg(p.sagKenar)
                                    .arg(p.ustKenar)
                                    .arg(p.altKenar)
                                    .arg(p.surekli)
                                    .arg(sorunlar.join(' '))
                                    .arg(n.alan.x())
                                    .arg(n.alan.width())));
            reddedilen += sorunlar.isEmpty() ? 0 : 1;
        }
        // Both accepted and refused cases must occur often enough for the comparison to mean
        // something.
        QVERIFY(reddedilen > 40 && reddedilen < 360); // both sides were tried
    }
    KX_KORUMA_SONU

    // Margins that leave a sliver: the objects past them are named (to the designer's save and the
    // preview), the figures first among them.
    void tasanNesnelerAdlandirilir_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<double>("sol");
        QTest::addColumn<double>("sag");
        QTest::addColumn<QStringList>("adlar");
        // Each row widens the margins of a shipped template and lists the names and texts that the
        // overflow message must contain.
        QTest::newRow("gün sonu 100 + 100 mm")
            << "gunsonu.fr3" << 100.0 << 100.0
            << QStringList{"Metin8 \"İndirim\"", "Metin9 \"Genel Toplam\""};
        QTest::newRow("fiş 5 yerine 50 mm") << "fis.fr3" << 50.0 << 3.0 << QStringList{"Metin8 \"Tutar\""};
    }
    void tasanNesnelerAdlandirilir() KX_KORUMALI
    {
        QFETCH(QString, sablon);
        QFETCH(double, sol);
        QFETCH(double, sag);
        QFETCH(QStringList, adlar);
        TestOrtami ortam;
        // Writes the shipped templates into the test folder.
        kxVarsayilanRaporlariYaz();
        KxRapor r = kxRaporYukle(kxRaporSablonYolu(sablon));
        r.sayfalar[0].solKenar = sol;
        r.sayfalar[0].sagKenar = sag;
        const QStringList sorunlar = kxSablonSorunlari(r);
        // Exactly one problem: all overflowing objects share one message.
        QCOMPARE(sorunlar.size(), 1);
        const QString sorun = sorunlar.first();
        QVERIFY2(
            sorun.startsWith("Kenar boşluklarının dışına taşan nesneler kesilir ya da hiç yazdırılmaz: "),
            qPrintable(sorun));
        for (const QString &ad : adlar)
            QVERIFY2(sorun.contains(ad), qPrintable(ad + " not in: " + sorun));
        // The preview lists it first, before what the missing data leave unprinted.
        QCOMPARE(kxRaporDuzenle(r, {}).sorunlar.value(0), sorun);
    }
    KX_KORUMA_SONU

    // Over random master-band links: the check passes exactly when every data band prints.
    void anaBantlarDegismezi() KX_KORUMALI
    {
        // A fixed seed, and one dataset with one row that serves every band.
        QRandomGenerator rnd(1955);
        auto d = kume("D", {"A"}, {{1}});
        const auto veriler = kxRaporVeriKumeleri({d.get()});
        int reddedilen = 0;
        for (int tur = 0; tur < 400; ++tur) {
            // One to five bands per case.
            const int adet = 1 + rnd.bounded(5);
            KxRaporSayfasi p;
            p.surekli = true;
            for (int i = 0; i < adet; ++i) {
                const QString ad = QStringLiteral("B%1").arg(i);
                KxRaporBandi v = bant(KxBantTuru::Veri, ad, 5, {metin(ad)});
                v.veriKumesi = "rptD";
                // Another band, none, or a name no band has.
                const int ust = rnd.bounded(adet + 2);
                v.ustBant = ust < adet ? QStringLiteral("B%1").arg(ust) : ust == adet ? QString() : "Yok";
                p.bantlar.append(v);
            }
            KxRapor r;
            r.sayfalar = {p};
            const QStringList basilan = metinler(kxRaporDuzenle(r, veriler));
            // A set, so repeats do not count; every band printed exactly when all adet names
            // appear.
            const bool hepsi = QSet<QString>(basilan.begin(), basilan.end()).size() == adet;
            // The check must pass exactly when every band printed.
            QCOMPARE(kxSablonSorunlari(r).isEmpty(), hepsi);
            reddedilen += hepsi ? 0 : 1;
        }
        QVERIFY(reddedilen > 40 && reddedilen < 360);
    }
    KX_KORUMA_SONU

    // A template a shop never edited, as an earlier version shipped it, is replaced by the current one
    // with its mends; an edited one stays as the shop made it; a missing one is written.
    void eskiVarsayilanSablonYenilenir() KX_KORUMALI
    {
        TestOrtami ortam;
        // The old template file comes from the test's data folder.
        const QString eski = QFINDTESTDATA("veri/eski_satislistesi.fr3");
        QVERIFY(!eski.isEmpty());
        const QString liste = kxRaporSablonYolu("satislistesi.fr3");
        const QString gunSonu = kxRaporSablonYolu("gunsonu.fr3");
        // Puts the old file where the shipped list template goes.
        QVERIFY(QFile::copy(eski, liste));
        QFile d(gunSonu);
        QVERIFY(d.open(QIODevice::WriteOnly));
        // An edited gunsonu template, which must be left untouched.
        d.write("<KxRapor><!-- dükkânın kendi tasarımı --></KxRapor>");
        d.close();
        kxVarsayilanRaporlariYaz();
        QFile yerlesik(":/reports/satislistesi.fr3");
        QVERIFY(yerlesik.open(QIODevice::ReadOnly));
        // The unedited file now matches the built-in resource byte for byte.
        QCOMPARE(kxTestDosyasi(liste), yerlesik.readAll());
        QCOMPARE(kxTestDosyasi(gunSonu), QByteArray("<KxRapor><!-- dükkânın kendi tasarımı --></KxRapor>"));
        // A template that was absent is written.
        QVERIFY(QFileInfo::exists(kxRaporSablonYolu("fis.fr3")));
    }
    KX_KORUMA_SONU

    void varsayilanSablonlar() KX_KORUMALI
    {
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        // Every shipped template loads, has a page and passes the print checks.
        for (const QString &ad : kxVarsayilanRaporAdlari()) {
            const KxRapor r = kxRaporYukle(kxRaporSablonYolu(ad));
            QVERIFY2(!r.sayfalar.isEmpty(), qPrintable(ad));
            QVERIFY2(kxSablonSorunlari(r).isEmpty(), qPrintable(ad + ": " + kxSablonSorunlari(r).join(' ')));
        }

        // The receipt over a sale of two lines, one of them with a long name.
        auto satis = kume(
            "Satis", {"ID", "Tarih", "Aciklama", "AraToplam", "IndirimTutari", "GenelToplam", "TahsilatTipi"},
            {{42, QDateTime(QDate(2024, 5, 17), QTime(18, 30)), "", 1300.0, 50.5, 1249.5, "Nakit"}});
        auto hr = kume("SatisHr", {"ID", "EvrakID", "UrunID", "Miktari", "Fiyati", "Tutari", "UrunAdi"},
                       {{1, 42, 7, 2.0, 600.0, 1200.0, "Çay Makinesi Paslanmaz Çelik 2 Litre"},
                        {2, 42, 8, 0.5, 200.0, 100.0, "Peynir"}});
        // The receipt comes out as a single page 80 mm wide.
        const KxHazirRapor fis = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("fis.fr3")),
                                                kxRaporVeriKumeleri({satis.get(), hr.get()}));
        QCOMPARE(fis.sayfalar.size(), 1);
        QCOMPARE(fis.sayfalar.first().boyut.width(), 80.0);
        const QStringList m = metinler(fis);
        // The expected texts carry the template's formats: the receipt number and time, a line
        // amount with grouping, a fractional quantity without trailing zeros, and totals with the
        // currency sign.
        for (const char *beklenen : {"Fiş No: 42", "17.05.2024 18:30", "1.200,00", "0,5", "1.300,00₺",
                                     "50,50₺", "1.249,50₺", "Nakit"})
            QVERIFY2(m.contains(QString::fromUtf8(beklenen)), beklenen);

        // Saving and loading a template keeps it as it was.
        const KxRapor etiket = kxRaporYukle(kxRaporSablonYolu("barkod.fr3"));
        // An XML round trip of the label template must give it back equal.
        QCOMPARE(kxRaporXmldenOku(kxRaporXml(etiket)), etiket);
    }
    KX_KORUMA_SONU

    void barkodlar_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("veri");
        QTest::addColumn<bool>("olur");
        // Each row gives a type, the data and whether drawing succeeds; only blank data fails.
        QTest::newRow("EAN-13 denetimli") << "EAN-13"
                                          << "8690000000012" << true;
        QTest::newRow("EAN-13 12 hane") << "EAN-13"
                                        << "869000000001" << true;
        QTest::newRow("EAN-8") << "EAN-8"
                               << "86900005" << true;
        QTest::newRow("CODE39") << "CODE39"
                                << "ABC-123" << true;
        QTest::newRow("Code 128") << "CODE128"
                                  << "Ürün 1" << true;
        // Letters under EAN-13 still draw.
        QTest::newRow("harfli EAN Code 128 olur") << "EAN-13"
                                                  << "TERAZI24" << true;
        // A wrong check digit still draws.
        QTest::newRow("yanlış denetim hanesi") << "EAN-13"
                                               << "8690000000019" << true;
        QTest::newRow("boş") << "EAN-13"
                             << "  " << false;
    }
    void barkodlar() KX_KORUMALI
    {
        QFETCH(QString, tur);
        QFETCH(QString, veri);
        QFETCH(bool, olur);
        QList<QRectF> cubuklar;
        QList<KxHazirOge> yazilar;
        const QRectF alan(10, 20, 40, 15);
        // The return value tells whether drawing succeeded; the bar rectangles go to cubuklar and
        // the text items to yazilar.
        QCOMPARE(kxBarkodOlustur(tur, veri, true, alan, "DejaVu Sans", &cubuklar, &yazilar), olur);
        if (!olur)
            return;
        QVERIFY(cubuklar.size() > 10);
        // Every bar must stay in the box, with 0.01 mm allowed for rounding.
        for (const QRectF &c : cubuklar)
            QVERIFY(alan.adjusted(-0.01, -0.01, 0.01, 0.01).contains(c));
        QVERIFY(!yazilar.isEmpty());
    }
    KX_KORUMA_SONU

    // The shipped label over a product: what a scanner reads off the printed page is the product's own
    // code, whatever its length or check digit; a 12-digit code never gains a 13th.
    void etiketUrununKodunuTasir_data()
    {
        // Lengths and check digits a product code may have; the scanned result must equal each one
        // as given.
        QTest::addColumn<QString>("barkod");
        QTest::newRow("EAN-13") << "8690000000012";
        QTest::newRow("12 hane") << "869000000005";
        QTest::newRow("yanlış denetim hanesi") << "8690000000019";
        QTest::newRow("EAN-8") << "86900003";
        QTest::newRow("7 hane, terazi ürünü") << "2700012";
        QTest::newRow("harfli mağaza kodu") << "URN-0042";
    }
    void etiketUrununKodunuTasir() KX_KORUMALI
    {
        QFETCH(QString, barkod);
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // Without zbarimg on the path, the printed label cannot be read back.
        KX_GEREKLI(!zbarimg.isEmpty(), QStringLiteral("zbarimg (zbar-tools) is not installed"));
        TestOrtami ortam;
        kxVarsayilanRaporlariYaz();
        auto u = kume("Urun", {"ID", "UrunAdi", "Fiyati", "Barkodu"}, {{1, "Domates", 24.5, barkod}});
        const KxHazirRapor h =
            kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("barkod.fr3")), kxRaporVeriKumeleri({u.get()}));
        QVERIFY2(h.sorunlar.isEmpty(), qPrintable(h.sorunlar.join(' ')));
        QCOMPARE(h.sayfalar.size(), 1);
        const QString resim = ortam.klasor() + "etiket.png";
        // Renders the laid-out page to an image at 600 and saves it for the scanner.
        QVERIFY(kxSayfaResmi(h.sayfalar.first(), 600).save(resim));
        QProcess p;
        // --raw prints only the decoded data, and --quiet keeps other output out of the
        // comparison.
        p.start(zbarimg, {"--quiet", "--raw", resim});
        // Allows up to 60 seconds for the scanner.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), barkod);
    }
    KX_KORUMA_SONU

    void pdf() KX_KORUMALI
    {
        TestOrtami ortam;
        QList<QVariantList> satirlar;
        // 60 rows with Fiyati 10 + i, so row 5 is 15 and row 59 is 69.
        for (int i = 0; i < 60; ++i)
            satirlar.append({QStringLiteral("Ürün %1").arg(i), "Grup", "8690000000012", "ADET", 10.0 + i, i});
        auto u = kume("Urunler", {"UrunAdi", "Grubu", "Barkodu", "Birimi", "Fiyati", "ID"}, satirlar);
        kxVarsayilanRaporlariYaz();
        const KxHazirRapor h = kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu("urunlistesi.fr3")),
                                              kxRaporVeriKumeleri({u.get()}));
        // The product list template spreads 60 rows over two pages.
        QCOMPARE(h.sayfalar.size(), 2);
        const QString yol = kxRaporPdfYolu("urunlistesi.fr3");
        // Removes any earlier file so that the reads below see this write.
        QFile::remove(yol);
        kxPdfKaydet(h, yol, "VORNAK", "Uygulama Başlığı");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Counts page objects with any of the three separators after /Type /Page, which also keeps
        // /Type /Pages out of the count.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page /"), 2);
        // The information added at the end names the author and the creator.
        const auto hex = [](const QString &s) -> QByteArray {
            // Builds a PDF hex string of UTF-16 code units behind the FEFF byte-order mark.
            QByteArray b("<FEFF");
            for (QChar c : s)
                b += QByteArray::number(c.unicode() + 0x10000, 16).right(4).toUpper();
            return b + '>';
        };
        // The text after the last object start, where the appended information stands.
        const QByteArray son = pdf.mid(pdf.lastIndexOf(" 0 obj"));
        QVERIFY(son.contains(QByteArray("/Author " + hex("VORNAK"))));
        QVERIFY(son.contains(QByteArray("/Creator " + hex("Uygulama Başlığı"))));
        // The new cross-reference entry points at the new object.
        const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
        const QList<QByteArray> xrefSatirlari = pdf.mid(xref).split('\n');
        // The first object number of that subsection.
        const int no = xrefSatirlari.at(1).split(' ').first().toInt();
        const qsizetype yer = xrefSatirlari.at(2).left(10).toLongLong();
        // The object with that number must start at that offset.
        QVERIFY(pdf.mid(yer).startsWith(QByteArray(QByteArray::number(no) + " 0 obj")));

        // Readers nobody here wrote find the same: the pages and the information, the Turkish texts
        // and the amounts in the text.
        QString hata;
        // kxPdfBilgisi and kxPdfMetni read the file through outside readers and report a failure
        // in hata.
        const QMap<QString, QString> bilgi = kxPdfBilgisi(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(bilgi.value("Pages"), QString("2"));
        QCOMPARE(bilgi.value("Author"), QString("VORNAK"));
        QCOMPARE(bilgi.value("Creator"), QString("Uygulama Başlığı"));
        const QString metin = kxPdfMetni(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Form feeds separate the pages in the extracted text.
        const QStringList sayfalar = metin.split('\f');
        QVERIFY(sayfalar.at(0).contains("Ürün 0 "));
        QVERIFY(sayfalar.at(1).contains("Ürün 59 "));
        // 15,00₺ comes from row 5 and 69,00₺ from row 59.
        QVERIFY2(metin.contains("15,00₺") && metin.contains("69,00₺"), qPrintable(metin));
    }
    KX_KORUMA_SONU

    // The PDF is the paper: each page has its own size (an A4 list and an 80 mm receipt in one file),
    // and a text at the margin stands where the template puts it, not shifted by a margin of the
    // writer's own and cut at the paper's edge. Read back with poppler.
    void pdfSayfalariKagidinKendisi() KX_KORUMALI
    {
        TestOrtami ortam;
        // A 6 mm high text item 10 mm down the page at x with width w, 10 pt and vertically
        // centred.
        const auto oge = [](double x, double w, const QString &metin, Qt::Alignment hiza) {
            KxHazirOge o;
            o.alan = QRectF(x, 10, w, 6);
            o.metin = metin;
            o.yaziTipi = QStringLiteral("DejaVu Sans");
            o.punto = 10;
            o.hiza = hiza | Qt::AlignVCenter;
            return o;
        };
        KxHazirRapor h;
        // Text boxes reaching the paper's very edges; the text stands 0,5 mm inside them.
        h.sayfalar = {
            KxHazirSayfa{QSizeF(210, 297),
                         {oge(0, 60, "SOLUC", Qt::AlignLeft), oge(150, 60, "SAGUC", Qt::AlignRight)}},
            KxHazirSayfa{QSizeF(80, 200),
                         {oge(0, 40, "FISSOL", Qt::AlignLeft), oge(40, 40, "FISSAG", Qt::AlignRight)}}};
        // Writes both pages, of different sizes, into one file.
        const QString yol = kxRaporPdfYolu("kenar.fr3");
        kxPdfKaydet(h, yol, "VORNAK", "Uygulama");
        QString hata;
        const QList<QSizeF> boyutlar = kxPdfSayfaBoyutlari(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(boyutlar.size(), 2);
        // Each page's size as read back must match the laid-out size within 0.5 mm.
        for (int i = 0; i < 2; ++i) {
            const QSizeF beklenen = h.sayfalar.at(i).boyut;
            QVERIFY2(std::abs(boyutlar.at(i).width() - beklenen.width()) < 0.5 &&
                         std::abs(boyutlar.at(i).height() - beklenen.height()) < 0.5,
                     qPrintable(QStringLiteral("page %1: %2 × %3 mm")
                                    .arg(i + 1)
                                    .arg(boyutlar.at(i).width())
                                    .arg(boyutlar.at(i).height())));
        }
        const QList<KxPdfKelimesi> kelimeler = kxPdfKelimeleri(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Finds the first word with the given text; when there is none, page -1 makes the page
        // check fail.
        const auto bul = [&kelimeler](const QString &metin) {
            for (const KxPdfKelimesi &k : kelimeler) {
                if (k.metin == metin)
                    return k;
            }
            return KxPdfKelimesi{-1, {}, {}};
        };
        // Each word with its page and the edge that must stand 0.5 mm inside the paper: left words
        // at 0.5, right words at the width minus 0.5 (209.5 and 79.5).
        const struct
        {
            const char *metin;
            int sayfa;
            double sol, sag; // where the word's left or right edge must stand (mm; -1: not checked)
        } beklenenler[] = {
            {"SOLUC", 0, 0.5, -1}, {"SAGUC", 0, -1, 209.5}, {"FISSOL", 1, 0.5, -1}, {"FISSAG", 1, -1, 79.5}};
        for (const auto &b : beklenenler) {
            const KxPdfKelimesi k = bul(QString::fromLatin1(b.metin));
            QVERIFY2(k.sayfa == b.sayfa, b.metin);
            // Picks the left or the right edge depending on which of the two is set.
            const double kenar = b.sol >= 0 ? k.kutu.left() : k.kutu.right();
            const double istenen = b.sol >= 0 ? b.sol : b.sag;
            QVERIFY2(
                std::abs(kenar - istenen) < 0.6,
                qPrintable(
                    QStringLiteral("%1: edge at %2 mm, not %3 mm").arg(b.metin).arg(kenar).arg(istenen)));
        }
    }
    KX_KORUMA_SONU

    // A file the disk has no room for is an error, never a cut file handed on (opened, mailed, printed
    // from) as written; what stood there before stays whole, and no half-written file is left behind.
    void diskDoluysaHataVerir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("xls") << "xls";
        QTest::newRow("şablon") << "şablon";
        QTest::newRow("varsayılan şablonlar") << "varsayılan";
    }
    void diskDoluysaHataVerir() KX_KORUMALI
    {
        QFETCH(QString, tur);
        TestOrtami ortam;
        KxRapor r = kxBosRapor();
        QList<KxRaporNesnesi> nesneler;
        for (int i = 0; i < 20; ++i)
            nesneler << metin(QStringLiteral("Gün sonu %1: 1.234,56₺").arg(i), 0, 60, 5);
        r.sayfalar[0].bantlar.append(bant(KxBantTuru::RaporBasligi, "B", 10, nesneler));
        const KxHazirRapor h = kxRaporDuzenle(r, {});
        // The varsayılan row has no single path; its outcome is checked through the folder listing
        // below.
        const QString yol = tur == "pdf"      ? kxRaporPdfYolu("gunsonu.fr3")
                            : tur == "xls"    ? kxRaporXlsYolu("gunsonu.fr3")
                            : tur == "şablon" ? kxRaporSablonYolu("gunsonu.fr3")
                                              : QString();
        const auto yaz = [&] {
            if (tur == "pdf")
                kxPdfKaydet(h, yol, "VORNAK", "Uygulama");
            else if (tur == "xls")
                kxXlsKaydet(h, yol);
            else if (tur == "şablon")
                kxRaporKaydet(r, yol);
            else
                kxVarsayilanRaporlariYaz();
        };
        // For a single file, a blank gunsonu template is prepared and, except in the template row,
        // a first good file is written, so there is something that must stay whole.
        if (!yol.isEmpty()) {
            kxBosSablonHazirla(kxRaporSablonYolu("gunsonu.fr3"));
            if (tur != "şablon")
                yaz();
        }
        // The bytes that stood there before the failing write.
        const QByteArray onceki = yol.isEmpty() ? QByteArray() : kxTestDosyasi(yol);
        QString hata;
        try {
            // The write runs inside the scope of a KxDiskDolu and must throw KxHata.
            const KxDiskDolu dolu;
            yaz();
        } catch (const KxHata &e) {
            hata = e.mesaj();
        }
        // An empty hata, meaning nothing was thrown, fails here too.
        QVERIFY2(hata.contains(" yazılamadı: ") || hata.contains(" kaydedilemedi: "), qPrintable(hata));
        // The earlier file must be left byte for byte.
        if (!yol.isEmpty())
            QCOMPARE(kxTestDosyasi(yol), onceki);
        // Every template left in Reports reads whole, and nothing half-written lies beside them.
        const QDir rapor(kxRaporKlasoru());
        // Only .fr3 files may stand in Reports, and each must load without throwing.
        for (const QString &ad : rapor.entryList(QDir::Files)) {
            QVERIFY2(ad.endsWith(".fr3"), qPrintable(ad));
            kxRaporYukle(rapor.filePath(ad));
        }
        // No file with an extra suffix after .pdf or .xls may be left in the swap folder.
        QVERIFY(QDir(kxTakasKlasoru()).entryList({"*.pdf.*", "*.xls.*"}, QDir::Files).isEmpty());
    }
    KX_KORUMA_SONU
};

QTEST_MAIN(TstRaporMotoru)
#include "tst_rapormotoru.moc"
