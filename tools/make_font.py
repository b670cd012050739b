#!/usr/bin/python3
"""Builds data/fontlcd.ttf, "Visor LCD": the calculator's LCD font, and the
table of its figures' segments that the glyph test reads.

The program draws the LCD line at 32 points and its error texts at 20, with
SDL_ttf's 1-bit (solid) renderer, which lights a pixel when its centre lies
inside the outline. The font is drawn for exactly those two sizes: with 640
units to the em, a pixel is 20 units at 32 points and 32 units at 20, so
the figures are drawn on the 32-point pixel grid and the letters on the
20-point one. Every outline edge then falls on a pixel edge, no pixel centre
is ever on an outline, and no hinting is needed. Start reading at FIGURES
(the seven-segment digits, minus and point) and LETTERS (the rest of
printable ASCII).

The font is monospaced: every glyph, the space included, advances ADVANCE
units, so a text right-justified in 15 columns always ends at the same pixel.

Usage: make_font.py OUTPUT.ttf [SEGMENTS.h]
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables.O_S_2f_2 import Panose
from fontTools.misc.timeTools import timestampFromString

FAMILY = "Visor LCD"
VERSION = "2.000"
DATE = "Tue Dec 22 00:00:00 2026"  # of this version; the build is reproducible
UPM = 640
P32 = UPM // 32  # units in one pixel at 32 pt
P20 = UPM // 20  # units in one pixel at 20 pt
ADVANCE = 15 * P32  # 15 px at 32 pt; 9.375 at 20, which FreeType rounds to 9
# The line box at 32 pt: 32 px above the baseline, 7 below (4 at 20 pt, as
# deep as the letters' descenders), so the line drawn from y 168 ends on the
# glass.
ASCENT = 32 * P32
DESCENT = -7 * P32

# --- Figures: seven segments on the 32-point grid -------------------------
# Pixels, x from the glyph's origin, y the row above the baseline (row 0 is
# the one just above it). A figure is WIDTH x HEIGHT pixels from column LEFT,
# which leaves two empty columns between neighbours. Every segment is THICK
# (3) pixels across: its middle line full length, the two lines beside it one
# pixel shorter at each end, which makes the classic hexagon with 45-degree
# ends. The middle lines of the segments are the columns XL, XR and the rows
# YD, YG, YA; a segment's middle line stops 2 pixels short of the middle line
# it meets, which leaves one empty pixel, diagonally, between any two
# segments: they never touch, not even corner to corner.
LEFT, WIDTH, HEIGHT = 1, 13, 31
XL, XR = LEFT + 1, LEFT + WIDTH - 2
YD, YA = 1, HEIGHT - 2
YG = (YD + YA) // 2  # upper and lower halves alike


def bar(across, first, last):
    """A segment along one axis: (start, end) runs, both inclusive, for the
    line at across - 1, across and across + 1."""
    return [(across - 1, first + 1, last - 1), (across, first, last),
            (across + 1, first + 1, last - 1)]


def horizontal(y, x0, x1):
    """The segment on row y between the vertical middle lines x0 and x1, as
    rectangles (x, y, w, h)."""
    return [(a, row, b - a + 1, 1) for row, a, b in bar(y, x0 + 2, x1 - 2)]


def vertical(x, y0, y1):
    return [(col, a, 1, b - a + 1) for col, a, b in bar(x, y0 + 2, y1 - 2)]


SEGMENTS = {
    "a": horizontal(YA, XL, XR),
    "b": vertical(XR, YG, YA),
    "c": vertical(XR, YD, YG),
    "d": horizontal(YD, XL, XR),
    "e": vertical(XL, YD, YG),
    "f": vertical(XL, YG, YA),
    "g": horizontal(YG, XL, XR),
    # The minus sign stands alone, so it reaches out nearer the figures' full
    # width: the middle segment by itself would read as a hyphen.
    "m": horizontal(YG, XL - 2, XR + 2),
    # The decimal point: a square of the segments' thickness on the baseline,
    # in a column of its own.
    "p": [(6, 0, 3, 3)],
}

FIGURES = {
    "0": "abcdef",
    "1": "bc",
    "2": "abged",
    "3": "abgcd",
    "4": "fgbc",
    "5": "afgcd",
    "6": "afgedc",
    "7": "abc",
    "8": "abcdefg",
    "9": "abcdfg",
    "-": "m",
    ".": "p",
}


def outline(rects):
    """One contour for a segment, corners in pixels: its rectangles are lines
    stacked across it, so the outline goes along one end of every line and
    comes back along the other."""
    if len(rects) == 1:
        x, y, w, h = rects[0]
        return block(x, y, x + w, y + h)
    across_x = all(h == 1 for _, _, _, h in rects)
    # As rows (row, first, past the last), in a frame where the lines lie
    # along x; a vertical segment is mirrored into it and back.
    if across_x:
        lines = sorted((y, x, x + w) for x, y, w, _ in rects)
    else:
        lines = sorted((x, y, y + h) for x, y, _, h in rects)
    points = []
    for row, first, _ in lines:
        points += [(first, row), (first, row + 1)]
    for row, _, past in reversed(lines):
        points += [(past, row + 1), (past, row)]
    corners = [p for i, p in enumerate(points)
               if not collinear(points[i - 1], p, points[(i + 1) % len(points)])]
    return corners if across_x else [(y, x) for x, y in corners]


def collinear(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) == (b[1] - a[1]) * (c[0] - a[0])


def figure(segments):
    return [[(x * P32, y * P32) for x, y in outline(SEGMENTS[s])] for s in segments]


# --- Letters: strokes on the 20-point grid ---------------------------------
# A letter lives in columns 1..8 of its 9-pixel cell: stems at x = 1, 4
# (centre) and 7, each 2 wide. Capitals are 14 rows tall (bars at y = 0, 6,
# 12), small letters 10 (bars at y = 0, 4, 8), descenders reach y = -4.
#
# Strokes, all 2 pixels thick:
#   |x:y0-y1      vertical, left edge x        (|x alone: y 0-14)
#   -y:x0-x1      horizontal, bottom edge y    (-y alone: x 1-9)
#   /x0,y0,x1,y1  slanted, 2 wide across: left edge x0 at height y0 to x1 at y1,
#                 drawn as a staircase of whole pixels, one step a row
#   #x0,y0,x1,y1  a block
LETTERS = {
    "A": "|1:0-12 |7:0-12 -12:2-8 -6",
    "B": "|1 -12:1-7 -6:1-7 -0:1-7 |7:8-12 |7:2-6",
    "C": "|1:2-12 -12:2-9 -0:2-9",
    "D": "|1 -12:1-7 -0:1-7 |7:2-12",
    "E": "|1 -12 -6:1-7 -0",
    "F": "|1 -12 -6:1-7",
    "G": "|1:2-12 -12:2-9 -0:2-7 |7:2-7 -6:5-9",
    "H": "|1 |7 -6",
    "I": "-12:2-8 -0:2-8 |4",
    "J": "|7:2-14 -0:2-7 |1:2-5",
    "K": "|1 -6:1-4 /3,8,7,14 /4,6,7,0",
    "L": "|1 -0",
    "M": "|1 |7 /2,13,4,7 /6,13,4,7",
    "N": "|1 |7 /2,13,6,1",
    "O": "|1:2-12 |7:2-12 -12:2-8 -0:2-8",
    "P": "|1 -12:1-7 |7:8-12 -6:1-7",
    "Q": "|1:2-12 |7:4-12 -12:2-8 -0:2-6 /4,5,7,0",
    "R": "|1 -12:1-7 |7:8-12 -6:1-7 /4,6,7,0",
    "S": "-12:2-9 |1:8-12 -6:2-8 |7:2-6 -0:1-8",
    "T": "-12 |4:0-12",
    "U": "|1:2-14 |7:2-14 -0:2-8",
    "V": "|1:7-14 |7:7-14 /1,7,4,0 /7,7,4,0",
    "W": "|1 |7 /2,1,4,7 /6,1,4,7",
    "X": "/1,14,7,0 /7,14,1,0",
    "Y": "|1:9-14 |7:9-14 /1,9,4,6 /7,9,4,6 |4:0-6",
    "Z": "-12 -0 /7,12,1,2",
    "a": "-8:2-7 |7:0-8 -4:2-7 |1:2-4 -0:2-9",
    "b": "|1 -8:1-7 |7:2-8 -0:1-7",
    "c": "|1:2-8 -8:2-9 -0:2-9",
    "d": "|7 -8:2-9 |1:2-8 -0:2-9",
    "e": "|1:2-8 -8:2-8 |7:6-8 -4:1-9 -0:2-9",
    "f": "|3:0-12 -12:4-9 -6:1-8",
    "g": "|1:2-8 -8:2-9 |7:-2-8 -0:2-7 --4:1-7",
    "h": "|1 -8:1-7 |7:0-8",
    "i": "-8:2-4 |4:0-10 #4,12,6,14 -0:2-8",
    "j": "-8:3-5 |5:-2-10 #5,12,7,14 --4:2-5",
    "k": "|1 -4:1-4 /3,6,7,10 /4,4,7,0",
    "l": "|3:2-14 -0:4-7",
    "m": "|1:0-10 -8:1-9 |4:0-8 |7:0-8",
    "n": "|1:0-10 -8:1-7 |7:0-8",
    "o": "|1:2-8 |7:2-8 -8:2-8 -0:2-8",
    "p": "|1:-4-10 -8:1-7 |7:2-8 -0:1-7",
    "q": "|7:-4-10 -8:2-9 |1:2-8 -0:2-9",
    "r": "|1:0-10 -8:1-8",
    "s": "-8:2-9 |1:4-8 -4:2-8 |7:2-4 -0:1-8",
    "t": "|3:2-13 -8:1-8 -0:4-8",
    "u": "|1:2-10 |7:0-10 -0:2-8",
    "v": "|1:5-10 |7:5-10 /1,5,4,0 /7,5,4,0",
    "w": "|1:2-10 |7:2-10 |4:2-7 -0:2-4 -0:6-8",
    "x": "/1,10,7,0 /7,10,1,0",
    "y": "|1:2-10 |7:-2-10 -0:2-7 --4:1-7",
    "z": "-8 -0 /7,8,1,2",
    "!": "|4:4-14 #4,0,6,2",
    '"': "|2:10-14 |6:10-14",
    "#": "|2:1-13 |6:1-13 -4 -9",
    "$": "-12:2-9 |1:8-12 -6:2-8 |7:2-6 -0:1-8 |4:-1-15",
    "%": "#1,10,4,13 #6,1,9,4 /6,13,2,1",
    "&": "|1:9-12 -12:2-6 |5:9-12 /2,8,7,1 |1:2-7 -0:2-5 /5,2,6,0 -0:7-9 |7:2-6",
    "'": "|4:10-14",
    "(": "|3:0-12 /5,14,3,12 /3,0,5,-2",
    ")": "|5:0-12 /3,14,5,12 /5,0,3,-2",
    "*": "|4:3-11 /1,9,7,5 /7,9,1,5",
    "+": "|4:3-11 -6",
    ",": "|4:-2-2 #3,-3,5,-1",
    "/": "/7,14,1,0",
    ":": "#4,1,6,3 #4,7,6,9",
    ";": "|4:-2-2 #3,-3,5,-1 #4,7,6,9",
    "<": "/7,12,2,7 /2,7,7,2",
    "=": "-3 -9",
    ">": "/1,12,6,7 /6,7,1,2",
    "?": "-12:2-8 |7:8-12 -6:4-8 |4:4-6 #4,0,6,2 |1:10-12",
    "@": "|1:2-12 -12:2-8 |7:4-12 -4:3-9 |3:4-8 -8:3-7 -0:2-9",
    "[": "|3:-2-15 -13:3-7 --2:3-7",
    "\\": "/1,14,7,0",
    "]": "|5:-2-15 -13:2-7 --2:2-7",
    "^": "/1,10,4,14 /7,10,4,14",
    "_": "--3:0-9",
    "`": "/3,14,5,11",
    "{": "|4:1-6 |4:8-13 -6:2-4 -13:4-7 -0:4-7",
    "|": "|4:-2-15",
    "}": "|4:1-6 |4:8-13 -6:6-8 -13:2-5 -0:2-5",
    "~": "/1,7,2,9 -9:3-5 /4,9,5,7 -6:5-7 /6,7,7,9",
}


def block(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def slant(x0, y0, x1, y1):
    """A slanted stroke as one block a row: on each row the stroke's left
    edge, taken at the row's middle and rounded to a whole pixel. A slanted
    outline would cross pixel centres, and the solid renderer would break it
    up differently on every row."""
    if y0 > y1:
        x0, y0, x1, y1 = x1, y1, x0, y0
    blocks = []
    for row in range(int(y0), int(y1)):
        left = x0 + (x1 - x0) * (row + 0.5 - y0) / (y1 - y0)
        left = int(left + 0.5) if left >= 0 else -int(-left + 0.5)
        blocks.append(block(left, row, left + 2, row + 1))
    return blocks


def stroke(token):
    """The contours of one stroke of LETTERS, in 20-point pixels."""
    kind, rest = token[0], token[1:]
    if kind == "|":
        x, _, span = rest.partition(":")
        y0, y1 = parse_span(span, 0, 14)
        x = float(x)
        return [block(x, y0, x + 2, y1)]
    if kind == "-":
        y, _, span = rest.partition(":")
        x0, x1 = parse_span(span, 1, 9)
        y = float(y)
        return [block(x0, y, x1, y + 2)]
    values = [float(v) for v in rest.split(",")]
    if kind == "#":
        return [block(*values)]
    if kind == "/":
        return slant(*values)
    raise ValueError("unknown stroke " + token)


def parse_span(span, low, high):
    """'a-b' with a possibly negative: -2-8 is -2 to 8."""
    if not span:
        return low, high
    sign = -1 if span.startswith("-") else 1
    first, _, second = span.lstrip("-").partition("-")
    return sign * float(first), float(second)


def letter(trazos):
    return [[(x * P20, y * P20) for x, y in contour]
            for t in trazos.split() for contour in stroke(t)]


# --- Assembly --------------------------------------------------------------
def clockwise(points):
    """TrueType fills clockwise contours; overlapping strokes then add up."""
    area = sum(x0 * y1 - x1 * y0
               for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points[::-1] if area > 0 else points


def draw(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        points = clockwise([(int(x), int(y)) for x, y in contour])
        pen.moveTo(points[0])
        for p in points[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def outlines():
    """Glyph name -> contours, for every printable ASCII character."""
    glyphs = {}
    for code in range(0x20, 0x7F):
        ch = chr(code)
        if ch == " ":
            glyphs[ch] = []
        elif ch in FIGURES:
            glyphs[ch] = figure(FIGURES[ch])
        else:
            glyphs[ch] = letter(LETTERS[ch])
    return glyphs


def glyph_name(ch):
    return "uni%04X" % ord(ch)


def monospaced():
    panose = Panose()
    for field in ("bFamilyType", "bSerifStyle", "bWeight", "bProportion", "bContrast",
                  "bStrokeVariation", "bArmStyle", "bLetterForm", "bMidline", "bXHeight"):
        setattr(panose, field, 0)
    panose.bFamilyType = 2  # text
    panose.bProportion = 9  # monospaced
    return panose


def build(path):
    shapes = outlines()
    # .notdef has no contours: a character the font lacks shows as a blank
    # column, never as a box.
    order = [".notdef"] + [glyph_name(ch) for ch in shapes]
    glyphs = {".notdef": draw([])}
    glyphs.update({glyph_name(ch): draw(c) for ch, c in shapes.items()})

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(ch): glyph_name(ch) for ch in shapes})
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics(
        {name: (ADVANCE, getattr(glyf[name], "xMin", 0)) for name in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " " + VERSION,
        "fullName": FAMILY,
        "psName": FAMILY.replace(" ", ""),
        "version": "Version " + VERSION,
        "licenseDescription": "Free to use, change and share under the MIT (Expat) licence, as part of calculadora.",
    })
    # fsType 0: installable embedding, as the licence allows.
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=-DESCENT, achVendID="NONE",
                fsType=0, panose=monospaced())
    fb.setupPost(isFixedPitch=1)

    # A control program that only turns on dropout control. Having one makes
    # FreeType run the font's own (empty) hinting rather than its auto-hinter,
    # which would snap stems glyph by glyph and with them change the advances;
    # dropout control keeps thin strokes from vanishing at small sizes.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(["PUSHW[ ]", "511", "SCANCTRL[ ]", "PUSHB[ ]", "4", "SCANTYPE[ ]"])
    fb.font["prep"] = prep
    maxp = fb.font["maxp"]
    maxp.maxStackElements = 8
    maxp.maxZones = 1
    maxp.maxSizeOfInstructions = 0
    head = fb.font["head"]
    head.created = head.modified = timestampFromString(DATE)
    fb.font.recalcTimestamp = False
    fb.save(path)


def segments_header(path):
    """The figures' segments as a C++ header, for the glyph test: one source
    for the outlines and for what the test expects them to light."""
    lines = [
        "// Generated by tools/make_font.py with data/fontlcd.ttf; edit that, not this.",
        "// The LCD font's figures at 32 points, in pixels: x from the glyph's origin,",
        "// y the row above the baseline (0 is the row just above it). A segment is",
        "// the rectangles of pixels that it lights.",
        "#ifndef SEGMENTOS_LCD_H",
        "#define SEGMENTOS_LCD_H",
        "",
        "// clang-format off",
        "struct RectanguloLcd {",
        "  int x, y, w, h;",
        "};",
        "struct SegmentoLcd {",
        "  char nombre;",
        "  int partes;",
        "  RectanguloLcd rectangulos[3];",
        "};",
        "struct FiguraLcd {",
        "  char caracter;",
        "  const char *segmentos;",
        "};",
        "",
        "const int kPuntosLcd = %d;" % (UPM // P32),
        "const int kAvanceLcd = %d;" % (ADVANCE // P32),
        "const SegmentoLcd kSegmentosLcd[] = {",
    ]
    for name, rects in SEGMENTS.items():
        parts = ", ".join("{%d, %d, %d, %d}" % r for r in rects)
        lines.append("    {'%s', %d, {%s}}," % (name, len(rects), parts))
    lines += ["};", "const FiguraLcd kFigurasLcd[] = {"]
    lines += ["    {'%s', \"%s\"}," % (ch, segs) for ch, segs in FIGURES.items()]
    lines += ["};", "// clang-format on", "", "#endif", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_font.py OUTPUT.ttf [SEGMENTS.h]")
    build(sys.argv[1])
    if len(sys.argv) == 3:
        segments_header(sys.argv[2])
