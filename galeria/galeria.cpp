// galeria: one widget of every class of the toolkit in a window, and a layout
// editor on top of them whose printed layout is C++ that recreates it.
//
// The left button works the widgets as an application would: a click is a
// left release over a widget (for a push button, one that was also pressed on
// it); it acts on the widget and prints the widget's Valor line. The right
// button drags the widget under the pointer; keys 1 to 8 add a widget at the
// pointer, Delete or Backspace removes the one under it, P prints the layout
// (one Valor line per widget, in the order made, then an empty line), and
// Escape or closing the window prints it once more and ends.
//
// Start at main(). With GALERIA_GUION naming a script (see kUso), its lines
// are turned into SDL events and pushed into the queue one per pass of the
// loop, so that a headless run goes through the same event path as a person.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "lienzo.h"
#include "objetos.h"

static char kFuente[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
static const int kAncho = 520, kAlto = 330;

static const char kUso[] =
    "usage: galeria [--help]\n"
    "\n"
    "A window with one widget of each class of the toolkit, and a layout editor:\n"
    "  left button         works the widget (a click prints its Valor line)\n"
    "  right button drag   moves the widget under the pointer\n"
    "  1 ... 8             adds a widget at the pointer: 1 Boton, 2 CBoton,\n"
    "                      3 TextoE, 4 TextoS, 5 Chequeo, 6 SpinBox,\n"
    "                      7 SpinBoxD, 8 SpinBoxS\n"
    "  Delete, Backspace   removes the widget under the pointer\n"
    "  P                   prints the layout: one Valor line per widget, in the\n"
    "                      order made, then an empty line\n"
    "  Escape, close       prints the layout once more and ends\n"
    "\n"
    "GALERIA_GUION=FILE runs a script of events instead of a person, one line a\n"
    "pass: \"down X Y [BUTTON]\", \"up X Y [BUTTON]\" (1 left, 3 right; 1 if\n"
    "left out), \"move X Y\", \"key SYM\" (SDL's number, 27 Escape, 127 Delete),\n"
    "\"type C\" (the key of the character C), \"shot FILE.bmp\" (the window as\n"
    "drawn so far), \"cover W H\" (the window's left-top W x H blacked out, as a\n"
    "window laid over it leaves it), \"expose\" (the exposure after it), \"quit\";\n"
    "blank lines and lines from \"#\" on are skipped.\n"
    "\n"
    "Exit status: 0 at the end, 1 no display, 2 no font, 3 unreadable script,\n"
    "4 bad arguments.\n";

static const char kAyuda[] = "right drag: move   1-8: add   Del: remove   P: print   Esc: end";

// A literal as the char * that the toolkit's labels and list items take; none
// of them writes to it.
static char *comoEtiqueta(const char *t) { return const_cast<char *>(t); }

// ---- The classes, as the editor sees them ----
//
// The toolkit has no virtual functions, so the editor holds each widget as an
// untyped pointer beside the row of this table that knows its class.

struct Caja {
  int x1, y1, x2, y2;
};

// The rectangle that the right button grabs: the widget as drawn, which for
// a spin box is more than the arrows that its `get` answers for.
template <class W>
static Caja caja(W *w) {
  return {w->x1, w->y1, w->x2, w->y2};
}

static int anchoDeTexto(const char *t) {
  int ancho = 0, alto = 0;
  return TTF_SizeText(font, t, &ancho, &alto) == 0 ? ancho : 0;
}

static Caja caja(TextoS *t) {  // no far corner: its text, at least the 24 x 24 it answers on
  int ancho = anchoDeTexto(t->label);
  return {t->x1, t->y1, t->x1 + (ancho > 24 ? ancho : 24), t->y1 + 24};
}

static Caja caja(Chequeo *c) {  // the box and its label beside it
  return {c->x1, c->y1, c->x2 + 4 + anchoDeTexto(c->label), c->y2};
}

template <class W>
static W *de(void *w) {
  return static_cast<W *>(w);
}

// 1 steps up, 2 steps down: what an arrow click means to every spin box.
template <class W>
static char *pasoSpin(void *w, int x, int y) {
  W *c = de<W>(w);
  if (c->get(x, y) == 1) c->Increm();
  if (c->get(x, y) == 2) c->Decrem();
  return c->Valor();
}

// The list boxes get fixed texts: SpinBoxS keeps the pointers, which stay valid.
template <class W>
static W *conLista(W *s, std::initializer_list<const char *> items) {
  for (const char *t : items) s->Append(comoEtiqueta(t));
  return s;
}

struct Clase {
  const char *nombre;
  void *(*crear)(int x, int y, char *etiqueta);  // with the class's short constructor
  void (*dibujar)(void *w, bool pulsado);
  char *(*clic)(void *w, int x, int y);  // what a left click does; the Valor line
  bool (*toca)(void *w, int x, int y);
  Caja (*rectangulo)(void *w);
  char *(*valor)(void *w);
  void (*mover)(void *w, int x, int y);
  int (*x)(void *w);
  int (*y)(void *w);
};

template <class W>
static bool toca(void *w, int x, int y) {
  return de<W>(w)->get(x, y) != 0;
}
template <class W>
static Caja rectangulo(void *w) {
  return caja(de<W>(w));
}
template <class W>
static char *valor(void *w) {
  return de<W>(w)->Valor();
}
template <class W>
static void mover(void *w, int x, int y) {
  de<W>(w)->Move(x, y);
}
template <class W>
static int izquierda(void *w) {
  return de<W>(w)->ValorX();
}
template <class W>
static int arriba(void *w) {
  return de<W>(w)->ValorY();
}
template <class W>
static void dibujar(void *w, bool) {
  de<W>(w)->Dibujar();
}
template <class W>
static char *soloValor(void *w, int, int) {  // a click that changes nothing
  return de<W>(w)->Valor();
}

#define COMUNES(W) toca<W>, rectangulo<W>, valor<W>, mover<W>, izquierda<W>, arriba<W>

// In the order of the keys 1 to 8.
static const Clase kClases[] = {
    {"Boton", [](int x, int y, char *e) -> void * { return new Boton(x, y, e); },
     [](void *w, bool pulsado) { de<Boton>(w)->Dibujar(pulsado); }, soloValor<Boton>,
     COMUNES(Boton)},
    {"CBoton",
     [](int x, int y, char *e) -> void * {
       CBoton *b = new CBoton(x, y, e);
       b->SetValue(false);
       return b;
     },
     dibujar<CBoton>,
     [](void *w, int, int) {
       CBoton *b = de<CBoton>(w);
       b->SetValue(!b->GetValue());
       return b->Valor();
     },
     COMUNES(CBoton)},
    {"TextoE", [](int x, int y, char *e) -> void * { return new TextoE(x, y, e); }, dibujar<TextoE>,
     soloValor<TextoE>, COMUNES(TextoE)},
    {"TextoS", [](int x, int y, char *e) -> void * { return new TextoS(x, y, e); }, dibujar<TextoS>,
     soloValor<TextoS>, COMUNES(TextoS)},
    {"Chequeo", [](int x, int y, char *e) -> void * { return new Chequeo(x, y, e); },
     dibujar<Chequeo>,
     [](void *w, int, int) {
       Chequeo *c = de<Chequeo>(w);
       c->set(!c->value());
       return c->Valor();
     },
     COMUNES(Chequeo)},
    {"SpinBox", [](int x, int y, char *) -> void * { return new SpinBox(x, y); }, dibujar<SpinBox>,
     pasoSpin<SpinBox>, COMUNES(SpinBox)},
    {"SpinBoxD",
     [](int x, int y, char *) -> void * {
       return conLista(new SpinBoxD(x, y), {"uno", "dos", "tres"});
     },
     dibujar<SpinBoxD>, pasoSpin<SpinBoxD>, COMUNES(SpinBoxD)},
    {"SpinBoxS",
     [](int x, int y, char *) -> void * {
       return conLista(new SpinBoxS(x, y), {"rojo", "verde", "azul"});
     },
     dibujar<SpinBoxS>, pasoSpin<SpinBoxS>, COMUNES(SpinBoxS)},
};
static const int kNumClases = sizeof kClases / sizeof kClases[0];

// ---- The layout ----
//
// Widgets are never destroyed: a removed one stays in the list, unseen.

struct Pieza {
  const Clase *clase;
  void *widget;
  bool quitada;
};

static const int kMaxPiezas = 256;
static Pieza piezas[kMaxPiezas];
static int numPiezas;
static int hechas[kNumClases];  // per class, for the default labels

static void anadir(int clase, void *widget) {
  if (numPiezas == kMaxPiezas) return;
  piezas[numPiezas] = {&kClases[clase], widget, false};
  hechas[clase]++;
  numPiezas++;
}

// A new widget of the class at (x, y), labelled with its class's name and,
// from the second of a class on, its number.
static void anadirNueva(int clase, int x, int y) {
  if (numPiezas == kMaxPiezas) {
    std::fprintf(stderr, "galeria: the layout is full (%d widgets)\n", kMaxPiezas);
    return;
  }
  char etiqueta[20];
  if (hechas[clase] == 0) {
    std::snprintf(etiqueta, sizeof etiqueta, "%s", kClases[clase].nombre);
  } else {
    std::snprintf(etiqueta, sizeof etiqueta, "%s%d", kClases[clase].nombre, hechas[clase] + 1);
  }
  anadir(clase, kClases[clase].crear(x, y, etiqueta));
}

// The gallery as it opens, one widget of each class; the spin boxes and the
// buttons in sizes of their own, which their Valor lines carry or not.
static void crear() {
  anadir(0, new Boton(20, 20, 100, 28, comoEtiqueta("Boton")));
  CBoton *cboton = new CBoton(140, 20, 100, 28, comoEtiqueta("CBoton"));
  cboton->SetValue(false);
  anadir(1, cboton);
  anadir(2, new TextoE(20, 70, 200, 28, comoEtiqueta("TextoE")));
  anadir(3, new TextoS(240, 74, comoEtiqueta("TextoS")));
  anadir(4, new Chequeo(260, 26, comoEtiqueta("Chequeo")));
  anadir(5, new SpinBox(20, 120, 90, 24, 0, 10, 1));
  anadir(6, conLista(new SpinBoxD(130, 120, 100, 24), {"uno", "dos", "tres"}));
  anadir(7, conLista(new SpinBoxS(250, 120, 100, 24), {"rojo", "verde", "azul"}));
}

static void imprimirLayout() {
  for (int i = 0; i < numPiezas; i++) {
    if (!piezas[i].quitada) std::printf("%s\n", piezas[i].clase->valor(piezas[i].widget));
  }
  std::printf("\n");
  std::fflush(stdout);
}

// The topmost (last made) widget that is shown and answers the test.
static Pieza *encima(bool (*prueba)(const Pieza &p, int x, int y), int x, int y) {
  for (int i = numPiezas - 1; i >= 0; i--) {
    if (!piezas[i].quitada && prueba(piezas[i], x, y)) return &piezas[i];
  }
  return nullptr;
}

static bool respondeA(const Pieza &p, int x, int y) { return p.clase->toca(p.widget, x, y); }

static bool cubre(const Pieza &p, int x, int y) {
  Caja c = p.clase->rectangulo(p.widget);
  return c.x1 <= x && x <= c.x2 && c.y1 <= y && y <= c.y2;
}

// ---- Events ----

static Pieza *pulsada;          // the push button that the left button went down on
static Pieza *arrastrada;       // the widget that the right button is dragging
static int agarreX, agarreY;    // the pointer's offset from its left-top corner
static int punteroX, punteroY;  // where the pointer was last seen

static void soltarIzquierdo(int x, int y) {
  Pieza *p = encima(respondeA, x, y);
  if (p != nullptr && (p->clase != &kClases[0] || p == pulsada)) {
    std::printf("%s\n", p->clase->clic(p->widget, x, y));
    std::fflush(stdout);
  }
  pulsada = nullptr;
}

static void arrastrar(int x, int y) {
  if (arrastrada != nullptr) arrastrada->clase->mover(arrastrada->widget, x - agarreX, y - agarreY);
}

static void pulsar(Uint8 boton, int x, int y) {
  if (boton == SDL_BUTTON_LEFT) {
    Pieza *p = encima(respondeA, x, y);
    pulsada = p != nullptr && p->clase == &kClases[0] ? p : nullptr;
  } else if (boton == SDL_BUTTON_RIGHT) {
    arrastrada = encima(cubre, x, y);
    if (arrastrada != nullptr) {
      agarreX = x - arrastrada->clase->x(arrastrada->widget);
      agarreY = y - arrastrada->clase->y(arrastrada->widget);
    }
  }
}

static void soltar(Uint8 boton, int x, int y) {
  if (boton == SDL_BUTTON_LEFT) {
    soltarIzquierdo(x, y);
  } else if (boton == SDL_BUTTON_RIGHT) {
    arrastrar(x, y);
    arrastrada = nullptr;
  }
}

static bool tecla(SDLKey sym) {
  if (sym >= SDLK_1 && sym < SDLK_1 + kNumClases) {
    anadirNueva(sym - SDLK_1, punteroX, punteroY);
  } else if (sym >= SDLK_KP1 && sym < SDLK_KP1 + kNumClases) {
    anadirNueva(sym - SDLK_KP1, punteroX, punteroY);
  } else if (sym == SDLK_DELETE || sym == SDLK_BACKSPACE) {
    Pieza *p = encima(cubre, punteroX, punteroY);
    if (p != nullptr && p != arrastrada) p->quitada = true;
  } else if (sym == SDLK_p) {
    imprimirLayout();
  } else {
    return sym == SDLK_ESCAPE;
  }
  return false;
}

static void redibujar() {
  setcolor(210, 225, 210);
  bar(0, 0, kAncho - 1, kAlto - 1);
  line(0, kAlto - 1, kAncho - 1, kAlto - 1);  // a bar leaves its bottom row
  setcolor(160, 180, 160);
  line(0, kAlto - 22, kAncho - 1, kAlto - 22);
  for (int i = 0; i < numPiezas; i++) {
    const Pieza &p = piezas[i];
    if (!p.quitada) p.clase->dibujar(p.widget, &p == pulsada);
  }
  PintarTexto(6, kAlto - 19, kAyuda, font2, textColor);
  SDL_Flip(screen);
}

// Returns true when the event ends the program; *cambio tells whether the
// window needs drawing anew.
static bool atender(const SDL_Event &e, bool *cambio) {
  *cambio = true;
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
      return tecla(e.key.keysym.sym);
    case SDL_MOUSEMOTION:
      punteroX = e.motion.x;
      punteroY = e.motion.y;
      arrastrar(punteroX, punteroY);
      *cambio = arrastrada != nullptr;
      return false;
    case SDL_MOUSEBUTTONDOWN:
      punteroX = e.button.x;
      punteroY = e.button.y;
      pulsar(e.button.button, punteroX, punteroY);
      return false;
    case SDL_MOUSEBUTTONUP:
      punteroX = e.button.x;
      punteroY = e.button.y;
      soltar(e.button.button, punteroX, punteroY);
      return false;
    case SDL_VIDEOEXPOSE:
      // This SDL keeps no copy of the window on screen: what another window
      // covered is gone until it is drawn again, as the calculator does.
      return false;
    default:
      *cambio = false;
      return false;
  }
}

// ---- Scripted events ----

static SDL_Event raton(Uint8 tipo, Uint8 boton, Uint8 estado, int x, int y) {
  SDL_Event e = {};
  e.button.type = tipo;
  e.button.button = boton;
  e.button.state = estado;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

static SDL_Event pulsacion(int sym) {
  SDL_Event e = {};
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  return e;
}

// Acts on the script's next line: pushes its event, or takes the shot; false
// at the script's end.
static bool siguienteDelGuion(FILE *guion) {
  char linea[256];
  if (std::fgets(linea, sizeof linea, guion) == nullptr) return false;
  char orden[16], texto[200];
  int a = 0, b = 0, c = SDL_BUTTON_LEFT;
  int leidos = std::sscanf(linea, "%15s %d %d %d", orden, &a, &b, &c);
  if (leidos < 1 || orden[0] == '#') return true;  // blank lines and comments
  bool conTexto = std::sscanf(linea, "%*15s %199s", texto) == 1;
  SDL_Event e = {};
  if (std::strcmp(orden, "down") == 0 && leidos >= 3) {
    e = raton(SDL_MOUSEBUTTONDOWN, static_cast<Uint8>(c), SDL_PRESSED, a, b);
  } else if (std::strcmp(orden, "up") == 0 && leidos >= 3) {
    e = raton(SDL_MOUSEBUTTONUP, static_cast<Uint8>(c), SDL_RELEASED, a, b);
  } else if (std::strcmp(orden, "move") == 0 && leidos == 3) {
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(a);
    e.motion.y = static_cast<Uint16>(b);
  } else if (std::strcmp(orden, "key") == 0 && leidos >= 2) {
    e = pulsacion(a);
  } else if (std::strcmp(orden, "type") == 0 && conTexto && texto[1] == '\0') {
    e = pulsacion(static_cast<unsigned char>(texto[0]));
  } else if (std::strcmp(orden, "shot") == 0 && conTexto) {
    if (SDL_SaveBMP(screen, texto) != 0) std::fprintf(stderr, "galeria: cannot write %s\n", texto);
    return true;
  } else if (std::strcmp(orden, "cover") == 0 && leidos == 3) {
    // What a window laid over this one leaves of it: a black corner.
    SDL_Rect r = {0, 0, static_cast<Uint16>(a), static_cast<Uint16>(b)};
    SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, 0, 0, 0));
    return true;
  } else if (std::strcmp(orden, "expose") == 0) {
    e.type = SDL_VIDEOEXPOSE;
  } else if (std::strcmp(orden, "quit") == 0) {
    e.type = SDL_QUIT;
  } else {
    std::fprintf(stderr, "galeria: unknown script line: %s", linea);
    return true;
  }
  SDL_PushEvent(&e);
  return true;
}

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUso, stdout);
    return 0;
  }
  if (argc > 1) {
    std::fputs(kUso, stderr);
    return 4;
  }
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
      bool cambio = false;
      fin = atender(e, &cambio);
      sucio = sucio || cambio;
    }
  }
  imprimirLayout();
  if (guion != nullptr) std::fclose(guion);
  clean_up();
  return 0;
}
