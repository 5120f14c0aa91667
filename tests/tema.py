#!/usr/bin/env python3
"""One theme: the program takes every colour from core/base/temarenkleri.h (the windows' style sheets
through core/ui/tema.h). Outside them no source writes a colour of its own: no "#rrggbb", rgb(), rgba(),
hsv() or hsl() and no colour name in a string (a style sheet, an SVG), no QColor built from numbers, no
qRgb() and no named Qt colour but white, black and transparent. A picture of the picture lists that shows
one of the four theme colours takes it from the theme: a class of its <style> element named as the
colour, whose colour is the theme's. One line per fault; none when the rule holds."""
import pathlib
import re
import sys

KLASORLER = ["core", "sales", "products", "records", "forms"]
TEMA = {"core/base/temarenkleri.h", "core/base/temarenkleri.cpp", "core/ui/tema.h", "core/ui/tema.cpp"}
RESIMLER = "resources"
# The four theme colours; pictures draw many colours of their own, but these only from the theme.
ANA_RENKLER = ("koyuMavi", "parlakMavi", "kirmiziTuruncu", "celikMavi")
TEMA_RENGI = re.compile(r'\{u"(\w+)",\s*\{(\d+),\s*(\d+),\s*(\d+)(?:,\s*(\d+))?\}\}')
STIL_OGESI = re.compile(r"<style\b[^>]*>(.*?)</style>", re.DOTALL)
SINIF_KURALI = re.compile(r"\.([A-Za-z0-9]+)\s*\{([^}]*)\}")
SVG_ONALTILIK = re.compile(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b")
SVG_RGB = re.compile(r"rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)", re.IGNORECASE)

ONALTILIK = re.compile(r"(?<![\w&%#])#(?:[0-9a-fA-F]{8}|[0-9a-fA-F]{6}|[0-9a-fA-F]{3,4})(?![\w-])")
ISLEV = re.compile(r"\b(?:rgba?|hsva?|hsla?)\s*\(", re.IGNORECASE)
# A colour-taking declaration of a style sheet, or a gradient stop, and the value that follows it.
BILDIRIM = re.compile(r"(?:[\w-]*color|background|border[\w-]*|stop\s*:\s*[\d.]+)\s*:?\s*([^;{}]*)",
                      re.IGNORECASE)
# Colour names style sheets and SVG understand; white, black and transparent are no colour of a theme.
ADLAR = set(
    "aliceblue antiquewhite aqua aquamarine azure beige bisque blanchedalmond blue blueviolet brown "
    "burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan darkblue darkcyan "
    "darkgoldenrod darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen darkorange darkorchid "
    "darkred darksalmon darkseagreen darkslateblue darkslategray darkslategrey darkturquoise darkviolet "
    "deeppink deepskyblue dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro "
    "ghostwhite gold goldenrod gray green greenyellow grey honeydew hotpink indianred indigo ivory khaki "
    "lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral lightcyan lightgoldenrodyellow "
    "lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen lightskyblue lightslategray "
    "lightslategrey lightsteelblue lightyellow lime limegreen linen magenta maroon mediumaquamarine "
    "mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue mediumspringgreen "
    "mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin navajowhite navy oldlace "
    "olive olivedrab orange orangered orchid palegoldenrod palegreen paleturquoise palevioletred "
    "papayawhip peachpuff peru pink plum powderblue purple red rosybrown royalblue saddlebrown salmon "
    "sandybrown seagreen seashell sienna silver skyblue slateblue slategray slategrey snow springgreen "
    "steelblue tan teal thistle tomato turquoise violet wheat whitesmoke yellow yellowgreen".split())
KELIME = re.compile(r"[A-Za-z]+")
# In code: QColor from numbers (QColor(25, 61, 82), QColor(0x193d52), QColor ad{...}), qRgb(), the
# colour makers of QColor, and Qt's named colours.
QCOLOR = re.compile(r"\bQColor\s*(?:\w+\s*)?[({]([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*)[)}]")
SAYI = re.compile(r"^\s*(?:0[xX][0-9a-fA-F]+|\d+(?:\.\d*)?[fF]?)\s*$")
UZUN_ONALTILIK = re.compile(r"\b0[xX][0-9a-fA-F]{6,8}\b")
KOD = [
    (re.compile(r"\bqRgba?\s*\("), "qRgb()"),
    (re.compile(r"\bQColor::from(?:Rgb|Rgba|RgbF|Rgba64|Hsv|HsvF|Hsl|HslF|Cmyk|CmykF)\s*\(\s*[\d.]"),
     "a colour made from numbers"),
    (re.compile(r"\bQt::(?!white\b|black\b|transparent\b|color0\b|color1\b)(?:dark|light)?(?:red|green|blue|"
                r"cyan|magenta|yellow|gray|Red|Green|Blue|Cyan|Magenta|Yellow|Gray)\b"),
     "a named Qt colour"),
    (re.compile(r"\bQColorConstants::(?!White\b|Black\b|Transparent\b|Color0\b|Color1\b)\w+"),
     "a named Qt colour"),
]


def parcala(metin: str):
    """The file's string literals as (line, text), and its code with strings and comments blanked."""
    dizgiler, kod, i, satir = [], [], 0, 1
    while i < len(metin):
        c = metin[i]
        if metin.startswith("//", i):
            son = metin.find("\n", i)
            i = len(metin) if son < 0 else son
            continue
        if metin.startswith("/*", i):
            son = metin.find("*/", i + 2)
            son = len(metin) if son < 0 else son + 2
            satir += metin.count("\n", i, son)
            kod.append("\n" * metin.count("\n", i, son))
            i = son
            continue
        ham = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', metin[i:])
        if ham and (i == 0 or not (metin[i - 1].isalnum() or metin[i - 1] == "_")):
            bitis = ")" + ham.group(1) + '"'
            bas = i + ham.end()
            son = metin.find(bitis, bas)
            son = len(metin) if son < 0 else son
            dizgiler.append((satir, metin[bas:son]))
            satir += metin.count("\n", i, son)
            kod.append('""' + "\n" * metin.count("\n", i, son))
            i = son + len(bitis)
            continue
        if c in "\"'":
            j = i + 1
            while j < len(metin) and metin[j] != c and metin[j] != "\n":
                j += 2 if metin[j] == "\\" else 1
            if c == '"':
                dizgiler.append((satir, metin[i + 1 : j]))
            kod.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            satir += 1
        kod.append(c)
        i += 1
    return dizgiler, "".join(kod)


def dizgiKusurlari(dizgi: str):
    for m in ONALTILIK.finditer(dizgi):
        yield f"writes the colour {m.group(0)}"
    for m in ISLEV.finditer(dizgi):
        yield f"writes a colour as {m.group(0).strip()}...)"
    for m in BILDIRIM.finditer(dizgi):
        for kelime in KELIME.findall(m.group(1)):
            if kelime.lower() in ADLAR:
                yield f"writes the colour {kelime}"


def kodKusurlari(kod: str):
    for m in QCOLOR.finditer(kod):
        argumanlar = [a for a in m.group(1).split(",") if a.strip()]
        if (argumanlar and all(SAYI.match(a) for a in argumanlar)) or UZUN_ONALTILIK.search(m.group(1)):
            yield m.start(), f"builds a colour from numbers: {' '.join(m.group(0).split())}"
    for desen, ne in KOD:
        for m in desen.finditer(kod):
            yield m.start(), f"{ne}: {m.group(0)}"


def temaRenkleri(kok: pathlib.Path):
    """The theme's colours by name: "#rrggbb" and whether the colour lets the ground show."""
    metin = (kok / "core/base/temarenkleri.h").read_text(encoding="utf-8")
    return {m.group(1): ("#%02x%02x%02x" % tuple(int(m.group(i)) for i in (2, 3, 4)),
                         m.group(5) is not None and int(m.group(5)) != 255)
            for m in TEMA_RENGI.finditer(metin)}


def svgKusurlari(metin: str, renkler):
    """(offset, fault) of an SVG picture."""
    anaRenkler = {renkler[ad][0]: ad for ad in ANA_RENKLER}
    bos = list(metin)
    for stil in STIL_OGESI.finditer(metin):
        for k in SINIF_KURALI.finditer(stil.group(1)):
            yer = stil.start(1) + k.start()
            ad = k.group(1)
            if ad not in renkler:
                yield yer, f"names the colour .{ad}, which the theme does not hold"
                continue
            tema, saydam = renkler[ad]
            if saydam:
                yield yer, f"takes the see-through theme colour {ad}; a picture takes a colour whole"
            for r in SVG_ONALTILIK.finditer(k.group(2)):
                if "#" + r.group(1).lower() != tema:
                    yield yer, f"shows {ad} as #{r.group(1)} without the theme; the theme holds {tema}"
            # A theme class's colours are checked; what is left is looked at as any other part.
            for i in range(yer, stil.start(1) + k.end()):
                bos[i] = " " if metin[i] != "\n" else "\n"
    # Qt leaves a class's stroke undrawn on a part with a stroke width of its own.
    cizgili = {k.group(1) for stil in STIL_OGESI.finditer(metin) for k in SINIF_KURALI.finditer(stil.group(1))
               if re.search(r"\bstroke\s*:", k.group(2))}
    for oge in re.finditer(r"<\w+\b[^>]*>", metin):
        sinif = re.search(r"\bclass\s*=\s*[\"']([^\"']*)[\"']", oge.group(0))
        if sinif and re.search(r"\bstroke-width\s*[=:]", oge.group(0)):
            for ad in set(sinif.group(1).split()) & cizgili:
                yield oge.start(), f"sets its own stroke width beside the class {ad}, so Qt draws no stroke; give the class to a group around it"
    kalan = "".join(bos)
    for r in SVG_ONALTILIK.finditer(kalan):
        deger = r.group(1).lower()
        if len(deger) == 3:
            deger = "".join(c * 2 for c in deger)
        if "#" + deger in anaRenkler:
            yield r.start(), f"writes the theme colour {anaRenkler['#' + deger]} as {r.group(0)}; give the part its class"
    for r in SVG_RGB.finditer(kalan):
        deger = "#%02x%02x%02x" % tuple(int(r.group(i)) for i in (1, 2, 3))
        if deger in anaRenkler:
            yield r.start(), f"writes the theme colour {anaRenkler[deger]} as {r.group(0)}; give the part its class"


def main() -> int:
    kok = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    hatalar = []
    for klasor in KLASORLER:
        for dosya in sorted((kok / klasor).rglob("*")):
            yol = dosya.relative_to(kok).as_posix()
            if yol in TEMA or dosya.suffix not in (".h", ".cpp", ".ui"):
                continue
            metin = dosya.read_text(encoding="utf-8")
            if dosya.suffix == ".ui":
                for no, satir in enumerate(metin.splitlines(), 1):
                    hatalar += [f"{yol}:{no}: {k}" for k in dizgiKusurlari(satir)]
                continue
            dizgiler, kod = parcala(metin)
            for no, dizgi in dizgiler:
                hatalar += [f"{yol}:{no}: {k}" for k in dizgiKusurlari(dizgi)]
            for yer, kusur in kodKusurlari(kod):
                hatalar.append(f"{yol}:{kod.count(chr(10), 0, yer) + 1}: {kusur}")
    for h in hatalar:
        print(h + "; take it from the theme")
    renkler = temaRenkleri(kok)
    for dosya in sorted((kok / RESIMLER).rglob("*.svg")):
        metin = dosya.read_text(encoding="utf-8")
        yol = dosya.relative_to(kok).as_posix()
        for yer, kusur in svgKusurlari(metin, renkler):
            print(f"{yol}:{metin.count(chr(10), 0, yer) + 1}: {kusur}")
            hatalar.append(kusur)
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
