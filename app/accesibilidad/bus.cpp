// Where the accessibility bus is, asked of the session bus without waiting.
// The bridge would ask it itself, and wait for the answer as long as D-Bus
// lets it (25 s); asked here, the loop goes on meanwhile, and the address
// then reaches the bridge as the variable it reads first. Start at
// preguntarBus; esperarBus is the look, once a pass, for the answer. It knows
// nothing of the calculator.
#include <dlfcn.h>

#include <cstdlib>

#include "interno.h"

static DBusConnection *sesion = nullptr;
static DBusPendingCall *pregunta = nullptr;
static Uint32 plazo = 0;

static void cerrarSesion() {
  if (pregunta) dbus.dbus_pending_call_unref(pregunta);
  pregunta = nullptr;
  if (sesion) {
    dbus.dbus_connection_close(sesion);
    dbus.dbus_connection_unref(sesion);
  }
  sesion = nullptr;
}

bool preguntarBus(const char *direccion, Uint32 plazoMs) {
  if (!cargarDbus()) {
    avisar("libdbus cannot be loaded", dlerror());
    return false;
  }
  DBusError error;
  dbus.dbus_error_init(&error);
  sesion = dbus.dbus_connection_open_private(direccion, &error);
  if (!sesion) {
    avisar("the session bus cannot be reached", error.message);
    dbus.dbus_error_free(&error);
    return false;
  }
  DBusMessage *hola = dbus.dbus_message_new_method_call(
      "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
  DBusMessage *donde = dbus.dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                         "org.a11y.Bus", "GetAddress");
  bool enviado =
      hola && donde && dbus.dbus_connection_send(sesion, hola, nullptr) &&
      dbus.dbus_connection_send_with_reply(sesion, donde, &pregunta, DBUS_TIMEOUT_INFINITE) &&
      pregunta;
  if (hola) dbus.dbus_message_unref(hola);
  if (donde) dbus.dbus_message_unref(donde);
  if (!enviado) {
    avisar("the session bus cannot be asked", nullptr);
    cerrarSesion();
    return false;
  }
  plazo = SDL_GetTicks() + plazoMs;
  return true;
}

// Sends, reads what came, and goes.
RespuestaBus esperarBus() {
  dbus.dbus_connection_read_write(sesion, 0);
  while (dbus.dbus_connection_dispatch(sesion) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  if (!dbus.dbus_pending_call_get_completed(pregunta)) {
    if (static_cast<Sint32>(SDL_GetTicks() - plazo) < 0) return kBusEsperando;
    avisar("the accessibility bus does not answer", nullptr);
    cerrarSesion();
    return kBusAusente;
  }
  DBusMessage *respuesta = dbus.dbus_pending_call_steal_reply(pregunta);
  const char *direccion = nullptr;
  DBusError error;
  dbus.dbus_error_init(&error);
  RespuestaBus hay = kBusListo;
  if (respuesta && dbus.dbus_message_get_type(respuesta) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      dbus.dbus_message_get_args(respuesta, &error, DBUS_TYPE_STRING, &direccion,
                                 DBUS_TYPE_INVALID) &&
      direccion && *direccion) {
    setenv("AT_SPI_BUS_ADDRESS", direccion, 1);
  } else {
    avisar("there is no accessibility bus",
           respuesta ? dbus.dbus_message_get_error_name(respuesta) : nullptr);
    hay = kBusAusente;
  }
  dbus.dbus_error_free(&error);
  if (respuesta) dbus.dbus_message_unref(respuesta);
  cerrarSesion();
  return hay;
}
