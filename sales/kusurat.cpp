#include "sales/kusurat.h"

#include "core/text/bicim.h"

#include <cmath>

qint64 kxOnBindeBir(double lira)
{
    return qint64(std::nearbyint(lira * 10000.0));
}

QList<qint64> kxKusuratTutarlari(double sepetToplami)
{
    const qint64 a = kxOnBindeBir(sepetToplami);
    const qint64 i = a / 10000;
    const qint64 f = a - i * 10000;
    QList<qint64> adaylar{0};
    if (f > 5000)
        adaylar.append(f - 5000);
    if (f > 0)
        adaylar.append(f);
    for (qint64 m : {5, 10, 30, 50, 100, 500, 1000, 3000, 5000, 10000, 15000, 20000, 50000}) {
        const qint64 r = i % m;
        if (r < i)
            adaylar.append(r * 10000 + f);
    }
    adaylar.append(kxTutarGir);

    // One item per caption: two amounts that show alike are one item.
    QList<qint64> sonuc;
    QStringList basliklar;
    for (qint64 t : std::as_const(adaylar)) {
        const QString b = kxKusuratBasligi(t);
        if (!basliklar.contains(b)) {
            basliklar.append(b);
            sonuc.append(t);
        }
    }
    return sonuc;
}

QString kxKusuratBasligi(qint64 tutar)
{
    if (tutar == kxTutarGir)
        return QStringLiteral("TUTAR GİR");
    const double lira = std::round(double(tutar) / 10000.0 * 100.0) / 100.0;
    return QLatin1Char('"') + kxSayiBicimle(lira, kxParaFormati) + QStringLiteral("\" Tutarında İndirim Yap");
}

QString kxIndirimButonBasligi(double indirim)
{
    if (indirim <= 0)
        return {};
    return QStringLiteral("İsk.") + kxSayiBicimle(indirim, kxParaFormati);
}

bool kxGirilenTutardanIndirim(double sepetToplami, double girilen, double *indirim)
{
    const qint64 s = kxOnBindeBir(sepetToplami);
    const qint64 e = kxOnBindeBir(girilen);
    // A total above the subtotal would be a negative discount: a surcharge the till does not give.
    if (e >= s || e < 0)
        return false;
    *indirim = double(s - e) / 10000.0;
    return true;
}
