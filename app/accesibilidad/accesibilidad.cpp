// The accessibility tree. Start at AtenderAccesibilidad: on the first pass it
// asks the session bus, without waiting, where the accessibility bus is
// (preguntarBus, then esperarBus pass after pass); with the answer it loads
// ATK and the bridge (cargarPuente), builds the tree (construir) and starts
// the bridge. From then on each pass drains GLib's default main context, where
// the bridge serves its clients, and compares what the window shows with what
// the clients were last told (seguir).
//
// The objects are GObjects of five types made here at run time, the headers
// giving only the layouts: every GLib, ATK and D-Bus function is called through
// a pointer found with dlsym, so nothing of them is linked into the program.
// The objects read the calculator live (the LCD's text, the keys' buttons),
// so a client always gets what the window shows now.
#include "accesibilidad.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <atk-bridge.h>
#include <atk/atk.h>
#include <atspi/atspi-constants.h>
#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "lienzo.h"
#include "main.h"
#include "objetos.h"

// ---- What a person hears ----

struct Nombre {
  const char *etiqueta;
  const char *hablado;
};

// The on key turns the calculator off: its name says what it does.
static const Nombre nombres[] = {
    {"on", "off"},
    {"0", "0"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"=", "equals"},
    {"/", "divided by"},
    {"X", "times"},
    {"-", "minus"},
    {"+", "plus"},
    {"C", "clear"},
    {".", "point"},
    {"sqr", "square root"},
    {"%", "percent"},
};

const char *nombreHablado(const char *etiqueta) {
  for (const Nombre &n : nombres)
    if (std::strcmp(n.etiqueta, etiqueta) == 0) return n.hablado;
  return nullptr;
}

struct NombreX {
  int simbolo;
  const char *nombre;
};

// The keysym names a screen reader uses, for the SDL symbols that are bound
// and are not a digit (those are "0" and "KP_0" onwards).
static const NombreX nombresX[] = {
    {SDLK_BACKSPACE, "BackSpace"},
    {SDLK_RETURN, "Return"},
    {SDLK_PLUS, "plus"},
    {SDLK_MINUS, "minus"},
    {SDLK_PERIOD, "period"},
    {SDLK_DELETE, "Delete"},
    {SDLK_KP_PERIOD, "KP_Decimal"},
    {SDLK_KP_DIVIDE, "KP_Divide"},
    {SDLK_KP_MULTIPLY, "KP_Multiply"},
    {SDLK_KP_MINUS, "KP_Subtract"},
    {SDLK_KP_PLUS, "KP_Add"},
    {SDLK_KP_ENTER, "KP_Enter"},
};

const char *nombreDelSimbolo(int simbolo) {
  static const char *const digitos[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char *const digitosKP[] = {"KP_0", "KP_1", "KP_2", "KP_3", "KP_4",
                                          "KP_5", "KP_6", "KP_7", "KP_8", "KP_9"};
  if (simbolo >= SDLK_0 && simbolo <= SDLK_9) return digitos[simbolo - SDLK_0];
  if (simbolo >= SDLK_KP0 && simbolo <= SDLK_KP9) return digitosKP[simbolo - SDLK_KP0];
  for (const NombreX &n : nombresX)
    if (n.simbolo == simbolo) return n.nombre;
  return "";
}

// The first binding in the table's order: the main keyboard's before the keypad's.
const char *atajoDeTecla(void (*orden)()) {
  for (const Atajo &a : atajos)
    if (a.orden == orden) return nombreDelSimbolo(a.simbolo);
  return "";
}

// ---- The libraries, found at run time ----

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
static struct { FUNCIONES_PUENTE(PUNTERO) } lib;
static struct { FUNCIONES_DBUS(PUNTERO) } dbus;
#undef PUNTERO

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
static bool cargarPuente() {
  void *biblioteca = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  auto &destino = lib;
  return biblioteca FUNCIONES_PUENTE(BUSCAR);
}

// SDL's sound already brings libdbus into the process; this is one more reference.
static bool cargarDbus() {
  void *biblioteca = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  auto &destino = dbus;
  return biblioteca FUNCIONES_DBUS(BUSCAR);
}
#undef BUSCAR

// ---- Standard error: one line at most ----

static bool dicho = false;

static void avisar(const char *que, const char *detalle) {
  if (dicho) return;
  dicho = true;
  std::fprintf(stderr, "calculadora: no screen reader support: %s%s%s\n", que, detalle ? ": " : "",
               detalle ? detalle : "");
}

// The bridge's own warnings (a registry that is gone, a client that went
// away) go through GLib's log; they count against the same one line.
static void registroGLib(const gchar *, GLogLevelFlags nivel, const gchar *mensaje, gpointer) {
  if (nivel & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
    avisar("the accessibility bridge says", mensaje);
}

// ---- The objects ----

enum Clase { kAplicacion, kVentana, kPantalla, kTecla, kAviso };

struct Nodo {
  AtkObject objeto;  // first: a Nodo is an AtkObject
  Clase clase;
  int indice;  // into teclado, for a key
};

static Nodo *aplicacion, *ventana, *pantalla, *aviso, *teclas[kTeclas];
static GType tipos[5];

static Nodo *nodo(gpointer p) { return static_cast<Nodo *>(p); }

// What the LCD shows: the number, without the blanks that right-justify it.
static const char *numero() { return textoDelNumero(lcd0S->ValorS()); }

// The LCD's name is what a person should hear of it: the latched error while
// there is one, else the number.
static const char *nombreLCD() { return Ferror ? lcd0->ValorS() : numero(); }

static const gchar *nombreDe(AtkObject *o) {
  Nodo *n = nodo(o);
  switch (n->clase) {
    case kAplicacion:
    case kVentana:
      return "Calculadora";
    case kPantalla:
      return nombreLCD();
    case kTecla:
      return nombreHablado(teclado[n->indice].etiqueta);
    case kAviso:
      return Ferror ? lcd0->ValorS() : "";
  }
  return nullptr;
}

// The frame holds what it shows from the top down: the error indicator
// above the LCD, the LCD, then the keys.
static const int kPrimeraTecla = 2;

static gint hijos(AtkObject *o) {
  Clase c = nodo(o)->clase;
  return c == kAplicacion ? 1 : c == kVentana ? kPrimeraTecla + kTeclas : 0;
}

static AtkObject *hijo(AtkObject *o, gint i) {
  Nodo *n = nodo(o);
  Nodo *h = nullptr;
  if (n->clase == kAplicacion && i == 0) h = ventana;
  if (n->clase == kVentana && i == 0) h = aviso;
  if (n->clase == kVentana && i == 1) h = pantalla;
  if (n->clase == kVentana && i >= kPrimeraTecla && i < kPrimeraTecla + kTeclas)
    h = teclas[i - kPrimeraTecla];
  return h ? static_cast<AtkObject *>((lib.g_object_ref)(h)) : nullptr;
}

static gint indiceEnPadre(AtkObject *o) {
  Nodo *n = nodo(o);
  switch (n->clase) {
    case kAplicacion:
      return -1;
    case kVentana:
    case kAviso:
      return 0;
    case kPantalla:
      return 1;
    case kTecla:
      return kPrimeraTecla + n->indice;
  }
  return -1;
}

static bool enfocada() { return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0; }
static bool visible() { return (SDL_GetAppState() & SDL_APPACTIVE) != 0; }

static AtkStateSet *estados(AtkObject *o) {
  Nodo *n = nodo(o);
  AtkStateSet *s = lib.atk_state_set_new();
  if (n->clase == kAplicacion) return s;
  // The error indicator is painted while the latch holds, and only then.
  if (n->clase == kAviso && !Ferror) return s;
  for (AtkStateType e : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE})
    lib.atk_state_set_add_state(s, e);
  lib.atk_state_set_add_state(s, visible() ? ATK_STATE_SHOWING : ATK_STATE_ICONIFIED);
  if (n->clase == kVentana && enfocada()) lib.atk_state_set_add_state(s, ATK_STATE_ACTIVE);
  if (n->clase == kPantalla) {
    for (AtkStateType e : {ATK_STATE_FOCUSABLE, ATK_STATE_READ_ONLY, ATK_STATE_SINGLE_LINE})
      lib.atk_state_set_add_state(s, e);
    if (enfocada()) lib.atk_state_set_add_state(s, ATK_STATE_FOCUSED);
    if (Ferror) lib.atk_state_set_add_state(s, ATK_STATE_INVALID_ENTRY);
  }
  return s;
}

static void iniciarClase(gpointer clase, gpointer) {
  AtkObjectClass *c = static_cast<AtkObjectClass *>(clase);
  c->get_name = nombreDe;
  c->get_n_children = hijos;
  c->ref_child = hijo;
  c->get_index_in_parent = indiceEnPadre;
  c->ref_state_set = estados;
}

// ---- Where things are on the screen ----

struct Rectangulo {
  int x, y, ancho, alto;
};

// The window's place on the screen and its scale (a HiDPI desktop enlarges
// it, pixel for pixel), asked of the X server at most once a pass.
static struct {
  bool leida;
  int x, y;
  double escala;
} geometria;

static void leerGeometria() {
  if (geometria.leida) return;
  geometria = {true, 0, 0, 1.0};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
  Display *d = info.info.x11.display;
  Window w = info.info.x11.window, raiz, hijoX;
  int x, y;
  unsigned ancho, alto, borde, profundidad;
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  if (XGetGeometry(d, w, &raiz, &x, &y, &ancho, &alto, &borde, &profundidad) &&
      XTranslateCoordinates(d, w, raiz, 0, 0, &x, &y, &hijoX)) {
    geometria.x = x;
    geometria.y = y;
    geometria.escala = static_cast<double>(ancho) / pantaX;
  }
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

// The LCD line: 15 columns of the LCD font, from where its text is drawn.
static Rectangulo rectanguloLCD() {
  int ancho = 0, alto = 0;
  TTF_SizeText(font, "888888888888888", &ancho, &alto);
  return {lcd0S->ValorX(), lcd0S->ValorY(), ancho, alto};
}

static Rectangulo rectanguloDe(Nodo *n) {
  if (n->clase == kPantalla) return rectanguloLCD();
  if (n->clase == kTecla) {
    const Boton *b = *teclado[n->indice].boton;
    return {b->x1, b->y1, b->x2 - b->x1, b->y2 - b->y1};
  }
  return {0, 0, pantaX, pantaY};
}

static int escalar(int v) { return static_cast<int>(std::lround(v * geometria.escala)); }

// Window and parent coordinates agree below the frame, which covers the window.
static void extension(AtkComponent *c, gint *x, gint *y, gint *ancho, gint *alto,
                      AtkCoordType tipo) {
  Nodo *n = nodo(c);
  leerGeometria();
  Rectangulo r = rectanguloDe(n);
  bool enPantalla = tipo == ATK_XY_SCREEN || (tipo == ATK_XY_PARENT && n->clase == kVentana);
  *x = escalar(r.x) + (enPantalla ? geometria.x : 0);
  *y = escalar(r.y) + (enPantalla ? geometria.y : 0);
  *ancho = escalar(r.x + r.ancho) - escalar(r.x);
  *alto = escalar(r.y + r.alto) - escalar(r.y);
}

static void iniciarComponente(gpointer interfaz, gpointer) {
  static_cast<AtkComponentIface *>(interfaz)->get_extents = extension;
}

// ---- The keys' action ----

static const gchar kClic[] = "click";

static gint acciones(AtkAction *) { return 1; }

static void seguir();

// While a key is handed to the screen reader the bridge serves calls inside
// SDL's polling; a click asked then waits for the pass (one at most).
static bool enSdl = false;
static int clicPendiente = -1;

static void clic(int indice) {
  const Boton *b = *teclado[indice].boton;
  Soltar((b->x1 + b->x2) / 2, (b->y1 + b->y2) / 2, SDL_BUTTON_LEFT);
}

// As a left-button release in the middle of the key: the same command, the
// same repaints. What it changed is told before the answer, so that a client
// hears every step of a sequence of clicks.
static gboolean hacer(AtkAction *a, gint i) {
  if (i != 0) return FALSE;
  if (enSdl) {
    clicPendiente = nodo(a)->indice;
    return TRUE;
  }
  clic(nodo(a)->indice);
  seguir();
  return TRUE;
}

static const gchar *nombreAccion(AtkAction *, gint i) { return i == 0 ? kClic : nullptr; }

static const gchar *descripcionAccion(AtkAction *, gint i) {
  return i == 0 ? "Presses the key" : nullptr;
}

static const gchar *atajoAccion(AtkAction *a, gint i) {
  return i == 0 ? atajoDeTecla(teclado[nodo(a)->indice].orden) : nullptr;
}

static void iniciarAccion(gpointer interfaz, gpointer) {
  AtkActionIface *a = static_cast<AtkActionIface *>(interfaz);
  a->get_n_actions = acciones;
  a->do_action = hacer;
  a->get_name = nombreAccion;
  a->get_localized_name = nombreAccion;
  a->get_description = descripcionAccion;
  a->get_keybinding = atajoAccion;
}

// ---- The LCD's text ----

static gint largo() { return static_cast<gint>(std::strlen(numero())); }

// [desde, hasta) within the text, hasta -1 meaning its end.
static gchar *trozo(gint desde, gint hasta) {
  gint n = largo();
  if (hasta < 0 || hasta > n) hasta = n;
  if (desde < 0) desde = 0;
  if (desde > hasta) desde = hasta;
  return lib.g_strndup(numero() + desde, static_cast<gsize>(hasta - desde));
}

static gchar *texto(AtkText *, gint desde, gint hasta) { return trozo(desde, hasta); }
static gint cuantosCaracteres(AtkText *) { return largo(); }
static gint cursor(AtkText *) { return 0; }
static gint selecciones(AtkText *) { return 0; }

static gunichar caracter(AtkText *, gint i) {
  return i >= 0 && i < largo() ? static_cast<gunichar>(numero()[i]) : 0;
}

// The number is one word on one line: only a character is smaller.
static gchar *cadenaEn(AtkText *, gint i, AtkTextGranularity g, gint *desde, gint *hasta) {
  bool unCaracter = g == ATK_TEXT_GRANULARITY_CHAR && i >= 0 && i < largo();
  *desde = unCaracter ? i : 0;
  *hasta = unCaracter ? i + 1 : largo();
  return trozo(*desde, *hasta);
}

static gchar *textoEn(AtkText *t, gint i, AtkTextBoundary b, gint *desde, gint *hasta) {
  AtkTextGranularity g =
      b == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR : ATK_TEXT_GRANULARITY_LINE;
  return cadenaEn(t, i, g, desde, hasta);
}

static void iniciarTexto(gpointer interfaz, gpointer) {
  AtkTextIface *t = static_cast<AtkTextIface *>(interfaz);
  t->get_text = texto;
  t->get_character_count = cuantosCaracteres;
  t->get_character_at_offset = caracter;
  t->get_caret_offset = cursor;
  t->get_n_selections = selecciones;
  t->get_string_at_offset = cadenaEn;
  t->get_text_at_offset = textoEn;
}

// ---- The LCD's value ----

// The number as a number, for what reads values; its text is what is shown.
static void valorYTexto(AtkValue *, gdouble *valor, gchar **texto) {
  if (valor) *valor = std::atof(numero());
  if (texto) *texto = trozo(0, -1);
}

static AtkRange *intervalo(AtkValue *) { return lib.atk_range_new(-FLT_MAX, FLT_MAX, nullptr); }

static void iniciarValor(gpointer interfaz, gpointer) {
  AtkValueIface *v = static_cast<AtkValueIface *>(interfaz);
  v->get_value_and_text = valorYTexto;
  v->get_range = intervalo;
}

static void nada(gpointer, gpointer) {}

// ---- Keys, for the screen reader ----

// A screen reader hears the keys through the application, which hands each
// press and release to the snoopers that the bridge registers; one that
// answers true has taken the key for itself (its own command), and the
// calculator does not see it.
struct Escucha {
  AtkKeySnoopFunc funcion;
  gpointer datos;
};
static Escucha escuchas[4];
static SDL_EventFilter filtroPrevio = nullptr;

static guint escuchar(AtkKeySnoopFunc funcion, gpointer datos) {
  for (guint i = 0; i < sizeof escuchas / sizeof escuchas[0]; ++i)
    if (!escuchas[i].funcion) {
      escuchas[i] = {funcion, datos};
      return i + 1;
    }
  return 0;
}

static void dejarDeEscuchar(guint id) {
  if (id >= 1 && id <= sizeof escuchas / sizeof escuchas[0]) escuchas[id - 1] = {nullptr, nullptr};
}

// The X modifier mask of SDL's modifiers; Num Lock is Mod2 on X servers, and
// AT-SPI has a bit of its own for it, by which a screen reader leaves the
// keypad's digits to the application.
static guint modificadoresX(SDLMod m) {
  guint x = 0;
  if (m & KMOD_SHIFT) x |= ShiftMask;
  if (m & KMOD_CAPS) x |= LockMask;
  if (m & KMOD_CTRL) x |= ControlMask;
  if (m & KMOD_ALT) x |= Mod1Mask;
  if (m & KMOD_NUM) x |= Mod2Mask | 1u << ATSPI_MODIFIER_NUMLOCK;
  return x;
}

// The keysym as X gives it: SDL's scancode is the X keycode under the x11
// driver, but 0 for a few keys, whose bound symbols the table names.
static KeySym simboloX(const SDL_keysym &k, guint estado) {
  const char *nombre = nombreDelSimbolo(k.sym);
  if (*nombre) return XStringToKeysym(nombre);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  KeySym x = NoSymbol;
  unsigned int usados;
  if (k.scancode && SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
    XkbLookupKeySym(info.info.x11.display, k.scancode, estado, &usados, &x);
  return x;
}

// The text a key types, as toolkits report it: a printable character, the
// keypad's among them (X's keypad keysyms are ASCII plus 0xff80), or else
// the keysym's name.
static void textoDeTecla(KeySym x, char *texto, size_t capacidad) {
  if (x >= XK_KP_Space && x <= XK_KP_9 && x - XK_KP_Space > 0x20) x -= XK_KP_Space;
  if (x > 0x20 && x < 0x7f) {
    std::snprintf(texto, capacidad, "%c", static_cast<char>(x));
    return;
  }
  const char *nombre = x != NoSymbol ? XKeysymToString(x) : nullptr;
  std::snprintf(texto, capacidad, "%s", nombre ? nombre : "");
}

static bool tomada(const SDL_Event &e) {
  AtkKeyEventStruct tecla = {};
  char texto[32];
  tecla.type = e.type == SDL_KEYDOWN ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  tecla.state = modificadoresX(e.key.keysym.mod);
  tecla.keyval = static_cast<guint>(simboloX(e.key.keysym, tecla.state));
  textoDeTecla(tecla.keyval, texto, sizeof texto);
  tecla.string = texto;
  tecla.length = static_cast<gint>(std::strlen(texto));
  tecla.keycode = e.key.keysym.scancode;
  tecla.timestamp = SDL_GetTicks();
  bool suya = false;
  enSdl = true;
  for (const Escucha &c : escuchas)
    if (c.funcion && c.funcion(&tecla, c.datos)) suya = true;
  enSdl = false;
  return suya;
}

// SDL calls this as it queues each event, inside the loop's own polling. Key
// releases are let in for the screen reader alone and kept out of the queue,
// where the loop never reads them.
static int filtro(const SDL_Event *e) {
  if (e->type == SDL_KEYUP) {
    tomada(*e);
    return 0;
  }
  if (e->type == SDL_KEYDOWN && tomada(*e)) return 0;
  return filtroPrevio ? filtroPrevio(e) : 1;
}

// ---- Types, tree, bridge ----

static GType registrar(const char *nombre, GType padre) {
  GTypeInfo info = {};
  info.class_size = sizeof(AtkObjectClass);
  info.class_init = iniciarClase;
  info.instance_size = sizeof(Nodo);
  return lib.g_type_register_static(padre, nombre, &info, GTypeFlags(0));
}

static void implementar(GType tipo, GType interfaz, GInterfaceInitFunc iniciar) {
  GInterfaceInfo info = {iniciar, nullptr, nullptr};
  lib.g_type_add_interface_static(tipo, interfaz, &info);
}

static Nodo *crear(Clase clase, AtkRole papel, Nodo *padre, int indice) {
  Nodo *n = static_cast<Nodo *>(lib.g_object_new(tipos[clase], nullptr));
  n->clase = clase;
  n->indice = indice;
  n->objeto.role = papel;
  n->objeto.accessible_parent = padre ? &padre->objeto : nullptr;
  return n;
}

static AtkObject *raiz() { return &aplicacion->objeto; }
static const gchar *kit() { return "objetos"; }
static const gchar *version() { return CALCULADORA_VERSION; }

static void construir() {
  GType base = lib.atk_object_get_type();
  tipos[kAplicacion] = registrar("CalculadoraAplicacion", base);
  tipos[kVentana] = registrar("CalculadoraVentana", base);
  tipos[kPantalla] = registrar("CalculadoraPantalla", base);
  tipos[kTecla] = registrar("CalculadoraTecla", base);
  tipos[kAviso] = registrar("CalculadoraAviso", base);
  implementar(tipos[kVentana], lib.atk_window_get_type(), nada);
  for (Clase c : {kVentana, kPantalla, kTecla})
    implementar(tipos[c], lib.atk_component_get_type(), iniciarComponente);
  implementar(tipos[kPantalla], lib.atk_text_get_type(), iniciarTexto);
  implementar(tipos[kPantalla], lib.atk_value_get_type(), iniciarValor);
  implementar(tipos[kTecla], lib.atk_action_get_type(), iniciarAccion);

  aplicacion = crear(kAplicacion, ATK_ROLE_APPLICATION, nullptr, 0);
  ventana = crear(kVentana, ATK_ROLE_FRAME, aplicacion, 0);
  aviso = crear(kAviso, ATK_ROLE_NOTIFICATION, ventana, 0);
  pantalla = crear(kPantalla, ATK_ROLE_TEXT, ventana, 0);
  for (int i = 0; i < kTeclas; ++i) teclas[i] = crear(kTecla, ATK_ROLE_PUSH_BUTTON, ventana, i);

  AtkUtilClass *util = static_cast<AtkUtilClass *>(lib.g_type_class_ref(lib.atk_util_get_type()));
  util->get_root = raiz;
  util->get_toolkit_name = kit;
  util->get_toolkit_version = version;
  util->add_key_event_listener = escuchar;
  util->remove_key_event_listener = dejarDeEscuchar;
}

// ---- Following the window ----

static bool conFoco = false;
static char mostrado[24];       // the LCD's text as the clients last heard it
static char errorMostrado[24];  // the error they last heard of, "" for none

static const char *errorActual() { return Ferror ? lcd0->ValorS() : ""; }

static void emitir(Nodo *n, const char *senal) { lib.g_signal_emit_by_name(n, senal); }

static void seguirFoco() {
  bool foco = enfocada();
  if (foco == conFoco) return;
  conFoco = foco;
  AtkObject *v = &ventana->objeto, *p = &pantalla->objeto;
  // A screen reader takes the window first and then what has the focus in it.
  if (foco) {
    lib.atk_object_notify_state_change(v, ATK_STATE_ACTIVE, TRUE);
    emitir(ventana, "activate");
    lib.atk_object_notify_state_change(p, ATK_STATE_FOCUSED, TRUE);
  } else {
    lib.atk_object_notify_state_change(p, ATK_STATE_FOCUSED, FALSE);
    lib.atk_object_notify_state_change(v, ATK_STATE_ACTIVE, FALSE);
    emitir(ventana, "deactivate");
  }
}

static void seguirPantalla() {
  const char *ahora = numero(), *error = errorActual();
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
      lib.atk_object_notify_state_change(&aviso->objeto, ATK_STATE_SHOWING, FALSE);
    std::snprintf(errorMostrado, sizeof errorMostrado, "%s", error);
    lib.atk_object_notify_state_change(&pantalla->objeto, ATK_STATE_INVALID_ENTRY, Ferror);
    lib.g_object_notify(reinterpret_cast<GObject *>(aviso), "accessible-name");
    lib.atk_object_notify_state_change(&aviso->objeto, ATK_STATE_SHOWING, Ferror);
  }
  // The name is what a screen reader speaks of the object with the focus.
  lib.g_object_notify(reinterpret_cast<GObject *>(pantalla), "accessible-name");
}

static void seguir() {
  seguirFoco();
  seguirPantalla();
}

// ---- Starting ----

enum Estado { kSinEmpezar, kEsperandoBus, kActivo, kApagado };
static Estado estado = kSinEmpezar;
static DBusConnection *sesion = nullptr;
static DBusPendingCall *pregunta = nullptr;
static Uint32 plazo = 0;

static void arrancarPuente() {
  if (!cargarPuente()) {
    avisar("the ATK bridge library cannot be loaded", dlerror());
    estado = kApagado;
    return;
  }
  lib.g_log_set_default_handler(registroGLib, nullptr);
  construir();
  filtroPrevio = SDL_GetEventFilter();
  SDL_SetEventFilter(filtro);
  SDL_EventState(SDL_KEYUP, SDL_ENABLE);
  std::snprintf(mostrado, sizeof mostrado, "%s", numero());
  std::snprintf(errorMostrado, sizeof errorMostrado, "%s", errorActual());
  static char nombre[] = "calculadora";
  static char *argumentos[] = {nombre, nullptr};
  int cuantos = 1;
  char **lista = argumentos;
  if (lib.atk_bridge_adaptor_init(&cuantos, &lista) != 0) {
    avisar("the accessibility bus refused the calculator", nullptr);
    estado = kApagado;
    return;
  }
  estado = kActivo;
}

static void cerrarSesion() {
  if (pregunta) dbus.dbus_pending_call_unref(pregunta);
  pregunta = nullptr;
  if (sesion) {
    dbus.dbus_connection_close(sesion);
    dbus.dbus_connection_unref(sesion);
  }
  sesion = nullptr;
}

// The bridge would ask the session bus for the accessibility bus itself, and
// wait for the answer as long as D-Bus lets it (25 s). Asked here, the loop
// goes on meanwhile; the address then reaches the bridge as the variable it
// reads first.
static void preguntarBus(const char *direccion) {
  if (!cargarDbus()) {
    avisar("libdbus cannot be loaded", dlerror());
    estado = kApagado;
    return;
  }
  DBusError error;
  dbus.dbus_error_init(&error);
  sesion = dbus.dbus_connection_open_private(direccion, &error);
  if (!sesion) {
    avisar("the session bus cannot be reached", error.message);
    dbus.dbus_error_free(&error);
    estado = kApagado;
    return;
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
    estado = kApagado;
    return;
  }
  plazo = SDL_GetTicks() + kPlazoBusMs;
  estado = kEsperandoBus;
}

// One look at the session bus, without waiting: sends, reads what came.
static void esperarBus() {
  dbus.dbus_connection_read_write(sesion, 0);
  while (dbus.dbus_connection_dispatch(sesion) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  if (!dbus.dbus_pending_call_get_completed(pregunta)) {
    if (static_cast<Sint32>(SDL_GetTicks() - plazo) >= 0) {
      avisar("the accessibility bus does not answer", nullptr);
      cerrarSesion();
      estado = kApagado;
    }
    return;
  }
  DBusMessage *respuesta = dbus.dbus_pending_call_steal_reply(pregunta);
  const char *direccion = nullptr;
  DBusError error;
  dbus.dbus_error_init(&error);
  if (respuesta && dbus.dbus_message_get_type(respuesta) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      dbus.dbus_message_get_args(respuesta, &error, DBUS_TYPE_STRING, &direccion,
                                 DBUS_TYPE_INVALID) &&
      direccion && *direccion) {
    setenv("AT_SPI_BUS_ADDRESS", direccion, 1);
  } else {
    avisar("there is no accessibility bus",
           respuesta ? dbus.dbus_message_get_error_name(respuesta) : nullptr);
    estado = kApagado;
  }
  dbus.dbus_error_free(&error);
  if (respuesta) dbus.dbus_message_unref(respuesta);
  cerrarSesion();
  if (estado != kApagado) arrancarPuente();
}

static bool variable(const char *nombre) {
  const char *v = std::getenv(nombre);
  return v && *v;
}

// Without a session bus there is nobody to tell; libdbus would launch a bus
// of its own (and leave its processes behind) for an address that asks so.
static void empezar() {
  estado = kApagado;
  // SDL's dummy driver (the unit tests') shows no window to anybody.
  char driver[16];
  if (SDL_VideoDriverName(driver, sizeof driver) && std::strcmp(driver, "dummy") == 0) return;
  const char *sesionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!sesionBus || !*sesionBus || std::strncmp(sesionBus, "autolaunch:", 11) == 0) return;
  if (variable("AT_SPI_BUS_ADDRESS"))
    arrancarPuente();
  else
    preguntarBus(sesionBus);
}

void AtenderAccesibilidad() {
  switch (estado) {
    case kSinEmpezar:
      empezar();
      return;
    case kEsperandoBus:
      esperarBus();
      return;
    case kActivo:
      break;
    case kApagado:
      return;
  }
  geometria.leida = false;
  if (clicPendiente >= 0) clic(clicPendiente);
  clicPendiente = -1;
  seguir();
  for (int i = 0; i < kVueltasPorPasada; ++i)
    if (!lib.g_main_context_iteration(nullptr, FALSE)) break;
  // What a client's action changed is told in the same pass.
  seguir();
}
