// The screen-reader module, pass after pass. Start at AtenderAccesibilidad:
// on the first pass it asks the session bus, without waiting, where the
// accessibility bus is, and greets that bus (bus.cpp); pass after pass it
// looks for the answers, and with them loads ATK and the bridge
// (bibliotecas.cpp), builds the tree (arbol.cpp), lets the keys go to the
// bridge (escucha.cpp) and starts it, then takes its connection
// (conexion.cpp). From then on the pass's sleep answers the clients as
// their calls come (EsperarPasada), and each pass looks whether the bus is
// still there and compares what the window shows with what the clients were
// last told (seguir).
#include "accesibilidad.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interno.h"

const VistaCalculadora *vista = nullptr;

void VerCalculadora(const VistaCalculadora *v) { vista = v; }

// ---- Following the window ----

static bool conFoco = false;
static char mostrado[24];       // the LCD's text as the clients last heard it
static char errorMostrado[24];  // the error they last heard of, "" for none

static void emitir(AtkObject *o, const char *senal) { lib.g_signal_emit_by_name(o, senal); }

static void seguirFoco() {
  bool foco = (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
  if (foco == conFoco) return;
  conFoco = foco;
  // A screen reader takes the window first and then what has the focus in it.
  if (foco) {
    lib.atk_object_notify_state_change(ventana, ATK_STATE_ACTIVE, TRUE);
    emitir(ventana, "activate");
    lib.atk_object_notify_state_change(pantalla, ATK_STATE_FOCUSED, TRUE);
  } else {
    lib.atk_object_notify_state_change(pantalla, ATK_STATE_FOCUSED, FALSE);
    lib.atk_object_notify_state_change(ventana, ATK_STATE_ACTIVE, FALSE);
    emitir(ventana, "deactivate");
  }
}

static void seguirPantalla() {
  const char *ahora = vista->numero(), *error = vista->error();
  bool cambio = std::strcmp(ahora, mostrado) != 0;
  bool otroError = std::strcmp(error, errorMostrado) != 0;
  if (!cambio && !otroError) return;
  if (cambio) {
    gint antes = static_cast<gint>(std::strlen(mostrado));
    lib.g_signal_emit_by_name(pantalla, "text-remove", 0, antes, mostrado);
    std::snprintf(mostrado, sizeof mostrado, "%s", ahora);
    lib.g_signal_emit_by_name(pantalla, "text-insert", 0, static_cast<gint>(std::strlen(ahora)),
                              ahora);
    lib.g_object_notify(reinterpret_cast<GObject *>(pantalla), "accessible-value");
  }
  if (otroError) {
    // One error in place of another (a clear between them in one pass) is
    // hidden and shown again, so that it is announced as new.
    if (*errorMostrado && *error)
      lib.atk_object_notify_state_change(aviso, ATK_STATE_SHOWING, FALSE);
    std::snprintf(errorMostrado, sizeof errorMostrado, "%s", error);
    gboolean hay = *error != 0;
    lib.atk_object_notify_state_change(pantalla, ATK_STATE_INVALID_ENTRY, hay);
    lib.g_object_notify(reinterpret_cast<GObject *>(aviso), "accessible-name");
    lib.atk_object_notify_state_change(aviso, ATK_STATE_SHOWING, hay);
  }
  // The name is what a screen reader speaks of the object with the focus.
  lib.g_object_notify(reinterpret_cast<GObject *>(pantalla), "accessible-name");
}

void seguir() {
  seguirFoco();
  seguirPantalla();
}

// ---- Starting, and going on ----

enum Estado { kSinEmpezar, kEsperandoBus, kActivo, kApagado };
static Estado estado = kSinEmpezar;

static void arrancarPuente() {
  estado = kApagado;
  if (!cargarPuente()) {
    avisar("the ATK bridge library cannot be loaded", dlerror());
    return;
  }
  construir();
  escucharTeclas();
  std::snprintf(mostrado, sizeof mostrado, "%s", vista->numero());
  std::snprintf(errorMostrado, sizeof errorMostrado, "%s", vista->error());
  static char nombre[] = "calculadora";
  static char *argumentos[] = {nombre, nullptr};
  int cuantos = 1;
  char **lista = argumentos;
  if (lib.atk_bridge_adaptor_init(&cuantos, &lista) != 0) {
    avisar("the accessibility bus refused the calculator", nullptr);
    callarTeclas();
    return;
  }
  if (!tomarConexion()) {
    avisar("the accessibility bridge has no connection", nullptr);
    callarTeclas();
    return;
  }
  estado = kActivo;
}

// The bus or its daemon gone: the bridge would go on using a connection
// that is no more (and libdbus abort the program); it is left alone.
static void perder() {
  avisar("the accessibility bus is gone", nullptr);
  callarTeclas();
  estado = kApagado;
}

// Without a session bus there is nobody to tell; libdbus would launch a bus
// of its own (and leave its processes behind) for an address that asks so.
static void empezar() {
  estado = kApagado;
  // Without the application's view there is no calculator to show, and on
  // SDL's dummy or offscreen driver (the unit tests') no window to anybody.
  if (!vista || !vista->real) return;
  const char *sesionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!sesionBus || !*sesionBus || std::strncmp(sesionBus, "autolaunch:", 11) == 0) return;
  const char *accesible = std::getenv("AT_SPI_BUS_ADDRESS");
  bool preguntado = accesible && *accesible ? saludarBus(accesible, kPlazoBusMs)
                                            : preguntarBus(sesionBus, kPlazoBusMs);
  if (preguntado) estado = kEsperandoBus;
}

// Once the bridge runs, the clients' calls are answered in the pass's sleep
// as they come, and however many keep coming the sleep ends in time.
void EsperarPasada(Uint32 ms) {
  nuevaPasada();
  if (estado == kActivo && sigueConectada())
    servir(ms);
  else
    SDL_Delay(ms);
}

void AtenderAccesibilidad() {
  switch (estado) {
    case kSinEmpezar:
      empezar();
      return;
    case kEsperandoBus:
      switch (esperarBus()) {
        case kBusEsperando:
          return;
        case kBusListo:
          arrancarPuente();
          return;
        case kBusAusente:
          estado = kApagado;
          return;
      }
      return;
    case kActivo:
      break;
    case kApagado:
      return;
  }
  if (!sigueConectada()) {
    perder();
    return;
  }
  prepararPasada();
  seguir();
}
