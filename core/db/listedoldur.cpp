#include "core/db/listedoldur.h"

#include "core/db/kxsorgu.h"
#include "core/text/metin.h"
#include "core/text/turkceharf.h"

#include <algorithm>

QString kxListeDoldurSql(const QString &tablo, const QString &alan, const QString &filtre)
{
    const bool azalan = alan == QLatin1String("Gun") || alan == QLatin1String("Ay");
    QString sql = QLatin1String("SELECT ") + alan + QLatin1String(" FROM ") + tablo;
    if (!filtre.isEmpty())
        sql += QLatin1String(" WHERE ") + filtre;
    sql += QLatin1String(" GROUP BY ") + alan + QLatin1String(" ORDER BY ") + alan;
    if (azalan)
        sql += QLatin1String(" Desc");
    return sql;
}

void kxListeyeEkle(QStringList &liste, QStringList degerler, const QString &alan, bool bosEkle, bool temizle)
{
    const bool azalan = alan == QLatin1String("Gun") || alan == QLatin1String("Ay");
    // The database compares texts without regard to case; the list does the same, so "nakit" and "Nakit"
    // from an engine that groups them apart still make one item.
    QStringList anahtarlar;
    anahtarlar.reserve(liste.size());
    if (temizle)
        liste.clear();
    for (const QString &oge : std::as_const(liste))
        anahtarlar.append(kxTurkceBuyukHarf(oge));
    auto ekle = [&](const QString &deger) {
        const QString anahtar = kxTurkceBuyukHarf(deger);
        if (anahtarlar.contains(anahtar))
            return;
        anahtarlar.append(anahtar);
        liste.append(deger);
    };
    if (bosEkle && !liste.contains(QString())) {
        liste.prepend(QString());
        anahtarlar.prepend(QString());
    }
    if (alan == QLatin1String("KisiTipi"))
        ekle(QStringLiteral("Şoför"));
    // The engines order text their own way (the embedded one by code point: "Zeytin" before "bakliyat"
    // before "Çay"); the list follows the Turkish alphabet on both.
    if (!azalan)
        std::stable_sort(degerler.begin(), degerler.end(),
                         [](const QString &a, const QString &b) { return kxTurkceKarsilastir(a, b) < 0; });
    for (const QString &deger : std::as_const(degerler))
        ekle(deger);
}

void kxListeDoldur(KxSorgu &sorgu, QStringList &liste, const QString &tablo, const QString &alan,
                   const QString &filtre, bool bosEkle, bool temizle)
{
    sorgu.kapat();
    sorgu.sqlAta(kxListeDoldurSql(tablo, alan, filtre));
    sorgu.ac(); // throws before the list is touched
    QStringList degerler;
    degerler.reserve(sorgu.kayitSayisi());
    for (int i = 0; i < sorgu.kayitSayisi(); ++i)
        degerler.append(sorgu.deger(i, 0).toString());
    sorgu.kapat();
    kxListeyeEkle(liste, degerler, alan, bosEkle, temizle);
}
