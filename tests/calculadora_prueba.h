// Test support for the calculator: the keypad built once on the test
// display, and a plain background that shows whether a repaint happened.
#ifndef CALCULADORA_PRUEBA_H
#define CALCULADORA_PRUEBA_H

#include <gtest/gtest.h>

#include "main.h"
#include "pantalla.h"

// The display, the LCD font and the widgets, made once per test binary.
inline void calculadoraLista() {
  pantalla();
  if (lcd0S != nullptr) return;
  load_files(nullptr, nullptr, const_cast<char *>(datos("fontlcd.ttf").c_str()));
  Creacion();
}

// Replaces the picture with one plain colour for the test's length, so
// that every pixel a repaint draws beyond the picture can be told apart.
class ConFondoLiso : public ::testing::Test {
 protected:
  static constexpr Uint8 kR = 10, kG = 20, kB = 30;
  static void SetUpTestSuite() { calculadoraLista(); }
  void SetUp() override {
    picture_ = background;
    background = SDL_CreateRGBSurface(SDL_SWSURFACE, 248, 501, 32, 0, 0, 0, 0);
    SDL_FillRect(background, nullptr, SDL_MapRGB(background->format, kR, kG, kB));
  }
  void TearDown() override {
    SDL_FreeSurface(background);
    background = picture_;
  }
  static Uint32 fondo() { return rgb(kR, kG, kB); }

 private:
  SDL_Surface *picture_ = nullptr;
};

#endif
