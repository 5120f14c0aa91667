/*
 * Table-driven checks for the text helpers in metin.h: Turkish-aware uppercasing with an optional
 * ASCII fold, fixed word repairs on field names, turning a field name into a spaced heading, list
 * membership with contains and case options, splitting at the first bar, and cutting or padding
 * text to a fixed width. Each *_data slot lists inputs and expected outputs. The matching slot
 * runs one function per row and compares.
 */
#include "core/text/metin.h"

#include <QTest>

class TstMetin : public QObject
{
    Q_OBJECT

private slots:
    void buyukHarf_data();
    void buyukHarf();
    void kelimeDuzelt_data();
    void kelimeDuzelt();
    void alanBasligi_data();
    void alanBasligi();
    void listedeVarMi_data();
    void listedeVarMi();
    void cubuk();
    void sabitUzunluk_data();
    void sabitUzunluk();
};

void TstMetin::buyukHarf_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("turkce");
    QTest::addColumn<QString>("ascii");
    // Lowercase i maps to İ and ı maps to I; the ASCII form then drops the dot and the other
    // Turkish marks.
    QTest::newRow("i ve ı") << "istanbul ılık"
                            << "İSTANBUL ILIK"
                            << "ISTANBUL ILIK";
    QTest::newRow("Türkçe harfler") << "Çağrı Şoför Ünü"
                                    << "ÇAĞRI ŞOFÖR ÜNÜ"
                                    << "CAGRI SOFOR UNU";
    QTest::newRow("büyükler") << "İĞÇÖŞÜ I"
                              << "İĞÇÖŞÜ I"
                              << "IGCOSU I";
    // Letters outside the mapping, such as â, é and ß, pass through unchanged in both forms, while
    // plain ASCII letters are still uppercased.
    QTest::newRow("tabloda olmayanlar") << "kâr é 12,5-ß"
                                        << "KâR é 12,5-ß"
                                        << "KâR é 12,5-ß";
    QTest::newRow("boş") << ""
                         << ""
                         << "";
}

void TstMetin::buyukHarf()
{
    QFETCH(QString, metin);
    QFETCH(QString, turkce);
    QFETCH(QString, ascii);
    QCOMPARE(kxTurkceBuyukHarf(metin), turkce);
    QCOMPARE(kxTurkceBuyukHarf(metin, true), ascii);
}

void TstMetin::kelimeDuzelt_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("sonuc");
    // Whenever Borcu occurs, Borc is left alone everywhere in the text, even where it stands on
    // its own; Haric behaves the same way next to Harici.
    QTest::newRow("Borcu varken Borc kalır") << "BorcuToplam Borc"
                                             << "BorcuToplam Borc";
    QTest::newRow("Borc") << "BorcTutari"
                          << "BorçTutarı";
    QTest::newRow("Harici varken Haric kalır") << "HariciTutar Haric"
                                               << "HariciTutar Haric";
    QTest::newRow("Haric") << "KdvHaric"
                           << "KdvHariç";
    QTest::newRow("Soyadi adım 6'da") << "Soyadi"
                                      << "Soyadı";
    QTest::newRow("Adi") << "UrunAdi"
                         << "ÜrünAdı";
    QTest::newRow("sıra: Islem sonra Turu") << "IslemTuru"
                                            << "İşlemTürü";
    QTest::newRow("1KM") << "Mesafe1KM"
                         << "Mesafe(1 Km)";
    // Matching is case-sensitive, so the lowercase urunadi gets no repair at all.
    QTest::newRow("büyük küçük duyarlı") << "urunadi"
                                         << "urunadi";
}

void TstMetin::kelimeDuzelt()
{
    QFETCH(QString, metin);
    QFETCH(QString, sonuc);
    QCOMPARE(kxTurkceKelimeDuzelt(metin), sonuc);
}

void TstMetin::alanBasligi_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("baslik");
    // The heading splits before each capital after the word repairs, so UrunAdi becomes Ürün Adı.
    QTest::newRow("UrunAdi") << "UrunAdi"
                             << "Ürün Adı";
    QTest::newRow("SatisFiyati") << "SatisFiyati"
                                 << "Satış Fiyatı";
    // An underscore becomes " / " between the two parts.
    QTest::newRow("alt çizgi") << "Alis_Fiyati"
                               << "Alış / Fiyatı";
    // With an " As " alias only the alias is used, so the x. prefix and KdvOrani disappear.
    QTest::newRow("takma ad") << "x.KdvOrani As Oran"
                              << "Oran";
    QTest::newRow("takma ad alt çizgili") << "u.UrunAdi As Urun_Adi"
                                          << "Ürün / Adı";
    // A tbl name ending in ID collapses to just ID; without the ID, tbl is split off as a word of
    // its own.
    QTest::newRow("tbl ve ID") << "tblUrunlerID"
                               << "ID";
    QTest::newRow("tbl") << "tblUrunler"
                         << "tbl Ürünler";
    QTest::newRow("büyük harfler") << "KDV"
                                   << "K D V";
    // The NUL character and the digit together come out as a single space before 2.
    QTest::newRow("rakam ve NUL") << QString("Kdv") + QChar(0) + "2"
                                  << "Kdv 2";
    QTest::newRow("boş") << ""
                         << "";
}

void TstMetin::alanBasligi()
{
    QFETCH(QString, ad);
    QFETCH(QString, baslik);
    QCOMPARE(kxAlanBasligi(ad), baslik);
}

void TstMetin::listedeVarMi_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<bool>("icerir");
    QTest::addColumn<bool>("duyarli");
    QTest::addColumn<bool>("sonuc");
    const QStringList l{"Fiyat", "", "ID"};
    QTest::newRow("eşit") << "ID" << l << false << true << true;
    QTest::newRow("içerir kapalı") << "SatisFiyati" << l << false << true << false;
    QTest::newRow("içerir") << "SatisFiyati" << l << true << true << true;
    QTest::newRow("duyarlı") << "satisfiyati" << l << true << true << false;
    QTest::newRow("duyarsız Türkçe") << "satışfiyatı" << l << true << false << true;
    // Case-insensitive matching follows Turkish rules: ı pairs with I, so ıd equals ID, but i
    // pairs with İ, so id does not.
    QTest::newRow("duyarsız ı/I") << "ıd" << l << false << false << true;
    QTest::newRow("duyarsız i İ olur") << "id" << l << false << false << false;
    // In contains mode the list's empty entry matches nothing, although every text contains the
    // empty string; in exact mode it still equals an empty text.
    QTest::newRow("boş öğe içerilmez") << "Xyz" << l << true << true << false;
    QTest::newRow("boş öğe boşa eşit") << "" << l << false << true << true;
    QTest::newRow("boş liste") << "ID" << QStringList() << true << false << false;
}

void TstMetin::listedeVarMi()
{
    QFETCH(QString, metin);
    QFETCH(QStringList, liste);
    QFETCH(bool, icerir);
    QFETCH(bool, duyarli);
    QFETCH(bool, sonuc);
    QCOMPARE(kxListedeVarMi(metin, liste, icerir, duyarli), sonuc);
}

void TstMetin::cubuk()
{
    // Both helpers split at the first bar; with no bar the part before is empty and the part after
    // is the whole text.
    QCOMPARE(kxCubukOncesi("tblUrunler|Grubu|x"), QString("tblUrunler"));
    QCOMPARE(kxCubukSonrasi("tblUrunler|Grubu|x"), QString("Grubu|x"));
    QCOMPARE(kxCubukOncesi("Grubu"), QString());
    QCOMPARE(kxCubukSonrasi("Grubu"), QString("Grubu"));
    QCOMPARE(kxCubukSonrasi("Grubu|"), QString());
}

void TstMetin::sabitUzunluk_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("bas");
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("sifir");
    QTest::addColumn<QString>("sonuc");
    // bas is a 1-based start, as the ortadan row shows: position 7 of "Armut Ankara" is the A of
    // Ankara. Zero fill pads on the left, space fill on the right.
    QTest::newRow("sıfır dolgu") << "12,50" << 1 << 8 << true << "00012,50";
    QTest::newRow("boşluk dolgu") << "Elma" << 1 << 8 << false << "Elma    ";
    QTest::newRow("kesilir") << "Armut Ankara" << 1 << 5 << false << "Armut";
    QTest::newRow("ortadan") << "Armut Ankara" << 7 << 4 << false << "Anka";
    // From position 4 only "ut" remains, so two zeros are added on the left to reach width 4.
    QTest::newRow("sondan taşar") << "Armut" << 4 << 4 << true << "00ut";
    QTest::newRow("metnin ötesi") << "Elma" << 9 << 3 << true << "000";
    QTest::newRow("sıfır genişlik") << "Elma" << 1 << 0 << true << "";
    // A width of zero or below gives an empty string whatever the fill.
    QTest::newRow("eksi genişlik") << "Elma" << 1 << -2 << false << "";
}

void TstMetin::sabitUzunluk()
{
    QFETCH(QString, metin);
    QFETCH(int, bas);
    QFETCH(int, genislik);
    QFETCH(bool, sifir);
    QFETCH(QString, sonuc);
    QCOMPARE(kxSabitUzunluk(metin, bas, genislik, sifir), sonuc);
}

QTEST_GUILESS_MAIN(TstMetin)
#include "tst_metin.moc"
