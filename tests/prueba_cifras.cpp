// The LCD font's figures as the program shows them: SDL_ttf's solid renderer
// at 32 points. The segments come from segmentos_lcd.h, which the font's
// generator writes with the font, so a rounding or outline fault in the font
// shows here as a pixel lit outside its segments or a segment pixel left dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pantalla.h"
#include "segmentos_lcd.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y as segmentos_lcd.h counts them
using Pixeles = std::set<Pixel>;

const SegmentoLcd *segmento(char nombre) {
  for (const SegmentoLcd &s : kSegmentosLcd)
    if (s.nombre == nombre) return &s;
  return nullptr;
}

Pixeles pixelesDe(const SegmentoLcd &s) {
  Pixeles p;
  for (int i = 0; i < s.partes; ++i) {
    const RectanguloLcd &r = s.rectangulos[i];
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) p.insert({x, y});
  }
  return p;
}

Pixeles pixelesDe(const FiguraLcd &f) {
  Pixeles p;
  for (const char *n = f.segmentos; *n; ++n) {
    const SegmentoLcd *s = segmento(*n);
    if (s) p.merge(pixelesDe(*s));
  }
  return p;
}

// Whether the pixels of each line along x (or along y) form one run.
bool sinCortes(const Pixeles &p, bool porFilas) {
  std::vector<std::pair<int, int>> lineas;  // (line, position along it), sorted
  for (auto [x, y] : p) lineas.push_back(porFilas ? std::pair{y, x} : std::pair{x, y});
  std::sort(lineas.begin(), lineas.end());
  for (size_t i = 1; i < lineas.size(); ++i)
    if (lineas[i].first == lineas[i - 1].first && lineas[i].second != lineas[i - 1].second + 1)
      return false;
  return true;
}

TEST(Segmentos, CadaUnoEsUnaFiguraLimpiaDeTresPixelesDeGrueso) {
  for (const SegmentoLcd &s : kSegmentosLcd) {
    SCOPED_TRACE(std::string("segment ") + s.nombre);
    const Pixeles p = pixelesDe(s);
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(sinCortes(p, true)) << "a row of it is broken";
    EXPECT_TRUE(sinCortes(p, false)) << "a column of it is broken";
    int x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
    for (auto [x, y] : p)
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_GE(std::min(x1 - x0, y1 - y0) + 1, 3) << "thinner than 3 pixels";
    // Inside its column, and under the ascent so that SDL_ttf keeps all of it.
    EXPECT_GE(x0, 0);
    EXPECT_LT(x1, kAvanceLcd);
    EXPECT_GE(y0, 0);
    EXPECT_LT(y1, kPuntosLcd);
  }
}

// No two segments of a figure touch, not even corner to corner: an 8 shows
// seven separate segments.
TEST(Segmentos, DosSegmentosDeUnaCifraNuncaSeTocan) {
  for (const FiguraLcd &f : kFigurasLcd) {
    const std::string s = f.segmentos;
    for (size_t i = 0; i < s.size(); ++i)
      for (size_t j = i + 1; j < s.size(); ++j) {
        ASSERT_NE(segmento(s[i]), nullptr) << s[i];
        ASSERT_NE(segmento(s[j]), nullptr) << s[j];
        int cerca = 1000;
        for (auto [xa, ya] : pixelesDe(*segmento(s[i])))
          for (auto [xb, yb] : pixelesDe(*segmento(s[j])))
            cerca = std::min(cerca, std::max(std::abs(xa - xb), std::abs(ya - yb)));
        EXPECT_GE(cerca, 2) << "'" << f.caracter << "': " << s[i] << " touches " << s[j];
      }
  }
}

// Every figure is lit differently from every other.
TEST(Segmentos, CadaCifraSeDistingue) {
  for (const FiguraLcd &a : kFigurasLcd)
    for (const FiguraLcd &b : kFigurasLcd)
      if (a.caracter != b.caracter) {
        EXPECT_NE(pixelesDe(a), pixelesDe(b))
            << "'" << a.caracter << "' and '" << b.caracter << "'";
      }
}

// The whole LCD alphabet in one line, as the program renders the LCD: each
// character's column lit exactly on its segments.
TEST(Cifras, EncendidasEnSusSegmentosYNadaMas) {
  pantalla();
  TTF_Font *fuente = TTF_OpenFont(datos("fontlcd.ttf").c_str(), SIZEfont);
  ASSERT_NE(fuente, nullptr) << datos("fontlcd.ttf");
  ASSERT_EQ(SIZEfont, kPuntosLcd);
  std::string linea;
  for (const FiguraLcd &f : kFigurasLcd) linea += f.caracter;
  SDL_Surface *img = TTF_RenderText_Solid(fuente, linea.c_str(), SDL_Color{133, 248, 73, 0});
  ASSERT_NE(img, nullptr);
  const int base = TTF_FontAscent(fuente);  // the row under the baseline
  EXPECT_EQ(img->w, kAvanceLcd * static_cast<int>(linea.size()));

  for (size_t i = 0; i < linea.size(); ++i) {
    SCOPED_TRACE(std::string("'") + linea[i] + "'");
    const Pixeles esperados = pixelesDe(kFigurasLcd[i]);
    int apagados = 0, sobrantes = 0;
    std::string ejemplo;
    for (int fila = 0; fila < img->h; ++fila)
      for (int x = 0; x < kAvanceLcd; ++x) {
        const int columna = static_cast<int>(i) * kAvanceLcd + x;
        const bool encendido =
            static_cast<const Uint8 *>(img->pixels)[fila * img->pitch + columna] != 0;
        const bool esperado = esperados.count({x, base - 1 - fila}) != 0;
        if (encendido == esperado) continue;
        (esperado ? apagados : sobrantes)++;
        if (ejemplo.empty())
          ejemplo =
              " first at (" + std::to_string(x) + ", " + std::to_string(base - 1 - fila) + ")";
      }
    EXPECT_EQ(apagados, 0) << "segment pixels left dark;" << ejemplo;
    EXPECT_EQ(sobrantes, 0) << "pixels lit outside the segments;" << ejemplo;
  }
  SDL_FreeSurface(img);
  TTF_CloseFont(fuente);
}

}  // namespace
