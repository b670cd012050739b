// The window's scale. Start at ajustarEscala: it reads the environment, and
// only a request above 1 costs an X connection, opened and closed here before
// SDL opens its own; the usual start (no scale) asks nothing of the server.
// sdl12-compat scales the window; the classic SDL 1.2.15 cannot, which one
// line on standard error says.
#include "escala.h"

#include <SDL/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int escalaPedida(const char *texto) {
  if (texto == nullptr || texto[0] < '1' || texto[0] > '9') return 1;
  int escala = 0;
  for (const char *c = texto; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 1;
    // Past the largest scale the digits still count, so "2x" is refused,
    // but the value no longer grows: no overflow however long the number.
    if (escala < kEscalaMaxima) escala = escala * 10 + (*c - '0');
  }
  return escala < kEscalaMaxima ? escala : kEscalaMaxima;
}

int escalaQueCabe(int pedida, int ancho, int alto, int anchoPantalla, int altoPantalla) {
  int escala = pedida;
  while (escala > 1 && (escala * ancho > anchoPantalla || escala * alto > altoPantalla)) --escala;
  return escala < 1 ? 1 : escala;
}

// The room a window may take: the window manager's work area of the first
// desktop (the screen less its panels and docks), else the whole screen.
static bool tamanoPantalla(int *ancho, int *alto) {
  Display *d = XOpenDisplay(nullptr);
  if (d == nullptr) return false;
  *ancho = DisplayWidth(d, DefaultScreen(d));
  *alto = DisplayHeight(d, DefaultScreen(d));
  Atom tipo;
  int formato;
  unsigned long cuantos, resto;
  unsigned char *datos = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), 0, 4,
                         False, XA_CARDINAL, &tipo, &formato, &cuantos, &resto,
                         &datos) == Success &&
      tipo == XA_CARDINAL && formato == 32 && cuantos == 4) {
    // Format 32 comes as longs, whatever their width.
    const long *area = reinterpret_cast<const long *>(datos);
    if (area[2] > 0 && area[2] <= *ancho && area[3] > 0 && area[3] <= *alto) {
      *ancho = static_cast<int>(area[2]);
      *alto = static_cast<int>(area[3]);
    }
  }
  if (datos != nullptr) XFree(datos);
  XCloseDisplay(d);
  return true;
}

void ajustarEscala(int ancho, int alto, bool ventanaX) {
  // A smoothed picture would blur the keys and the LCD's digits, enlarged by
  // this scale or by a window manager that stretches the window (a tiling one).
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  // A Wayland compositor scales a native window by its output's scale itself,
  // and tells it no work area to fit into; GTK's Wayland windows too leave
  // GDK_SCALE alone. Through Xwayland, as GTK's X windows do, the scale counts.
  if (!ventanaX) return;
  const char *propia = getenv("CALCULADORA_ESCALA");
  int escala = escalaPedida(propia != nullptr && propia[0] != '\0' ? propia : getenv("GDK_SCALE"));
  if (escala <= 1) return;
  if (getenv("SDL12COMPAT_WINDOW_SCALING") == nullptr) {
    int anchoPantalla, altoPantalla;
    if (!tamanoPantalla(&anchoPantalla, &altoPantalla)) return;
    escala = escalaQueCabe(escala, ancho, alto, anchoPantalla, altoPantalla);
    if (escala <= 1) return;
    // The classic SDL would show the window at 1 and say nothing (sdl12-compat
    // says 1.2.50 and up).
    const SDL_version *sdl = SDL_Linked_Version();
    if (sdl->patch < 50) {
      fprintf(stderr,
              "%s: scale %d asked, but SDL %d.%d.%d cannot scale the window: scaling needs "
              "sdl12-compat (libsdl1.2-compat-shim on Debian 12)\n",
              program_invocation_short_name, escala, sdl->major, sdl->minor, sdl->patch);
      return;
    }
    char texto[12];
    snprintf(texto, sizeof texto, "%d", escala);
    setenv("SDL12COMPAT_WINDOW_SCALING", texto, 0);
  }
}
