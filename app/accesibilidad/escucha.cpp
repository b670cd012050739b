// The keys, for the screen reader. A screen reader hears the keys through
// the application, which hands each press and release to the snoopers that
// the bridge registers (escuchar); one that answers true has taken the key
// for itself (its own command), and the calculator does not see it. Start
// at SiguienteEvento, the loop's source of events: it hands keys to the
// reader outside SDL's polling, for a few milliseconds of each pass at most
// (a slow reader gets one key a pass), and keeps what comes after in order
// for the next pass; tomada builds the key as X would give it and
// hands it over. A reader that keeps a key past its time is given none for a
// while: a hung reader costs one key's wait, not one each key.
#include <SDL/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <atspi/atspi-constants.h>

#include <cstdio>
#include <cstring>

#include "accesibilidad.h"
#include "interno.h"

// ---- X's names of SDL's key symbols ----

struct NombreX {
  int simbolo;
  const char *nombre;
};

// The keysym names a screen reader uses, for the SDL symbols that are bound
// and are not a digit (those are "0" and "KP_0" onwards).
static const NombreX nombresX[] = {
    {SDLK_BACKSPACE, "BackSpace"},
    {SDLK_RETURN, "Return"},
    {SDLK_PLUS, "plus"},
    {SDLK_MINUS, "minus"},
    {SDLK_PERIOD, "period"},
    {SDLK_DELETE, "Delete"},
    {SDLK_KP_PERIOD, "KP_Decimal"},
    {SDLK_KP_DIVIDE, "KP_Divide"},
    {SDLK_KP_MULTIPLY, "KP_Multiply"},
    {SDLK_KP_MINUS, "KP_Subtract"},
    {SDLK_KP_PLUS, "KP_Add"},
    {SDLK_KP_ENTER, "KP_Enter"},
};

const char *nombreDelSimbolo(int simbolo) {
  static const char *const digitos[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char *const digitosKP[] = {"KP_0", "KP_1", "KP_2", "KP_3", "KP_4",
                                          "KP_5", "KP_6", "KP_7", "KP_8", "KP_9"};
  if (simbolo >= SDLK_0 && simbolo <= SDLK_9) return digitos[simbolo - SDLK_0];
  if (simbolo >= SDLK_KP0 && simbolo <= SDLK_KP9) return digitosKP[simbolo - SDLK_KP0];
  for (const NombreX &n : nombresX)
    if (n.simbolo == simbolo) return n.nombre;
  return "";
}

// ---- The bridge's listeners ----

struct Escucha {
  AtkKeySnoopFunc funcion;
  gpointer datos;
};
static Escucha escuchas[4];

// While a key is handed to the screen reader the bridge serves calls,
// clicks among them, inside its wait.
static bool entregando = false;

bool entregandoTecla() { return entregando; }

guint escuchar(AtkKeySnoopFunc funcion, gpointer datos) {
  for (guint i = 0; i < sizeof escuchas / sizeof escuchas[0]; ++i)
    if (!escuchas[i].funcion) {
      escuchas[i] = {funcion, datos};
      return i + 1;
    }
  return 0;
}

void dejarDeEscuchar(guint id) {
  if (id >= 1 && id <= sizeof escuchas / sizeof escuchas[0]) escuchas[id - 1] = {nullptr, nullptr};
}

// ---- A key as X gives it ----

// The X modifier mask of SDL's modifiers; Num Lock is Mod2 on X servers, and
// AT-SPI has a bit of its own for it, by which a screen reader leaves the
// keypad's digits to the application.
static guint modificadoresX(SDLMod m) {
  guint x = 0;
  if (m & KMOD_SHIFT) x |= ShiftMask;
  if (m & KMOD_CAPS) x |= LockMask;
  if (m & KMOD_CTRL) x |= ControlMask;
  if (m & KMOD_ALT) x |= Mod1Mask;
  if (m & KMOD_NUM) x |= Mod2Mask | 1u << ATSPI_MODIFIER_NUMLOCK;
  return x;
}

// The keysym as X gives it: SDL's scancode is the X keycode under the x11
// driver, but 0 for a few keys, whose bound symbols the table names.
static KeySym simboloX(const SDL_keysym &k, guint estado) {
  const char *nombre = nombreDelSimbolo(k.sym);
  if (*nombre) return XStringToKeysym(nombre);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  KeySym x = NoSymbol;
  unsigned int usados;
  if (k.scancode && SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
    XkbLookupKeySym(info.info.x11.display, k.scancode, estado, &usados, &x);
  return x;
}

// The text a key types, as toolkits report it: a printable character, the
// keypad's among them (X's keypad keysyms are ASCII plus 0xff80), or else
// the keysym's name.
static void textoDeTecla(KeySym x, char *texto, size_t capacidad) {
  if (x >= XK_KP_Space && x <= XK_KP_9 && x - XK_KP_Space > 0x20) x -= XK_KP_Space;
  if (x > 0x20 && x < 0x7f) {
    std::snprintf(texto, capacidad, "%c", static_cast<char>(x));
    return;
  }
  const char *nombre = x != NoSymbol ? XKeysymToString(x) : nullptr;
  std::snprintf(texto, capacidad, "%s", nombre ? nombre : "");
}

static bool tomada(const SDL_Event &e) {
  AtkKeyEventStruct tecla = {};
  char texto[32];
  tecla.type = e.type == SDL_KEYDOWN ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  tecla.state = modificadoresX(e.key.keysym.mod);
  tecla.keyval = static_cast<guint>(simboloX(e.key.keysym, tecla.state));
  textoDeTecla(tecla.keyval, texto, sizeof texto);
  tecla.string = texto;
  tecla.length = static_cast<gint>(std::strlen(texto));
  tecla.keycode = e.key.keysym.scancode;
  tecla.timestamp = SDL_GetTicks();
  bool suya = false;
  entregando = true;
  for (const Escucha &c : escuchas)
    if (c.funcion && c.funcion(&tecla, c.datos)) suya = true;
  entregando = false;
  return suya;
}

// ---- One key a pass ----

// A key held longer than this was not answered in time; the reader is then
// given no key for a pause that doubles while it does not answer.
static const Uint32 kTeclaSinRespuesta = 500;
static const Uint32 kPrimeraPausa = 5000;
static const Uint32 kPausaMaxima = 80000;
// What SDL has queued, taken out of its queue of 128 while keys wait for
// their pass; past this the rest waits in SDL's.
static const int kGuardados = 512;

// What a pass may spend on handing keys over: a reader that answers at once
// hears a burst at the rate it comes, one that takes its time hears one
// key a pass, and the loop turns between them.
static const Uint32 kTiempoDeTeclas = 4;

static bool oyendo = false;  // the bridge is running and its bus not lost
static Uint32 gastado = 0;   // on handing keys over in this pass, ms
static Uint32 pausa = 0, finDePausa = 0;
static SDL_Event guardados[kGuardados];
static int primero = 0, cuantos = 0;

static bool hayEscuchas() {
  for (const Escucha &c : escuchas)
    if (c.funcion) return true;
  return false;
}

static bool paraElLector(const SDL_Event &e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  if (!oyendo || !hayEscuchas()) return false;
  return pausa == 0 || static_cast<Sint32>(SDL_GetTicks() - finDePausa) >= 0;
}

// All SDL has queued, behind what waits already.
static void recoger() {
  SDL_Event e;
  while (cuantos < kGuardados && SDL_PollEvent(&e)) {
    guardados[(primero + cuantos) % kGuardados] = e;
    ++cuantos;
  }
}

static SDL_Event sacar() {
  SDL_Event e = guardados[primero];
  primero = (primero + 1) % kGuardados;
  --cuantos;
  return e;
}

// The key to the reader, unless the bus is gone, which the pass then says.
static bool entregar(const SDL_Event &e) {
  if (!conectada()) {
    oyendo = false;
    return false;
  }
  Uint32 desde = SDL_GetTicks();
  bool suya = tomada(e);
  Uint32 tardanza = SDL_GetTicks() - desde;
  gastado += tardanza + 1;  // at least its share of the pass
  if (tardanza < kTeclaSinRespuesta) {
    pausa = 0;
  } else {
    pausa = pausa == 0 ? kPrimeraPausa : pausa * 2 > kPausaMaxima ? kPausaMaxima : pausa * 2;
    finDePausa = SDL_GetTicks() + pausa;
  }
  return suya;
}

bool SiguienteEvento(SDL_Event *e) {
  for (;;) {
    if (cuantos == 0) recoger();
    if (cuantos == 0) return false;
    if (!paraElLector(guardados[primero])) {
      *e = sacar();
      return true;
    }
    // The pass's time for keys is spent: this one and what came after wait,
    // out of SDL's queue, which would drop what does not fit.
    if (gastado >= kTiempoDeTeclas) {
      recoger();
      return false;
    }
    bool suya = entregar(guardados[primero]);
    *e = sacar();
    if (!suya && e->type == SDL_KEYDOWN) return true;
  }
}

void nuevaPasada() { gastado = 0; }

// The classic SDL's SDL_EventState throws away all that SDL has queued, and
// pumps the X connection to throw away more: what waits is taken first, so
// that a key typed as the bridge starts, or as it goes, is not lost.
void escucharTeclas() {
  oyendo = true;
  recoger();
  SDL_EventState(SDL_KEYUP, SDL_ENABLE);
}

// The releases, let in for the reader, are kept out of SDL's queue again.
void callarTeclas() {
  oyendo = false;
  recoger();
  SDL_EventState(SDL_KEYUP, SDL_IGNORE);
}
