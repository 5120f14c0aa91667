/*
 * Converts whole texts to Turkish upper or lower case by swapping the dotted and dotless i pairs
 * first and letting QString's case mapping do the rest, and compares texts in Turkish order on
 * their upper-case forms.
 */
#include "core/text/turkceharf.h"

#include <QCollator>
#include <QLocale>

QString kxTurkceBuyukHarfeCevir(const QString &metin)
{
    QString s = metin;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ı'), QChar(u'I'));
    return s.toUpper();
}

QString kxTurkceKucukHarfeCevir(const QString &metin)
{
    QString s = metin;
    s.replace(QChar(u'I'), QChar(u'ı'));
    s.replace(QChar(u'İ'), QChar(u'i'));
    return s.toLower();
}

int kxTurkceKarsilastir(const QString &a, const QString &b)
{
    // One collator per thread, built on first use.
    thread_local const QCollator harmanlayici = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Folding first makes i/İ and ı/I equal whatever the collator's own case rules say.
    const int r = harmanlayici.compare(kxTurkceBuyukHarfeCevir(a), kxTurkceBuyukHarfeCevir(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
