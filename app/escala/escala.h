// escala: the window's whole-number scale on a HiDPI desktop, chosen before
// SDL starts. The scale asked for (CALCULADORA_ESCALA, else the desktop's
// GDK_SCALE) is a positive whole number, else 1, and is lowered to the largest
// that fits the screen; SDL then enlarges the window by it, pixel for pixel.
// SDL's own settings (SDL12COMPAT_WINDOW_SCALING, SDL12COMPAT_SCALE_METHOD),
// when the user gives them, win. Only a window on an X server is scaled here:
// a native Wayland one is scaled by the compositor.
#ifndef ESCALA_H
#define ESCALA_H

// ---- Figures, without a display ----
const int kEscalaMaxima = 64;         // a larger request is read as this, then fitted
int escalaPedida(const char *texto);  // a positive whole number in decimal digits, else 1
// the largest scale up to pedida at which an ancho x alto window fits in
// anchoPantalla x altoPantalla; 1 when none does
int escalaQueCabe(int pedida, int ancho, int alto, int anchoPantalla, int altoPantalla);

// ---- The environment and the screen ----
// For a window on an X server (ventanaX; through Xwayland too): reads the
// scale asked for and, only when it is above 1, asks the X server for the
// desktop's work area (else the screen's size); sets SDL's scaling for an
// ancho x alto window unless the user has set it. A native Wayland window is
// left to the compositor's scale. Any enlarging is pixel for pixel.
void ajustarEscala(int ancho, int alto, bool ventanaX);

#endif
