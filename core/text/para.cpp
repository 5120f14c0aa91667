#include "core/text/para.h"

#include "core/text/bicim.h"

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

namespace {

// Beyond this a double carries no kuruş digits, and the count could overflow.
constexpr double kxSayilabilir = 1e13;

// Halves away from zero: a / b for b > 0, with a product of two 64-bit counts in a.
qint64 yuvarlaBol(__int128 a, qint64 b)
{
    const __int128 yarim = b / 2;
    return qint64(a >= 0 ? (a + yarim) / b : -((-a + yarim) / b));
}

} // namespace

std::optional<KxKurus> KxKurus::liradan(double lira)
{
    if (!std::isfinite(lira) || std::fabs(lira) >= kxSayilabilir)
        return std::nullopt;
    // kxKurusaYuvarla rounds on the decimal digits; the result is then an exact count of kuruş.
    return KxKurus(qint64(std::llround(kxKurusaYuvarla(lira) * 100.0)));
}

KxKurus KxKurus::liradanYaDaSifir(double lira)
{
    return liradan(lira).value_or(KxKurus());
}

std::optional<KxKurus> KxKurus::metindenOku(const QString &metin)
{
    double d = 0;
    if (!kxYazilanSayiOku(metin, &d))
        return std::nullopt;
    const QString t = metin.trimmed();
    const qsizetype ayirac = qMax(t.indexOf(QLatin1Char(',')), t.indexOf(QLatin1Char('.')));
    if (ayirac >= 0 && t.size() - ayirac - 1 > 2)
        return std::nullopt;
    return liradan(d);
}

QString KxKurus::noktaliMetin() const
{
    const qint64 mutlak = m_kurus < 0 ? -m_kurus : m_kurus;
    return (m_kurus < 0 ? QStringLiteral("-") : QString()) + QString::number(mutlak / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(mutlak % 100, 2, 10, QLatin1Char('0'));
}

QString KxKurus::bicimli() const
{
    return kxSayiBicimle(lira(), kxParaFormati);
}

std::optional<KxMiktar> KxMiktar::sayidan(double miktar)
{
    if (!std::isfinite(miktar) || std::fabs(miktar) >= kxSayilabilir)
        return std::nullopt;
    // Nine decimals written out drop the binary noise before the rounding, as for kuruş.
    const QString metin = QString::number(std::fabs(miktar), 'f', 9);
    const qsizetype nokta = metin.indexOf(QLatin1Char('.'));
    qint64 binde = metin.left(nokta).toLongLong() * 1000 + metin.mid(nokta + 1, 3).toLongLong();
    if (metin.at(nokta + 4) >= QLatin1Char('5'))
        ++binde;
    return KxMiktar(miktar < 0 ? -binde : binde);
}

KxMiktar KxMiktar::sayidanYaDaSifir(double miktar)
{
    return sayidan(miktar).value_or(KxMiktar());
}

QString KxMiktar::bicimli() const
{
    return kxSayiBicimle(sayi(), kxMiktarFormati);
}

bool kxMiktarGecerli(KxMiktar miktar)
{
    return miktar >= KxMiktar() && miktar <= kxAzamiMiktarBinde;
}

bool kxFiyatGecerli(KxKurus fiyat)
{
    return fiyat >= KxKurus() && fiyat <= kxAzamiFiyatKurus;
}

KxKurus kxSatirTutari(KxKurus fiyat, KxMiktar miktar)
{
    return KxKurus::kurustan(yuvarlaBol(__int128(fiyat.kurus()) * miktar.binde(), 1000));
}

KxKurus kxYuzdesi(KxKurus tutar, qint64 yuzdeYuzde)
{
    return KxKurus::kurustan(yuvarlaBol(__int128(tutar.kurus()) * yuzdeYuzde, 10000));
}
