#!/usr/bin/python3
"""Makes the desktop icons from the calculator's picture, data/caltrq.png.

The desk around the calculator's body becomes transparent, and the body is
scaled to the icon's height and centred. The icons are committed beside
this script, so building and installing need neither Pillow nor this; run
it again when the picture changes:

    /usr/bin/python3 desktop/make_icons.py

(Debian's python3-pil, which tools/install-deps installs.)
"""
import os

from PIL import Image, ImageDraw

TAMANOS = (16, 22, 24, 32, 48, 64, 128, 256)

aqui = os.path.dirname(os.path.abspath(__file__))
raiz = os.path.dirname(aqui)

dibujo = Image.open(os.path.join(raiz, "data", "caltrq.png")).convert("RGBA")
ancho, alto = dibujo.size
# The desk shows in the four corners round the body's rounded edge.
for esquina in ((0, 0), (ancho - 1, 0), (0, alto - 1), (ancho - 1, alto - 1)):
    ImageDraw.floodfill(dibujo, esquina, (0, 0, 0, 0), thresh=0)
cuerpo = dibujo.crop(dibujo.getbbox())

for lado in TAMANOS:
    alto_icono = lado
    ancho_icono = max(1, round(cuerpo.width * lado / cuerpo.height))
    reducido = cuerpo.resize((ancho_icono, alto_icono), Image.LANCZOS)
    icono = Image.new("RGBA", (lado, lado), (0, 0, 0, 0))
    icono.paste(reducido, ((lado - ancho_icono) // 2, 0))
    icono.save(os.path.join(aqui, "calculadora-%d.png" % lado), optimize=True)
