#pragma once

#include <QByteArray>
#include <QColor>

#include <cstddef>
#include <string_view>

// Every colour the program paints, named by what it colours: the windows' (through core/ui/tema.h) and
// the theme colours a picture of the picture lists shows. Nothing else writes a colour of its own, so
// the look changes here alone. It sits below the windows because the picture lists take it too.
//
// Code takes a colour by name, KxTema::renk(u"koyuMavi"); a name the theme does not hold stops the
// build.
namespace KxTema {

struct Renk
{
    std::u16string_view ad;
    QColor renk;
};

inline constexpr Renk renkler[] = {
    // The four theme colours.
    {u"koyuMavi", {25, 61, 82}},
    {u"parlakMavi", {6, 169, 227}},
    {u"kirmiziTuruncu", {255, 60, 0}},
    {u"celikMavi", {83, 131, 166}},

    // Surfaces and lines the back-office windows share.
    {u"baslikZemini", {232, 237, 241}},  // grid headers, information strips
    {u"panelZemini", {244, 246, 248}},   // side panels, the picture frame, light buttons
    {u"uzerindeZemin", {238, 244, 248}}, // a white button under the pointer
    {u"basiliZemin", {220, 228, 234}},   // a light button pressed
    {u"cizgi", {207, 216, 223}},         // grid and panel lines
    {u"kenar", {184, 196, 206}},         // input boxes and white buttons
    {u"koyuKenar", {159, 179, 193}},     // the till's sign-in panel and payment buttons
    {u"inceCizgi", {213, 219, 224}},     // hairlines: the message window, product tiles
    {u"silmeYazisi", {198, 40, 40}},     // actions that take something away
    {u"kirmizi", {255, 0, 0}},
    {u"yesil", {0, 128, 0}},

    // White letting a coloured ground show through, strongest first.
    {u"beyazGuclu", {255, 255, 255, 90}},      // separators and borders on coloured buttons
    {u"beyazOrta", {255, 255, 255, 70}},       // a see-through button's border, and the button pressed
    {u"beyazHafif", {255, 255, 255, 28}},      // a see-through button
    {u"beyazSoluk", {255, 255, 255, 22}},      // the halo behind the download mark
    {u"parlakMaviSaydam", {6, 169, 227, 150}}, // a strip button pressed or switched on

    // Coloured touch buttons.
    {u"dugmePasif", {201, 209, 216}},
    {u"dugmePasifYazisi", {238, 241, 244}},
    {u"kaydetYesili", {46, 158, 79}},
    {u"vazgecGrisi", {120, 144, 156}},

    // Record lists.
    {u"listeAraSatiri", {255, 248, 198}},
    {u"listeIzgarasi", {221, 227, 232}},
    {u"listeSecimi", {146, 199, 199}},
    {u"filtreOku", {143, 163, 179}}, // the arrow of a column without a filter
    {u"altBilgiZemini", {236, 240, 244}},
    {u"altBilgiCizgisi", {200, 206, 212}},
    {u"aciklamaYazisi", {90, 100, 112}},

    // The till.
    {u"sepetAraSatiri", {255, 255, 191}},
    {u"sepetIzgarasi", {217, 222, 227}},
    {u"girisSayfasiUst", {31, 74, 99}},
    {u"girisSayfasiAlt", {16, 38, 52}},
    {u"girisPaneliAlt", {228, 237, 243}},
    {u"girisAraciUzerinde", {221, 232, 239}},
    {u"girisDugmesi", {46, 125, 50}},
    {u"girisDugmesiUzerinde", {56, 142, 60}},
    {u"girisDugmesiPasif", {158, 158, 158}},
    {u"durumYazisi", {85, 85, 85}},
    {u"logoZemini", {245, 247, 250}},
    {u"aciklamaKutusu", {250, 250, 210}},
    {u"aciklamaKutusuKenari", {201, 201, 143}},
    {u"barkodKutusu", {255, 255, 0}},
    {u"barkodKutusuKenari", {200, 180, 0}},
    {u"barkodYazisi", {26, 26, 26}},
    {u"nakit", {46, 125, 50}},
    {u"nakitKenari", {27, 94, 32}},
    {u"krediKarti", {21, 101, 192}},
    {u"krediKartiKenari", {13, 71, 161}},
    {u"digerOdeme", {106, 27, 154}},
    {u"digerOdemeKenari", {74, 20, 140}},
    {u"beklemede", {239, 108, 0}},
    {u"beklemedeKenari", {230, 81, 0}},
    {u"musteriToplamYazisi", {254, 77, 24}},
    {u"musteriToplamZemini", {240, 255, 183}},
    {u"karoHarfZemini", {232, 241, 247}}, // a tile without a picture
    {u"karoHarfi", {122, 156, 180}},
    {u"karoGrupYazisi", {240, 202, 166}},
    {u"karoKaydirma", {25, 61, 82, 190}},
    {u"karoKaydirmaBasili", {6, 169, 227, 220}},
    {u"yediSegmentZemini", {20, 24, 28}},
    {u"yediSegment", {255, 221, 0}},

    // The keypad.
    {u"tusTakimiZemini", {35, 55, 70}},
    {u"tusUst", {76, 112, 138}},
    {u"tusOrta", {55, 86, 109}},
    {u"tusAlt", {42, 68, 88}},
    {u"hazirTusUst", {40, 150, 200}},
    {u"hazirTusAlt", {25, 95, 135}},
    {u"tamamTusUst", {80, 185, 90}},
    {u"tamamTusAlt", {40, 130, 55}},
    {u"tamamTusKenari", {110, 200, 120}},
    {u"tusKutusu", {25, 40, 52}},

    // The on-screen keyboard.
    {u"klavyeZemini", {223, 229, 234}},
    {u"ozelTusKenari", {63, 106, 138}},

    // The multi-column drop-down list.
    {u"acilirAraSatir", {240, 245, 249}},
    {u"acilirSatirCizgisi", {220, 228, 234}},
    {u"acilirSecim", {255, 236, 179}},

    // The balloon.
    {u"balonZemini", {255, 255, 240}},

    // The download window.
    {u"indirmeZemini", {77, 77, 77}},
    {u"indirmeYesili", {131, 163, 0}},
    {u"indirmeOku", {131, 163, 0, 200}},
    {u"indirmePaneliUst", {38, 44, 48}},
    {u"indirmePaneliAlt", {66, 74, 80}},
    {u"indirmeAltYazisi", {200, 210, 215}},
    {u"kopyaSimgesi", {60, 60, 60}},
    {u"ilerlemeZemini", {46, 46, 46}},
    {u"ilerlemeKenari", {30, 30, 30}},

    // The bulk update.
    {u"guncellemeZemini", {255, 140, 26}},
    {u"uyariYazisi", {192, 57, 43}},
    {u"bilgiYazisi", {90, 107, 120}},
    {u"guncelleYazisi", {0, 100, 0}},
    {u"guncelleZemini", {242, 251, 242}},
    {u"guncelleKenari", {46, 139, 87}},
    {u"guncelleUzerinde", {224, 245, 224}},
    {u"guncelleBasili", {200, 236, 200}},

    // The scale export.
    {u"teraziYesili", {46, 139, 87}},
    {u"teraziAltPaneli", {60, 63, 65}},
    {u"teraziDugmesi", {85, 89, 92}},
    {u"teraziDugmesiKenari", {107, 112, 115}},
    {u"teraziDugmesiUzerinde", {101, 105, 108}},
    {u"teraziDugmesiPasif", {154, 158, 161}},
    {u"teraziSecimi", {255, 255, 225}},

    // Report preview and designer.
    {u"raporCubugu", {38, 52, 69}},
    {u"raporCubuguUzerinde", {52, 71, 93}},
    {u"raporCubuguBasili", {27, 38, 51}},
    {u"raporCubuguPasif", {111, 128, 147}},
    {u"raporSecili", {31, 111, 208}},
    {u"raporMasasi", {213, 218, 224}},
    {u"sayfaGolgesi", {0, 0, 0, 90}},
    {u"kagitGolgesi", {0, 0, 0, 40}},
    {u"sorunZemini", {253, 236, 234}},
    {u"sorunYazisi", {138, 28, 28}},
    {u"sorunKenari", {230, 179, 173}},
    {u"raporHataYazisi", {198, 40, 40}}, // what a report could not show, in its place
    {u"kenarKilavuzu", {200, 208, 216}},
    {u"bantZemini", {251, 252, 253}},
    {u"bantIzgarasi", {230, 234, 238}},
    {u"resimYeri", {238, 241, 244}},
    {u"resimYeriYazisi", {122, 134, 146}},
    {u"nesneCercevesi", {160, 180, 200}},
    {u"raporBandi", {46, 125, 107}},
    {u"sayfaBandi", {91, 107, 125}},
    {u"veriBandi", {31, 95, 168}},
    {u"digerBant", {138, 90, 30}},
    {u"bosSablonYazisi", {91, 107, 125}},
};

namespace detay {
// Not constexpr on purpose: reaching it while the build checks a name stops the build there.
void temadaOlmayanRenkAdi();

constexpr bool adHarfi(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
// The name that starts at `bas` in a style sheet, up to the first character that cannot be in a name.
constexpr std::u16string_view adOku(std::u16string_view metin, std::size_t bas)
{
    std::size_t son = bas;
    while (son < metin.size() && adHarfi(metin[son]))
        ++son;
    return metin.substr(bas, son - bas);
}
constexpr const Renk *bul(std::u16string_view ad)
{
    for (const Renk &r : renkler) {
        if (r.ad == ad)
            return &r;
    }
    return nullptr;
}
} // namespace detay

// The colour of that name; only a name the theme holds builds.
consteval QColor renk(std::u16string_view ad)
{
    const Renk *r = detay::bul(ad);
    if (!r)
        detay::temadaOlmayanRenkAdi();
    return r->renk;
}

// An SVG picture with its theme colours as the theme holds them. A picture names a theme colour as a
// class in its <style> element, with the colour it shows without the theme (".koyuMavi { fill: #193d52 }"),
// and gives its parts that class; each colour of such a rule becomes the theme's. The colour is taken
// whole: a picture shows no see-through theme colour. Qt draws a class's stroke only on a part that sets
// no stroke width of its own, so a stroked part takes the class from a group around it.
QByteArray svgyeUygula(const QByteArray &svg);

} // namespace KxTema
