// interno: what the files of the screen-reader module share among them, and
// nobody outside sees. Start reading at accesibilidad.cpp, which runs the
// module pass after pass; the sections below are the files it calls, each of
// one concern.
#ifndef ACCESIBILIDAD_INTERNO_H
#define ACCESIBILIDAD_INTERNO_H

#include <SDL/SDL.h>
#include <atk-bridge.h>
#include <atk/atk.h>
#include <dbus/dbus.h>

#include "vista.h"

// ---- The libraries, found at run time (bibliotecas.cpp) ----
// Every GLib, ATK and D-Bus function the module calls, by its own name;
// nothing of them is linked into the program.
// clang-format off
#define FUNCIONES_PUENTE(X) \
  X(g_type_register_static) X(g_type_add_interface_static) X(g_type_class_ref) \
  X(g_object_new) X(g_object_ref) X(g_object_notify) X(g_signal_emit_by_name) \
  X(g_main_context_iteration) X(g_strndup) X(g_log_set_default_handler) \
  X(atk_object_get_type) X(atk_util_get_type) X(atk_action_get_type) \
  X(atk_component_get_type) X(atk_text_get_type) X(atk_window_get_type) \
  X(atk_value_get_type) X(atk_state_set_new) X(atk_state_set_add_state) \
  X(atk_object_notify_state_change) X(atk_range_new) X(atk_bridge_adaptor_init)
#define FUNCIONES_DBUS(X) \
  X(dbus_error_init) X(dbus_error_free) \
  X(dbus_connection_open_private) X(dbus_connection_close) X(dbus_connection_unref) \
  X(dbus_connection_send) X(dbus_connection_send_with_reply) \
  X(dbus_connection_read_write) X(dbus_connection_dispatch) \
  X(dbus_message_new_method_call) X(dbus_message_unref) X(dbus_message_get_type) \
  X(dbus_message_get_error_name) X(dbus_message_get_args) \
  X(dbus_pending_call_get_completed) X(dbus_pending_call_steal_reply) X(dbus_pending_call_unref)
// clang-format on
#define PUNTERO(f) decltype(&::f) f;
struct FuncionesPuente {
  FUNCIONES_PUENTE(PUNTERO)
};
struct FuncionesDbus {
  FUNCIONES_DBUS(PUNTERO)
};
#undef PUNTERO

extern FuncionesPuente lib;  // GLib, GObject, ATK and the bridge, once cargarPuente succeeded
extern FuncionesDbus dbus;   // libdbus, once cargarDbus succeeded
// Each false when the library or one of its functions is missing (dlerror()
// says which). The bridge's own warnings then go through avisar.
bool cargarPuente();
bool cargarDbus();
void avisar(const char *que, const char *detalle);  // one line on standard error, the first only

// ---- The accessibility bus (bus.cpp) ----
enum RespuestaBus { kBusEsperando, kBusListo, kBusAusente };
// Asks the session bus at direccion, without waiting, where the accessibility
// bus is; false (and said) when it cannot be asked.
bool preguntarBus(const char *direccion, Uint32 plazoMs);
// One look for the answer: kBusListo once AT_SPI_BUS_ADDRESS holds it,
// kBusAusente (said) for no answer in time or none to give.
RespuestaBus esperarBus();

// ---- The calculator, as the application shows it (accesibilidad.cpp) ----
extern const VistaCalculadora *vista;

// ---- The objects (arbol.cpp) ----
extern AtkObject *ventana, *pantalla, *aviso;  // the ones whose changes are told
void construir();       // the types, the tree of the view's keys, the root for the bridge
void prepararPasada();  // forgets the window's place, runs a click asked inside SDL's polling

// ---- The keys, for the screen reader (escucha.cpp) ----
// A listener of the bridge's, by its id from 1; 0 when the four places are taken.
guint escuchar(AtkKeySnoopFunc funcion, gpointer datos);
void dejarDeEscuchar(guint id);
void escucharTeclas();  // from now on SDL hands every key press and release to the listeners
bool enSdl();           // a key is being handed over, inside SDL's polling

// ---- Following the window (accesibilidad.cpp) ----
void seguir();  // tells the clients what changed in the focus, the LCD and the error latch

#endif
