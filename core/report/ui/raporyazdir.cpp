#include "core/report/ui/raporyazdir.h"

#include "core/base/kxhata.h"
#include "core/report/raporciz.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Why the printer will not or did not start, in the print system's terms as far as it tells them.
QString yaziciSorunu(const QPrinter &yazici, const QString &istenen)
{
    if (!yazici.outputFileName().isEmpty()) {
        QFile f(yazici.outputFileName());
        if (!f.open(QIODevice::Append))
            return QStringLiteral("Çıktı dosyası yazılamıyor: %1 (%2)")
                .arg(yazici.outputFileName(), f.errorString());
        return {};
    }
    const QStringList yazicilar = QPrinterInfo::availablePrinterNames();
    if (yazicilar.isEmpty())
        return QStringLiteral("Sistemde tanımlı yazıcı yok; yazdırma sistemi (CUPS) çalışmıyor olabilir.");
    const QString ad = istenen.isEmpty() ? yazici.printerName() : istenen;
    if (ad.isEmpty())
        return QStringLiteral("Varsayılan yazıcı seçilmemiş.");
    if (!yazicilar.contains(ad))
        return QStringLiteral("Bu adda bir yazıcı sistemde tanımlı değil.");
    switch (QPrinterInfo::printerInfo(yazici.printerName()).state()) {
    case QPrinter::Error:
        return QStringLiteral("Yazdırma sistemi yazıcıyı hata durumunda bildiriyor.");
    case QPrinter::Aborted:
        return QStringLiteral("Yazdırma sistemi yazıcının işlerini durdurmuş.");
    default:
        return {};
    }
}

[[noreturn]] void yaziciHatasi(const QPrinter &yazici, const QString &istenen, QString neden)
{
    if (neden.isEmpty())
        neden = QStringLiteral("Yazdırma sistemi işi kabul etmedi.");
    const QString ad = !istenen.isEmpty() ? istenen
                       : yazici.printerName().isEmpty()
                           ? (yazici.outputFileName().isEmpty() ? QStringLiteral("(varsayılan yazıcı)")
                                                                : QStringLiteral("PDF dosyası"))
                           : yazici.printerName();
    throw KxHata(QStringLiteral("Yazıcı başlatılamadı: %1\r\nNeden: %2").arg(ad, neden));
}

} // namespace

void kxRaporYazdir(const KxHazirRapor &rapor, QPrinter &yazici, const QString &istenen)
{
    // A printer that is not there would take the job and print nothing (or on another printer, as Qt
    // keeps the default for an unknown name): said before drawing.
    if (yazici.outputFileName().isEmpty()) {
        const QString sorun = yaziciSorunu(yazici, istenen);
        if (!sorun.isEmpty())
            yaziciHatasi(yazici, istenen, sorun);
    }
    // The report's own margins are in its layout; the paper is used from its very edge.
    yazici.setFullPage(true);
    yazici.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!rapor.baslik.isEmpty())
        yazici.setDocName(rapor.baslik);
    yazici.setPageOrientation(QPageLayout::Portrait);
    if (!kxSayfalariCiz(yazici, rapor, yazici.resolution()))
        yaziciHatasi(yazici, istenen, yaziciSorunu(yazici, istenen));
}
