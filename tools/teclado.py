"""The keypad as the program has it: the table `teclado` of app/main.cpp
(global, label, left x, top y, command) and the key size of app/main.h,
read from the source, so that what is drawn or seeded from it lies where
the program looks for each key.

    from teclado import TECLAS, ANCHO, ALTO   # [(label, x, y)] in table order
"""

import os
import re

_APP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")


def _leer(nombre):
    with open(os.path.join(_APP, nombre), encoding="utf-8") as f:
        return f.read()


def _constante(texto, nombre):
    return int(re.search(r"const int %s = (\d+);" % nombre, texto).group(1))


def _teclas(texto):
    tabla = re.search(r"const Tecla teclado\[kTeclas\] = \{\n(.*?)\n\};", texto, re.S).group(1)
    filas = re.findall(r'\{\s*&\w+,\s*"([^"]*)",\s*(\d+),\s*(\d+),\s*\w+\s*\}', tabla)
    return [(etiqueta, int(x), int(y)) for etiqueta, x, y in filas]


_CABECERA = _leer("main.h")
ANCHO = _constante(_CABECERA, "kAnchoTecla")
ALTO = _constante(_CABECERA, "kAltoTecla")
TECLAS = _teclas(_leer("main.cpp"))
if len(TECLAS) != _constante(_CABECERA, "kTeclas"):
    raise SystemExit("tools/teclado.py: read %d keys from app/main.cpp" % len(TECLAS))
