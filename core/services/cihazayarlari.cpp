#include "core/services/cihazayarlari.h"

#include "core/settings/ayarlar.h"

KxCihazAyarlari &kxCihazAyarlari()
{
    static KxCihazAyarlari ayarlar;
    return ayarlar;
}

void kxCihazAyarlariniOku()
{
    // Values typed by hand: a negative or absurd speed or width falls back to "not set" (the devices'
    // own 9600 baud, no padding) rather than reaching the port or the display's line.
    constexpr int enYuksekHiz = 115200;
    constexpr int enUzunSatir = 80;
    KxCihazAyarlari &a = kxCihazAyarlari();
    a.paraCekmecesiPort = kxAyarOku(QStringLiteral("kxParaCekmecesiPort"), QString());
    a.paraCekmecesiBaudRate =
        kxAyarSayiOku(QStringLiteral("kxParaCekmecesiBaudRate"), QStringLiteral("0"), 0, enYuksekHiz);
    a.hariciMusteriPort = kxAyarOku(QStringLiteral("kxHariciMusteriPort"), QString());
    a.hariciMusteriBaudRate =
        kxAyarSayiOku(QStringLiteral("kxHariciMusteriBaudRate"), QStringLiteral("0"), 0, enYuksekHiz);
    a.hariciMusteriSatirKarakterSayisi = kxAyarSayiOku(QStringLiteral("kxHariciMusteriSatirKarakterSayisi"),
                                                       QStringLiteral("0"), 0, enUzunSatir);
}
