// Test support: a display surface over memory of our own, fenced with guard
// bytes, for the unit tests and the fuzz targets that point `screen` at it.
// Start at tocada(): after the code under test ran, it names the first guard
// byte that changed, or is empty.
#ifndef SUPERFICIE_VIGILADA_H
#define SUPERFICIE_VIGILADA_H

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Guard bytes before and after the pixels and at the end of every row (the
// pitch is wider than the pixels by palabrasDeMas 4-byte words, and by what
// rounds a row up to 4 bytes), so that any byte written outside the w x h
// pixels shows. The pitch is a multiple of 4, as in every surface SDL makes;
// its blitters rely on that. The pixels start at 0; 8 bits come with SDL's
// palette, 16 as 5-6-5, 24 and 32 as 8-8-8.
class SuperficieVigilada {
 public:
  static constexpr uint8_t kMarca = 0xA5;
  static constexpr size_t kGuarda = 256;

  SuperficieVigilada(int ancho, int alto, int bytes, int palabrasDeMas = 0)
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
  }
  ~SuperficieVigilada() { SDL_FreeSurface(superficie_); }
  SuperficieVigilada(const SuperficieVigilada &) = delete;
  SuperficieVigilada &operator=(const SuperficieVigilada &) = delete;

  SDL_Surface *superficie() const { return superficie_; }  // null if SDL refused it

  // Where the first changed guard byte lies, in words; empty when none did.
  std::string tocada() const {
    char donde[64] = "";
    const uint8_t *base = memoria_.data();
    const size_t pixeles = static_cast<size_t>(pitch_) * alto_;
    for (size_t i = 0; i < kGuarda && donde[0] == '\0'; ++i) {
      if (base[i] != kMarca)
        std::snprintf(donde, sizeof donde, "%zu bytes before the pixels", kGuarda - i);
      else if (base[kGuarda + pixeles + i] != kMarca)
        std::snprintf(donde, sizeof donde, "%zu bytes after the pixels", i + 1);
    }
    for (int y = 0; y < alto_ && donde[0] == '\0'; ++y)
      for (int i = util_; i < pitch_ && donde[0] == '\0'; ++i)
        if (fila(y)[i] != kMarca)
          std::snprintf(donde, sizeof donde, "past the end of row %d (byte %d of %d)", y, i, util_);
    return donde;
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
