// Check box: the fixed 16 x 16 box, its red mark, the label beside it, the
// hit test that leaves the label out, and state kept out of Valor.
#include "prueba_objetos.h"

using ChequeoTest = ObjetosTest;

namespace {
// The box at (10, 20): far corner (26, 36); the mark fills columns 14..22 of
// rows 24..31 (a bar leaves its bottom row).
std::vector<Punto> caja(bool marcado) {
  Uint8 r = marcado ? 255 : 230, g = marcado ? 0 : 230;
  return {
      {10, 20, 0, 0, 0},       {26, 36, 0, 0, 0},
      {26, 20, 0, 0, 0},       {10, 36, 0, 0, 0},
      {11, 21, 230, 230, 230}, {25, 35, 230, 230, 230},
      {14, 24, r, g, g},       {22, 31, r, g, g},
      {18, 28, r, g, g},       {13, 24, 230, 230, 230},
      {23, 24, 230, 230, 230}, {14, 23, 230, 230, 230},
      {14, 32, 230, 230, 230}, {27, 37, kFondoR, kFondoG, kFondoB},
  };
}
}  // namespace

TEST_F(ChequeoTest, DrawsFaceFrameMarkAndLeavesItsColour) {
  Chequeo c(10, 20, C(""), true);
  c.Dibujar();
  esperarPixeles(caja(true));
  esperarColor(255, 0, 0);

  c.set(false);  // redrawn over the old mark
  c.Dibujar();
  esperarPixeles(caja(false));
  esperarColor(0, 0, 0);
}

TEST_F(ChequeoTest, LabelStandsFourPixelsRightOfTheBox) {
  std::vector<std::pair<int, int>> esperado = textoDeReferencia("on", 30, 20, 0, 0, 247, 100);
  ASSERT_FALSE(esperado.empty());
  limpiar();
  Chequeo(10, 20, C("on")).Dibujar();
  EXPECT_EQ(textoEn(0, 0, 247, 100), esperado);
}

TEST_F(ChequeoTest, HitTestIsTheBoxAloneStrictOnEveryEdge) {
  struct Caso {
    int x, y;
    bool dentro;
  };
  Chequeo c(10, 20, C("a label to the right"));
  const Caso casos[] = {
      {11, 21, true},  {25, 35, true},  {10, 21, false}, {26, 21, false},
      {11, 20, false}, {11, 36, false}, {40, 25, false}, {18, 28, true},
  };
  for (const Caso &k : casos)
    EXPECT_EQ(c.get(k.x, k.y), k.dentro) << "at (" << k.x << ", " << k.y << ")";
}

TEST_F(ChequeoTest, ConstructorsSetAndValue) {
  Chequeo a(10, 20, C("on"));
  EXPECT_FALSE(a.value());
  EXPECT_EQ(a.x2, 26);
  EXPECT_EQ(a.y2, 36);
  Chequeo b(10, 20, C("on"), true);
  EXPECT_TRUE(b.value());
  b.set(false);
  EXPECT_FALSE(b.value());
}

// Move, Text and Valor leave the mark alone; Move sets 16 x 16 anew even
// when the corners were changed by hand.
TEST_F(ChequeoTest, MoveImposesTheSizeAndKeepsTheState) {
  Chequeo c(10, 20, C("on"), true);
  c.x2 = 90;
  c.Move(100, 50);
  EXPECT_EQ(c.ValorX(), 100);
  EXPECT_EQ(c.ValorY(), 50);
  EXPECT_EQ(c.x2, 116);
  EXPECT_EQ(c.y2, 66);
  c.Text(C("off"));
  EXPECT_STREQ(c.Valor(), "new Chequeo(100,50,(char*)\"off\");");
  EXPECT_TRUE(c.value());
}

TEST_F(ChequeoTest, ValorLineCarriesNoState) {
  Chequeo c(10, 20, C("on"));
  EXPECT_STREQ(c.Valor(), "new Chequeo(10,20,(char*)\"on\");");
  c.set(true);
  EXPECT_STREQ(c.Valor(), "new Chequeo(10,20,(char*)\"on\");");
  EXPECT_EQ(c.Valor(), cadena);
  EXPECT_STREQ(Chequeo(-3, -4, C("")).Valor(), "new Chequeo(-3,-4,(char*)\"\");");
}

TEST_F(ChequeoTest, LabelIsCutAt19AndReadBackInPlace) {
  Chequeo c(0, 0, C("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_STREQ(c.ValorS(), "ABCDEFGHIJKLMNOPQRS");
  c.Text(C("0123456789012345678901234"));
  EXPECT_STREQ(c.ValorS(), "0123456789012345678");
  EXPECT_EQ(c.ValorS(), c.label);
}
