// The display, pictures, fonts and text of the graphics layer, on the 248 x 501
// dummy display. Pictures are written as BMP files into a temporary directory;
// init and clean_up run in a child process of their own, where SDL is fresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pantalla.h"

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using Punto = std::pair<int, int>;
using Cambios = std::map<Punto, Uint32>;  // pixel -> its new value

const SDL_Color kFondo = {1, 2, 3, 0};

// Every pixel of the display that differs from kFondo, with its value.
Cambios cambios() {
  const Uint32 fondo = rgb(kFondo.r, kFondo.g, kFondo.b);
  Cambios c;
  for (int y = 0; y < pantalla()->h; ++y)
    for (int x = 0; x < pantalla()->w; ++x)
      if (pixel(x, y) != fondo) c[{x, y}] = pixel(x, y);
  return c;
}

// The test picture: 16 x 16, a different colour at every pixel, exact cyan at
// (0, 0) and a cyan one step off at (1, 0).
const int kLado = 16;

SDL_Color colorDeMuestra(int x, int y) {
  if (y == 0 && x == 0) return {0, 255, 255, 0};
  if (y == 0 && x == 1) return {0, 254, 255, 0};
  return {Uint8(x * 16), Uint8(y * 16), 77, 0};
}

Uint32 enPantalla(SDL_Color c) { return rgb(c.r, c.g, c.b); }

std::string capturar(const std::function<void()> &hacer) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  hacer();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// A temporary directory holding the test picture and a file that is neither
// picture nor font; the display globals start null and are released after.
class Lienzo : public testing::Test {
 protected:
  void SetUp() override {
    pantalla();
    char plantilla[] = "/tmp/lienzo-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(plantilla));
    dir_ = plantilla;
    SDL_Surface *s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kLado, kLado, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(nullptr, s);
    for (int y = 0; y < kLado; ++y)
      for (int x = 0; x < kLado; ++x) {
        SDL_Color c = colorDeMuestra(x, y);
        SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
      }
    ASSERT_EQ(0, SDL_SaveBMP(s, ruta("dibujo.bmp").c_str()));
    SDL_FreeSurface(s);
    FILE *f = std::fopen(ruta("nada.txt").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("ni dibujo ni fuente\n", f);
    std::fclose(f);
    colorAntes_ = ColorDefault;
    textoAntes_ = textColor;
    rellenar(kFondo.r, kFondo.g, kFondo.b);
  }

  void TearDown() override {
    liberar();
    ColorDefault = colorAntes_;
    textColor = textoAntes_;
    std::remove(ruta("dibujo.bmp").c_str());
    std::remove(ruta("nada.txt").c_str());
    rmdir(dir_.c_str());
  }

  // Releases what the globals hold, except the surfaces and fonts in `salvo`.
  void liberar(const std::vector<const void *> &salvo = {}) {
    auto libre = [&](const void *p) {
      for (const void *q : salvo)
        if (p == q) return false;
      return p != nullptr;
    };
    if (libre(background)) SDL_FreeSurface(background);
    if (libre(dots)) SDL_FreeSurface(dots);
    for (TTF_Font *f : {font, font1, font2})
      if (libre(f)) TTF_CloseFont(f);
    background = dots = nullptr;
    font = font1 = font2 = nullptr;
  }

  std::string ruta(const char *nombre) const { return dir_ + "/" + nombre; }

  std::string dir_;
  SDL_Color colorAntes_, textoAntes_;
};

// ---- load_files ----

enum Estado { Intacto, Nulo, Cargado };

struct Carga {
  const char *que;
  const char *primero, *segundo, *fuente;  // names in the directory; "DejaVu" is the real font
  int resultado;
  const char *salida;  // "@" stands for the directory
  Estado fondo, puntos, f0, f1, f2;
};

const Carga kCargas[] = {
    {"nothing", nullptr, nullptr, nullptr, 1, "", Intacto, Intacto, Intacto, Intacto, Intacto},
    {"fonts only", nullptr, nullptr, "DejaVu", 1, "", Intacto, Intacto, Cargado, Cargado, Cargado},
    {"pictures only", "dibujo.bmp", "dibujo.bmp", nullptr, 1, "", Cargado, Cargado, Intacto,
     Intacto, Intacto},
    {"everything", "dibujo.bmp", "dibujo.bmp", "DejaVu", 1, "", Cargado, Cargado, Cargado, Cargado,
     Cargado},
    {"first picture missing", "falta.bmp", "dibujo.bmp", "DejaVu", 0,
     "Error al cargar @/falta.bmp\n", Nulo, Intacto, Intacto, Intacto, Intacto},
    {"first picture not a picture", "nada.txt", nullptr, nullptr, 0, "Error al cargar @/nada.txt\n",
     Nulo, Intacto, Intacto, Intacto, Intacto},
    {"second picture missing", "dibujo.bmp", "falta.bmp", "DejaVu", 0,
     "Error al cargar @/falta.bmp\n", Cargado, Nulo, Intacto, Intacto, Intacto},
    {"font not a font", "dibujo.bmp", nullptr, "nada.txt", 0, "Error cargando Font\n", Cargado,
     Intacto, Nulo, Intacto, Intacto},
    {"font missing", nullptr, nullptr, "falta.ttf", 0, "Error cargando Font\n", Intacto, Intacto,
     Nulo, Intacto, Intacto},
};

std::string sustituir(std::string texto, const std::string &dir) {
  for (size_t en = texto.find('@'); en != std::string::npos; en = texto.find('@'))
    texto.replace(en, 1, dir);
  return texto;
}

TEST_F(Lienzo, LoadFilesLoadsInOrderAndStopsAtTheFirstFailure) {
  // Globals that a step does not reach keep these values.
  SDL_Surface *centinela = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
  TTF_Font *fuenteCentinela = TTF_OpenFont(kDejaVu, 10);
  ASSERT_NE(nullptr, centinela);
  ASSERT_NE(nullptr, fuenteCentinela);
  TTF_Font *referencias[] = {TTF_OpenFont(kDejaVu, 32), TTF_OpenFont(kDejaVu, 30),
                             TTF_OpenFont(kDejaVu, 20)};
  for (TTF_Font *r : referencias) ASSERT_NE(nullptr, r);

  for (const Carga &c : kCargas) {
    SCOPED_TRACE(c.que);
    background = dots = centinela;
    font = font1 = font2 = fuenteCentinela;
    auto camino = [&](const char *nombre) -> std::string {
      if (nombre == nullptr) return "";
      return std::string(nombre) == "DejaVu" ? kDejaVu : ruta(nombre);
    };
    std::string p1 = camino(c.primero), p2 = camino(c.segundo), pf = camino(c.fuente);
    auto arg = [](const char *nombre, std::string &p) { return nombre ? &p[0] : nullptr; };
    int resultado = 0;
    std::string salida = capturar(
        [&] { resultado = load_files(arg(c.primero, p1), arg(c.segundo, p2), arg(c.fuente, pf)); });
    EXPECT_EQ(c.resultado, resultado);
    EXPECT_EQ(sustituir(c.salida, dir_), salida);

    auto estado = [](const void *p, const void *intacto) {
      return p == intacto ? Intacto : (p == nullptr ? Nulo : Cargado);
    };
    EXPECT_EQ(c.fondo, estado(background, centinela)) << "background";
    EXPECT_EQ(c.puntos, estado(dots, centinela)) << "dots";
    EXPECT_EQ(c.f0, estado(font, fuenteCentinela)) << "font";
    EXPECT_EQ(c.f1, estado(font1, fuenteCentinela)) << "font1";
    EXPECT_EQ(c.f2, estado(font2, fuenteCentinela)) << "font2";
    const struct {
      TTF_Font *abierta, *referencia;
      int puntos;
    } fuentes[] = {
        {font, referencias[0], 32}, {font1, referencias[1], 30}, {font2, referencias[2], 20}};
    for (const auto &f : fuentes) {
      if (f.abierta == fuenteCentinela || f.abierta == nullptr) continue;
      EXPECT_EQ(TTF_FontHeight(f.referencia), TTF_FontHeight(f.abierta))
          << "at " << f.puntos << " points";
    }
    liberar({centinela, fuenteCentinela});
  }
  for (TTF_Font *r : referencias) TTF_CloseFont(r);
  TTF_CloseFont(fuenteCentinela);
  SDL_FreeSurface(centinela);
}

// ---- pictures ----

TEST_F(Lienzo, LoadImageConvertsToTheDisplayFormatWithCyanAsKey) {
  SDL_Surface *s = load_image(&ruta("dibujo.bmp")[0]);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(pantalla()->format->BitsPerPixel, s->format->BitsPerPixel);
  EXPECT_EQ(pantalla()->format->Rmask, s->format->Rmask);
  EXPECT_EQ(pantalla()->format->Gmask, s->format->Gmask);
  EXPECT_EQ(pantalla()->format->Bmask, s->format->Bmask);
  EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(SDL_MapRGB(s->format, 0, 255, 255), s->format->colorkey);
  SDL_FreeSurface(s);
}

// What apply_surface(B) of the test picture should leave: source pixel
// (sx, sy) of the clip lands at (x + sx - clip.x, y + sy - clip.y), cyan stays out.
Cambios copiaEsperada(int x, int y, SDL_Rect clip) {
  Cambios c;
  for (int sy = clip.y; sy < clip.y + clip.h && sy < kLado; ++sy)
    for (int sx = clip.x; sx < clip.x + clip.w && sx < kLado; ++sx) {
      int px = x + sx - clip.x, py = y + sy - clip.y;
      SDL_Color color = colorDeMuestra(sx, sy);
      if (px < 0 || py < 0 || px >= pantalla()->w || py >= pantalla()->h) continue;
      if (color.r == 0 && color.g == 255 && color.b == 255) continue;
      c[{px, py}] = enPantalla(color);
    }
  return c;
}

TEST_F(Lienzo, ApplySurfaceCopiesWhatFallsOnTheDestinationExceptCyan) {
  background = load_image(&ruta("dibujo.bmp")[0]);
  ASSERT_NE(nullptr, background);
  const SDL_Rect todo = {0, 0, kLado, kLado};
  const struct {
    int x, y;
    int enX, enY;  // where the corner lands
  } casos[] = {
      {20, 30, 20, 30}, {-10, -10, -10, -10},     {240, 495, 240, 495}, {300, 0, 300, 0},
      {0, -16, 0, -16}, {65536 + 20, 30, 20, 30},  // the position is a signed 16-bit number
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(testing::Message() << "apply_surface(" << c.x << ", " << c.y << ")");
    rellenar(kFondo.r, kFondo.g, kFondo.b);
    apply_surface(c.x, c.y, background, screen);
    EXPECT_EQ(copiaEsperada(c.enX, c.enY, todo), cambios());
  }
  // The key is exact cyan only.
  rellenar(kFondo.r, kFondo.g, kFondo.b);
  apply_surface(20, 30, background, screen);
  EXPECT_EQ(enPantalla(kFondo), pixel(20, 30));
  EXPECT_EQ(rgb(0, 254, 255), pixel(21, 30));
}

TEST_F(Lienzo, ApplySurfaceBCopiesTheClipAndLeavesItAlone) {
  background = load_image(&ruta("dibujo.bmp")[0]);
  ASSERT_NE(nullptr, background);
  const SDL_Rect clips[] = {{4, 3, 5, 2}, {0, 0, 2, 1}, {12, 14, 10, 10}, {0, 0, kLado, kLado}};
  for (SDL_Rect clip : clips) {
    SCOPED_TRACE(testing::Message()
                 << "clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h);
    const SDL_Rect antes = clip;
    rellenar(kFondo.r, kFondo.g, kFondo.b);
    apply_surfaceB(20, 30, background, screen, &clip);
    EXPECT_EQ(copiaEsperada(20, 30, antes), cambios());
    EXPECT_EQ(antes.x, clip.x);
    EXPECT_EQ(antes.y, clip.y);
    EXPECT_EQ(antes.w, clip.w);
    EXPECT_EQ(antes.h, clip.h);
  }
  rellenar(kFondo.r, kFondo.g, kFondo.b);
  apply_surfaceB(20, 30, background, screen, nullptr);
  EXPECT_EQ(copiaEsperada(20, 30, {0, 0, kLado, kLado}), cambios());
}

TEST_F(Lienzo, ApplySurfaceWithoutSourceOrDestinationDrawsNothing) {
  background = load_image(&ruta("dibujo.bmp")[0]);
  ASSERT_NE(nullptr, background);
  apply_surface(0, 0, nullptr, screen);
  apply_surface(0, 0, background, nullptr);
  apply_surfaceB(0, 0, nullptr, screen, nullptr);
  EXPECT_EQ(Cambios{}, cambios());
}

// ---- text ----

// The smallest rectangle around the changed pixels: {x1, y1, x2, y2}.
std::vector<int> contorno(const Cambios &c) {
  std::vector<int> r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const auto &[p, v] : c) {
    r[0] = std::min(r[0], p.first), r[1] = std::min(r[1], p.second);
    r[2] = std::max(r[2], p.first), r[3] = std::max(r[3], p.second);
  }
  return r;
}

TEST_F(Lienzo, PrintTextoDrawsInTheDrawingColourNotTheLabelColour) {
  font = TTF_OpenFont(kDejaVu, 20);
  ASSERT_NE(nullptr, font);
  setcolor(255, 0, 0);
  textColor = {0, 0, 255, 0};
  char texto[] = "Hola";
  PrintTexto(10, 12, texto);
  Cambios c = cambios();
  ASSERT_FALSE(c.empty());
  for (const auto &[p, v] : c) EXPECT_EQ(rgb(255, 0, 0), v) << p.first << "," << p.second;
  int w = 0, h = 0;
  TTF_SizeText(font, texto, &w, &h);
  std::vector<int> r = contorno(c);
  EXPECT_GE(r[0], 10);
  EXPECT_GE(r[1], 12);
  EXPECT_LT(r[2], 10 + w);
  EXPECT_LT(r[3], 12 + h);
}

TEST_F(Lienzo, PrintTextoInAGivenFontUsesThatFont) {
  font = TTF_OpenFont(kDejaVu, 12);
  TTF_Font *grande = TTF_OpenFont(kDejaVu, 40);
  ASSERT_NE(nullptr, font);
  ASSERT_NE(nullptr, grande);
  setcolor(0, 0, 200);
  char texto[] = "Hola";
  int w12 = 0, h12 = 0, w40 = 0, h40 = 0;
  TTF_SizeText(font, texto, &w12, &h12);
  TTF_SizeText(grande, texto, &w40, &h40);
  PrintTexto(5, 6, texto, grande);
  Cambios c = cambios();
  TTF_CloseFont(grande);
  ASSERT_FALSE(c.empty());
  for (const auto &[p, v] : c) EXPECT_EQ(rgb(0, 0, 200), v) << p.first << "," << p.second;
  std::vector<int> r = contorno(c);
  EXPECT_GT(r[2], 5 + w12) << "wider than the text in font";
  EXPECT_LT(r[2], 5 + w40);
  EXPECT_LT(r[3], 6 + h40);
}

TEST_F(Lienzo, PrintTextoOfNothingDrawsNothing) {
  char vacio[] = "";
  char hola[] = "Hola";
  PrintTexto(10, 10, hola);  // no font before load_files
  font = TTF_OpenFont(kDejaVu, 20);
  ASSERT_NE(nullptr, font);
  PrintTexto(10, 10, vacio);
  PrintTexto(10, 10, vacio, font);
  PrintTexto(10, 10, hola, nullptr);
  EXPECT_EQ(Cambios{}, cambios());
}

// ---- Reducing a surface (the window's icon) ----

void ponerPixel(SDL_Surface *s, int x, int y, SDL_Color c) {
  SDL_Rect r = {Sint16(x), Sint16(y), 1, 1};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

SDL_Color leerPixel(SDL_Surface *s, int x, int y) {
  Uint32 v;
  std::memcpy(&v, static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4, sizeof v);
  SDL_Color c = {0, 0, 0, 0};
  SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
  return c;
}

// A 9 x 5 source in blue-green-red order, not the display's, reduced 4 to 1:
// two whole blocks, the last column and row left out.
TEST(Reducir, EachPixelIsTheRoundedMeanOfItsBlockInTheSourcesMasks) {
  pantalla();
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 5, 32, 0xFF, 0xFF00, 0xFF0000, 0);
  ASSERT_NE(nullptr, s);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 100, 100, 100));
  // The first block: red 101 on half its pixels (100.5, rounds up), green
  // 101 on seven (100.44, rounds down), blue 255 on one (109.7).
  for (int i = 0; i < 16; ++i) {
    SDL_Color c = {Uint8(i < 8 ? 101 : 100), Uint8(i < 7 ? 101 : 100), Uint8(i == 0 ? 255 : 100),
                   0};
    ponerPixel(s, i % 4, i / 4, c);
  }
  // Past the last whole block: black, which no pixel of the result may see.
  for (int y = 0; y < 5; ++y) ponerPixel(s, 8, y, {0, 0, 0, 0});
  for (int x = 0; x < 9; ++x) ponerPixel(s, x, 4, {0, 0, 0, 0});

  SDL_Surface *r = ReducirSuperficie(s, 4);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(2, r->w);
  EXPECT_EQ(1, r->h);
  EXPECT_EQ(s->format->Rmask, r->format->Rmask);
  EXPECT_EQ(s->format->Bmask, r->format->Bmask);
  const struct {
    int x, y;
    SDL_Color c;
  } esperados[] = {{0, 0, {101, 100, 110, 0}}, {1, 0, {100, 100, 100, 0}}};
  for (const auto &e : esperados) {
    SDL_Color visto = leerPixel(r, e.x, e.y);
    EXPECT_EQ(e.c.r, visto.r) << e.x << "," << e.y;
    EXPECT_EQ(e.c.g, visto.g) << e.x << "," << e.y;
    EXPECT_EQ(e.c.b, visto.b) << e.x << "," << e.y;
  }
  SDL_FreeSurface(r);
  SDL_FreeSurface(s);
}

TEST(Reducir, RefusesSourcesThatAreNot32BitsDeep) {
  pantalla();
  EXPECT_EQ(nullptr, ReducirSuperficie(nullptr, 4));
  for (int bits : {8, 16, 24}) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, bits, 0, 0, 0, 0);
    ASSERT_NE(nullptr, s) << bits;
    EXPECT_EQ(nullptr, ReducirSuperficie(s, 4)) << bits;
    SDL_FreeSurface(s);
  }
}

// Filled in order, a later rectangle over an earlier, each colour with its
// alpha as given, the rest transparent; a rectangle past the edge is clipped.
TEST(ImagenDeRectangulos, FillsInOrderWithAlphaAndClipsAtTheEdge) {
  pantalla();
  const RectanguloRGBA r[] = {
      {1, 1, 4, 3, 0xFF102030}, {3, 2, 9, 9, 0x80405060}, {0, 0, 1, 1, 0x00FFFFFF}};
  SDL_Surface *s = ImagenDeRectangulos(6, 5, r, 3);
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(6, s->w);
  EXPECT_EQ(5, s->h);
  const struct {
    int x, y;
    Uint32 argb;
  } esperados[] = {
      {0, 0, 0}, {1, 1, 0xFF102030}, {4, 1, 0xFF102030}, {5, 1, 0},          {2, 3, 0xFF102030},
      {2, 4, 0}, {3, 2, 0x80405060}, {2, 2, 0xFF102030}, {5, 4, 0x80405060}, {3, 1, 0xFF102030},
  };
  for (const auto &e : esperados) {
    Uint8 cr, cg, cb, ca;
    SDL_GetRGBA(static_cast<const Uint32 *>(s->pixels)[e.y * s->pitch / 4 + e.x], s->format, &cr,
                &cg, &cb, &ca);
    const Uint32 visto = ca == 0 ? 0 : Uint32{ca} << 24 | Uint32{cr} << 16 | Uint32{cg} << 8 | cb;
    EXPECT_EQ(e.argb, visto) << "(" << e.x << ", " << e.y << ")";
  }
  SDL_FreeSurface(s);
}

// The dummy driver opens, as asked, but shows the window to nobody: the
// clipboard and the screen reader, which ask PantallaReal, keep off the
// desktop of whoever runs the tests.
TEST(PantallaReal, NotOnTheDummyDriver) {
  ASSERT_NE(nullptr, pantalla());
  EXPECT_FALSE(PantallaReal());
}

// The tests run on the SDL 1.2 that the presets name in CALCULADORA_SDL:
// sdl12-compat (compat), or the classic 1.2.15 put first on LD_LIBRARY_PATH
// (clasica). A run meant for one that loads the other proves nothing.
TEST(Biblioteca, IsTheSDLTheRunIsFor) {
  const char *pedida = std::getenv("CALCULADORA_SDL");
  if (pedida == nullptr) GTEST_SKIP() << "CALCULADORA_SDL is not set";
  const SDL_version *v = SDL_Linked_Version();
  std::string version =
      std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
  if (std::strcmp(pedida, "clasica") == 0)
    EXPECT_EQ("1.2.15", version);
  else if (std::strcmp(pedida, "compat") == 0)
    EXPECT_TRUE(v->major == 1 && v->minor == 2 && v->patch >= 50) << version;
  else
    FAIL() << "CALCULADORA_SDL is neither compat nor clasica: " << pedida;
}

// ---- init and clean_up, each in a fresh process ----
// The child reports on standard error what the parent matches.

TEST(LienzoDeathTest, InitOpensTheDisplayAndPrintsItsDepth) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int resultado = 0;
        std::string salida = capturar([&] { resultado = init(248, 501); });
        std::fprintf(stderr, "init=%d [%s] screen %dx%d asked %dx%d\n", resultado, salida.c_str(),
                     screen ? screen->w : -1, screen ? screen->h : -1, SCREEN_WIDTH, SCREEN_HEIGHT);
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      "init=1 \\[Profundidad bit=32  byte=4\n\\] screen 248x501 asked 248x501\n");
}

// The program runs on one thread and sets no SDL timer: init leaves SDL's
// timer subsystem stopped, whose thread in the classic SDL woke a thousand
// times a second, and SDL_Delay and SDL_GetTicks, which the loop and the
// clipboard use, still count.
TEST(LienzoDeathTest, InitLeavesNoTimerThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        init(248, 501);
        int hilos = 0;
        std::FILE *estado = std::fopen("/proc/self/status", "r");
        char linea[256];
        while (estado != nullptr && std::fgets(linea, sizeof linea, estado) != nullptr)
          std::sscanf(linea, "Threads: %d", &hilos);
        if (estado != nullptr) std::fclose(estado);
        Uint32 antes = SDL_GetTicks();
        SDL_Delay(30);
        Uint32 pasados = SDL_GetTicks() - antes;
        std::fprintf(stderr, "timer=%#x threads=%d counted=%s\n",
                     unsigned(SDL_WasInit(SDL_INIT_TIMER)), hilos,
                     pasados >= 30 && pasados < 3000 ? "yes" : "no");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "timer=0 threads=1 counted=yes\n");
}

// init, optionally load_files with a picture and the font, clean_up.
void abrirYCerrar(bool conArchivos) {
  init(248, 501);
  int cargado = -1;
  if (conArchivos) {
    char dibujo[] = "/tmp/lienzo-XXXXXX.bmp";
    int fd = mkstemps(dibujo, 4);
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_SaveBMP(s, dibujo);
    SDL_FreeSurface(s);
    char fuente[sizeof kDejaVu];
    std::memcpy(fuente, kDejaVu, sizeof kDejaVu);
    cargado = load_files(dibujo, dibujo, fuente);
    unlink(dibujo);
    close(fd);
  }
  const void *antes[] = {background, dots, font, font1, font2};
  clean_up();
  const void *despues[] = {background, dots, font, font1, font2};
  bool iguales = std::equal(std::begin(antes), std::end(antes), std::begin(despues));
  std::fprintf(stderr, "load_files=%d SDL=%#x TTF=%d pointers %s\n", cargado,
               unsigned(SDL_WasInit(SDL_INIT_EVERYTHING)), TTF_WasInit(),
               iguales ? "kept" : "changed");
  std::exit(0);
}

TEST(LienzoDeathTest, CleanUpShutsEverythingDownAndKeepsThePointers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(abrirYCerrar(true), testing::ExitedWithCode(0),
              "load_files=1 SDL=0 TTF=0 pointers kept\n");
  EXPECT_EXIT(abrirYCerrar(false), testing::ExitedWithCode(0),
              "load_files=-1 SDL=0 TTF=0 pointers kept\n");
}

}  // namespace
