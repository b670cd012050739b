// The calculator driven the way the program drives it: clicks through
// Eventos at the keys of the picture, keys through keyFun, and the LCD line
// read back from the label widget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "calculadora_prueba.h"
#include "objetos.h"

namespace {

struct TeclaVista {
  const char *nombre;
  int x, y;     // left-top of the 40 x 24 key
  int simbolo;  // the key bound to it, or 0 when only the mouse reaches it
  void (*orden)();
};

// The keypad as a user sees it. This test checks the program's own table
// (teclado in app/main.cpp), so it keeps a copy of its own on purpose, written
// from the layout and not read from the program: every other test reads the
// program's table (teclado_prueba.h), and only this one fails when a key
// moves, to show that the move was meant.
const TeclaVista kTeclado[] = {
    {"on", 16, 248, 0, Fun_on_off},         {"sqr", 80, 248, 0, FunRaiz},
    {"%", 136, 248, 0, FunCiento},          {"C", 192, 248, SDLK_DELETE, FunC},
    {"7", 16, 296, SDLK_7, Funcmd7},        {"8", 80, 296, SDLK_KP8, Funcmd8},
    {"9", 136, 296, SDLK_9, Funcmd9},       {"/", 192, 296, SDLK_KP_DIVIDE, FunDIV},
    {"4", 16, 344, SDLK_KP4, Funcmd4},      {"5", 80, 344, SDLK_5, Funcmd5},
    {"6", 136, 344, SDLK_KP6, Funcmd6},     {"X", 192, 344, SDLK_KP_MULTIPLY, FunPor},
    {"1", 16, 392, SDLK_1, Funcmd1},        {"2", 80, 392, SDLK_KP2, Funcmd2},
    {"3", 136, 392, SDLK_3, Funcmd3},       {"-", 192, 392, SDLK_MINUS, FunMenos},
    {"0", 16, 440, SDLK_KP0, Funcmd0},      {".", 80, 440, SDLK_PERIOD, FunPunto},
    {"=", 136, 440, SDLK_RETURN, FunIgual}, {"+", 192, 440, SDLK_KP_PLUS, FunMas},
};

const TeclaVista &tecla(const std::string &nombre) {
  for (const TeclaVista &t : kTeclado)
    if (nombre == t.nombre) return t;
  ADD_FAILURE() << "no key " << nombre;
  return kTeclado[0];
}

void clic(int x, int y) {
  mouse_x = x;
  mouse_y = y;
  Eventos();
}

enum Via { RATON, TECLADO };

// Types a sequence such as "1 2 + 3 =": each key by a click in the middle of
// its picture, or by its key symbol where it has one.
void teclear(const std::string &secuencia, Via via = RATON) {
  std::istringstream in(secuencia);
  std::string nombre;
  while (in >> nombre) {
    const TeclaVista &t = tecla(nombre);
    if (via == TECLADO && t.simbolo != 0)
      keyFun(t.simbolo);
    else
      clic(t.x + 20, t.y + 12);
  }
}

// The LCD line without its leading blanks, after checking its 15 columns.
std::string pantallaLCD() {
  std::string linea = lcd0S->label;
  EXPECT_EQ(15u, linea.size()) << '"' << linea << '"';
  return linea.substr(linea.find_first_not_of(' ') == std::string::npos
                          ? linea.size()
                          : linea.find_first_not_of(' '));
}

class Calculadora : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { calculadoraLista(); }
  void SetUp() override {
    Fquit = 0;
    FunC();
  }
};

struct Caso {
  const char *teclas;
  const char *i386;
  const char *x86_64;  // null where both programs agree
};

const char *esperado(const Caso &c) {
#if defined(__i386__)
  return c.i386;
#else
  return c.x86_64 ? c.x86_64 : c.i386;
#endif
}

const Caso kCalculos[] = {
    // Worked examples
    {"1 + 2 =", "3", nullptr},
    {"1 + 2 +", "3", nullptr},
    {"1 + 2 + 3 =", "6", nullptr},
    {"1 0 / 4 =", "2.500", nullptr},
    {"2 / 3 =", "0.666", nullptr},
    {"5 - 8 =", "-3", nullptr},
    {"1 - 3 . 5 =", "-2.500", nullptr},
    {"0 - . 5 =", "-0.500", nullptr},
    {"0 - 0 . 0 0 5 =", "-0.004", "-0.005"},
    {"2 sqr", "1.414", nullptr},
    {"9 sqr", "3", nullptr},
    {"2 0 0 + 1 0 %", "20", nullptr},
    {"2 0 0 + 1 0 % =", "220", nullptr},
    {"2 0 0 - 1 0 % =", "180", nullptr},
    {"2 0 0 + 1 0 % -", "180", nullptr},
    {"2 0 0 X 1 0 % =", "20", nullptr},
    {"2 0 0 / 1 0 % =", "10", nullptr},
    {"4 + 5 % =", "4.199", nullptr},
    {"3 3 X 7 %", "2.309", nullptr},
    {"0 . 7 + 0 =", "0.699", "0.700"},
    {"2 + =", "2", nullptr},
    {"3 = =", "3", nullptr},
    {"1 2 3 4 5 6 7 8 9 0 1 2", "12345678901", nullptr},
    {"1 . . 5", "1.5", nullptr},
    {"0 0 7", "007", nullptr},
    {"7 / 0 = C 4", "4", nullptr},
    // Precision of the percentage and of the fraction digits
    {"1 + 1 %", "0.009", "0.010"},
    {"0 . 1 + 7 %", "0.007", "0.006"},
    // Chaining and the percent rules
    {"1 + 2 = 5", "25", nullptr},
    {"5 X + 3 =", "3", nullptr},
    {"5 + X 3 =", "15", nullptr},
    {"2 0 0 - 1 0 % +", "220", nullptr},
    {"2 0 0 X 1 0 % +", "220", nullptr},
    {"2 0 0 + 1 0 % = + =", "440", nullptr},
    {"2 0 0 + 1 0 % = + = C 5 + =", "5", nullptr},
    {"5 0 %", "50", nullptr},
    {"5 0 % =", "50", nullptr},
    {"0 - 4 =", "-4", nullptr},
    {"2 . 0 0 0 4 + 0 =", "2", nullptr},
    {"0 - 0 . 0 5 =", "-0.050", nullptr},
    {"2 + 9 sqr =", "5", nullptr},
    {".", ".", nullptr},
    {"1 .", "1.", nullptr},
    {"0 - 1 = X 0 = sqr", "0", nullptr},  // the root of -0 is -0, shown as 0
    // Beyond a 32-bit integer part, still within the 15 columns
    {"5 0 0 0 0 X 5 0 0 0 0 =", "2500000000", nullptr},
    {"0 - 5 0 0 0 0 X 5 0 0 0 0 =", "-2500000000", nullptr},
};

TEST_F(Calculadora, ShowsEachCalculationByMouseAndByKeyboard) {
  for (const Caso &c : kCalculos) {
    for (Via via : {RATON, TECLADO}) {
      FunC();
      teclear(c.teclas, via);
      EXPECT_EQ(esperado(c), pantallaLCD())
          << c.teclas << (via == RATON ? " (mouse)" : " (keyboard)");
    }
  }
}

TEST_F(Calculadora, ClearResetsEveryValueAndShowsZero) {
  teclear("1 2 . 5 + 7 % sqr");
  Ferror = true;
  FunC();
  EXPECT_EQ("              0", std::string(lcd0S->label));
  EXPECT_EQ(0.0f, DISPLAY);
  EXPECT_EQ(0.0f, ACUMULADOR);
  EXPECT_EQ(0, Fcomando);
  EXPECT_EQ(0, Fciento);
  EXPECT_FALSE(Ferror);
  EXPECT_FALSE(Fpunto);
  EXPECT_EQ(0, caracteres);
}

TEST_F(Calculadora, EntryKeepsElevenCharactersAndOnePoint) {
  teclear("1 2 3 4 5 6 7 8 9 0 1 2 3");
  EXPECT_EQ(11, caracteres);
  EXPECT_EQ(12345678901.0f, DISPLAY);
  FunC();
  teclear(". 5 . 5");
  EXPECT_EQ(".55", pantallaLCD());
  EXPECT_FLOAT_EQ(0.55f, DISPLAY);
  FunC();
  teclear(".");
  EXPECT_EQ(0.0f, DISPLAY);
}

// Division by zero, the root of a negative value and a value with no text
// that fits latch the error; only C and on act until C clears it.
struct Fallo {
  const char *teclas;
  const char *lcd;    // the line keeps what it showed before the failing key
  const char *texto;  // the error text given to lcd0
};

const Fallo kFallos[] = {
    {"7 / 0 =", "0", "Infinite"},
    {"5 / +", "5", "Infinite"},
    {"0 - 4 = sqr", "-4", "Error SQRT -"},
    {"9 9 9 9 9 9 9 9 X 9 9 9 9 9 9 9 9 =", "99999999", "Overflow"},
    {"9 9 9 9 9 9 9 9 9 9 9 X 9 9 9 9 9 9 9 9 9 9 9 +", "99999999999", "Overflow"},
};

TEST_F(Calculadora, ErrorLatchIgnoresEveryKeyButClear) {
  for (const Fallo &f : kFallos) {
    FunC();
    teclear(f.teclas);
    ASSERT_TRUE(Ferror) << f.teclas;
    EXPECT_EQ(f.lcd, pantallaLCD()) << f.teclas;
    EXPECT_STREQ(f.texto, lcd0->ValorS()) << f.teclas;
    const float display = DISPLAY, acumulador = ACUMULADOR;
    const char comando = Fcomando;
    teclear("1 . + - X / = % sqr 2");
    EXPECT_EQ(f.lcd, pantallaLCD()) << f.teclas;
    EXPECT_EQ(display, DISPLAY) << f.teclas;
    EXPECT_EQ(acumulador, ACUMULADOR) << f.teclas;
    EXPECT_EQ(comando, Fcomando) << f.teclas;
    teclear("C 4");
    EXPECT_FALSE(Ferror);
    EXPECT_EQ("4", pantallaLCD()) << f.teclas;
  }
}

TEST_F(Calculadora, ValuesWithoutAFiniteTextLatchOverflow) {
  for (float v : {INFINITY, -INFINITY, NAN, 1.0e16f, -1.0e15f, 3.0e38f}) {
    FunC();
    DISPLAY = v;
    setDisplay();
    EXPECT_TRUE(Ferror) << v;
    EXPECT_STREQ("Overflow", lcd0->ValorS()) << v;
    EXPECT_EQ("0", pantallaLCD()) << v;
  }
  FunC();
  DISPLAY = 1.0e15f;  // fifteen digits fill the line exactly
  setDisplay();
  EXPECT_FALSE(Ferror);
  EXPECT_EQ("999999986991104", pantallaLCD());
}

TEST_F(Calculadora, OnKeyEndsAfterPrintingEnd) {
  testing::internal::CaptureStdout();
  teclear("on");
  std::fflush(stdout);
  EXPECT_EQ("END\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(1, Fquit);
}

// A snapshot of everything a command can change.
struct Estado {
  std::string lcd;
  float display, acumulador;
  char comando, ciento;
  bool error, punto;
  int caracteres, quit;
  bool operator==(const Estado &o) const {
    return lcd == o.lcd && std::memcmp(&display, &o.display, sizeof display) == 0 &&
           std::memcmp(&acumulador, &o.acumulador, sizeof acumulador) == 0 &&
           comando == o.comando && ciento == o.ciento && error == o.error && punto == o.punto &&
           caracteres == o.caracteres && quit == o.quit;
  }
};

Estado estado() {
  return {lcd0S->label, DISPLAY, ACUMULADOR, Fcomando, Fciento, Ferror, Fpunto, caracteres, Fquit};
}

std::ostream &operator<<(std::ostream &os, const Estado &e) {
  return os << '"' << e.lcd << "\" D=" << e.display << " A=" << e.acumulador
            << " cmd=" << int(e.comando) << " quit=" << e.quit;
}

// From "7 + 3", each key leaves a state of its own.
void preparar() {
  Fquit = 0;
  FunC();
  teclear("7 + 3");
}

TEST_F(Calculadora, AClickRunsTheKeyStrictlyInsideItsRectangle) {
  for (const TeclaVista &t : kTeclado) {
    preparar();
    t.orden();
    const Estado tras_la_orden = estado();
    const int dentro[][2] = {{t.x + 1, t.y + 1}, {t.x + 39, t.y + 23}, {t.x + 1, t.y + 23}};
    for (const auto &p : dentro) {
      preparar();
      clic(p[0], p[1]);
      EXPECT_EQ(tras_la_orden, estado()) << t.nombre << " at " << p[0] << "," << p[1];
    }
    const int borde[][2] = {
        {t.x, t.y + 12}, {t.x + 40, t.y + 12}, {t.x + 20, t.y}, {t.x + 20, t.y + 24}};
    for (const auto &p : borde) {
      preparar();
      const Estado antes = estado();
      clic(p[0], p[1]);
      EXPECT_EQ(antes, estado()) << t.nombre << " edge " << p[0] << "," << p[1];
    }
  }
}

TEST_F(Calculadora, GapsAndTheLcdRunNothing) {
  const int fuera[][2] = {{60, 300}, {70, 260}, {180, 450}, {100, 180}, {40, 170}, {0, 0}};
  for (const auto &p : fuera) {
    preparar();
    const Estado antes = estado();
    clic(p[0], p[1]);
    EXPECT_EQ(antes, estado()) << p[0] << "," << p[1];
  }
}

// The bindings are written out again on purpose, from the key table a user
// reads, as the check of the program's own table (atajos in app/main.cpp).
TEST_F(Calculadora, EveryBoundKeySymbolRunsItsCommand) {
  struct Atajo {
    int simbolo;
    void (*orden)();
  };
  const Atajo atajos[] = {
      {SDLK_BACKSPACE, FunC},     {SDLK_DELETE, FunC},       {SDLK_RETURN, FunIgual},
      {SDLK_KP_ENTER, FunIgual},  {SDLK_PLUS, FunMas},       {SDLK_KP_PLUS, FunMas},
      {SDLK_MINUS, FunMenos},     {SDLK_KP_MINUS, FunMenos}, {SDLK_PERIOD, FunPunto},
      {SDLK_KP_PERIOD, FunPunto}, {SDLK_KP_DIVIDE, FunDIV},  {SDLK_KP_MULTIPLY, FunPor},
      {SDLK_0, Funcmd0},          {SDLK_1, Funcmd1},         {SDLK_2, Funcmd2},
      {SDLK_3, Funcmd3},          {SDLK_4, Funcmd4},         {SDLK_5, Funcmd5},
      {SDLK_6, Funcmd6},          {SDLK_7, Funcmd7},         {SDLK_8, Funcmd8},
      {SDLK_9, Funcmd9},          {SDLK_KP0, Funcmd0},       {SDLK_KP1, Funcmd1},
      {SDLK_KP2, Funcmd2},        {SDLK_KP3, Funcmd3},       {SDLK_KP4, Funcmd4},
      {SDLK_KP5, Funcmd5},        {SDLK_KP6, Funcmd6},       {SDLK_KP7, Funcmd7},
      {SDLK_KP8, Funcmd8},        {SDLK_KP9, Funcmd9},
  };
  for (const Atajo &a : atajos) {
    preparar();
    a.orden();
    const Estado esperado = estado();
    preparar();
    keyFun(a.simbolo);
    EXPECT_EQ(esperado, estado()) << "key symbol " << a.simbolo;
  }
}

TEST_F(Calculadora, UnboundKeySymbolsDoNothing) {
  // The main keyboard's / * =, and keys no command is bound to.
  for (int simbolo :
       {int{SDLK_SLASH}, int{SDLK_ASTERISK}, int{SDLK_EQUALS}, int{SDLK_r}, int{SDLK_ESCAPE},
        int{SDLK_a}, int{SDLK_SPACE}, int{SDLK_F1}, int{SDLK_KP_EQUALS}, 0, -1, 100000}) {
    preparar();
    const Estado antes = estado();
    keyFun(simbolo);
    EXPECT_EQ(antes, estado()) << "key symbol " << simbolo;
  }
}

TEST_F(Calculadora, KeysAreHiddenButAnswerHits) {
  Boton *const botones[] = {B_on_off, Bcmd0, Bcmd1, Bcmd2,  Bcmd3,  Bcmd4,  Bcmd5,
                            Bcmd6,    Bcmd7, Bcmd8, Bcmd9,  BIgual, BDIV,   BPor,
                            BMenos,   BMas,  BC,    BPunto, BRaiz,  BCiento};
  for (Boton *b : botones) {
    EXPECT_FALSE(b->visible) << b->label;
    EXPECT_TRUE(b->get(b->x1 + 1, b->y1 + 1)) << b->label;
    EXPECT_EQ(40, b->x2 - b->x1) << b->label;
    EXPECT_EQ(24, b->y2 - b->y1) << b->label;
  }
}

// The repaint shows the picture, the LCD line and, only while latched, the
// error text; hidden keys leave the picture as it is.
class Repintado : public ConFondoLiso {
 protected:
  void SetUp() override {
    ConFondoLiso::SetUp();
    Fquit = 0;
    FunC();
  }
  // Pixels of the colour c inside the rectangle (x, y, w, h).
  static int contar(Uint32 c, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += pixel(i, j) == c;
    return n;
  }
};

TEST_F(Repintado, DrawsOnlyThePictureAndTheLcdLine) {
  teclear("8");
  const Uint32 verde = rgb(133, 248, 73);
  EXPECT_GT(contar(verde, 6, 168, 242, 50), 0);
  EXPECT_EQ(248 * 168, contar(fondo(), 0, 0, 248, 168));
  EXPECT_EQ(248 * 280, contar(fondo(), 0, 220, 248, 280));  // the keys are not drawn
}

TEST_F(Repintado, ErrorTextShowsOnlyWhileLatched) {
  // Keys get no repaint from the loop: the latch and C must repaint by themselves.
  for (Via via : {RATON, TECLADO}) {
    FunC();
    teclear("7 / 0", via);
    const int limpio = contar(fondo(), 0, 0, 248, 168);
    teclear("=", via);
    ASSERT_TRUE(Ferror);
    EXPECT_LT(contar(fondo(), 0, 0, 248, 168), limpio) << (via == RATON ? "mouse" : "keyboard");
    EXPECT_EQ("0", pantallaLCD());
    teclear("C", via);
    EXPECT_EQ(limpio, contar(fondo(), 0, 0, 248, 168)) << (via == RATON ? "mouse" : "keyboard");
  }
}

}  // namespace
