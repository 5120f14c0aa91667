/*
 * Settings kept in one INI file, Ayarlar.ini in the settings folder. The file object is created on
 * first use, and kxAyarDosyasiniBirak drops it so that the next access opens it again. Typed
 * readers and writers sit on the plain string read and write. Switches are written as "-1" or "0"
 * and read back through kxAnahtarCevir. Numbers read as int, with 0 for anything that does not
 * read.
 */
#include "core/ayarlar.h"

#include "core/inidosyasi.h"
#include "core/klasorler.h"
#include "core/kxhata.h"

#include <memory>

namespace {

std::unique_ptr<IniDosyasi> &ayarDosyasi()
{
    // The only holder, shared by the accessor and the release.
    static std::unique_ptr<IniDosyasi> dosya;
    return dosya;
}

} // namespace

IniDosyasi &kxAyarDosyasi()
{
    auto &dosya = ayarDosyasi();
    // After a release a new object is built; a reference taken before kxAyarDosyasiniBirak must
    // not be used after it.
    if (!dosya)
        dosya = std::make_unique<IniDosyasi>(kxAyarKlasoru() + QStringLiteral("Ayarlar.ini"));
    return *dosya;
}

void kxAyarDosyasiniBirak()
{
    ayarDosyasi().reset();
}

QString kxAyarOku(const QString &anahtar, const QString &varsayilan, const QString &bolum)
{
    return kxAyarDosyasi().oku(bolum, anahtar, varsayilan);
}

void kxAyarYaz(const QString &anahtar, const QString &deger, const QString &bolum)
{
    kxAyarDosyasi().yaz(bolum, anahtar, deger);
}

// Any integer reads as a switch: "-1" and "1" are true, " 0 " is false, "TRUE" is true. Any other
// text, the empty value included, throws.
bool kxAnahtarCevir(const QString &deger)
{
    const QString d = deger.trimmed();
    bool sayi = false;
    const qlonglong n = d.toLongLong(&sayi);
    if (sayi)
        return n != 0;
    if (d.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (d.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw KxHata(QStringLiteral("'%1' is not a valid boolean value").arg(deger));
}

bool kxAyarAnahtarOku(const QString &anahtar, const QString &varsayilan, const QString &bolum)
{
    return kxAnahtarCevir(kxAyarOku(anahtar, varsayilan, bolum));
}

void kxAyarAnahtarYaz(const QString &anahtar, bool acik, const QString &bolum)
{
    kxAyarYaz(anahtar, acik ? QStringLiteral("-1") : QStringLiteral("0"), bolum);
}

int kxAyarSayiOku(const QString &anahtar, const QString &varsayilan, const QString &bolum)
{
    bool tamam = false;
    // " 42 " gives 42; "12abc" and the empty value give 0.
    const int n = kxAyarOku(anahtar, varsayilan, bolum).trimmed().toInt(&tamam);
    return tamam ? n : 0;
}
