// Support for the fuzz targets: the dummy display opened once, the data
// files, a reader that turns the fuzzer's bytes into numbers and texts, and a
// display surface fenced with guard bytes.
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
#include <cstring>
#include <string>
#include <vector>

#include "lienzo.h"

#ifndef CALC_DATOS
#define CALC_DATOS "data"
#endif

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

// init(248, 501) on SDL's dummy driver, once per process.
inline void abrirPantalla() {
  static bool abierta = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return init(248, 501) != 0;
  }();
  exigir(abierta, "init(248, 501) failed on the dummy driver");
}

// The program's data files; CTest points CALC_DATA_DIR at them.
inline std::string datos(const char *archivo) {
  const char *dir = std::getenv("CALC_DATA_DIR");
  return std::string(dir != nullptr ? dir : CALC_DATOS) + "/" + archivo;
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

// A display surface over memory of our own: guard bytes before and after the
// pixels and at the end of every row (the pitch is wider than the pixels), so
// that any byte written outside the w x h pixels shows. The pitch is a
// multiple of 4, as in every surface SDL makes; its blitters rely on that.
class SuperficieVigilada {
 public:
  static constexpr uint8_t kMarca = 0xA5;
  static constexpr size_t kGuarda = 64;

  SuperficieVigilada(int ancho, int alto, int bytes, int palabrasDeMas)
      : alto_(alto),
        util_(ancho * bytes),
        pitch_((ancho * bytes + 3) / 4 * 4 + 4 * palabrasDeMas),
        memoria_(2 * kGuarda + static_cast<size_t>(pitch_) * alto, kMarca) {
    for (int y = 0; y < alto_; ++y) std::memset(fila(y), 0, util_);
    static const Uint32 mascaras[5][3] = {{0, 0, 0},
                                          {0, 0, 0},
                                          {0xF800, 0x07E0, 0x001F},
                                          {0xFF0000, 0xFF00, 0xFF},
                                          {0xFF0000, 0xFF00, 0xFF}};
    const Uint32 *m = mascaras[bytes];
    superficie_ = SDL_CreateRGBSurfaceFrom(memoria_.data() + kGuarda, ancho, alto, 8 * bytes,
                                           pitch_, m[0], m[1], m[2], 0);
    exigir(superficie_ != nullptr, "SDL_CreateRGBSurfaceFrom(%d x %d, %d bytes): %s", ancho, alto,
           bytes, SDL_GetError());
  }
  ~SuperficieVigilada() { SDL_FreeSurface(superficie_); }
  SuperficieVigilada(const SuperficieVigilada &) = delete;
  SuperficieVigilada &operator=(const SuperficieVigilada &) = delete;

  SDL_Surface *superficie() const { return superficie_; }

  // Names the first guard byte that changed, after what the caller did.
  void exigirIntacta(const char *despues) const {
    const uint8_t *base = memoria_.data();
    const size_t pixeles = static_cast<size_t>(pitch_) * alto_;
    for (size_t i = 0; i < kGuarda; ++i) {
      exigir(base[i] == kMarca, "%s wrote %zu bytes before the pixels", despues, kGuarda - i);
      exigir(base[kGuarda + pixeles + i] == kMarca, "%s wrote %zu bytes after the pixels", despues,
             i + 1);
    }
    for (int y = 0; y < alto_; ++y)
      for (int i = util_; i < pitch_; ++i)
        exigir(fila(y)[i] == kMarca, "%s wrote past the end of row %d (byte %d of %d)", despues, y,
               i, util_);
  }

 private:
  uint8_t *fila(int y) { return memoria_.data() + kGuarda + static_cast<size_t>(pitch_) * y; }
  const uint8_t *fila(int y) const {
    return memoria_.data() + kGuarda + static_cast<size_t>(pitch_) * y;
  }

  int alto_, util_, pitch_;
  std::vector<uint8_t> memoria_;
  SDL_Surface *superficie_;
};

#endif
