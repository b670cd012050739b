// Support for the widget tests: a fixture on the dummy display with the test
// font in `font`, pixel tables and the set of label-coloured pixels, which
// tells where a text was drawn without knowing the font's glyphs.
#ifndef PRUEBA_OBJETOS_H
#define PRUEBA_OBJETOS_H

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "objetos.h"
#include "pantalla.h"

struct Punto {
  int x, y;
  Uint8 r, g, b;
};

// The background every test starts from; no widget draws in this colour.
constexpr Uint8 kFondoR = 10, kFondoG = 20, kFondoB = 30;

class ObjetosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pantalla();
    font = fuenteDePrueba();
    ASSERT_NE(font, nullptr);
    limpiar();
    setcolor(0, 100, 0);
  }

  static void limpiar() { rellenar(kFondoR, kFondoG, kFondoB); }

  static void esperarPixeles(const std::vector<Punto> &tabla) {
    for (const Punto &p : tabla)
      EXPECT_EQ(pixel(p.x, p.y), rgb(p.r, p.g, p.b))
          << "at (" << p.x << ", " << p.y << ") expected " << int{p.r} << "," << int{p.g} << ","
          << int{p.b};
  }

  static void esperarColor(Uint8 r, Uint8 g, Uint8 b) {
    EXPECT_EQ(ColorDefault.r, r);
    EXPECT_EQ(ColorDefault.g, g);
    EXPECT_EQ(ColorDefault.b, b);
    EXPECT_EQ(ColorDefault.unused, 0);
  }

  // The pixels of one colour in the rectangle x1..x2, y1..y2 (both included).
  static std::vector<std::pair<int, int>> pixelesDe(Uint32 color, int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> puntos;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (pixel(x, y) == color) puntos.emplace_back(x, y);
    return puntos;
  }

  static std::vector<std::pair<int, int>> textoEn(int x1, int y1, int x2, int y2) {
    return pixelesDe(rgb(textColor.r, textColor.g, textColor.b), x1, y1, x2, y2);
  }

  // The label pixels that a bare TextoS would draw with its corner at (x, y),
  // on a clean screen: the reference for a widget's text position.
  static std::vector<std::pair<int, int>> textoDeReferencia(const char *t, int x, int y, int x1,
                                                            int y1, int x2, int y2) {
    limpiar();
    TextoS(x, y, const_cast<char *>(t)).Dibujar();
    return textoEn(x1, y1, x2, y2);
  }

  // Every pixel of the surface, to show that a draw changed nothing.
  static std::vector<Uint32> todo() {
    std::vector<Uint32> v;
    for (int y = 0; y < pantalla()->h; ++y)
      for (int x = 0; x < pantalla()->w; ++x) v.push_back(pixel(x, y));
    return v;
  }
};

inline char *C(const char *t) { return const_cast<char *>(t); }

#endif
