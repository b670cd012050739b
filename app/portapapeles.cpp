// The clipboard. Start at CopiarPortapapeles and PegarPortapapeles: both open
// the X connection on first use (abrir); atender answers its events, a
// bounded share each pass of the loop, and all of them while a paste or the
// hand-over at exit waits for its own answer (pedir).
//
// The connection is the module's own, not SDL's: SDL reads every event of
// its connection and answers selection requests to its windows itself, so
// ours would never reach this code. A window of our own on a connection of
// our own sees exactly the selection traffic meant for it.
#include "portapapeles.h"

#include <SDL/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>

// ---- The X connection ----

enum Atomo {
  kClipboard,
  kTargets,
  kMultiple,
  kTimestamp,
  kParDeAtomos,
  kUtf8,
  kTexto,
  kGestor,
  kGuardar,
  kRecibido,
  kHora,
  kAtomos,
};
static const char *const kNombresAtomos[kAtomos] = {
    "CLIPBOARD",        "TARGETS", "MULTIPLE",          "TIMESTAMP",    "ATOM_PAIR",
    "UTF8_STRING",      "TEXT",    "CLIPBOARD_MANAGER", "SAVE_TARGETS", "CALCULADORA_SELECCION",
    "CALCULADORA_HORA",
};

// What one pass may spend on other programs: requests answered, events
// kept queued for the next pass, and the pairs of a MULTIPLE request, read
// with its one round trip.
static const int kEventosPorPasada = 64;
static const int kColaMaxima = 1024;
static const long kParesMultiple = 64;

static Display *conexion = nullptr;
static Window ventana = 0;
static Atom atomos[kAtomos];
static bool sinEscritorio = false;  // not SDL's x11 driver, or no display named: never tried
static bool fallo = false;          // the last XOpenDisplay failed...
static Uint32 falloEn = 0;          // ...at this SDL tick
static char copiado[32];            // the text offered
static bool dueno[2];               // we own CLIPBOARD [0], PRIMARY [1]...
static Time desde = CurrentTime;    // ...since this server time, both taken at once

static XErrorHandler otroManejador = nullptr;  // the one before ours: SDL's, or Xlib's

// A requestor's window may be gone before our answer reaches it, and Xlib's
// default handler ends the program on the error that comes back. Errors of
// our connection are let pass; those of SDL's go where they went before.
static int manejarError(Display *d, XErrorEvent *error) {
  if (d == conexion || !otroManejador) return 0;
  return otroManejador(d, error);
}

// Under SDL's x11 driver only: on any other (dummy, a framebuffer) there is no
// desktop clipboard to talk to. A server at its client limit may let us in a
// moment later, so a failed connection is tried again, once a second at most.
static bool abrir() {
  if (conexion) return true;
  if (sinEscritorio || (fallo && SDL_GetTicks() - falloEn < static_cast<Uint32>(kReintentoMs)))
    return false;
  char driver[16];
  const char *pantalla = std::getenv("DISPLAY");
  if (!SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "x11") != 0 || !pantalla ||
      !*pantalla) {
    sinEscritorio = true;
    return false;
  }
  conexion = XOpenDisplay(pantalla);
  fallo = !conexion;
  falloEn = SDL_GetTicks();
  if (!conexion) return false;
  if (!otroManejador) otroManejador = XSetErrorHandler(manejarError);
  ventana = XCreateSimpleWindow(conexion, DefaultRootWindow(conexion), -10, -10, 1, 1, 0, 0, 0);
  // The property changes on it bring us the server's time (horaDelServidor).
  XSelectInput(conexion, ventana, PropertyChangeMask);
  XInternAtoms(conexion, const_cast<char **>(kNombresAtomos), kAtomos, False, atomos);
  return true;
}

static Bool esHora(Display *, XEvent *e, XPointer) {
  return e->type == PropertyNotify && e->xproperty.window == ventana &&
         e->xproperty.atom == atomos[kHora];
}

// The server's time now, which ICCCM wants instead of CurrentTime to tell
// one ownership or request from an older one: a zero-length append to a
// property of our window changes nothing and comes back stamped with it.
static Time horaDelServidor() {
  XChangeProperty(conexion, ventana, atomos[kHora], XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent e;
  XIfEvent(conexion, &e, esHora, nullptr);
  return e.xproperty.time;
}

// Server times are 32-bit milliseconds that wrap (Time holds them in an
// unsigned long, 32 bits on i386 and 64 on x86-64): a is earlier than b when
// b - a, taken in 32 bits, is less than half the circle.
static bool antes(Time a, Time b) {
  return static_cast<Sint32>(static_cast<Uint32>(a) - static_cast<Uint32>(b)) < 0;
}

static Atom seleccion(int cual) { return cual == 0 ? atomos[kClipboard] : XA_PRIMARY; }

// Which of the two a selection is, as dueno counts them; -1 for any other.
static int cualEs(Atom sel) {
  for (int cual = 0; cual < 2; ++cual)
    if (sel == seleccion(cual)) return cual;
  return -1;
}

static bool esTexto(Atom tipo) {
  return tipo == atomos[kUtf8] || tipo == XA_STRING || tipo == atomos[kTexto];
}

// ---- Answering: we own a selection ----

// One target written to propiedad on the requestor's window, or false for a
// target we do not offer.
static bool convertirA(Window requestor, Atom objetivo, Atom propiedad) {
  if (objetivo == atomos[kTargets]) {
    Atom lista[] = {atomos[kTargets], atomos[kMultiple], atomos[kTimestamp],
                    atomos[kUtf8],    XA_STRING,         atomos[kTexto]};
    XChangeProperty(conexion, requestor, propiedad, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(lista), sizeof lista / sizeof lista[0]);
  } else if (objetivo == atomos[kTimestamp]) {
    unsigned long hora = desde;  // format 32 travels in longs
    XChangeProperty(conexion, requestor, propiedad, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&hora), 1);
  } else if (esTexto(objetivo)) {
    // Digits and a point are the same bytes in every one of these encodings.
    Atom tipo = objetivo == atomos[kUtf8] ? atomos[kUtf8] : XA_STRING;
    XChangeProperty(conexion, requestor, propiedad, tipo, 8, PropModeReplace,
                    reinterpret_cast<unsigned char *>(copiado),
                    static_cast<int>(std::strlen(copiado)));
  } else {
    return false;
  }
  return true;
}

// MULTIPLE: the requestor's property holds (target, property) pairs; each is
// converted, and a pair that fails gets None for its property. Its reading
// is the one round trip of an answer, so the pairs are bounded.
static bool convertirVarios(Window requestor, Atom propiedad) {
  Atom tipo;
  int formato;
  unsigned long elementos, restantes;
  unsigned char *datos = nullptr;
  bool bueno = XGetWindowProperty(conexion, requestor, propiedad, 0, 2 * kParesMultiple, False,
                                  AnyPropertyType, &tipo, &formato, &elementos, &restantes,
                                  &datos) == Success &&
               datos && formato == 32 && restantes == 0 && elementos % 2 == 0;
  if (bueno) {
    Atom *pares = reinterpret_cast<Atom *>(datos);  // format 32 comes in longs, as Atom is
    for (unsigned long i = 0; i < elementos; i += 2)
      if (pares[i] == atomos[kMultiple] || pares[i + 1] == None ||
          !convertirA(requestor, pares[i], pares[i + 1]))
        pares[i + 1] = None;
    XChangeProperty(conexion, requestor, propiedad, tipo, 32, PropModeReplace, datos,
                    static_cast<int>(elementos));
  }
  if (datos) XFree(datos);
  return bueno;
}

// No XSync: an answer to a window that is gone fails at the server, and the
// error comes back to manejarError whenever it comes.
static void responder(const XSelectionRequestEvent &pedido) {
  XSelectionEvent respuesta = {};
  respuesta.type = SelectionNotify;
  respuesta.display = pedido.display;
  respuesta.requestor = pedido.requestor;
  respuesta.selection = pedido.selection;
  respuesta.target = pedido.target;
  respuesta.time = pedido.time;
  respuesta.property = None;
  int cual = cualEs(pedido.selection);
  if (cual >= 0 && dueno[cual]) {
    if (pedido.target == atomos[kMultiple]) {
      if (pedido.property != None && convertirVarios(pedido.requestor, pedido.property))
        respuesta.property = pedido.property;
    } else {
      // Clients older than ICCCM 2 name no property: the target serves as one.
      Atom propiedad = pedido.property != None ? pedido.property : pedido.target;
      if (convertirA(pedido.requestor, pedido.target, propiedad)) respuesta.property = propiedad;
    }
  }
  XSendEvent(conexion, pedido.requestor, False, NoEventMask,
             reinterpret_cast<XEvent *>(&respuesta));
}

// ---- Events: a bounded share of them at a time ----

// The answer a paste or the hand-over waits for, and where it goes.
struct Pedido {
  Atom seleccion, objetivo, propiedad;
  Time hora;
};
static const Pedido *esperado = nullptr;
static XSelectionEvent *aviso = nullptr;
static bool llegado = false;

// Ours only when it names what we asked for, at the time we asked: an
// answer given up on that comes late, or a stranger's, is not.
static bool esRespuesta(const XSelectionEvent &e) {
  return esperado && e.selection == esperado->seleccion && e.target == esperado->objetivo &&
         (e.property == esperado->propiedad || e.property == None) && e.time == esperado->hora;
}

// Each pass answers kEventosPorPasada requests at most, so that a flood of
// them delays the loop by no more than that. A flood faster than the answers
// would pile up in the queue (Xlib reads all the socket holds, and more while
// an answer waits to be written), so what passes kColaMaxima is read and let
// go unanswered, oldest first, as a requestor that waits too long is by any
// slow owner. True when events are left in the queue.
static bool atender() {
  bool respondido = false;
  int cuenta = 0;
  while (!llegado) {
    bool enTurno = cuenta < kEventosPorPasada;
    int enCola = XEventsQueued(conexion, enTurno ? QueuedAfterReading : QueuedAlready);
    if (enCola == 0 || (!enTurno && enCola <= kColaMaxima)) break;
    XEvent e;
    XNextEvent(conexion, &e);
    ++cuenta;
    if (e.type == SelectionRequest && enTurno) {
      responder(e.xselectionrequest);
      respondido = true;
    } else if (e.type == SelectionClear) {
      // A loss older than our ownership waited in the queue while we took the
      // selection again: it is no loss.
      int cual = cualEs(e.xselectionclear.selection);
      if (cual >= 0 && !antes(e.xselectionclear.time, desde)) dueno[cual] = false;
    } else if (e.type == SelectionNotify && esRespuesta(e.xselection)) {
      *aviso = e.xselection;
      llegado = true;
    }
  }
  if (respondido) XFlush(conexion);
  return XEventsQueued(conexion, QueuedAlready) > 0;
}

static Sint32 quedan(Uint32 hasta) { return static_cast<Sint32>(hasta - SDL_GetTicks()); }

// Asks for p and waits until hasta (SDL ticks) for its answer, answering
// what else comes meanwhile.
static bool pedir(const Pedido &p, Uint32 hasta, XSelectionEvent *respuesta) {
  XConvertSelection(conexion, p.seleccion, p.objetivo, p.propiedad, ventana, p.hora);
  XFlush(conexion);
  esperado = &p;
  aviso = respuesta;
  llegado = false;
  for (;;) {
    bool mas = atender();
    Sint32 ms = quedan(hasta);
    if (llegado || ms <= 0) break;
    pollfd espera = {ConnectionNumber(conexion), POLLIN, 0};
    if (!mas) poll(&espera, 1, ms);
  }
  bool respondida = llegado;
  esperado = nullptr;
  llegado = false;
  return respondida;
}

void CopiarPortapapeles(const char *texto) {
  if (!abrir()) return;
  std::strncpy(copiado, texto, sizeof copiado - 1);
  desde = horaDelServidor();
  for (int cual = 0; cual < 2; ++cual) {
    XSetSelectionOwner(conexion, seleccion(cual), ventana, desde);
    dueno[cual] = XGetSelectionOwner(conexion, seleccion(cual)) == ventana;
  }
}

// ---- Asking: a paste ----

// One conversion of CLIPBOARD to tipo, read whole (its length) or refused (0).
static size_t convertir(Atom tipo, Time hora, Uint32 hasta, char *texto, size_t capacidad) {
  const Pedido p = {atomos[kClipboard], tipo, atomos[kRecibido], hora};
  // What a late answer left there must not pass for this one.
  XDeleteProperty(conexion, ventana, p.propiedad);
  XSelectionEvent respuesta;
  if (quedan(hasta) <= 0 || !pedir(p, hasta, &respuesta) || respuesta.property == None) return 0;
  Atom leido;
  int formato;
  unsigned long elementos, restantes;
  unsigned char *datos = nullptr;
  // Read one byte more than fits, so that a text too large shows as such.
  long palabras = static_cast<long>(capacidad / 4 + 1);
  int estado =
      XGetWindowProperty(conexion, ventana, p.propiedad, 0, palabras, True, AnyPropertyType, &leido,
                         &formato, &elementos, &restantes, &datos);
  bool bueno = estado == Success && datos && esTexto(leido) && formato == 8 && restantes == 0 &&
               elementos < capacidad;
  if (bueno) {
    std::memcpy(texto, datos, elementos);
    texto[elementos] = 0;
  }
  if (datos) XFree(datos);
  // A refused or partial read leaves the rest behind: take it away.
  XDeleteProperty(conexion, ventana, p.propiedad);
  return bueno ? elementos : 0;
}

size_t PegarPortapapeles(char *texto, size_t capacidad) {
  if (!abrir()) return 0;
  Uint32 hasta = SDL_GetTicks() + kEsperaPegarMs;
  Time hora = horaDelServidor();
  // Owners that predate UTF8_STRING offer STRING only.
  size_t largo = convertir(atomos[kUtf8], hora, hasta, texto, capacidad);
  return largo ? largo : convertir(XA_STRING, hora, hasta, texto, capacidad);
}

void AtenderPortapapeles() {
  if (conexion) atender();
}

// ---- At exit ----

// A clipboard manager (the freedesktop convention) asks for the text on
// SAVE_TARGETS and answers once it holds it, so the text outlives us.
static void entregarAlGestor() {
  if (!dueno[0] || XGetSelectionOwner(conexion, atomos[kGestor]) == None) return;
  // The targets worth keeping, on our window where the manager reads them.
  Atom guardar[] = {atomos[kUtf8], XA_STRING};
  XChangeProperty(conexion, ventana, atomos[kRecibido], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(guardar), 2);
  const Pedido p = {atomos[kGestor], atomos[kGuardar], atomos[kRecibido], horaDelServidor()};
  XSelectionEvent respuesta;
  pedir(p, SDL_GetTicks() + kEsperaGestorMs, &respuesta);
}

void CerrarPortapapeles() {
  if (!conexion) return;
  entregarAlGestor();
  XDestroyWindow(conexion, ventana);
  XCloseDisplay(conexion);
  conexion = nullptr;
  dueno[0] = dueno[1] = false;
}
