#pragma once

#include <QString>
#include <QStringList>

// Search conditions for product texts, shared by the till's search and the product cards' find panel.
// What the user typed only ever reaches the database as bound values.

// The text index's expression for "holds this text" (the index's own MATCH syntax, bound as a value):
// its pieces of three letters or more, each letter i read every way the Turkish case allows; what it
// finds is a superset of the rows whose column holds the text, letter case ignored. Empty when the text
// has no such piece (the index cannot narrow it).
QString kxAramaIndeksiIfadesi(const QString &metin);

// The server's trigram indexes narrow a pattern of this text: it has three letters or digits in a row
// (the indexes make their trigrams of those). Without, the index would list every row.
bool kxSunucuTrigramiVar(const QString &metin);

// A LIKE pattern that finds the text itself: "\" escapes "%", "_" and itself (used with ESCAPE '\').
QString kxLikeKacis(const QString &metin);
// The cheap pattern of a text for the embedded engine's own ASCII-folding LIKE, used without ESCAPE:
// it can only let more rows through than the Turkish comparison, never fewer, and costs far less.
QString kxOnSuzgecKacis(const QString &metin);
// "column contains the pattern, Turkish letter case ignored", optionally behind the cheap pattern.
QString kxIcerirKosulu(const QString &sutun, const QString &tamParametre,
                       const QString &onParametre = QString());

// The columns the text index (and the server's trigram indexes) hold.
inline const QStringList &kxAramaIndeksiSutunlari()
{
    static const QStringList sutunlar{QStringLiteral("Barkodu"), QStringLiteral("UrunAdi"),
                                      QStringLiteral("Grubu")};
    return sutunlar;
}
