#pragma once

#include <QString>

// Serial devices of the till, read from section "GENEL" of the settings at the sales screen's creation
// and never written by the program (they are edited in the file). An empty port means no device.
struct KxCihazAyarlari
{
    QString paraCekmecesiPort;
    int paraCekmecesiBaudRate = 0;
    QString hariciMusteriPort;
    int hariciMusteriBaudRate = 0;
    int hariciMusteriSatirKarakterSayisi = 0;
};

KxCihazAyarlari &kxCihazAyarlari();
void kxCihazAyarlariniOku();
