/*
 * Holds the last error text and the start-up flag in file-local globals, behind plain getters and
 * setters.
 */
#include "core/base/kxdurum.h"

namespace {
QString g_sonHata;
bool g_baslangic = false;
} // namespace

QString kxSonHata()
{
    return g_sonHata;
}

void kxSonHataAta(const QString &metin)
{
    g_sonHata = metin;
}

bool kxBaslangicModu()
{
    return g_baslangic;
}

void kxBaslangicModuAta(bool acik)
{
    g_baslangic = acik;
}
