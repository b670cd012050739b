// escritorio: what the window tells the desktop about its launch and its
// place. A launcher that starts the program with a startup id
// (DESKTOP_STARTUP_ID) shows the launch as busy until the program says its
// window is up, by the freedesktop startup-notification protocol: the id
// names the window (_NET_STARTUP_ID) and a "remove" message, sent to the
// root window, ends the sequence. The id is the program's own: it is taken
// out of the environment at once, so that nothing started later inherits it.
//
// SDL2 gives its window the icon only after mapping it, when a window
// manager has already read it: it is written here before.
//
// The window's place is the window manager's to choose: SDL2 marks the
// place it computes as the user's (USPosition), and every window manager
// then opens a second calculator exactly over the first.
#ifndef ESCRITORIO_H
#define ESCRITORIO_H

#include <cstddef>

void TomarArranque();        // first of all: keeps the launch's id, if any, and unsets it
const char *idDeArranque();  // the id kept, or nullptr
// Once the window shows its first frame: names it by the id and ends the
// launch's sequence. Nothing without an id.
void AnunciarVentana();
// Where SDL2's window finds its icon's _NET_WM_ICON values (as lienzo's
// IconoNet gives them) as it is made, before it maps.
void IconoAlCrear(const unsigned long *(*valores)(int *cuantos));

// ---- The message, without a display ----
// "remove: ID=" and the id, quoted and escaped where it holds a blank, a
// quote or a backslash, into mensaje (capacidad bytes, always terminated);
// returns its length, which may exceed what fitted, as snprintf's does.
size_t mensajeDeFin(const char *id, char *mensaje, size_t capacidad);
const int kBytesPorTrozo = 20;  // a client message's data, format 8

#endif
