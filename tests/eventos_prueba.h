// Test support: the SDL events the loop reads, made as SDL would queue them
// (a key press, a mouse button's press or release), and the emptying of the
// queue before a test, for the loop's tests and the valgrind session.
#ifndef EVENTOS_PRUEBA_H
#define EVENTOS_PRUEBA_H

#include <SDL/SDL.h>

inline SDL_Event teclaPulsada(SDLKey simbolo, SDLMod modificadores = KMOD_NONE) {
  SDL_Event e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = simbolo;
  e.key.keysym.mod = modificadores;
  return e;
}

// tipo is SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP.
inline SDL_Event botonRaton(Uint8 tipo, int x, int y, Uint8 cual = SDL_BUTTON_LEFT) {
  SDL_Event e = {};
  e.type = tipo;
  e.button.button = cual;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

// Queues e as SDL does its own: -1 when the queue is full.
inline int encolar(SDL_Event e) { return SDL_PushEvent(&e); }

// Whatever an earlier test left queued.
inline void vaciarCola() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

#endif
