#include "core/services/cihazayarlari.h"

#include "core/settings/ayarlar.h"

KxCihazAyarlari &kxCihazAyarlari()
{
    static KxCihazAyarlari ayarlar;
    return ayarlar;
}

void kxCihazAyarlariniOku()
{
    KxCihazAyarlari &a = kxCihazAyarlari();
    a.paraCekmecesiPort = kxAyarOku(QStringLiteral("kxParaCekmecesiPort"), QString());
    a.paraCekmecesiBaudRate = kxAyarSayiOku(QStringLiteral("kxParaCekmecesiBaudRate"), QStringLiteral("0"));
    a.hariciMusteriPort = kxAyarOku(QStringLiteral("kxHariciMusteriPort"), QString());
    a.hariciMusteriBaudRate = kxAyarSayiOku(QStringLiteral("kxHariciMusteriBaudRate"), QStringLiteral("0"));
    a.hariciMusteriSatirKarakterSayisi =
        kxAyarSayiOku(QStringLiteral("kxHariciMusteriSatirKarakterSayisi"), QStringLiteral("0"));
}
