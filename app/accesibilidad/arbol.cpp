// The calculator's objects in the accessibility tree: an application with
// one frame, which holds the error indicator, the LCD and the keys. Start at
// construir: the objects are GObjects of five types registered here at run
// time (the headers give only the layouts), each answering through the ATK
// interfaces below what the view (vista.h) says now, so a client always gets
// what the window shows.
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "accesibilidad.h"
#include "interno.h"

// ---- The objects ----

enum Clase { kAplicacion, kVentana, kPantalla, kTecla, kAviso };

struct Nodo {
  AtkObject objeto;  // first: a Nodo is an AtkObject
  Clase clase;
  int indice;  // into the view's keys, for a key
};

AtkObject *ventana, *pantalla, *aviso;
static AtkObject *aplicacion, **teclas;
static GType tipos[5];

static Nodo *nodo(gpointer p) { return static_cast<Nodo *>(p); }

static bool hayError() { return *vista->error() != 0; }

// The LCD's name is what a person should hear of it: the latched error while
// there is one, else the number.
static const char *nombreLCD() { return hayError() ? vista->error() : vista->numero(); }

static const gchar *nombreDe(AtkObject *o) {
  Nodo *n = nodo(o);
  switch (n->clase) {
    case kAplicacion:
    case kVentana:
      return "Calculadora";
    case kPantalla:
      return nombreLCD();
    case kTecla:
      return vista->tecla[n->indice].hablado;
    case kAviso:
      return vista->error();
  }
  return nullptr;
}

// The frame holds what it shows from the top down: the error indicator
// above the LCD, the LCD, then the keys.
static const int kPrimeraTecla = 2;

static gint hijos(AtkObject *o) {
  Clase c = nodo(o)->clase;
  return c == kAplicacion ? 1 : c == kVentana ? kPrimeraTecla + vista->teclas : 0;
}

static AtkObject *hijo(AtkObject *o, gint i) {
  Nodo *n = nodo(o);
  AtkObject *h = nullptr;
  if (n->clase == kAplicacion && i == 0) h = ventana;
  if (n->clase == kVentana && i == 0) h = aviso;
  if (n->clase == kVentana && i == 1) h = pantalla;
  if (n->clase == kVentana && i >= kPrimeraTecla && i < kPrimeraTecla + vista->teclas)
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
  if (n->clase == kAviso && !hayError()) return s;
  for (AtkStateType e : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE})
    lib.atk_state_set_add_state(s, e);
  lib.atk_state_set_add_state(s, visible() ? ATK_STATE_SHOWING : ATK_STATE_ICONIFIED);
  if (n->clase == kVentana && enfocada()) lib.atk_state_set_add_state(s, ATK_STATE_ACTIVE);
  if (n->clase == kPantalla) {
    for (AtkStateType e : {ATK_STATE_FOCUSABLE, ATK_STATE_READ_ONLY, ATK_STATE_SINGLE_LINE})
      lib.atk_state_set_add_state(s, e);
    if (enfocada()) lib.atk_state_set_add_state(s, ATK_STATE_FOCUSED);
    if (hayError()) lib.atk_state_set_add_state(s, ATK_STATE_INVALID_ENTRY);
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
    geometria.escala = static_cast<double>(ancho) / vista->ancho;
  }
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

// The error indicator takes no room while it is not painted.
static Rectangulo rectanguloDe(Nodo *n) {
  if (n->clase == kPantalla) return vista->pantalla;
  if (n->clase == kTecla) return vista->tecla[n->indice].rectangulo;
  if (n->clase == kAviso) {
    Rectangulo r = vista->aviso;
    if (!hayError()) r.ancho = r.alto = 0;
    return r;
  }
  return {0, 0, vista->ancho, vista->alto};
}

static int escalar(int v) { return static_cast<int>(std::lround(v * geometria.escala)); }

// A rectangle of the window as a client asked for it. Window and parent
// coordinates agree below the frame, which covers the window.
static void enCoordenadas(Rectangulo r, bool delMarco, AtkCoordType tipo, gint *x, gint *y,
                          gint *ancho, gint *alto) {
  leerGeometria();
  bool enPantalla = tipo == ATK_XY_SCREEN || (tipo == ATK_XY_PARENT && delMarco);
  *x = escalar(r.x) + (enPantalla ? geometria.x : 0);
  *y = escalar(r.y) + (enPantalla ? geometria.y : 0);
  *ancho = escalar(r.x + r.ancho) - escalar(r.x);
  *alto = escalar(r.y + r.alto) - escalar(r.y);
}

static void extension(AtkComponent *c, gint *x, gint *y, gint *ancho, gint *alto,
                      AtkCoordType tipo) {
  Nodo *n = nodo(c);
  enCoordenadas(rectanguloDe(n), n->clase == kVentana, tipo, x, y, ancho, alto);
}

static void iniciarComponente(gpointer interfaz, gpointer) {
  static_cast<AtkComponentIface *>(interfaz)->get_extents = extension;
}

// ---- The keys' action ----

static const gchar kClic[] = "click";

static gint acciones(AtkAction *) { return 1; }

// Clicks asked while a key is with the screen reader wait for the pass, in
// order; the shield (conexion.cpp) answers false to one with no room.
static const int kClicsEnEspera = 16;
static int enEspera[kClicsEnEspera];
static int primerClic = 0, clicsEnEspera = 0;

bool cabeUnClic() { return !entregandoTecla() || clicsEnEspera < kClicsEnEspera; }

// As a left-button release in the middle of the key: the same command, the
// same repaints. What it changed is told at once, so that a client hears
// every step of a sequence of clicks.
static gboolean hacer(AtkAction *a, gint i) {
  if (i != 0) return FALSE;
  if (entregandoTecla()) {
    if (clicsEnEspera == kClicsEnEspera) return FALSE;
    enEspera[(primerClic + clicsEnEspera++) % kClicsEnEspera] = nodo(a)->indice;
    return TRUE;
  }
  vista->pulsar(nodo(a)->indice);
  seguir();
  return TRUE;
}

static const gchar *nombreAccion(AtkAction *, gint i) { return i == 0 ? kClic : nullptr; }

static const gchar *descripcionAccion(AtkAction *, gint i) {
  return i == 0 ? "Presses the key" : nullptr;
}

static const gchar *atajoAccion(AtkAction *a, gint i) {
  return i == 0 ? vista->tecla[nodo(a)->indice].atajo : nullptr;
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

void prepararPasada() {
  geometria.leida = false;
  while (clicsEnEspera > 0) {
    int tecla = enEspera[primerClic];
    primerClic = (primerClic + 1) % kClicsEnEspera;
    --clicsEnEspera;
    vista->pulsar(tecla);
  }
}

// ---- The LCD's text ----

static gint largo() { return static_cast<gint>(std::strlen(vista->numero())); }

// [desde, hasta) within the text, hasta -1 meaning its end.
static gchar *trozo(gint desde, gint hasta) {
  gint n = largo();
  if (hasta < 0 || hasta > n) hasta = n;
  if (desde < 0) desde = 0;
  if (desde > hasta) desde = hasta;
  return lib.g_strndup(vista->numero() + desde, static_cast<gsize>(hasta - desde));
}

static gchar *texto(AtkText *, gint desde, gint hasta) { return trozo(desde, hasta); }
static gint cuantosCaracteres(AtkText *) { return largo(); }
static gint cursor(AtkText *) { return 0; }
static gint selecciones(AtkText *) { return 0; }

static gunichar caracter(AtkText *, gint i) {
  return i >= 0 && i < largo() ? static_cast<gunichar>(vista->numero()[i]) : 0;
}

static gint sujetar(gint i) { return i < 0 ? 0 : i > largo() ? largo() : i; }

// The number is one word on one line: only a character is smaller. Outside
// the text there is nothing, at the end nearest.
static gchar *cadenaEn(AtkText *, gint i, AtkTextGranularity g, gint *desde, gint *hasta) {
  if (i < 0 || i >= largo()) {
    *desde = *hasta = sujetar(i);
  } else {
    bool unCaracter = g == ATK_TEXT_GRANULARITY_CHAR;
    *desde = unCaracter ? i : 0;
    *hasta = unCaracter ? i + 1 : largo();
  }
  return trozo(*desde, *hasta);
}

static gchar *textoEn(AtkText *t, gint i, AtkTextBoundary b, gint *desde, gint *hasta) {
  AtkTextGranularity g =
      b == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR : ATK_TEXT_GRANULARITY_LINE;
  return cadenaEn(t, i, g, desde, hasta);
}

// One run of the whole text, with no attributes of its own.
static AtkAttributeSet *atributos(AtkText *, gint i, gint *desde, gint *hasta) {
  bool dentro = i >= 0 && i < largo();
  *desde = dentro ? 0 : sujetar(i);
  *hasta = dentro ? largo() : sujetar(i);
  return nullptr;
}

Rectangulo extensionDeTexto(const Rectangulo &linea, int columnas, int largoTexto, int desde,
                            int hasta) {
  if (columnas < 1) return {linea.x, linea.y, 0, linea.alto};
  if (largoTexto > columnas) largoTexto = columnas;
  if (largoTexto < 0) largoTexto = 0;
  desde = desde < 0 ? 0 : desde > largoTexto ? largoTexto : desde;
  hasta = hasta < desde ? desde : hasta > largoTexto ? largoTexto : hasta;
  // The text ends in the last column.
  int primera = columnas - largoTexto;
  auto borde = [&](int columna) {
    return linea.x + static_cast<int>(static_cast<long long>(linea.ancho) * columna / columnas);
  };
  int x = borde(primera + desde);
  return {x, linea.y, borde(primera + hasta) - x, linea.alto};
}

static void extensionDeCaracter(AtkText *, gint i, gint *x, gint *y, gint *ancho, gint *alto,
                                AtkCoordType tipo) {
  // Outside the text: the place at its nearer end.
  gint hasta = i >= 0 && i < largo() ? i + 1 : i;
  Rectangulo r = extensionDeTexto(vista->pantalla, vista->columnas, largo(), i, hasta);
  enCoordenadas(r, false, tipo, x, y, ancho, alto);
}

static void extensionDeTrozo(AtkText *, gint desde, gint hasta, AtkCoordType tipo,
                             AtkTextRectangle *r) {
  Rectangulo trozo = extensionDeTexto(vista->pantalla, vista->columnas, largo(), desde, hasta);
  enCoordenadas(trozo, false, tipo, &r->x, &r->y, &r->width, &r->height);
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
  t->get_run_attributes = atributos;
  t->get_character_extents = extensionDeCaracter;
  t->get_range_extents = extensionDeTrozo;
}

// ---- The LCD's value ----

// The number as a number, for what reads values; its text is what is shown.
static void valorYTexto(AtkValue *, gdouble *valor, gchar **texto) {
  if (valor) *valor = std::atof(vista->numero());
  if (texto) *texto = trozo(0, -1);
}

static AtkRange *intervalo(AtkValue *) { return lib.atk_range_new(-FLT_MAX, FLT_MAX, nullptr); }

static void iniciarValor(gpointer interfaz, gpointer) {
  AtkValueIface *v = static_cast<AtkValueIface *>(interfaz);
  v->get_value_and_text = valorYTexto;
  v->get_range = intervalo;
}

static void nada(gpointer, gpointer) {}

// ---- Types and tree ----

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

static AtkObject *crear(Clase clase, AtkRole papel, AtkObject *padre, int indice) {
  Nodo *n = static_cast<Nodo *>(lib.g_object_new(tipos[clase], nullptr));
  n->clase = clase;
  n->indice = indice;
  n->objeto.role = papel;
  n->objeto.accessible_parent = padre;
  return &n->objeto;
}

static AtkObject *raiz() { return aplicacion; }
static const gchar *kit() { return "objetos"; }
static const gchar *version() { return CALCULADORA_VERSION; }

void construir() {
  GType base = lib.atk_object_get_type();
  tipos[kAplicacion] = registrar("CalculadoraAplicacion", base);
  tipos[kVentana] = registrar("CalculadoraVentana", base);
  tipos[kPantalla] = registrar("CalculadoraPantalla", base);
  tipos[kTecla] = registrar("CalculadoraTecla", base);
  tipos[kAviso] = registrar("CalculadoraAviso", base);
  implementar(tipos[kVentana], lib.atk_window_get_type(), nada);
  for (Clase c : {kVentana, kPantalla, kTecla, kAviso})
    implementar(tipos[c], lib.atk_component_get_type(), iniciarComponente);
  implementar(tipos[kPantalla], lib.atk_text_get_type(), iniciarTexto);
  implementar(tipos[kPantalla], lib.atk_value_get_type(), iniciarValor);
  implementar(tipos[kTecla], lib.atk_action_get_type(), iniciarAccion);

  aplicacion = crear(kAplicacion, ATK_ROLE_APPLICATION, nullptr, 0);
  ventana = crear(kVentana, ATK_ROLE_FRAME, aplicacion, 0);
  aviso = crear(kAviso, ATK_ROLE_NOTIFICATION, ventana, 0);
  pantalla = crear(kPantalla, ATK_ROLE_TEXT, ventana, 0);
  // The objects live till exit, as the view's keys do.
  teclas = new AtkObject *[vista->teclas];
  for (int i = 0; i < vista->teclas; ++i)
    teclas[i] = crear(kTecla, ATK_ROLE_PUSH_BUTTON, ventana, i);

  AtkUtilClass *util = static_cast<AtkUtilClass *>(lib.g_type_class_ref(lib.atk_util_get_type()));
  util->get_root = raiz;
  util->get_toolkit_name = kit;
  util->get_toolkit_version = version;
  util->add_key_event_listener = escuchar;
  util->remove_key_event_listener = dejarDeEscuchar;
}
