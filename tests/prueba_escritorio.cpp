// The launch's id: taken out of the environment, and the message that ends
// its sequence. The messages on a real root window, and the window's place
// under a window manager, are the end-to-end test e2e/sesion.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "escritorio.h"

namespace {

TEST(Escritorio, ElMensajeDeFinLlevaElIdComoSeLee) {
  const struct {
    const char *id;
    const char *mensaje;
  } casos[] = {
      {"calculadora-42-maquina-0_TIME12345", "remove: ID=calculadora-42-maquina-0_TIME12345"},
      {"a b", "remove: ID=\"a b\""},
      {"di \"x\"", "remove: ID=\"di \\\"x\\\"\""},
      {"c:\\d", "remove: ID=\"c:\\\\d\""},
      {"=:;", "remove: ID==:;"},
      {"", "remove: ID="},
  };
  for (const auto &c : casos) {
    char mensaje[64];
    size_t largo = mensajeDeFin(c.id, mensaje, sizeof mensaje);
    EXPECT_STREQ(c.mensaje, mensaje) << c.id;
    EXPECT_EQ(std::strlen(c.mensaje), largo) << c.id;
  }
}

// As snprintf: what fits, always terminated, and the whole length.
TEST(Escritorio, ElMensajeCortadoDiceSuLargo) {
  const std::string largo(100, 'x');
  const size_t entero = std::strlen("remove: ID=") + largo.size();
  char mensaje[16];
  std::memset(mensaje, '#', sizeof mensaje);
  EXPECT_EQ(entero, mensajeDeFin(largo.c_str(), mensaje, sizeof mensaje));
  EXPECT_STREQ("remove: ID=xxxx", mensaje);
  EXPECT_EQ(entero, mensajeDeFin(largo.c_str(), nullptr, 0));
  char uno[1] = {'#'};
  EXPECT_EQ(entero, mensajeDeFin(largo.c_str(), uno, 1));
  EXPECT_EQ('\0', uno[0]);
}

// Nothing the program starts later inherits the launch's id.
TEST(Escritorio, ElIdSeGuardaYSaleDelEntorno) {
  setenv("DESKTOP_STARTUP_ID", "lanzador-7_TIME99", 1);
  TomarArranque();
  EXPECT_EQ(nullptr, std::getenv("DESKTOP_STARTUP_ID"));
  ASSERT_NE(nullptr, idDeArranque());
  EXPECT_STREQ("lanzador-7_TIME99", idDeArranque());
}

}  // namespace
