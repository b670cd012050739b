// accesibilidad: the calculator in the desktop's accessibility tree, for
// screen readers. Through ATK and its AT-SPI bridge it shows an application
// "Calculadora" with one frame; in it the error indicator (a notification,
// shown while an error is latched), the LCD, a read-only text that holds the
// keyboard focus while the window has it, and the 20 keys as push buttons
// with a spoken name, a "click" action and their rectangles on the screen.
//
// The libraries are loaded at run time, and only in a session with a bus: a
// calculator without one costs nothing more than before. Everything happens
// on the loop's thread, in AtenderAccesibilidad, once a pass; no call here
// waits for another program. It knows the calculator only through the view
// of vista.h, which the application fills.
#ifndef ACCESIBILIDAD_H
#define ACCESIBILIDAD_H

#include <SDL/SDL.h>

#include "vista.h"

// ---- The calculator, as the module sees it ----
// Once, after the keypad is built and the font loaded; the view must live
// till exit. Without one the module stays off.
void VerCalculadora(const VistaCalculadora *vista);
const char *nombreDelSimbolo(int simbolo);  // X's name of an SDL key symbol that is bound, or ""

// ---- The accessibility bus ----
// How long each bus may take to answer (the session bus, with the
// accessibility bus's address; that bus, to its greeting), while the loop
// goes on; after that the calculator runs without.
const int kPlazoBusMs = 5000;

// ---- The loop's pass ----
// The pass's sleep, ms milliseconds; a pass begins. While the bridge runs,
// its clients' calls are answered in it as they come, and however many come
// it ends on time.
void EsperarPasada(Uint32 ms);

// In place of SDL_PollEvent: the next event for the loop. While a screen
// reader listens, each key press and release goes to it first, for a few
// milliseconds of the pass at most (a reader that takes its time gets one
// key a pass): then the pass ends, and the key and what came after it wait,
// in order, for the next. A key the reader takes for itself, and a release,
// are not given to the loop.
bool SiguienteEvento(SDL_Event *e);

// Once a pass, after the events: starts the bridge on the first pass (the
// first frame is on the screen by then), runs the clicks asked while a key
// was with the reader, and tells the clients of the focus, the LCD and the
// error latch when these change.
void AtenderAccesibilidad();

// ---- Where the LCD's characters are ----
// Of a text of largo characters right-justified in the columnas equal
// columns of linea, the characters [desde, hasta), both clamped to the text:
// an empty range is the place between two columns, with no width.
Rectangulo extensionDeTexto(const Rectangulo &linea, int columnas, int largo, int desde, int hasta);

#endif
