// What a main-keyboard key reports, by the character it types, and the
// pairing of the X server's key presses with SDL's events. The lookup of the
// character in a real keymap, on each layout, is the end-to-end test
// e2e/teclados.sh.
#include <SDL/SDL.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "teclas.h"

namespace {

TEST(Teclas, ElCaracterTecleadoDaElSimbolo) {
  const struct {
    const char *tecla;
    unsigned long tecleado;
    bool conMayusculas;
    char letra;
    int esperado;
  } casos[] = {
      {"us: 7", XK_7, false, 0, SDLK_7},
      {"us: 0", XK_0, false, 0, SDLK_0},
      {"us: 9", XK_9, false, 0, SDLK_9},
      {"fr: Shift and the key of & (1)", XK_1, true, 0, SDLK_1},
      {"fr: the key of & alone", XK_ampersand, false, 0, SDLK_UNKNOWN},
      {"fr: the key of 6 alone (-)", XK_minus, false, 0, SDLK_MINUS},
      {"fr: the key of 2 alone", XK_eacute, false, 0, SDLK_UNKNOWN},
      {"us: .", XK_period, false, 0, SDLK_PERIOD},
      {"fr: Shift and ; (.)", XK_period, true, 0, SDLK_PERIOD},
      {"us: -", XK_minus, false, 0, SDLK_MINUS},
      {"de: the key of +", XK_plus, false, 0, SDLK_PLUS},
      {"us: Shift and = (+)", XK_plus, true, 0, SDLK_UNKNOWN},
      {"ch: Shift and 1 (+)", XK_plus, true, 0, SDLK_UNKNOWN},
      {"us: Shift and 8 (*)", XK_asterisk, true, 0, SDLK_UNKNOWN},
      {"de: Shift and + (*)", XK_asterisk, true, 0, SDLK_UNKNOWN},
      {"fr: the key of *", XK_asterisk, false, 0, SDLK_UNKNOWN},
      {"de: Shift and 7 (/)", XK_slash, true, 0, SDLK_UNKNOWN},
      {"us: /", XK_slash, false, 0, SDLK_UNKNOWN},
      {"us: =", XK_equal, false, 0, SDLK_UNKNOWN},
      {"de: Shift and 0 (=)", XK_equal, true, 0, SDLK_UNKNOWN},
      {"ru: the key of / (.)", XK_period, false, 0, SDLK_PERIOD},
      {"us: comma", XK_comma, false, 0, SDLK_UNKNOWN},
      {"de: the comma of the keypad's place, on the main keyboard", XK_KP_Separator, false, 0,
       SDLK_UNKNOWN},
      {"us: C", XK_c, false, 'c', SDLK_c},
      {"us: Shift and C", XK_C, true, 'c', SDLK_c},
      {"ru: the key of C", XK_Cyrillic_es, false, 'c', SDLK_c},
      {"ru: the key of V", XK_Cyrillic_em, false, 'v', SDLK_v},
      {"us: R", XK_r, false, 'r', SDLK_r},
      {"ru: the key of ; (no letter there)", XK_Cyrillic_zhe, false, 0, SDLK_UNKNOWN},
      {"us: space", XK_space, false, 0, SDLK_UNKNOWN},
      {"no keysym", 0, false, 0, SDLK_UNKNOWN},
  };
  for (const auto &c : casos)
    EXPECT_EQ(c.esperado, simboloDelCaracter(c.tecleado, c.conMayusculas, c.letra)) << c.tecla;
}

TEST(Teclas, LaLetraDelSitioEsLaDeUnTecladoUS) {
  const struct {
    unsigned codigo;
    char letra;
  } casos[] = {
      {23, 0}, {24, 'q'}, {27, 'r'}, {33, 'p'}, {34, 0},   {37, 0}, {38, 'a'}, {46, 'l'}, {47, 0},
      {51, 0}, {52, 'z'}, {54, 'c'}, {55, 'v'}, {58, 'm'}, {59, 0}, {10, 0},   {0, 0},    {255, 0},
  };
  for (const auto &c : casos) EXPECT_EQ(c.letra, letraDelSitio(c.codigo)) << "keycode " << c.codigo;
}

// The X server's presses, as Xlib reads them, beside the events SDL queues.
class Pulsaciones : public ::testing::Test {
 protected:
  void SetUp() override { olvidarPulsaciones(); }
  static unsigned estadoDe(unsigned codigo) {
    unsigned estado = 0xdead;
    return estadoDePulsacion(codigo, &estado) ? estado : 0xdead;
  }
};

const unsigned kGrupo2 = 1u << 13;
const unsigned kMayusculas = 1;  // ShiftMask

TEST_F(Pulsaciones, CadaEventoTomaElEstadoDeSuPulsacion) {
  // 8 on the first layout, the group switched, 8 again, then Shift and 8.
  anotarPulsacion(17, 0, 100);
  anotarSoltada(17, 110);
  anotarPulsacion(17, kGrupo2, 200);
  anotarSoltada(17, 210);
  anotarPulsacion(50, kGrupo2, 300);
  anotarPulsacion(17, kGrupo2 | kMayusculas, 310);
  EXPECT_EQ(0u, estadoDe(17));
  EXPECT_EQ(kGrupo2, estadoDe(17));
  EXPECT_EQ(kGrupo2, estadoDe(50));
  EXPECT_EQ(kGrupo2 | kMayusculas, estadoDe(17));
  EXPECT_EQ(0xdeadu, estadoDe(17));
}

TEST_F(Pulsaciones, LaRepeticionNoSeAnota) {
  // Held: the detectable auto-repeat's presses come without releases; then
  // the key is pressed again, in the other group.
  anotarPulsacion(17, 0, 100);
  anotarPulsacion(17, 0, 600);
  anotarPulsacion(17, 0, 633);
  anotarSoltada(17, 650);
  anotarPulsacion(17, kGrupo2, 2000);
  anotarSoltada(17, 2010);
  EXPECT_EQ(0u, estadoDe(17));
  EXPECT_EQ(kGrupo2, estadoDe(17));
  // A server without it sends a release and a press within a millisecond.
  anotarPulsacion(18, 0, 3000);
  anotarSoltada(18, 3500);
  anotarPulsacion(18, 0, 3500);
  anotarSoltada(18, 3533);
  anotarPulsacion(18, 0, 3534);
  anotarSoltada(18, 3550);
  anotarPulsacion(18, kGrupo2, 4000);
  EXPECT_EQ(0u, estadoDe(18));
  EXPECT_EQ(kGrupo2, estadoDe(18));
  EXPECT_EQ(0xdeadu, estadoDe(18));
}

TEST_F(Pulsaciones, LasQueSdlNoTieneSeOlvidan) {
  // A press an input method or a screen reader took: SDL queued no event.
  anotarPulsacion(40, kMayusculas, 100);
  anotarSoltada(40, 110);
  anotarPulsacion(41, kGrupo2, 200);
  anotarSoltada(41, 210);
  anotarPulsacion(40, 0, 300);
  EXPECT_EQ(kGrupo2, estadoDe(41));
  EXPECT_EQ(0u, estadoDe(40));
  EXPECT_EQ(0xdeadu, estadoDe(40));
}

TEST_F(Pulsaciones, UnaSoltadaPerdidaNoCallaLaTecla) {
  // Its release went to another window: the next press looks like a repeat,
  // and is not noted; the event without a note frees the key for the next.
  anotarPulsacion(30, 0, 100);
  anotarPulsacion(30, kGrupo2, 5000);
  EXPECT_EQ(0u, estadoDe(30));
  EXPECT_EQ(0xdeadu, estadoDe(30));
  anotarPulsacion(30, kGrupo2, 6000);
  EXPECT_EQ(kGrupo2, estadoDe(30));
}

TEST_F(Pulsaciones, LlenasLaMasViejaSeVa) {
  for (int i = 0; i <= kPulsacionesAnotadas; ++i) {
    unsigned codigo = 10 + i % 2;
    anotarPulsacion(codigo, static_cast<unsigned>(i), static_cast<TiempoX>(10 * i));
    anotarSoltada(codigo, static_cast<TiempoX>(10 * i + 5));
  }
  EXPECT_EQ(2u, estadoDe(10));
  EXPECT_EQ(3u, estadoDe(11));
}

TEST_F(Pulsaciones, ElRelojDelServidorDaLaVuelta) {
  anotarPulsacion(20, 0, 0xfffffffeu);
  anotarSoltada(20, 0xffffffffu);
  anotarPulsacion(20, kGrupo2, 0);  // 1 ms later, past the wrap: a repeat
  anotarSoltada(20, 40);
  anotarPulsacion(20, kMayusculas, 80);
  EXPECT_EQ(0u, estadoDe(20));
  EXPECT_EQ(kMayusculas, estadoDe(20));
}

// The time SDL is given for a press, after the key events before it:
// "+10@100" a press of keycode 10 at 100 ms, "-10@100" its release.
TEST_F(Pulsaciones, ElTiempoQueSdlRecibe) {
  const struct {
    const char *eventos;  // the last one a press
    TiempoX esperado;
    bool anotada;
  } casos[] = {
      {"+10@90 -10@100 +10@100", 100, false},  // a repeat, without detectable repeat
      {"+10@90 -10@100 +10@101", 102, true},
      {"+10@90 -10@100 +10@102", 102, true},
      // Keys the server stamped with one millisecond: 1 2 1, 1 (2 still down) 1.
      {"+10@100 -10@100 +11@100 -11@100 +10@100", 102, true},
      {"+10@100 -10@100 +11@100 -11@101 +10@101", 102, true},
      {"+10@100 -10@100 +11@100 +10@100", 102, true},
      {"+10@100 -10@100 +11@101 -11@101 +10@102", 102, true},
      {"+10@0", 0, true},  // never released before
      {"+10@4294967290 -10@4294967295 +11@0 -11@0 +10@0", 1, true},
  };
  for (const auto &c : casos) {
    olvidarPulsaciones();
    unsigned codigo = 0, estado = 0;
    TiempoX tiempo = 0;
    for (const char *p = c.eventos; *p != '\0';) {
      char signo;
      unsigned long t;
      int leidos = 0;
      ASSERT_EQ(3, std::sscanf(p, " %c%u@%lu%n", &signo, &codigo, &t, &leidos)) << c.eventos;
      p += leidos;
      tiempo = static_cast<TiempoX>(t);
      if (signo == '-') {
        anotarSoltada(codigo, tiempo);
        continue;
      }
      tiempo = tiempoDePulsacion(codigo, tiempo);
      anotarPulsacion(codigo, ++estado, tiempo);
    }
    EXPECT_EQ(c.esperado, tiempo) << c.eventos;
    // The last press noted or not, its key's earlier presses taken first.
    unsigned ultimo = 0xdead;
    while (estadoDePulsacion(codigo, &ultimo) && ultimo != estado) {
    }
    EXPECT_EQ(c.anotada, ultimo == estado) << c.eventos;
  }
}

TEST_F(Pulsaciones, CodigosFueraDeX) {
  anotarPulsacion(300, 0, 10);
  anotarSoltada(300, 20);
  EXPECT_EQ(0xdeadu, estadoDe(300));
}

}  // namespace
