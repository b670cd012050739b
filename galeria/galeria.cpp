// galeria: one widget of every class of the toolkit in a window, worked as an
// application would work them. A click is a left release over a widget (for
// the push button, one that was also pressed on it); it acts on the widget
// and prints the widget's Valor line. Escape or closing the window ends it.
//
// Start at main(). With GALERIA_GUION naming a file of lines "down x y",
// "up x y", "key sym" (sym as SDL's number, 27 for Escape) or "quit" (and
// "#" comments), those
// events are pushed into SDL's queue one per pass of the loop, so that a
// headless run goes through the same event path as a person's clicks.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "lienzo.h"
#include "objetos.h"

static char kFuente[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
static const int kAncho = 360, kAlto = 170;

static Boton *boton;
static CBoton *cboton;
static TextoE *textoE;
static TextoS *textoS;
static Chequeo *chequeo;
static SpinBox *spin;
static SpinBoxD *spinD;
static SpinBoxS *spinS;
static bool pulsado;  // the left button went down on `boton` and is still held

static char *C(const char *t) { return const_cast<char *>(t); }

static void crear() {
  boton = new Boton(20, 20, 100, 28, C("Boton"));
  cboton = new CBoton(140, 20, 100, 28, C("CBoton"));
  cboton->SetValue(false);
  chequeo = new Chequeo(260, 26, C("Chequeo"));
  textoE = new TextoE(20, 70, 200, 28, C("TextoE"));
  textoS = new TextoS(240, 74, C("TextoS"));
  spin = new SpinBox(20, 120, 90, 24, 0, 10, 1);
  spinD = new SpinBoxD(130, 120, 100, 24);
  for (const char *t : {"uno", "dos", "tres"}) spinD->Append(C(t));
  spinS = new SpinBoxS(250, 120, 100, 24);
  for (const char *t : {"rojo", "verde", "azul"}) spinS->Append(C(t));
}

// 1 steps up, 2 steps down: what an arrow click means to every spin box.
template <class Caja>
static char *pasoSpin(Caja *c, int x, int y) {
  if (c->get(x, y) == 1) c->Increm();
  if (c->get(x, y) == 2) c->Decrem();
  return c->Valor();
}

// One row per widget: whether a release at (x, y) is a click on it, and what
// the click does; the result is the widget's Valor line.
struct Pieza {
  bool (*toca)(int x, int y);
  char *(*clic)(int x, int y);
};

static const Pieza kPiezas[] = {
    {[](int x, int y) { return pulsado && boton->get(x, y); },
     [](int, int) { return boton->Valor(); }},
    {[](int x, int y) { return cboton->get(x, y); },
     [](int, int) {
       cboton->SetValue(!cboton->GetValue());
       return cboton->Valor();
     }},
    {[](int x, int y) { return chequeo->get(x, y); },
     [](int, int) {
       chequeo->set(!chequeo->value());
       return chequeo->Valor();
     }},
    {[](int x, int y) { return textoE->get(x, y); }, [](int, int) { return textoE->Valor(); }},
    {[](int x, int y) { return textoS->get(x, y); }, [](int, int) { return textoS->Valor(); }},
    {[](int x, int y) { return spin->get(x, y) != 0; },
     [](int x, int y) { return pasoSpin(spin, x, y); }},
    {[](int x, int y) { return spinD->get(x, y) != 0; },
     [](int x, int y) { return pasoSpin(spinD, x, y); }},
    {[](int x, int y) { return spinS->get(x, y) != 0; },
     [](int x, int y) { return pasoSpin(spinS, x, y); }},
};

static void soltar(int x, int y) {
  for (const Pieza &p : kPiezas) {
    if (p.toca(x, y)) {
      std::printf("%s\n", p.clic(x, y));
      std::fflush(stdout);
      break;
    }
  }
  pulsado = false;
}

static void redibujar() {
  setcolor(210, 225, 210);
  bar(0, 0, kAncho - 1, kAlto - 1);
  line(0, kAlto - 1, kAncho - 1, kAlto - 1);  // a bar leaves its bottom row
  boton->Dibujar(pulsado);
  cboton->Dibujar();
  chequeo->Dibujar();
  textoE->Dibujar();
  textoS->Dibujar();
  spin->Dibujar();
  spinD->Dibujar();
  spinS->Dibujar();
  SDL_Flip(screen);
}

// Returns true when the event ends the program.
static bool atender(const SDL_Event &e) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
      return e.key.keysym.sym == SDLK_ESCAPE;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pulsado = boton->get(e.button.x, e.button.y);
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) soltar(e.button.x, e.button.y);
      return false;
    default:
      return false;
  }
}

// ---- Scripted events ----

static SDL_Event raton(Uint8 tipo, Uint8 estado, int x, int y) {
  SDL_Event e = {};
  e.button.type = tipo;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = estado;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

// Pushes the event of the script's next line; false at its end.
static bool siguienteDelGuion(FILE *guion) {
  char orden[16];
  int a = 0, b = 0;
  char linea[128];
  if (std::fgets(linea, sizeof linea, guion) == nullptr) return false;
  int leidos = std::sscanf(linea, "%15s %d %d", orden, &a, &b);
  if (leidos < 1 || orden[0] == '#') return true;  // blank lines and comments
  SDL_Event e = {};
  if (std::strcmp(orden, "down") == 0 && leidos == 3) {
    e = raton(SDL_MOUSEBUTTONDOWN, SDL_PRESSED, a, b);
  } else if (std::strcmp(orden, "up") == 0 && leidos == 3) {
    e = raton(SDL_MOUSEBUTTONUP, SDL_RELEASED, a, b);
  } else if (std::strcmp(orden, "key") == 0 && leidos >= 2) {
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = static_cast<SDLKey>(a);
  } else if (std::strcmp(orden, "quit") == 0) {
    e.type = SDL_QUIT;
  } else {
    std::fprintf(stderr, "galeria: unknown script line: %s", linea);
    return true;
  }
  SDL_PushEvent(&e);
  return true;
}

int main() {
  SIZEfont = 16;
  SIZEfont1 = 14;
  SIZEfont2 = 12;
  if (!init(kAncho, kAlto)) return 1;
  SDL_WM_SetCaption("galeria", "galeria");
  if (!load_files(nullptr, nullptr, kFuente)) return 2;
  crear();

  FILE *guion = nullptr;
  if (const char *ruta = std::getenv("GALERIA_GUION")) {
    guion = std::fopen(ruta, "r");
    if (guion == nullptr) {
      std::fprintf(stderr, "galeria: cannot read %s\n", ruta);
      return 3;
    }
  }

  bool fin = false, sucio = true;
  while (!fin) {
    if (sucio) redibujar();
    sucio = false;
    SDL_Delay(10);
    if (guion != nullptr && !siguienteDelGuion(guion)) {
      std::fclose(guion);
      guion = nullptr;
    }
    SDL_Event e;
    while (!fin && SDL_PollEvent(&e)) {
      fin = atender(e);
      sucio = true;
    }
  }
  clean_up();
  return 0;
}
