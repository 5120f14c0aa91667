#include "tests/support/raporolcusu.h"

#include "core/report/raporduzeni.h"

#include <QFontMetricsF>
#include <QImage>

QStringList kxSigmayanMetinler(const KxHazirRapor &rapor)
{
    // A fine page to measure on: 720 dots to the inch.
    constexpr double dpi = 720;
    QImage kagit(1, 1, QImage::Format_ARGB32);
    kagit.setDotsPerMeterX(int(dpi / 0.0254));
    kagit.setDotsPerMeterY(int(dpi / 0.0254));
    // The room the renderer keeps on either side of a text that is not centred.
    constexpr double icBosluk = 0.5;
    QStringList sigmayan;
    for (const KxHazirSayfa &s : rapor.sayfalar) {
        for (const KxHazirOge &o : s.ogeler) {
            if (o.tur != KxNesneTuru::Metin || o.metin.isEmpty() || o.kelimeKaydir)
                continue;
            QFont f(o.yaziTipi);
            f.setPointSizeF(o.punto);
            f.setBold(o.kalin);
            f.setItalic(o.italik);
            const double gereken = QFontMetricsF(f, &kagit).horizontalAdvance(o.metin) / dpi * 25.4;
            const double oda = o.alan.width() - ((o.hiza & Qt::AlignHCenter) ? 0 : 2 * icBosluk);
            if (gereken > oda)
                sigmayan << QStringLiteral("\"%1\": %2 mm in %3 mm")
                                .arg(o.metin)
                                .arg(gereken, 0, 'f', 1)
                                .arg(oda, 0, 'f', 1);
        }
    }
    return sigmayan;
}
