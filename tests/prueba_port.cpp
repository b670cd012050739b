// The serial module against a real terminal: the slave side of a
// pseudo-terminal stands in for the serial line, the master side is the
// far end. tcflush and tcsetattr are wrapped at link time (prueba_port.cmake)
// so that the order of the setup steps can be seen and each step can fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "port.h"

namespace {
std::string llamadas;  // the setup steps seen, in order
std::string fallar;    // the step to make fail, or empty
}  // namespace

extern "C" int __real_tcflush(int fd, int cola);
extern "C" int __real_tcsetattr(int fd, int cuando, const struct termios *t);

static int paso(const std::string &nombre) {
  llamadas += nombre + " ";
  if (nombre != fallar) return 0;
  errno = EIO;
  return -1;
}

extern "C" int __wrap_tcflush(int fd, int cola) {
  if (paso("flush " + std::to_string(cola)) == -1) return -1;
  return __real_tcflush(fd, cola);
}

extern "C" int __wrap_tcsetattr(int fd, int cuando, const struct termios *t) {
  if (paso("set " + std::to_string(cuando)) == -1) return -1;
  return __real_tcsetattr(fd, cuando, t);
}

namespace {

struct Apertura {
  int resultado;
  std::string salida;
};

Apertura abrir() {
  testing::internal::CaptureStdout();
  const int r = IniRs232();
  std::fflush(stdout);
  return {r, testing::internal::GetCapturedStdout()};
}

bool descriptorAbierto(int fd) { return fcntl(fd, F_GETFD) != -1; }

// What arrives at fd: up to n bytes however slowly they come, then whatever
// else follows within a short pause (a stray terminator or newline).
std::string leer(int fd, size_t n) {
  std::string recibido;
  char trozo[4096];
  pollfd p = {fd, POLLIN, 0};
  while (poll(&p, 1, recibido.size() < n ? 2000 : 50) > 0) {
    const ssize_t leidos = read(fd, trozo, sizeof trozo);
    if (leidos <= 0) break;
    recibido.append(trozo, static_cast<size_t>(leidos));
  }
  return recibido;
}

// Puts a pipe where fd is, runs both calls that must stay off a closed
// device, and tells what they did to fd; fd is restored afterwards.
std::string tocadoPorModuloCerrado(int fd) {
  const int guardado = dup(fd);
  int tubo[2];
  if (pipe2(tubo, O_NONBLOCK) != 0) return "no pipe";
  dup2(tubo[1], fd);
  PrintSerial("abc");
  CloseRs232();
  std::string efecto;
  if (!descriptorAbierto(fd)) efecto += "closed ";
  char c;
  if (read(tubo[0], &c, 1) > 0) efecto += "written ";
  if (guardado >= 0) {
    dup2(guardado, fd);
    close(guardado);
  } else {
    close(fd);
  }
  close(tubo[0]);
  close(tubo[1]);
  return efecto;
}

class Linea : public testing::Test {
 protected:
  void SetUp() override {
    llamadas.clear();
    fallar.clear();
    maestro = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maestro, 0);
    ASSERT_EQ(0, grantpt(maestro));
    ASSERT_EQ(0, unlockpt(maestro));
    std::snprintf(ruta, sizeof ruta, "%s", ptsname(maestro));
    MODEMDEVICE = ruta;
  }
  void TearDown() override {
    fallar.clear();
    CloseRs232();
    MODEMDEVICE = nullptr;
    close(maestro);
  }
  int maestro = -1;
  char ruta[64] = {};
};

TEST_F(Linea, AbreConSoloLaLineaDeAviso) {
  const Apertura a = abrir();
  EXPECT_EQ(0, a.resultado);
  EXPECT_EQ("YES-- " + std::string(ruta) + " \n", a.salida);
  EXPECT_EQ("flush 0 flush 1 set 0 ", llamadas);
  EXPECT_TRUE(fcntl(fdrs232, F_GETFL) & O_NONBLOCK);
}

TEST_F(Linea, DejaLaLineaEnCrudoA115200) {
  ASSERT_EQ(0, abrir().resultado);
  termios t;
  ASSERT_EQ(0, tcgetattr(fdrs232, &t));
  const struct {
    const char *nombre;
    tcflag_t termios::*campo;
    tcflag_t mascara;
    tcflag_t esperado;
  } bits[] = {
      {"CS8", &termios::c_cflag, CSIZE, CS8},        {"PARENB", &termios::c_cflag, PARENB, 0},
      {"CSTOPB", &termios::c_cflag, CSTOPB, 0},      {"CREAD", &termios::c_cflag, CREAD, CREAD},
      {"CLOCAL", &termios::c_cflag, CLOCAL, CLOCAL}, {"CRTSCTS", &termios::c_cflag, CRTSCTS, 0},
      {"ICANON", &termios::c_lflag, ICANON, 0},      {"ECHO", &termios::c_lflag, ECHO, 0},
      {"ISIG", &termios::c_lflag, ISIG, 0},
  };
  for (const auto &b : bits) EXPECT_EQ(b.esperado, t.*b.campo & b.mascara) << b.nombre;
  EXPECT_EQ(speed_t{B115200}, cfgetispeed(&t));
  EXPECT_EQ(speed_t{B115200}, cfgetospeed(&t));
  // Built from zero: none of a fresh terminal's cooked defaults survive.
  EXPECT_EQ(tcflag_t{IGNPAR}, t.c_iflag);
  EXPECT_EQ(tcflag_t{0}, t.c_oflag);
  EXPECT_EQ(tcflag_t{0}, t.c_lflag);
  EXPECT_EQ(0, newtermios.c_line);
  for (int i = 0; i < NCCS; ++i) EXPECT_EQ(0, t.c_cc[i]) << "c_cc[" << i << "]";
}

TEST_F(Linea, EscribeElTextoTalCual) {
  ASSERT_EQ(0, abrir().resultado);
  const char *textos[] = {"abc", "", "a\nb\r", "\x7f\xff\x01"};
  for (const char *texto : textos) {
    SCOPED_TRACE(texto);
    PrintSerial(texto);
    EXPECT_EQ(std::string(texto), leer(maestro, std::strlen(texto)));
  }
}

TEST_F(Linea, UnTextoMayorQueElBufferLlegaEntero) {
  ASSERT_EQ(0, abrir().resultado);
  std::string texto(1 << 20, ' ');
  for (size_t i = 0; i < texto.size(); ++i) texto[i] = static_cast<char>(1 + i % 251);

  // The far end takes small bites with pauses, so the terminal fills up.
  std::string recibido;
  std::thread lector([&] {
    char trozo[4096];
    pollfd p = {maestro, POLLIN, 0};
    while (recibido.size() < texto.size() && poll(&p, 1, 2000) > 0) {
      const ssize_t n = read(maestro, trozo, sizeof trozo);
      if (n <= 0) break;
      recibido.append(trozo, static_cast<size_t>(n));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  PrintSerial(texto.c_str());
  lector.join();

  ASSERT_EQ(texto.size(), recibido.size());
  const auto diferencia = std::mismatch(texto.begin(), texto.end(), recibido.begin());
  EXPECT_EQ(texto.size(), static_cast<size_t>(diferencia.first - texto.begin()))
      << "offset of the first byte that differs";
  EXPECT_TRUE(fcntl(fdrs232, F_GETFL) & O_NONBLOCK);
}

TEST_F(Linea, CadaPasoFallidoAvisaYRetieneElDescriptor) {
  const struct {
    const char *fallo;
    const char *pasos;
    const char *aviso;
  } casos[] = {
      {"flush 0", "flush 0 ", "Error RS 1\n"},
      {"flush 1", "flush 0 flush 1 ", "Error RS 2\n"},
      {"set 0", "flush 0 flush 1 set 0 ", "Error RS 3\n"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.fallo);
    llamadas.clear();
    fallar = c.fallo;
    const Apertura a = abrir();
    EXPECT_EQ(-1, a.resultado);
    EXPECT_EQ(c.aviso, a.salida);
    EXPECT_EQ(c.pasos, llamadas);
    const int fd = fdrs232;
    EXPECT_TRUE(descriptorAbierto(fd));
    EXPECT_EQ(0, CloseRs232());
    EXPECT_FALSE(descriptorAbierto(fd));
  }
}

TEST(Puerto, AperturaImposibleNoDiceNada) {
  const struct {
    const char *nombre;
    char *ruta;
  } casos[] = {
      {"missing path", const_cast<char *>("/nonexistent/ttyS0")},
      {"no path", nullptr},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nombre);
    MODEMDEVICE = c.ruta;
    const Apertura a = abrir();
    EXPECT_EQ(-1, a.resultado);
    EXPECT_EQ("", a.salida);
  }
  MODEMDEVICE = nullptr;
}

TEST(Puerto, UnFicheroNormalNoEsUnaLinea) {
  char ruta[] = "/tmp/prueba_port_XXXXXX";
  const int propio = mkstemp(ruta);
  ASSERT_GE(propio, 0);
  close(propio);
  MODEMDEVICE = ruta;
  const Apertura a = abrir();
  EXPECT_EQ(-1, a.resultado);
  EXPECT_EQ("Error RS 1\n", a.salida);
  const int fd = fdrs232;
  EXPECT_TRUE(descriptorAbierto(fd));
  EXPECT_EQ(0, CloseRs232());
  EXPECT_FALSE(descriptorAbierto(fd));
  MODEMDEVICE = nullptr;
  unlink(ruta);
}

// fdrs232 starts as 0, so before any open the module would hit standard
// input; a fresh process is the only way to be before any open.
TEST(PuertoCerradoDeathTest, AntesDeAbrirNoTocaLaEntradaEstandar) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string efecto = tocadoPorModuloCerrado(0);
        std::fprintf(stderr, "%s", efecto.c_str());
        std::exit(efecto.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// After a close, or a failed open that kept the old number, that number may
// already belong to another file.
TEST_F(Linea, CerradoNoTocaElNumeroViejo) {
  const struct {
    const char *nombre;
    bool reabrirSinRuta;
  } casos[] = {
      {"after CloseRs232", false},
      {"after an open with no path", true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(0, abrir().resultado);
    const int viejo = fdrs232;
    EXPECT_EQ(0, CloseRs232());
    if (c.reabrirSinRuta) {
      MODEMDEVICE = nullptr;
      EXPECT_EQ(-1, abrir().resultado);
      EXPECT_EQ(viejo, fdrs232);
      MODEMDEVICE = ruta;
    }
    EXPECT_EQ("", tocadoPorModuloCerrado(viejo));
  }
}

TEST(Puerto, DelayMsEspera) {
  const auto antes = std::chrono::steady_clock::now();
  DelayMs(20);
  EXPECT_GE(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(20));
}

}  // namespace
