// The bridge's connection to the accessibility bus, as the module keeps an
// eye on it. Start at tomarConexion: once the bridge runs, the module takes
// the connection the bridge got from libatspi, caps what it may hold of
// messages not yet handled, and puts a shield before the bridge's own
// handlers, for calls that would end the program or answer wrong. servir is
// the pass's sleep: it waits in poll on the sockets of GLib's default
// context, where the bridge serves its clients, and answers each call as it
// comes; a flood takes that sleep and no more, and while the bus has yet to
// take 256 KiB of answers no call more is answered, so that what a flood
// piles up is the bus's, not the calculator's.
#include <atspi/atspi-constants.h>
#include <malloc.h>
#include <poll.h>
#include <time.h>

#include <cstddef>
#include <initializer_list>

#include "interno.h"

static DBusConnection *bus = nullptr;

// Past this, libdbus stops reading the socket and the bus keeps the rest:
// a flood of calls not waited for then grows the bus, not the calculator.
static const long kRecibidoMaximo = 128 << 10;

bool sigueConectada() { return bus && dbus.dbus_connection_get_is_connected(bus); }

bool conectada() {
  if (!sigueConectada()) return false;
  dbus.dbus_connection_read_write(bus, 0);
  return dbus.dbus_connection_get_is_connected(bus);
}

// ---- The shield ----

static DBusHandlerResult responder(DBusConnection *c, DBusMessage *respuesta) {
  if (respuesta) {
    dbus.dbus_connection_send(c, respuesta, nullptr);
    dbus.dbus_message_unref(respuesta);
  }
  return DBUS_HANDLER_RESULT_HANDLED;
}

// Two integers of the call, or false when it has not those.
static bool enteros(DBusMessage *m, int tipo1, void *a, int tipo2, void *b) {
  DBusError error;
  dbus.dbus_error_init(&error);
  bool leidos = tipo2 == DBUS_TYPE_INVALID
                    ? dbus.dbus_message_get_args(m, &error, tipo1, a, DBUS_TYPE_INVALID)
                    : dbus.dbus_message_get_args(m, &error, tipo1, a, tipo2, b, DBUS_TYPE_INVALID);
  dbus.dbus_error_free(&error);
  return leidos;
}

// The bridge asserts on a granularity it does not know, for an offset
// before the text, and the program aborts; it sends its own uninitialised
// offsets for the attributes before the text, which ATK does not ask for;
// and it answers a click true before it is done, whether there was one to
// do or not. These are answered here: an error for the granularity and the
// offset, false for an action that does not exist (each key has one, the
// 0th) or a click with no room to wait.
static DBusHandlerResult escudo(DBusConnection *c, DBusMessage *m, void *) {
  for (const char *metodo : {"GetAttributes", "GetAttributeRun"})
    if (dbus.dbus_message_is_method_call(m, ATSPI_DBUS_INTERFACE_TEXT, metodo)) {
      dbus_int32_t desde = 0;
      if (enteros(m, DBUS_TYPE_INT32, &desde, DBUS_TYPE_INVALID, nullptr) && desde < -1)
        return responder(c, dbus.dbus_message_new_error(m, DBUS_ERROR_INVALID_ARGS,
                                                        "an offset before the text"));
    }
  if (dbus.dbus_message_is_method_call(m, ATSPI_DBUS_INTERFACE_TEXT, "GetStringAtOffset")) {
    dbus_int32_t desde = 0;
    dbus_uint32_t granularidad = 0;
    if (enteros(m, DBUS_TYPE_INT32, &desde, DBUS_TYPE_UINT32, &granularidad) &&
        granularidad > ATSPI_TEXT_GRANULARITY_PARAGRAPH)
      return responder(
          c, dbus.dbus_message_new_error(m, DBUS_ERROR_INVALID_ARGS, "no such granularity"));
  }
  if (dbus.dbus_message_is_method_call(m, ATSPI_DBUS_INTERFACE_ACTION, "DoAction")) {
    dbus_int32_t accion = 0;
    if (enteros(m, DBUS_TYPE_INT32, &accion, DBUS_TYPE_INVALID, nullptr) &&
        (accion != 0 || !cabeUnClic())) {
      DBusMessage *respuesta = dbus.dbus_message_new_method_return(m);
      dbus_bool_t hecho = FALSE;
      if (respuesta)
        dbus.dbus_message_append_args(respuesta, DBUS_TYPE_BOOLEAN, &hecho, DBUS_TYPE_INVALID);
      return responder(c, respuesta);
    }
  }
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

bool tomarConexion() {
  // libatspi gives the bridge's own connection while it is connected.
  bus = lib.atspi_get_a11y_bus();
  if (!bus) return false;
  dbus.dbus_connection_ref(bus);
  dbus.dbus_connection_set_max_received_size(bus, kRecibidoMaximo);
  return dbus.dbus_connection_add_filter(bus, escudo, nullptr, nullptr);
}

// ---- The pass's sleep ----

static_assert(sizeof(GPollFD) == sizeof(pollfd) &&
                  offsetof(GPollFD, revents) == offsetof(pollfd, revents),
              "GLib's GPollFD is not poll's record");

// Past this of answers the bus has not yet taken, no call more is answered
// until it has: a client that sends faster than the bus carries the answers
// away would grow them here (8 MiB of them after 30,000 calls), and a key
// for the reader would wait behind them all.
static const long kEnviadoMaximo = 256 << 10;

// Nanoseconds on the monotonic clock.
static long long ahora() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static timespec plazo(long long ns) {
  if (ns < 0) ns = 0;
  return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

// Over the cap: no call is taken, the answers leave as the bus reads them,
// within espera ns.
static void vaciar(long long espera) {
  int fd = -1;
  if (!dbus.dbus_connection_get_socket(bus, &fd)) return;
  pollfd escritura = {fd, POLLOUT, 0};
  timespec t = plazo(espera);
  if (ppoll(&escritura, 1, &t, nullptr) > 0) dbus.dbus_connection_read_write(bus, 0);
}

// One round of GLib's default context: what is ready, or gets ready within
// espera ns, is dispatched; false when nothing was.
static bool vuelta(GMainContext *contexto, long long espera) {
  static GPollFD vigilados[16];
  const gint capacidad = sizeof vigilados / sizeof vigilados[0];
  gint prioridad = 0, suya = -1;
  lib.g_main_context_prepare(contexto, &prioridad);
  gint n = lib.g_main_context_query(contexto, prioridad, &suya, vigilados, capacidad);
  if (n > capacidad) n = capacidad;
  if (suya >= 0 && suya * 1000000LL < espera) espera = suya * 1000000LL;
  timespec t = plazo(espera);
  ppoll(reinterpret_cast<pollfd *>(vigilados), static_cast<nfds_t>(n), &t, nullptr);
  bool listo = lib.g_main_context_check(contexto, prioridad, vigilados, n);
  if (listo) lib.g_main_context_dispatch(contexto);
  return listo;
}

static bool atascada() { return dbus.dbus_connection_get_outgoing_size(bus) > kEnviadoMaximo; }

// A flood: answers piled up past the cap, here or in the bridge's own wait
// for a reader, or calls kept coming for a whole pass. Once they have
// stopped and the bus has taken every answer, the heap they took is given
// back to the system, once; malloc would keep it.
static bool inundada = false;

void servir(Uint32 ms) {
  long long hasta = ahora() + ms * 1000000LL;
  GMainContext *contexto = lib.g_main_context_default();
  lib.g_main_context_acquire(contexto);
  bool ocupada = false;
  long long resto;
  while ((resto = hasta - ahora()) > 0 && sigueConectada()) {
    ocupada = true;
    if (atascada()) {
      inundada = true;
      vaciar(resto);
    } else if (!vuelta(contexto, resto)) {
      // Nothing came for the rest of the sleep.
      ocupada = false;
      if (inundada && dbus.dbus_connection_get_outgoing_size(bus) == 0) {
        inundada = false;
        malloc_trim(0);
      }
    }
  }
  if (ocupada) inundada = true;
  lib.g_main_context_release(contexto);
  // A lost bus ends the serving, not the pass's sleep.
  timespec t = plazo(hasta - ahora());
  if (t.tv_sec || t.tv_nsec) nanosleep(&t, nullptr);
}
