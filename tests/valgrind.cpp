// A scripted session of the calculator for valgrind's memcheck: the program's
// own start (Arrancar: display, files, keypad, first paint), then bursts of
// keys and clicks through the loop's passes (sums, a division, a root, a
// percentage, the three error latches and their clearing, repaints, every key
// of the keypad), and the on key, which ends the loop and cleans up as main
// does.
// It checks the LCD line at the end of each computation, so that a session
// that silently did nothing fails too.
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eventos_prueba.h"
#include "lienzo.h"
#include "main.h"
#include "objetos.h"
#include "teclado_prueba.h"

namespace {

int errores = 0;

void empujar(SDL_Event e) {
  if (SDL_PushEvent(&e) != 0) {
    pasada();  // a full queue: let the loop take what is there
    SDL_PushEvent(&e);
  }
}

void tecla(SDLKey simbolo) { empujar(teclaPulsada(simbolo)); }

void clic(int x, int y, Uint8 cual = SDL_BUTTON_LEFT) {
  empujar(botonRaton(SDL_MOUSEBUTTONDOWN, x, y, cual));
  empujar(botonRaton(SDL_MOUSEBUTTONUP, x, y, cual));
}

void clicEn(const char *etiqueta) {
  const Tecla &t = teclaDe(etiqueta);
  clic(centroX(t), centroY(t));
}

// Types the keys of a text (digits . + - / * = and C), runs the loop and
// compares the LCD line with what it should show.
void calcular(const char *teclas, const char *esperado) {
  for (const char *c = teclas; *c != '\0'; ++c) {
    switch (*c) {
      case '/':
        tecla(SDLK_KP_DIVIDE);
        break;
      case '*':
        tecla(SDLK_KP_MULTIPLY);
        break;
      case '=':
        tecla(SDLK_RETURN);
        break;
      case 'C':
        tecla(SDLK_BACKSPACE);
        break;
      case 's':
        clicEn("sqr");
        break;
      case '%':
        clicEn("%");
        break;
      default:
        tecla(static_cast<SDLKey>(*c));
        break;
    }
  }
  pasada();
  std::string linea = lcd0S->label;
  std::string quiere = std::string(15 - std::strlen(esperado), ' ') + esperado;
  if (linea != quiere) {
    std::fprintf(stderr, "%s shows \"%s\", expected \"%s\"\n", teclas, linea.c_str(),
                 quiere.c_str());
    ++errores;
  }
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The program reads its files from its working directory.
  const char *dir = std::getenv("CALC_DATA_DIR");
  if (chdir(dir != nullptr ? dir : "data") != 0) {
    std::perror("valgrind: the data directory");
    return 2;
  }
  int fallo = Arrancar();
  if (fallo != 0) return fallo;

  calcular("1+2=", "3");
  calcular("C10/4=", "2.500");
  calcular("C2s", "1.414");
  calcular("C200+10%=", "220");
  calcular("C123456789012", "12345678901");
  calcular("C7/0=5+", "0");                     // latched: the LCD keeps what it showed
  calcular("C0-4=s9", "-4");                    // the root of a negative latches
  calcular("C99999999*99999999=", "99999999");  // too wide for the LCD: Overflow
  calcular("C", "0");
  for (int i = 0; i < 200; ++i) tecla(i % 2 ? SDLK_KP_PLUS : SDLK_1);
  calcular("=", "100");
  tecla(SDLK_r);
  clic(60, 300, SDL_BUTTON_RIGHT);
  clic(120, 180);  // the LCD: no key
  // Every key but on, in the keypad's order, then on.
  for (const Tecla &t : teclado)
    if (std::strcmp(t.etiqueta, "on") != 0) clicEn(t.etiqueta);
  clicEn("on");
  while (Fquit == 0) pasada();
  clean_up();
  return errores == 0 ? 0 : 4;
}
