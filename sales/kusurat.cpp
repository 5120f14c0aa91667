/*
 * Builds the rounding-discount menu from a basket sum in kuruş. Each candidate is the discount
 * that brings the sum down to a round figure, and duplicates are dropped in first-seen order.
 */
#include "sales/kusurat.h"

QList<KusuratOgesi> kxKusuratOgeleri(KxKurus sepetToplami)
{
    // Example: 1237,75 gives i 1237 and f 75, so the candidates are 0, 0,25, 0,75, then 2,75 (mod
    // 5), 7,75 (mod 10 and 30), 37,75 (mod 50 and 100) and 237,75 (mod 500 and 1000).
    const qint64 a = sepetToplami.kurus();
    const qint64 i = a / 100; // whole lira
    const qint64 f = a - i * 100;
    QList<qint64> adaylar{0};
    if (f > 50)
        adaylar.append(f - 50);
    if (f > 0)
        adaylar.append(f);
    for (qint64 m : {5, 10, 30, 50, 100, 500, 1000, 3000, 5000, 10000, 15000, 20000, 50000}) {
        const qint64 r = i % m;
        // Here r equals i when the modulus is above the whole lira, which would discount
        // everything, so that modulus is skipped; a sum under one lira gets none of these.
        if (r < i)
            adaylar.append(r * 100 + f);
    }

    // One item per amount: two moduli that give the same discount are one item.
    QList<KusuratOgesi> sonuc;
    QList<qint64> eklenen;
    for (qint64 t : std::as_const(adaylar)) {
        if (!eklenen.contains(t)) {
            eklenen.append(t);
            sonuc.append({KxKurus::kurustan(t)});
        }
    }
    sonuc.append({std::nullopt});
    return sonuc;
}

QString kxKusuratBasligi(const KusuratOgesi &oge)
{
    if (oge.tutarGirMi())
        return QStringLiteral("TUTAR GİR");
    return QLatin1Char('"') + oge.tutar->bicimli() + QStringLiteral("\" Tutarında İndirim Yap");
}

QString kxIndirimButonBasligi(KxKurus indirim)
{
    if (indirim <= KxKurus())
        return {};
    return QStringLiteral("İsk.") + indirim.bicimli();
}
