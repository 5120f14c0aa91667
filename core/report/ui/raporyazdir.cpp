#include "core/report/ui/raporyazdir.h"

#include "core/kxhata.h"
#include "core/report/raporciz.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void kxRaporYazdir(const KxHazirRapor &rapor, QPrinter &yazici)
{
    // The report's own margins are in its layout; the paper is used from its very edge.
    yazici.setFullPage(true);
    yazici.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!rapor.baslik.isEmpty())
        yazici.setDocName(rapor.baslik);
    yazici.setPageOrientation(QPageLayout::Portrait);
    if (!kxSayfalariCiz(yazici, rapor, yazici.resolution()))
        throw KxHata(QStringLiteral("Yazıcı başlatılamadı: %1").arg(yazici.printerName()));
}
