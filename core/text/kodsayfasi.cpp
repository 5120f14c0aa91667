/*
 * Converts between text and Windows-1254 bytes without a Qt codec. kp1254Karakter maps one byte to
 * its character. kp1254Tablosu inverts that mapping once into a hash that kxAnsiKodla uses for
 * encoding, while kxAnsiKodCoz calls the byte mapping directly.
 */
#include "core/text/kodsayfasi.h"

#include <QHash>

#include <array>

namespace {

// Windows-1254 from 0x80 to 0x9F (0 where the code page has no character); above 0x9F it is Latin-1
// except for the six Turkish letters below.
constexpr std::array<char16_t, 32> kp1254Ust = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char16_t kp1254Karakter(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kp1254Ust[b - 0x80];
    switch (b) {
    case 0xD0:
        return u'Ğ';
    case 0xDD:
        return u'İ';
    case 0xDE:
        return u'Ş';
    case 0xF0:
        return u'ğ';
    case 0xFD:
        return u'ı';
    case 0xFE:
        return u'ş';
    default:
        return b;
    }
}

const QHash<char16_t, char> &kp1254Tablosu()
{
    // Built on first use and kept for the life of the program.
    static const QHash<char16_t, char> tablo = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char16_t c = kp1254Karakter(static_cast<unsigned char>(b));
            // Unassigned bytes are left out, so zero never becomes a key. The Latin-1 characters
            // at the six Turkish slots get no byte and encode as "?".
            if (c != 0)
                t.insert(c, static_cast<char>(b));
        }
        return t;
    }();
    return tablo;
}

} // namespace

QByteArray kxAnsiKodla(const QString &metin)
{
    QByteArray sonuc;
    sonuc.reserve(metin.size());
    const QHash<char16_t, char> &tablo = kp1254Tablosu();
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const char16_t c = metin.at(i).unicode();
        if (c < 0x80) {
            sonuc.append(static_cast<char>(c));
            continue;
        }
        // A character outside the basic plane is one "?" for its two halves.
        if (QChar::isHighSurrogate(c) && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate())
            ++i;
        // A high surrogate is not in the hash, so the whole pair gives one "?"; a lone surrogate
        // also gives "?".
        sonuc.append(tablo.value(c, '?'));
    }
    return sonuc;
}

QString kxAnsiKodCoz(const QByteArray &veri)
{
    QString sonuc;
    sonuc.reserve(veri.size());
    for (const char b : veri) {
        const char16_t c = kp1254Karakter(static_cast<unsigned char>(b));
        // A zero byte decodes to NUL, while a nonzero byte that maps to 0 decodes to U+FFFD.
        sonuc.append(c == 0 && b != 0 ? QChar(QChar::ReplacementCharacter) : QChar(c));
    }
    return sonuc;
}
