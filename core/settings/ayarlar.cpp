/*
 * Reads and writes the program's settings through one IniDosyasi object for "Ayarlar.ini" in the
 * settings folder, made on first use, and turns the stored text into switches and integers.
 * kxAyarOku and kxAyarYaz only pass through to that object. The switch and integer readers take
 * text from kxAyarOku, convert it, and on text that does not convert fall back to the caller's
 * default and log the key through kxHataLogYaz. kxAyarDosyasiniBirak drops the object, so the next
 * access opens the file again from the current settings folder.
 */
#include "core/settings/ayarlar.h"

#include "core/base/kxhata.h"
#include "core/settings/hatalog.h"
#include "core/settings/inidosyasi.h"
#include "core/settings/klasorler.h"

#include <limits>
#include <memory>

namespace {

// A function-local static holder, built on first call: kxAyarDosyasi fills it and
// kxAyarDosyasiniBirak empties it.
std::unique_ptr<IniDosyasi> &ayarDosyasi()
{
    static std::unique_ptr<IniDosyasi> dosya;
    return dosya;
}

} // namespace

IniDosyasi &kxAyarDosyasi()
{
    auto &dosya = ayarDosyasi();
    // Only the first call after start or after kxAyarDosyasiniBirak opens the file; kxAyarKlasoru
    // also creates the "Sets" folder when it is missing.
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

bool kxAnahtarCevir(const QString &deger)
{
    const QString d = deger.trimmed();
    bool sayi = false;
    // A number is tried first, so "-1" and "2" are on and "0" is off; an empty or blank value is
    // neither a number nor a word and throws.
    const qlonglong n = d.toLongLong(&sayi);
    if (sayi)
        return n != 0;
    if (d.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (d.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw KxHata(QStringLiteral("'%1' is not a valid boolean value").arg(deger));
}

namespace {

// A value written by hand that does not read: the program goes on with its default and the log says
// which key to mend.
void okunamayanAyar(const QString &anahtar, const QString &deger, const QString &varsayilan,
                    const QString &bolum)
{
    kxHataLogYaz(QStringLiteral("[%1] %2=%3 okunamadı, varsayılan değer \"%4\" kullanıldı.")
                     .arg(bolum, anahtar, deger, varsayilan),
                 QStringLiteral("Ayarlar.ini"), QStringLiteral("HATA"));
}

} // namespace

bool kxAyarAnahtarOku(const QString &anahtar, const QString &varsayilan, const QString &bolum)
{
    const QString deger = kxAyarOku(anahtar, varsayilan, bolum);
    try {
        return kxAnahtarCevir(deger);
    } catch (const KxHata &) {
        okunamayanAyar(anahtar, deger, varsayilan, bolum);
    }
    // The default can be unreadable too; it then gives false, with no second log entry.
    try {
        return kxAnahtarCevir(varsayilan);
    } catch (const KxHata &) {
        return false;
    }
}

void kxAyarAnahtarYaz(const QString &anahtar, bool acik, const QString &bolum)
{
    // "-1" reads back as on because any non-zero number is on.
    kxAyarYaz(anahtar, acik ? QStringLiteral("-1") : QStringLiteral("0"), bolum);
}

int kxAyarSayiOku(const QString &anahtar, const QString &varsayilan, const QString &bolum)
{
    // The full int range means only text that is not an integer falls back to the default.
    return kxAyarSayiOku(anahtar, varsayilan, std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::max(), bolum);
}

int kxAyarSayiOku(const QString &anahtar, const QString &varsayilan, int enAz, int enCok,
                  const QString &bolum)
{
    const QString deger = kxAyarOku(anahtar, varsayilan, bolum);
    bool tamam = false;
    // toInt fails on a value beyond int, so "3000000000" is logged as unreadable, not as outside
    // the range.
    const int n = deger.trimmed().toInt(&tamam);
    // With enAz 1 and enCok 10, "12" reads but is logged as outside 1 - 10, and the default is
    // returned.
    if (tamam && n >= enAz && n <= enCok)
        return n;
    if (tamam) {
        kxHataLogYaz(QStringLiteral("[%1] %2=%3 geçerli aralıkta değil (%4 - %5), varsayılan değer \"%6\" "
                                    "kullanıldı.")
                         .arg(bolum, anahtar, deger)
                         .arg(enAz)
                         .arg(enCok)
                         .arg(varsayilan),
                     QStringLiteral("Ayarlar.ini"), QStringLiteral("HATA"));
    } else if (!deger.trimmed().isEmpty()) {
        // An emptied value means "not set"; only a value that says something else is worth a log entry.
        okunamayanAyar(anahtar, deger, varsayilan, bolum);
    }
    // The default is not checked against the range; a default that is not an integer gives 0.
    const int v = varsayilan.trimmed().toInt(&tamam);
    return tamam ? v : 0;
}
