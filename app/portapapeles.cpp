// The clipboard. Start at CopiarPortapapeles and PegarPortapapeles: both open
// the X connection on first use (abrir); atender answers every event of it,
// from the loop's pass, from a paste's wait and from the hand-over at exit.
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
  kUtf8,
  kTexto,
  kIncr,
  kGestor,
  kGuardar,
  kRecibido,
  kAtomos,
};
static const char *const kNombresAtomos[kAtomos] = {
    "CLIPBOARD", "TARGETS",           "UTF8_STRING",  "TEXT",
    "INCR",      "CLIPBOARD_MANAGER", "SAVE_TARGETS", "CALCULADORA_SELECCION",
};

static Display *conexion = nullptr;
static Window ventana = 0;
static Atom atomos[kAtomos];
static bool intentado = false;  // the connection is opened once at most
static char copiado[32];        // the text offered
static bool dueno[2];           // we own CLIPBOARD [0], PRIMARY [1]

static int ignorarError(Display *, XErrorEvent *) { return 0; }

// Under SDL's x11 driver only: on any other (dummy, a framebuffer) there is no
// desktop clipboard to talk to.
static bool abrir() {
  if (conexion) return true;
  if (intentado) return false;
  intentado = true;
  char driver[16];
  if (!SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "x11") != 0) return false;
  const char *pantalla = std::getenv("DISPLAY");
  if (!pantalla || !*pantalla) return false;
  conexion = XOpenDisplay(pantalla);
  if (!conexion) return false;
  ventana = XCreateSimpleWindow(conexion, DefaultRootWindow(conexion), -10, -10, 1, 1, 0, 0, 0);
  XInternAtoms(conexion, const_cast<char **>(kNombresAtomos), kAtomos, False, atomos);
  return true;
}

static Atom seleccion(int cual) { return cual == 0 ? atomos[kClipboard] : XA_PRIMARY; }

// Which of the two a selection is, as dueno counts them; -1 for any other.
static int cualEs(Atom sel) {
  for (int cual = 0; cual < 2; ++cual)
    if (sel == seleccion(cual)) return cual;
  return -1;
}

// The requestor's window may be gone by now; an X error must not end the
// program (Xlib's default handler exits), so the answer is made under a
// handler that ignores errors, synchronised before it is restored.
static void responder(const XSelectionRequestEvent &pedido) {
  XSelectionEvent respuesta = {};
  respuesta.type = SelectionNotify;
  respuesta.display = pedido.display;
  respuesta.requestor = pedido.requestor;
  respuesta.selection = pedido.selection;
  respuesta.target = pedido.target;
  respuesta.time = pedido.time;
  respuesta.property = None;
  // Clients older than ICCCM 2 name no property: the target serves as one.
  Atom propiedad = pedido.property != None ? pedido.property : pedido.target;
  int cual = cualEs(pedido.selection);
  XErrorHandler previo = XSetErrorHandler(ignorarError);
  if (cual >= 0 && dueno[cual]) {
    const Atom t = pedido.target;
    if (t == atomos[kTargets]) {
      Atom lista[] = {atomos[kTargets], atomos[kUtf8], XA_STRING, atomos[kTexto]};
      XChangeProperty(conexion, pedido.requestor, propiedad, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char *>(lista), 4);
      respuesta.property = propiedad;
    } else if (t == atomos[kUtf8] || t == XA_STRING || t == atomos[kTexto]) {
      // Digits and a point are the same bytes in every one of these encodings.
      Atom tipo = t == atomos[kUtf8] ? atomos[kUtf8] : XA_STRING;
      XChangeProperty(conexion, pedido.requestor, propiedad, tipo, 8, PropModeReplace,
                      reinterpret_cast<unsigned char *>(copiado),
                      static_cast<int>(std::strlen(copiado)));
      respuesta.property = propiedad;
    }
  }
  XSendEvent(conexion, pedido.requestor, False, NoEventMask,
             reinterpret_cast<XEvent *>(&respuesta));
  XSync(conexion, False);
  XSetErrorHandler(previo);
}

// Every event of the connection; a SelectionNotify goes back to the caller.
static bool atender(XSelectionEvent *aviso) {
  while (XPending(conexion)) {
    XEvent e;
    XNextEvent(conexion, &e);
    if (e.type == SelectionRequest) {
      responder(e.xselectionrequest);
    } else if (e.type == SelectionClear) {
      int cual = cualEs(e.xselectionclear.selection);
      if (cual >= 0) dueno[cual] = false;
    } else if (e.type == SelectionNotify && aviso) {
      *aviso = e.xselection;
      return true;
    }
  }
  return false;
}

static Sint32 quedan(Uint32 hasta) { return static_cast<Sint32>(hasta - SDL_GetTicks()); }

// Asks for a selection converted to a target, and waits until hasta (SDL
// ticks) for the answer, answering what else comes meanwhile. An answer is
// taken as this request's when its selection and target match: a late answer
// to an earlier request for the same target is not told apart from it.
static bool pedir(Atom sel, Atom objetivo, Atom propiedad, Uint32 hasta, XSelectionEvent *aviso) {
  if (quedan(hasta) <= 0) return false;
  XConvertSelection(conexion, sel, objetivo, propiedad, ventana, CurrentTime);
  XFlush(conexion);
  for (;;) {
    if (atender(aviso) && aviso->selection == sel && aviso->target == objetivo) return true;
    Sint32 ms = quedan(hasta);
    if (ms <= 0) return false;
    pollfd espera = {ConnectionNumber(conexion), POLLIN, 0};
    poll(&espera, 1, ms);
  }
}

void CopiarPortapapeles(const char *texto) {
  if (!abrir()) return;
  std::strncpy(copiado, texto, sizeof copiado - 1);
  for (int cual = 0; cual < 2; ++cual) {
    XSetSelectionOwner(conexion, seleccion(cual), ventana, CurrentTime);
    dueno[cual] = XGetSelectionOwner(conexion, seleccion(cual)) == ventana;
  }
}

// One conversion of CLIPBOARD to tipo, read whole (its length) or refused (0).
static size_t convertir(Atom tipo, Uint32 hasta, char *texto, size_t capacidad) {
  Atom propiedad = atomos[kRecibido];
  XSelectionEvent aviso;
  if (!pedir(atomos[kClipboard], tipo, propiedad, hasta, &aviso) || aviso.property == None)
    return 0;
  Atom leido;
  int formato;
  unsigned long elementos, restantes;
  unsigned char *datos = nullptr;
  // Read one byte more than fits, so that a text too large shows as such.
  long palabras = static_cast<long>(capacidad / 4 + 1);
  int estado = XGetWindowProperty(conexion, ventana, propiedad, 0, palabras, True, AnyPropertyType,
                                  &leido, &formato, &elementos, &restantes, &datos);
  bool bueno = estado == Success && datos && leido != atomos[kIncr] && formato == 8 &&
               restantes == 0 && elementos < capacidad;
  if (bueno) {
    std::memcpy(texto, datos, elementos);
    texto[elementos] = 0;
  }
  if (datos) XFree(datos);
  // A refused or partial read leaves the rest behind: take it away.
  XDeleteProperty(conexion, ventana, propiedad);
  return bueno ? elementos : 0;
}

size_t PegarPortapapeles(char *texto, size_t capacidad) {
  if (!abrir()) return 0;
  Uint32 hasta = SDL_GetTicks() + kEsperaPegarMs;
  // Owners that predate UTF8_STRING offer STRING only.
  size_t largo = convertir(atomos[kUtf8], hasta, texto, capacidad);
  return largo ? largo : convertir(XA_STRING, hasta, texto, capacidad);
}

void AtenderPortapapeles() {
  if (conexion) atender(nullptr);
}

// A clipboard manager (the freedesktop convention) asks for the text on
// SAVE_TARGETS and answers once it holds it, so the text outlives us.
static void entregarAlGestor() {
  if (!dueno[0] || XGetSelectionOwner(conexion, atomos[kGestor]) == None) return;
  // The targets worth keeping, on our window where the manager reads them.
  Atom guardar[] = {atomos[kUtf8], XA_STRING};
  XChangeProperty(conexion, ventana, atomos[kRecibido], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(guardar), 2);
  XSelectionEvent aviso;
  pedir(atomos[kGestor], atomos[kGuardar], atomos[kRecibido], SDL_GetTicks() + kEsperaGestorMs,
        &aviso);
}

void CerrarPortapapeles() {
  if (!conexion) return;
  entregarAlGestor();
  XDestroyWindow(conexion, ventana);
  XCloseDisplay(conexion);
  conexion = nullptr;
  dueno[0] = dueno[1] = false;
}
