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

#include "vista.h"

// ---- The calculator, as the module sees it ----
// Once, after the keypad is built and the font loaded; the view must live
// till exit. Without one the module stays off.
void VerCalculadora(const VistaCalculadora *vista);
const char *nombreDelSimbolo(int simbolo);  // X's name of an SDL key symbol that is bound, or ""

// ---- The accessibility bus ----
// How long the accessibility bus's address may take to come, while the loop
// goes on; after that the calculator runs without.
const int kPlazoBusMs = 5000;
const int kVueltasPorPasada = 16;  // GLib iterations a pass at most

// Once a pass, after the events: starts the bridge on the first pass (the
// first frame is on the screen by then), answers what clients asked, and
// tells them of the focus, the LCD and the error latch when these change.
void AtenderAccesibilidad();

#endif
