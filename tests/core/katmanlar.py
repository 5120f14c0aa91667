#!/usr/bin/env python3
"""The layers of the program: each folder of core/ may include only its own headers and those of the
folders below it, and above core/ the screens' folders form no circle either: products/ and records/ use
only core/, sales/ may use them all, forms/ holds no code. The lowest layers touch no database at all."""
import pathlib
import re
import sys

# Lowest first; a folder may use itself and everything listed before it.
SIRA = ["base", "text", "settings", "db", "report", "services"]
IZIN = {k: set(SIRA[: i + 1]) for i, k in enumerate(SIRA)}
IZIN["ui"] = set(SIRA) | {"ui"}
IZIN["report/ui"] = set(SIRA) | {"ui", "report/ui"}
VERITABANSIZ = {"base", "text", "settings"}
VERITABANI = re.compile(r"#include\s*<((?:QtSql/)?QSql\w*|QtSql|sqlite3\.h|libpq-fe\.h)>")
# Above core/: what each folder may use besides core/ and itself.
UST = {"sales": {"products", "records"}, "products": set(), "records": set()}
ICERME = re.compile(r'#include\s*"([^"]+)"')


def klasor(yol: str) -> str:
    parca = yol.split("/")
    if parca[0] != "core" or len(parca) < 3:
        return ""
    return "report/ui" if parca[1:3] == ["report", "ui"] and len(parca) > 3 else parca[1]


def main() -> int:
    kok = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    hatalar = []
    for dosya in sorted((kok / "core").rglob("*")):
        if dosya.suffix not in (".h", ".cpp"):
            continue
        yol = dosya.relative_to(kok).as_posix()
        kendi = klasor(yol)
        if kendi not in IZIN:
            hatalar.append(f"{yol}: core/ holds files only in its layer folders {sorted(IZIN)}")
            continue
        for no, satir in enumerate(dosya.read_text(encoding="utf-8").splitlines(), 1):
            m = ICERME.search(satir)
            if m and m.group(1).startswith(("core/", "sales/", "products/", "records/", "forms/")):
                hedef = klasor(m.group(1))
                if hedef not in IZIN[kendi]:
                    hatalar.append(f"{yol}:{no}: {kendi} may not use {m.group(1)}")
            if kendi in VERITABANSIZ and VERITABANI.search(satir):
                hatalar.append(f"{yol}:{no}: {kendi} runs no SQL: {satir.strip()}")
    for ust, izin in UST.items():
        for dosya in sorted((kok / ust).rglob("*")):
            if dosya.suffix not in (".h", ".cpp"):
                continue
            yol = dosya.relative_to(kok).as_posix()
            for no, satir in enumerate(dosya.read_text(encoding="utf-8").splitlines(), 1):
                m = ICERME.search(satir)
                if not m:
                    continue
                hedef = m.group(1).split("/")[0]
                if hedef in UST or hedef == "forms":
                    if hedef != ust and hedef not in izin:
                        hatalar.append(f"{yol}:{no}: {ust} may not use {m.group(1)}")
    for dosya in sorted((kok / "forms").rglob("*")):
        if dosya.suffix in (".h", ".cpp"):
            hatalar.append(f"{dosya.relative_to(kok).as_posix()}: forms/ holds no code")
    for h in hatalar:
        print(h)
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
