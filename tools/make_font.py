#!/usr/bin/python3
"""Builds data/fontlcd.ttf, "Visor LCD": the calculator's LCD font.

Every glyph is drawn here as straight strokes, in the look of a segmented
liquid-crystal display. Start reading at DIGITS (the seven-segment figures)
and LETTERS (the rest of printable ASCII).

The font is monospaced: every glyph, the space included, advances ADVANCE
units, so a text right-justified in 15 columns always ends at the same pixel.
The program draws the LCD line at 32 points and its error texts at 20 points,
with SDL_ttf's 1-bit (solid) renderer, which samples pixel centres. The
figures are therefore placed on the 32-point pixel grid (32 units a pixel)
and the letters on the 20-point grid (51.2 units a pixel), with strokes of
3.5 and 2 pixels: each stroke then covers a whole number of pixels at the
size it is read at, and never vanishes at the other.

Usage: make_font.py OUTPUT.ttf
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables.O_S_2f_2 import Panose
from fontTools.misc.timeTools import timestampFromString

FAMILY = "Visor LCD"
VERSION = "1.000"
DATE = "Mon Dec 22 00:00:00 2025"  # of this version; the build is reproducible
UPM = 1024
ADVANCE = 480  # 15 px at 32 pt, 9 px at 20 pt
ASCENT = 800
DESCENT = -224

# --- Figures: seven segments on the 32-point grid -------------------------
P32 = UPM / 32  # units in one pixel at 32 pt
THICK = 3.5  # segment thickness, pixels at 32 pt: covers exactly 3 pixel centres
GAP = 0.6  # how far each segment end stops short of the corner it meets
# Segment centre lines: columns x = 2..5.5 and 10..13.5, rows y = 0..3.5,
# 10..13.5 and 19..22.5 (pixels above the baseline).
XL, XR = 2 + THICK / 2, 10 + THICK / 2
YB, YM, YT = THICK / 2, 10 + THICK / 2, 19 + THICK / 2

H = THICK / 2
S = GAP
# Outer segments are mitred where they meet at a corner and pointed where
# they meet the middle one, as on a real display: (x, y) corners, pixels.
SEGMENTS = {
    "a": [(XL - H + S, YT + H), (XR + H - S, YT + H), (XR - H - S, YT - H), (XL + H + S, YT - H)],
    "d": [(XL + H + S, YB + H), (XR - H - S, YB + H), (XR + H - S, YB - H), (XL - H + S, YB - H)],
    "g": [(XL + S, YM), (XL + H + S, YM + H), (XR - H - S, YM + H), (XR - S, YM),
          (XR - H - S, YM - H), (XL + H + S, YM - H)],
    "f": [(XL, YM + S), (XL - H, YM + S + H), (XL - H, YT + H - S), (XL + H, YT - H - S),
          (XL + H, YM + S + H)],
    "e": [(XL, YM - S), (XL + H, YM - S - H), (XL + H, YB + H + S), (XL - H, YB - H + S),
          (XL - H, YM - S - H)],
    "b": [(XR, YM + S), (XR + H, YM + S + H), (XR + H, YT + H - S), (XR - H, YT - H - S),
          (XR - H, YM + S + H)],
    "c": [(XR, YM - S), (XR - H, YM - S - H), (XR - H, YB + H + S), (XR + H, YB - H + S),
          (XR + H, YM - S - H)],
}
# The minus sign stands alone, so it reaches out to the digits' full width:
# the middle segment by itself would read as a hyphen.
SEGMENTS["m"] = [(XL - H + S, YM), (XL + S, YM + H), (XR - S, YM + H), (XR + H - S, YM),
                 (XR - S, YM - H), (XL + S, YM - H)]

DIGITS = {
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
}


def figure(segments):
    return [[(x * P32, y * P32) for x, y in SEGMENTS[s]] for s in segments]


def point():
    # The decimal point: a square of the segments' thickness on the baseline,
    # centred in its column.
    x0 = (ADVANCE / P32 - THICK) / 2
    return [[(x * P32, y * P32) for x, y in
             [(x0, 0), (x0, THICK), (x0 + THICK, THICK), (x0 + THICK, 0)]]]


# --- Letters: strokes on the 20-point grid ---------------------------------
P20 = UPM / 20  # units in one pixel at 20 pt
# A letter lives in columns 1..9 of its 9.4-pixel cell: stems at x = 1, 4
# (centre) and 7, each 2 wide. Capitals are 14 rows tall (bars at y = 0, 6,
# 12), small letters 10 (bars at y = 0, 4, 8), descenders reach y = -4.
#
# Strokes, all 2 pixels thick:
#   |x:y0-y1      vertical, left edge x        (|x alone: y 0-14)
#   -y:x0-x1      horizontal, bottom edge y    (-y alone: x 1-9)
#   /x0,y0,x1,y1  slanted, 2 wide across: left edge x0 at height y0 to x1 at y1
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


def stroke(token):
    """The contour of one stroke of LETTERS, in 20-point pixels."""
    kind, rest = token[0], token[1:]
    if kind == "|":
        x, _, span = rest.partition(":")
        y0, y1 = parse_span(span, 0, 14)
        x = float(x)
        return block(x, y0, x + 2, y1)
    if kind == "-":
        y, _, span = rest.partition(":")
        x0, x1 = parse_span(span, 1, 9)
        y = float(y)
        return block(x0, y, x1, y + 2)
    values = [float(v) for v in rest.split(",")]
    if kind == "#":
        return block(*values)
    if kind == "/":
        x0, y0, x1, y1 = values
        return [(x0, y0), (x1, y1), (x1 + 2, y1), (x0 + 2, y0)]
    raise ValueError("unknown stroke " + token)


def parse_span(span, low, high):
    """'a-b' with a possibly negative: -2-8 is -2 to 8."""
    if not span:
        return low, high
    sign = -1 if span.startswith("-") else 1
    first, _, second = span.lstrip("-").partition("-")
    return sign * float(first), float(second)


def letter(trazos):
    return [[(x * P20, y * P20) for x, y in stroke(t)] for t in trazos.split()]


# --- Assembly --------------------------------------------------------------
def clockwise(points):
    """TrueType fills clockwise contours; overlapping strokes then add up."""
    area = sum(x0 * y1 - x1 * y0
               for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points[::-1] if area > 0 else points


def draw(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        points = clockwise([(round(x), round(y)) for x, y in contour])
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
        elif ch in DIGITS:
            glyphs[ch] = figure(DIGITS[ch])
        elif ch == ".":
            glyphs[ch] = point()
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


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_font.py OUTPUT.ttf")
    build(sys.argv[1])
