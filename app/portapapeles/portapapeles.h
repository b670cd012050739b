// portapapeles: the desktop's clipboard, for copying the LCD's number and
// pasting one. SDL 1.2 has none, so this talks to the X server through a
// connection and an unmapped window of its own, opened at the first copy or
// paste and only on a display people see (PantallaReal of lienzo.h) of an X
// server; on a native Wayland window (PantallaWayland) it uses the clipboard
// of the SDL 2 under sdl12-compat; elsewhere (the dummy driver of the unit
// tests) every call does nothing. Other X programs' requests are answered a
// bounded number a pass; nothing waits on another program but a paste, at
// most kEsperaPegarMs for the owner's answer on X, and the hand-over at exit.
// Where a copy cannot reach other programs, standard error says so once.
#ifndef PORTAPAPELES_H
#define PORTAPAPELES_H

#include <cstddef>

// ---- The X selections ----
const int kEsperaPegarMs = 250;   // longest wait for the clipboard owner's answer
const int kEsperaGestorMs = 500;  // longest wait for a clipboard manager at exit
const int kReintentoMs = 1000;    // a connection that failed is tried again after this

void CopiarPortapapeles(const char *texto);  // owns CLIPBOARD and PRIMARY with texto
// the CLIPBOARD's text into texto, and its length: 0 when there is none, when
// it takes capacidad bytes or more, or when its owner does not answer in time
size_t PegarPortapapeles(char *texto, size_t capacidad);
void AtenderPortapapeles();  // once a pass: answers other programs' requests, never waits
void CerrarPortapapeles();   // at exit: hands the text to a clipboard manager, closes

#endif
