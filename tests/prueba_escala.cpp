// The window's scale: what a scale setting is read as, and the largest scale
// that fits a screen. The server's side (asking the screen's size, SDL taking
// the scale) is the end-to-end test e2e/escala.sh.
#include <gtest/gtest.h>

#include "escala.h"

namespace {

TEST(Escala, PedidaEsUnEnteroPositivoOUno) {
  const struct {
    const char *texto;
    int esperada;
  } casos[] = {
      {nullptr, 1},
      {"", 1},
      {"1", 1},
      {"2", 2},
      {"3", 3},
      {"10", 10},
      {"0", 1},
      {"00", 1},
      {"02", 1},
      {"-2", 1},
      {"+2", 1},
      {" 2", 1},
      {"2 ", 1},
      {"2.5", 1},
      {"1.0", 1},
      {"2x", 1},
      {"0x2", 1},
      {"abc", 1},
      {"1e3", 1},
      {"63", 63},
      {"64", 64},
      {"65", kEscalaMaxima},
      {"640", kEscalaMaxima},
      {"99999999999999999999", kEscalaMaxima},
      {"99999999999999999999x", 1},
  };
  for (const auto &c : casos)
    EXPECT_EQ(c.esperada, escalaPedida(c.texto)) << "\"" << (c.texto ? c.texto : "(unset)") << "\"";
}

TEST(Escala, LaMayorQueCabeEnLaPantalla) {
  const struct {
    int pedida, anchoPantalla, altoPantalla, esperada;
  } casos[] = {
      {1, 1024, 768, 1},  {2, 1024, 768, 1},  {3, 1024, 768, 1},  {64, 1024, 768, 1},
      {2, 1920, 1080, 2}, {3, 1920, 1080, 2}, {2, 1200, 1002, 2}, {2, 1200, 1001, 1},
      {2, 496, 1100, 2},  {2, 495, 1100, 1},  {3, 3840, 2160, 3}, {64, 3840, 2160, 4},
      {2, 100, 100, 1},   {4, 992, 2004, 4},  {4, 991, 2004, 3},
  };
  for (const auto &c : casos)
    EXPECT_EQ(c.esperada, escalaQueCabe(c.pedida, 248, 501, c.anchoPantalla, c.altoPantalla))
        << "scale " << c.pedida << " on " << c.anchoPantalla << " x " << c.altoPantalla;
}

}  // namespace
