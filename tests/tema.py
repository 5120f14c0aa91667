#!/usr/bin/env python3
"""One theme: the windows take every colour from core/ui/tema.h. Outside it no source of a window writes a
colour of its own: no "#rrggbb", rgb(), rgba(), hsv() or hsl() and no colour name in a string (a style
sheet, an SVG), no QColor built from numbers, no qRgb() and no named Qt colour but white, black and
transparent. One line per fault; none when the rule holds."""
import pathlib
import re
import sys

KLASORLER = ["core/ui", "core/report/ui", "sales", "products", "records", "forms"]
TEMA = {"core/ui/tema.h", "core/ui/tema.cpp"}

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
        print(h + "; take it from core/ui/tema.h")
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
