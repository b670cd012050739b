// Every operation of every widget class with arbitrary numbers, labels of
// any bytes and any length, and list contents, drawing onto a small display
// surface fenced with guard bytes.
//
// After every operation: no byte outside the surface's pixels has changed,
// every label and list slot is terminated within its 20 characters, Valor
// returns cadena with a line that ends inside its 100 characters, ValorS
// returns the widget's own label, Move puts the corner where it was asked,
// and the spin boxes' steps keep to their limits and their lists.
//
// Input: the surface (width, height, bytes per pixel, words of row padding), one
// widget of each class, then operations, a byte each picking the class and
// the operation, followed by the operation's arguments.
#include "objetos.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "comun.h"
#include "lienzo.h"

namespace {

// Texts handed to SpinBoxS stay the caller's: they live for the whole input.
std::deque<std::string> *textos;

char *texto(Lector &in) {
  textos->push_back(in.texto());
  return &textos->back()[0];
}

float flotante(Lector &in) {
  uint32_t bits = in.palabra();
  bits |= static_cast<uint32_t>(in.palabra()) << 16;
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void exigirLabel(const char *label, const char *clase) {
  exigir(strnlen(label, 20) < 20, "%s label not terminated within 20 characters", clase);
}

void exigirValor(const char *linea, const char *clase) {
  exigir(linea == cadena, "%s::Valor returned another buffer than cadena", clase);
  exigir(strnlen(cadena, sizeof cadena) < sizeof cadena, "%s::Valor filled cadena unterminated",
         clase);
  std::string inicio = std::string("new ") + clase + "(";
  exigir(std::strncmp(cadena, inicio.c_str(), inicio.size()) == 0, "%s::Valor wrote \"%s\"", clase,
         cadena);
}

template <class W>
void exigirMovido(W &w, int x, int y, const char *clase) {
  exigir(w.ValorX() == x && w.ValorY() == y, "%s::Move(%d, %d) left it at (%d, %d)", clase, x, y,
         w.ValorX(), w.ValorY());
}

// Move to a position read from the input, and check it landed there.
template <class W>
void moverA(W &w, Lector &in, const char *clase) {
  int x = in.entero(), y = in.entero();
  w.Move(x, y);
  exigirMovido(w, x, y, clase);
}

// The operations that every class with a label shares; false when `op` is
// not one of them.
template <class W>
bool comunes(W &w, int op, Lector &in, const char *clase) {
  switch (op) {
    case 0: {
      int x = in.entero(), y = in.entero();
      w.get(x, y);
      return true;
    }
    case 1:
      moverA(w, in, clase);
      return true;
    case 2:
      exigirValor(w.Valor(), clase);
      return true;
    case 3:
      exigir(w.ValorS() == w.label, "%s::ValorS is not the label itself", clase);
      return true;
  }
  return false;
}

template <class W>
bool comunesSpin(W &w, int op, Lector &in, const char *clase) {
  switch (op) {
    case 0: {
      int x = in.entero(), y = in.entero();
      int zona = w.get(x, y);
      exigir(zona >= 0 && zona <= 2, "%s::get gave %d", clase, zona);
      return true;
    }
    case 1:
      moverA(w, in, clase);
      return true;
    case 2:
      exigirValor(w.Valor(), clase);
      return true;
    case 3:
      w.SetValue(in.entero());
      return true;
  }
  return false;
}

// Slot i of a list is filled (a D slot with a text, an S slot with a pointer).
bool lleno(const SpinBoxD &w, int i) { return w.items[i][0] != '\0'; }
bool lleno(const SpinBoxS &w, int i) { return w.items[i] != nullptr; }

template <class W>
int cuenta(const W &w) {
  int n = 0;
  while (n < 15 && lleno(w, n)) ++n;
  for (int i = n; i < 15; ++i)
    exigir(!lleno(w, i), "list slot %d filled after empty slot %d", i, n);
  return n;
}

// The list operations of SpinBoxD and SpinBoxS: the filled slots stay one
// run from slot 0, and stepping from an item stays on an item.
template <class W>
void lista(W &w, int op, Lector &in, const char *clase) {
  int antes = w.GetValue();
  int n = cuenta(w);
  bool enItem = antes >= 0 && antes < n;
  switch (op) {
    case 4:
      w.Increm();
      break;
    case 5:
      w.Decrem();
      break;
    case 6:
      w.Append(texto(in));
      exigir(cuenta(w) - n <= 1, "%s::Append added more than one item", clase);
      break;
    default:
      w.Dibujar();
      break;
  }
  if (enItem) {
    int i = w.GetValue();
    exigir(i >= 0 && i < cuenta(w), "%s stepped from item %d of %d to %d", clase, antes, n, i);
  }
}

struct Juego {
  Boton boton;
  CBoton cboton;
  TextoE textoE;
  TextoS textoS;
  Chequeo chequeo;
  SpinBox spin;
  SpinBoxD spinD;
  SpinBoxS spinS;
};

// Each class's full form or short form, by the input.
Boton nuevoBoton(Lector &in) {
  int x = in.entero(), y = in.entero();
  if (in.byte() & 1) return Boton(x, y, texto(in));
  int w = in.entero(), h = in.entero();
  return Boton(x, y, w, h, texto(in));
}
CBoton nuevoCBoton(Lector &in) {
  int x = in.entero(), y = in.entero();
  if (in.byte() & 1) return CBoton(x, y, texto(in));
  int w = in.entero(), h = in.entero();
  return CBoton(x, y, w, h, texto(in));
}
TextoE nuevoTextoE(Lector &in) {
  int x = in.entero(), y = in.entero();
  if (in.byte() & 1) return TextoE(x, y, texto(in));
  int w = in.entero(), h = in.entero();
  return TextoE(x, y, w, h, texto(in));
}
TextoS nuevoTextoS(Lector &in) {
  int x = in.entero(), y = in.entero();
  return TextoS(x, y, texto(in));
}
Chequeo nuevoChequeo(Lector &in) {
  int x = in.entero(), y = in.entero();
  uint8_t forma = in.byte();
  if (forma & 1) return Chequeo(x, y, texto(in));
  return Chequeo(x, y, texto(in), forma & 2);
}
SpinBox nuevoSpin(Lector &in) {
  int x = in.entero(), y = in.entero();
  if (in.byte() & 1) return SpinBox(x, y);
  int w = in.entero(), h = in.entero(), lo = in.entero(), hi = in.entero();
  return SpinBox(x, y, w, h, lo, hi, in.entero());
}
template <class W>
W nuevaLista(Lector &in) {
  int x = in.entero(), y = in.entero();
  if (in.byte() & 1) return W(x, y);
  int w = in.entero(), h = in.entero();
  return W(x, y, w, h);
}

void operar(Juego &j, uint8_t orden, Lector &in) {
  int op = orden >> 3;
  switch (orden & 7) {
    case 0:
      if (comunes(j.boton, op, in, "Boton")) break;
      if (op == 4) j.boton.SetLabel(texto(in));
      if (op == 5) j.boton.Visible(in.byte() & 1);
      if (op == 6) j.boton = nuevoBoton(in);
      if (op >= 7) j.boton.Dibujar(op & 1);
      break;
    case 1:
      if (comunes(j.cboton, op, in, "CBoton")) break;
      if (op == 4) j.cboton.SetLabel(texto(in));
      if (op == 5) j.cboton.Visible(in.byte() & 1);
      if (op == 6) j.cboton = nuevoCBoton(in);
      if (op == 7) {
        bool v = in.byte() & 1;
        j.cboton.SetValue(v);
        exigir(j.cboton.GetValue() == v, "CBoton::GetValue is not what SetValue stored");
      }
      if (op >= 8) j.cboton.Dibujar();
      break;
    case 2:
      if (comunes(j.textoE, op, in, "TextoE")) break;
      if (op == 4) j.textoE.Text(texto(in));
      if (op == 5) j.textoE.Value(texto(in));
      if (op == 6) j.textoE.Value(in.entero());
      if (op == 7) j.textoE.Value(flotante(in));
      if (op == 8) j.textoE = nuevoTextoE(in);
      if (op >= 9) j.textoE.Dibujar();
      break;
    case 3:
      if (comunes(j.textoS, op, in, "TextoS")) break;
      if (op == 4) j.textoS.Text(texto(in));
      if (op == 5) j.textoS = nuevoTextoS(in);
      if (op == 6) j.textoS.Dibujar();
      if (op >= 7) {
        setcolor(in.byte(), in.byte(), in.byte());
        j.textoS.DibujarColor();
      }
      break;
    case 4:
      if (comunes(j.chequeo, op, in, "Chequeo")) break;
      if (op == 4) j.chequeo.Text(texto(in));
      if (op == 5) j.chequeo = nuevoChequeo(in);
      if (op == 6) {
        bool v = in.byte() & 1;
        j.chequeo.set(v);
        exigir(j.chequeo.value() == v, "Chequeo::value is not what set stored");
      }
      if (op >= 7) j.chequeo.Dibujar();
      break;
    case 5:
      if (comunesSpin(j.spin, op, in, "SpinBox")) break;
      if (op == 4) {
        j.spin.Increm();
        exigir(j.spin.GetValue() <= j.spin.maximum, "SpinBox::Increm went past %d to %d",
               j.spin.maximum, j.spin.GetValue());
      }
      if (op == 5) {
        j.spin.Decrem();
        exigir(j.spin.GetValue() >= j.spin.minimum, "SpinBox::Decrem went below %d to %d",
               j.spin.minimum, j.spin.GetValue());
      }
      if (op == 6) j.spin = nuevoSpin(in);
      if (op >= 7) j.spin.Dibujar();
      break;
    case 6:
      if (comunesSpin(j.spinD, op, in, "SpinBoxD")) break;
      if (op == 7)
        j.spinD = nuevaLista<SpinBoxD>(in);
      else
        lista(j.spinD, op, in, "SpinBoxD");
      for (const char *slot : j.spinD.items) exigirLabel(slot, "SpinBoxD item");
      break;
    case 7:
      if (comunesSpin(j.spinS, op, in, "SpinBoxS")) break;
      if (op == 7)
        j.spinS = nuevaLista<SpinBoxS>(in);
      else
        lista(j.spinS, op, in, "SpinBoxS");
      break;
  }
  exigirLabel(j.boton.label, "Boton");
  exigirLabel(j.cboton.label, "CBoton");
  exigirLabel(j.textoE.label, "TextoE");
  exigirLabel(j.textoS.label, "TextoS");
  exigirLabel(j.chequeo.label, "Chequeo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos_, size_t largo) {
  static SDL_Surface *pantallaReal = [] {
    abrirPantalla();
    exigir(load_files(nullptr, nullptr, const_cast<char *>(datos("fontlcd.ttf").c_str())) != 0,
           "the LCD font does not load from %s", datos("").c_str());
    return screen;
  }();

  std::deque<std::string> guardados;
  textos = &guardados;
  Lector in(datos_, largo);
  int ancho = 1 + in.byte() % 64, alto = 1 + in.byte() % 64;
  int bytes = 1 + in.byte() % 4, relleno = in.byte() % 3;
  SuperficieVigilada vigilada(ancho, alto, bytes, relleno);
  screen = superficieExigida(vigilada);

  Juego j{nuevoBoton(in),   nuevoCBoton(in), nuevoTextoE(in),          nuevoTextoS(in),
          nuevoChequeo(in), nuevoSpin(in),   nuevaLista<SpinBoxD>(in), nuevaLista<SpinBoxS>(in)};
  j.cboton.SetValue(false);
  while (in.quedan()) {
    uint8_t orden = in.byte();
    operar(j, orden, in);
    exigirIntacta(vigilada, "a widget operation");
  }
  screen = pantallaReal;
  return 0;
}
