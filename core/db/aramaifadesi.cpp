#include "core/db/aramaifadesi.h"

#include <QStringList>

bool kxSunucuTrigramiVar(const QString &metin)
{
    int ardisik = 0;
    for (const QChar c : metin) {
        ardisik = c.isLetterOrNumber() ? ardisik + 1 : 0;
        if (ardisik >= 3)
            return true;
    }
    return false;
}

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
    // Turkish case-insensitive match, never less. The wildcards and the escape character become "any
    // one character" too, so the pattern needs no ESCAPE clause, which costs the engine time on every row.
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        // "_" stands for one character: the second half of a character beyond the first plane adds none.
        if (c.isLowSurrogate())
            continue;
        const bool genis = c.unicode() >= 0x80 || c == QLatin1Char('i') || c == QLatin1Char('I') ||
                           c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\');
        sonuc += genis ? QLatin1Char('_') : c;
    }
    return sonuc;
}

QString kxIcerirKosulu(const QString &sutun, const QString &tamParametre, const QString &onParametre)
{
    const QString tam = QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(sutun, tamParametre);
    if (onParametre.isEmpty())
        return tam;
    return QStringLiteral("%1 LIKE %2 AND ").arg(sutun, onParametre) + tam;
}

namespace {

// Letters of the four-way Turkish i: the text index folds case the Unicode way (I to i, İ and ı kept),
// so a typed i stands for an indexed i or İ, a typed ı for an indexed ı or i (from I).
QStringList iHarfleri(QChar c)
{
    switch (c.unicode()) {
    case u'i':
    case 0x0130: // İ
        return {QStringLiteral("i"), QString(QChar(0x0130))};
    case u'I':
    case 0x0131: // ı
        return {QString(QChar(0x0131)), QStringLiteral("i")};
    default:
        return {};
    }
}

// Letters the index and the Turkish upper case agree on: ASCII (i/I aside) and the other Turkish letters.
bool duzHarf(QChar c)
{
    static const QString turkce = QStringLiteral("çğöşüÇĞÖŞÜ");
    return c.unicode() < 0x80 || turkce.contains(c);
}

QString ifade(const QString &parca)
{
    QString s = parca;
    return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A piece of three letters or more, as one phrase or the phrases of its i-letter readings.
QString parcaIfadesi(const QString &parca)
{
    QStringList okumalar{QString()};
    for (const QChar c : parca) {
        const QStringList secenek = iHarfleri(c);
        if (secenek.isEmpty()) {
            for (QString &o : okumalar)
                o += c;
            continue;
        }
        QStringList yeni;
        for (const QString &o : std::as_const(okumalar)) {
            for (const QString &h : secenek)
                yeni << o + h;
        }
        okumalar = yeni;
    }
    if (okumalar.size() == 1)
        return ifade(okumalar.constFirst());
    QStringList ifadeler;
    for (const QString &o : std::as_const(okumalar))
        ifadeler << ifade(o);
    return QStringLiteral("(") + ifadeler.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

void parcaEkle(QStringList &parcalar, const QString &parca, int iSayisi)
{
    constexpr int kEnFazlaIHarfi = 4; // 16 readings; beyond that the i-letters only split the piece
    if (iSayisi <= kEnFazlaIHarfi) {
        if (parca.size() >= 3)
            parcalar << parcaIfadesi(parca);
        return;
    }
    QString duz;
    for (const QChar c : parca) {
        if (iHarfleri(c).isEmpty()) {
            duz += c;
            continue;
        }
        parcaEkle(parcalar, duz, 0);
        duz.clear();
    }
    parcaEkle(parcalar, duz, 0);
}

} // namespace

QString kxAramaIndeksiIfadesi(const QString &metin)
{
    QStringList parcalar;
    QString parca;
    int iSayisi = 0;
    for (const QChar c : metin) {
        if (duzHarf(c) || !iHarfleri(c).isEmpty()) {
            parca += c;
            iSayisi += !iHarfleri(c).isEmpty();
            continue;
        }
        parcaEkle(parcalar, parca, iSayisi);
        parca.clear();
        iSayisi = 0;
    }
    parcaEkle(parcalar, parca, iSayisi);
    return parcalar.join(QStringLiteral(" AND "));
}
