// Test support: the real 248 x 501 software display (SDL's dummy driver),
// opened once per test binary, and pixel reading helpers.
#ifndef PANTALLA_H
#define PANTALLA_H

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "lienzo.h"

// Opens the display once (init(248, 501)); later calls only return it.
inline SDL_Surface *pantalla() {
  static SDL_Surface *abierta = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    init(248, 501);
    return screen;
  }();
  return abierta;
}

// A file of the directory with caltrq.png and fontlcd.ttf: CTest sets
// CALC_DATA_DIR; the fuzz targets, run by hand too, are built with CALC_DATOS.
#ifndef CALC_DATOS
#define CALC_DATOS "data"
#endif
inline std::string datos(const char *archivo) {
  const char *dir = std::getenv("CALC_DATA_DIR");
  return std::string(dir != nullptr ? dir : CALC_DATOS) + "/" + archivo;
}

// A readable font of Debian's archive, for widget tests that need real text.
inline TTF_Font *fuenteDePrueba(int puntos = 16) {
  pantalla();
  return TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", puntos);
}

inline void rellenar(Uint8 r, Uint8 g, Uint8 b) {
  SDL_FillRect(pantalla(), nullptr, SDL_MapRGB(pantalla()->format, r, g, b));
}

inline Uint32 pixel(int x, int y) {
  SDL_Surface *s = pantalla();
  const Uint8 *p =
      static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  for (int i = 0; i < s->format->BytesPerPixel; ++i) v |= Uint32{p[i]} << (8 * i);
  return v;
}

inline Uint32 rgb(Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(pantalla()->format, r, g, b); }

#endif
