#!/usr/bin/python3
"""Draws data/caltrq.png: the calculator body, its LCD window and its 20 keys.

The picture is the whole 248 x 501 window; the program copies it over the
previous frame at every repaint and draws only the LCD line on top. Start
reading at KEYS (the keypad, where every key of the program lies) and then
draw_picture, which paints from the back to the front.

Everything is drawn SCALE times larger and reduced at the end by averaging
SCALE x SCALE blocks, which anti-aliases curves and lettering while keeping
every shape inside the window pixels it was drawn on: a key painted inside
its rectangle stays inside it. No colour used is the program's transparent
cyan (0, 255, 255).

Usage: make_picture.py OUTPUT.png
"""

import struct
import sys
import zlib

from PIL import Image, ImageDraw, ImageFont

import teclado

WIDTH, HEIGHT = 248, 501
SCALE = 4
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PRINT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

# The product's one name, as the window title and the desktop call it.
BRAND = "CALCULADORA"

# The keypad: label, left x, top y, kind. Where each key lies is the
# program's own table (app/teclado.inc, read by teclado.py); here is only how it
# looks: its printed legend and its kind, by the program's label. A key owns
# the 40 x 24 rectangle from (x, y); the mouse answers on x+1..x+39 and
# y+1..y+23, and the key is drawn on exactly those pixels.
KEY_W, KEY_H = teclado.ANCHO, teclado.ALTO
LOOKS = {
    "on": ("OFF", "clear"), "sqr": ("\u221a", "function"), "%": ("%", "function"),
    "C": ("C", "clear"), "/": ("\u00f7", "function"), "X": ("\u00d7", "function"),
    "-": ("\u2212", "function"), "=": ("=", "function"), "+": ("+", "function"),
}


def key(label, x, y):
    legend, kind = LOOKS.get(label, (label, "digit"))  # a digit or the point
    return legend, x, y, kind


KEYS = [key(*tecla) for tecla in teclado.TECLAS]

# Key colours by kind: top of the face, bottom of the face, skirt, label.
KEY_COLOURS = {
    "digit": ((240, 238, 230), (212, 209, 200), (150, 147, 140), (38, 38, 42)),
    "function": ((150, 157, 170), (116, 122, 136), (72, 76, 88), (250, 250, 250)),
    "clear": ((236, 104, 70), (200, 70, 44), (128, 40, 26), (255, 250, 246)),
}
# Label size in pixels, where the default does not read well.
LABEL_SIZE = {"OFF": 10, "\u221a": 14, "%": 13, "\u00f7": 17, "\u00d7": 17,
              "\u2212": 17, "+": 17, "=": 17}

BODY_EDGE = (18, 19, 22)
# The window's corners outside the rounded body: the body's own dark edge, so
# that the window reads as one dark body on a light desktop and a dark one.
DESK = BODY_EDGE
BODY_LIGHT = (128, 132, 142)
BODY_DARK = (28, 29, 33)
BODY_TOP, BODY_BOTTOM = (76, 80, 89), (50, 53, 60)
BODY_RADIUS = 18
PRINTING = (196, 200, 208)
SMALL_PRINT = (150, 155, 165)

# The LCD: a dark bezel, and inside it the recessed glass that the program
# writes on, at (6, 168) in light green (133, 248, 73) at 32 points. The strip
# ERROR_STRIP, above that line, is kept clear for an error text at 20 points.
BEZEL = (3, 108, 245, 218)  # left, top, right, bottom (exclusive)
GLASS = (5, 126, 243, 208)
ERROR_STRIP = (10, 134, 238, 158)
GLASS_TOP, GLASS_BOTTOM = (30, 44, 36), (14, 22, 18)

# The body's printed legends beside the brand: the clipboard's shortcuts.
SHORTCUTS = (("CTRL+C", "COPY"), ("CTRL+V", "PASTE"))
KEYPAD = (8, 236, 240, 480)


def s(v):
    return round(v * SCALE)


def box(rect):
    """A window rectangle (left, top, right, bottom exclusive) at drawing scale,
    as PIL's inclusive corners."""
    left, top, right, bottom = rect
    return [s(left), s(top), s(right) - 1, s(bottom) - 1]


def inset(rect, left, top=None, right=None, bottom=None):
    top = left if top is None else top
    right = left if right is None else right
    bottom = top if bottom is None else bottom
    return (rect[0] + left, rect[1] + top, rect[2] - right, rect[3] - bottom)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def gradient(img, rect, radius, top, bottom):
    """Fills a rounded rectangle with a vertical gradient from top to bottom."""
    x0, y0, x1, y1 = box(rect)
    band = Image.new("RGB", (x1 - x0 + 1, y1 - y0 + 1))
    draw = ImageDraw.Draw(band)
    for row in range(band.height):
        draw.line([(0, row), (band.width, row)], fill=mix(top, bottom, row / max(1, band.height - 1)))
    mask = Image.new("L", band.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, band.width - 1, band.height - 1], s(radius), fill=255)
    img.paste(band, (x0, y0), mask)


def rounded(draw, rect, radius, fill):
    draw.rounded_rectangle(box(rect), s(radius), fill=fill)


def text(draw, centre, label, size, fill, font_path=LABEL_FONT, anchor="mm"):
    """Draws a label with its ink centred (or anchored) at a window point."""
    font = ImageFont.truetype(font_path, s(size))
    draw.text((s(centre[0]), s(centre[1])), label, font=font, fill=fill, anchor=anchor)


def ink_centred(draw, rect, label, size, fill):
    """Centres a label's ink, not its line box, in a rectangle: digits and
    operators sit at different heights in their em."""
    font = ImageFont.truetype(LABEL_FONT, s(size))
    left, top, right, bottom = draw.textbbox((0, 0), label, font=font, anchor="ls")
    x0, y0, x1, y1 = box(rect)
    x = (x0 + x1 + 1 - (right - left)) / 2 - left
    y = (y0 + y1 + 1 - (bottom - top)) / 2 - top
    draw.text((x, y), label, font=font, fill=fill, anchor="ls")


def draw_body(img, draw):
    whole = (0, 0, WIDTH, HEIGHT)
    rounded(draw, whole, BODY_RADIUS, BODY_EDGE)
    # Light falls from the top left: a bright rim there, a dark one opposite.
    rounded(draw, inset(whole, 1, 1, 2, 2), BODY_RADIUS - 1, BODY_LIGHT)
    rounded(draw, inset(whole, 2, 2, 1, 1), BODY_RADIUS - 1, BODY_DARK)
    gradient(img, inset(whole, 2), BODY_RADIUS - 2, BODY_TOP, BODY_BOTTOM)


def draw_brand(img, draw):
    text(draw, (16, 48), BRAND, 14, PRINTING, anchor="ls")
    text(draw, (17, 60), "ELECTRONIC CALCULATOR", 7, SMALL_PRINT, PRINT_FONT, anchor="ls")
    # Where a pocket calculator has its solar cell, the two keyboard shortcuts
    # this one has and its keys do not show: printed legends, true of it.
    for baseline, (keys, action) in zip((48, 60), SHORTCUTS):
        text(draw, (200, baseline), keys, 7, PRINTING, PRINT_FONT, anchor="rs")
        text(draw, (205, baseline), action, 7, SMALL_PRINT, PRINT_FONT, anchor="ls")


def draw_lcd(img, draw):
    rounded(draw, BEZEL, 6, (22, 23, 26))
    rounded(draw, inset(BEZEL, 1), 5, (40, 42, 47))
    # Recessed glass: shadowed on its upper and left edges, lit on the others.
    rounded(draw, inset(GLASS, -1), 3, (70, 74, 82))
    rounded(draw, inset(GLASS, -1, -1, 0, 0), 3, (8, 10, 10))
    gradient(img, GLASS, 2, GLASS_TOP, GLASS_BOTTOM)


def draw_key(img, draw, label, x, y, kind):
    top, bottom, skirt, ink = KEY_COLOURS[kind]
    key = (x + 1, y + 1, x + KEY_W, y + KEY_H)
    rounded(draw, key, 4, (14, 15, 17))  # the shadow in the gap around the cap
    rounded(draw, inset(key, 1), 3, skirt)
    face = inset(key, 1, 1, 1, 4)
    gradient(img, face, 3, top, bottom)
    draw.line([(s(face[0] + 2), s(face[1]) + 1), (s(face[2] - 2), s(face[1]) + 1)],
              fill=mix(top, (255, 255, 255), 0.5), width=SCALE // 2)
    if label == ".":
        # DejaVu's full stop is square and small; a key's point is a round dot.
        cx, cy = (face[0] + face[2]) / 2, (face[1] + face[3]) / 2 + 2
        draw.ellipse([s(cx - 2.2), s(cy - 2.2), s(cx + 2.2), s(cy + 2.2)], fill=ink)
    else:
        ink_centred(draw, face, label, LABEL_SIZE.get(label, 15), ink)


def draw_keypad(img, draw):
    # The keys sit in a shallow well: dark on its upper edge, lit on its lower.
    rounded(draw, inset(KEYPAD, 0, 0, 0, -1), 8, (84, 88, 97))
    rounded(draw, KEYPAD, 8, (30, 32, 36))
    gradient(img, inset(KEYPAD, 1, 2, 1, 0), 7, (44, 47, 53), (52, 55, 62))
    for label, x, y, kind in KEYS:
        draw_key(img, draw, label, x, y, kind)


def draw_picture():
    img = Image.new("RGB", (s(WIDTH), s(HEIGHT)), DESK)
    draw = ImageDraw.Draw(img)
    draw_body(img, draw)
    draw_brand(img, draw)
    draw_lcd(img, draw)
    draw_keypad(img, draw)
    picture = img.reduce(SCALE)
    # Averaging could in theory land on the colour key; step off it.
    pixels = picture.load()
    for yy in range(HEIGHT):
        for xx in range(WIDTH):
            if pixels[xx, yy] == (0, 255, 255):
                pixels[xx, yy] = (0, 254, 255)
    return picture


def save_png(picture, path):
    """Writes an 8-bit RGB PNG with filter type 0 (none) on every row and
    zlib at level 9. Pillow chooses a filter per row and offers no say in it;
    unfiltered rows decode faster, and the program decodes the picture at
    every start. The file holds no time or text chunk: the same picture gives
    the same bytes."""
    width, height = picture.size
    pixels = picture.convert("RGB").tobytes()
    stride = 3 * width
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8 bits, RGB
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_picture.py OUTPUT.png")
    save_png(draw_picture(), sys.argv[1])
