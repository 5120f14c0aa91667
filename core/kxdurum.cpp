#include "core/kxdurum.h"

#include "core/veritabani.h"

#include <QSqlDatabase>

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

bool kxAnaDBAcik()
{
    // A connection lost under a signed-in till still counts: its next statement opens it again.
    return QSqlDatabase::contains(kxAnaDBAdi) &&
           (QSqlDatabase::database(kxAnaDBAdi, false).isOpen() || kxBaglantiKoptuIsaretli(kxAnaDBAdi));
}
