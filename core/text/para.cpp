#include "core/text/para.h"

#include <cmath>

double kxKurusaYuvarla(double deger)
{
    if (!std::isfinite(deger))
        return 0.0;
    // Beyond a trillion a double holds no kuruş digits to round, and the kuruş count below would
    // overflow: the value stands as it is.
    if (std::fabs(deger) >= 1e13)
        return deger;
    // Nine decimals written out drop the binary noise (0.49499999999999999556 -> "0.495000000"); the
    // rounding then works on the decimal digits.
    const bool eksi = deger < 0;
    const QString metin = QString::number(std::fabs(deger), 'f', 9);
    const qsizetype nokta = metin.indexOf(QLatin1Char('.'));
    const qint64 tam = metin.left(nokta).toLongLong();
    const QString kesir = metin.mid(nokta + 1);
    qint64 kurus = tam * 100 + kesir.left(2).toLongLong();
    if (kesir.at(2) >= QLatin1Char('5'))
        ++kurus;
    const double sonuc = double(kurus) / 100.0;
    return eksi ? -sonuc : sonuc;
}

bool kxYazilanSayiOku(const QString &metin, double *sonuc)
{
    const QString t = metin.trimmed();
    QString duz;
    duz.reserve(t.size());
    bool ayirac = false;
    int rakam = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            duz += c;
            ++rakam;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !ayirac) {
            duz += QLatin1Char('.');
            ayirac = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0) {
            duz += c;
        } else {
            return false;
        }
    }
    if (rakam == 0)
        return false;
    bool tamam = false;
    const double d = duz.toDouble(&tamam);
    if (!tamam || !std::isfinite(d))
        return false;
    if (sonuc)
        *sonuc = d;
    return true;
}

bool kxMiktarGecerli(double miktar)
{
    return std::isfinite(miktar) && miktar >= 0 && miktar <= kxAzamiMiktar;
}

bool kxFiyatGecerli(double fiyat)
{
    return std::isfinite(fiyat) && fiyat >= 0 && fiyat <= kxAzamiFiyat + 0.0000001;
}

QString kxMiktarSiniriMetni()
{
    return QStringLiteral("Miktar 0 ile 99.999 arasında olmalıdır !");
}

QString kxFiyatSiniriMetni(const QString &ad)
{
    return ad + QStringLiteral(" 0 ile 9.999.999,99₺ arasında olmalıdır !");
}
