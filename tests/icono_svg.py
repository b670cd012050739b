#!/usr/bin/python3
"""The scalable icon is the drawing the PNGs show: desktop/calculadora.svg,
rendered by librsvg (rsvg-convert, as a desktop draws it) at each size that
is not fitted to the pixel grid, against desktop/calculadora-N.png, which
tools/make_icons.py draws from the same shapes with Pillow. The two smooth
edges a little differently, so a few edge pixels may differ; a shape missing
or misplaced, or a colour changed, in one of them differs in many.

Usage: icono_svg.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

# Size: the largest mean difference per channel (of 255), and the largest
# share of pixels with a channel more than LEJOS apart. The small sizes have
# more edge per pixel.
LIMITES = {48: (3.0, 0.01), 64: (3.0, 0.01), 128: (1.0, 0.004), 256: (1.0, 0.004),
           512: (1.0, 0.004)}
LEJOS = 32


def main():
    escritorio = os.path.join(sys.argv[1], "desktop")
    fallos = 0
    with tempfile.TemporaryDirectory() as trabajo:
        for lado, (media_maxima, parte_maxima) in LIMITES.items():
            dibujado = os.path.join(trabajo, "%d.png" % lado)
            subprocess.run(["rsvg-convert", "-w", str(lado), "-h", str(lado), "-o", dibujado,
                            os.path.join(escritorio, "calculadora.svg")], check=True)
            # Premultiplied, so a transparent pixel's colour counts for nothing.
            svg = Image.open(dibujado).convert("RGBa")
            png = Image.open(os.path.join(escritorio, "calculadora-%d.png" % lado)).convert("RGBa")
            if svg.size != png.size:
                print("FAIL %d px: the SVG renders %s, the PNG is %s" % (lado, svg.size, png.size))
                fallos += 1
                continue
            diferencias = list(ImageChops.difference(svg, png).getdata())
            media = sum(sum(d) for d in diferencias) / (4 * len(diferencias))
            parte = sum(1 for d in diferencias if max(d) > LEJOS) / len(diferencias)
            bien = media <= media_maxima and parte <= parte_maxima
            print("%s %d px: mean difference %.2f (at most %.2f), %.2f%% of the pixels more "
                  "than %d apart (at most %.2f%%)" % ("ok  " if bien else "FAIL", lado, media,
                                                      media_maxima, 100 * parte, LEJOS,
                                                      100 * parte_maxima))
            fallos += not bien
    sys.exit(1 if fallos else 0)


if __name__ == "__main__":
    main()
