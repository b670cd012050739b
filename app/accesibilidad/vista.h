// vista: what the screen-reader module knows of the calculator, and all it
// knows. The application fills one once, after it has built the keypad and
// loaded the font, and hands it over with VerCalculadora (accesibilidad.h):
// the facts that never change as values, what changes as small functions
// that read the calculator when a client asks, so that every answer is what
// the window shows then. Rectangles are in the window's own pixels, before a
// HiDPI scale enlarges them; focus and visibility the module asks of SDL
// itself.
#ifndef VISTA_H
#define VISTA_H

struct Rectangulo {
  int x, y, ancho, alto;
};

// One key of the keypad, as a screen reader presents it.
struct TeclaVista {
  const char *hablado;    // the name a person hears: "7", "square root"
  const char *atajo;      // X's name of its first key binding ("KP_Multiply"), or ""
  Rectangulo rectangulo;  // where it lies in the window
};

struct VistaCalculadora {
  int teclas;                 // how many keys tecla holds, in the keypad's order
  const TeclaVista *tecla;    // the keys, the application's for as long as the program runs
  void (*pulsar)(int tecla);  // as a left click in the key's middle: its command, the repaint
  const char *(*numero)();    // the LCD's text without its blanks: "56", "-12.500"
  const char *(*error)();     // the latched error's text, "" while there is none
  Rectangulo pantalla;        // the LCD line: its columns of its font, from where it is drawn
  int columnas;               // the LCD line's columns, of one width, its text right-justified
  Rectangulo aviso;           // where the latched error's text shows
  int ancho, alto;            // the window's size
  bool real;                  // the window is on a display people see; else the module stays off
};

#endif
