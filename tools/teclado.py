"""The keypad as the program has it: the rows of app/teclado.inc (global,
label, left x, top y, command, spoken name; one key a line, which
app/main.cpp includes to build its table `teclado`) and the key size of
app/main.h, so that what is drawn or seeded from it lies where the program
looks for each key.

    from teclado import TECLAS, ANCHO, ALTO   # [(label, x, y)] in table order
"""

import os
import re

_APP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")
_FILA = re.compile(r'TECLA\(\s*(\w+)\s*,\s*"([^"]*)"\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\w+)\s*,'
                   r'\s*"([^"]*)"\s*\)$')


def _leer(nombre):
    with open(os.path.join(_APP, nombre), encoding="utf-8") as f:
        return f.read()


def _constante(texto, nombre):
    return int(re.search(r"const int %s = (\d+);" % nombre, texto).group(1))


# A row that does not read whole stops the build rather than drop a key.
def _teclas(texto):
    teclas = []
    for numero, linea in enumerate(texto.splitlines(), 1):
        linea = linea.strip()
        if not linea.startswith("TECLA("):
            continue
        fila = _FILA.match(linea)
        if not fila:
            raise SystemExit("tools/teclado.py: app/teclado.inc:%d: not a key row" % numero)
        teclas.append((fila.group(2), int(fila.group(3)), int(fila.group(4))))
    return teclas


_CABECERA = _leer("main.h")
ANCHO = _constante(_CABECERA, "kAnchoTecla")
ALTO = _constante(_CABECERA, "kAltoTecla")
TECLAS = _teclas(_leer("teclado.inc"))
if len(TECLAS) != _constante(_CABECERA, "kTeclas"):
    raise SystemExit("tools/teclado.py: read %d keys from app/teclado.inc" % len(TECLAS))
