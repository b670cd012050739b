// The calculator. To follow one key end to end, start at main(): Arrancar opens
// the display and builds the keypad (Creacion), then pasada() runs until
// Fquit. A key press goes through keyFun, a left release through Eventos; both
// run a command (Fun...), which changes the engine's globals and, when the LCD
// text changes, formats it (setDisplay, printLCD) and repaints at once.
#include "main.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "accesibilidad.h"
#include "escala.h"
#include "escritorio.h"
#include "icono_ventana.h"
#include "lienzo.h"
#include "objetos.h"
#include "portapapeles.h"
#include "teclas.h"

// ---- Display state of the graphics layer ----
#include "lienzo_globales.inc"

// ---- Loop state ----
int pantaX = 248;
int pantaY = 501;
SDL_Event event;
int mouse_x = 0;
int mouse_y = 0;
int Fquit = 0;
int tiempo1 = 25;
int tiempo2 = 50;
int tiempo3 = 100;
int segundos = 0;
int TICK_INTERVAL = 4000;
SDL_Surface *message = nullptr;
SDL_Surface *background2 = nullptr;
void *sonido = nullptr;
char VARI[100];

// ---- Calculator state ----
float DISPLAY = 0;
float ACUMULADOR = 0;
char Fcomando = 0;
char Fciento = 0;
bool Ferror = false;
bool Fpunto = false;
int caracteres = 0;
char LCD[20];
char tmp[24];

// ---- Keypad widgets ----
Boton *B_on_off, *Bcmd0, *Bcmd1, *Bcmd2, *Bcmd3, *Bcmd4, *Bcmd5, *Bcmd6, *Bcmd7, *Bcmd8, *Bcmd9,
    *BIgual, *BDIV, *BPor, *BMenos, *BMas, *BC, *BPunto, *BRaiz, *BCiento;
TextoE *lcd0;
TextoS *lcd0S;

static const int kColumnasLCD = 15;

// Where the error text shows while the latch is set: a strip of the LCD
// window above the digits, at font2's size, in a red that reads as a fault.
static const int kIndicadorX = 10;
static const int kIndicadorY = 136;
static const SDL_Color kColorIndicador = {255, 96, 72, 0};

// ---- Engine ----

// The x87 keeps results in 80-bit registers across statements; a store
// through a volatile rounds to single precision exactly where the value is
// kept. On x86-64 this is a plain copy.
static float enSimple(float v) {
  volatile float guardado = v;
  return guardado;
}

// The LCD line keeps what it showed; the repaint shows the error text, also
// when a key (which the loop does not repaint after) set the latch.
static void errorLatch(const char *texto) {
  Ferror = true;
  lcd0->Text(const_cast<char *>(texto));
  Repaint();
}

void printLCD(char *texto) {
  char linea[kColumnasLCD + 1];
  size_t largo = std::strlen(texto);
  const char *desde = largo > kColumnasLCD ? texto + (largo - kColumnasLCD) : texto;
  std::snprintf(linea, sizeof linea, "%*s", kColumnasLCD, desde);
  lcd0S->Text(linea);
  Repaint();
}

// The text of v with up to three decimals, truncated, or false when it has
// none that fits the LCD line (infinite, not a number, or too wide).
static bool formatear(float v, char *texto, size_t capacidad) {
  if (!std::isfinite(v)) return false;
  const float limite = std::ldexp(1.0f, std::numeric_limits<EnteroLCD>::digits);
  if (v >= limite || v < -limite) {
    // Beyond the integer part's range every float is a whole number already.
    std::snprintf(texto, capacidad, "%.0f", static_cast<double>(v));
  } else {
    EnteroLCD n = static_cast<EnteroLCD>(v);
    ProductoFraccion producto = static_cast<ProductoFraccion>(v - static_cast<float>(n)) * 1000;
    EnteroLCD f = static_cast<EnteroLCD>(producto);
    if (f < 0) f = -f;
    if (f == 0) {
      std::snprintf(texto, capacidad, "%li", static_cast<long>(n));
    } else {
      long entero = static_cast<long>(n < 0 ? -n : n);
      std::snprintf(texto, capacidad, "%s%li.%03li", v < 0 ? "-" : "", entero,
                    static_cast<long>(f));
    }
  }
  return std::strlen(texto) <= kColumnasLCD;
}

void setDisplay() {
  char texto[64];
  if (!formatear(DISPLAY, texto, sizeof texto)) {
    errorLatch("Overflow");
    return;
  }
  std::snprintf(tmp, sizeof tmp, "%s", texto);
  printLCD(tmp);
}

void insertar(char c) {
  if (Ferror) return;
  if (caracteres >= kCaracteresEntrada) return;
  if (caracteres == 0) {
    LCD[0] = c;
    LCD[1] = 0;
  } else {
    size_t largo = std::strlen(LCD);
    LCD[largo] = c;
    LCD[largo + 1] = 0;
  }
  ++caracteres;
  DISPLAY = enSimple(static_cast<float>(std::atof(LCD)));
  printLCD(LCD);
}

void calculo() {
  switch (Fcomando) {
    case '+':
      DISPLAY = enSimple(ACUMULADOR + DISPLAY);
      setDisplay();
      break;
    case '-':
      DISPLAY = enSimple(ACUMULADOR - DISPLAY);
      setDisplay();
      break;
    case '*':
      DISPLAY = enSimple(ACUMULADOR * DISPLAY);
      setDisplay();
      break;
    case '/':
      if (DISPLAY == 0) {
        errorLatch("Infinite");
      } else {
        DISPLAY = enSimple(ACUMULADOR / DISPLAY);
        setDisplay();
      }
      break;
    case '%':
      if (Fciento == '+') DISPLAY = enSimple(ACUMULADOR + DISPLAY);
      if (Fciento == '-') DISPLAY = enSimple(ACUMULADOR - DISPLAY);
      setDisplay();
      break;
  }
  Fcomando = 0;
}

void precalculo() {
  if (Fcomando != 0) calculo();
  ACUMULADOR = DISPLAY;
  DISPLAY = 0;
  Fpunto = false;
  caracteres = 0;
  if (Fciento == '+' || Fciento == '-') DISPLAY = ACUMULADOR;
}

const char *textoDelNumero(const char *lineaLCD) {
  while (*lineaLCD == ' ') ++lineaLCD;
  return lineaLCD;
}

static bool blanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool numeroAdmisible(const char *texto, size_t largo, size_t *inicio, size_t *cuantos) {
  size_t desde = 0, hasta = largo;
  while (desde < hasta && blanco(texto[desde])) ++desde;
  while (hasta > desde && blanco(texto[hasta - 1])) --hasta;
  if (hasta == desde || hasta - desde > static_cast<size_t>(kCaracteresEntrada)) return false;
  size_t puntos = 0;
  for (size_t i = desde; i < hasta; ++i) {
    if (texto[i] == '.')
      ++puntos;
    else if (texto[i] < '0' || texto[i] > '9')
      return false;
  }
  if (puntos > 1 || puntos == hasta - desde) return false;
  *inicio = desde;
  *cuantos = hasta - desde;
  return true;
}

void Funcmd0() { insertar('0'); }
void Funcmd1() { insertar('1'); }
void Funcmd2() { insertar('2'); }
void Funcmd3() { insertar('3'); }
void Funcmd4() { insertar('4'); }
void Funcmd5() { insertar('5'); }
void Funcmd6() { insertar('6'); }
void Funcmd7() { insertar('7'); }
void Funcmd8() { insertar('8'); }
void Funcmd9() { insertar('9'); }

void FunPunto() {
  if (Ferror || Fpunto) return;
  insertar('.');
  Fpunto = true;
}

static void operador(char operacion) {
  precalculo();
  Fcomando = operacion;
}

void FunDIV() {
  if (!Ferror) operador('/');
}

void FunPor() {
  if (!Ferror) operador('*');
}

void FunMas() {
  if (Ferror) return;
  if (Fcomando == '%') {
    DISPLAY = enSimple(DISPLAY + ACUMULADOR);
    setDisplay();
    Fcomando = 0;
  } else {
    operador('+');
  }
}

void FunMenos() {
  if (Ferror) return;
  if (Fcomando == '%') {
    DISPLAY = enSimple(ACUMULADOR - DISPLAY);
    setDisplay();
    Fcomando = 0;
  } else {
    operador('-');
  }
}

void FunIgual() {
  if (!Ferror) calculo();
}

void FunCiento() {
  if (Ferror) return;
  if (Fcomando == '+' || Fcomando == '-' || Fcomando == '*') {
    CocienteCiento producto = static_cast<CocienteCiento>(ACUMULADOR) * DISPLAY;
    DISPLAY = enSimple(static_cast<float>(producto / 100));
    Fciento = Fcomando;
    setDisplay();
  }
  Fcomando = '%';
}

void FunRaiz() {
  if (Ferror) return;
  if (DISPLAY < 0) {
    errorLatch("Error SQRT -");
    return;
  }
  DISPLAY = enSimple(sqrtf(DISPLAY));
  setDisplay();
}

void FunC() {
  Ferror = false;  // before the repaint, so that it no longer shows the error
  printLCD(const_cast<char *>("0"));
  Fpunto = false;
  caracteres = 0;
  DISPLAY = 0;
  ACUMULADOR = 0;
  Fciento = 0;
  Fcomando = 0;
}

void Fun_on_off() {
  std::puts("END");
  Fquit = 1;
}

void Funlcd0() { std::puts("E_Etext1"); }

// ---- Keypad and bindings ----

const Tecla teclado[kTeclas] = {
#define TECLA(global, etiqueta, x, y, orden, hablado) {&global, etiqueta, x, y, orden, hablado},
#include "teclado.inc"
#undef TECLA
};

// Bound by key symbol, not by the character typed: the main keyboard's
// / * = are left unbound, division and multiplication live on the keypad.
const Atajo atajos[kAtajos] = {
    {SDLK_BACKSPACE, FunC},   {SDLK_RETURN, FunIgual},    {SDLK_PLUS, FunMas},
    {SDLK_MINUS, FunMenos},   {SDLK_PERIOD, FunPunto},    {SDLK_0, Funcmd0},
    {SDLK_1, Funcmd1},        {SDLK_2, Funcmd2},          {SDLK_3, Funcmd3},
    {SDLK_4, Funcmd4},        {SDLK_5, Funcmd5},          {SDLK_6, Funcmd6},
    {SDLK_7, Funcmd7},        {SDLK_8, Funcmd8},          {SDLK_9, Funcmd9},
    {SDLK_DELETE, FunC},      {SDLK_KP0, Funcmd0},        {SDLK_KP1, Funcmd1},
    {SDLK_KP2, Funcmd2},      {SDLK_KP3, Funcmd3},        {SDLK_KP4, Funcmd4},
    {SDLK_KP5, Funcmd5},      {SDLK_KP6, Funcmd6},        {SDLK_KP7, Funcmd7},
    {SDLK_KP8, Funcmd8},      {SDLK_KP9, Funcmd9},        {SDLK_KP_PERIOD, FunPunto},
    {SDLK_KP_DIVIDE, FunDIV}, {SDLK_KP_MULTIPLY, FunPor}, {SDLK_KP_MINUS, FunMenos},
    {SDLK_KP_PLUS, FunMas},   {SDLK_KP_ENTER, FunIgual},
};

void Creacion() {
  for (const Tecla &t : teclado)
    *t.boton = new Boton(t.x, t.y, kAnchoTecla, kAltoTecla, const_cast<char *>(t.etiqueta));
  lcd0 = new TextoE(32, 160, 192, 32, const_cast<char *>("TextoE1"));
  lcd0S = new TextoS(6, 168, const_cast<char *>("TextoE1S"));
  // Hidden digits first and the on key last: the table from its second row round.
  for (int i = 1; i <= kTeclas; ++i) (*teclado[i % kTeclas].boton)->Visible(false);
}

void Eventos() {
  for (const Tecla &t : teclado)
    if ((*t.boton)->get(mouse_x, mouse_y)) t.orden();
}

void Redibujado() {
  for (const Tecla &t : teclado) (*t.boton)->Dibujar(false);
  setcolor(133, 248, 73);
  lcd0S->DibujarColor();
  if (Ferror) PintarTexto(kIndicadorX, kIndicadorY, lcd0->ValorS(), font2, kColorIndicador);
}

void keyFun(int k) {
  for (const Atajo &a : atajos)
    if (a.simbolo == k) {
      a.orden();
      return;
    }
}

// ---- What the screen reader sees ----

// The first binding in the table's order: the main keyboard's before the keypad's.
const char *atajoDeTecla(void (*orden)()) {
  for (const Atajo &a : atajos)
    if (a.orden == orden) return nombreDelSimbolo(a.simbolo);
  return "";
}

static const char *numeroMostrado() { return textoDelNumero(lcd0S->ValorS()); }
static const char *errorMostrado() { return Ferror ? lcd0->ValorS() : ""; }

static void pulsarTecla(int i) {
  const Boton *b = *teclado[i].boton;
  Soltar((b->x1 + b->x2) / 2, (b->y1 + b->y2) / 2, SDL_BUTTON_LEFT);
}

static TeclaVista teclasVistas[kTeclas];
static VistaCalculadora vista;

// Once the keypad and the font are there. The keys' buttons never move; the
// LCD line is 15 columns of the LCD font from where its text is drawn, and
// the error shows in a strip above it, from the indicator's place to the
// line's right end.
static void ofrecerVista() {
  for (int i = 0; i < kTeclas; ++i) {
    const Tecla &t = teclado[i];
    const Boton *b = *t.boton;
    Rectangulo r = {b->x1, b->y1, b->x2 - b->x1, b->y2 - b->y1};
    teclasVistas[i] = {t.hablado, atajoDeTecla(t.orden), r};
  }
  int ancho = 0, alto = 0;
  TTF_SizeText(font, "888888888888888", &ancho, &alto);
  Rectangulo lineaLCD = {lcd0S->ValorX(), lcd0S->ValorY(), ancho, alto};
  Rectangulo indicador = {kIndicadorX, kIndicadorY, lineaLCD.x + ancho - kIndicadorX,
                          TTF_FontHeight(font2)};
  vista = {
      kTeclas,      teclasVistas, pulsarTecla, numeroMostrado, errorMostrado,  lineaLCD,
      kColumnasLCD, indicador,    pantaX,      pantaY,         PantallaReal(),
  };
  VerCalculadora(&vista);
}

// ---- Clipboard ----

static void copiar() {
  // The LCD line still shows the number before the failing key: not a result.
  if (!Ferror) CopiarPortapapeles(textoDelNumero(lcd0S->ValorS()));
}

// A number comes in as its keys would: the symbols of 0 to 9 and of the
// point are their characters, so every rule of entry holds as for typing.
static void pegar() {
  char texto[1024];
  size_t largo = PegarPortapapeles(texto, sizeof texto), inicio, cuantos;
  if (!numeroAdmisible(texto, largo, &inicio, &cuantos)) return;
  for (size_t i = inicio; i < inicio + cuantos; ++i) keyFun(texto[i]);
}

struct AtajoModificado {
  int simbolo;
  int modificadores;  // exactly these held, each of either side
  void (*orden)();
};

static const AtajoModificado atajosPortapapeles[] = {
    {SDLK_c, KMOD_CTRL, copiar},
    {SDLK_INSERT, KMOD_CTRL, copiar},
    {SDLK_v, KMOD_CTRL, pegar},
    {SDLK_INSERT, KMOD_SHIFT, pegar},
};

// Lock keys play no part; Control, Shift, Alt and Meta count whichever side.
static void atajoModificado(int simbolo, SDLMod mod) {
  static const int modificadores[] = {KMOD_CTRL, KMOD_SHIFT, KMOD_ALT, KMOD_META};
  int pulsados = 0;
  for (int modificador : modificadores)
    if (mod & modificador) pulsados |= modificador;
  for (const AtajoModificado &a : atajosPortapapeles)
    if (a.simbolo == simbolo && a.modificadores == pulsados) a.orden();
}

// ---- Loop ----

void Repaint() {
  apply_surface(0, 0, background, screen);
  Redibujado();
  SDL_Flip(screen);
  SalirSinPantalla();
}

void MiTimer() {
  --tiempo1;
  --tiempo2;
  --tiempo3;
  if (tiempo1 < 0) tiempo1 = 25;
  if (tiempo2 < 0) tiempo2 = 50;
  if (tiempo3 < 0) {
    tiempo3 = 100;
    ++segundos;
  }
}

// A main-keyboard key reports the character it types, a key of the keypad
// and one that types none (Return, Escape) its own symbol.
static void teclaPulsada(const SDL_Event &e) {
  int k = simboloDeTecla(e.key.keysym);
  keyFun(k);
  atajoModificado(k, e.key.keysym.mod);
  if (k == SDLK_ESCAPE)
    Fquit = 1;
  else if (k == SDLK_r)
    Repaint();
}

static void ratonPulsado(const SDL_Event &e) {
  mouse_x = e.button.x;
  mouse_y = e.button.y;
}

void Soltar(int x, int y, int boton) {
  mouse_x = x;
  mouse_y = y;
  if (boton == SDL_BUTTON_LEFT) Eventos();
  Repaint();
}

static void ratonSoltado(const SDL_Event &e) { Soltar(e.button.x, e.button.y, e.button.button); }

static void cierre(const SDL_Event &) { Fquit = 1; }

// This SDL keeps no copy of the window on screen: what another window covered
// or a minimise took away is gone until it is painted again. It says so with
// an exposure, after an uncovering and after a restore alike.
static void expuesta(const SDL_Event &) { Repaint(); }

struct Manejador {
  Uint8 tipo;
  void (*atender)(const SDL_Event &);
};

// Every other event type (motion, key release, focus) is ignored.
static const Manejador manejadores[] = {
    {SDL_KEYDOWN, teclaPulsada},       {SDL_MOUSEBUTTONDOWN, ratonPulsado},
    {SDL_MOUSEBUTTONUP, ratonSoltado}, {SDL_QUIT, cierre},
    {SDL_VIDEOEXPOSE, expuesta},
};

// Types the loop never reads, kept out of SDL's queue of 128: a burst of
// pointer motion while a paste waits would fill it, and the next key be lost.
static const Uint8 ignorados[] = {SDL_MOUSEMOTION, SDL_KEYUP};

// The screen-reader module gives the loop its events (SiguienteEvento), each
// key once its reader has heard it, and answers its clients while the pass
// sleeps.
void pasada() {
  EsperarPasada(10);
  MiTimer();
  // Fquit is looked at between passes only: all that is queued now is
  // handled, but for the keys a screen reader has yet to hear.
  while (SiguienteEvento(&event))
    for (const Manejador &m : manejadores)
      if (m.tipo == event.type) m.atender(event);
  AtenderPortapapeles();
  AtenderAccesibilidad();
}

// The library settings this program chooses, made before SDL starts; each one
// set in the user's environment wins, as setenv here does not overwrite, but
// for the input method.
static void ajustarBibliotecas(Pantalla pantalla) {
  static const char *const ajustes[][2] = {
      // A 2D window wants no OpenGL: Mesa's software GL (LLVM) is 85 MB and 30 threads.
      {"SDL_RENDER_DRIVER", "software"},
      {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
      // SDL_INIT_EVERYTHING starts audio too; nothing plays, so no sound-server client.
      {"SDL_AUDIODRIVER", "dummy"},
      // No joystick is read, and the loop pumps events a hundred times a second.
      {"SDL_AUTO_UPDATE_JOYSTICKS", "0"},
      // SDL keeps the screen saver and the lock away while a game runs; a
      // calculator left open must let the desktop blank and lock.
      {"SDL_VIDEO_ALLOW_SCREENSAVER", "1"},
  };
  for (const auto &ajuste : ajustes) setenv(ajuste[0], ajuste[1], 0);
  // Keys are bound by symbol and never composed into text: Xlib's input method
  // need not parse the locale's compose table (5,700 lines) at start. Only for
  // X: Wayland's xkbcommon reads the same setting, and cannot read /dev/null.
  if (pantalla == kPantallaX) {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Nor is an input method's server asked, whatever the desktop's XMODIFIERS
    // names: Xlib waits for its answers without a limit, which the classic SDL
    // asks at start and at each focus change (SDL2 for any server but IBus's
    // and fcitx's), so a stopped server froze the window. @im=none is Xlib's
    // own, with no server.
    setenv("XMODIFIERS", "@im=none", 1);
  }
  if (pantalla != kPantallaWayland) return;
  static const char *const nativos[][2] = {
      // SDL's own Wayland window says nothing of its size before it shows, and
      // sway tiles and stretches it; through libdecor it asks for its one size
      // first, and a compositor that honours that keeps it floating at it.
      {"SDL_VIDEO_WAYLAND_PREFER_LIBDECOR", "1"},
      // SDL draws a Wayland window through OpenGL only (EGL): Mesa's software
      // rasterizer then runs on the drawing thread, not on 30 threads of its own.
      {"LP_NUM_THREADS", "0"},
  };
  for (const auto &ajuste : nativos) setenv(ajuste[0], ajuste[1], 0);
}

// SDL opens the session bus inside SDL_Init, for a screen saver and input
// methods the calculator does not use, and waits for its answer without a
// limit: a bus that hangs left no window at all. With no session bus libdbus
// launches one, whose processes outlive the calculator. SDL is shown an
// address that fails at once; the user's own is back for the screen-reader
// module, which asks the bus without waiting.
static int iniciarSinBus(int ancho, int alto) {
  const char *nombre = "DBUS_SESSION_BUS_ADDRESS";
  const char *propia = std::getenv(nombre);
  char *guardada = propia ? strdup(propia) : nullptr;
  setenv(nombre, "disabled:", 1);
  int iniciado = init(ancho, alto);
  if (guardada)
    setenv(nombre, guardada, 1);
  else
    unsetenv(nombre);
  std::free(guardada);
  return iniciado;
}

int Arrancar() {
  TomarArranque();
  const Pantalla pantalla = ElegirPantalla();
  ajustarBibliotecas(pantalla);
  ajustarEscala(pantaX, pantaY, pantalla == kPantallaX);
  // The window's icon, for the title bar, the task bar and Alt-Tab: the desktop
  // icon's 32 px drawing, filled from its table of rectangles, so no file more
  // is read; init sets it before the window shows.
  IconoVentana(kLadoIcono, kIconoVentana, sizeof kIconoVentana / sizeof kIconoVentana[0]);
  IconoAlCrear(IconoNet);
  if (!iniciarSinBus(pantaX, pantaY)) return 1;
  SeguirTeclado();
  // A desktop shows the window's name in its title bar and task list.
  SDL_WM_SetCaption("Calculadora", "calculadora");
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 21, 170, 48));
  if (SDL_Flip(screen) == -1) return 3;
  if (!load_files(const_cast<char *>("caltrq.png"), nullptr, const_cast<char *>("fontlcd.ttf")))
    return 2;
  for (Uint8 tipo : ignorados) SDL_EventState(tipo, SDL_IGNORE);
  Creacion();
  ofrecerVista();
  FunC();
  Repaint();
  AnunciarVentana();
  return 0;
}

int main(int, char **) {
  int fallo = Arrancar();
  if (fallo != 0) return fallo;
  while (Fquit == 0) pasada();
  CerrarPortapapeles();
  clean_up();
  SDL_Delay(500);
  return 0;
}
