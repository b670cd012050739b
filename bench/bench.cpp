// bench: what one frame and one key cost, measured on the program's own units
// (the calc_units library of the tests) in the real 248 x 501 display.
//
//   cd data && SDL_VIDEODRIVER=dummy ../build/x86-64/bench
//
// Repaint, a digit through keyFun and setDisplay are the calculator's paths;
// Carga_del_dibujo is the picture's decode at start;
// Fondo, TextoLCD and Flip are the three parts of a Repaint, so that the
// figures show what dominates it. The raster primitives are set beside
// SDL_FillRect filling the same pixels: the counter x_FillRect is how many
// times longer the primitive takes. Under SDL_VIDEODRIVER=x11 (with a
// DISPLAY) the Flip and everything that flips include the trip to the X
// server.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lienzo.h"
#include "main.h"
#include "objetos.h"

namespace {

// The program's own start, up to the loop, on the off-screen display unless
// another driver is named.
bool abrirCalculadora() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return Arrancar() == 0;
}

void Repaint_completo(benchmark::State &state) {
  for (auto _ : state) Repaint();
}
BENCHMARK(Repaint_completo);

// One digit as the loop hands it over: command, entry, LCD text, repaint. The
// entry starts anew before it is full, so every press changes the LCD.
void Digito_por_keyFun(benchmark::State &state) {
  FunC();
  for (auto _ : state) {
    if (caracteres > 9) caracteres = 0;
    keyFun(SDLK_7);
  }
  FunC();
}
BENCHMARK(Digito_por_keyFun);

// setDisplay formats the value and repaints; the values cover the three
// shapes of the text (whole, three decimals, negative fraction).
void SetDisplay(benchmark::State &state) {
  static const float valores[] = {3.0f, 2.5f, -0.005f, 123456789.0f};
  DISPLAY = valores[state.range(0)];
  for (auto _ : state) setDisplay();
  FunC();
}
BENCHMARK(SetDisplay)->DenseRange(0, 3);

// The picture's decode as load_image does it at start: the one start-up cost
// that the program's own data files decide.
void Carga_del_dibujo(benchmark::State &state) {
  for (auto _ : state) SDL_FreeSurface(IMG_Load("caltrq.png"));
}
BENCHMARK(Carga_del_dibujo);

// ---- The parts of one Repaint ----

void Fondo(benchmark::State &state) {
  for (auto _ : state) apply_surface(0, 0, background, screen);
}
BENCHMARK(Fondo);

void TextoLCD(benchmark::State &state) {
  for (auto _ : state) Redibujado();
}
BENCHMARK(TextoLCD);

void Flip(benchmark::State &state) {
  for (auto _ : state) SDL_Flip(screen);
}
BENCHMARK(Flip);

// ---- Raster primitives against SDL_FillRect of the same pixels ----

// Nanoseconds for one round of SDL_FillRect over the rectangles.
double nsFillRect(const std::vector<SDL_Rect> &rects, Uint32 color) {
  const int vueltas = 2000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < vueltas; ++i)
    for (SDL_Rect r : rects) SDL_FillRect(screen, &r, color);
  std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - t0;
  return t.count() / vueltas;
}

// Runs the primitive and sets x_FillRect: its time over that of filling the
// same pixels with SDL_FillRect.
template <typename Dibujo>
void contraFillRect(benchmark::State &state, Dibujo dibujo, const std::vector<SDL_Rect> &rects) {
  setcolor(133, 248, 73);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) dibujo();
  std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - t0;
  double propio = t.count() / static_cast<double>(state.iterations());
  double sdl = nsFillRect(rects, SDL_MapRGB(screen->format, 133, 248, 73));
  state.counters["x_FillRect"] = propio / sdl;
  state.counters["pixels"] = [&] {
    long n = 0;
    for (const SDL_Rect &r : rects) n += long{r.w} * r.h;
    return static_cast<double>(n);
  }();
}

SDL_Rect rect(int x, int y, int w, int h) {
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
}

void Linea_horizontal(benchmark::State &state) {
  contraFillRect(state, [] { line(0, 250, 247, 250); }, {rect(0, 250, 248, 1)});
}
BENCHMARK(Linea_horizontal);

void Linea_vertical(benchmark::State &state) {
  contraFillRect(state, [] { line(120, 0, 120, 500); }, {rect(120, 0, 1, 501)});
}
BENCHMARK(Linea_vertical);

// The window's diagonal sets one pixel a row: as many as a full-height column.
void Linea_diagonal(benchmark::State &state) {
  contraFillRect(state, [] { line(0, 0, 247, 500); }, {rect(120, 0, 1, 501)});
}
BENCHMARK(Linea_diagonal);

void Caja_ventana(benchmark::State &state) {
  contraFillRect(
      state, [] { box(0, 0, 247, 500); },
      {rect(0, 0, 248, 1), rect(247, 0, 1, 501), rect(0, 500, 248, 1), rect(0, 0, 1, 501)});
}
BENCHMARK(Caja_ventana);

// bar leaves its bottom row out: the window less its last row.
void Barra_ventana(benchmark::State &state) {
  contraFillRect(state, [] { bar(0, 0, 1000, 1000); }, {rect(0, 0, 248, 500)});
}
BENCHMARK(Barra_ventana);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!abrirCalculadora()) {
    std::fprintf(stderr, "bench: run it from data/ (caltrq.png, fontlcd.ttf)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
