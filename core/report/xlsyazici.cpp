/*
 * Builds a one-sheet .xls file in memory and saves it. Cells and column widths set through hucre
 * and sutunGenisligi are kept in two maps. calismaKitabi writes them out as length-prefixed
 * little-endian records: first the globals (fonts, the number formats found among the cells, cell
 * formats, the sheet's directory entry), then the sheet. dosya wraps that stream in a compound
 * file with a header, a directory and an allocation table, and kaydet writes the bytes to disk.
 * kxXlsKaydet turns a prepared report's positioned texts into rows and columns before handing them
 * to KxXlsYazici.
 */
#include "core/report/xlsyazici.h"

#include "core/base/dosyayaz.h"
#include "core/base/kxhata.h"
#include "core/text/bicim.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// Collects records in veri. The static helpers append little-endian fields to any byte array, so
// each record body is built on its own and then framed by kayit.
class Kayitlar
{
public:
    QByteArray veri;

    // The length field is 16 bits wide, so a body must stay under 65536 bytes; label texts are cut
    // to 255 characters to keep within this.
    void kayit(quint16 tur, const QByteArray &govde)
    {
        u16(veri, tur);
        u16(veri, quint16(govde.size()));
        veri += govde;
    }

    static void u8(QByteArray &b, quint8 v) { b.append(char(v)); }
    static void u16(QByteArray &b, quint16 v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    static void u32(QByteArray &b, quint32 v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    static void f64(QByteArray &b, double v)
    {
        char c[8];
        qToLittleEndian(v, c);
        b.append(c, 8);
    }
    // Writes one 16-bit code unit per QChar, with no count and no terminator. Callers write the
    // count themselves, in characters rather than bytes.
    static void utf16(QByteArray &b, const QString &s)
    {
        for (QChar c : s)
            u16(b, c.unicode());
    }
};

using K = Kayitlar;

// The body is fixed except for tur, which says which substream begins: the globals pass 0x0005 and
// the sheet passes 0x0010.
QByteArray bof(quint16 tur)
{
    QByteArray b;
    K::u16(b, 0x0600);
    K::u16(b, tur);
    K::u16(b, 0x0DBB);
    K::u16(b, 0x07CC);
    K::u32(b, 0);
    K::u32(b, 0x06);
    return b;
}

QByteArray font()
{
    QByteArray b;
    K::u16(b, 200); // 10 pt in twentieths
    K::u16(b, 0);
    K::u16(b, 0x7FFF);
    K::u16(b, 400);
    K::u16(b, 0);
    K::u8(b, 0);
    K::u8(b, 0);
    K::u8(b, 0xA2); // Turkish character set
    K::u8(b, 0);
    const QString ad = QStringLiteral("Arial");
    // The count is in characters; utf16 then writes two bytes for each one.
    K::u8(b, quint8(ad.size()));
    K::u8(b, 1);
    K::utf16(b, ad);
    return b;
}

// Builds a cell format record body. stil chooses between the style form and the cell form, and
// bicim is the number format index it points to; nothing else varies between calls.
QByteArray xf(bool stil, quint16 bicim)
{
    QByteArray b;
    K::u16(b, 0);
    K::u16(b, bicim);
    K::u16(b, stil ? 0xFFF5 : 0x0001);
    K::u8(b, 0x20); // bottom aligned
    K::u8(b, 0);
    K::u8(b, 0);
    K::u8(b, stil ? 0x00 : 0xF8);
    K::u32(b, 0);
    K::u32(b, 0);
    K::u16(b, 0x20C0);
    return b;
}

// Cell formats: 15 general, 16 "#,##0.00" (built-in format 4), then one per format of our own.
constexpr quint16 xfGenel = 15;
// These indices follow from the write order in calismaKitabi: style records take indices 0 to 14,
// then come the general cell format, the decimal one and the custom ones. Reordering those writes
// would give every cell the wrong format.
constexpr quint16 xfOndalik = 16;
constexpr quint16 xfOzel = 17;
constexpr quint16 ilkOzelBicim = 164; // the first number a workbook's own format may take
const QString ondalikBicimi = QStringLiteral("#,##0.00");

// Only real numeric QVariant types count as numbers. A numeric-looking string stays text, so "12"
// becomes a label cell.
bool sayiMi(const QVariant &v)
{
    const int tur = v.typeId();
    return tur == QMetaType::Int || tur == QMetaType::LongLong || tur == QMetaType::Double ||
           tur == QMetaType::UInt || tur == QMetaType::ULongLong || tur == QMetaType::Float;
}

} // namespace

// The name is cut once here, so the BOUNDSHEET length computed in calismaKitabi and the name
// written into that record always agree.
KxXlsYazici::KxXlsYazici(const QString &sayfaAdi) : m_sayfaAdi(sayfaAdi.left(31)) {}

// Example: a double 3.5 gets "#,##0.00", while an int 3 gets an empty format, which maps to the
// general cell format.
void KxXlsYazici::hucre(int satir, int sutun, const QVariant &deger)
{
    const int tur = deger.typeId();
    hucre(satir, sutun, deger,
          tur == QMetaType::Double || tur == QMetaType::Float ? ondalikBicimi : QString());
}

// Positions outside the sheet are dropped without notice. Writing the same cell again replaces
// both its value and its format.
void KxXlsYazici::hucre(int satir, int sutun, const QVariant &deger, const QString &bicim)
{
    if (satir < 0 || satir > 65535 || sutun < 0 || sutun > 255)
        return;
    m_hucreler[{satir, sutun}] = {deger, bicim};
}

// The width is in characters. Columns out of range are ignored, and a repeated call replaces the
// earlier width.
void KxXlsYazici::sutunGenisligi(int sutun, double karakter)
{
    if (sutun >= 0 && sutun <= 255)
        m_genislikler[sutun] = karakter;
}

// Builds the stream in two Kayitlar: g holds the globals and s holds the sheet. The sheet's start
// offset is computed before g is closed, so the BOUNDSHEET record can point at it.
QByteArray KxXlsYazici::calismaKitabi() const
{
    Kayitlar g;
    g.kayit(0x0809, bof(0x0005));
    {
        QByteArray b;
        K::u16(b, 1200); // UTF-16
        g.kayit(0x0042, b);
    }
    {
        QByteArray b;
        for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
            K::u16(b, v);
        g.kayit(0x003D, b);
    }
    for (int i = 0; i < 5; ++i)
        g.kayit(0x0031, font());
    // The number formats of our own, each once, in their order of first use.
    QStringList ozelBicimler;
    // Only numeric cells need a format record; a text cell's format is never written. The QMap is
    // walked in row, then column order, so custom formats are numbered by first use in that order.
    for (const auto &[deger, bicim] : m_hucreler) {
        if (!bicim.isEmpty() && bicim != ondalikBicimi && !ozelBicimler.contains(bicim) && sayiMi(deger))
            ozelBicimler.append(bicim);
    }
    // Custom formats are numbered from 164 upwards, one per distinct string. For example, "0.000"
    // and "0%" get 164 and 165, and cell formats 17 and 18.
    for (qsizetype i = 0; i < ozelBicimler.size(); ++i) {
        QByteArray b;
        K::u16(b, quint16(ilkOzelBicim + i));
        K::u16(b, quint16(ozelBicimler.at(i).size()));
        K::u8(b, 1);
        K::utf16(b, ozelBicimler.at(i));
        g.kayit(0x041E, b);
    }
    // These writes must produce indices 0 to 14, then 15, 16 and 17 onwards, because xfGenel,
    // xfOndalik and xfOzel assume exactly that order.
    for (int i = 0; i < 15; ++i)
        g.kayit(0x00E0, xf(true, 0));
    g.kayit(0x00E0, xf(false, 0));
    g.kayit(0x00E0, xf(false, 4));
    for (qsizetype i = 0; i < ozelBicimler.size(); ++i)
        g.kayit(0x00E0, xf(false, quint16(ilkOzelBicim + i)));
    // Every numeric cell with a non-empty format other than the decimal one was collected above.
    // So for the numeric cells that call this, indexOf always finds the format.
    const auto xfNo = [&ozelBicimler](const QString &bicim) -> quint16 {
        if (bicim.isEmpty())
            return xfGenel;
        if (bicim == ondalikBicimi)
            return xfOndalik;
        return quint16(xfOzel + ozelBicimler.indexOf(bicim));
    };
    {
        QByteArray b;
        K::u16(b, 0x8000);
        K::u8(b, 0);
        K::u8(b, 0xFF);
        g.kayit(0x0293, b);
    }
    // The sheet's position is known once the globals are complete: BOUNDSHEET (4 + 8 + name) and EOF.
    const int boundSheetBoyu = 4 + 4 + 1 + 1 + 1 + 1 + int(m_sayfaAdi.size()) * 2;
    // This is the offset of the sheet's BOF from the start of the stream: the current globals,
    // plus the BOUNDSHEET record, plus the 4-byte EOF. For example, a 5-character name gives a
    // BOUNDSHEET of 22 bytes, so 26 is added to the current size.
    const quint32 sayfaYeri = quint32(g.veri.size() + boundSheetBoyu + 4);
    {
        QByteArray b;
        K::u32(b, sayfaYeri);
        K::u8(b, 0);
        K::u8(b, 0);
        K::u8(b, quint8(m_sayfaAdi.size()));
        K::u8(b, 1);
        K::utf16(b, m_sayfaAdi);
        g.kayit(0x0085, b);
    }
    // This empty record closes the globals; it is the 4 bytes counted in sayfaYeri.
    g.kayit(0x000A, {});

    Kayitlar s;
    s.kayit(0x0809, bof(0x0010));
    {
        // The dimensions are one past the last used row and column; an empty sheet gives 0 and 0.
        int sonSatir = 0, sonSutun = 0;
        for (auto it = m_hucreler.cbegin(); it != m_hucreler.cend(); ++it) {
            sonSatir = std::max(sonSatir, it.key().first + 1);
            sonSutun = std::max(sonSutun, it.key().second + 1);
        }
        QByteArray b;
        K::u32(b, 0);
        K::u32(b, quint32(sonSatir));
        K::u16(b, 0);
        K::u16(b, quint16(sonSutun));
        K::u16(b, 0);
        s.kayit(0x0200, b);
    }
    {
        QByteArray b;
        for (quint16 v : {0x06B6, 0, 0, 64, 0, 0, 0})
            K::u16(b, v);
        K::u32(b, 0);
        s.kayit(0x023E, b);
    }
    // Writes one column record per width, in 1/256 of a character and clamped to the 16-bit range.
    // For example, 12.5 characters gives 3200, and anything under 1 character becomes 256.
    for (auto it = m_genislikler.cbegin(); it != m_genislikler.cend(); ++it) {
        QByteArray b;
        K::u16(b, quint16(it.key()));
        K::u16(b, quint16(it.key()));
        K::u16(b, quint16(std::clamp(it.value() * 256.0, 256.0, 65535.0)));
        K::u16(b, xfGenel);
        K::u16(b, 0);
        K::u16(b, 0);
        s.kayit(0x007D, b);
    }
    // Cells go out in QMap order: by row, and by column within a row.
    for (auto it = m_hucreler.cbegin(); it != m_hucreler.cend(); ++it) {
        const QVariant &v = it.value().first;
        QByteArray b;
        K::u16(b, quint16(it.key().first));
        K::u16(b, quint16(it.key().second));
        // NaN and infinity have no number-cell form, so they fall through to a label holding their
        // text.
        if (sayiMi(v) && std::isfinite(v.toDouble())) {
            K::u16(b, xfNo(it.value().second));
            K::f64(b, v.toDouble());
            s.kayit(0x0203, b);
        } else {
            // Labels always use the general cell format, so any format given with a text value is
            // dropped.
            const QString metin = v.toString().left(255);
            K::u16(b, xfGenel);
            K::u16(b, quint16(metin.size()));
            K::u8(b, 1);
            K::utf16(b, metin);
            s.kayit(0x0204, b);
        }
    }
    s.kayit(0x000A, {});
    QByteArray akis = g.veri + s.veri;
    // Streams under 4096 bytes would belong in the mini stream; padding keeps the file to one FAT.
    if (akis.size() < 4096)
        akis.append(QByteArray(4096 - akis.size(), '\0'));
    return akis;
}

// Lays out the compound file as the header, then the stream's sectors starting at sector 0, then
// one directory sector right after them, then the FAT sectors. Every sector is 512 bytes.
QByteArray KxXlsYazici::dosya() const
{
    constexpr quint32 sonZincir = 0xFFFFFFFE;
    constexpr quint32 bos = 0xFFFFFFFF;
    constexpr quint32 fatSektoru = 0xFFFFFFFD;
    const QByteArray akis = calismaKitabi();
    const quint32 akisSektor = quint32((akis.size() + 511) / 512);
    quint32 fatSayisi = 1;
    // Adds FAT sectors until there is one 4-byte entry (128 per sector) for every stream,
    // directory and FAT sector. For example, a 4096-byte stream is 8 sectors, so 8 + 1 + 1 = 10
    // entries fit in one FAT sector.
    while (fatSayisi * 128 < akisSektor + 1 + fatSayisi)
        ++fatSayisi;
    // The header has room for only 109 FAT sector numbers and no further table is written, so a
    // larger output is refused.
    if (fatSayisi > 109)
        throw KxHata(QStringLiteral("Rapor Excel dosyası için çok büyük"));
    const quint32 dizinSektoru = akisSektor;

    QByteArray baslik;
    baslik.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    baslik.append(QByteArray(16, '\0'));
    K::u16(baslik, 0x003E);
    K::u16(baslik, 0x0003);
    K::u16(baslik, 0xFFFE);
    K::u16(baslik, 9);
    K::u16(baslik, 6);
    baslik.append(QByteArray(6, '\0'));
    K::u32(baslik, 0);
    K::u32(baslik, fatSayisi);
    K::u32(baslik, dizinSektoru);
    K::u32(baslik, 0);
    K::u32(baslik, 4096);
    K::u32(baslik, sonZincir);
    K::u32(baslik, 0);
    K::u32(baslik, sonZincir);
    K::u32(baslik, 0);
    // The header's list names the FAT sectors, which follow the directory; unused slots hold the
    // free marker.
    for (quint32 i = 0; i < 109; ++i)
        K::u32(baslik, i < fatSayisi ? dizinSektoru + 1 + i : bos);

    QByteArray govde = akis;
    // Pads the stream to whole sectors so that the directory starts exactly at sector akisSektor.
    govde.append(QByteArray(int(akisSektor * 512 - akis.size()), '\0'));

    // Directory: the root and the "Workbook" stream, two unused entries.
    const auto girdi = [](const QString &ad, quint8 tur, quint32 cocuk, quint32 baslangic, quint32 boyut) {
        // Each entry comes to 128 bytes, so the four entries fill the directory sector exactly.
        // The name length counts the terminating zero: "Workbook" gives 18.
        QByteArray e;
        K::utf16(e, ad);
        e.append(QByteArray(64 - ad.size() * 2, '\0'));
        K::u16(e, ad.isEmpty() ? 0 : quint16((ad.size() + 1) * 2));
        K::u8(e, tur);
        K::u8(e, tur ? 1 : 0);
        K::u32(e, 0xFFFFFFFF);
        K::u32(e, 0xFFFFFFFF);
        K::u32(e, cocuk);
        e.append(QByteArray(16 + 4 + 8 + 8, '\0'));
        K::u32(e, baslangic);
        K::u32(e, boyut);
        K::u32(e, 0);
        return e;
    };
    // The root's child is entry 1, the Workbook stream, which starts at sector 0; the root holds
    // no data of its own.
    govde += girdi(QStringLiteral("Root Entry"), 5, 1, sonZincir, 0);
    govde += girdi(QStringLiteral("Workbook"), 2, bos, 0, quint32(akis.size()));
    govde += girdi(QString(), 0, bos, 0, 0);
    govde += girdi(QString(), 0, bos, 0, 0);

    QByteArray fat;
    // Chains the stream's sectors in order, with the last one ending the chain. Then comes the
    // single directory sector, a marker for each FAT sector, and free entries up to the end of the
    // last FAT sector.
    for (quint32 i = 0; i < akisSektor; ++i)
        K::u32(fat, i + 1 < akisSektor ? i + 1 : sonZincir);
    K::u32(fat, sonZincir); // the directory
    for (quint32 i = 0; i < fatSayisi; ++i)
        K::u32(fat, fatSektoru);
    while (fat.size() < int(fatSayisi * 512))
        K::u32(fat, bos);
    return baslik + govde + fat;
}

// Builds the whole file first, then writes it with kxDosyayaYaz; a failed write becomes a KxHata
// carrying the path and the reason.
void KxXlsYazici::kaydet(const QString &yol) const
{
    if (QString neden; !kxDosyayaYaz(yol, dosya(), &neden))
        throw KxHata(QStringLiteral("XLS dosyası yazılamadı: %1\n%2").arg(yol, neden));
}

// Works in millimetres of the laid-out pages and takes only non-blank text items. Each page's y is
// shifted down by the heights of the pages above it, so the pages stack into one long sheet.
void kxXlsKaydet(const KxHazirRapor &rapor, const QString &yol)
{
    struct Oge
    {
        double x, y, genislik;
        QString metin;
        QVariant deger;
        QString format;
    };
    QList<Oge> ogeler;
    double ofset = 0;
    for (const KxHazirSayfa &s : rapor.sayfalar) {
        for (const KxHazirOge &o : s.ogeler) {
            if (o.tur != KxNesneTuru::Metin || o.metin.trimmed().isEmpty())
                continue;
            ogeler.append({o.alan.x(), ofset + o.alan.y(), o.alan.width(), o.metin, o.deger, o.format});
        }
        ofset += s.boyut.height();
    }
    constexpr double tolerans = 1.0; // mm
    QList<double> sutunlar;
    for (const Oge &o : ogeler)
        sutunlar.append(o.x);
    std::sort(sutunlar.begin(), sutunlar.end());
    // An edge joins a cluster when it lies within 1 mm of that cluster's first edge. For example,
    // x = 10, 10.6, 11.2 and 30 give columns at 10, 11.2 and 30.
    QList<double> kumeler;
    for (double x : sutunlar) {
        if (kumeler.isEmpty() || x - kumeler.last() > tolerans)
            kumeler.append(x);
    }
    // Returns the last cluster whose start is at most x + 1 mm; since the clusters are sorted,
    // this is the rightmost such cluster.
    const auto sutun = [&kumeler](double x) {
        int s = 0;
        for (int i = 0; i < kumeler.size(); ++i) {
            if (kumeler.at(i) <= x + tolerans)
                s = i;
        }
        return s;
    };
    // The stable sort keeps items with equal y in page order.
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge &a, const Oge &b) { return a.y < b.y; });
    KxXlsYazici yazici(rapor.baslik.isEmpty() ? QStringLiteral("Rapor") : rapor.baslik);
    QMap<std::pair<int, int>, QString> yazilan;
    int satir = -1;
    double satirY = -1e9;
    QMap<int, double> genislikler;
    for (const Oge &o : ogeler) {
        // A row is compared with its first item's y, so items creeping down in small steps still
        // open a new row once they are more than 1 mm below it.
        if (o.y - satirY > tolerans) {
            ++satir;
            satirY = o.y;
        }
        const int s = sutun(o.x);
        // The sheet would leave out what lies past its last row or column: the lines of the report
        // are all there or the export is refused.
        if (satir > 65535 || s > 255)
            throw KxHata(QStringLiteral("Rapor Excel dosyası için çok büyük"));
        const auto anahtar = std::make_pair(satir, s);
        // Keeps the widest item per column; this is used only for the width of the last column.
        genislikler[s] = std::max(genislikler.value(s), o.genislik);
        // The first text in a cell decides whether it is a number; a later text appended to it
        // turns the cell into a label.
        if (yazilan.contains(anahtar)) {
            // Two texts in one cell stay readable side by side.
            yazilan[anahtar] += QLatin1Char(' ') + o.metin;
            yazici.hucre(satir, s, yazilan[anahtar]);
            continue;
        }
        yazilan[anahtar] = o.metin;
        // Only double, int and long long values are written as numbers; any other type goes out as
        // the report's text.
        const bool sayi = o.deger.typeId() == QMetaType::Double || o.deger.typeId() == QMetaType::Int ||
                          o.deger.typeId() == QMetaType::LongLong;
        if (!sayi) {
            yazici.hucre(satir, s, o.metin);
            continue;
        }
        // As the report shows it: a template's second section and quoted literals are read as the
        // report reads them (the first section, the literal's text).
        QString format = o.format.section(QLatin1Char(';'), 0, 0);
        format.remove(QLatin1Char('"'));
        format.remove(QLatin1Char('\''));
        // kxTabloSayiBicimi gives the spreadsheet notation for the value and format. An empty
        // result from an empty format means General.
        const QString bicim = kxTabloSayiBicimi(o.deger.toDouble(), format);
        if (bicim.isEmpty() && !format.isEmpty())
            yazici.hucre(satir, s, o.metin); // a format without digits shows a text, not the number
        else
            yazici.hucre(satir, s, o.deger, bicim);
    }
    // A column's width in characters is half its span in mm to the next column, using at least 10
    // mm, and is never below 4. For example, a 30 mm gap gives 15 and a 6 mm gap gives 5. The last
    // column uses its widest item instead.
    for (int i = 0; i < kumeler.size(); ++i) {
        const double sonraki =
            i + 1 < kumeler.size() ? kumeler.at(i + 1) - kumeler.at(i) : genislikler.value(i);
        yazici.sutunGenisligi(i, std::max(4.0, std::max(sonraki, 10.0) / 2.0));
    }
    yazici.kaydet(yol);
}
