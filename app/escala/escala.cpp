// The window's scale. Start at ajustarEscala: it reads the environment, and
// only a request above 1 costs an X connection, opened and closed here before
// SDL opens its own; the usual start (no scale) asks nothing of the server.
#include "escala.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

void ajustarEscala(int ancho, int alto) {
  const char *propia = getenv("CALCULADORA_ESCALA");
  int escala = escalaPedida(propia != nullptr && propia[0] != '\0' ? propia : getenv("GDK_SCALE"));
  if (escala <= 1) return;
  if (getenv("SDL12COMPAT_WINDOW_SCALING") == nullptr) {
    int anchoPantalla, altoPantalla;
    if (!tamanoPantalla(&anchoPantalla, &altoPantalla)) return;
    escala = escalaQueCabe(escala, ancho, alto, anchoPantalla, altoPantalla);
    if (escala <= 1) return;
    char texto[12];
    snprintf(texto, sizeof texto, "%d", escala);
    setenv("SDL12COMPAT_WINDOW_SCALING", texto, 0);
  }
  // A smoothed picture would blur the keys and the LCD's digits.
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
}
