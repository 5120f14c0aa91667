#include "core/base/kxhata.h"
#include "core/db/verikumesi.h"
#include "core/report/kxrapor.h"
#include "core/report/raporortak.h"
#include "core/report/xlsyazici.h"
#include "tests/support/kxtest.h"
#include "tests/support/okuyucu.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

namespace {

quint16 u16(const QByteArray &b, qsizetype i)
{
    return qFromLittleEndian<quint16>(b.constData() + i);
}
quint32 u32(const QByteArray &b, qsizetype i)
{
    return qFromLittleEndian<quint32>(b.constData() + i);
}

// Reads the "Workbook" stream out of a compound file the way a spreadsheet program does: header,
// FAT from the header's list, directory chain, then the stream's chain.
QByteArray calismaKitabiOku(const QByteArray &d)
{
    if (!d.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || d.size() % 512 != 0)
        return {};
    const auto sektor = [&d](quint32 s) { return d.mid(512 + qsizetype(s) * 512, 512); };
    QByteArray fat;
    for (quint32 i = 0; i < u32(d, 0x2C); ++i)
        fat += sektor(u32(d, 0x4C + i * 4));
    const auto zincir = [&](quint32 s) {
        QByteArray b;
        for (int adim = 0; s != 0xFFFFFFFE && adim < 100000; ++adim) {
            b += sektor(s);
            s = u32(fat, qsizetype(s) * 4);
        }
        return b;
    };
    const QByteArray dizin = zincir(u32(d, 0x30));
    for (qsizetype e = 0; e + 128 <= dizin.size(); e += 128) {
        const QString ad = QString::fromUtf16(reinterpret_cast<const char16_t *>(dizin.constData() + e),
                                              u16(dizin, e + 64) / 2 - 1);
        if (ad == QLatin1String("Workbook") && dizin.at(e + 66) == 2)
            return zincir(u32(dizin, e + 116)).left(u32(dizin, e + 120));
    }
    return {};
}

struct Kayit
{
    quint16 tur;
    QByteArray govde;
    qsizetype yer;
};

QList<Kayit> kayitlar(const QByteArray &akis, qsizetype bas)
{
    QList<Kayit> l;
    for (qsizetype i = bas; i + 4 <= akis.size();) {
        const quint16 tur = u16(akis, i);
        const quint16 boy = u16(akis, i + 2);
        l.append({tur, akis.mid(i + 4, boy), i});
        i += 4 + boy;
        if (tur == 0x000A)
            break;
    }
    return l;
}

// Two pages: a caption row, a row with an amount (and a blank cell), and a row on the next page.
KxHazirRapor ornekRapor()
{
    KxHazirRapor r;
    r.baslik = QStringLiteral("Gün Sonu");
    const auto oge = [](double x, double y, const QString &t, const QVariant &v = {}) {
        KxHazirOge o;
        o.alan = QRectF(x, y, 30, 5);
        o.metin = t;
        o.deger = v;
        return o;
    };
    KxHazirSayfa s1{QSizeF(210, 297),
                    {oge(10, 10, "Ürün"), oge(50, 10.4, "Tutar"), oge(10, 20, "Çay"),
                     oge(50, 20, "1.234,50", 1234.5), oge(90, 20, "  ")}};
    KxHazirSayfa s2{QSizeF(210, 297), {oge(10.5, 10, "Şeker"), oge(50, 10, "2", qlonglong(2))}};
    r.sayfalar = {s1, s2};
    return r;
}

} // namespace

class TstXlsYazici : public QObject
{
    Q_OBJECT
private slots:
    void raporHucreleri() KX_KORUMALI
    {
        TestOrtami ortam;
        const QString yol = ortam.klasor() + "rapor.xls";
        kxXlsKaydet(ornekRapor(), yol);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray akis = calismaKitabiOku(f.readAll());
        QVERIFY(!akis.isEmpty());

        const QList<Kayit> genel = kayitlar(akis, 0);
        QCOMPARE(genel.first().tur, quint16(0x0809));
        QCOMPARE(u16(genel.first().govde, 2), quint16(0x0005));
        QCOMPARE(genel.last().tur, quint16(0x000A));
        qsizetype sayfaYeri = -1;
        for (const Kayit &k : genel) {
            if (k.tur == 0x0085) {
                sayfaYeri = u32(k.govde, 0);
                QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t *>(k.govde.constData() + 8),
                                            quint8(k.govde.at(6))),
                         QStringLiteral("Gün Sonu"));
            }
        }
        QVERIFY(sayfaYeri > 0);
        const QList<Kayit> sayfa = kayitlar(akis, sayfaYeri);
        QCOMPARE(sayfa.first().tur, quint16(0x0809));
        QCOMPARE(u16(sayfa.first().govde, 2), quint16(0x0010));
        QCOMPARE(sayfa.last().tur, quint16(0x000A));

        QMap<std::pair<int, int>, QVariant> hucreler;
        for (const Kayit &k : sayfa) {
            const auto yer = std::make_pair(int(u16(k.govde, 0)), int(u16(k.govde, 2)));
            if (k.tur == 0x0204) {
                QCOMPARE(quint8(k.govde.at(8)), quint8(1));
                hucreler[yer] = QString::fromUtf16(
                    reinterpret_cast<const char16_t *>(k.govde.constData() + 9), u16(k.govde, 6));
            } else if (k.tur == 0x0203) {
                hucreler[yer] = qFromLittleEndian<double>(k.govde.constData() + 6);
            }
        }
        QMap<std::pair<int, int>, QVariant> beklenen{{{0, 0}, "Ürün"}, {{0, 1}, "Tutar"}, {{1, 0}, "Çay"},
                                                     {{1, 1}, 1234.5}, {{2, 0}, "Şeker"}, {{2, 1}, 2.0}};
        QCOMPARE(hucreler, beklenen);

        // A reader nobody here wrote sees the same sheet: its name, the Turkish texts, numbers as numbers.
        QString hata;
        const QList<KxOkunanSayfa> okunan = kxXlsOku(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(okunan.size(), 1);
        QCOMPARE(okunan.first().ad, QStringLiteral("Gün Sonu"));
        QCOMPARE(kxHucreYazimlari(okunan.first().hucreler), kxHucreYazimlari(beklenen));
    }
    KX_KORUMA_SONU

    // The sheet shows the numbers as the report does: a quantity with the decimals it has (1,234 kg
    // beside 308,38₺; a day's 16,735 kg, never 16,74), money with two; each column as wide as the
    // report's. Read back by a spreadsheet reader nobody here wrote.
    void raporBicimleriVeGenislikleri_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::newRow("gün sonu") << "gunsonu.fr3";
        QTest::newRow("satış listesi") << "satislistesi.fr3";
    }
    void raporBicimleriVeGenislikleri() KX_KORUMALI
    {
        QFETCH(QString, sablon);
        TestOrtami ortam;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        kxVarsayilanRaporlariYaz();
        const QDateTime an(QDate(2024, 5, 17), QTime(18, 30));
        auto kriter = kxTestKumesi("cdsKriterler", {"RaporIlkTarihi", "RaporSonTarihi"}, {{an, an}});
        auto odeme =
            kxTestKumesi("qrSatisToplamlari", {"TahsilatTipi", "AraToplam", "IndirimTutari", "GenelToplam"},
                         {{"Nakit", 308.38, 0.0, 308.38}});
        auto urun = kxTestKumesi("qrUrunToplamlari",
                                 {"Grubu", "UrunAdi", "Barkodu", "Birimi", "ToplamMiktar", "ToplamTutar"},
                                 {{"Manav", "Domates", "2700012", "KG", 1.234, 30.85},
                                  {"Manav", "Biber", "2700013", "KG", 15.501, 277.53}});
        auto liste = kxTestKumesi(
            "qrSatisListesi",
            {"ID", "Tarih", "TahsilatTipi", "Aciklama", "AraToplam", "IndirimTutari", "GenelToplam"},
            {{42, an, "Nakit", "", 308.38, 0.0, 308.38}});
        auto satirlar =
            kxTestKumesi("qrSatisHr", {"ID", "EvrakID", "UrunAdi", "Miktari", "Fiyati", "Tutari"},
                         {{1, 42, "Domates", 1.234, 25.0, 30.85}, {2, 42, "Su", 2.0, 12.5, 25.0}});
        const QList<KxVeriKumesi *> kumeler =
            sablon == "gunsonu.fr3" ? QList<KxVeriKumesi *>{kriter.get(), odeme.get(), urun.get()}
                                    : QList<KxVeriKumesi *>{liste.get(), satirlar.get()};
        const KxHazirRapor h =
            kxRaporDuzenle(kxRaporYukle(kxRaporSablonYolu(sablon)), kxRaporVeriKumeleri(kumeler));
        const QString yol = kxRaporXlsYolu(sablon);
        kxXlsKaydet(h, yol);
        QString hata;
        const QList<KxOkunanSayfa> okunan = kxXlsOku(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(okunan.size(), 1);
        const KxOkunanSayfa &sayfa = okunan.first();

        // Every number's format, by its value.
        QMap<QString, QStringList> bicimler;
        for (auto it = sayfa.hucreler.cbegin(); it != sayfa.hucreler.cend(); ++it) {
            if (it.value().typeId() == QMetaType::Double)
                bicimler[kxHucreYazimi(it.value())] << sayfa.bicimler.value(it.key());
        }
        const QString para = "#,##0.00\"₺\"";
        const QMap<QString, QString> beklenen =
            sablon == "gunsonu.fr3"
                ? QMap<QString, QString>{{"1.234", "#,##0.000"},
                                         {"15.501", "#,##0.000"},
                                         {"16.735", "#,##0.000"},
                                         {"30.85", para},
                                         {"308.38", para}}
                : QMap<QString, QString>{{"1.234", "#,##0.000"}, {"2", "#,##0"},  {"25", para},
                                         {"12.5", para},         {"30.85", para}, {"308.38", para}};
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            QVERIFY2(bicimler.contains(it.key()), qPrintable(it.key() + " not in the sheet"));
            for (const QString &b : bicimler.value(it.key()))
                QVERIFY2(b == it.value(), qPrintable(it.key() + ": " + b + ", not " + it.value()));
        }

        // The columns as wide as the report's: half a character per millimetre of the report, each
        // column reaching to the next one's left edge (the last to its widest text).
        QList<double> kenarlar;
        for (const KxHazirSayfa &s : h.sayfalar) {
            for (const KxHazirOge &o : s.ogeler) {
                if (o.tur == KxNesneTuru::Metin && !o.metin.trimmed().isEmpty())
                    kenarlar << o.alan.x();
            }
        }
        std::sort(kenarlar.begin(), kenarlar.end());
        QList<double> sutunlar;
        for (double x : kenarlar) {
            if (sutunlar.isEmpty() || x - sutunlar.last() > 1.0)
                sutunlar << x;
        }
        QCOMPARE(sayfa.genislikler.size(), sutunlar.size());
        for (int i = 0; i + 1 < sutunlar.size(); ++i) {
            const double karakter = std::max(4.0, std::max(sutunlar.at(i + 1) - sutunlar.at(i), 10.0) / 2.0);
            QVERIFY2(std::abs(sayfa.genislikler.value(i) - karakter) < 0.01,
                     qPrintable(QStringLiteral("column %1: %2, not %3")
                                    .arg(i)
                                    .arg(sayfa.genislikler.value(i))
                                    .arg(karakter)));
        }
    }
    KX_KORUMA_SONU

    // Where LibreOffice is installed it must read the file as we do. Its CSV filter is told to
    // write UTF-8 (76), comma-separated (44), quotes " (34), and the cells' values rather than their
    // display in LibreOffice's own locale. Left alone it writes the system's character set and the
    // Turkish letters are lost.
    void libreOfficeAyniOkur() KX_KORUMALI
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        KX_GEREKLI(!soffice.isEmpty(), QStringLiteral("LibreOffice (soffice) is not installed"));
        TestOrtami ortam;
        const QString yol = ortam.klasor() + "rapor.xls";
        kxXlsKaydet(ornekRapor(), yol);
        QProcess p;
        p.setWorkingDirectory(ortam.klasor());
        // A profile of its own, so a LibreOffice already open for the user neither takes the job nor
        // blocks it.
        const QString profil = QUrl::fromLocalFile(ortam.klasor() + "lo-profil").toString();
        p.start(soffice, {"-env:UserInstallation=" + profil, "--headless", "--convert-to",
                          "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,false,false", "--outdir",
                          ortam.klasor(), yol});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QFile csv(ortam.klasor() + "rapor.csv");
        QVERIFY2(csv.open(QIODevice::ReadOnly), p.readAllStandardError().constData());
        // Quotes come and go with the version and the cell's format; the values are what count.
        const QStringList satirlar =
            QString::fromUtf8(csv.readAll()).remove('"').split('\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 3);
        QCOMPARE(satirlar.at(0).trimmed(), QStringLiteral("Ürün,Tutar"));
        QCOMPARE(satirlar.at(1).trimmed(), QStringLiteral("Çay,1234.5"));
        QCOMPARE(satirlar.at(2).trimmed(), QStringLiteral("Şeker,2"));
    }
    KX_KORUMA_SONU

    // A report with more lines than an Excel 97 sheet has rows is refused whole, never written with its
    // last lines left out.
    void sigmayanRaporYazilmaz_data()
    {
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("65536 satır") << 65536 << true;
        QTest::newRow("65537 satır") << 65537 << false;
    }
    void sigmayanRaporYazilmaz() KX_KORUMALI
    {
        QFETCH(int, satirSayisi);
        QFETCH(bool, yazilir);
        TestOrtami ortam;
        const QString yol = ortam.klasor() + "liste.xls";
        // Two pages, as a long list prints.
        KxHazirRapor r;
        const int ilkSayfada = satirSayisi / 2;
        for (const int adet : {ilkSayfada, satirSayisi - ilkSayfada}) {
            KxHazirSayfa s{QSizeF(210, adet * 5.0 + 20), {}};
            for (int i = 0; i < adet; ++i) {
                KxHazirOge o;
                o.alan = QRectF(10, 10 + i * 5.0, 30, 5);
                o.metin = QString::number(i + 1);
                s.ogeler.append(o);
            }
            r.sayfalar.append(s);
        }
        QString hata;
        try {
            kxXlsKaydet(r, yol);
        } catch (const KxHata &e) {
            hata = e.mesaj();
        }
        QCOMPARE(hata, yazilir ? QString() : QStringLiteral("Rapor Excel dosyası için çok büyük"));
        QCOMPARE(QFile::exists(yol), yazilir);
    }
    KX_KORUMA_SONU

    void buyukKitapBirdenCokSektor() KX_KORUMALI
    {
        KxXlsYazici y(QStringLiteral("Liste"));
        for (int i = 0; i < 3000; ++i) {
            y.hucre(i, 0, QStringLiteral("Satır %1").arg(i));
            y.hucre(i, 1, i * 1.5);
        }
        y.hucre(70000, 0, "sınır dışı"); // BIFF8 has 65536 rows: left out
        const QByteArray dosya = y.dosya();
        QVERIFY(dosya.size() > 100 * 512);
        const QByteArray akis = calismaKitabiOku(dosya);
        QCOMPARE(akis, y.calismaKitabi());
        const QList<Kayit> genel = kayitlar(akis, 0);
        const QList<Kayit> sayfa = kayitlar(akis, genel.last().yer + 4);
        int label = 0, number = 0;
        for (const Kayit &k : sayfa) {
            label += k.tur == 0x0204;
            number += k.tur == 0x0203;
        }
        QCOMPARE(label, 3000);
        QCOMPARE(number, 3000);

        // The file spans many sectors and FAT entries: a reader nobody here wrote follows them all.
        TestOrtami ortam;
        const QString yol = ortam.klasor() + "liste.xls";
        y.kaydet(yol);
        QString hata;
        const QList<KxOkunanSayfa> okunan = kxXlsOku(yol, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(okunan.size(), 1);
        QCOMPARE(okunan.first().ad, QStringLiteral("Liste"));
        QCOMPARE(okunan.first().hucreler.size(), 6000);
        QCOMPARE(kxHucreYazimi(okunan.first().hucreler.value({2999, 0})), QStringLiteral("\"Satır 2999\""));
        QCOMPARE(kxHucreYazimi(okunan.first().hucreler.value({2999, 1})), QStringLiteral("4498.5"));
    }
    KX_KORUMA_SONU
};

QTEST_MAIN(TstXlsYazici)
#include "tst_xlsyazici.moc"
