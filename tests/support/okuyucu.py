#!/usr/bin/env python3
"""Opens a spreadsheet the program wrote with a reader nobody here wrote and prints what that reader
sees as JSON: a list of sheets, each {"ad": name, "hucreler": [[row, column, value, number format]],
"genislikler": [[column, width in characters]]}, rows and columns from 0, texts as strings and numbers
as numbers; only the columns given a width of their own are listed.

    okuyucu.py xls  FILE   (xlrd: Excel 97)
    okuyucu.py xlsx FILE   (openpyxl)
"""

import json
import sys


def xls(yol):
    try:
        import xlrd
    except ImportError:
        sys.exit("python3-xlrd is not installed (./knsatis.sh test installs it)")
    kitap = xlrd.open_workbook(yol, formatting_info=True)
    sayfalar = []
    for sayfa in kitap.sheets():
        hucreler = []
        for r in range(sayfa.nrows):
            for c in range(sayfa.ncols):
                h = sayfa.cell(r, c)
                if h.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                if h.ctype not in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER):
                    sys.exit(f"cell {r},{c}: neither text nor number (type {h.ctype})")
                bicim = kitap.format_map[kitap.xf_list[h.xf_index].format_key].format_str
                hucreler.append([r, c, h.value, bicim])
        genislikler = [[c, bilgi.width / 256] for c, bilgi in sorted(sayfa.colinfo_map.items())]
        sayfalar.append({"ad": sayfa.name, "hucreler": hucreler, "genislikler": genislikler})
    return sayfalar


def xlsx(yol):
    try:
        import openpyxl
    except ImportError:
        sys.exit("python3-openpyxl is not installed (./knsatis.sh test installs it)")
    kitap = openpyxl.load_workbook(yol)
    sayfalar = []
    for sayfa in kitap.worksheets:
        hucreler = []
        for satir in sayfa.iter_rows():
            for h in satir:
                if h.value is None:
                    continue
                if isinstance(h.value, bool) or not isinstance(h.value, (str, int, float)):
                    sys.exit(f"cell {h.coordinate}: neither text nor number ({type(h.value).__name__})")
                hucreler.append([h.row - 1, h.column - 1, h.value, h.number_format])
        genislikler = []
        for harf, boyut in sayfa.column_dimensions.items():
            if boyut.customWidth and boyut.width:
                for c in range(boyut.min, boyut.max + 1):
                    genislikler.append([c - 1, boyut.width])
        sayfalar.append({"ad": sayfa.title, "hucreler": hucreler, "genislikler": sorted(genislikler)})
    return sayfalar


if __name__ == "__main__":
    tur, yol = sys.argv[1], sys.argv[2]
    json.dump({"xls": xls, "xlsx": xlsx}[tur](yol), sys.stdout)
