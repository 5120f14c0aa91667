/*
 * Thin handlers for the sign-in page's service and download buttons. The start and stop handlers
 * run the service routine on the configured unit name and report the outcome in a message. The
 * download handler picks the package by the OS architecture that WMI reports and starts its
 * download.
 */
#include "sales/girisaraclari.h"

#include "core/base/kxmessages.h"
#include "core/services/dosyaindir.h"
#include "core/services/sistem.h"
#include "core/settings/klasorler.h"
#include "core/ui/indirme.h"

namespace GirisAraclari {

void btnServisBaslatClick(KxServisYoneticisi *yonetici)
{
    if (kxSQLServisiBaslat(kxSQLServisAdi(), yonetici))
        kxMesaj(QStringLiteral("Servis Başlatıldı."), QString(), nullptr, 5);
    else
        kxMesaj(QStringLiteral("Servis Başlatılamadı."), QString(), nullptr, 3);
}

void cxButton3Click(KxServisYoneticisi *yonetici)
{
    if (kxSQLServisiDurdur(kxSQLServisAdi(), yonetici))
        kxMesaj(QStringLiteral("Servis Durduruldu."), QString(), nullptr, 5);
    else
        kxMesaj(QStringLiteral("Servis Durdurulamadı."), QString(), nullptr, 3);
}

QString LocalDbPaketi(const QString &mimari)
{
    // Case and spacing count here: any other text, an empty one included, gets the x86 package.
    return mimari == QLatin1String("64 bit") ? QStringLiteral("LocalDbSetup.rar")
                                             : QStringLiteral("LocalDBx86.rar");
}

QString LocalDbAdresi(const QString &mimari)
{
    return kxWebAdresi(QStringLiteral("Download/") + LocalDbPaketi(mimari));
}

TDownload *btnLocalDbClick()
{
    // Whatever this query returns, even nothing, still leads to a download through LocalDbPaketi's
    // fallback.
    const QString mimari =
        kxWmiDegeriAl(QStringLiteral("Win32_OperatingSystem"), QStringLiteral("OSArchitecture"));
    return kxDosyaIndir(LocalDbAdresi(mimari), kxIndirmeKlasoru(), true);
}

} // namespace GirisAraclari
