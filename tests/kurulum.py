#!/usr/bin/env python3
"""Installs the build into a throwaway root as a package would (cmake --install with DESTDIR and the
prefix /usr), checks what a Debian user finds there, starts the installed command once, and checks that
the version is written in one place only: project(VERSION) in CMakeLists.txt.

    kurulum.py CMAKE BUILD_DIR SOURCE_DIR PROJECT_VERSION

A missing desktop-file-validate fails the test like any other missing helper; only
KNSATIS_TEST_EKSIKLERI_ATLA=1 (a quick local run) skips that check, and the test then ends with
ctest's skip code.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ATLANIR = os.environ.get("KNSATIS_TEST_EKSIKLERI_ATLA") == "1"
IKON_BOYUTLARI = (32, 48, 64, 128, 256)
# The folders of the program's own files; tests may name the version they expect.
URUN_KLASORLERI = ("core", "sales", "products", "records", "forms", "resources")

hatalar = []
atlananlar = []


def hata(metin):
    hatalar.append(metin)
    print("FAIL: " + metin)


def calistirilabilir(yol):
    return os.path.isfile(yol) and os.access(yol, os.X_OK)


def png_boyutu(yol):
    with open(yol, "rb") as f:
        bas = f.read(24)
    if bas[:8] != b"\x89PNG\r\n\x1a\n" or bas[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", bas[16:24])


def masaustu_girdisi(yol):
    girdi = {}
    with open(yol, encoding="utf-8") as f:
        for satir in f:
            if "=" in satir and not satir.startswith("#"):
                anahtar, deger = satir.rstrip("\n").split("=", 1)
                girdi[anahtar] = deger
    return girdi


def dosyalari_denetle(usr):
    komut = os.path.join(usr, "bin", "knsatis")
    program = os.path.join(usr, "libexec", "knsatis", "KNSatis")
    for yol in (komut, program):
        if not calistirilabilir(yol):
            hata(f"{yol} is not an executable file")
    masaustu = os.path.join(usr, "share", "applications", "knsatis.desktop")
    if not os.path.isfile(masaustu):
        hata(f"{masaustu} is missing")
        return
    girdi = masaustu_girdisi(masaustu)
    if girdi.get("Exec", "").split()[:1] != ["knsatis"]:
        hata(f"the menu entry does not start the installed command: Exec={girdi.get('Exec')}")
    if girdi.get("Icon") != "knsatis":
        hata(f"the menu entry names another icon: Icon={girdi.get('Icon')}")
    ikonlar = os.path.join(usr, "share", "icons", "hicolor")
    if not os.path.isfile(os.path.join(ikonlar, "scalable", "apps", "knsatis.svg")):
        hata("the scalable icon is missing")
    for boyut in IKON_BOYUTLARI:
        yol = os.path.join(ikonlar, f"{boyut}x{boyut}", "apps", "knsatis.png")
        if not os.path.isfile(yol):
            hata(f"{yol} is missing")
        elif png_boyutu(yol) != (boyut, boyut):
            hata(f"{yol} is not a {boyut}x{boyut} PNG: {png_boyutu(yol)}")

    denetleyici = shutil.which("desktop-file-validate")
    if not denetleyici:
        neden = "desktop-file-validate (desktop-file-utils) is not installed"
        if ATLANIR:
            atlananlar.append(neden)
            print(f"KNSATIS_TEST_EKSIK: {neden} (skipped: KNSATIS_TEST_EKSIKLERI_ATLA=1)")
        else:
            hata(f"{neden}; ./knsatis.sh test provides it (only a quick local run may skip it, with "
                 "KNSATIS_TEST_EKSIKLERI_ATLA=1)")
        return
    sonuc = subprocess.run([denetleyici, masaustu], capture_output=True, text=True)
    if sonuc.returncode != 0 or sonuc.stdout.strip():
        hata("desktop-file-validate: " + (sonuc.stdout + sonuc.stderr).strip())


def surumu_denetle(kaynak, program, surum):
    buyuk, kucuk, yama = (int(p) for p in surum.split("."))
    gorunen = f"{buyuk}.{kucuk:02d}.{yama:02d}"
    # The installed program carries the shown text (Qt keeps its literals as UTF-16).
    with open(program, "rb") as f:
        if gorunen.encode("utf-16-le") not in f.read():
            hata(f"the installed program does not carry the version {gorunen} of project(VERSION) {surum}")
    # And no file of the program writes the version itself; comments may name it as an example.
    desen = re.compile(r"(?<![\d.])(" + re.escape(gorunen) + "|" + re.escape(surum) + r")(?![\d.])")
    for klasor in URUN_KLASORLERI:
        for kok, _, dosyalar in os.walk(os.path.join(kaynak, klasor)):
            for ad in dosyalar:
                yol = os.path.join(kok, ad)
                try:
                    with open(yol, encoding="utf-8") as f:
                        satirlar = f.readlines()
                except UnicodeDecodeError:
                    continue
                for no, satir in enumerate(satirlar, 1):
                    if desen.search(satir.split("//", 1)[0]):
                        hata(f"{os.path.relpath(yol, kaynak)}:{no} writes the version itself: {satir.strip()}")


def baslat(usr, ev):
    """The installed command, started as the menu would: the shop's data goes to the user's data folder."""
    ortam = {k: v for k, v in os.environ.items() if not k.startswith("KNSATIS_") and k != "XDG_DATA_HOME"}
    ortam.update(HOME=ev, QT_QPA_PLATFORM="offscreen")
    veri = os.path.join(ev, ".local", "share", "KNSatis")
    sablon = os.path.join(veri, "Reports", "fis.fr3")
    p = subprocess.Popen([os.path.join(usr, "bin", "knsatis")], env=ortam, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT)
    try:
        son = time.monotonic() + 60
        while time.monotonic() < son and p.poll() is None and not os.path.isfile(sablon):
            time.sleep(0.2)
        if not os.path.isfile(sablon):
            cikti = p.stdout.read().decode(errors="replace") if p.poll() is not None else ""
            hata(f"the installed program did not start with its data in {veri} "
                 f"(exit {p.poll()}): {cikti.strip()}")
            return
    finally:
        if p.poll() is None:
            p.terminate()
        p.wait(30)
    kip = os.stat(veri).st_mode & 0o777
    if kip != 0o700:
        hata(f"the data folder {veri} is {oct(kip)}, not 0700")


def main():
    cmake, derleme, kaynak, surum = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as gecici:
        kok = os.path.join(gecici, "kok")
        kurulum = subprocess.run([cmake, "--install", derleme, "--prefix", "/usr"],
                                 env={**os.environ, "DESTDIR": kok}, capture_output=True, text=True)
        if kurulum.returncode != 0:
            hata("cmake --install failed: " + kurulum.stdout + kurulum.stderr)
            return 1
        usr = os.path.join(kok, "usr")
        dosyalari_denetle(usr)
        program = os.path.join(usr, "libexec", "knsatis", "KNSatis")
        if os.path.isfile(program):
            surumu_denetle(kaynak, program, surum)
        if calistirilabilir(os.path.join(usr, "bin", "knsatis")):
            ev = os.path.join(gecici, "ev")
            os.mkdir(ev)
            baslat(usr, ev)
    if hatalar:
        return 1
    return 77 if atlananlar else 0


if __name__ == "__main__":
    sys.exit(main())
