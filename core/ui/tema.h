#pragma once

#include "core/base/temarenkleri.h"

#include <QString>

#include <cstddef>
#include <string_view>

class QAbstractItemView;

// The program's look in one place: the colours of core/base/temarenkleri.h, written into style sheets,
// and the style sheets several windows share. Windows write no colour of their own, so the look changes
// there alone.
//
// A style sheet names a colour as "@koyuMavi": KxTema::stil(u"QLabel { color: @koyuMavi; }"). A name
// the theme does not hold stops the build.
namespace KxTema {

// A style sheet written with "@name" for its colours; only names the theme holds build.
class Sablon
{
public:
    template <std::size_t N> consteval Sablon(const char16_t (&metin)[N]) : m_metin(metin, N - 1)
    {
        for (std::size_t i = 0; i < m_metin.size(); ++i) {
            if (m_metin[i] != u'@')
                continue;
            const std::u16string_view ad = detay::adOku(m_metin, i + 1);
            if (!detay::bul(ad))
                detay::temadaOlmayanRenkAdi();
            i += ad.size();
        }
    }
    constexpr std::u16string_view metin() const { return m_metin; }

private:
    std::u16string_view m_metin;
};

// A colour as a style sheet writes it: "#rrggbb", or "rgba(r, g, b, a)" when it lets the ground show.
QString css(const QColor &renk);

// The style sheet with each "@name" replaced by its colour.
QString stil(Sablon sablon);

// Style sheets several windows share. `secici` may list several selectors ("QComboBox, QDateTimeEdit");
// `ek` adds declarations of the window's own to the main rule.

// The section headers of a grid.
QString izgaraBasligi(Sablon ek);
// A record list and its headers: cream rows in between, a grey-green choice that keeps its colour while
// another control has the focus.
void listeyiBoya(QAbstractItemView *tablo, Sablon tabloEk, Sablon baslikEk);
// The till's basket: yellow rows in between.
QString sepetTablosu(Sablon ek);
// An input box with a light border, and the thicker bright-blue one while it has the focus.
QString girisKutusu(Sablon secici, Sablon ek);
// The bright-blue border a box has while it has the focus.
QString odakKenari(Sablon secici);
// A drop-down's button without a frame, with the program's arrow.
QString acilirOk(Sablon secici, int dugmeGenisligi, int okBoyu);
// A drop-down's button set off by a line, with the program's arrow.
QString ayracliAcilirOk(Sablon secici, int dugmeGenisligi);
// A touch menu: large letters and rows far apart; `simgeli` moves the pictures in from the edge.
QString menu(int yaziPiksel, QStringView dolgu, bool simgeli = false);
// White buttons with dark-blue bold letters, lit under the pointer.
QString beyazDugme(Sablon secici, Sablon ek);
// The dark-blue to steel-blue strip atop the back-office windows (object name "pnlUst") and its
// see-through white-lettered buttons.
QString ustSerit();

} // namespace KxTema
