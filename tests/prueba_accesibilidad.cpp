// What a screen reader gets of the keys, without a bus: the name a person
// hears for each key (its row of the keypad table), and each key's binding
// by the name X gives the key. The names are this test's own copy on
// purpose, keyed by the label: a row that names the wrong key fails here in
// the package build, which has no bus; the end-to-end test hears them
// through one.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "accesibilidad.h"
#include "main.h"

// After GoogleTest: Xlib's macros (None, Bool) would break its templates.
#include <X11/Xlib.h>

namespace {

TEST(Hablado, EveryKeyHasTheNameAPersonHears) {
  const struct {
    const char *etiqueta, *nombre;
  } casos[] = {
      {"on", "off"},
      {"0", "0"},
      {"1", "1"},
      {"2", "2"},
      {"3", "3"},
      {"4", "4"},
      {"5", "5"},
      {"6", "6"},
      {"7", "7"},
      {"8", "8"},
      {"9", "9"},
      {"=", "equals"},
      {"/", "divided by"},
      {"X", "times"},
      {"-", "minus"},
      {"+", "plus"},
      {"C", "clear"},
      {".", "point"},
      {"sqr", "square root"},
      {"%", "percent"},
  };
  for (const auto &c : casos) {
    const Tecla *tecla = nullptr;
    for (const Tecla &t : teclado)
      if (std::strcmp(t.etiqueta, c.etiqueta) == 0) tecla = &t;
    ASSERT_NE(nullptr, tecla) << "no key " << c.etiqueta;
    ASSERT_NE(nullptr, tecla->hablado) << c.etiqueta;
    EXPECT_STREQ(c.nombre, tecla->hablado) << c.etiqueta;
  }
  std::set<std::string> distintos;
  for (const Tecla &t : teclado) {
    ASSERT_NE(nullptr, t.hablado) << "key " << t.etiqueta << " has no name";
    distintos.insert(t.hablado);
  }
  EXPECT_EQ(static_cast<size_t>(kTeclas), distintos.size()) << "two keys share a name";
}

// A name X does not know would reach a screen reader as no key at all.
TEST(NombreDelSimbolo, EveryBoundSymbolByItsXName) {
  for (const Atajo &a : atajos) {
    const char *nombre = nombreDelSimbolo(a.simbolo);
    ASSERT_STRNE("", nombre) << "symbol " << a.simbolo;
    KeySym x = XStringToKeysym(nombre);
    ASSERT_NE(static_cast<KeySym>(NoSymbol), x) << nombre;
    EXPECT_STREQ(nombre, XKeysymToString(x));
  }
  const struct {
    int simbolo;
    const char *nombre;
  } casos[] = {
      {SDLK_7, "7"},
      {SDLK_KP7, "KP_7"},
      {SDLK_KP0, "KP_0"},
      {SDLK_KP_MULTIPLY, "KP_Multiply"},
      {SDLK_KP_DIVIDE, "KP_Divide"},
      {SDLK_KP_ENTER, "KP_Enter"},
      {SDLK_KP_PERIOD, "KP_Decimal"},
      {SDLK_RETURN, "Return"},
      {SDLK_PERIOD, "period"},
      {SDLK_a, ""},
      {SDLK_ESCAPE, ""},
  };
  for (const auto &c : casos) EXPECT_STREQ(c.nombre, nombreDelSimbolo(c.simbolo)) << c.simbolo;
}

TEST(AtajoDeTecla, TheFirstBindingOfTheKeysCommand) {
  const struct {
    void (*orden)();
    const char *atajo;
  } casos[] = {
      {FunPor, "KP_Multiply"}, {FunDIV, "KP_Divide"}, {FunIgual, "Return"}, {FunC, "BackSpace"},
      {Funcmd7, "7"},          {FunPunto, "period"},  {FunMas, "plus"},     {FunMenos, "minus"},
      {FunRaiz, ""},           {FunCiento, ""},       {Fun_on_off, ""},
  };
  for (const auto &c : casos) EXPECT_STREQ(c.atajo, atajoDeTecla(c.orden));
}

// The LCD's characters, for a screen reader's range and character extents:
// a text right-justified in 15 columns of 15 pixels from x = 100, and every
// range clamped to it, however wrong.
TEST(ExtensionDeTexto, TheColumnsOfTheTextClampedToIt) {
  const Rectangulo linea = {100, 20, 225, 40};
  const struct {
    int largo, desde, hasta;
    Rectangulo esperado;
  } casos[] = {
      {2, 0, 2, {295, 20, 30, 40}},               // "56": the last two columns
      {2, 1, 2, {310, 20, 15, 40}},               // its 6
      {15, 0, 15, {100, 20, 225, 40}},            // a full line
      {2, -5, 1, {295, 20, 15, 40}},              // from before the text
      {2, 0, 2147483647, {295, 20, 30, 40}},      // to far beyond it
      {2, 2, 3, {325, 20, 0, 40}},                // after its end: its end, no width
      {2, 5, 1, {325, 20, 0, 40}},                // inverted, past the end
      {2, 1, 0, {310, 20, 0, 40}},                // inverted within
      {-2147483647 - 1, 0, 1, {325, 20, 0, 40}},  // no text
      {40, 0, 1, {100, 20, 15, 40}},              // longer than the line: its 15 columns
  };
  for (const auto &c : casos) {
    Rectangulo r = extensionDeTexto(linea, 15, c.largo, c.desde, c.hasta);
    EXPECT_EQ(c.esperado.x, r.x) << c.largo << " " << c.desde << " " << c.hasta;
    EXPECT_EQ(c.esperado.y, r.y);
    EXPECT_EQ(c.esperado.ancho, r.ancho) << c.largo << " " << c.desde << " " << c.hasta;
    EXPECT_EQ(c.esperado.alto, r.alto);
  }
  Rectangulo sinColumnas = extensionDeTexto(linea, 0, 2, 0, 2);
  EXPECT_EQ(0, sinColumnas.ancho);
}

}  // namespace
