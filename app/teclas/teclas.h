// teclas: the symbol a key press reports to the bindings (keyFun, the
// clipboard's shortcuts, Escape and R). The keypad, and the keys that type no
// character (Return, BackSpace, Delete, Escape, Insert...), report SDL's
// symbol, which names the key. A key of the main keyboard reports the
// character it types now, in the layout in effect now, when the calculator
// reads that character: a digit, the point, the minus, the plus typed without
// Shift, and the letter at the key's place (for Ctrl+C, Ctrl+V and R); any
// other character reports nothing. SDL's own name for such a key is the
// layout's unshifted character as it was at start (classic SDL), or the
// digit row's place (SDL2), and binding by it gave wrong results.
//
// The character comes from the X server's keymap, through Xlib, never
// through an input method: each X key press carries the keyboard's state
// (modifiers and layout group), noted as Xlib reads it, and SDL's scancode
// is the X keycode under its x11 driver. Without X, SDL's symbol stands.
#ifndef TECLAS_H
#define TECLAS_H

#include <SDL/SDL.h>

#include <cstdint>

// Once the window exists: notes the state of every key press SDL's X
// connection reads from then on. It asks nothing of the server.
void SeguirTeclado();
int simboloDeTecla(const SDL_keysym &tecla);  // what the bindings are given for this press

// ---- The rules, without an X server ----
// The symbol of a main-keyboard key that types the X keysym tecleado, Shift
// held or not, letra being the Latin letter of its place ('a' to 'z') or 0:
// SDLK_0 ... SDLK_9, SDLK_PERIOD, SDLK_MINUS, SDLK_PLUS, SDLK_a ... SDLK_z or
// SDLK_UNKNOWN.
int simboloDelCaracter(unsigned long tecleado, bool conMayusculas, char letra);
// The letter of a US keyboard at an X keycode (the evdev numbering every X
// server of today gives, and the older one alike for these keys), or 0: the
// place of last resort, where no layout of the keymap has a Latin letter.
char letraDelSitio(unsigned codigo);

// ---- The presses SDL reads, paired with its key events ----
// The X server's millisecond clock, 32 bits on the wire on either target.
typedef std::uint32_t TiempoX;
const int kPulsacionesAnotadas = 128;  // as many as SDL's queue holds events
// A press that is the key's auto-repeat (the key still down, or its release
// right before it, within a millisecond, as a server without detectable
// repeat sends), which SDL drops, is not noted.
void anotarPulsacion(unsigned codigo, unsigned estado, TiempoX tiempo);
void anotarSoltada(unsigned codigo, TiempoX tiempo);
// The time SDL is given for a press of the key: both SDL libraries take a
// press within 2 ms of the key's release for auto-repeat and drop the pair,
// so keys typed 1 ms apart (an auto-typer, a barcode reader) were lost. A
// repeat's release and press share their millisecond, one right after the
// other; a press 1 ms after the release, or one with other keys between,
// is a press of its own, and is given release + 2. SDL2 looks for the press
// among all the events read and not yet handled, so keys the server stamps
// with one millisecond (a loaded machine) lost a key typed again: 1 2 1.
TiempoX tiempoDePulsacion(unsigned codigo, TiempoX tiempo);
// The state of the oldest noted press of the key, given SDL's events in
// order; the presses before it, which SDL did not queue (an input method
// took them, or a screen reader), are forgotten. False when none is noted.
bool estadoDePulsacion(unsigned codigo, unsigned *estado);
void olvidarPulsaciones();  // as at start

#endif
