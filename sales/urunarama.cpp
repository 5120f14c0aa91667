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

QString kxOnSuzgecKacis(const QString &metin)
{
    // The engine's own LIKE folds ASCII letters only: every other letter, and i/I whose Turkish
    // partners are not ASCII, becomes "any one character". What this finds is a superset of the
    // Turkish case-insensitive match, never less.
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        if (c.unicode() >= 0x80 || c == QLatin1Char('i') || c == QLatin1Char('I'))
            sonuc += QLatin1Char('_');
        else
            sonuc += kxLikeKacis(QString(c));
    }
    return sonuc;
}

QString kxIcerirKosulu(const QString &sutun, const QString &tamParametre, const QString &onParametre)
{
    const QString tam = QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(sutun, tamParametre);
    if (onParametre.isEmpty())
        return tam;
    return QStringLiteral("%1 LIKE %2 ESCAPE '\\' AND ").arg(sutun, onParametre) + tam;
}

UrunAramaSorgusu kxUrunAramaSorgusu(const QString &metin, bool onSuzgec)
{
    if (metin.isEmpty() || metin.contains(QLatin1Char('*')))
        return {};
    const QStringList kelimeler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (kelimeler.isEmpty())
        return {};

    // Parameters are numbered by first appearance: the cheap patterns (when used) come first.
    UrunAramaSorgusu sorgu;
    if (onSuzgec) {
        for (const QString &k : kelimeler)
            sorgu.degerler.append(QString(QLatin1Char('%') + kxOnSuzgecKacis(k) + QLatin1Char('%')));
    }
    for (const QString &k : kelimeler)
        sorgu.degerler.append(QString(QLatin1Char('%') + kxLikeKacis(k) + QLatin1Char('%')));

    QStringList gruplar;
    for (const char *sutun : {"Barkodu", "UrunAdi", "Grubu"}) {
        const QString s = QLatin1String(sutun);
        QStringList kosullar;
        if (onSuzgec) {
            for (int i = 0; i < kelimeler.size(); ++i)
                kosullar.append(QStringLiteral("%1 LIKE :o%2 ESCAPE '\\'").arg(s).arg(i));
        }
        for (int i = 0; i < kelimeler.size(); ++i)
            kosullar.append(kxIcerirKosulu(s, QStringLiteral(":k%1").arg(i)));
        gruplar.append(QStringLiteral("( ") + kosullar.join(QStringLiteral(" AND ")) + QStringLiteral(")"));
    }
    // The cap comes before the order: ordering every match of a short word by the Turkish collation is
    // what froze the till. Under the cap the same rows, in the same order (ID breaks a tie of names).
    sorgu.sql =
        QStringLiteral("Select UrunAdi, Fiyati, Grubu, Barkodu, ID from (Select UrunAdi, Fiyati, "
                       "Grubu, Barkodu, ID from tblUrunler Where 1=1 And (") +
        gruplar.join(QStringLiteral(" OR ")) +
        QStringLiteral(") LIMIT %1) a Order By UrunAdi COLLATE TURKCE, ID").arg(kxAramaListesiSiniri + 1);
    return sorgu;
}
