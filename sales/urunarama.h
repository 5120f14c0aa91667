#pragma once

#include <QString>
#include <QVariantList>

// The multi-word product search under the barcode box: a product is listed when its barcode, its name
// or its group contains every typed word, in any letter case. What the user typed only ever reaches
// the database as bound LIKE patterns, with "%", "_" and "\" matching themselves.
struct UrunAramaSorgusu
{
    QString sql;            // empty when there is nothing to search
    QVariantList degerler;  // one pattern per word, by position

    bool bos() const { return sql.isEmpty(); }
    bool operator==(const UrunAramaSorgusu &) const = default;
};

// Nothing to search when the text is empty, contains "*", or holds no word.
UrunAramaSorgusu kxUrunAramaSorgusu(const QString &metin);

// A LIKE pattern that finds the text itself: "\" escapes "%", "_" and itself (used with ESCAPE '\').
QString kxLikeKacis(const QString &metin);
