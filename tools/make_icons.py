#!/usr/bin/python3
"""Draws the desktop icon: a calculator of the program's own look (the dark
body, the LCD lit in its green, a grid of keys), square, filling more than
three quarters of its square's width and height.

Two kinds of drawing, both from the tables below:

- DIBUJO, on a 64-unit grid, is the scalable icon. It is written as the SVG
  and drawn by Pillow, with the same shapes, for the PNGs of 48 px and up
  (supersampled and averaged, so its curves are smoothed as an SVG renderer
  smooths them).
- AJUSTADOS are the small sizes, 16, 22, 24 and 32 px, fitted to the pixel
  grid by hand: fewer, larger keys and an LCD of whole pixels, for a scaled
  drawing blurs there. Each is a list of whole-pixel rectangles drawn
  unsmoothed; the 32 px one is also the window's own icon (_NET_WM_ICON),
  written as a table for the program (icono_ventana.h), which fills the
  same rectangles at start.

Usage: make_icons.py ICON_DIR HEADER.h SHEET.png: writes calculadora.svg
and calculadora-N.png for every size into ICON_DIR, the window's table to
HEADER.h and a sheet of all sizes, on a light and a dark panel, to SHEET.png.
tools/make-assets runs it.
"""

import os
import re
import sys

from PIL import Image, ImageDraw

TAMANOS = (16, 22, 24, 32, 48, 64, 128, 256, 512)
REJILLA = 64  # DIBUJO's units across the square

# The picture's colours (tools/make_picture.py), so the icon is the program.
BORDE = (18, 19, 22)
LUZ = (128, 132, 142)
SOMBRA = (28, 29, 33)
CUERPO_ARRIBA, CUERPO_ABAJO = (76, 80, 89), (50, 53, 60)
CUERPO_MEDIO = (63, 66, 74)  # the fitted sizes' flat body: the gradient's middle
BISEL, BISEL_DENTRO = (22, 23, 26), (40, 42, 47)
CRISTAL_ARRIBA, CRISTAL_ABAJO = (30, 44, 36), (14, 22, 18)
VERDE = (133, 248, 73)  # the LCD line's colour
POZO = (30, 32, 36)
# Keys by kind: top of the face, bottom of the face, skirt.
TECLAS = {
    "cifra": ((240, 238, 230), (212, 209, 200), (150, 147, 140)),
    "funcion": ((150, 157, 170), (116, 122, 136), (72, 76, 88)),
    "borrar": ((236, 104, 70), (200, 70, 44), (128, 40, 26)),
}


def clase(fila, columna, filas, columnas):
    """The kind of the key at a place of a grid, as on the program's keypad:
    the top row's ends clear, the rest of the top row and the right column
    are functions, the others figures."""
    if fila == 0 and columna in (0, columnas - 1):
        return "borrar"
    if fila == 0 or columna == columnas - 1:
        return "funcion"
    return "cifra"


# ---- The scalable drawing ----
# Each shape: (left, top, right, bottom, corner radius, fill), in grid units;
# a fill is a colour or a (top, bottom) vertical gradient.

# Seven-segment figures: the segments each lights (a top, b top right, c
# bottom right, d bottom, e bottom left, f top left, g middle).
SEGMENTOS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
             "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def cifra(x, y, ancho, alto, grueso, figura):
    """The segments of one figure with its left-top at (x, y), as rectangles."""
    medio = y + (alto - grueso) / 2
    partes = {
        "a": (x, y, x + ancho, y + grueso),
        "g": (x, medio, x + ancho, medio + grueso),
        "d": (x, y + alto - grueso, x + ancho, y + alto),
        "f": (x, y, x + grueso, medio + grueso),
        "b": (x + ancho - grueso, y, x + ancho, medio + grueso),
        "e": (x, medio, x + grueso, y + alto),
        "c": (x + ancho - grueso, medio, x + ancho, y + alto),
    }
    return [partes[s] for s in SEGMENTOS[figura]]


def dibujo():
    formas = [
        (7, 2, 57, 62, 6, BORDE),
        # Light falls from the top left: a bright rim there, a dark one opposite.
        (8, 3, 55.5, 60.5, 5, LUZ),
        (8.5, 3.5, 56, 61, 5, SOMBRA),
        (8.5, 3.5, 55.5, 60.5, 5, (CUERPO_ARRIBA, CUERPO_ABAJO)),
        (11, 6, 53, 22, 2.5, BISEL),
        (11.5, 6.5, 52.5, 21.5, 2, BISEL_DENTRO),
        (13, 8.5, 51, 20, 1.5, (CRISTAL_ARRIBA, CRISTAL_ABAJO)),
    ]
    # The LCD shows a number, right-justified as the program shows it.
    numero, ancho, paso = "123", 5, 7
    for i, figura in enumerate(numero):
        x = 48.5 - ancho - (len(numero) - 1 - i) * paso
        formas += [r + (0, VERDE) for r in cifra(x, 10, ancho, 8.5, 1.25, figura)]
    formas.append((10, 25, 54, 60, 2.5, POZO))
    columnas, filas = 4, 5
    for fila in range(filas):
        for columna in range(columnas):
            x, y = 11.5 + columna * 11, 26.5 + fila * 6.75
            arriba, abajo, falda = TECLAS[clase(fila, columna, filas, columnas)]
            formas.append((x, y, x + 9, y + 5, 1.25, falda))
            formas.append((x, y, x + 9, y + 4, 1.25, (arriba, abajo)))
    return formas


def hexa(color):
    return "#%02x%02x%02x" % color


def numero(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(formas):
    degradados, cuerpo = [], []
    for izquierda, arriba, derecha, abajo, radio, relleno in formas:
        if isinstance(relleno[0], tuple):
            nombre = "d%d" % len(degradados)
            degradados.append(
                '    <linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                "</linearGradient>" % (nombre, hexa(relleno[0]), hexa(relleno[1])))
            pintura = "url(#%s)" % nombre
        else:
            pintura = hexa(relleno)
        esquina = ' rx="%s"' % numero(radio) if radio else ""
        cuerpo.append('  <rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"/>' % (
            numero(izquierda), numero(arriba), numero(derecha - izquierda),
            numero(abajo - arriba), esquina, pintura))
    return "\n".join(
        ['<?xml version="1.0" encoding="UTF-8"?>',
         "<!-- calculadora's icon; tools/make_icons.py writes it. -->",
         '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
         % ((REJILLA,) * 4),
         "  <defs>"] + degradados + ["  </defs>"] + cuerpo + ["</svg>", ""])


def pintar(formas, lado):
    """DIBUJO at lado pixels: drawn 8 times larger (4 from 256 px up) and each
    block averaged, with its transparency."""
    muestras = 8 if lado < 256 else 4
    k = lado * muestras / REJILLA
    lienzo = Image.new("RGBA", (lado * muestras,) * 2, (0, 0, 0, 0))
    for izquierda, arriba, derecha, abajo, radio, relleno in formas:
        x0, y0 = round(izquierda * k), round(arriba * k)
        x1, y1 = round(derecha * k) - 1, round(abajo * k) - 1
        mascara = Image.new("L", (x1 - x0 + 1, y1 - y0 + 1), 0)
        ImageDraw.Draw(mascara).rounded_rectangle(
            [0, 0, mascara.width - 1, mascara.height - 1], round(radio * k), fill=255)
        if isinstance(relleno[0], tuple):
            banda = Image.new("RGBA", mascara.size)
            trazo = ImageDraw.Draw(banda)
            for fila in range(banda.height):
                t = (fila + 0.5) / banda.height
                trazo.line([(0, fila), (banda.width, fila)],
                           fill=tuple(round(a + (b - a) * t) for a, b in zip(*relleno)) + (255,))
        else:
            banda = Image.new("RGBA", mascara.size, relleno + (255,))
        lienzo.paste(banda, (x0, y0), mascara)
    return lienzo.reduce(muestras)


# ---- The pixel-fitted sizes ----
# Each: the body's box, the LCD's glass and its lit figures, and the key grid
# (columns, rows, key width and height, the gap between keys), all in whole
# pixels; the keys start at the glass's left edge, below it.
AJUSTADOS = {
    16: dict(cuerpo=(2, 0, 14, 16), cristal=(4, 2, 12, 6), cifras=None,
             teclas=(3, 3, 2, 2, 1), arriba=7),
    22: dict(cuerpo=(2, 0, 20, 22), cristal=(4, 2, 18, 9), cifras=(1, 1),
             teclas=(3, 4, 4, 2, 1), arriba=10),
    24: dict(cuerpo=(3, 0, 21, 24), cristal=(5, 2, 19, 9), cifras=(1, 1),
             teclas=(3, 4, 4, 2, 1), arriba=11),
    32: dict(cuerpo=(3, 1, 29, 31), cristal=(6, 4, 26, 12), cifras=(1, 2),
             teclas=(4, 4, 4, 3, 1), arriba=15),
}

# Figures of 3 x 5 pixels for the fitted LCDs, as rows of lit pixels.
CIFRAS_PEQUENAS = {"1": ("010", "110", "010", "010", "111"),
                   "2": ("111", "001", "111", "100", "111"),
                   "3": ("111", "001", "011", "001", "111")}


def ajustado(lado):
    """The rectangles (x, y, w, h, (r, g, b, a)) of a fitted size, in the
    order they are filled; later ones cover earlier ones."""
    a = AJUSTADOS[lado]
    rects = []

    def caja(x0, y0, x1, y1, color, alfa=255):
        rects.append((x0, y0, x1 - x0, y1 - y0, color + (alfa,)))

    x0, y0, x1, y1 = a["cuerpo"]
    caja(x0 + 1, y0, x1 - 1, y1, BORDE)
    caja(x0, y0 + 1, x1, y1 - 1, BORDE)
    caja(x0 + 1, y0 + 1, x1 - 1, y1 - 1, CUERPO_MEDIO)
    caja(x0 + 1, y0 + 1, x1 - 1, y0 + 2, LUZ)
    caja(x0 + 1, y0 + 1, x0 + 2, y1 - 1, LUZ)
    # The rounded corners: each corner pixel a half-covered edge.
    for x, y in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
        caja(x, y, x + 1, y + 1, BORDE, 96)
    cx0, cy0, cx1, cy1 = a["cristal"]
    caja(cx0 - 1, cy0 - 1, cx1 + 1, cy1 + 1, BISEL)
    caja(cx0, cy0, cx1, cy1, CRISTAL_ABAJO)
    if a["cifras"] is None:
        caja(cx0 + 1, cy0 + 1, cx1 - 1, cy1 - 1, VERDE)  # too small for figures: a lit bar
    else:
        margen, arriba = a["cifras"]
        texto = "123"
        x = cx1 - margen - 4 * len(texto) + 1
        for figura in texto:
            for fila, pixeles in enumerate(CIFRAS_PEQUENAS[figura]):
                y = cy0 + arriba + fila
                for tramo in re.finditer("1+", pixeles):  # a row's lit runs, one box each
                    caja(x + tramo.start(), y, x + tramo.end(), y + 1, VERDE)
            x += 4
    columnas, filas, ancho, alto, hueco = a["teclas"]
    for fila in range(filas):
        for columna in range(columnas):
            x, y = cx0 + columna * (ancho + hueco), a["arriba"] + fila * (alto + hueco)
            arriba, abajo, falda = TECLAS[clase(fila, columna, filas, columnas)]
            if alto > 2:  # a key of two rows or less is all face: a skirt would stripe it
                caja(x, y, x + ancho, y + alto, falda)
            caja(x, y, x + ancho, y + alto - (alto > 2), arriba)
    return rects


def pintar_ajustado(lado):
    imagen = Image.new("RGBA", (lado, lado), (0, 0, 0, 0))
    for x, y, w, h, color in ajustado(lado):
        imagen.paste(color, (x, y, x + w, y + h))
    return imagen


def cabecera(rects, lado):
    filas = ["    {%d, %d, %d, %d, 0x%02x%02x%02x%02x}," % ((x, y, w, h, c[3]) + c[:3])
             for x, y, w, h, c in rects]
    return "\n".join([
        "// The window's icon: the %d px desktop icon as the rectangles that fill" % lado,
        "// it. Written by tools/make_icons.py with the desktop icons.",
        "#ifndef ICONO_VENTANA_H",
        "#define ICONO_VENTANA_H",
        "",
        '#include "lienzo.h"',
        "",
        "const int kLadoIcono = %d;" % lado,
        "// One rectangle a line, in the order they are filled.",
        "// clang-format off",
        "const RectanguloRGBA kIconoVentana[] = {",
    ] + filas + ["};", "// clang-format on", "", "#endif", ""])


# The sheet: every size at its own size on a light and on a dark panel, and
# the fitted ones again four times larger, a pixel a 4 x 4 square.
PANELES = ((242, 242, 242), (48, 48, 52))


def hoja(iconos):
    margen, aumento = 12, 4
    ancho = sum(TAMANOS) + margen * (len(TAMANOS) + 1)
    alto_fila, alto_aumento = max(TAMANOS) + 2 * margen, 32 * aumento + 2 * margen
    imagen = Image.new("RGB", (ancho, len(PANELES) * (alto_fila + alto_aumento)))
    for i, panel in enumerate(PANELES):
        y = i * (alto_fila + alto_aumento)
        imagen.paste(panel, (0, y, ancho, y + alto_fila + alto_aumento))
        x = margen
        for lado in TAMANOS:
            imagen.paste(iconos[lado], (x, y + alto_fila - margen - lado), iconos[lado])
            x += lado + margen
        x = margen
        for lado in sorted(AJUSTADOS):
            grande = iconos[lado].resize((lado * aumento,) * 2, Image.NEAREST)
            imagen.paste(grande, (x, y + alto_fila), grande)
            x += lado * aumento + margen
    return imagen


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_icons.py ICON_DIR HEADER.h SHEET.png")
    destino, ruta_cabecera, ruta_hoja = sys.argv[1:]
    formas = dibujo()
    with open(os.path.join(destino, "calculadora.svg"), "w") as f:
        f.write(svg(formas))
    iconos = {}
    for lado in TAMANOS:
        iconos[lado] = pintar_ajustado(lado) if lado in AJUSTADOS else pintar(formas, lado)
        iconos[lado].save(os.path.join(destino, "calculadora-%d.png" % lado), optimize=True)
    with open(ruta_cabecera, "w") as f:
        f.write(cabecera(ajustado(32), 32))
    hoja(iconos).save(ruta_hoja, optimize=True)


if __name__ == "__main__":
    main()
