/*
 * Replaces each hex colour in a <style> rule whose class names a theme colour with that theme
 * colour, copying the rest of the text unchanged.
 */
#include "core/base/temarenkleri.h"

#include <QRegularExpression>
#include <QString>

namespace KxTema {

QByteArray svgyeUygula(const QByteArray &svg)
{
    static const QRegularExpression stilOgesi(QStringLiteral("(<style\\b[^>]*>)(.*?)(</style>)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kural(QStringLiteral("\\.([A-Za-z0-9]+)\\s*\\{([^}]*)\\}"));
    static const QRegularExpression renkDegeri(QStringLiteral("#[0-9a-fA-F]{3,8}\\b"));

    const QString metin = QString::fromUtf8(svg);
    // Without a style element the input bytes come back untouched.
    if (!metin.contains(QLatin1String("<style")))
        return svg;
    QString sonuc;
    qsizetype kalan = 0;
    for (const QRegularExpressionMatch &oge : stilOgesi.globalMatch(metin)) {
        sonuc += QStringView(metin).mid(kalan, oge.capturedStart(2) - kalan);
        const QString stil = oge.captured(2);
        qsizetype stilKalan = 0;
        for (const QRegularExpressionMatch &k : kural.globalMatch(stil)) {
            const Renk *r = detay::bul(k.captured(1).toStdU16String());
            if (!r) {
                qWarning("An SVG picture names the colour %s, which the theme does not hold",
                         qPrintable(k.captured(1)));
                // The unknown rule is left as written: stilKalan stays where it is, so the rule's
                // text is copied with the next piece.
                continue;
            }
            sonuc += QStringView(stil).mid(stilKalan, k.capturedStart(2) - stilKalan);
            // Written as #rrggbb, so the theme colour's alpha is dropped.
            sonuc += k.captured(2).replace(renkDegeri, r->renk.name(QColor::HexRgb));
            stilKalan = k.capturedEnd(2);
        }
        sonuc += QStringView(stil).mid(stilKalan);
        // Resuming at the closing tag copies it with the text that follows.
        kalan = oge.capturedStart(3);
    }
    sonuc += QStringView(metin).mid(kalan);
    return sonuc.toUtf8();
}

} // namespace KxTema
