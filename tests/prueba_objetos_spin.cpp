// Spin boxes: one-sided clamps, stepping within the filled run, the 15-slot
// bounds whatever SetValue stored, the split arrow row, the six arrow lines,
// empty lists drawing nothing, and the constant Valor lines.
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "prueba_objetos.h"

using SpinTest = ObjetosTest;

namespace {

// One name more than the 15 slots of a list, so that the last can show what happens to an append
// on a full list. SpinBoxS keeps the pointers it is given, which works here because string
// literals live for the whole program.
const char *const kNombres[16] = {"i0", "i1", "i2",  "i3",  "i4",  "i5",  "i6",  "i7",
                                  "i8", "i9", "i10", "i11", "i12", "i13", "i14", "extra"};

// Appends the first n names; n may not exceed 16, the size of kNombres.
template <class Lista>
void llenar(Lista &l, int n) {
  for (int i = 0; i < n; ++i) l.Append(C(kNombres[i]));
}

// Plays a string of steps on the box itself, not on a copy: '+' calls Increm and any other
// character calls Decrem. An empty string just returns the current value.
template <class Caja>
int pasos(Caja &c, const char *p) {
  for (; *p; ++p) *p == '+' ? c.Increm() : c.Decrem();
  return c.GetValue();
}

// A box at (10, 10) of 70 x 24: far corner (80, 34), midline 22, arrow
// column divider at x 28, apexes at (19, 10) and (19, 34).
std::vector<Punto> dibujo(Uint8 r, Uint8 g, Uint8 b) {
  // The parameters are the face colour, which differs between SpinBox and the list boxes. (16, 16)
  // and (22, 16) sit just inside the slanted lines at 15 and 23 and must show the face, so the
  // arrows are outlines and not filled shapes.
  return {
      {10, 10, 0, 0, 0},
      {80, 34, 0, 0, 0},
      {80, 10, 0, 0, 0},
      {10, 34, 0, 0, 0},
      {28, 16, 0, 0, 0},
      {28, 30, 0, 0, 0},
      {12, 22, 0, 0, 0},
      {27, 22, 0, 0, 0},
      {15, 16, 0, 0, 0},
      {23, 16, 0, 0, 0},
      {14, 28, 0, 0, 0},
      {24, 28, 0, 0, 0},
      {19, 10, 0, 0, 0},
      {19, 34, 0, 0, 0},
      {19, 18, r, g, b},
      {19, 28, r, g, b},
      {12, 12, r, g, b},
      {16, 16, r, g, b},
      {22, 16, r, g, b},
      {70, 31, r, g, b},
      {29, 22, r, g, b},
      {81, 35, kFondoR, kFondoG, kFondoB},
      {79, 35, kFondoR, kFondoG, kFondoB},
  };
}

}  // namespace

// Increm looks only at the maximum and Decrem only at the minimum, so a value outside the limits
// survives until a step meets the limit on its own side.
TEST_F(SpinTest, StepsClampOnOneSideOnly) {
  struct Caso {
    const char *nombre;
    SpinBox caja;
    // When false, the box keeps the value its constructor gave it, which is the minimum.
    bool poner;
    int valor;
    const char *pasos;
    int esperado;
  };
  // With limits 0 to 10 and step 3, 9 + 3 = 12 is cut to 10, but -5 + 3 = -2 stays, because going
  // up never checks the minimum. With crossed limits, minimum 10 and maximum 0, the box starts at
  // 10, an up gives 11 and is cut to 0, and a down gives -1 and is raised to 10.
  const Caso casos[] = {
      {"ten up", SpinBox(0, 0), false, 0, "++++++++++", 10},
      {"eleven up", SpinBox(0, 0), false, 0, "+++++++++++", 10},
      {"down at 0", SpinBox(0, 0), false, 0, "-", 0},
      {"9 up by 3", SpinBox(0, 0, 50, 24, 0, 10, 3), true, 9, "+", 10},
      {"1 down by 3", SpinBox(0, 0, 50, 24, 0, 10, 3), true, 1, "-", 0},
      {"50 kept", SpinBox(0, 0, 50, 24, 0, 10, 3), true, 50, "", 50},
      {"50 up", SpinBox(0, 0, 50, 24, 0, 10, 3), true, 50, "+", 10},
      {"-5 up", SpinBox(0, 0, 50, 24, 0, 10, 3), true, -5, "+", -2},
      {"-5 down", SpinBox(0, 0, 50, 24, 0, 10, 3), true, -5, "-", 0},
      {"limits crossed", SpinBox(0, 0, 50, 24, 10, 0, 1), false, 0, "", 10},
      {"crossed up", SpinBox(0, 0, 50, 24, 10, 0, 1), false, 0, "+", 0},
      {"crossed up down", SpinBox(0, 0, 50, 24, 10, 0, 1), false, 0, "+-", 10},
      // Sums past the int range stop at its end instead of wrapping round
      // to the far side of the limit.
      {"INT_MAX up", SpinBox(0, 0, 50, 24, 0, 10, 5), true, INT_MAX, "+", 10},
      {"INT_MIN down", SpinBox(0, 0, 50, 24, 0, 10, 5), true, INT_MIN, "-", 0},
      {"full range up", SpinBox(0, 0, 50, 24, INT_MIN, INT_MAX, INT_MAX), true, INT_MAX, "+",
       INT_MAX},
      {"full range down", SpinBox(0, 0, 50, 24, INT_MIN, INT_MAX, INT_MAX), true, INT_MIN, "-",
       INT_MIN},
      {"step INT_MIN down", SpinBox(0, 0, 50, 24, INT_MIN, INT_MAX, INT_MIN), true, 0, "-",
       INT_MAX},
      {"step INT_MIN up", SpinBox(0, 0, 50, 24, INT_MIN, INT_MAX, INT_MIN), true, -1, "+", INT_MIN},
  };
  for (const Caso &c : casos) {
    // The table is const, so the steps run on a copy.
    SpinBox caja = c.caja;
    if (c.poner) caja.SetValue(c.valor);
    EXPECT_EQ(pasos(caja, c.pasos), c.esperado) << c.nombre;
  }
}

TEST_F(SpinTest, ConstructorsAndMemberOrder) {
  SpinBox corta(3, 4);
  EXPECT_EQ(corta.x2, 53);
  EXPECT_EQ(corta.y2, 28);
  EXPECT_EQ(corta.minimum, 0);
  EXPECT_EQ(corta.maximum, 10);
  EXPECT_EQ(corta.step, 1);
  EXPECT_EQ(corta.GetValue(), 0);
  SpinBox larga(3, 4, 60, 30, -5, 7, 2);
  EXPECT_EQ(larga.minimum, -5);
  EXPECT_EQ(larga.maximum, 7);
  EXPECT_EQ(larga.step, 2);
  // The starting value is the minimum, not 0.
  EXPECT_EQ(larga.GetValue(), -5);
  // The members stand in the opposite order to the constructor's arguments, which take the minimum
  // first; code that fills or reads them by position depends on this.
  EXPECT_LT(offsetof(SpinBox, maximum), offsetof(SpinBox, minimum));
  SpinBoxD d(3, 4);
  SpinBoxS s(3, 4);
  EXPECT_EQ(d.x2, 103);
  EXPECT_EQ(s.x2, 103);
  EXPECT_EQ(d.y2, 28);
  EXPECT_EQ(s.y2, 28);
  EXPECT_EQ(d.GetValue(), 0);
  EXPECT_EQ(s.GetValue(), 0);
  // A free slot is an empty string in the copying list and a null pointer in the pointing list.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(d.items[i][0], '\0');
    EXPECT_EQ(s.items[i], nullptr);
  }
}

// The same rules for both list classes: up within the filled run, down to
// 0, and no step overflows whatever SetValue stored.
template <class Lista>
void listaPasos() {
  struct Caso {
    int items;
    bool poner;
    int valor;
    const char *pasos;
    int esperado;
  };
  // With 3 items the last index is 2, so five ups stop there. A stored 20 lies beyond the run: up
  // leaves it, down gives 19. A stored -4 may climb to -3 but not sink further. Sixteen appends
  // count as fifteen, so the index stops at 14.
  const Caso casos[] = {
      {3, false, 0, "+++++", 2},
      {3, false, 0, "+++++-----", 0},
      {0, false, 0, "+", 0},
      {15, true, 13, "+", 14},
      {15, true, 14, "+", 14},
      {16, true, 13, "++", 14},
      {3, true, 20, "+", 20},
      {3, true, 20, "-", 19},
      {3, true, -4, "+", -3},
      {3, true, -4, "-", -4},
      {3, true, INT_MIN, "+", INT_MIN + 1},
      {3, true, INT_MIN, "-", INT_MIN},
      {3, true, INT_MAX, "+", INT_MAX},
      {3, true, INT_MAX, "-", INT_MAX - 1},
  };
  for (const Caso &c : casos) {
    Lista l(10, 10, 70, 24);
    llenar(l, c.items);
    if (c.poner) l.SetValue(c.valor);
    EXPECT_EQ(pasos(l, c.pasos), c.esperado)
        << c.items << " items from " << c.valor << " by \"" << c.pasos << "\"";
  }
}

TEST_F(SpinTest, ListStepsStayInTheFilledRun) {
  listaPasos<SpinBoxD>();
  listaPasos<SpinBoxS>();
}

TEST_F(SpinTest, SixteenthAppendIsDropped) {
  SpinBoxD d(0, 0);
  SpinBoxS s(0, 0);
  llenar(d, 16);
  llenar(s, 16);
  EXPECT_STREQ(d.items[14], "i14");
  // SpinBoxS must hold the very pointer it was given, so addresses are compared; "extra" has not
  // replaced the last item.
  EXPECT_EQ(s.items[14], kNombres[14]);
}

TEST_F(SpinTest, AppendCopiesOrKeepsThePointer) {
  char texto[] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  SpinBoxD d(0, 0);
  SpinBoxS s(0, 0);
  d.Append(texto);
  s.Append(texto);
  // Changing the caller's buffer after the append tells the lists apart: SpinBoxD still shows its
  // own copy, cut at 19, while SpinBoxS points at the buffer, which must therefore outlive the
  // box.
  texto[0] = 'Z';
  EXPECT_STREQ(d.items[0], "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(s.items[0], texto);
}

// An empty text is no item for the copying list, but a pointer to one is an
// item for the pointing list; a null pointer is none.
TEST_F(SpinTest, EmptyTextToEachList) {
  char vacio[] = "";
  SpinBoxD d(0, 0);
  d.Append(vacio);
  d.Increm();
  EXPECT_EQ(d.items[0][0], '\0');
  d.Append(C("a"));
  d.Append(C("b"));
  EXPECT_STREQ(d.items[0], "a");
  // Two items make 1 the last index. Had the empty text taken a slot, "a" would not be in slot 0
  // and two ups would reach 2.
  EXPECT_EQ(pasos(d, "++"), 1);

  SpinBoxS s(0, 0);
  s.Append(nullptr);
  EXPECT_EQ(s.items[0], nullptr);
  s.Append(vacio);
  s.Append(C("b"));
  // The null pointer left slot 0 free, so the pointer to the empty text lands there and counts as
  // an item.
  EXPECT_EQ(s.items[0], vacio);
  EXPECT_EQ(pasos(s, "++"), 1);
}

TEST_F(SpinTest, ArrowHitTestWithItsSplitRow) {
  struct Caso {
    int alto, x, y, esperado;
  };
  // Columns 11 to 29 react. At height 24 the middle is 10 + 12 = 22: rows 11 to 21 answer 1, rows
  // 23 to 33 answer 2, and row 22 answers 0. At height 25 the middle is 22.5 and the dead row is
  // 23, so row 22 belongs to the upper arrow.
  const Caso casos[] = {
      {24, 11, 11, 1}, {24, 11, 21, 1}, {24, 11, 22, 0}, {24, 11, 23, 2}, {24, 11, 33, 2},
      {24, 11, 34, 0}, {24, 10, 15, 0}, {24, 29, 15, 1}, {24, 30, 15, 0}, {24, 11, 10, 0},
      {24, 29, 30, 2}, {24, 60, 15, 0}, {25, 11, 22, 1}, {25, 11, 23, 0}, {25, 11, 24, 2},
      {25, 11, 34, 2}, {25, 11, 35, 0},
  };
  for (const Caso &c : casos) {
    SpinBox n(10, 10, 70, c.alto, 0, 10, 1);
    SpinBoxD d(10, 10, 70, c.alto);
    SpinBoxS s(10, 10, 70, c.alto);
    EXPECT_EQ(n.get(c.x, c.y), c.esperado)
        << "height " << c.alto << " at (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(d.get(c.x, c.y), c.esperado)
        << "height " << c.alto << " at (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(s.get(c.x, c.y), c.esperado)
        << "height " << c.alto << " at (" << c.x << ", " << c.y << ")";
  }
}

// Drawing halves the height downwards, 25 / 2 = 12, which puts the line on row 22, while get
// splits on row 23. The drawn line thus still answers as the upper arrow.
TEST_F(SpinTest, OddHeightDrawsTheDividerAboveTheSplitRow) {
  SpinBox n(10, 10, 70, 25, 0, 10, 1);
  n.Dibujar();
  esperarPixeles({{12, 22, 0, 0, 0}, {12, 23, 200, 150, 255}});
}

TEST_F(SpinTest, SpinBoxDrawsBoxArrowsAndNumber) {
  SpinBox n(10, 10, 70, 24, 0, 10, 1);
  // SetValue does not clamp, so a value far outside 0 to 10 is stored and drawn, here the longest
  // an int can give.
  n.SetValue(INT_MIN);
  n.Dibujar();
  esperarPixeles(dibujo(200, 150, 255));
  esperarColor(0, 0, 0);
  // The text must be read before textoDeReferencia is called, because that clears the screen.
  std::vector<std::pair<int, int>> texto = textoEn(0, 0, 247, 100);
  EXPECT_EQ(texto, textoDeReferencia("-2147483648", 30, 12, 0, 0, 247, 100));
  EXPECT_FALSE(texto.empty());
}

TEST_F(SpinTest, ListBoxesDrawTheirCurrentItem) {
  SpinBoxD d(10, 10, 70, 24);
  llenar(d, 3);
  d.SetValue(2);
  d.Dibujar();
  esperarPixeles(dibujo(150, 150, 255));
  esperarColor(0, 0, 0);
  std::vector<std::pair<int, int>> texto = textoEn(0, 0, 247, 100);
  EXPECT_EQ(texto, textoDeReferencia("i2", 30, 12, 0, 0, 247, 100));

  limpiar();
  SpinBoxS s(10, 10, 70, 24);
  llenar(s, 3);
  s.SetValue(2);
  s.Dibujar();
  esperarPixeles(dibujo(150, 150, 255));
  // Both list classes must place the same item on the same pixels, so the SpinBoxD reading serves
  // as the reference.
  EXPECT_EQ(textoEn(0, 0, 247, 100), texto);
}

// The pointing list shows the caller's text as it is now, cut at 19.
TEST_F(SpinTest, SpinBoxSShowsTheCallersTextCutAt19) {
  char texto[] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  SpinBoxS s(10, 10, 200, 24);
  s.Append(texto);
  // Changed after the append and before the draw: the box has no copy and must show the X.
  texto[1] = 'X';
  std::vector<std::pair<int, int>> esperado =
      textoDeReferencia("AXCDEFGHIJKLMNOPQRS", 30, 12, 0, 0, 247, 100);
  limpiar();
  s.Dibujar();
  EXPECT_EQ(textoEn(0, 0, 247, 100), esperado);
}

// A pointer to an empty text is a current item, so box and arrows are drawn; only a slot without
// an item suppresses the whole draw.
TEST_F(SpinTest, EmptyCurrentItemOfSpinBoxSDrawsBoxWithoutText) {
  SpinBoxS s(10, 10, 70, 24);
  s.Append(C(""));
  s.Dibujar();
  esperarPixeles(dibujo(150, 150, 255));
  EXPECT_TRUE(textoEn(0, 0, 247, 100).empty());
}

// No current item, or an index outside the 15 slots: nothing at all, and
// the drawing colour stays. What lies right after the slots looks like one
// more item, so a read past the 15th would draw it.
TEST_F(SpinTest, ListBoxWithNoCurrentItemDrawsNothing) {
  struct Caso {
    int items, indice;
  };
  // The extra member is declared right behind the box, and its text is not empty, so it would show
  // up as a label if it were taken for an item.
  struct D {
    SpinBoxD caja;
    char siguiente[20];
  };
  struct S {
    SpinBoxS caja;
    char *siguiente;
  };
  // In order: no items, one past the filled run, a negative index, one past the last slot, and the
  // two ends of the int range.
  const Caso casos[] = {{0, 0}, {3, 3}, {3, -1}, {15, 15}, {15, INT_MIN}, {15, INT_MAX}};
  setcolor(1, 2, 3);
  // One snapshot serves all rows, as none of them may change a pixel.
  std::vector<Uint32> antes = todo();
  for (const Caso &c : casos) {
    D d{SpinBoxD(10, 10, 70, 24), "fuera"};
    S s{SpinBoxS(10, 10, 70, 24), C("fuera")};
    llenar(d.caja, c.items);
    llenar(s.caja, c.items);
    d.caja.SetValue(c.indice);
    s.caja.SetValue(c.indice);
    d.caja.Dibujar();
    s.caja.Dibujar();
    EXPECT_TRUE(todo() == antes) << c.items << " items, index " << c.indice;
    esperarColor(1, 2, 3);
  }
}

TEST_F(SpinTest, MoveKeepsTheSize) {
  SpinBox n(10, 10, 70, 24, 0, 10, 1);
  SpinBoxD d(10, 10, 70, 24);
  SpinBoxS s(10, 10, 70, 24);
  n.Move(100, 50);
  d.Move(100, 50);
  s.Move(100, 50);
  // Each far corner is the new position plus the old size: 100 + 70 = 170 and 50 + 24 = 74.
  for (int *c : {&n.x2, &d.x2, &s.x2}) EXPECT_EQ(*c, 170);
  for (int *c : {&n.y2, &d.y2, &s.y2}) EXPECT_EQ(*c, 74);
  EXPECT_EQ(n.ValorX(), 100);
  EXPECT_EQ(d.ValorY(), 50);
  EXPECT_EQ(s.get(101, 51), 1);
}

// The numbers after the position are constants, whatever the box holds.
TEST_F(SpinTest, ValorLinesCarryThePositionOnly) {
  SpinBox n(5, 6);
  EXPECT_STREQ(n.Valor(), "new SpinBox(5,6,50,24,0,100,1);");
  n.SetValue(7);
  // A size of 300 x 40, limits of -10 to 20 and a step of 3 leave no trace in the line, so a box
  // rebuilt from it keeps only its position.
  SpinBox otra(-5, -6, 300, 40, -10, 20, 3);
  EXPECT_STREQ(otra.Valor(), "new SpinBox(-5,-6,50,24,0,100,1);");
  SpinBoxD d(1, 2);
  llenar(d, 2);
  EXPECT_STREQ(d.Valor(), "new SpinBoxD(1,2,70,24);");
  SpinBoxS s(-1, -2, 300, 40);
  char *linea = s.Valor();
  EXPECT_STREQ(linea, "new SpinBoxS(-1,-2,70,24);");
  EXPECT_EQ(linea, cadena);
}
