#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/db/kxsorgu.h"
#include "core/db/verikumesi.h"
#include "core/settings/ayarlar.h"
#include "core/ui/kxuygulama.h"
#include "products/teraziaktarim.h"
#include "products/terazisecimi.h"
#include "tests/support/kxveritabanitest.h"
#include "tests/support/okuyucu.h"
#include "tests/support/ui/ekrandenetimi.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>

namespace {

// Products as the database hands them over, for the line and sheet rules.
struct UrunTablosu
{
    KxVeriKumesi veri;
    UrunTablosu()
    {
        veri.alanlariTanimla({"ID", "UrunAdi", "Fiyati", "Barkodu", "Grubu", "Birimi"},
                             {QMetaType::fromType<qlonglong>(), QMetaType::fromType<QString>(),
                              QMetaType::fromType<double>(), QMetaType::fromType<QString>(),
                              QMetaType::fromType<QString>(), QMetaType::fromType<QString>()});
        veri.ac();
    }
    void ekle(qlonglong id, const QVariant &ad, const QVariant &fiyat, const QVariant &barkod)
    {
        veri.ekle({id, ad, fiyat, barkod, QVariant(), "ADET"});
    }
};

QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void dosyaYaz(const QString &yol, const QByteArray &veri)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

int urunEkle(const QString &ad, double fiyat, const QString &barkod)
{
    KxSorgu s;
    s.sqlAta(
        "INSERT INTO tblUrunler (UrunAdi, Fiyati, Barkodu, Goster) VALUES (:a, :f, :b, 'E') RETURNING ID");
    s.parametreAta(0, ad);
    s.parametreAta(1, fiyat);
    s.parametreAta(2, barkod);
    s.ac();
    return s.deger(0, 0).toInt();
}

const QList<KxTeraziAlani> kOrnekDuzen = {{"Barkodu", 1, 13}, {"UrunAdi", 1, 20}, {"Fiyati", 1, 6}};

} // namespace

class TstTeraziAktarim : public QObject
{
    Q_OBJECT

private slots:
    void ansiKodlama();
    void ayarDosyasi_data();
    void ayarDosyasi();
    void ayarDosyasiYazma();
    void satir_data();
    void satir();
    void cokSatirliAd_data();
    void cokSatirliAd();
    void sigmayanDeger_data();
    void sigmayanDeger();
    void ayniPLU();
    void parcaKurali_data();
    void parcaKurali();
    void pluCakismasi_data() { kxMotorSatirlari(); }
    void pluCakismasi();
    void eksikAlan();
    void sayfa();
    void metinAktarimi_data() { kxMotorSatirlari(); }
    void metinAktarimi();
    void vazgecVeHataliDuzen();
    void casVeTanimsizModel();
    void calistirilabilirDosyaAcilmaz();
    void sayfaDosyasiniOkuyucuAcar();
    void izgaraTuslari();
};
void TstTeraziAktarim::ansiKodlama() KX_KORUMALI
{
    QCOMPARE(kxAnsiKodla("ÇĞİÖŞÜçğıöşü"), QByteArray("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC"));
    QCOMPARE(kxAnsiKodla("€ 5,00 – â"), QByteArray("\x80 5,00 \x96 \xE2"));
    // Outside the code page: one "?" per character, also for one beyond the basic plane.
    QCOMPARE(kxAnsiKodla("a→b😀c"), QByteArray("a?b?c"));
    QByteArray hepsi;
    for (int b = 0; b < 256; ++b)
        hepsi.append(char(b));
    const QString cozulen = kxAnsiKodCoz(hepsi);
    QCOMPARE(cozulen.at(0xDD), QChar(u'İ'));
    QCOMPARE(cozulen.at(0xFD), QChar(u'ı'));
    // Every defined byte comes back as itself; the holes of the code page decode to U+FFFD.
    QByteArray geri = kxAnsiKodla(cozulen);
    for (const int bosluk : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E})
        geri[bosluk] = char(bosluk);
    QCOMPARE(geri, hepsi);
}
KX_KORUMA_SONU

void TstTeraziAktarim::ayarDosyasi_data()
{
    QTest::addColumn<QByteArray>("dosya");
    QTest::addColumn<QList<KxTeraziAlani>>("alanlar");
    QTest::newRow("örnek") << QByteArray("Barkodu=1|13\r\nUrunAdi=1|20\r\nFiyati=1|6\r\n") << kOrnekDuzen;
    QTest::newRow("son satır sonu yok, LF") << QByteArray("Barkodu=3|5\nGrubu=11|1") //
                                            << QList<KxTeraziAlani>{{"Barkodu", 3, 5}, {"Grubu", 11, 1}};
    QTest::newRow("sayı değil") << QByteArray("UrunAdi=x|6\r\nFiyati=2|y\r\nBirimi=13\r\n")
                                << QList<KxTeraziAlani>{
                                       {"UrunAdi", 0, 0}, {"Fiyati", 2, 0}, {"Birimi", 0, 13}};
    // The same column twice (a barcode split in two fields) keeps each line's own values.
    QTest::newRow("aynı alan iki kez") << QByteArray("Barkodu=1|7\r\nBarkodu=8|5\r\n")
                                       << QList<KxTeraziAlani>{{"Barkodu", 1, 7}, {"Barkodu", 8, 5}};
    QTest::newRow("boş") << QByteArray() << QList<KxTeraziAlani>{};
}

void TstTeraziAktarim::ayarDosyasi() KX_KORUMALI
{
    QFETCH(QByteArray, dosya);
    QFETCH(QList<KxTeraziAlani>, alanlar);
    TestOrtami ortam;
    dosyaYaz(kxTeraziAyarDosyasi(), dosya);
    QCOMPARE(kxTeraziAyarOku(kxTeraziAyarDosyasi()), alanlar);
}
KX_KORUMA_SONU

void TstTeraziAktarim::ayarDosyasiYazma() KX_KORUMALI
{
    TestOrtami ortam;
    QVERIFY(kxTeraziAyarOku(kxTeraziAyarDosyasi()).isEmpty()); // no file yet
    const QList<KxTeraziAlani> alanlar = {{"Barkodu", 1, 13}, {QString(), 1, 4}, {"Fiyati", 2, 6}};
    kxTeraziAyarYaz(kxTeraziAyarDosyasi(), alanlar);
    QCOMPARE(dosyaOku(kxTeraziAyarDosyasi()), QByteArray("Barkodu=1|13\r\nFiyati=2|6\r\n"));
    QCOMPARE(kxTeraziAyarOku(kxTeraziAyarDosyasi()), QList<KxTeraziAlani>({alanlar.at(0), alanlar.at(2)}));
    // A disk without room: the error is raised and the layout before stays whole.
    QList<KxTeraziAlani> uzun;
    for (int i = 1; i <= 120; ++i)
        uzun.append({"UrunAdi", i, 1});
    try {
        const KxDiskDolu dolu;
        kxTeraziAyarYaz(kxTeraziAyarDosyasi(), uzun);
        QFAIL("a layout the disk had no room for was reported as written");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().contains("yazılamadı"), qPrintable(h.mesaj()));
    }
    QCOMPARE(dosyaOku(kxTeraziAyarDosyasi()), QByteArray("Barkodu=1|13\r\nFiyati=2|6\r\n"));
}
KX_KORUMA_SONU

void TstTeraziAktarim::satir_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<KxTeraziAlani>>("alanlar");
    QTest::addColumn<QVariant>("fiyat");
    QTest::addColumn<QVariant>("barkod");
    QTest::addColumn<QString>("beklenen");
    const QVariant barkod = QStringLiteral("8690000000012");
    QTest::newRow("örnek satır") << int(kxTmTEM) << kOrnekDuzen << QVariant(249.9) << barkod
                                 << "8690000000012SUCUK               024990";
    QTest::newRow("TEM kuruş") << int(kxTmTEM) << QList<KxTeraziAlani>{{"Fiyati", 1, 4}} << QVariant(0.5)
                               << barkod << "0050";
    // Rounded to kuruş first: a whole number of kuruş, never a decimal comma.
    QTest::newRow("TEM küsurat") << int(kxTmTEM) << QList<KxTeraziAlani>{{"Fiyati", 1, 7}} << QVariant(12.345)
                                 << barkod << "0001235";
    QTest::newRow("TEM ikili gürültü") << int(kxTmTEM) << QList<KxTeraziAlani>{{"Fiyati", 1, 6}}
                                       << QVariant(21.988999999999997) << barkod << "002199";
    QTest::newRow("TEM boş fiyat") << int(kxTmTEM) << QList<KxTeraziAlani>{{"Fiyati", 1, 3}} << QVariant()
                                   << barkod << "000";
    QTest::newRow("BIZERBA") << int(kxTmBIZERBA) << QList<KxTeraziAlani>{{"Fiyati", 1, 6}} << QVariant(7.0)
                             << barkod << "007,00";
    QTest::newRow("BIZERBA binlik") << int(kxTmBIZERBA) << QList<KxTeraziAlani>{{"Fiyati", 1, 8}}
                                    << QVariant(1234.5) << barkod << "1.234,50";
    QTest::newRow("başlangıç 3") << int(kxTmTEM) << QList<KxTeraziAlani>{{"Barkodu", 3, 5}} << QVariant(1.0)
                                 << barkod << "90000";
    QTest::newRow("genişlik 0 ve adsız satır")
        << int(kxTmTEM) << QList<KxTeraziAlani>{{"Barkodu", 1, 0}, {QString(), 1, 5}, {"ID", 1, 4}}
        << QVariant(1.0) << barkod << "7   ";
    QTest::newRow("boş barkod") << int(kxTmBIZERBA)
                                << QList<KxTeraziAlani>{{"Barkodu", 1, 5}, {"Grubu", 1, 2}} << QVariant(1.0)
                                << QVariant() << "       ";
}

void TstTeraziAktarim::satir() KX_KORUMALI
{
    QFETCH(int, model);
    QFETCH(QList<KxTeraziAlani>, alanlar);
    QFETCH(QVariant, fiyat);
    QFETCH(QVariant, barkod);
    QFETCH(QString, beklenen);
    TestOrtami ortam; // Turkish separators come from the program's default locale
    UrunTablosu t;
    t.ekle(7, "SUCUK", fiyat, barkod);
    QCOMPARE(kxTeraziSatiri(t.veri, 0, alanlar, model), beklenen);
}
KX_KORUMA_SONU

// A value that does not fit is refused naming the product and the field, never cut to its leading
// digits ("27489" in four places would read 27,48 at the scale).
// A name typed on two lines (the name box takes Enter) stays one record of the layout's width.
void TstTeraziAktarim::cokSatirliAd_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("LF") << "SUCUK\nKANGAL"
                        << "SUCUK KANGAL        ";
    QTest::newRow("CRLF") << "SUCUK\r\nKANGAL"
                          << "SUCUK  KANGAL       ";
    QTest::newRow("sekme") << "SUCUK\tKANGAL"
                           << "SUCUK KANGAL        ";
    QTest::newRow("sonda satır sonu") << "SUCUK\n"
                                      << "SUCUK               ";
}

void TstTeraziAktarim::cokSatirliAd() KX_KORUMALI
{
    QFETCH(QString, ad);
    QFETCH(QString, beklenen);
    TestOrtami ortam;
    UrunTablosu t;
    t.ekle(1, ad, 249.9, "8690000000012");
    t.ekle(2, "UN", 20.0, "8691111100029");
    const QString dosya = kxAnsiKodCoz(kxTeraziMetinDosyasi(t.veri, kOrnekDuzen, kxTmTEM));
    QCOMPARE(dosya, "8690000000012" + beklenen + "024990\r\n8691111100029UN                  002000\r\n");
}
KX_KORUMA_SONU

void TstTeraziAktarim::sigmayanDeger_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<KxTeraziAlani>("alan");
    QTest::addColumn<QVariant>("fiyat");
    QTest::newRow("TEM dar") << int(kxTmTEM) << KxTeraziAlani{"Fiyati", 1, 4} << QVariant(274.89);
    QTest::newRow("BIZERBA dar") << int(kxTmBIZERBA) << KxTeraziAlani{"Fiyati", 1, 3} << QVariant(1234.5);
    QTest::newRow("eksi fiyat") << int(kxTmTEM) << KxTeraziAlani{"Fiyati", 1, 8} << QVariant(-1.0);
    QTest::newRow("ID dar") << int(kxTmTEM) << KxTeraziAlani{"ID", 1, 2} << QVariant(1.0);
}

void TstTeraziAktarim::sigmayanDeger() KX_KORUMALI
{
    QFETCH(int, model);
    QFETCH(KxTeraziAlani, alan);
    QFETCH(QVariant, fiyat);
    TestOrtami ortam;
    UrunTablosu t;
    t.ekle(123, "SUCUK", fiyat, "8690000000012");
    try {
        kxTeraziMetinDosyasi(t.veri, {alan}, model);
        QFAIL("refused value was written");
    } catch (const KxHata &h) {
        QVERIFY2(h.mesaj().contains("SUCUK") && h.mesaj().contains(alan.AlanAdi), qPrintable(h.mesaj()));
    }
}
KX_KORUMA_SONU

// Two products the scale would file under one PLU: reported before anything is written.
void TstTeraziAktarim::ayniPLU() KX_KORUMALI
{
    TestOrtami ortam;
    UrunTablosu t;
    t.ekle(1, "ŞEKER", 10.0, "8690000000012");
    t.ekle(2, "UN", 20.0, "8691111100012");
    t.ekle(3, "TUZ", 5.0, QVariant());
    t.ekle(4, "SU", 5.0, QVariant()); // no barcode, no PLU: no clash
    auto hata = [](auto &&islem) -> QString {
        try {
            islem();
        } catch (const KxHata &h) {
            return h.mesaj();
        }
        return {};
    };
    const QString sayfa = hata([&] { kxTeraziSayfasi(t.veri); });
    QVERIFY2(sayfa.contains("ŞEKER") && sayfa.contains("UN") && sayfa.contains("00012"), qPrintable(sayfa));
    const QString metin = hata([&] { kxTeraziMetinDosyasi(t.veri, {{"Barkodu", 9, 5}}, kxTmTEM); });
    QVERIFY2(metin.contains("ŞEKER") && metin.contains("UN"), qPrintable(metin));
    // The whole barcode tells them apart.
    QCOMPARE(hata([&] { kxTeraziMetinDosyasi(t.veri, {{"Barkodu", 1, 13}}, kxTmTEM); }), QString());
}
KX_KORUMA_SONU

// A piece of a number column (price, ID) is the same number or it is refused, whatever cuts it: the
// width or the start position. Pieces of texts are cut as the layout says, but never to nothing.
// The products come from the database, as the export reads them.
void TstTeraziAktarim::parcaKurali_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<int>("model");
    QTest::addColumn<KxTeraziAlani>("alan");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<QVariant>("barkod");
    QTest::addColumn<QString>("beklenen"); // empty: refused
    const struct
    {
        const char *ad;
        int model;
        KxTeraziAlani alan;
        double fiyat;
        QVariant barkod;
        const char *beklenen;
    } durumlar[] = {
        {"BIZERBA 3|6 keser", kxTmBIZERBA, {"Fiyati", 3, 6}, 274.89, "8690000000012", ""},
        {"TEM 2|5 keser", kxTmTEM, {"Fiyati", 2, 5}, 274.89, "8690000000012", ""},
        {"TEM dar", kxTmTEM, {"Fiyati", 1, 4}, 274.89, "8690000000012", ""},
        {"TEM sondaki sıfır", kxTmTEM, {"Fiyati", 1, 3}, 24.9, "8690000000012", ""},
        {"BIZERBA binlik keser", kxTmBIZERBA, {"Fiyati", 2, 8}, 1234.5, "8690000000012", ""},
        {"BIZERBA baştaki sıfır", kxTmBIZERBA, {"Fiyati", 2, 3}, 0.5, "8690000000012", ",50"},
        {"BIZERBA kuruşsuz", kxTmBIZERBA, {"Fiyati", 1, 1}, 7.0, "8690000000012", "7"},
        {"TEM sığar", kxTmTEM, {"Fiyati", 1, 7}, 274.89, "8690000000012", "0027489"},
        {"ID 2|3 keser", kxTmTEM, {"ID", 2, 3}, 1.0, "8690000000012", ""},
        {"ID dar", kxTmBIZERBA, {"ID", 1, 3}, 1.0, "8690000000012", ""},
        {"ID sığar", kxTmTEM, {"ID", 1, 6}, 1.0, "8690000000012", "1234  "},
        {"barkod 3|5", kxTmTEM, {"Barkodu", 3, 5}, 1.0, "8690000000012", "90000"},
        {"barkod boş parça", kxTmTEM, {"Barkodu", 14, 5}, 1.0, "8690000000012", ""},
        {"barkodsuz ürün", kxTmTEM, {"Barkodu", 1, 5}, 1.0, QVariant(), "     "},
        {"ad boş parça", kxTmBIZERBA, {"UrunAdi", 6, 5}, 1.0, "8690000000012", ""},
        {"ad kesilir", kxTmBIZERBA, {"UrunAdi", 2, 3}, 1.0, "8690000000012", "UCU"},
    };
    for (const auto &[motorAdi, motor] : kxTestMotorlari()) {
        for (const auto &d : durumlar)
            QTest::addRow("%s %s", motorAdi, d.ad)
                << int(motor) << d.model << d.alan << d.fiyat << d.barkod << QString::fromUtf8(d.beklenen);
    }
}

void TstTeraziAktarim::parcaKurali() KX_KORUMALI
{
    QFETCH(int, motor);
    QFETCH(int, model);
    QFETCH(KxTeraziAlani, alan);
    QFETCH(double, fiyat);
    QFETCH(QVariant, barkod);
    QFETCH(QString, beklenen);
    TestVeritabani db{KxMotor(motor)};
    KxSorgu s;
    s.sqlAta("INSERT INTO tblUrunler (ID, UrunAdi, Fiyati, Barkodu) VALUES (1234, 'SUCUK', :f, :b)");
    s.parametreAta(0, fiyat);
    s.parametreAta(1, barkod);
    s.calistir();
    KxVeriKumesi urunler;
    kxTeraziUrunleriOku({1234}, urunler);
    try {
        const QByteArray satir = kxTeraziMetinDosyasi(urunler, {alan}, model);
        QVERIFY2(!beklenen.isEmpty(), satir.constData());
        QCOMPARE(kxAnsiKodCoz(satir), beklenen + "\r\n");
    } catch (const KxHata &h) {
        QVERIFY2(beklenen.isEmpty(), qPrintable(h.mesaj()));
        QVERIFY2(h.mesaj().startsWith("'SUCUK' ürününün " + alan.AlanAdi) &&
                     h.mesaj().endsWith("dosya yazılmadı."),
                 qPrintable(h.mesaj()));
    }
}
KX_KORUMA_SONU

// PLU numbers clash by their number: "00012", "12" and "012" are one PLU. Every clash is named at
// once, with how to export them, before any file is asked for.
void TstTeraziAktarim::pluCakismasi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db{KxMotor(motor)};
    QList<int> idler;
    const QList<std::pair<QString, QString>> urunler = {{"ŞEKER", "00012"}, {"UN", "12"},    {"TUZ", "012"},
                                                        {"SU", "99"},       {"ÇAY", "0045"}, {"KAHVE", "45"}};
    for (const auto &[ad, barkod] : urunler)
        idler << urunEkle(ad, 1, barkod);
    KxVeriKumesi veri;
    kxTeraziUrunleriOku(idler, veri);
    auto hata = [](auto &&islem) -> QString {
        try {
            islem();
        } catch (const KxHata &h) {
            return h.mesaj();
        }
        return {};
    };
    const QString metin = hata([&] { kxTeraziMetinDosyasi(veri, {{"Barkodu", 1, 5}}, kxTmTEM); });
    const QString sayfa = hata([&] { kxTeraziSayfasi(veri); });
    for (const QString &mesaj : {metin, sayfa}) {
        QVERIFY2(mesaj.startsWith("Aynı PLU numarasını alan ürünler var,\r\ndosya yazılmadı. Listeyi süzüp"),
                 qPrintable(mesaj));
        QVERIFY2(
            mesaj.endsWith("aktarınız:\r\nPLU 12: ŞEKER (00012)\r\nPLU 12: UN (12)\r\nPLU 12: TUZ (012)\r\n"
                           "PLU 45: ÇAY (0045)\r\nPLU 45: KAHVE (45)"),
            qPrintable(mesaj));
    }

    // From the window: refused before the save dialog, so no file is written.
    TTeraziSecimi::UrunIDListesiAta(idler);
    TTeraziSecimi form;
    form.show();
    QVERIFY_THROWS_EXCEPTION(KxHata, form.aaExcelOlusturExecute());
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    // Filtered to one product of each number, the list exports.
    TTeraziSecimi::UrunIDListesiAta({idler.at(0), idler.at(3), idler.at(4)});
    TTeraziSecimi suzulmus;
    suzulmus.show();
    const QString yol = db.ortam().klasor() + "cas.xls";
    DiyalogKancasi::cevapla(yol);
    suzulmus.aaExcelOlusturExecute();
    QVERIFY(QFile::exists(yol));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTeraziAktarim::eksikAlan() KX_KORUMALI
{
    UrunTablosu t;
    t.ekle(1, "SUCUK", 1.0, "1");
    QVERIFY_THROWS_EXCEPTION(KxHata, kxTeraziSatiri(t.veri, 0, {{"UrunKodu", 1, 5}}, kxTmTEM));
    // No rows, no line, no error: the file is simply empty.
    UrunTablosu bos;
    QCOMPARE(kxTeraziMetinDosyasi(bos.veri, {{"UrunKodu", 1, 5}}, kxTmTEM), QByteArray());
}
KX_KORUMA_SONU

void TstTeraziAktarim::sayfa() KX_KORUMALI
{
    UrunTablosu t;
    t.ekle(1, "ŞEKER", 249.9, "8690000000012");
    t.ekle(2, QVariant(), 0.29, QVariant());
    t.ekle(3, "UN", 12.345, "123");
    const QList<QVariantList> hucreler = kxTeraziSayfasi(t.veri);
    QCOMPARE(hucreler.size(), 4);
    QCOMPARE(hucreler.at(0), QVariantList({"PLU No", "ItemCode", "Name1", "Barkod No", "U/Price"}));
    QCOMPARE(hucreler.at(1), QVariantList({"00012", "00012", "ŞEKER", "8690000000012", qlonglong(24990)}));
    // 0.29 x 100 is just under 29 in binary; the sheet carries the 29 a person sees.
    QCOMPARE(hucreler.at(2), QVariantList({QVariant(), QVariant(), QVariant(), QVariant(), qlonglong(29)}));
    QCOMPARE(hucreler.at(3), QVariantList({"123", "123", "UN", "123", qlonglong(1235)}));
}
KX_KORUMA_SONU

// The text export from the window: the stored model and layout come back, the layout file and the
// product file are written byte for byte, the path is remembered and the file opened.
void TstTeraziAktarim::metinAktarimi() KX_KORUMALI
{
    QFETCH(int, motor);
    TestVeritabani db(static_cast<KxMotor>(motor));
    const int sucuk = urunEkle("SUCUK", 249.9, "8690000000012");
    const int seker = urunEkle("ŞEKER", 0.5, "27001");
    urunEkle("LİSTEDE YOK", 1, "1");
    kxAyarYaz(kxTeraziModelAnahtari, "1", "FORMS");
    kxAyarYaz(kxTeraziDosyaYoluAnahtari, db.ortam().klasor() + "onceki.txt");
    dosyaYaz(kxTeraziAyarDosyasi(), "Barkodu=1|13\r\nUrunAdi=1|20\r\nFiyati=1|6\r\n");

    TTeraziSecimi::UrunIDListesiAta({seker, sucuk});
    TTeraziSecimi form;
    form.show();
    QCOMPARE(form.cbTerazi->currentText(), "TEM Serisi");
    QVERIFY(form.DBGrid1->isVisible());
    QCOMPARE(form.btnDosyaOlustur->text(), "TXT Oluştur");
    QCOMPARE(form.dsAlanlar()->alanlar(), kOrnekDuzen);
    // As a person sees it on the till's screen: nothing cut off, clipped or overlapping.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    KX_EKRAN_KUSURSUZ(&form, "terazisecimi");

    // The layout edited in the grid is what the file and the lines follow.
    form.dsAlanlar()->satirEkle(3);
    form.dsAlanlar()->setData(form.dsAlanlar()->index(3, 0), "ID");
    form.dsAlanlar()->setData(form.dsAlanlar()->index(3, 2), 3);
    const QString yol = db.ortam().klasor() + "terazi.txt";
    DiyalogKancasi::cevapla(yol);
    form.btnDosyaOlustur->click();

    QCOMPARE(DiyalogKancasi::sorulanlar().constFirst().varsayilan.toString(),
             db.ortam().klasor() + "onceki.txt");
    QCOMPARE(dosyaOku(kxTeraziAyarDosyasi()),
             QByteArray("Barkodu=1|13\r\nUrunAdi=1|20\r\nFiyati=1|6\r\nID=1|3\r\n"));
    const auto satir = [](const QString &barkod, const QString &ad, const QString &fiyat, int id) {
        return kxAnsiKodla(barkod.leftJustified(13) + ad.leftJustified(20) + fiyat +
                           QString::number(id).leftJustified(3) + "\r\n");
    };
    QByteArray beklenen =
        satir("8690000000012", "SUCUK", "024990", sucuk) + satir("27001", "ŞEKER", "000050", seker);
    QByteArray yazilan = dosyaOku(yol);
    // Rows come in the database's order; the scales do not care.
    if (!yazilan.startsWith("869"))
        beklenen =
            satir("27001", "ŞEKER", "000050", seker) + satir("8690000000012", "SUCUK", "024990", sucuk);
    QCOMPARE(yazilan, beklenen);
    QVERIFY(yazilan.contains("\xDE"
                             "EKER"));
    QCOMPARE(kxAyarOku(kxTeraziDosyaYoluAnahtari, {}), yol);
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().tur, "ac");
    QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin, yol);
    QVERIFY(!form.isVisible());
    QCOMPARE(kxAyarOku(kxTeraziModelAnahtari, {}, "FORMS"), "1");
    KX_BEKLENMEYEN_SORU_YOK();

    // A list longer than one statement takes, and an empty one.
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi).transaction());
    QList<int> cok;
    for (int i = 0; i < 1203; ++i)
        cok << urunEkle("Ürün", i, "X" + QString::number(i));
    QVERIFY(QSqlDatabase::database(kxAnaDBAdi).commit());
    cok << 999999; // a product deleted meanwhile is simply missing
    KxVeriKumesi urunler;
    kxTeraziUrunleriOku(cok, urunler);
    QCOMPARE(urunler.kayitSayisi(), 1203);
    kxTeraziUrunleriOku({}, urunler);
    QCOMPARE(urunler.kayitSayisi(), 0);
    QVERIFY(urunler.alanIndeksi("Barkodu") >= 0);
}
KX_KORUMA_SONU

// A cancelled dialog still keeps the layout and closes; a layout naming a column that does not exist
// stops before any product file and leaves the window open.
void TstTeraziAktarim::vazgecVeHataliDuzen() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int id = urunEkle("SUCUK", 1, "1");
    kxAyarYaz(kxTeraziModelAnahtari, "2", "FORMS");
    TTeraziSecimi::UrunIDListesiAta({id});
    {
        TTeraziSecimi form;
        form.show();
        QCOMPARE(form.cbTerazi->currentText(), "BIZERBA SC800 Serisi");
        QVERIFY(form.dsAlanlar()->alanlar().isEmpty());
        form.dsAlanlar()->alanlarAta({{"Fiyati", 1, 6}});
        DiyalogKancasi::cevapla(QString());
        form.btnDosyaOlustur->click();
        QCOMPARE(dosyaOku(kxTeraziAyarDosyasi()), QByteArray("Fiyati=1|6\r\n"));
        QVERIFY(!form.isVisible());
        QCOMPARE(kxAyarOku(kxTeraziDosyaYoluAnahtari, "yok"), "yok");
    }

    dosyaYaz(kxTeraziAyarDosyasi(), "Barkodu=1|5\r\nUrunKodu=1|5\r\n");
    DiyalogKancasi::temizle();
    TTeraziSecimi form;
    form.show();
    QVERIFY_THROWS_EXCEPTION(KxHata, form.aaTXTOlusturExecute());
    QVERIFY(form.isVisible());
    QCOMPARE(dosyaOku(kxTeraziAyarDosyasi()), QByteArray("Barkodu=1|5\r\nUrunKodu=1|5\r\n"));
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty()); // no save dialog was offered
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

void TstTeraziAktarim::casVeTanimsizModel() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int id = urunEkle("SUCUK", 249.9, "8690000000012");
    TTeraziSecimi::UrunIDListesiAta({id});
    {
        TTeraziSecimi form; // nothing stored: the first model
        form.show();
        QCOMPARE(form.cbTerazi->currentIndex(), int(kxTmCAS));
        QVERIFY(!form.DBGrid1->isVisible());
        QCOMPARE(form.height(), 160);
        const QString yol = db.ortam().klasor() + "cas";
        dosyaYaz(yol + ".xls", "eski");
        DiyalogKancasi::cevapla(yol);
        form.btnDosyaOlustur->click();
        const QByteArray xls = dosyaOku(yol + ".xls");
        QVERIFY(xls.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
        QVERIFY(xls.contains(QByteArray::fromRawData(reinterpret_cast<const char *>(u"U/Price"), 14)));
        QCOMPARE(DiyalogKancasi::sorulanlar().constLast().metin, yol + ".xls");
        QVERIFY(!form.isVisible());
    }

    // A stored index outside the list selects nothing: no grid, and the button only closes.
    kxAyarYaz(kxTeraziModelAnahtari, "5", "FORMS");
    DiyalogKancasi::temizle();
    TTeraziSecimi form;
    form.show();
    QCOMPARE(form.cbTerazi->currentIndex(), -1);
    QVERIFY(!form.DBGrid1->isVisible());
    QCOMPARE(form.btnDosyaOlustur->text(), "Excel Oluştur");
    form.btnDosyaOlustur->click();
    QVERIFY(!form.isVisible());
    QVERIFY(DiyalogKancasi::sorulanlar().isEmpty());
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The text file goes over an executable file of the chosen name, whose name says nothing of a program:
// it keeps the bit, so it is only named in a notice, never handed to the desktop.
void TstTeraziAktarim::calistirilabilirDosyaAcilmaz() KX_KORUMALI
{
    TestVeritabani db(KxMotor::SQLite);
    const int id = urunEkle("SUCUK", 1, "1");
    kxAyarYaz(kxTeraziModelAnahtari, "1", "FORMS");
    dosyaYaz(kxTeraziAyarDosyasi(), "Barkodu=1|13\r\n");
    const QString yol = db.ortam().klasor() + "aktarim.sh";
    dosyaYaz(yol, "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(yol, QFile::permissions(yol) | QFile::ExeOwner | QFile::ExeUser));
    TTeraziSecimi::UrunIDListesiAta({id});
    TTeraziSecimi form;
    form.show();
    DiyalogKancasi::cevapla(yol);
    DiyalogKancasi::cevapla(QStringLiteral("TAMAM"));
    form.btnDosyaOlustur->click();
    QCOMPARE(dosyaOku(yol), QByteArray("1            \r\n"));
    const QList<DiyalogKaydi> kayitlar = DiyalogKancasi::sorulanlar();
    QCOMPARE(kayitlar.constLast().tur, "mesaj");
    QVERIFY2(kayitlar.constLast().metin.startsWith("\"aktarim.sh\" bir program dosyasıdır"),
             qPrintable(kayitlar.constLast().metin));
    for (const DiyalogKaydi &k : kayitlar)
        QVERIFY2(k.tur != "ac", qPrintable(k.metin));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

// The sheet file as a reader nobody here wrote sees it: the sheet's name, codes as texts (their zeros
// kept), the Turkish name, the price as a number.
void TstTeraziAktarim::sayfaDosyasiniOkuyucuAcar() KX_KORUMALI
{
    TestOrtami ortam;
    UrunTablosu t;
    t.ekle(1, "ŞEKERLİ SUCUK", 12.5, "8690000000012");
    const QString yol = ortam.klasor() + "cas.xls";
    kxTeraziSayfasiKaydet(kxTeraziSayfasi(t.veri), yol);
    QString hata;
    const QList<KxOkunanSayfa> okunan = kxXlsOku(yol, &hata);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    QCOMPARE(okunan.size(), 1);
    QCOMPARE(okunan.first().ad, QStringLiteral("Sayfa1"));
    const QMap<std::pair<int, int>, QVariant> beklenen{
        {{0, 0}, "PLU No"},        {{0, 1}, "ItemCode"}, {{0, 2}, "Name1"}, {{0, 3}, "Barkod No"},
        {{0, 4}, "U/Price"},       {{1, 0}, "00012"},    {{1, 1}, "00012"}, {{1, 2}, "ŞEKERLİ SUCUK"},
        {{1, 3}, "8690000000012"}, {{1, 4}, 1250.0}};
    QCOMPARE(kxHucreYazimlari(okunan.first().hucreler), kxHucreYazimlari(beklenen));
}
KX_KORUMA_SONU

// The layout grid as a data grid behaves: Down past the last row and Insert add a row with the
// defaults, Ctrl+Del removes one, and the column name takes no typed text.
void TstTeraziAktarim::izgaraTuslari() KX_KORUMALI
{
    TestOrtami ortam;
    kxAyarYaz(kxTeraziModelAnahtari, "1", "FORMS");
    TTeraziSecimi form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.DBGrid1->setFocus();
    TeraziAlanModeli *m = form.dsAlanlar();
    QTest::keyClick(form.DBGrid1, Qt::Key_Down);
    QTest::keyClick(form.DBGrid1, Qt::Key_Down);
    QCOMPARE(m->alanlar(), QList<KxTeraziAlani>({{QString(), 1, 0}, {QString(), 1, 0}}));
    QCOMPARE(form.DBGrid1->currentIndex().row(), 1);
    QTest::keyClicks(form.DBGrid1, "Fiy");
    QCOMPARE(m->alanlar().at(1).AlanAdi, QString());
    m->setData(m->index(0, 0), "Barkodu");
    form.DBGrid1->setCurrentIndex(m->index(0, 0));
    QTest::keyClick(form.DBGrid1, Qt::Key_Insert);
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->alanlar().at(1).AlanAdi, "Barkodu");
    QTest::keyClick(form.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(form.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m->alanlar(), QList<KxTeraziAlani>({{QString(), 1, 0}}));
    KX_BEKLENMEYEN_SORU_YOK();
}
KX_KORUMA_SONU

int main(int argc, char **argv)
{
    kxTestEkraniBoyutu(1024, 768);
    KxUygulama uygulama(argc, argv);
    TstTeraziAktarim test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_teraziaktarim.moc"
