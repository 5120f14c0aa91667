/*
 * Saves and restores a grid view's row height, column order and column widths as one settings
 * value per form and view. kxGridAyarMetni writes the view's current layout. kxGridAyarYukle reads
 * the stored value, with the current layout as its default, then walks the stored fields in order,
 * moving each matching column to the position it had and setting its width.
 */
#include "core/services/gridayar.h"

#include "core/db/veritabani.h"
#include "core/settings/ayarlar.h"

#include <QStringList>

namespace {

const QString gridBolumu = QStringLiteral("GRID");

QString anahtar(const GridGorunumu &g)
{
    // Form caption and view name joined by '_': caption "Satis" and view "grd" give the key
    // "Satis_grd".
    return g.formBasligi() + QLatin1Char('_') + g.ad();
}

QString satirAdi(const QString &satir)
{
    const int esit = satir.indexOf(QLatin1Char('='));
    // A part without '=' is taken whole as the name.
    return esit < 0 ? satir : satir.left(esit);
}

// The value of the first line with that name, as a name=value list reads it.
QString satirDegeri(const QStringList &satirlar, const QString &ad)
{
    for (const QString &s : satirlar) {
        const int esit = s.indexOf(QLatin1Char('='));
        // Names compare here without letter case, while kxGridAyarYukle matches a column's name
        // exactly.
        if (esit >= 0 && s.left(esit).compare(ad, Qt::CaseInsensitive) == 0)
            return s.mid(esit + 1);
    }
    return {};
}

} // namespace

QString kxGridAyarMetni(const GridGorunumu &g)
{
    QString deger = QStringLiteral("GrdRH=") + QString::number(g.satirYuksekligi());
    for (int i = 0; i < g.sutunSayisi(); ++i)
        deger += QLatin1Char('|') + g.alanAdi(i) + QLatin1Char('=') + QString::number(g.genislik(i));
    return deger;
}

void kxGridAyarKaydet(const GridGorunumu &g)
{
    if (!kxAnaDBAcik())
        return;
    kxAyarYaz(anahtar(g), kxGridAyarMetni(g), gridBolumu);
}

void kxGridAyarYukle(GridGorunumu &g)
{
    if (!kxAnaDBAcik())
        return;
    const QStringList satirlar =
        kxAyarOku(anahtar(g), kxGridAyarMetni(g), gridBolumu).split(QLatin1Char('|'));

    bool tamam = false;
    const int yukseklik = satirDegeri(satirlar, QStringLiteral("GrdRH")).toInt(&tamam);
    if (tamam)
        g.satirYuksekligiAta(yukseklik);

    // Part 0 is the GrdRH entry, so stored field n goes to display position n-1:
    // "GrdRH=20|Kod=80|Ad=200" puts Kod at 0 and Ad at 1.
    for (int n = 1; n < satirlar.size(); ++n) {
        const QString ad = satirAdi(satirlar.at(n));
        int konum = -1;
        for (int i = 0; i < g.sutunSayisi(); ++i) {
            if (g.alanAdi(i) == ad) {
                konum = i;
                break;
            }
        }
        // A stored field the view no longer has is skipped, and its width is not applied.
        if (konum < 0)
            continue;
        if (!g.tasi(konum, n - 1))
            continue;
        // The width is looked up again by name, so with a name stored twice the first one's width
        // is used.
        const int genislik = satirDegeri(satirlar, ad).toInt(&tamam);
        if (tamam)
            g.genislikAta(n - 1, genislik);
    }
}
