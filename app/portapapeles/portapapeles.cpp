// The clipboard. Start at CopiarPortapapeles and PegarPortapapeles: both open
// the X connection on first use (abrir); tratar handles one event of it,
// atender a bounded share of them each pass of the loop, and pedir all that
// come while a paste or the hand-over at exit waits for its own answer.
//
// The connection is the module's own, not SDL's: SDL reads every event of
// its connection and answers selection requests to its windows itself, so
// ours would never reach this code. A window of our own on a connection of
// our own sees exactly the selection traffic meant for it. It is made with
// XCB, the layer under Xlib: XCB reads the socket once when asked for an
// event and holds none, where Xlib reads for as long as data keeps coming,
// which under a flood of requests is for ever. Every X figure here (atoms,
// windows, times, format-32 items) is 32 bits on both architectures.
//
// A native Wayland window (no X display) has no X selections to take: there
// the first section, SDL 2's own clipboard, does the work.
#include "portapapeles.h"

#include <SDL/SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lienzo.h"

// ---- Wayland: SDL 2's clipboard ----

// sdl12-compat runs on SDL 2, which has a clipboard of its own on Wayland;
// the SDL 1.2 headers do not declare it, so it is found in the SDL 2 already
// loaded (never loaded here: the classic SDL has no Wayland window anyway).
// SDL 2 answers other programs itself, as it pumps its events.
struct Sdl2 {
  int (*ponerTexto)(const char *);     // SDL_SetClipboardText
  int (*ponerPrimaria)(const char *);  // SDL_SetPrimarySelectionText, from 2.26 on; may be null
  int (*hayTexto)();                   // SDL_HasClipboardText (an SDL_bool)
  char *(*texto)();                    // SDL_GetClipboardText, to be given back to SDL_free
  void (*liberar)(void *);             // SDL_free
  void (*vigilar)(int (*)(void *, void *), void *);  // SDL_AddEventWatch
  void (*version)(SDL_version *);                    // SDL_GetVersion
};
static Sdl2 sdl2;
static bool sdl2Buscado = false, sdl2Hallado = false;

// SDL 2's numbers of its own events, which the SDL 1.2 headers lack.
static const Uint32 kBotonPulsado2 = 0x401, kBotonSoltado2 = 0x402;

// A Wayland compositor hands the clipboard only to a request that carries the
// number of an input event. SDL 2 before 2.28 gives it the number of the last
// pointer button only, and without one keeps the text to itself: other
// programs see nothing, and a paste gets our own text back.
static bool clicHecho = false;
static bool clicNecesario = false;

static int alEvento(void *, void *evento) {
  Uint32 tipo;
  std::memcpy(&tipo, evento, sizeof tipo);  // every SDL 2 event starts with its type
  if (tipo == kBotonPulsado2 || tipo == kBotonSoltado2) clicHecho = true;
  return 1;
}

// One line on standard error, once, for what cannot work.
static bool dicho = false;
static void decir(const char *que) {
  if (dicho) return;
  dicho = true;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, que);
}

template <typename F>
static bool buscar(void *biblioteca, const char *nombre, F *destino) {
  void *p = dlsym(biblioteca, nombre);
  std::memcpy(destino, &p, sizeof p);
  return p != nullptr;
}

static bool cargarSdl2() {
  if (sdl2Buscado) return sdl2Hallado;
  sdl2Buscado = true;
  void *b = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  sdl2Hallado =
      b && buscar(b, "SDL_SetClipboardText", &sdl2.ponerTexto) &&
      buscar(b, "SDL_HasClipboardText", &sdl2.hayTexto) &&
      buscar(b, "SDL_GetClipboardText", &sdl2.texto) && buscar(b, "SDL_free", &sdl2.liberar) &&
      buscar(b, "SDL_AddEventWatch", &sdl2.vigilar) && buscar(b, "SDL_GetVersion", &sdl2.version);
  if (!sdl2Hallado) {
    decir("no clipboard on Wayland: SDL 2's library is not loaded");
    return false;
  }
  buscar(b, "SDL_SetPrimarySelectionText", &sdl2.ponerPrimaria);
  SDL_version v;
  sdl2.version(&v);
  clicNecesario = v.major == 2 && v.minor < 28;
  sdl2.vigilar(alEvento, nullptr);
  return true;
}

static void copiarWayland(const char *texto) {
  if (!cargarSdl2()) return;
  if (clicNecesario && !clicHecho) {
    decir(
        "nothing copied: on Wayland this SDL takes the clipboard only after a click in the window");
    return;
  }
  sdl2.ponerTexto(texto);
  if (sdl2.ponerPrimaria) sdl2.ponerPrimaria(texto);
}

// SDL 2 reads the owner's answer whole, each piece within a few milliseconds.
static size_t pegarWayland(char *texto, size_t capacidad) {
  if (!cargarSdl2() || !sdl2.hayTexto()) return 0;
  char *pegado = sdl2.texto();
  size_t largo = pegado ? std::strlen(pegado) : 0;
  bool cabe = pegado && largo < capacidad;
  if (cabe) std::memcpy(texto, pegado, largo + 1);
  sdl2.liberar(pegado);
  return cabe ? largo : 0;
}

// ---- The X connection ----

enum Atomo {
  kClipboard,
  kTargets,
  kMultiple,
  kTimestamp,
  kUtf8,
  kTexto,
  kGestor,
  kGuardar,
  kRecibido,
  kHora,
  kAtomos,
};
static const char *const kNombresAtomos[kAtomos] = {
    "CLIPBOARD",         "TARGETS",      "MULTIPLE",
    "TIMESTAMP",         "UTF8_STRING",  "TEXT",
    "CLIPBOARD_MANAGER", "SAVE_TARGETS", "CALCULADORA_SELECCION",
    "CALCULADORA_HORA",
};

// What one pass may spend on other programs: requests answered, events read
// (the rest let go unanswered, see atender), and the pairs of a MULTIPLE
// request, read with its one round trip.
static const int kRespuestasPorPasada = 64;
static const int kEventosPorPasada = 4096;
static const uint32_t kParesMultiple = 64;

static xcb_connection_t *conexion = nullptr;
static xcb_window_t ventana = 0;
static xcb_atom_t atomos[kAtomos];
static bool sinEscritorio = false;  // no display people see, or none named: never tried
static bool fallo = false;          // the last connection failed...
static Uint32 falloEn = 0;          // ...at this SDL tick
static char copiado[32];            // the text offered
static bool dueno[2];               // we own CLIPBOARD [0], PRIMARY [1]...
static xcb_timestamp_t desde = XCB_CURRENT_TIME;  // ...since this server time, both at once

static void cerrar() {
  xcb_disconnect(conexion);
  conexion = nullptr;
  dueno[0] = dueno[1] = false;
}

// Only on a display people see and an X server named: under SDL's dummy
// driver (the unit tests') there is no desktop clipboard to talk to. A server
// at its client limit may let us in a moment later, so a failed connection is
// tried again, once a second at most.
static bool abrir() {
  if (conexion) return true;
  if (sinEscritorio || (fallo && SDL_GetTicks() - falloEn < static_cast<Uint32>(kReintentoMs)))
    return false;
  const char *pantalla = std::getenv("DISPLAY");
  if (!PantallaReal() || !pantalla || !*pantalla) {
    sinEscritorio = true;
    return false;
  }
  int numero = 0;
  conexion = xcb_connect(pantalla, &numero);
  fallo = xcb_connection_has_error(conexion) != 0;
  falloEn = SDL_GetTicks();
  if (fallo) {
    cerrar();
    return false;
  }
  xcb_screen_iterator_t raices = xcb_setup_roots_iterator(xcb_get_setup(conexion));
  for (; numero > 0 && raices.rem > 1; --numero) xcb_screen_next(&raices);
  ventana = xcb_generate_id(conexion);
  // The property changes on it bring us the server's time (horaDelServidor).
  const uint32_t eventos = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(conexion, 0, ventana, raices.data->root, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventos);
  xcb_intern_atom_cookie_t pedidos[kAtomos];
  for (int i = 0; i < kAtomos; ++i)
    pedidos[i] = xcb_intern_atom(conexion, 0, static_cast<uint16_t>(std::strlen(kNombresAtomos[i])),
                                 kNombresAtomos[i]);
  for (int i = 0; i < kAtomos; ++i) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(conexion, pedidos[i], nullptr);
    atomos[i] = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
  }
  return true;
}

// Server times are milliseconds that wrap: a is earlier than b when b - a is
// less than half the circle.
static bool antes(xcb_timestamp_t a, xcb_timestamp_t b) { return static_cast<int32_t>(a - b) < 0; }

static xcb_atom_t seleccion(int cual) {
  return cual == 0 ? atomos[kClipboard] : xcb_atom_t{XCB_ATOM_PRIMARY};
}

// Which of the two a selection is, as dueno counts them; -1 for any other.
static int cualEs(xcb_atom_t sel) {
  for (int cual = 0; cual < 2; ++cual)
    if (sel == seleccion(cual)) return cual;
  return -1;
}

static bool esTexto(xcb_atom_t tipo) {
  return tipo == atomos[kUtf8] || tipo == XCB_ATOM_STRING || tipo == atomos[kTexto];
}

// ---- Answering: we own a selection ----

// One target written to propiedad on the requestor's window, or false for a
// target we do not offer.
static bool convertirA(xcb_window_t requestor, xcb_atom_t objetivo, xcb_atom_t propiedad) {
  if (objetivo == atomos[kTargets]) {
    const xcb_atom_t lista[] = {atomos[kTargets], atomos[kMultiple], atomos[kTimestamp],
                                atomos[kUtf8],    XCB_ATOM_STRING,   atomos[kTexto]};
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, requestor, propiedad, XCB_ATOM_ATOM, 32,
                        sizeof lista / sizeof lista[0], lista);
  } else if (objetivo == atomos[kTimestamp]) {
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, requestor, propiedad, XCB_ATOM_INTEGER, 32,
                        1, &desde);
  } else if (esTexto(objetivo)) {
    // Digits and a point are the same bytes in every one of these encodings.
    xcb_atom_t tipo = objetivo == atomos[kUtf8] ? atomos[kUtf8] : xcb_atom_t{XCB_ATOM_STRING};
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, requestor, propiedad, tipo, 8,
                        static_cast<uint32_t>(std::strlen(copiado)), copiado);
  } else {
    return false;
  }
  return true;
}

// MULTIPLE: the requestor's property holds (target, property) pairs; each is
// converted, and a pair that fails gets None for its property. Its reading
// is the one round trip of an answer, so the pairs are bounded.
static bool convertirVarios(xcb_window_t requestor, xcb_atom_t propiedad) {
  xcb_get_property_reply_t *r =
      xcb_get_property_reply(conexion,
                             xcb_get_property(conexion, 0, requestor, propiedad,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 2 * kParesMultiple),
                             nullptr);
  bool bueno = r && r->format == 32 && r->bytes_after == 0 && r->value_len % 2 == 0;
  if (bueno) {
    xcb_atom_t *pares = static_cast<xcb_atom_t *>(xcb_get_property_value(r));
    for (uint32_t i = 0; i < r->value_len; i += 2)
      if (pares[i] == atomos[kMultiple] || pares[i + 1] == XCB_ATOM_NONE ||
          !convertirA(requestor, pares[i], pares[i + 1]))
        pares[i + 1] = XCB_ATOM_NONE;
    xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, requestor, propiedad, r->type, 32,
                        r->value_len, pares);
  }
  std::free(r);
  return bueno;
}

// No round trip: an answer to a window that is gone fails at the server, and
// the error comes back as an event that tratar lets go.
static void responder(const xcb_selection_request_event_t &pedido) {
  xcb_selection_notify_event_t respuesta = {};
  respuesta.response_type = XCB_SELECTION_NOTIFY;
  respuesta.time = pedido.time;
  respuesta.requestor = pedido.requestor;
  respuesta.selection = pedido.selection;
  respuesta.target = pedido.target;
  respuesta.property = XCB_ATOM_NONE;
  int cual = cualEs(pedido.selection);
  if (cual >= 0 && dueno[cual]) {
    if (pedido.target == atomos[kMultiple]) {
      if (pedido.property != XCB_ATOM_NONE && convertirVarios(pedido.requestor, pedido.property))
        respuesta.property = pedido.property;
    } else {
      // Clients older than ICCCM 2 name no property: the target serves as one.
      xcb_atom_t propiedad = pedido.property != XCB_ATOM_NONE ? pedido.property : pedido.target;
      if (convertirA(pedido.requestor, pedido.target, propiedad)) respuesta.property = propiedad;
    }
  }
  xcb_send_event(conexion, 0, pedido.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char *>(&respuesta));
}

// ---- Events ----

// The answer a paste or the hand-over waits for, and where it goes.
struct Pedido {
  xcb_atom_t seleccion, objetivo, propiedad;
  xcb_timestamp_t hora;
};
static const Pedido *esperado = nullptr;
static xcb_selection_notify_event_t *aviso = nullptr;
static bool llegado = false;

// Ours only when it names what we asked for, at the time we asked: an
// answer given up on that comes late, or a stranger's, is not.
static bool esRespuesta(const xcb_selection_notify_event_t &e) {
  return esperado && e.selection == esperado->seleccion && e.target == esperado->objetivo &&
         (e.property == esperado->propiedad || e.property == XCB_ATOM_NONE) &&
         e.time == esperado->hora;
}

// One event, and free it. A request is answered while *respuestas lasts, and
// let go after; errors (of answers to windows gone) and the rest are let go.
static void tratar(xcb_generic_event_t *e, int *respuestas) {
  switch (e->response_type & 0x7f) {  // the top bit marks a sent event
    case XCB_SELECTION_REQUEST:
      if (*respuestas > 0) {
        --*respuestas;
        responder(*reinterpret_cast<xcb_selection_request_event_t *>(e));
      }
      break;
    case XCB_SELECTION_CLEAR: {
      // A loss older than our ownership waited in the queue while we took the
      // selection again: it is no loss.
      const auto &perdida = *reinterpret_cast<xcb_selection_clear_event_t *>(e);
      int cual = cualEs(perdida.selection);
      if (cual >= 0 && !antes(perdida.time, desde)) dueno[cual] = false;
      break;
    }
    case XCB_SELECTION_NOTIFY: {
      const auto &notificacion = *reinterpret_cast<xcb_selection_notify_event_t *>(e);
      if (esRespuesta(notificacion)) {
        *aviso = notificacion;
        llegado = true;
      }
      break;
    }
  }
  std::free(e);
}

// A pass answers kRespuestasPorPasada requests at most, so that a flood of
// them delays the loop by no more than that, and reads kEventosPorPasada
// events at most: the requests past the answers are let go, as they are by
// any owner too slow for the one who asks. Nothing waits for the next pass
// in our memory; what the pass does not read stays in the server's.
static void atender() {
  int respuestas = kRespuestasPorPasada;
  for (int i = 0; i < kEventosPorPasada; ++i) {
    xcb_generic_event_t *e = xcb_poll_for_event(conexion);
    if (!e) break;
    tratar(e, &respuestas);
  }
  if (respuestas < kRespuestasPorPasada) xcb_flush(conexion);
  if (xcb_connection_has_error(conexion)) cerrar();
}

static Sint32 quedan(Uint32 hasta) { return static_cast<Sint32>(hasta - SDL_GetTicks()); }

// Asks for p and waits until hasta (SDL ticks) for its answer, answering
// what else comes meanwhile, a pass's share for each time the loop would
// have turned.
static bool pedir(const Pedido &p, Uint32 hasta, xcb_selection_notify_event_t *respuesta) {
  xcb_convert_selection(conexion, ventana, p.seleccion, p.objetivo, p.propiedad, p.hora);
  xcb_flush(conexion);
  esperado = &p;
  aviso = respuesta;
  llegado = false;
  int respuestas = kRespuestasPorPasada;
  Uint32 turno = SDL_GetTicks();
  while (!llegado && quedan(hasta) > 0 && !xcb_connection_has_error(conexion)) {
    if (SDL_GetTicks() - turno >= 10) {
      respuestas = kRespuestasPorPasada;
      turno = SDL_GetTicks();
    }
    xcb_generic_event_t *e = xcb_poll_for_event(conexion);
    if (e) {
      tratar(e, &respuestas);
      continue;
    }
    xcb_flush(conexion);
    pollfd espera = {xcb_get_file_descriptor(conexion), POLLIN, 0};
    poll(&espera, 1, quedan(hasta) > 0 ? quedan(hasta) : 0);
  }
  xcb_flush(conexion);
  bool respondida = llegado;
  esperado = nullptr;
  llegado = false;
  return respondida;
}

// The server's time now, which ICCCM wants instead of CurrentTime to tell
// one ownership or request from an older one: a zero-length append to a
// property of our window changes nothing and comes back stamped with it.
static xcb_timestamp_t horaDelServidor() {
  xcb_change_property(conexion, XCB_PROP_MODE_APPEND, ventana, atomos[kHora], XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(conexion);
  int respuestas = kRespuestasPorPasada;
  while (xcb_generic_event_t *e = xcb_wait_for_event(conexion)) {
    const auto &cambio = *reinterpret_cast<xcb_property_notify_event_t *>(e);
    if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && cambio.window == ventana &&
        cambio.atom == atomos[kHora]) {
      xcb_timestamp_t hora = cambio.time;
      std::free(e);
      return hora;
    }
    tratar(e, &respuestas);
  }
  return XCB_CURRENT_TIME;  // the connection is broken; the next pass closes it
}

static xcb_window_t duenoDe(xcb_atom_t sel) {
  xcb_get_selection_owner_reply_t *r =
      xcb_get_selection_owner_reply(conexion, xcb_get_selection_owner(conexion, sel), nullptr);
  xcb_window_t quien = r ? r->owner : xcb_window_t{XCB_WINDOW_NONE};
  std::free(r);
  return quien;
}

void CopiarPortapapeles(const char *texto) {
  if (PantallaWayland()) return copiarWayland(texto);
  if (!abrir()) return;
  std::strncpy(copiado, texto, sizeof copiado - 1);
  desde = horaDelServidor();
  for (int cual = 0; cual < 2; ++cual)
    xcb_set_selection_owner(conexion, ventana, seleccion(cual), desde);
  for (int cual = 0; cual < 2; ++cual) dueno[cual] = duenoDe(seleccion(cual)) == ventana;
}

// ---- Asking: a paste ----

// One conversion of CLIPBOARD to tipo, read whole (its length) or refused (0).
static size_t convertir(xcb_atom_t tipo, xcb_timestamp_t hora, Uint32 hasta, char *texto,
                        size_t capacidad) {
  const Pedido p = {atomos[kClipboard], tipo, atomos[kRecibido], hora};
  // What a late answer left there must not pass for this one.
  xcb_delete_property(conexion, ventana, p.propiedad);
  xcb_selection_notify_event_t respuesta;
  if (quedan(hasta) <= 0 || !pedir(p, hasta, &respuesta) || respuesta.property == XCB_ATOM_NONE)
    return 0;
  // Read one byte more than fits, so that a text too large shows as such.
  xcb_get_property_reply_t *r = xcb_get_property_reply(
      conexion,
      xcb_get_property(conexion, 1, ventana, p.propiedad, XCB_GET_PROPERTY_TYPE_ANY, 0,
                       static_cast<uint32_t>(capacidad / 4 + 1)),
      nullptr);
  size_t largo = r ? static_cast<size_t>(xcb_get_property_value_length(r)) : 0;
  bool bueno = r && esTexto(r->type) && r->format == 8 && r->bytes_after == 0 && largo < capacidad;
  if (bueno) {
    std::memcpy(texto, xcb_get_property_value(r), largo);
    texto[largo] = 0;
  }
  std::free(r);
  // A refused or partial read leaves the rest behind: take it away.
  xcb_delete_property(conexion, ventana, p.propiedad);
  return bueno ? largo : 0;
}

size_t PegarPortapapeles(char *texto, size_t capacidad) {
  if (PantallaWayland()) return pegarWayland(texto, capacidad);
  if (!abrir()) return 0;
  Uint32 hasta = SDL_GetTicks() + kEsperaPegarMs;
  xcb_timestamp_t hora = horaDelServidor();
  // Owners that predate UTF8_STRING offer STRING only.
  size_t largo = convertir(atomos[kUtf8], hora, hasta, texto, capacidad);
  return largo ? largo : convertir(XCB_ATOM_STRING, hora, hasta, texto, capacidad);
}

void AtenderPortapapeles() {
  if (conexion)
    atender();
  else if (!sdl2Buscado && PantallaWayland())
    cargarSdl2();  // at the first pass, before any click that the copy must know of
}

// ---- At exit ----

// A clipboard manager (the freedesktop convention) asks for the text on
// SAVE_TARGETS and answers once it holds it, so the text outlives us.
static void entregarAlGestor() {
  if (!dueno[0] || duenoDe(atomos[kGestor]) == XCB_WINDOW_NONE) return;
  // The targets worth keeping, on our window where the manager reads them.
  const xcb_atom_t guardar[] = {atomos[kUtf8], XCB_ATOM_STRING};
  xcb_change_property(conexion, XCB_PROP_MODE_REPLACE, ventana, atomos[kRecibido], XCB_ATOM_ATOM,
                      32, 2, guardar);
  const Pedido p = {atomos[kGestor], atomos[kGuardar], atomos[kRecibido], horaDelServidor()};
  xcb_selection_notify_event_t respuesta;
  pedir(p, SDL_GetTicks() + kEsperaGestorMs, &respuesta);
}

void CerrarPortapapeles() {
  if (!conexion) return;
  entregarAlGestor();
  xcb_destroy_window(conexion, ventana);
  cerrar();
}
