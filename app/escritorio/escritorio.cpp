// The launch's end, the window's place and its icon. Start at
// AnunciarVentana, which sends the message that ends the launch;
// XSetWMNormalHints, at the end, is Xlib's own call taken over for SDL2,
// which makes it as it creates the window, before the window is mapped.
#include "escritorio.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

static char *id = nullptr;  // the launch's id, until its sequence ends

void TomarArranque() {
  const char *dado = std::getenv("DESKTOP_STARTUP_ID");
  std::free(id);
  id = dado != nullptr && *dado != '\0' ? strdup(dado) : nullptr;
  unsetenv("DESKTOP_STARTUP_ID");
}

const char *idDeArranque() { return id; }

size_t mensajeDeFin(const char *dado, char *mensaje, size_t capacidad) {
  static const char cabeza[] = "remove: ID=";
  bool comillas = std::strpbrk(dado, " \"\\") != nullptr;
  size_t n = 0;
  auto poner = [&](char c) {
    if (n + 1 < capacidad) mensaje[n] = c;
    ++n;
  };
  for (const char *c = cabeza; *c; ++c) poner(*c);
  if (comillas) poner('"');
  for (const char *c = dado; *c; ++c) {
    if (comillas && (*c == '"' || *c == '\\')) poner('\\');
    poner(*c);
  }
  if (comillas) poner('"');
  if (capacidad > 0) mensaje[n < capacidad ? n : capacidad - 1] = '\0';
  return n;
}

// The toplevel window carries the id, so that the window manager ties it
// to the launch.
static void nombrar(Display *d, Window w) {
  if (id == nullptr) return;
  XChangeProperty(d, w, XInternAtom(d, "_NET_STARTUP_ID", False),
                  XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(id), static_cast<int>(std::strlen(id)));
}

static const unsigned long *(*iconoDado)(int *cuantos) = nullptr;

void IconoAlCrear(const unsigned long *(*valores)(int *cuantos)) { iconoDado = valores; }

// SDL2 sets the icon only once the window is mapped, and a window manager
// reads it as it maps the window: so it is there before.
static void ponerIcono(Display *d, Window w) {
  int cuantos = 0;
  const unsigned long *valores = iconoDado != nullptr ? iconoDado(&cuantos) : nullptr;
  if (valores == nullptr) return;
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(valores), cuantos);
}

// The message goes to the root window in client messages of 20 bytes, its
// final zero included; the first is of type _NET_STARTUP_INFO_BEGIN.
static void enviar(Display *d, Window w, const char *mensaje, size_t largo) {
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = w;
  e.xclient.format = 8;
  Atom primero = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False);
  Atom siguientes = XInternAtom(d, "_NET_STARTUP_INFO", False);
  Window raiz = DefaultRootWindow(d);
  for (size_t desde = 0; desde < largo; desde += kBytesPorTrozo) {
    e.xclient.message_type = desde == 0 ? primero : siguientes;
    size_t trozo = largo - desde < kBytesPorTrozo ? largo - desde : kBytesPorTrozo;
    std::memset(e.xclient.data.b, 0, sizeof e.xclient.data.b);
    std::memcpy(e.xclient.data.b, mensaje + desde, trozo);
    XSendEvent(d, raiz, False, PropertyChangeMask, &e);
  }
}

void AnunciarVentana() {
  if (id == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11) {
    Display *d = info.info.x11.display;
    // The classic SDL's toplevel holds the window it draws in; SDL2 has one.
    Window w = info.info.x11.wmwindow != None ? info.info.x11.wmwindow : info.info.x11.window;
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    // SDL2 had it named before the map (below), the classic SDL after.
    nombrar(d, w);
    size_t largo = mensajeDeFin(id, nullptr, 0) + 1;
    char *mensaje = static_cast<char *>(std::malloc(largo));
    if (mensaje != nullptr) {
      mensajeDeFin(id, mensaje, largo);
      enviar(d, w, mensaje, largo);
      std::free(mensaje);
    }
    XFlush(d);
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  }
  std::free(id);
  id = nullptr;
}

// SDL2 sets the size hints of its window as it creates it, with its centred
// place marked as the user's choice. The dynamic linker gives SDL2 this
// function in place of Xlib's (the program exports it): the place goes, so
// that the window manager chooses one, unless the user did ask for it
// through SDL's own settings; and the window is named by the launch's id
// before it is mapped, and given its icon. The classic SDL 1.2 finds Xlib's
// own, and marks no place unless asked.
void XSetWMNormalHints(Display *d, Window w, XSizeHints *pistas) {
  typedef void (*Propia)(Display *, Window, XSizeHints *);
  static Propia propia = reinterpret_cast<Propia>(dlsym(RTLD_NEXT, "XSetWMNormalHints"));
  if (propia == nullptr) return;
  XSizeHints sinLugar;
  if (pistas != nullptr && std::getenv("SDL_VIDEO_WINDOW_POS") == nullptr &&
      std::getenv("SDL_VIDEO_CENTERED") == nullptr) {
    sinLugar = *pistas;
    sinLugar.flags &= ~(USPosition | PPosition);
    pistas = &sinLugar;
  }
  nombrar(d, w);
  ponerIcono(d, w);
  propia(d, w, pistas);
}
