// Test support: a key of the program's own keypad table (main.h) by its
// label, and the point a click on it lands on. Tests that only need where a
// key is read it here, so a key moves by one edit in app/main.cpp.
#ifndef TECLADO_PRUEBA_H
#define TECLADO_PRUEBA_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main.h"

inline const Tecla &teclaDe(const char *etiqueta) {
  for (const Tecla &t : teclado)
    if (std::strcmp(t.etiqueta, etiqueta) == 0) return t;
  std::fprintf(stderr, "the keypad has no key \"%s\"\n", etiqueta);
  std::abort();
}

// The middle of a key's rectangle.
inline int centroX(const Tecla &t) { return t.x + kAnchoTecla / 2; }
inline int centroY(const Tecla &t) { return t.y + kAltoTecla / 2; }

#endif
