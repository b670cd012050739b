// The bridge's connection to the accessibility bus, as the module keeps an
// eye on it. Start at tomarConexion: once the bridge runs, the module takes
// the connection the bridge got from libatspi, caps what it may hold of
// messages not yet handled, and puts a shield before the bridge's own
// handlers, for calls that would end the program or answer wrong. In servir
// GLib's default context, where the bridge serves its
// clients, is polled and dispatched for as long as calls keep coming, up to
// a few milliseconds a pass: a flood takes that time and no more.
#include <atspi/atspi-constants.h>
#include <poll.h>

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

void servir(Uint32 ms) {
  static GPollFD vigilados[16];
  const gint capacidad = sizeof vigilados / sizeof vigilados[0];
  Uint32 desde = SDL_GetTicks();
  GMainContext *contexto = lib.g_main_context_default();
  lib.g_main_context_acquire(contexto);
  for (;;) {
    gint prioridad = 0, espera = -1;
    lib.g_main_context_prepare(contexto, &prioridad);
    gint n = lib.g_main_context_query(contexto, prioridad, &espera, vigilados, capacidad);
    if (n > capacidad) n = capacidad;
    poll(reinterpret_cast<pollfd *>(vigilados), static_cast<nfds_t>(n), 0);
    bool listo = lib.g_main_context_check(contexto, prioridad, vigilados, n);
    if (listo) lib.g_main_context_dispatch(contexto);
    if (!listo || SDL_GetTicks() - desde >= ms || !sigueConectada()) break;
  }
  lib.g_main_context_release(contexto);
}
