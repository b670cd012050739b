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

// libatspi's, as its header declares it; that header needs all of libatspi's.
extern "C" DBusConnection *atspi_get_a11y_bus();

// ---- The libraries, found at run time (bibliotecas.cpp) ----
// Every GLib, ATK and D-Bus function the module calls, by its own name;
// nothing of them is linked into the program.
// clang-format off
#define FUNCIONES_PUENTE(X) \
  X(g_type_register_static) X(g_type_add_interface_static) X(g_type_class_ref) \
  X(g_object_new) X(g_object_ref) X(g_object_notify) X(g_signal_emit_by_name) \
  X(g_main_context_default) X(g_main_context_acquire) X(g_main_context_release) \
  X(g_main_context_prepare) \
  X(g_main_context_query) X(g_main_context_check) X(g_main_context_dispatch) \
  X(g_strndup) X(g_log_set_default_handler) \
  X(atk_object_get_type) X(atk_util_get_type) X(atk_action_get_type) \
  X(atk_component_get_type) X(atk_text_get_type) X(atk_window_get_type) \
  X(atk_value_get_type) X(atk_state_set_new) X(atk_state_set_add_state) \
  X(atk_object_notify_state_change) X(atk_range_new) X(atk_bridge_adaptor_init) \
  X(atspi_get_a11y_bus)
#define FUNCIONES_DBUS(X) \
  X(dbus_error_init) X(dbus_error_free) \
  X(dbus_connection_open_private) X(dbus_connection_close) X(dbus_connection_unref) \
  X(dbus_connection_ref) X(dbus_connection_get_is_connected) \
  X(dbus_connection_send) X(dbus_connection_send_with_reply) \
  X(dbus_connection_read_write) X(dbus_connection_dispatch) \
  X(dbus_connection_add_filter) X(dbus_connection_set_max_received_size) \
  X(dbus_connection_set_max_message_size) X(dbus_connection_get_outgoing_size) \
  X(dbus_connection_get_socket) \
  X(dbus_message_new_method_call) X(dbus_message_unref) X(dbus_message_get_type) \
  X(dbus_message_get_error_name) X(dbus_message_get_args) \
  X(dbus_message_is_method_call) X(dbus_message_new_error) \
  X(dbus_message_new_method_return) X(dbus_message_append_args) \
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
// says which). What ATK and the bridge log is not said.
bool cargarPuente();
bool cargarDbus();
void avisar(const char *que, const char *detalle);  // one line on standard error, the first only

// ---- The accessibility bus (bus.cpp) ----
enum RespuestaBus { kBusEsperando, kBusListo, kBusAusente };
// Asks the session bus at direccion, without waiting, where the accessibility
// bus is, and then greets that; false (and said) when it cannot be asked.
bool preguntarBus(const char *direccion, Uint32 plazoMs);
// Greets the accessibility bus at direccion, without waiting.
bool saludarBus(const char *direccion, Uint32 plazoMs);
// One look for the answers: kBusListo once the accessibility bus has answered
// and AT_SPI_BUS_ADDRESS holds its address, kBusAusente (said) for a bus that
// did not answer in time or has no accessibility bus to give.
RespuestaBus esperarBus();

// ---- The bridge's connection (conexion.cpp) ----
// Once the bridge has started: takes its connection, caps what it may queue,
// and puts the shield before the bridge's handlers. False when it has none.
bool tomarConexion();
bool conectada();       // not lost; reads the socket first, without waiting
bool sigueConectada();  // not lost as far as is known, reading nothing
// The pass's sleep, ms milliseconds, answering the calls as they come: GLib's
// default context polled for the rest of the time and dispatched. While the
// bus has yet to take 256 KiB of answers, only those leave; after a flood
// the heap it took is given back, once.
void servir(Uint32 ms);

// ---- The calculator, as the application shows it (accesibilidad.cpp) ----
extern const VistaCalculadora *vista;

// ---- The objects (arbol.cpp) ----
extern AtkObject *ventana, *pantalla, *aviso;  // the ones whose changes are told
void construir();       // the types, the tree of the view's keys, the root for the bridge
void prepararPasada();  // forgets the window's place, runs the clicks asked while a key was away
bool cabeUnClic();      // a click asked now is done, or has room to wait

// ---- The keys, for the screen reader (escucha.cpp) ----
// A listener of the bridge's, by its id from 1; 0 when the four places are taken.
guint escuchar(AtkKeySnoopFunc funcion, gpointer datos);
void dejarDeEscuchar(guint id);
void escucharTeclas();   // from now on the key presses and releases go to the listeners
void callarTeclas();     // and no more: the bus is gone
void nuevaPasada();      // a pass begins: it may hand the reader one key
bool entregandoTecla();  // a key is with the reader, the bridge serving calls in its wait

// ---- Following the window (accesibilidad.cpp) ----
void seguir();  // tells the clients what changed in the focus, the LCD and the error latch

#endif
