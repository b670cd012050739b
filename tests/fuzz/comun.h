// Support for the fuzz targets: the dummy display opened once, a reader that
// turns the fuzzer's bytes into numbers and texts, and the check of a guarded
// surface (superficie_vigilada.h); the data files are pantalla.h's datos.
//
// A broken property ends the run with abort(), which libFuzzer records as a
// crash and keeps the input that caused it.
#ifndef FUZZ_COMUN_H
#define FUZZ_COMUN_H

#include <SDL/SDL.h>

#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lienzo.h"
#include "pantalla.h"
#include "superficie_vigilada.h"

__attribute__((format(printf, 2, 3))) inline void exigir(bool cumplido, const char *formato, ...) {
  if (cumplido) return;
  std::va_list args;
  va_start(args, formato);
  std::fputs("broken property: ", stderr);
  std::vfprintf(stderr, formato, args);
  std::fputc('\n', stderr);
  va_end(args);
  std::abort();
}

// init(248, 501) on SDL's dummy driver, whatever a run by hand's shell names;
// once per process (pantalla.h).
inline void abrirPantalla() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  exigir(pantalla() != nullptr, "init(248, 501) failed on the dummy driver");
}

// Reads the input front to back; past its end every read gives zeros, so
// any input, the empty one too, decodes to something.
class Lector {
 public:
  Lector(const uint8_t *datos, size_t largo) : p_(datos), fin_(datos + largo) {}

  bool quedan() const { return p_ < fin_; }
  uint8_t byte() { return p_ < fin_ ? *p_++ : 0; }

  uint16_t palabra() {
    uint16_t bajo = byte();
    return static_cast<uint16_t>(bajo | byte() << 8);
  }

  // Mostly the numbers where arithmetic and clipping change behaviour, then
  // small ones around a surface, then any 32-bit value.
  int entero() {
    static const int especiales[] = {
        0,     1,       -1,      2,           -2,          15,         16,    17,
        19,    20,      24,      100,         247,         248,        500,   501,
        1000,  32767,   32768,   -32768,      -32769,      65535,      65536, -65536,
        99999, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, INT_MAX / 2};
    const int n = sizeof especiales / sizeof especiales[0];
    uint8_t clase = byte();
    if (clase < 0x40) return especiales[clase % n];
    if (clase < 0xE0) return static_cast<int>(clase) - 0x40 - 32;  // -32 ... 127
    uint32_t v = palabra();
    v |= static_cast<uint32_t>(palabra()) << 16;
    return static_cast<int>(v);
  }

  // A text of any bytes and up to 255 of them; a zero byte ends it early, as
  // it would for any caller.
  std::string texto() {
    size_t largo = byte();
    std::string t;
    while (largo-- > 0 && quedan()) t.push_back(static_cast<char>(byte()));
    return t;
  }

 private:
  const uint8_t *p_;
  const uint8_t *fin_;
};

// The guarded surface to draw on, which SDL made.
inline SDL_Surface *superficieExigida(const SuperficieVigilada &vigilada) {
  exigir(vigilada.superficie() != nullptr, "SDL_CreateRGBSurfaceFrom: %s", SDL_GetError());
  return vigilada.superficie();
}

// Ends the run when what the caller did (despues) wrote outside the pixels.
inline void exigirIntacta(const SuperficieVigilada &vigilada, const char *despues) {
  const std::string donde = vigilada.tocada();
  exigir(donde.empty(), "%s wrote %s", despues, donde.c_str());
}

#endif
