// The libraries of the screen-reader module, found at run time: GLib, ATK and
// the AT-SPI bridge through the bridge's library, D-Bus through libdbus, each
// function by dlsym into the tables of interno.h. Start at cargarPuente.
// Beside them the one line on standard error that the module has, for the
// loss of screen reader support.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "interno.h"

FuncionesPuente lib;
FuncionesDbus dbus;

// ---- Standard error: one line at most ----

static bool dicho = false;

void avisar(const char *que, const char *detalle) {
  if (dicho) return;
  dicho = true;
  std::fprintf(stderr, "calculadora: no screen reader support: %s%s%s\n", que, detalle ? ": " : "",
               detalle ? detalle : "");
}

// What ATK and the bridge log is mostly of their clients (a call with bad
// arguments, a client that went away): support goes on, and the one line is
// kept for the module's own loss of it, which it notices itself.
static void registroGLib(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

// ---- The tables ----

// dlsym gives a data pointer; a function pointer of the declared type is what it names.
template <typename F>
static bool buscar(void *biblioteca, const char *nombre, F *destino) {
  void *p = dlsym(biblioteca, nombre);
  std::memcpy(destino, &p, sizeof p);
  return p != nullptr;
}

#define BUSCAR(f) &&buscar(biblioteca, #f, &destino.f)
// The bridge's library brings ATK, GObject and GLib with it; dlsym on its
// handle searches them all. Nothing is unloaded: the objects live till exit.
bool cargarPuente() {
  void *biblioteca = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  auto &destino = lib;
  if (!(biblioteca FUNCIONES_PUENTE(BUSCAR))) return false;
  lib.g_log_set_default_handler(registroGLib, nullptr);
  return true;
}

// SDL's sound already brings libdbus into the process; this is one more reference.
bool cargarDbus() {
  void *biblioteca = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  auto &destino = dbus;
  return biblioteca FUNCIONES_DBUS(BUSCAR);
}
#undef BUSCAR
