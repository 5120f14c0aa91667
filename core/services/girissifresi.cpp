/*
 * Keeps the numeric sign-in password in the LoginSifre setting as a salted PBKDF2-SHA256 hash and
 * checks entered numbers against it. kxGirisSifresiDogru splits the stored text on '$', recomputes
 * the hash with the stored rounds and salt through kxGirisSifresiOzeti, and compares the whole
 * texts. A plain number still found in the setting is compared directly and, on a match, replaced
 * by kxGirisSifresiYaz with a freshly salted hash.
 */
#include "core/services/girissifresi.h"

#include "core/settings/ayarlar.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString anahtar = QStringLiteral("LoginSifre");
const QString onEk = QStringLiteral("pbkdf2-sha256");

// The number as the keypad gives it: whole passwords without a decimal part.
QByteArray sayiMetni(double sayi)
{
    // 'g' with 17 significant digits writes whole numbers without a decimal part (1234 gives
    // "1234"), so the same number always gives the same bytes to hash.
    return QByteArray::number(sayi, 'g', 17);
}

bool esit(const QByteArray &a, const QByteArray &b)
{
    // Same time whatever the position of the first difference.
    if (a.size() != b.size())
        return false;
    // Differences are ORed together instead of returning at the first one, so the loop always runs
    // over the whole length.
    unsigned char fark = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        fark |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return fark == 0;
}

} // namespace

QString kxGirisSifresiOzeti(double sayi, const QByteArray &tuz, int tur)
{
    const QByteArray ozet =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, sayiMetni(sayi), tuz, tur, 32);
    return QStringList{onEk, QString::number(tur), QString::fromLatin1(tuz.toHex()),
                       QString::fromLatin1(ozet.toHex())}
        .join(QLatin1Char('$'));
}

bool kxGirisSifresiVar()
{
    const QString kayit = kxAyarOku(anahtar, QString()).trimmed();
    if (kayit.startsWith(onEk + QLatin1Char('$')))
        return true;
    bool sayi = false;
    const double d = kayit.toDouble(&sayi);
    return sayi && d != 0;
}

bool kxGirisSifresiDogru(double girilen)
{
    const QString kayit = kxAyarOku(anahtar, QString()).trimmed();
    const QStringList parcalar = kayit.split(QLatin1Char('$'));
    if (parcalar.size() == 4 && parcalar.at(0) == onEk) {
        const int tur = parcalar.at(1).toInt();
        const QByteArray tuz = QByteArray::fromHex(parcalar.at(2).toLatin1());
        // The rounds must be above 0; the whole recomputed text, prefix, rounds and salt included,
        // is compared with the stored one.
        return tur > 0 && esit(kxGirisSifresiOzeti(girilen, tuz, tur).toLatin1(), kayit.toLatin1());
    }
    // A damaged hash still means a password is set: it lets nobody in.
    if (kayit.startsWith(onEk + QLatin1Char('$')))
        return false;
    bool sayi = false;
    const double eski = kayit.toDouble(&sayi);
    // An empty, unreadable or zero setting means no password, and then only 0 is accepted.
    if (!sayi || eski == 0)
        return girilen == 0;
    if (girilen != eski)
        return false;
    // An accepted plain number is rewritten as a hash, so the next check takes the hash branch.
    kxGirisSifresiYaz(girilen);
    return true;
}

void kxGirisSifresiYaz(double yeni)
{
    QByteArray tuz(16, Qt::Uninitialized);
    // Sixteen salt bytes, filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(tuz.data()), tuz.size() / 4);
    kxAyarYaz(anahtar, kxGirisSifresiOzeti(yeni, tuz));
}
