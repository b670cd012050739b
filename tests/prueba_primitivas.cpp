// The raster primitives, pixel-exact on the 248 x 501 display: each case fills
// the surface, draws, and compares the whole set of changed pixels with the
// expected one, so a missing pixel and a stray one fail alike.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "pantalla.h"
#include "superficie_vigilada.h"

namespace {

using Punto = std::pair<int, int>;  // (x, y)
using Puntos = std::set<Punto>;

// The ink differs from the background in each of the three channels. trazado tells drawn pixels
// from untouched ones only by their mapped value, so two colours that mapped to the same value
// would make each drawing look empty.
const SDL_Color kFondo = {10, 20, 30, 0};
const SDL_Color kTinta = {200, 150, 100, 0};

// Every pixel that `dibujo` changed on a filled display; each must be kTinta.
Puntos trazado(const std::function<void()> &dibujo) {
  // The fill wipes what the previous case drew, so cases can run in any order. The current colour
  // is set as well because line, box and bar take no colour argument, whereas putpixel is handed
  // kTinta directly.
  rellenar(kFondo.r, kFondo.g, kFondo.b);
  setcolor(kTinta.r, kTinta.g, kTinta.b);
  dibujo();
  // Both colours go through rgb() so that they are compared in the form pixel() reads back, not as
  // separate channels.
  const Uint32 fondo = rgb(kFondo.r, kFondo.g, kFondo.b);
  const Uint32 tinta = rgb(kTinta.r, kTinta.g, kTinta.b);
  Puntos cambiados;
  for (int y = 0; y < pantalla()->h; ++y)
    for (int x = 0; x < pantalla()->w; ++x) {
      Uint32 v = pixel(x, y);
      if (v == fondo) continue;
      // A pixel of the wrong colour still counts as changed: it fails the colour check here
      // without also appearing as a missing pixel in the caller's comparison.
      cambiados.insert({x, y});
      EXPECT_EQ(tinta, v) << "at (" << x << ", " << y << ")";
    }
  return cambiados;
}

// Both ends are included, so fila(3, 2, 7) is six pixels. With desde greater than hasta the set is
// empty.
Puntos fila(int y, int desde, int hasta) {
  Puntos p;
  for (int x = desde; x <= hasta; ++x) p.insert({x, y});
  return p;
}

Puntos columna(int x, int desde, int hasta) {
  Puntos p;
  for (int y = desde; y <= hasta; ++y) p.insert({x, y});
  return p;
}

// The corners must come as upper left and lower right, both included; reversed corners give an
// empty set. The bar cases with swapped corners therefore still state their expected area in
// sorted order.
Puntos rectangulo(int x1, int y1, int x2, int y2) {
  Puntos p;
  for (int y = y1; y <= y2; ++y) p.merge(fila(y, x1, x2));
  return p;
}

Puntos unir(std::initializer_list<Puntos> partes) {
  Puntos p;
  // Each part is copied because the elements of an initializer_list are const and merge has to
  // take nodes out of its source. Parts may overlap: in the box that runs off the surface, (240,
  // 495) belongs to both the row and the column and is kept once.
  for (Puntos q : partes) p.merge(q);
  return p;
}

// ---- line, box and bar, one table ----

struct Trazo {
  // The label shown when a case fails. The coordinates below are passed to the primitive in
  // exactly this order, since the order of the endpoints is part of what some cases test.
  const char *que;
  void (*primitiva)(int, int, int, int);
  int x1, y1, x2, y2;
  Puntos esperado;
};

const std::vector<Trazo> &trazos() {
  static const std::vector<Trazo> tabla = {
      // The minor coordinate steps only when the error reaches the whole major
      // delta: a nearest-pixel line would put (3, 1) here.
      {"line (0,0)-(4,1)", line, 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
      {"line (4,1)-(0,0)", line, 4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
      // Traced from the upper endpoint, leftwards.
      {"line (0,1)-(4,0)", line, 0, 1, 4, 0, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 1}}},
      {"line (4,25)-(10,20)",
       line,
       4,
       25,
       10,
       20,
       {{10, 20}, {9, 20}, {8, 21}, {7, 22}, {6, 23}, {5, 24}, {4, 25}}},
      {"line (0,0)-(1,4)", line, 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
      {"line (0,0)-(2,7)",
       line,
       0,
       0,
       2,
       7,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}}},
      {"line (0,0)-(3,3)", line, 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"line (0,12)-(9,0)",
       line,
       0,
       12,
       9,
       0,
       {{9, 0},
        {9, 1},
        {8, 2},
        {7, 3},
        {6, 4},
        {6, 5},
        {5, 6},
        {4, 7},
        {3, 8},
        {3, 9},
        {2, 10},
        {1, 11},
        {0, 12}}},
      {"line (5,2)-(5,2)", line, 5, 2, 5, 2, {{5, 2}}},
      {"line (7,3)-(2,3)", line, 7, 3, 2, 3, fila(3, 2, 7)},
      // A negative first endpoint is raised onto the edge, not clipped.
      {"line (-3,5)-(0,9)", line, -3, 5, 0, 9, columna(0, 5, 9)},
      {"line (5,-2)-(9,0)", line, 5, -2, 9, 0, fila(0, 5, 9)},
      {"line (-3,5)-(10,9)",
       line,
       -3,
       5,
       10,
       9,
       {{0, 5}, {1, 5}, {2, 5}, {3, 6}, {4, 6}, {5, 7}, {6, 7}, {7, 7}, {8, 8}, {9, 8}, {10, 9}}},
      // Straight spans are limited to the surface.
      {"line (5,10)-(5,-3)", line, 5, 10, 5, -3, columna(5, 0, 10)},
      {"line (240,3)-(260,3)", line, 240, 3, 260, 3, fila(3, 240, 247)},
      {"line (3,495)-(3,510)", line, 3, 495, 3, 510, columna(3, 495, 500)},
      {"line (240,500)-(247,500)", line, 240, 500, 247, 500, fila(500, 240, 247)},
      {"line (300,0)-(300,10)", line, 300, 0, 300, 10, {}},
      {"line (3,600)-(9,600)", line, 3, 600, 9, 600, {}},

      {"box (10,20)-(13,22)", box, 10, 20, 13, 22,
       unir({fila(20, 10, 13), fila(22, 10, 13), {{10, 21}, {13, 21}}})},
      {"box (13,22)-(10,20)", box, 13, 22, 10, 20,
       unir({fila(20, 10, 13), fila(22, 10, 13), {{10, 21}, {13, 21}}})},
      {"box (-5,-5)-(3,2)", box, -5, -5, 3, 2,
       unir({fila(0, 0, 3), fila(2, 0, 3), {{0, 1}, {3, 1}}})},
      // The right and bottom edges fall off the surface.
      {"box (240,495)-(260,510)", box, 240, 495, 260, 510,
       unir({fila(495, 240, 247), columna(240, 495, 500)})},
      {"box (5,5)-(5,5)", box, 5, 5, 5, 5, {{5, 5}}},

      // The bottom row of a bar stays unfilled.
      {"bar (10,20)-(13,22)", bar, 10, 20, 13, 22, rectangulo(10, 20, 13, 21)},
      {"bar (13,22)-(10,20)", bar, 13, 22, 10, 20, rectangulo(10, 20, 13, 21)},
      {"bar (13,20)-(10,22)", bar, 13, 20, 10, 22, rectangulo(10, 20, 13, 21)},
      {"bar (5,5)-(9,5)", bar, 5, 5, 9, 5, {}},
      {"bar (0,0)-(1000,1000)", bar, 0, 0, 1000, 1000, rectangulo(0, 0, 247, 499)},
      {"bar (-5,-5)-(2,3)", bar, -5, -5, 2, 3, rectangulo(0, 0, 2, 2)},
      {"bar (3,3)-(3,6)", bar, 3, 3, 3, 6, columna(3, 3, 5)},
      {"bar (240,10)-(300,12)", bar, 240, 10, 300, 12, rectangulo(240, 10, 247, 11)},
      {"bar (-9,-9)-(-1,-1)", bar, -9, -9, -1, -1, {}},
  };
  return tabla;
}

TEST(Trazos, DrawExactlyTheExpectedPixels) {
  for (const Trazo &t : trazos()) {
    SCOPED_TRACE(t.que);
    EXPECT_EQ(t.esperado, trazado([&] { t.primitiva(t.x1, t.y1, t.x2, t.y2); }));
  }
}

// The closed form of a sloped line, from the upper endpoint S to E.
Puntos rectaCerrada(int ax, int ay, int bx, int by) {
  // The walk starts at the upper endpoint whichever way the line was given. For (0,1)-(4,0) the
  // swap gives S = (4,0), E = (0,1), so sx = -1, dx = 4, dy = 1; k * 1 / 4 stays 0 up to k = 3 and
  // is 1 at k = 4, which yields the row (4,0) to (1,0) and then (0,1), as in the table above.
  if (ay > by) std::swap(ax, bx), std::swap(ay, by);
  const int sx = bx > ax ? 1 : -1, dx = bx > ax ? bx - ax : ax - bx, dy = by - ay;
  Puntos p;
  // The longer side advances one pixel per step and the other follows by a division that rounds
  // down, all operands being non-negative. Equal sides take the second branch, where k * dx / dy
  // is just k. The endpoints must differ: a single point would reach that branch with dy = 0 and
  // divide by zero.
  if (dx > dy)
    for (int k = 0; k <= dx; ++k) p.insert({ax + sx * k, ay + k * dy / dx});
  else
    for (int k = 0; k <= dy; ++k) p.insert({ax + sx * (k * dx / dy), ay + k});
  return p;
}

TEST(Trazos, SlopedLinesInEveryDirectionFollowTheClosedForm) {
  const int cx = 120, cy = 250;
  // The largest offsets keep every endpoint on the display: x runs from 120 - 119 = 1 to 239 and y
  // from 250 - 238 = 12 to 488. The closed form does no clipping, so larger steps would make the
  // expected sets wrong. Doubling b gives steep, shallow and exactly diagonal lines, such as a = 2
  // with b = 1.
  const int pasos[] = {1, 2, 3, 7, 50, 119};
  std::vector<std::pair<Punto, Punto>> lineas = {{{0, 0}, {247, 500}}, {{247, 0}, {0, 500}}};
  for (int a : pasos)
    for (int b : pasos)
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) lineas.push_back({{cx, cy}, {cx + sx * a, cy + sy * b * 2}});
  for (const auto &linea : lineas) {
    const Punto &a = linea.first, &b = linea.second;  // lambdas cannot capture bindings
    SCOPED_TRACE(testing::Message() << "line (" << a.first << "," << a.second << ")-(" << b.first
                                    << "," << b.second << ")");
    Puntos esperado = rectaCerrada(a.first, a.second, b.first, b.second);
    // One expected set serves both calls: swapping the endpoints must not move a single pixel.
    EXPECT_EQ(esperado, trazado([&] { line(a.first, a.second, b.first, b.second); }));
    EXPECT_EQ(esperado, trazado([&] { line(b.first, b.second, a.first, a.second); }));
  }
}

// ---- single pixels and the current colour ----

TEST(Pixel, PutpixelWritesOnlyPixelsOfTheSurface) {
  const struct {
    int x, y;
    // Empty for points off the surface. The last valid pixel is (247, 500), so 248 and 501 are the
    // first coordinates out of range.
    Puntos esperado;
  } casos[] = {
      {0, 0, {{0, 0}}}, {247, 500, {{247, 500}}}, {248, 0, {}},           {0, -1, {}}, {-1, 0, {}},
      {0, 501, {}},     {247, 501, {}},           {INT_MIN, INT_MAX, {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(testing::Message() << "putpixel(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(c.esperado, trazado([&] { putpixel(c.x, c.y, kTinta); }));
  }
}

TEST(Pixel, SetcolorKeepsTheFourthByteAndPlotUsesTheMappedColour) {
  pantalla();
  // ColorDefault is global and outlives this test, so it is saved here and put back at the end.
  // The checks in between are non-fatal, so the restoring line is reached even when one fails.
  const SDL_Color antes = ColorDefault;
  // A nonzero marker, so that a setcolor that overwrote the whole structure would show.
  ColorDefault.unused = 0x5A;
  setcolor(1, 2, 3);
  EXPECT_EQ(1, ColorDefault.r);
  EXPECT_EQ(2, ColorDefault.g);
  EXPECT_EQ(3, ColorDefault.b);
  EXPECT_EQ(0x5A, ColorDefault.unused);
  ColorDefault.unused = 0;
  rellenar(kFondo.r, kFondo.g, kFondo.b);
  plot(7, 8);
  EXPECT_EQ(rgb(1, 2, 3), pixel(7, 8));
  EXPECT_EQ(rgb(kFondo.r, kFondo.g, kFondo.b), pixel(8, 8));
  ColorDefault = antes;
}

// Points `screen` at another surface for one scope.
class OtraPantalla {
 public:
  // antes_ is initialised before the body runs, so it holds the surface in use before the change.
  // The new surface is not owned and must outlive this object.
  explicit OtraPantalla(SDL_Surface *s) : antes_(pantalla()) { screen = s; }
  ~OtraPantalla() { screen = antes_; }

 private:
  SDL_Surface *antes_;
};

struct Profundidad {
  int bits;
  Uint32 rojo, verde, azul;
  SDL_Color color;
  std::vector<Uint8> bytes;  // expected at the pixel, lowest address first
};

// The byte lists are in little-endian order. At 16 bits the colour (0x12, 0x34, 0x56) loses its
// low bits to become red 2, green 13, blue 10, which packs to 0x11AA and is stored as AA 11.
const Profundidad kProfundidades[] = {
    // The 8-bit palette below maps this colour to index 0x7B.
    {8, 0, 0, 0, {0x7B, 0x84, 0x3D, 0}, {0x7B}},
    {16, 0xF800, 0x07E0, 0x001F, {0x12, 0x34, 0x56, 0}, {0xAA, 0x11}},
    {24, 0xFF0000, 0x00FF00, 0x0000FF, {0x12, 0x34, 0x56, 0}, {0x56, 0x34, 0x12}},
    {32, 0xFF0000, 0x00FF00, 0x0000FF, {0x12, 0x34, 0x56, 0}, {0x56, 0x34, 0x12, 0x00}},
};

void paletaDePrueba(SDL_Surface *s) {
  SDL_Color paleta[256];
  // The red channel equals the index, so no two entries are alike. Index 0x7B = 123 gives 255 -
  // 123 = 0x84 and 123 / 2 = 0x3D, an exact match for the 8-bit test colour.
  for (int i = 0; i < 256; ++i) paleta[i] = {Uint8(i), Uint8(255 - i), Uint8(i / 2), 0};
  SDL_SetColors(s, paleta, 0, 256);
}

TEST(Pixel, PutpixelWritesAsManyBytesAsTheDepthAndNoMore) {
  // This value occurs in none of the expected byte lists, so a pixel byte that was never written
  // cannot pass for a correct one.
  const Uint8 kRelleno = 0xC7;
  for (const Profundidad &p : kProfundidades) {
    SCOPED_TRACE(testing::Message() << p.bits << " bits");
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 3, p.bits, p.rojo, p.verde, p.azul, 0);
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(p.bytes.size(), size_t(s->format->BytesPerPixel));
    if (p.bits == 8) paletaDePrueba(s);
    Uint8 *memoria = static_cast<Uint8 *>(s->pixels);
    std::memset(memoria, kRelleno, size_t(s->pitch) * s->h);
    {
      // The inner scope puts the real display back before the surface is freed below.
      OtraPantalla otra(s);
      putpixel(2, 1, p.color);
    }
    const Uint32 mapeado = SDL_MapRGB(s->format, p.color.r, p.color.g, p.color.b);
    // Row 1 starts one pitch in, and column 2 lies two pixels further: at 24 bits the pixel takes
    // bytes 6 to 8 of its row. The pitch is used instead of the width because rows may be padded.
    const size_t en = size_t(s->pitch) + 2 * p.bytes.size();
    for (size_t i = 0; i < size_t(s->pitch) * s->h; ++i) {
      if (i >= en && i < en + p.bytes.size()) {
        EXPECT_EQ(p.bytes[i - en], memoria[i]) << "pixel byte " << i - en;
        // Ties the handwritten bytes to SDL's own mapping, lowest byte first.
        EXPECT_EQ(Uint8(mapeado >> (8 * (i - en))), memoria[i]) << "pixel byte " << i - en;
      } else {
        // Covers the neighbouring pixels as well as any padding at the row ends, so a write wider
        // than the depth is caught.
        EXPECT_EQ(kRelleno, memoria[i]) << "byte " << i;
      }
    }
    SDL_FreeSurface(s);
  }
}

// ---- whatever a caller passes, nothing outside the pixel memory is written ----
// (the guard bytes around the pixels and at each row's end: superficie_vigilada.h)

const int kExtremos[] = {INT_MIN, -1, 0, 6, 32768, 65535, INT_MAX};

TEST(Extremos, PutpixelStaysInsideTheSurfaceAtEveryDepth) {
  for (const Profundidad &p : kProfundidades) {
    SCOPED_TRACE(testing::Message() << p.bits << " bits");
    SuperficieVigilada v(13, 7, p.bits / 8);
    ASSERT_NE(nullptr, v.superficie());
    if (p.bits == 8) paletaDePrueba(v.superficie());
    // Declared after the guarded surface and so destroyed first, which restores the display while
    // that surface still exists.
    OtraPantalla otra(v.superficie());
    for (int x : kExtremos)
      for (int y : kExtremos) putpixel(x, y, kTinta);
    // The coordinates just outside the 13 x 7 surface, paired with the first and last valid rows,
    // catch bounds that are off by one.
    for (int x : {-1, 13})
      for (int y : {-1, 0, 6, 7}) putpixel(x, y, kTinta);
    EXPECT_EQ("", v.tocada());
  }
}

TEST(Extremos, LinesBoxesAndBarsStayInsideTheSurface) {
  const struct {
    const char *que;
    void (*primitiva)(int, int, int, int);
  } primitivas[] = {{"line", line}, {"box", box}, {"bar", bar}};
  // Three bytes a pixel and an odd width: no pixel is aligned to the guard.
  SuperficieVigilada v(13, 7, 3);
  ASSERT_NE(nullptr, v.superficie());
  OtraPantalla otra(v.superficie());
  for (const auto &p : primitivas) {
    SCOPED_TRACE(p.que);
    for (int x1 : kExtremos)
      for (int y1 : kExtremos)
        for (int x2 : kExtremos)
          for (int y2 : kExtremos) p.primitiva(x1, y1, x2, y2);
    // Checked once per primitive, after its 7 x 7 x 7 x 7 = 2401 coordinate combinations.
    EXPECT_EQ("", v.tocada());
  }
}

}  // namespace
