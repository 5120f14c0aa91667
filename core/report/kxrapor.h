#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The report template: pages of bands, bands of objects. All lengths are millimetres; object
// positions are relative to their band's top-left corner inside the page margins. Templates are
// stored as our own XML (kxRaporXml / kxRaporXmldenOku) under their fixed ".fr3" names.

enum class KxBantTuru
{
    RaporBasligi, // once, at the top of the first page
    SayfaBasligi, // top of every page
    VeriBasligi,  // before the rows of a data band (again on each new page when herSayfada)
    GrupBasligi,  // when the group's condition changes
    Veri,         // once per row of its dataset; with ustBant set, a detail band under that band
    GrupAltligi,  // closes the group of its grupBandi
    VeriAltligi,  // after the rows of a data band
    Ozet,         // once, after all data
    SayfaAltligi, // bottom of every page
};

enum class KxNesneTuru
{
    Metin,
    Cizgi,
    Dikdortgen,
    Resim,
    Barkod,
};

// Frame sides of an object.
enum KxCerceve : int
{
    kxCerceveYok = 0,
    kxCerceveSol = 1,
    kxCerceveUst = 2,
    kxCerceveSag = 4,
    kxCerceveAlt = 8,
    kxCerceveTum = 15,
};

struct KxRaporNesnesi
{
    KxNesneTuru tur = KxNesneTuru::Metin;
    QString ad;
    QRectF alan; // mm, relative to the band
    // Text: literal text with [expressions]; for a barcode the expression that gives its data.
    QString metin;
    QString yaziTipi = QStringLiteral("DejaVu Sans");
    double punto = 9;
    bool kalin = false;
    bool italik = false;
    Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    bool kelimeKaydir = false;
    bool uzayabilir = false; // the band grows so wrapped text is never cut
    QString format;          // display format of the expressions' values (",0.00₺", "dd.MM.yyyy")
    int cerceve = kxCerceveYok;
    double cizgiKalinligi = 0.2; // mm
    QColor renk = Qt::black;
    QColor dolgu; // invalid: transparent
    // Picture: embedded bytes (PNG, JPEG, BMP), or an expression naming a blob field.
    QByteArray resimVerisi;
    QString resimAlani;
    bool oranKoru = true;
    // Barcode: "EAN-8", "EAN-13", "CODE39" or "CODE128".
    QString barkodTuru = QStringLiteral("EAN-13");
    bool barkodYazisi = true;

    bool operator==(const KxRaporNesnesi &) const = default;
};

struct KxRaporBandi
{
    KxBantTuru tur = KxBantTuru::Veri;
    QString ad;
    double yukseklik = 8;
    QString veriKumesi;    // Veri: the dataset (report name) whose rows it prints
    QString ustBant;       // Veri: master band for a detail band
    QString baglantiAlani; // detail: field of the detail dataset ...
    QString ustAlan;       // ... that must equal this field of the master dataset (both empty: no filter)
    QString veriBandi;     // VeriBasligi, VeriAltligi, GrupBasligi: the data band it belongs to
    QString kosul;         // GrupBasligi: the expression whose change starts a new group
    QString grupBandi;     // GrupAltligi: the group header it closes
    bool herSayfada = false;
    QList<KxRaporNesnesi> nesneler;

    bool operator==(const KxRaporBandi &) const = default;
};

struct KxRaporSayfasi
{
    double genislik = 210; // mm, portrait
    double yukseklik = 297;
    bool yatay = false;
    double solKenar = 10;
    double sagKenar = 10;
    double ustKenar = 10;
    double altKenar = 10;
    bool surekli = false; // roll paper: the page is as tall as its content
    QList<KxRaporBandi> bantlar;

    double kagitGenisligi() const { return yatay ? yukseklik : genislik; }
    double kagitYuksekligi() const { return yatay ? genislik : yukseklik; }
    double icGenislik() const { return kagitGenisligi() - solKenar - sagKenar; }

    bool operator==(const KxRaporSayfasi &) const = default;
};

struct KxRapor
{
    QString baslik;
    QList<KxRaporSayfasi> sayfalar;

    bool operator==(const KxRapor &) const = default;
};

// The blank template: one A4 page with 10 mm margins and nothing on it.
KxRapor kxBosRapor();

// What keeps a template from printing, one Turkish sentence each: margins that leave less than 1 mm
// between them (a page that prints blank), objects reaching past the margins (named, as they print
// cut or not at all), and a data band whose chain of master bands loops back
// to it or names no data band (a section that never prints). Empty when it prints.
QStringList kxSablonSorunlari(const KxRapor &rapor);

QString kxBantTuruAdi(KxBantTuru tur);     // XML name ("RaporBasligi", ...)
QString kxBantTuruBasligi(KxBantTuru tur); // caption shown to the user ("Rapor Başlığı", ...)
QString kxNesneTuruAdi(KxNesneTuru tur);

QByteArray kxRaporXml(const KxRapor &rapor);
// Throws KxHata when the text is not a template of ours.
KxRapor kxRaporXmldenOku(const QByteArray &xml);
// File forms; throw KxHata with the file name when it cannot be read or written.
KxRapor kxRaporYukle(const QString &yol);
void kxRaporKaydet(const KxRapor &rapor, const QString &yol);
