// Which symbol a key press reports. Start at simboloDeTecla: it keeps SDL's
// symbol for the keys named by their place, and for the others looks up,
// in the X keymap, what the key types in the state its press came with;
// simboloDelCaracter then keeps the characters the calculator reads.
//
// The state of each press is noted in anotar, which Xlib calls as it turns
// the server's key events into XEvents, before SDL reads them: SDL 1.2's
// event gives the modifiers but not the layout group. SDL reads a whole
// batch of events at once and queues its own, so the states wait in order
// of arrival until the loop takes SDL's events, in the same order.
#include "teclas.h"

#include <SDL/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/keysym.h>

// ---- The rules ----

int simboloDelCaracter(unsigned long tecleado, bool conMayusculas, char letra) {
  if (tecleado >= XK_0 && tecleado <= XK_9) return SDLK_0 + static_cast<int>(tecleado - XK_0);
  if (tecleado == XK_period) return SDLK_PERIOD;
  if (tecleado == XK_minus) return SDLK_MINUS;
  // A + with Shift is the shifted half of a key (Shift and = on a US
  // layout), like the * and / that do nothing.
  if (tecleado == XK_plus) return conMayusculas ? SDLK_UNKNOWN : SDLK_PLUS;
  if (letra >= 'a' && letra <= 'z') return SDLK_a + (letra - 'a');
  return SDLK_UNKNOWN;
}

// The three rows of letters of a US keyboard, from the keycode of their
// first key (Q, A, Z); a blank is a key that is no letter.
static const struct {
  unsigned primera;
  const char *letras;
} kFilasUS[] = {{24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};

char letraDelSitio(unsigned codigo) {
  for (const auto &fila : kFilasUS)
    for (unsigned i = 0; fila.letras[i] != '\0'; ++i)
      if (fila.primera + i == codigo) return fila.letras[i];
  return 0;
}

// ---- The presses, in order ----

struct Pulsacion {
  std::uint8_t codigo;
  std::uint16_t estado;  // the core state: modifiers, and the group in bits 13 and 14
};

static struct {
  Pulsacion anotadas[kPulsacionesAnotadas];
  int primera, cuantas;
  std::uint8_t abajo[256 / 8];     // the keys pressed and not yet released
  std::uint8_t soltadas[256 / 8];  // the keys released at least once
  TiempoX tiempoSoltada[256];      // each key's last release
  unsigned ultimaSoltada;          // the key whose release was the last key event, or 0
} pulsaciones;

static bool enMapa(const std::uint8_t *mapa, unsigned codigo) {
  return mapa[codigo / 8] & (1u << codigo % 8);
}

static bool abajo(unsigned codigo) { return enMapa(pulsaciones.abajo, codigo); }

static void marcar(std::uint8_t *mapa, unsigned codigo, bool puesta) {
  std::uint8_t bit = static_cast<std::uint8_t>(1u << codigo % 8);
  if (puesta)
    mapa[codigo / 8] |= bit;
  else
    mapa[codigo / 8] &= static_cast<std::uint8_t>(~bit);
}

static void marcar(unsigned codigo, bool pulsada) { marcar(pulsaciones.abajo, codigo, pulsada); }

void anotarPulsacion(unsigned codigo, unsigned estado, TiempoX tiempo) {
  if (codigo > 255) return;
  bool repetida = abajo(codigo) || (pulsaciones.ultimaSoltada == codigo &&
                                    tiempo - pulsaciones.tiempoSoltada[codigo] < 2);
  marcar(codigo, true);
  pulsaciones.ultimaSoltada = 0;
  if (repetida) return;
  // Full: the oldest goes, its event long since lost or read.
  if (pulsaciones.cuantas == kPulsacionesAnotadas) {
    pulsaciones.primera = (pulsaciones.primera + 1) % kPulsacionesAnotadas;
    --pulsaciones.cuantas;
  }
  int i = (pulsaciones.primera + pulsaciones.cuantas) % kPulsacionesAnotadas;
  pulsaciones.anotadas[i] = {static_cast<std::uint8_t>(codigo),
                             static_cast<std::uint16_t>(estado & 0xffff)};
  ++pulsaciones.cuantas;
}

TiempoX tiempoDePulsacion(unsigned codigo, TiempoX tiempo) {
  if (codigo > 255 || !enMapa(pulsaciones.soltadas, codigo)) return tiempo;
  TiempoX soltada = pulsaciones.tiempoSoltada[codigo];
  TiempoX tras = tiempo - soltada;
  if (tras >= 2 || (tras == 0 && pulsaciones.ultimaSoltada == codigo)) return tiempo;
  return soltada + 2;
}

void anotarSoltada(unsigned codigo, TiempoX tiempo) {
  if (codigo > 255) return;
  marcar(codigo, false);
  marcar(pulsaciones.soltadas, codigo, true);
  pulsaciones.tiempoSoltada[codigo] = tiempo;
  pulsaciones.ultimaSoltada = codigo;
}

bool estadoDePulsacion(unsigned codigo, unsigned *estado) {
  for (int n = 0; n < pulsaciones.cuantas; ++n) {
    const Pulsacion &p = pulsaciones.anotadas[(pulsaciones.primera + n) % kPulsacionesAnotadas];
    if (p.codigo != codigo) continue;
    *estado = p.estado;
    pulsaciones.primera = (pulsaciones.primera + n + 1) % kPulsacionesAnotadas;
    pulsaciones.cuantas -= n + 1;
    return true;
  }
  // A press SDL has and the notes have not: its key was marked down by a
  // release that went to another window, and the press taken for a repeat.
  if (codigo <= 255) marcar(codigo, false);
  return false;
}

void olvidarPulsaciones() { pulsaciones = {}; }

// ---- SDL's X connection ----

typedef Bool (*DeCable)(Display *, XEvent *, xEvent *);

static struct {
  Display *d;
  void (*bloquear)();  // SDL's lock of its connection, where it has one
  void (*desbloquear)();
  DeCable previa[2];  // Xlib's own conversion of KeyPress and KeyRelease
} x;

// Xlib's conversion first: the XEvent is then whole, and SDL gets it as before.
static Bool anotar(Display *d, XEvent *e, xEvent *cable) {
  Bool hecho = x.previa[e->type == KeyRelease](d, e, cable);
  if (e->type == KeyPress) {
    TiempoX t = tiempoDePulsacion(e->xkey.keycode, static_cast<TiempoX>(e->xkey.time));
    e->xkey.time = t;
    anotarPulsacion(e->xkey.keycode, e->xkey.state, t);
  } else
    anotarSoltada(e->xkey.keycode, static_cast<TiempoX>(e->xkey.time));
  return hecho;
}

void SeguirTeclado() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (x.d != nullptr || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
  x.d = info.info.x11.display;
  x.bloquear = info.info.x11.lock_func;
  x.desbloquear = info.info.x11.unlock_func;
  if (x.bloquear) x.bloquear();
  // The event type is the index of Xlib's table: KeyPress, then KeyRelease.
  x.previa[0] = XESetWireToEvent(x.d, KeyPress, anotar);
  x.previa[1] = XESetWireToEvent(x.d, KeyRelease, anotar);
  if (x.desbloquear) x.desbloquear();
}

// SDL's modifiers as X's, for a press that was not noted; the group is the
// keyboard's now (a round trip, as seldom as such a press).
static unsigned estadoActual(SDLMod m) {
  XkbStateRec ahora;
  unsigned grupo = XkbGetState(x.d, XkbUseCoreKbd, &ahora) == Success ? ahora.group : 0;
  unsigned mods = 0;
  if (m & KMOD_SHIFT) mods |= ShiftMask;
  if (m & KMOD_CAPS) mods |= LockMask;
  if (m & KMOD_CTRL) mods |= ControlMask;
  if (m & KMOD_ALT) mods |= Mod1Mask;
  if (m & KMOD_NUM) mods |= Mod2Mask;
  if (m & KMOD_MODE) mods |= Mod5Mask;
  return XkbBuildCoreState(mods, grupo);
}

static bool latina(KeySym s) { return (s >= XK_a && s <= XK_z) || (s >= XK_A && s <= XK_Z); }

static char minuscula(KeySym s) { return static_cast<char>(s >= XK_a ? s : s - XK_A + XK_a); }

// The letter of the key's place as shortcuts read it: the group's own,
// else that of the first group with a Latin letter there, as GTK and Qt
// programs take it, else a US keyboard's.
static char letraDe(unsigned codigo, unsigned estado) {
  KeySym s = NoSymbol;
  unsigned usados;
  XkbLookupKeySym(x.d, static_cast<KeyCode>(codigo), estado & 0x6000, &usados, &s);
  if (latina(s)) return minuscula(s);
  for (int grupo = 0; grupo < XkbNumKbdGroups; ++grupo) {
    s = XkbKeycodeToKeysym(x.d, static_cast<KeyCode>(codigo), grupo, 0);
    if (latina(s)) return minuscula(s);
  }
  return letraDelSitio(codigo);
}

// The symbols SDL gives the keys that can type a character: ASCII's
// printable ones, the world keys and the unknown. The others (the keypad,
// Return, BackSpace, Delete, Escape, arrows, Insert) name the key itself.
static bool deCaracter(int simbolo) {
  return simbolo == SDLK_UNKNOWN || (simbolo >= SDLK_SPACE && simbolo < SDLK_DELETE) ||
         (simbolo >= SDLK_WORLD_0 && simbolo <= SDLK_WORLD_95);
}

int simboloDeTecla(const SDL_keysym &tecla) {
  if (!deCaracter(tecla.sym) || x.d == nullptr || tecla.scancode == 0) return tecla.sym;
  if (x.bloquear) x.bloquear();
  unsigned estado;
  if (!estadoDePulsacion(tecla.scancode, &estado)) estado = estadoActual(tecla.mod);
  KeySym tecleado = NoSymbol;
  unsigned usados;
  XkbLookupKeySym(x.d, tecla.scancode, estado, &usados, &tecleado);
  int simbolo = simboloDelCaracter(tecleado, estado & ShiftMask, letraDe(tecla.scancode, estado));
  if (x.desbloquear) x.desbloquear();
  return simbolo;
}
