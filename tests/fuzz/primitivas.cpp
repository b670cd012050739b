// The raster primitives with any coordinates (negative, huge, beyond 32767)
// on display surfaces of every depth, fenced with guard bytes: after every
// call no byte outside the w x h pixels has changed.
//
// Input: the surface (width, height, bytes per pixel, words of row
// padding), then calls, a byte each picking the primitive, followed by its
// arguments.
#include "comun.h"
#include "lienzo.h"

namespace {

const char *llamar(Lector &in) {
  uint8_t cual = in.byte() % 6;
  if (cual == 0) {
    setcolor(in.byte(), in.byte(), in.byte());
    return "setcolor";
  }
  if (cual == 1) {
    SDL_Color c = {in.byte(), in.byte(), in.byte(), in.byte()};
    int x = in.entero(), y = in.entero();
    putpixel(x, y, c);
    return "putpixel";
  }
  if (cual == 2) {
    int x = in.entero(), y = in.entero();
    plot(x, y);
    return "plot";
  }
  int x1 = in.entero(), y1 = in.entero(), x2 = in.entero(), y2 = in.entero();
  if (cual == 3) line(x1, y1, x2, y2);
  if (cual == 4) box(x1, y1, x2, y2);
  if (cual == 5) bar(x1, y1, x2, y2);
  static const char *nombres[] = {"", "", "", "line", "box", "bar"};
  return nombres[cual];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo) {
  static SDL_Surface *pantallaReal = (abrirPantalla(), screen);

  Lector in(datos, largo);
  int ancho = 1 + in.byte() % 64, alto = 1 + in.byte() % 64;
  int bytes = 1 + in.byte() % 4, relleno = in.byte() % 3;
  SuperficieVigilada vigilada(ancho, alto, bytes, relleno);
  screen = superficieExigida(vigilada);
  while (in.quedan()) exigirIntacta(vigilada, llamar(in));
  screen = pantallaReal;
  return 0;
}
