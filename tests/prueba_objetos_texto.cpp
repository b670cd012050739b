// Text fields: the TextoE face and frame, the fixed hit boxes of both
// classes, the text colour of TextoS, Value's formatting and its bounds.
#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>

#include "prueba_objetos.h"

using TextoTest = ObjetosTest;

namespace {
// A point and the expected answer of get, shared by the hit tests of both text classes.
struct Golpe {
  int x, y;
  bool dentro;
};
}  // namespace

TEST_F(TextoTest, TextoEDrawsFaceFrameThenText) {
  TextoE t(20, 30, 192, 32, C(""));  // far corner (212, 62)
  t.Dibujar();
  esperarPixeles({
      {20, 30, 0, 0, 0},
      {212, 62, 0, 0, 0},
      {212, 30, 0, 0, 0},
      {120, 62, 0, 0, 0},
      {21, 31, 200, 200, 255},
      {211, 61, 200, 200, 255},
      {150, 50, 200, 200, 255},  // beyond the 100 x 24 hit box: the whole size is drawn
      {213, 63, kFondoR, kFondoG, kFondoB},
      {19, 30, kFondoR, kFondoG, kFondoB},
      {120, 63, kFondoR, kFondoG, kFondoB},
  });
  esperarColor(0, 0, 0);
  EXPECT_TRUE(textoEn(0, 0, 247, 100).empty());

  // The text corner lies 2 pixels right of and below the corner of the field, (20, 30) becoming
  // (22, 32).
  std::vector<std::pair<int, int>> esperado = textoDeReferencia("TextoE1", 22, 32, 0, 0, 247, 100);
  ASSERT_FALSE(esperado.empty());
  limpiar();
  t.Text(C("TextoE1"));
  t.Dibujar();
  EXPECT_EQ(textoEn(0, 0, 247, 100), esperado);
}

// Without a size the drawn field and its hit box coincide: the frame lies on column 100, and
// because edges do not count, a click there misses.
TEST_F(TextoTest, TextoEShortFormIs100By24) {
  TextoE t(0, 0, C(""));
  t.Dibujar();
  esperarPixeles(
      {{100, 24, 0, 0, 0}, {99, 23, 200, 200, 255}, {101, 25, kFondoR, kFondoG, kFondoB}});
  EXPECT_TRUE(t.get(50, 12));
  EXPECT_FALSE(t.get(100, 12));
}

// The hit box runs from (32, 160) to (132, 184), edges excluded, although the field is drawn as
// far as (224, 192). The point (140, 170) is therefore on the visible field and still misses.
TEST_F(TextoTest, TextoEHitsOnlyInsideA100By24Box) {
  TextoE t(32, 160, 192, 32, C("TextoE1"));
  const Golpe casos[] = {
      {100, 170, true}, {140, 170, false}, {100, 186, false}, {33, 161, true},   {131, 183, true},
      {32, 170, false}, {132, 170, false}, {100, 160, false}, {131, 184, false}, {33, 183, true},
  };
  for (const Golpe &c : casos)
    EXPECT_EQ(t.get(c.x, c.y), c.dentro) << "at (" << c.x << ", " << c.y << ")";
}

TEST_F(TextoTest, TextoEMoveKeepsItsSizeAndItsHitBox) {
  TextoE t(32, 160, 192, 32, C(""));
  t.Move(10, 10);
  EXPECT_EQ(t.ValorX(), 10);
  EXPECT_EQ(t.ValorY(), 10);
  // Move carries the full size along, 10 + 192 = 202 and 10 + 32 = 42, while the hit box moves as
  // 100 x 24 and ends at (110, 34).
  EXPECT_EQ(t.x2, 202);
  EXPECT_EQ(t.y2, 42);
  EXPECT_TRUE(t.get(109, 33));
  EXPECT_FALSE(t.get(110, 20));
  EXPECT_FALSE(t.get(50, 34));
  t.Dibujar();
  esperarPixeles({{202, 42, 0, 0, 0}, {201, 41, 200, 200, 255}});
}

// From (6, 168) the box reaches (30, 192), edges excluded, however wide the text is drawn.
TEST_F(TextoTest, TextoSHitsInsideA24By24BoxWhateverItsText) {
  TextoS t(6, 168, C("a rather long label"));
  const Golpe casos[] = {
      {7, 169, true},   {29, 191, true},  {30, 180, false}, {6, 180, false},
      {20, 168, false}, {20, 192, false}, {29, 169, true},  {7, 191, true},
  };
  for (const Golpe &c : casos)
    EXPECT_EQ(t.get(c.x, c.y), c.dentro) << "at (" << c.x << ", " << c.y << ")";
  t.Move(100, 50);
  EXPECT_EQ(t.ValorX(), 100);
  EXPECT_EQ(t.ValorY(), 50);
  EXPECT_TRUE(t.get(123, 73));
  EXPECT_FALSE(t.get(124, 73));
  // A hit before the move, a miss after it: the old place no longer answers.
  EXPECT_FALSE(t.get(7, 169));
}

// Dibujar keeps to textColor even after a draw left black behind;
// DibujarColor takes whatever colour was set last, at the same pixels.
TEST_F(TextoTest, TextoSColours) {
  TextoS t(30, 40, C("lcd 12.5"));
  std::vector<std::pair<int, int>> forma = textoDeReferencia("lcd 12.5", 30, 40, 0, 0, 247, 100);
  ASSERT_FALSE(forma.empty());

  limpiar();
  // This field is drawn only to leave black as the current colour. It stands at row 200, below the
  // rows 0 to 100 that are read, so its own black frame is not counted as text.
  TextoE(150, 200, C("")).Dibujar();
  t.Dibujar();
  EXPECT_EQ(textoEn(0, 0, 247, 100), forma);
  // The text was drawn in textColor, yet the current colour is still the black from before the
  // call.
  esperarColor(0, 0, 0);

  limpiar();
  TextoE(150, 200, C("")).Dibujar();
  t.DibujarColor();
  EXPECT_EQ(pixelesDe(rgb(0, 0, 0), 0, 0, 247, 100), forma);

  limpiar();
  setcolor(133, 248, 73);
  t.DibujarColor();
  EXPECT_EQ(pixelesDe(rgb(133, 248, 73), 0, 0, 247, 100), forma);
  // No pixel in textColor shows that DibujarColor did not fall back on the label colour.
  EXPECT_TRUE(textoEn(0, 0, 247, 100).empty());
  esperarColor(133, 248, 73);
}

TEST_F(TextoTest, EmptyTextoSDrawsNothing) {
  TextoS t(30, 40, C(""));
  std::vector<Uint32> antes = todo();
  t.Dibujar();
  t.DibujarColor();
  EXPECT_TRUE(todo() == antes);
}

TEST_F(TextoTest, ValueFormsAndTheTextsThatSetTheLabel) {
  struct Caso {
    std::function<void(TextoE &)> poner;
    const char *label;
  };
  // Floats get two decimals, and -0.004 keeps its sign as it rounds to zero. Longer results are
  // cut to 19 characters without rounding, so the label loses its last digits and shows a smaller
  // number. A minus sign takes one of the 19 places, which is why -FLT_MAX shows one digit fewer
  // than FLT_MAX.
  const Caso casos[] = {
      {[](TextoE &t) { t.Value(42); }, "42"},
      {[](TextoE &t) { t.Value(-7); }, "-7"},
      {[](TextoE &t) { t.Value(INT_MIN); }, "-2147483648"},
      {[](TextoE &t) { t.Value(2.5f); }, "2.50"},
      {[](TextoE &t) { t.Value(-0.004f); }, "-0.00"},
      {[](TextoE &t) { t.Value(1.0e20f); }, "1000000020040877342"},  // of 24 characters
      {[](TextoE &t) { t.Value(FLT_MAX); }, "3402823466385288598"},
      {[](TextoE &t) { t.Value(-FLT_MAX); }, "-340282346638528859"},
      {[](TextoE &t) { t.Value(C("E_Etext1")); }, "E_Etext1"},
      {[](TextoE &t) { t.Text(C("ABCDEFGHIJKLMNOPQRSTUVWXY")); }, "ABCDEFGHIJKLMNOPQRS"},
      {[](TextoE &t) { t.Text(C("")); }, ""},
  };
  for (const Caso &c : casos) {
    // Starting from another text shows that each call replaces the label, even with an empty one.
    TextoE t(1, 2, C("before"));
    c.poner(t);
    EXPECT_STREQ(t.ValorS(), c.label);
    EXPECT_EQ(t.ValorS(), t.label);
  }
  TextoS s(0, 0, C("0123456789012345678901234"));
  EXPECT_STREQ(s.ValorS(), "0123456789012345678");
  s.Text(C("on"));
  EXPECT_STREQ(s.ValorS(), "on");
}

// The longest numbers must not spill out of the widget.
TEST_F(TextoTest, ValueNeverWritesPastTheWidget) {
  struct Vigilado {
    TextoE t;
    unsigned char guarda[64];
  };
  Vigilado v{TextoE(3, 4, 5, 6, C("x")), {}};
  // The guard bytes stand right behind the widget. Their pattern is not zero, so a stray
  // terminator would show up as well as a stray digit.
  std::memset(v.guarda, 0xA5, sizeof v.guarda);
  for (float f : {1.0e20f, FLT_MAX, -FLT_MAX, -1.0e38f}) {
    v.t.Value(f);
    EXPECT_EQ(std::strlen(v.t.label), 19u);
  }
  v.t.Value(INT_MIN);
  for (unsigned char b : v.guarda) ASSERT_EQ(b, 0xA5);
  // The corners must survive too: 3 + 5 = 8 and 4 + 6 = 10, as the constructor set them.
  EXPECT_EQ(v.t.x1, 3);
  EXPECT_EQ(v.t.y1, 4);
  EXPECT_EQ(v.t.x2, 8);
  EXPECT_EQ(v.t.y2, 10);
}

// The 192 x 32 of the first field is left out, so the printed constructor call would build a field
// of the default 100 x 24.
TEST_F(TextoTest, ValorLinesCarryNoSize) {
  EXPECT_STREQ(TextoE(32, 160, 192, 32, C("TextoE1")).Valor(),
               "new TextoE(32,160,(char*)\"TextoE1\");");
  EXPECT_STREQ(TextoS(6, 168, C("lcd")).Valor(), "new TextoS(6,168,(char*)\"lcd\");");
  EXPECT_STREQ(TextoS(-1, -2, C("")).Valor(), "new TextoS(-1,-2,(char*)\"\");");
  TextoE e(0, 0, C("x"));
  TextoS s(0, 0, C("y"));
  char *primera = e.Valor();
  // Both classes write to the same buffer, so after this call primera reads the TextoS line.
  EXPECT_EQ(s.Valor(), primera);
  EXPECT_STREQ(primera, "new TextoS(0,0,(char*)\"y\");");
}
