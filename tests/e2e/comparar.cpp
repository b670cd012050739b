// The end-to-end tests' eye: compares a screenshot of the calculator's window
// with the frame that the window ought to show. Start at main().
//
// The expected frame is drawn here from the data files with SDL, SDL_image
// and SDL_ttf called directly, the way the program paints: the start-up green,
// the picture, then the LCD text right-justified in 15 columns, solid, at 32
// points, in the LCD green, at (6, 168). Solid text has no blending, so the
// LCD text is exactly the set of LCD-green pixels, and two texts that differ
// in one glyph differ in that set. The rest of the frame must be the picture,
// pixel for pixel, except that while an error is latched its indicator must
// show in the LCD glass above the digits and nowhere else.
//
// Screenshots are xwd's dumps of the window (or PNG files).
//
// Usage:
//   comparar lcd DATA_DIR SCREENSHOT TEXT    the window shows TEXT and nothing else
//   comparar error DATA_DIR SCREENSHOT TEXT  TEXT, and the error indicator above it
//   comparar verde SCREENSHOT                the whole window is the start-up green
//   comparar teclas                          prints the program's keypad table, one key a
//                                            line: label, left x, top y (for comun.sh)
// Exit status: 0 it does, 1 it does not (what differs on standard output),
// 2 unusable arguments or files.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "main.h"

static const int kAncho = 248;
static const int kAlto = 501;
static const int kColumnas = 15;
static const int kTextoX = 6;
static const int kTextoY = 168;
// The picture's LCD glass above the LCD line, where the error indicator shows.
static const int kVentanaX0 = 5, kVentanaY0 = 126, kVentanaX1 = 242, kVentanaY1 = 167;
static const SDL_Color kVerdeLCD = {133, 248, 73, 0};
static const SDL_Color kVerdeInicio = {21, 170, 48, 0};

struct Pixel {
  Uint8 r, g, b;
};

static Pixel leer(SDL_Surface *s, int x, int y) {
  const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4;
  Uint32 v;
  std::memcpy(&v, p, sizeof v);
  Pixel c;
  SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
  return c;
}

static bool igual(Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
static bool es(Pixel a, SDL_Color c) { return a.r == c.r && a.g == c.g && a.b == c.b; }

static int fallo(const std::string &que) {
  std::printf("comparar: %s\n", que.c_str());
  return 2;
}

// ---- Screenshots: xwd's dump of a window, or a PNG ----

// The fields of an XWD header that a ZPixmap of 24 or 32 bits per pixel needs;
// the file holds them as big-endian 32-bit words, in this order from word 0.
enum CampoXwd {
  kTamCabecera = 0,
  kVersion = 1,
  kFormato = 2,
  kAnchoXwd = 4,
  kAltoXwd = 5,
  kOrden = 7,
  kBitsPixel = 11,
  kBytesLinea = 12,
  kClase = 13,
  kMascaraR = 14,
  kMascaraG = 15,
  kMascaraB = 16,
  kColores = 19,
  kCampos = 25
};
static const Uint32 kDirectColor = 5;

static Uint32 palabra(const std::string &b, size_t en, int bytes, bool mayorPrimero) {
  Uint32 v = 0;
  for (int i = 0; i < bytes; ++i) {
    Uint32 byte = static_cast<Uint8>(b[en + i]);
    v |= mayorPrimero ? byte << (8 * (bytes - 1 - i)) : byte << (8 * i);
  }
  return v;
}

static int desplazamiento(Uint32 mascara) {
  int d = 0;
  while (mascara != 0 && (mascara & 1) == 0) {
    mascara >>= 1;
    ++d;
  }
  return d;
}

// One channel of a pixel: its field, through the colormap on a DirectColor
// visual (xwd stores entry i as the colour of index i in every channel).
static Uint8 canal(Uint32 p, Uint32 mascara, const std::string &b, size_t mapa, Uint32 colores,
                   bool directo, int cual) {
  Uint32 campo = (p & mascara) >> desplazamiento(mascara);
  if (directo && campo < colores)
    return static_cast<Uint8>(palabra(b, mapa + campo * 12 + 4 + 2 * cual, 2, true) >> 8);
  Uint32 tope = mascara >> desplazamiento(mascara);
  return static_cast<Uint8>(tope == 0 ? 0 : campo * 255 / tope);
}

static SDL_Surface *leerXwd(const std::string &b, SDL_Surface *modelo) {
  if (b.size() < kCampos * 4) return nullptr;
  Uint32 c[kCampos];
  for (int i = 0; i < kCampos; ++i) c[i] = palabra(b, 4 * i, 4, true);
  if (c[kVersion] != 7 || c[kFormato] != 2 || (c[kBitsPixel] != 32 && c[kBitsPixel] != 24))
    return nullptr;
  size_t mapa = c[kTamCabecera], datos = mapa + size_t{c[kColores]} * 12;
  int ancho = static_cast<int>(c[kAnchoXwd]), alto = static_cast<int>(c[kAltoXwd]);
  int bytes = static_cast<int>(c[kBitsPixel] / 8);
  if (ancho <= 0 || alto <= 0 || c[kBytesLinea] < size_t{c[kAnchoXwd]} * bytes ||
      b.size() < datos + size_t{c[kBytesLinea]} * alto)
    return nullptr;
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, 32, modelo->format->Rmask,
                                        modelo->format->Gmask, modelo->format->Bmask, 0);
  if (s == nullptr) return nullptr;
  bool directo = c[kClase] == kDirectColor;
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) {
      Uint32 p = palabra(b, datos + size_t{c[kBytesLinea]} * y + x * bytes, bytes, c[kOrden] == 1);
      Uint32 v = SDL_MapRGB(s->format, canal(p, c[kMascaraR], b, mapa, c[kColores], directo, 0),
                            canal(p, c[kMascaraG], b, mapa, c[kColores], directo, 1),
                            canal(p, c[kMascaraB], b, mapa, c[kColores], directo, 2));
      std::memcpy(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4, &v, sizeof v);
    }
  return s;
}

static SDL_Surface *leerPng(const char *ruta, SDL_Surface *modelo) {
  SDL_Surface *leida = IMG_Load(ruta);
  if (leida == nullptr) return nullptr;
  SDL_Surface *s = SDL_ConvertSurface(leida, modelo->format, SDL_SWSURFACE);
  SDL_FreeSurface(leida);
  return s;
}

// A screenshot as a 32-bit surface of the window's size, or null.
static SDL_Surface *captura(const char *ruta, SDL_Surface *modelo) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  bool xwd = bytes.size() >= 8 && palabra(bytes, 4, 4, true) == 7;
  SDL_Surface *s = xwd ? leerXwd(bytes, modelo) : leerPng(ruta, modelo);
  if (s != nullptr && (s->w != kAncho || s->h != kAlto)) {
    std::printf("comparar: %s is %d x %d, not %d x %d\n", ruta, s->w, s->h, kAncho, kAlto);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// ---- The expected frame ----

// The frame as the program paints it; the height of the LCD text in *alto.
static bool dibujarEsperado(SDL_Surface *marco, const std::string &datos, const char *texto,
                            int *alto) {
  SDL_FillRect(marco, nullptr,
               SDL_MapRGB(marco->format, kVerdeInicio.r, kVerdeInicio.g, kVerdeInicio.b));
  SDL_Surface *leida = IMG_Load((datos + "/caltrq.png").c_str());
  if (leida == nullptr) return false;
  SDL_Surface *fondo = SDL_DisplayFormat(leida);
  SDL_FreeSurface(leida);
  if (fondo == nullptr) return false;
  SDL_SetColorKey(fondo, SDL_SRCCOLORKEY, SDL_MapRGB(fondo->format, 0, 255, 255));
  SDL_BlitSurface(fondo, nullptr, marco, nullptr);
  SDL_FreeSurface(fondo);

  TTF_Font *fuente = TTF_OpenFont((datos + "/fontlcd.ttf").c_str(), 32);
  if (fuente == nullptr) return false;
  char linea[kColumnas + 1];
  std::snprintf(linea, sizeof linea, "%*s", kColumnas, texto);
  SDL_Surface *imagen = TTF_RenderText_Solid(fuente, linea, kVerdeLCD);
  *alto = TTF_FontHeight(fuente);
  TTF_CloseFont(fuente);
  if (imagen == nullptr) return false;
  SDL_Rect donde = {kTextoX, kTextoY, 0, 0};
  SDL_BlitSurface(imagen, nullptr, marco, &donde);
  SDL_FreeSurface(imagen);
  return true;
}

struct Diferencias {
  int faltan = 0;  // LCD-green pixels of the expected text not shown
  int sobran = 0;  // LCD-green pixels shown that the text does not have
  int dentro = 0;  // other changes in the LCD glass above the LCD line
  int fuera = 0;   // other changes anywhere else
  int x0 = kAncho, y0 = kAlto, x1 = -1, y1 = -1;  // where the other changes are
};

static bool enVentana(int x, int y) {
  return x >= kVentanaX0 && x <= kVentanaX1 && y >= kVentanaY0 && y <= kVentanaY1;
}

static Diferencias diferencias(SDL_Surface *esperado, SDL_Surface *visto) {
  Diferencias d;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) {
      Pixel e = leer(esperado, x, y), v = leer(visto, x, y);
      bool verdeE = es(e, kVerdeLCD), verdeV = es(v, kVerdeLCD);
      if (verdeE && !verdeV) ++d.faltan;
      if (verdeV && !verdeE) ++d.sobran;
      if (verdeE || verdeV || igual(e, v)) continue;
      ++(enVentana(x, y) ? d.dentro : d.fuera);
      if (x < d.x0) d.x0 = x;
      if (y < d.y0) d.y0 = y;
      if (x > d.x1) d.x1 = x;
      if (y > d.y1) d.y1 = y;
    }
  return d;
}

// The LCD line as text art, cropped to its green: # both, - expected but not
// shown, + shown but not expected.
static void dibujarLinea(SDL_Surface *esperado, SDL_Surface *visto, int abajo) {
  int desde = kAncho, hasta = -1;
  for (int y = kTextoY; y < abajo; ++y)
    for (int x = 0; x < kAncho; ++x)
      if (es(leer(esperado, x, y), kVerdeLCD) || es(leer(visto, x, y), kVerdeLCD)) {
        if (x < desde) desde = x;
        if (x > hasta) hasta = x;
      }
  std::printf("  columns %d to %d, rows %d to %d:\n", desde, hasta, kTextoY, abajo - 1);
  for (int y = kTextoY; y < abajo; ++y) {
    std::string fila;
    for (int x = desde; x <= hasta; ++x) {
      bool e = es(leer(esperado, x, y), kVerdeLCD), v = es(leer(visto, x, y), kVerdeLCD);
      fila += e ? (v ? '#' : '-') : (v ? '+' : '.');
    }
    std::printf("  %s\n", fila.c_str());
  }
}

// Frees a surface at the end of its scope, whatever path the comparison ends by.
struct Liberar {
  SDL_Surface *s;
  ~Liberar() { SDL_FreeSurface(s); }
};

static int compararMarco(const char *modo, const std::string &datos, const char *ruta,
                         const char *texto, SDL_Surface *pantalla) {
  bool conError = std::strcmp(modo, "error") == 0;
  SDL_Surface *esperado =
      SDL_CreateRGBSurface(SDL_SWSURFACE, kAncho, kAlto, 32, pantalla->format->Rmask,
                           pantalla->format->Gmask, pantalla->format->Bmask, 0);
  Liberar liberarEsperado{esperado};
  int alto = 0;
  if (esperado == nullptr || !dibujarEsperado(esperado, datos, texto, &alto))
    return fallo("cannot draw the expected frame from " + datos + ": " + SDL_GetError());
  SDL_Surface *visto = captura(ruta, esperado);
  Liberar liberarVisto{visto};
  if (visto == nullptr) return fallo(std::string("cannot read ") + ruta);

  int abajo = kTextoY + alto < kAlto ? kTextoY + alto : kAlto;
  Diferencias d = diferencias(esperado, visto);
  bool textoBien = d.faltan == 0 && d.sobran == 0;
  bool restoBien = d.fuera == 0 && (conError ? d.dentro > 0 : d.dentro == 0);
  if (textoBien && restoBien) return 0;

  std::printf("%s: expected LCD \"%s\"%s\n", ruta, texto,
              conError ? " with the error indicator" : "");
  if (!textoBien) {
    std::printf("  LCD text differs: %d pixels missing (-), %d pixels extra (+)\n", d.faltan,
                d.sobran);
    dibujarLinea(esperado, visto, abajo);
  }
  if (conError && d.dentro == 0)
    std::printf("  no error indicator in the LCD glass above the digits\n");
  if (!conError && d.dentro > 0)
    std::printf("  %d pixels in the LCD glass above the digits are neither picture nor text\n",
                d.dentro);
  if (d.fuera > 0) std::printf("  %d pixels elsewhere differ from the picture\n", d.fuera);
  if (d.x1 >= 0)
    std::printf("  those changes lie within (%d, %d) - (%d, %d)\n", d.x0, d.y0, d.x1, d.y1);
  return 1;
}

static int compararVerde(const char *ruta, SDL_Surface *pantalla) {
  SDL_Surface *visto = captura(ruta, pantalla);
  Liberar liberarVisto{visto};
  if (visto == nullptr) return fallo(std::string("cannot read ") + ruta);
  int otros = 0;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x)
      if (!es(leer(visto, x, y), kVerdeInicio)) ++otros;
  if (otros == 0) return 0;
  std::printf("%s: %d pixels are not the start-up green\n", ruta, otros);
  return 1;
}

// Where comun.sh clicks: the program's own table, linked from its unit.
static int imprimirTeclas() {
  for (const Tecla &t : teclado) std::printf("%s %d %d\n", t.etiqueta, t.x, t.y);
  return 0;
}

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "teclas") == 0) return imprimirTeclas();
  // The expected frame is drawn off screen, whatever display the test has opened.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) == -1 || TTF_Init() == -1) return fallo(SDL_GetError());
  // SDL_DisplayFormat needs a display; the program's is a 32-bit one too.
  SDL_Surface *pantalla = SDL_SetVideoMode(kAncho, kAlto, 32, SDL_SWSURFACE);
  if (pantalla == nullptr) return fallo(SDL_GetError());

  int estado = 2;
  if (argc == 5 && (std::strcmp(argv[1], "lcd") == 0 || std::strcmp(argv[1], "error") == 0))
    estado = compararMarco(argv[1], argv[2], argv[3], argv[4], pantalla);
  else if (argc == 3 && std::strcmp(argv[1], "verde") == 0)
    estado = compararVerde(argv[2], pantalla);
  else
    fallo(
        "usage: comparar lcd|error DATA_DIR SCREENSHOT TEXT, comparar verde SCREENSHOT, or "
        "comparar teclas");
  TTF_Quit();
  SDL_Quit();
  return estado;
}
