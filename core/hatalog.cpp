/*
 * Writes error entries into HataLog.ini in the program folder and records the message as the last
 * error text. The file object is created on the first write and kept in a function-local static.
 * After kxHataLogunuBirak drops it, the next write opens the file again under whatever the program
 * folder is then.
 */
#include "core/hatalog.h"

#include "core/inidosyasi.h"
#include "core/klasorler.h"
#include "core/kxdurum.h"

#include <QDateTime>

#include <memory>

namespace {

std::unique_ptr<IniDosyasi> &logDosyasi()
{
    static std::unique_ptr<IniDosyasi> dosya;
    return dosya;
}

} // namespace

void kxHataLogYaz(const QString &mesaj, const QString &baslik, const QString &bolum)
{
    auto &dosya = logDosyasi();
    if (!dosya)
        dosya = std::make_unique<IniDosyasi>(kxProgramKlasoru() + QStringLiteral("HataLog.ini"));
    kxSonHataAta(mesaj);
    const QString anahtar = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Messages made here break lines with LF alone; both forms become "##" so an entry stays one line.
    QString deger = baslik + QStringLiteral(" - ") + mesaj;
    deger.replace(QLatin1String("\r\n"), QLatin1String("##"));
    deger.replace(QLatin1Char('\n'), QLatin1String("##"));
    dosya->yaz(bolum, anahtar, deger);
}

void kxHataLogunuBirak()
{
    logDosyasi().reset();
}
