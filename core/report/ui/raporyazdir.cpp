#include "core/report/ui/raporyazdir.h"

#include "core/kxhata.h"
#include "core/report/raporciz.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void kxRaporYazdir(const KxHazirRapor &rapor, QPrinter &yazici)
{
    const auto boyut = [](const KxHazirSayfa &s) {
        return QPageSize(s.boyut, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    // The report's own margins are in its layout; the paper is used from its very edge.
    yazici.setFullPage(true);
    yazici.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!rapor.baslik.isEmpty())
        yazici.setDocName(rapor.baslik);
    if (!rapor.sayfalar.isEmpty()) {
        const KxHazirSayfa &ilk = rapor.sayfalar.first();
        yazici.setPageOrientation(QPageLayout::Portrait);
        yazici.setPageSize(boyut(ilk));
    }
    QPainter r;
    if (!r.begin(&yazici))
        throw KxHata(QStringLiteral("Yazıcı başlatılamadı: %1").arg(yazici.printerName()));
    const double k = yazici.resolution() / 25.4;
    for (qsizetype i = 0; i < rapor.sayfalar.size(); ++i) {
        if (i > 0) {
            yazici.setPageSize(boyut(rapor.sayfalar.at(i)));
            yazici.newPage();
        }
        kxSayfaCiz(r, rapor.sayfalar.at(i), k);
    }
    r.end();
}
