// The accessibility bus, found and greeted without waiting. The bridge would
// ask the session bus where that bus is, then greet it (its Hello), and wait
// for each answer as long as D-Bus lets it, or for ever: a bus that takes the
// connection and never answers froze the calculator for good. Here each
// question is sent, the answer looked for once a pass (esperarBus), each bus
// given its time; the bridge is started only on a bus that has answered its
// greeting, whose address then reaches it as the variable it reads first.
// Start at preguntarBus, or saludarBus for an address already known. It
// knows nothing of the calculator.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "interno.h"

enum Paso { kPreguntando, kSaludando };

static Paso paso = kPreguntando;
static DBusConnection *conexion = nullptr;
static DBusPendingCall *hola = nullptr;   // the bus's greeting
static DBusPendingCall *donde = nullptr;  // the session bus's answer: where the other is
static char *direccion = nullptr;         // of the accessibility bus, while it is greeted
static Uint32 plazo = 0;
static Uint32 plazoDeCadaBus = 0;

static void cerrar() {
  for (DBusPendingCall **p : {&hola, &donde}) {
    if (*p) dbus.dbus_pending_call_unref(*p);
    *p = nullptr;
  }
  if (conexion) {
    dbus.dbus_connection_close(conexion);
    dbus.dbus_connection_unref(conexion);
  }
  conexion = nullptr;
}

// Sends method to the bus's own interface or to the session's accessibility
// bus service, its answer in *pregunta.
static bool enviar(const char *destino, const char *ruta, const char *interfaz, const char *metodo,
                   DBusPendingCall **pregunta) {
  DBusMessage *m = dbus.dbus_message_new_method_call(destino, ruta, interfaz, metodo);
  bool enviado =
      m && dbus.dbus_connection_send_with_reply(conexion, m, pregunta, DBUS_TIMEOUT_INFINITE) &&
      *pregunta;
  if (m) dbus.dbus_message_unref(m);
  return enviado;
}

// Opens the connection and says Hello; a bus that launches itself (an
// autolaunch: address) is no bus of the session's.
static bool abrir(const char *a, const char *cual, Uint32 plazoMs) {
  if (std::strncmp(a, "autolaunch:", 11) == 0) {
    avisar(cual, "an address that launches a bus of its own");
    return false;
  }
  DBusError error;
  dbus.dbus_error_init(&error);
  conexion = dbus.dbus_connection_open_private(a, &error);
  if (!conexion) {
    avisar(cual, error.message);
    dbus.dbus_error_free(&error);
    return false;
  }
  if (!enviar("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello",
              &hola)) {
    avisar(cual, "it cannot be written to");
    cerrar();
    return false;
  }
  plazo = SDL_GetTicks() + plazoMs;
  return true;
}

bool preguntarBus(const char *a, Uint32 plazoMs) {
  if (!cargarDbus()) {
    avisar("libdbus cannot be loaded", dlerror());
    return false;
  }
  paso = kPreguntando;
  plazoDeCadaBus = plazoMs;
  if (!abrir(a, "the session bus cannot be reached", plazoMs)) return false;
  if (!enviar("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", &donde)) {
    avisar("the session bus cannot be asked", nullptr);
    cerrar();
    return false;
  }
  return true;
}

bool saludarBus(const char *a, Uint32 plazoMs) {
  if (!cargarDbus()) {
    avisar("libdbus cannot be loaded", dlerror());
    return false;
  }
  paso = kSaludando;
  std::free(direccion);
  direccion = strdup(a);
  return direccion && abrir(a, "the accessibility bus cannot be reached", plazoMs);
}

// The answer's one string, or nullptr for an error or none.
static const char *cadena(DBusMessage *respuesta) {
  const char *texto = nullptr;
  DBusError error;
  dbus.dbus_error_init(&error);
  if (!respuesta || dbus.dbus_message_get_type(respuesta) != DBUS_MESSAGE_TYPE_METHOD_RETURN ||
      !dbus.dbus_message_get_args(respuesta, &error, DBUS_TYPE_STRING, &texto, DBUS_TYPE_INVALID))
    texto = nullptr;
  dbus.dbus_error_free(&error);
  return texto;
}

static RespuestaBus saludado() {
  DBusMessage *respuesta = dbus.dbus_pending_call_steal_reply(hola);
  RespuestaBus hay = kBusListo;
  if (cadena(respuesta)) {
    setenv("AT_SPI_BUS_ADDRESS", direccion, 1);
  } else {
    avisar("the accessibility bus refused the calculator",
           respuesta ? dbus.dbus_message_get_error_name(respuesta) : nullptr);
    hay = kBusAusente;
  }
  if (respuesta) dbus.dbus_message_unref(respuesta);
  cerrar();
  return hay;
}

static RespuestaBus respondido() {
  DBusMessage *respuesta = dbus.dbus_pending_call_steal_reply(donde);
  const char *a = cadena(respuesta);
  RespuestaBus hay = kBusAusente;
  if (!a || !*a)
    avisar("there is no accessibility bus",
           respuesta ? dbus.dbus_message_get_error_name(respuesta) : nullptr);
  cerrar();
  if (a && *a && saludarBus(a, plazoDeCadaBus)) hay = kBusEsperando;
  if (respuesta) dbus.dbus_message_unref(respuesta);
  return hay;
}

// Sends, reads what came, and goes.
RespuestaBus esperarBus() {
  dbus.dbus_connection_read_write(conexion, 0);
  while (dbus.dbus_connection_dispatch(conexion) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  if (paso == kPreguntando && dbus.dbus_pending_call_get_completed(donde)) return respondido();
  if (paso == kSaludando && dbus.dbus_pending_call_get_completed(hola)) return saludado();
  if (static_cast<Sint32>(SDL_GetTicks() - plazo) < 0) return kBusEsperando;
  bool saludo = dbus.dbus_pending_call_get_completed(hola);
  avisar(paso == kPreguntando && !saludo ? "the session bus does not answer"
                                         : "the accessibility bus does not answer",
         nullptr);
  cerrar();
  return kBusAusente;
}
