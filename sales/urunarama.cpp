#include "sales/urunarama.h"

#include <QStringList>

QString kxLikeKacis(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            sonuc += QLatin1Char('\\');
        sonuc += c;
    }
    return sonuc;
}

UrunAramaSorgusu kxUrunAramaSorgusu(const QString &metin)
{
    if (metin.isEmpty() || metin.contains(QLatin1Char('*')))
        return {};
    const QStringList kelimeler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (kelimeler.isEmpty())
        return {};

    UrunAramaSorgusu sorgu;
    for (const QString &k : kelimeler)
        sorgu.degerler.append(QString(QLatin1Char('%') + kxLikeKacis(k) + QLatin1Char('%')));

    QStringList gruplar;
    for (const char *sutun : {"Barkodu", "UrunAdi", "Grubu"}) {
        QStringList kosullar;
        for (int i = 0; i < kelimeler.size(); ++i)
            kosullar.append(QStringLiteral("UPPER(%1) LIKE UPPER(:k%2) ESCAPE '\\'").arg(QLatin1String(sutun)).arg(i));
        gruplar.append(QStringLiteral("( ") + kosullar.join(QStringLiteral(" AND ")) + QStringLiteral(")"));
    }
    sorgu.sql = QStringLiteral("Select UrunAdi, Fiyati, Grubu, Barkodu, ID from tblUrunler Where 1=1 And (") +
                gruplar.join(QStringLiteral(" OR ")) + QStringLiteral(") Order By UrunAdi COLLATE TURKCE");
    return sorgu;
}
