// The data files: the calculator picture and the LCD font, read as the program
// reads them (load_image, TTF_OpenFont at the program's sizes), checked for
// what the program takes for granted: a whole-window picture with no
// transparent pixel, a key inside every hit-test rectangle, a readable LCD,
// and a fixed-width font that draws every character the program shows.
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "icono_ventana.h"
#include "main.h"
#include "pantalla.h"

namespace {

struct Caja {
  int x, y, w, h;
};

// The LCD glass of the picture, and where the program writes on it.
const Caja kVidrio = {5, 126, 238, 82};
const int kLcdX = 6, kLcdY = 168, kColumnas = 15;
const SDL_Color kVerdeLcd = {133, 248, 73, 0};
// The strip above the LCD line kept for an error text at 20 points.
const Caja kFranjaError = {10, 134, 228, 24};

// What the LCD can show: every character of these, in every font size.
const char *const kTextos[] = {"0123456789.-", "Infinite", "Error SQRT -",
                               "Overflow",     "TextoE1",  "TextoE1S"};

SDL_Color colorEn(SDL_Surface *s, int x, int y) {
  const Uint8 *p =
      static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  for (int i = 0; i < s->format->BytesPerPixel; ++i) v |= Uint32{p[i]} << (8 * i);
  SDL_Color c = {0, 0, 0, 0};
  SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
  return c;
}

int distancia(SDL_Color a, SDL_Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string texto(SDL_Color c) {
  char b[32];
  std::snprintf(b, sizeof b, "(%d, %d, %d)", c.r, c.g, c.b);
  return b;
}

// WCAG relative luminance and contrast ratio.
double luminancia(SDL_Color c) {
  auto lineal = [](Uint8 v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineal(c.r) + 0.7152 * lineal(c.g) + 0.0722 * lineal(c.b);
}

double contraste(SDL_Color a, SDL_Color b) {
  double la = luminancia(a), lb = luminancia(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Dibujo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    pantalla();
    imagen = load_image(const_cast<char *>(datos("caltrq.png").c_str()));
  }
  void SetUp() override { ASSERT_NE(imagen, nullptr) << datos("caltrq.png"); }
  static SDL_Surface *imagen;
};
SDL_Surface *Dibujo::imagen = nullptr;

TEST_F(Dibujo, CubreLaVentanaEntera) {
  EXPECT_EQ(imagen->w, 248);
  EXPECT_EQ(imagen->h, 501);
}

// Every repaint copies the picture over the last frame: a cyan pixel would be
// transparent and leave the old frame showing through.
TEST_F(Dibujo, NingunPixelEsCian) {
  int cian = 0;
  for (int y = 0; y < imagen->h; ++y)
    for (int x = 0; x < imagen->w; ++x)
      if (distancia(colorEn(imagen, x, y), {0, 255, 255, 0}) == 0) ++cian;
  EXPECT_EQ(cian, 0);
}

// A key is drawn up to the edge of the points that answer the mouse
// (x+1..x+39, y+1..y+23) and no further: the rectangle's own edge shows the
// body, the same colour all round, and the key differs from it.
TEST_F(Dibujo, CadaTeclaLlenaSuRectangulo) {
  for (const Tecla &t : teclado) {
    SCOPED_TRACE(t.etiqueta);
    const int x1 = t.x + kAnchoTecla, y1 = t.y + kAltoTecla;
    const SDL_Color cuerpo = colorEn(imagen, t.x, t.y + kAltoTecla / 2);
    int peor = 0, px = 0, py = 0;
    auto borde = [&](int x, int y) {
      int d = distancia(colorEn(imagen, x, y), cuerpo);
      if (d > peor) peor = d, px = x, py = y;
    };
    for (int x = t.x; x <= x1; ++x) borde(x, t.y), borde(x, y1);
    for (int y = t.y; y <= y1; ++y) borde(t.x, y), borde(x1, y);
    EXPECT_LE(peor, 6) << "the edge at (" << px << ", " << py << ") is "
                       << texto(colorEn(imagen, px, py)) << ", the body " << texto(cuerpo);
    const struct {
      int x, y, diferencia;
    } dentro[] = {
        {t.x + 1, t.y + 12, 30},  {t.x + 39, t.y + 12, 30}, {t.x + 20, t.y + 1, 30},
        {t.x + 20, t.y + 23, 30}, {t.x + 6, t.y + 6, 120},  {t.x + 34, t.y + 16, 120},
    };
    for (const auto &d : dentro)
      EXPECT_GE(distancia(colorEn(imagen, d.x, d.y), cuerpo), d.diferencia)
          << "at (" << d.x << ", " << d.y << ") " << texto(colorEn(imagen, d.x, d.y))
          << " against the body " << texto(cuerpo);
  }
}

// The box of the LCD line at 32 points: 15 columns from (6, 168).
Caja lineaLcd() {
  pantalla();
  Caja c = {kLcdX, kLcdY, 0, 0};
  TTF_Font *f = TTF_OpenFont(datos("fontlcd.ttf").c_str(), SIZEfont);
  if (!f) return c;
  TTF_SizeText(f, "-1234567890.123", &c.w, &c.h);
  TTF_CloseFont(f);
  return c;
}

// Behind the LCD line and the error strip the glass is dark enough for the
// light green text: a contrast of at least 7:1 at every pixel.
TEST_F(Dibujo, ElVidrioContrastaConElVerde) {
  const Caja linea = lineaLcd();
  ASSERT_GT(linea.w, 0);
  for (const Caja &r : {linea, kFranjaError}) {
    double peor = 100;
    int px = 0, py = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        double c = contraste(colorEn(imagen, x, y), kVerdeLcd);
        if (c < peor) peor = c, px = x, py = y;
      }
    EXPECT_GE(peor, 7.0) << "at (" << px << ", " << py << ") " << texto(colorEn(imagen, px, py));
  }
}

class Fuente : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    pantalla();
    fuente = TTF_OpenFont(datos("fontlcd.ttf").c_str(), GetParam());
    ASSERT_NE(fuente, nullptr) << datos("fontlcd.ttf") << " at " << GetParam() << " pt";
  }
  void TearDown() override {
    if (fuente) TTF_CloseFont(fuente);
  }

  int ancho(const char *s) {
    int w = -1, h = -1;
    EXPECT_EQ(TTF_SizeText(fuente, s, &w, &h), 0) << s;
    return w;
  }

  // Whether the solid rendering of s sets any pixel.
  bool entinta(const char *s) {
    SDL_Surface *img = TTF_RenderText_Solid(fuente, s, kVerdeLcd);
    if (!img) return false;
    bool algo = false;
    for (int y = 0; y < img->h && !algo; ++y)
      for (int x = 0; x < img->w && !algo; ++x)
        algo = static_cast<const Uint8 *>(img->pixels)[y * img->pitch + x] != 0;
    SDL_FreeSurface(img);
    return algo;
  }

  TTF_Font *fuente = nullptr;
};

// The LCD right-justifies its text in 15 columns: whatever the text holds, it
// must end at the same pixel, so the LCD characters share one advance and
// draw nothing past it.
TEST_P(Fuente, LasCifrasTienenUnSoloAvance) {
  const int columna = ancho(" ");
  ASSERT_GT(columna, 0);
  for (char c : std::string("0123456789.-")) {
    const char s[] = {c, 0};
    EXPECT_EQ(ancho(s), columna) << "'" << c << "'";
  }
  const char *const lineas[] = {"0", "-0.500", "12345678901", "2500000000", "-2.500", "."};
  for (const char *linea : lineas) {
    char justificado[16];
    std::snprintf(justificado, sizeof justificado, "%15s", linea);
    EXPECT_EQ(ancho(justificado), kColumnas * columna) << "'" << justificado << "'";
  }
}

TEST_P(Fuente, DibujaCadaCaracterDelPrograma) {
  std::string todos;
  for (const char *t : kTextos) todos += t;
  for (int c = 0x21; c < 0x7F; ++c) todos += char(c);
  for (char c : todos) {
    if (c == ' ') continue;
    const char s[] = {c, 0};
    EXPECT_TRUE(entinta(s)) << "'" << c << "' draws nothing";
  }
  // A character the font lacks draws a blank column, never a box.
  EXPECT_FALSE(entinta("\xe9\xf1"));
}

INSTANTIATE_TEST_SUITE_P(TamanosDelPrograma, Fuente,
                         testing::Values(SIZEfont, SIZEfont1, SIZEfont2),
                         [](const testing::TestParamInfo<int> &i) {
                           return std::to_string(i.param) + "pt";
                         });

// At 32 points the 15 columns drawn from (6, 168) lie on the glass, and so
// inside the window.
TEST(Lcd, QuinceColumnasCabenEnElVidrio) {
  const Caja linea = lineaLcd();
  ASSERT_GT(linea.w, 0);
  EXPECT_GE(linea.x, kVidrio.x);
  EXPECT_LE(linea.x + linea.w, kVidrio.x + kVidrio.w);
  EXPECT_GE(linea.y, kVidrio.y);
  EXPECT_LE(linea.y + linea.h, kVidrio.y + kVidrio.h);
  EXPECT_LE(kVidrio.x + kVidrio.w, 248);
}

// The desktop icons (desktop/calculadora-N.png): each a square of its size
// whose shape, its pixels at least half opaque, spans three quarters of the
// square's width and height or more, on a transparent ground that a panel of
// any colour shows through.
const int kTamanosIcono[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::string icono(int lado) {
  return datos(("../desktop/calculadora-" + std::to_string(lado) + ".png").c_str());
}

// A pixel of a 32-bit image as 0xAARRGGBB, whatever the image's own layout;
// a transparent pixel as 0, its colour showing nowhere.
Uint32 argb(SDL_Surface *s, int x, int y) {
  const Uint32 v = static_cast<const Uint32 *>(s->pixels)[y * s->pitch / 4 + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return a == 0 ? 0 : Uint32{a} << 24 | Uint32{r} << 16 | Uint32{g} << 8 | b;
}

TEST(Icono, CadaTamanoLlenaTresCuartosDeSuCuadrado) {
  pantalla();
  for (int lado : kTamanosIcono) {
    SCOPED_TRACE(icono(lado));
    SDL_Surface *imagen = IMG_Load(icono(lado).c_str());
    ASSERT_NE(imagen, nullptr) << IMG_GetError();
    EXPECT_EQ(imagen->w, lado);
    EXPECT_EQ(imagen->h, lado);
    ASSERT_EQ(imagen->format->BytesPerPixel, 4);
    ASSERT_NE(imagen->format->Amask, 0u) << "no transparency";
    int x0 = lado, y0 = lado, x1 = -1, y1 = -1;
    for (int y = 0; y < lado; ++y)
      for (int x = 0; x < lado; ++x)
        if (argb(imagen, x, y) >> 24 >= 128) {
          x0 = std::min(x0, x), y0 = std::min(y0, y);
          x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    EXPECT_GE(4 * (x1 - x0 + 1), 3 * lado) << "the shape spans x " << x0 << " to " << x1;
    EXPECT_GE(4 * (y1 - y0 + 1), 3 * lado) << "the shape spans y " << y0 << " to " << y1;
    EXPECT_EQ(argb(imagen, 0, 0), 0u) << "the left-top corner is not transparent";
    EXPECT_EQ(argb(imagen, lado - 1, lado - 1), 0u) << "the right-bottom corner is not transparent";
    SDL_FreeSurface(imagen);
  }
}

// The window's own icon, filled from its table at start, is the 32 px
// desktop icon pixel for pixel.
TEST(Icono, LaVentanaLlevaElDeTreintaYDosPixeles) {
  pantalla();
  SDL_Surface *png = IMG_Load(icono(kLadoIcono).c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface *ventana = ImagenDeRectangulos(kLadoIcono, kLadoIcono, kIconoVentana,
                                             sizeof kIconoVentana / sizeof kIconoVentana[0]);
  ASSERT_NE(ventana, nullptr);
  int distintos = 0;
  for (int y = 0; y < kLadoIcono; ++y)
    for (int x = 0; x < kLadoIcono; ++x)
      if (argb(ventana, x, y) != argb(png, x, y) && ++distintos <= 5)
        ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << argb(ventana, x, y)
                      << ", the desktop icon has " << argb(png, x, y);
  EXPECT_EQ(distintos, 0);
  SDL_FreeSurface(ventana);
  SDL_FreeSurface(png);
}

}  // namespace
