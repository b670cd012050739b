// Key sequences through the calculator: keyFun, Eventos on a click position,
// and the loop's own handling of Escape, R and other mouse buttons, on the
// real keypad, LCD widgets and data files.
//
// After every key: the LCD line is exactly 15 characters ending in the last
// column; the engine's values stay in their domains; while the error latch
// is set, nothing but C changes the calculator (on only asks to stop); and C
// always brings back "              0" with everything cleared.
//
// Input language, one action a byte, so that seeds are readable:
//   0-9 . + -    the keys of the main keyboard
//   / * = E      the keypad's divide, multiply, Enter; = is Return
//   C D          Backspace, Delete
//   % s o c x    clicks on the percent, root, on, C and X keys
//   r            R (repaint);  \ and two bytes: any key symbol
//   0x00-0x1F    keypad symbols 256 + byte (its digits, point, operators...)
//   0x80-0xE3    a click on key (byte - 0x80) / 5, on its centre, an inner
//                corner or an edge, by (byte - 0x80) % 5
//   0xE4-0xEF    a left click at the next two 16-bit numbers (x, y)
//   0xF0-0xFF    a right or middle click there: repaints, runs nothing
// Other bytes go to keyFun as the key symbol they are.
#include <SDL/SDL.h>

#include <cmath>
#include <cstring>

#include "comun.h"
#include "lienzo.h"
#include "main.h"
#include "objetos.h"
#include "teclado_prueba.h"

namespace {

// The keys that the input language names, from the program's keypad table.
const Tecla &kOn = teclaDe("on"), &kC = teclaDe("C"), &kPor = teclaDe("X"), &kRaiz = teclaDe("sqr"),
            &kCiento = teclaDe("%");

bool sobre(const Tecla &t, int x, int y) {
  return t.x < x && x < t.x + kAnchoTecla && t.y < y && y < t.y + kAltoTecla;
}

struct Estado {
  float display, acumulador;
  char comando, ciento;
  bool error, punto;
  int escritos;
  char lcd[20], linea[20], error_texto[20];

  static Estado leer() {
    Estado e;
    e.display = DISPLAY;
    e.acumulador = ACUMULADOR;
    e.comando = Fcomando;
    e.ciento = Fciento;
    e.error = Ferror;
    e.punto = Fpunto;
    e.escritos = caracteres;
    std::memcpy(e.lcd, LCD, sizeof e.lcd);
    std::memcpy(e.linea, lcd0S->label, sizeof e.linea);
    std::memcpy(e.error_texto, lcd0->label, sizeof e.error_texto);
    return e;
  }
  // The values bit for bit: a NaN or a signed zero that changed is a change.
  bool operator==(const Estado &o) const {
    return std::memcmp(&display, &o.display, sizeof display) == 0 &&
           std::memcmp(&acumulador, &o.acumulador, sizeof acumulador) == 0 &&
           comando == o.comando && ciento == o.ciento && error == o.error && punto == o.punto &&
           escritos == o.escritos && std::memcmp(lcd, o.lcd, sizeof lcd) == 0 &&
           std::memcmp(linea, o.linea, sizeof linea) == 0 &&
           std::memcmp(error_texto, o.error_texto, sizeof error_texto) == 0;
  }
};

enum Accion { kTecla, kClic, kOtroBoton };

struct Paso {
  Accion accion;
  int simbolo;  // kTecla
  int x, y;     // kClic, kOtroBoton
};

Paso decodificar(Lector &in) {
  uint8_t b = in.byte();
  auto tecla = [](int s) { return Paso{kTecla, s, 0, 0}; };
  auto clicEn = [](const Tecla &t) { return Paso{kClic, 0, centroX(t), centroY(t)}; };
  if (b < 0x20) return tecla(256 + b);
  if (b >= 0xF0 || (b >= 0xE4 && b < 0xF0)) {
    int x = in.palabra(), y = in.palabra();
    return Paso{b >= 0xF0 ? kOtroBoton : kClic, 0, x, y};
  }
  if (b >= 0x80) {
    const Tecla &t = teclado[(b - 0x80) / 5];
    static const int dx[5] = {kAnchoTecla / 2, 0, 1, kAnchoTecla - 1, kAnchoTecla},
                     dy[5] = {kAltoTecla / 2, kAltoTecla / 2, 1, kAltoTecla - 1, kAltoTecla};
    return Paso{kClic, 0, t.x + dx[(b - 0x80) % 5], t.y + dy[(b - 0x80) % 5]};
  }
  switch (b) {
    case '/':
      return tecla(SDLK_KP_DIVIDE);
    case '*':
      return tecla(SDLK_KP_MULTIPLY);
    case '=':
      return tecla(SDLK_RETURN);
    case 'E':
      return tecla(SDLK_KP_ENTER);
    case 'C':
      return tecla(SDLK_BACKSPACE);
    case 'D':
      return tecla(SDLK_DELETE);
    case '%':
      return clicEn(kCiento);
    case 's':
      return clicEn(kRaiz);
    case 'o':
      return clicEn(kOn);
    case 'c':
      return clicEn(kC);
    case 'x':
      return clicEn(kPor);
    case '\\':
      return tecla(in.palabra());
    default:
      return tecla(b);
  }
}

bool esC(const Paso &p) {
  if (p.accion == kTecla) return p.simbolo == SDLK_BACKSPACE || p.simbolo == SDLK_DELETE;
  return p.accion == kClic && sobre(kC, p.x, p.y);
}

// What the loop does with the event (the handlers of pasada, without its
// 10 ms sleep): keyFun, then Escape stops and R repaints; a release stores
// the position, runs Eventos for the left button, and always repaints.
void ejecutar(const Paso &p) {
  if (p.accion == kTecla) {
    keyFun(p.simbolo);
    if (p.simbolo == SDLK_ESCAPE) Fquit = 1;
    if (p.simbolo == SDLK_r) Repaint();
    return;
  }
  mouse_x = p.x;
  mouse_y = p.y;
  if (p.accion == kClic) Eventos();
  Repaint();
}

void exigirLinea(const char *despues) {
  const char *l = lcd0S->label;
  exigir(std::strlen(l) == 15 && l[14] != ' ', "after %s the LCD line is \"%s\" (%zu characters)",
         despues, l, std::strlen(l));
}

void exigirDominios() {
  exigir(std::strchr("+-*/%", Fcomando) != nullptr, "Fcomando is %d", Fcomando);
  exigir(Fciento == 0 || std::strchr("+-*", Fciento) != nullptr, "Fciento is %d", Fciento);
  exigir(caracteres >= 0 && caracteres <= 11, "caracteres is %d", caracteres);
  exigir(caracteres == 0 || std::strlen(LCD) == static_cast<size_t>(caracteres),
         "the entry \"%s\" for %d characters", LCD, caracteres);
}

void exigirBorrado() {
  exigir(std::strcmp(lcd0S->label, "              0") == 0, "C shows \"%s\"", lcd0S->label);
  exigir(!Ferror && DISPLAY == 0 && ACUMULADOR == 0 && Fcomando == 0 && Fciento == 0 &&
             caracteres == 0 && !Fpunto,
         "C left Ferror %d DISPLAY %g ACUMULADOR %g Fcomando %d Fciento %d caracteres %d Fpunto %d",
         Ferror, static_cast<double>(DISPLAY), static_cast<double>(ACUMULADOR), Fcomando, Fciento,
         caracteres, Fpunto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos_, size_t largo) {
  static bool listo = [] {
    abrirPantalla();
    exigir(load_files(const_cast<char *>(datos("caltrq.png").c_str()), nullptr,
                      const_cast<char *>(datos("fontlcd.ttf").c_str())) != 0,
           "the data files do not load from %s", datos("").c_str());
    Creacion();
    return true;
  }();
  (void)listo;

  FunC();
  exigirBorrado();
  Lector in(datos_, largo);
  while (in.quedan()) {
    Paso p = decodificar(in);
    Estado antes = Estado::leer();
    ejecutar(p);
    Fquit = 0;  // on and Escape only ask the loop to stop
    const char *que = p.accion == kTecla ? "a key" : "a click";
    exigirLinea(que);
    exigirDominios();
    if (esC(p)) {
      exigirBorrado();
    } else if (antes.error) {
      exigir(Estado::leer() == antes, "%s (symbol %d, at %d,%d) changed the latched calculator",
             que, p.simbolo, p.x, p.y);
    }
  }
  return 0;
}
