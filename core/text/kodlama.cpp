/*
 * Scrambles text reversibly. kxKodla swaps each character in the table for its bracketed token,
 * then shifts every code unit down by 16. kxKodCoz shifts back first and only then restores the
 * tokens, because the tokens are matched in their unshifted form.
 */
#include "core/text/kodlama.h"

#include <array>
#include <utility>

namespace {

using Cift = std::pair<char16_t, const char *>;

constexpr std::array<Cift, 32> tablo{{
    {u'!', "[UNLM]"},    {u'?', "[SRISRT]"}, {u'/', "[SLS]"},     {u'\\', "[TSLS]"},   {u'+', "[ART]"},
    {u'-', "[EKS]"},     {u'&', "[GZLVE]"},  {u'%', "[YZD]"},     {u'^', "[SAPKA]"},   {u'=', "[EST]"},
    {u'*', "[YLDZ]"},    {u'_', "[ALTTR]"},  {u'#', "[DYZ]"},     {u'.', "[NKT]"},     {u',', "[VRGL]"},
    {u';', "[NKTVRGL]"}, {u':', "[NKTUST]"}, {u'\'', "[TKTRNK]"}, {u'"', "[CFTTRNK]"}, {u'Ğ', "[TRK1]"},
    {u'Ü', "[TRK2]"},    {u'Ş', "[TRK3]"},   {u'İ', "[TRK4]"},    {u'Ö', "[TRK5]"},    {u'Ç', "[TRK6]"},
    {u'ğ', "[TRK7]"},    {u'ü', "[TRK8]"},   {u'ş', "[TRK9]"},    {u'ö', "[TRX1]"},    {u'ç', "[TRX2]"},
    {u'0', "[TRX3]"},    {u'ı', "[TRK0]"},
}};

QString kaydir(QString metin, int fark)
{
    // Wraps modulo 65536: 'A' (0x41) moves to '1' (0x31), and a code unit below 16 wraps to the
    // top of the range.
    for (QChar &c : metin)
        c = QChar(static_cast<char16_t>((c.unicode() + fark) & 0xFFFF));
    return metin;
}

} // namespace

QString kxKodla(const QString &metin)
{
    if (metin.isEmpty())
        return {};
    QString sonuc = metin;
    // Tokens go in in table order; '0' is the next-to-last row, so no token inserted before it
    // contains a zero.
    for (const auto &[karakter, jeton] : tablo)
        sonuc.replace(QChar(karakter), QLatin1String(jeton));
    return kaydir(sonuc, -16);
}

QString kxKodCoz(const QString &metin)
{
    if (metin.isEmpty())
        return {};
    QString sonuc = kaydir(metin, 16);
    // Rows 1 to 28 first, then "ı", "ö", "ç" and "0": "[TRX3]" must not be undone before "[TRX1]".
    static constexpr std::array<int, 32> sira{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31, 28, 29, 30};
    for (int i : sira)
        sonuc.replace(QLatin1String(tablo[i].second), QString(QChar(tablo[i].first)));
    return sonuc;
}
