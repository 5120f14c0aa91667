/*
 * Turns "@name" colour templates into Qt style sheets and builds from them the style sheets
 * several windows share. stil walks a template once, copying the text between markers and putting
 * css() of the named colour in place of each marker. The shared builders concatenate several stil
 * results, placing the window's own declarations (ek) inside the main rule before the closing
 * brace is added. listeyiBoya applies its sheet straight to the view and also adjusts the view's
 * palette.
 */
#include "core/ui/tema.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QStringList>

namespace KxTema {

namespace {

// Each of the selectors with the ending: "QComboBox, QDateTimeEdit" + ":focus".
QString hepsine(Sablon secici, QStringView son)
{
    // Each selector is trimmed and gets the ending on its own. Appending the ending once to the
    // whole list would reach only the last selector.
    QStringList parcalar;
    for (QStringView s : QStringView(secici.metin()).split(u','))
        parcalar << s.trimmed().toString() + son;
    return parcalar.join(QStringLiteral(", "));
}

} // namespace

QString css(const QColor &renk)
{
    // An opaque colour gives the short "#rrggbb" name. Otherwise all four channels are written as
    // integers, so alpha 128 gives "rgba(r, g, b, 128)".
    if (renk.alpha() == 255)
        return renk.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(renk.red())
        .arg(renk.green())
        .arg(renk.blue())
        .arg(renk.alpha());
}

QString stil(Sablon sablon)
{
    const std::u16string_view metin = sablon.metin();
    QString sonuc;
    sonuc.reserve(qsizetype(metin.size()) + 16);
    std::size_t i = 0;
    while (i < metin.size()) {
        // Each pass copies the text up to the next "@", appends the colour of the name after it,
        // and resumes just past that name. With no marker left, the rest is copied and the loop
        // ends. For "color: @koyuMavi;", i moves from the "@" by 1 + 8 characters to the ";".
        const std::size_t isaret = metin.find(u'@', i);
        if (isaret == std::u16string_view::npos) {
            sonuc += QStringView(metin.substr(i));
            break;
        }
        sonuc += QStringView(metin.substr(i, isaret - i));
        const std::u16string_view ad = detay::adOku(metin, isaret + 1);
        // The build has checked every name; bul() cannot miss here.
        sonuc += css(detay::bul(ad)->renk);
        i = isaret + 1 + ad.size();
    }
    return sonuc;
}

QString izgaraBasligi(Sablon ek)
{
    // The window's declarations sit between the colours and the borders. Within one rule the later
    // declaration wins, so these border lines override any border given in ek.
    return stil(u"QHeaderView::section { background: @baslikZemini; color: @koyuMavi; ") + stil(ek) +
           stil(u" border: none; border-right: 1px solid @cizgi; border-bottom: 1px solid @cizgi; }");
}

void listeyiBoya(QAbstractItemView *tablo, Sablon tabloEk, Sablon baslikEk)
{
    // tabloEk goes inside the QTableView rule before its closing brace. The header rule follows as
    // a separate rule in the same sheet.
    tablo->setStyleSheet(stil(u"QTableView { alternate-background-color: @listeAraSatiri; background: white;"
                              u" gridline-color: @listeIzgarasi; selection-background-color: @listeSecimi;"
                              u" selection-color: black; ") +
                         stil(tabloEk) + QStringLiteral(" }") + izgaraBasligi(baslikEk));
    // The choice keeps its colour while another control has the focus.
    QPalette renkler = tablo->palette();
    // The active highlight comes from the sheet's selection colour; only the inactive group is set
    // here.
    renkler.setColor(QPalette::Inactive, QPalette::Highlight, renk(u"listeSecimi"));
    renkler.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    tablo->setPalette(renkler);
}

QString sepetTablosu(Sablon ek)
{
    return stil(u"QTableView { alternate-background-color: @sepetAraSatiri; background: white;"
                u" gridline-color: @sepetIzgarasi; ") +
           stil(ek) + QStringLiteral(" }");
}

QString odakKenari(Sablon secici)
{
    return hepsine(secici, u":focus") + stil(u" { border: 2px solid @parlakMavi; }");
}

QString girisKutusu(Sablon secici, Sablon ek)
{
    // The main rule can use the selector list as written. The focus rule goes through hepsine so
    // that every selector gets its own ":focus".
    return stil(secici) + stil(u" { border: 1px solid @kenar; border-radius: 4px; ") + stil(ek) +
           QStringLiteral(" }") + odakKenari(secici);
}

QString acilirOk(Sablon secici, int dugmeGenisligi, int okBoyu)
{
    return hepsine(secici, u"::drop-down") +
           QStringLiteral(" { subcontrol-origin: padding; subcontrol-position: center right; width: %1px;"
                          " border: none; }")
               .arg(dugmeGenisligi) +
           hepsine(secici, u"::down-arrow") +
           QStringLiteral(" { image: url(:/img64/38-asagi-ok.svg); width: %1px; height: %1px; }").arg(okBoyu);
}

QString ayracliAcilirOk(Sablon secici, int dugmeGenisligi)
{
    return hepsine(secici, u"::drop-down") +
           stil(u" { width: %1px; border-left: 1px solid @kenar; }").arg(dugmeGenisligi) +
           hepsine(secici, u"::down-arrow") +
           QStringLiteral(" { image: url(:/img64/38-asagi-ok.svg); width: 16px; height: 16px; }");
}

QString menu(int yaziPiksel, QStringView dolgu, bool simgeli)
{
    QString s =
        QStringLiteral("QMenu { font-size: %1px; } QMenu::item { padding: %2; }").arg(yaziPiksel).arg(dolgu);
    if (simgeli)
        s += QStringLiteral("QMenu::icon { padding-left: 10px; }");
    return s;
}

QString beyazDugme(Sablon secici, Sablon ek)
{
    return stil(secici) +
           stil(u" { font-weight: bold; color: @koyuMavi; background: white; border: 1px solid @kenar;"
                u" border-radius: 6px; ") +
           stil(ek) + QStringLiteral(" }") + hepsine(secici, u":hover") +
           stil(u" { background: @uzerindeZemin; }");
}

QString ustSerit()
{
    return stil(u"#pnlUst { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 @koyuMavi,"
                u" stop:1 @celikMavi); }"
                u"QToolButton { color: white; background: transparent; border: 1px solid transparent;"
                u" border-radius: 6px; font-size: 14px; font-weight: bold; padding: 4px; }"
                u"QToolButton:hover { border-color: @beyazGuclu; }"
                u"QToolButton:pressed, QToolButton:checked { background: @parlakMaviSaydam; }"
                u"QToolButton::menu-button { width: 22px; border-left: 1px solid @beyazOrta; }");
}

} // namespace KxTema
