#include "core/settings/hatalog.h"

#include "core/base/kxdurum.h"
#include "core/base/kxhata.h"
#include "core/base/kxmessages.h"
#include "core/settings/inidosyasi.h"
#include "core/settings/klasorler.h"

#include <QDateTime>

#include <memory>

namespace {

struct HataLogu
{
    std::unique_ptr<IniDosyasi> dosya;
    // A log that cannot be written is reported once, not at every entry, until it works again.
    bool bildirildi = false;
};

HataLogu &hataLogu()
{
    static HataLogu log;
    return log;
}

} // namespace

QString kxHataLogAnahtari(const IniDosyasi &dosya, const QString &bolum, const QDateTime &zaman)
{
    const QString anahtar = zaman.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!dosya.varMi(bolum, anahtar))
        return anahtar;
    int n = 2;
    while (dosya.varMi(bolum, anahtar + QLatin1Char('-') + QString::number(n)))
        ++n;
    return anahtar + QLatin1Char('-') + QString::number(n);
}

void kxHataLogYaz(const QString &mesaj, const QString &baslik, const QString &bolum)
{
    HataLogu &log = hataLogu();
    if (!log.dosya)
        log.dosya = std::make_unique<IniDosyasi>(kxProgramKlasoru() + QStringLiteral("HataLog.ini"));
    kxSonHataAta(mesaj);
    const QString anahtar = kxHataLogAnahtari(*log.dosya, bolum, QDateTime::currentDateTime());
    // Messages made here break lines with LF alone; both forms become "##" so an entry stays one line.
    QString deger = baslik + QStringLiteral(" - ") + mesaj;
    deger.replace(QLatin1String("\r\n"), QLatin1String("##"));
    deger.replace(QLatin1Char('\n'), QLatin1String("##"));
    try {
        log.dosya->yaz(bolum, anahtar, deger);
        log.bildirildi = false;
    } catch (const KxHata &h) {
        // Raising here would put the log's trouble in place of the error being logged.
        if (!log.bildirildi) {
            log.bildirildi = true;
            kxMesajFormu(QStringLiteral("Hata kaydı yazılamadı.\r\n") + h.mesaj(), 0, QStringLiteral("Hata"),
                         3);
        }
        kxSonHataAta(mesaj);
    }
}

void kxHataLogunuBirak()
{
    hataLogu() = HataLogu();
}
