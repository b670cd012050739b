// objetos: the widget toolkit. The free helpers at the top are the whole of
// the shared behaviour (label copy, strict hit test, moving a rectangle, the
// two button faces, text at a point, the Valor lines, the spin-box frame);
// each class below is a few lines on top of them. Start with the helpers.
#include "objetos.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "lienzo.h"

char cadena[100];

// ---- Shared helpers ----

// Every label of the toolkit: the first 19 characters, always terminated.
// A null text counts as empty rather than being read.
static void copiarLabel(char *destino, const char *texto) {
  if (texto == nullptr) texto = "";
  size_t n = strnlen(texto, 19);
  std::memcpy(destino, texto, n);
  destino[n] = '\0';
}

// Geometry is plain int arithmetic on whatever a caller passes. Corners and
// offsets are taken modulo 2^32, as the hardware adds, so that numbers at the
// ends of the int range wrap instead of overflowing: a size comes back as
// made, and an offset never is undefined.
static int mas(int v, int d) {
  return static_cast<int>(static_cast<unsigned>(v) + static_cast<unsigned>(d));
}

static int medida(int desde, int hasta) {
  return static_cast<int>(static_cast<unsigned>(hasta) - static_cast<unsigned>(desde));
}

// Hit tests are strict: a point on an edge is outside.
static bool dentro(int x, int y, int x1, int y1, int x2, int y2) {
  return x1 < x && x < x2 && y1 < y && y < y2;
}

// Moves the left-top corner and carries the far corner along, keeping the size.
static void mover(int &x1, int &y1, int &x2, int &y2, int x, int y) {
  x2 = mas(x2, medida(x1, x));
  y2 = mas(y2, medida(y1, y));
  x1 = x;
  y1 = y;
}

// Widget text is always in `font` and the label colour, unless a caller
// (TextoS::DibujarColor) asks for the drawing colour.
static void texto(int x, int y, const char *t) { PintarTexto(x, y, t, font, textColor); }

// A face is a bar and three nested frames, each given by its inset and grey;
// the order of the rows is the order of drawing.
struct Marco {
  int inset;
  unsigned char gris;
};

static void cara(int x1, int y1, int x2, int y2, unsigned char fondo, const Marco (&marcos)[3]) {
  setcolor(fondo, fondo, fondo);
  bar(x1, y1, x2, y2);
  for (const Marco &m : marcos) {
    setcolor(m.gris, m.gris, m.gris);
    box(mas(x1, m.inset), mas(y1, m.inset), mas(x2, -m.inset), mas(y2, -m.inset));
  }
}

static const Marco kElevada[3] = {{2, 150}, {1, 100}, {0, 0}};
static const Marco kHundida[3] = {{0, 0}, {1, 250}, {2, 200}};

// The face, then the label centred across and 2 pixels below the top.
static void dibujarBoton(const Xboton &b, bool hundido) {
  if (hundido)
    cara(b.x1, b.y1, b.x2, b.y2, 150, kHundida);
  else
    cara(b.x1, b.y1, b.x2, b.y2, 230, kElevada);
  int ancho = 0, alto = 0;
  int offset = 0;  // a label that cannot be measured starts at the left edge
  // SDL_ttf would read through a null font; before load_files there is none.
  if (font == nullptr || TTF_SizeText(font, b.label, &ancho, &alto) != 0) {
    std::printf("Error tamaño texto");
  } else {
    offset = medida(b.x1, b.x2) / 2 - ancho / 2;
    if (offset < 0) offset = 0;
  }
  texto(mas(b.x1, offset), mas(b.y1, 2), b.label);
}

// The Valor lines: with the size (buttons), with a label, or bare (spin boxes,
// whose numbers after the position are constants of the format). "%.19s"
// prints every label whole and still stops in a label left unterminated by a
// direct write to the public member.
static char *lineaConTamano(const char *clase, int x1, int y1, int x2, int y2, const char *label) {
  std::snprintf(cadena, sizeof cadena, "new %s(%d,%d,%d,%d,(char*)\"%.19s\");", clase, x1, y1,
                medida(x1, x2), medida(y1, y2), label);
  return cadena;
}

static char *lineaConLabel(const char *clase, int x1, int y1, const char *label) {
  std::snprintf(cadena, sizeof cadena, "new %s(%d,%d,(char*)\"%.19s\");", clase, x1, y1, label);
  return cadena;
}

static char *lineaSpin(const char *formato, int x1, int y1) {
  std::snprintf(cadena, sizeof cadena, formato, x1, y1);
  return cadena;
}

// Spin boxes: the arrow column is x1 + 1 ... x1 + 19; the row `split` is on
// neither arrow, and on odd heights the drawn divider (y1 + half) lies one
// row above it and so counts to the upper arrow.
static int flecha(int x1, int y1, int y2, int x, int y) {
  int split = mas(y2, -(medida(y1, y2) / 2));
  if (dentro(x, y, x1, y1, mas(x1, 20), split)) return 1;
  if (dentro(x, y, x1, split, mas(x1, 20), y2)) return 2;
  return 0;
}

static void dibujarSpin(int x1, int y1, int x2, int y2, SDL_Color fondo, const char *t) {
  int mid = mas(y1, medida(y1, y2) / 2);
  const int x9 = mas(x1, 9), x18 = mas(x1, 18);
  setcolor(fondo.r, fondo.g, fondo.b);
  bar(x1, y1, x2, y2);
  setcolor(0, 0, 0);
  box(x1, y1, x2, y2);
  line(x18, y1, x18, y2);
  line(x1, mid, x18, mid);
  line(x1, mid, x9, y1);
  line(x9, y1, x18, mid);
  line(x1, mid, x9, y2);
  line(x9, y2, x18, mid);
  texto(mas(x1, 20), mas(y1, 2), t);
}

// List stepping: up only within the filled run, down to 0. Neither step can
// overflow, whatever SetValue stored.
static void subirIndice(int &index, int cuenta) {
  if (index < cuenta - 1) ++index;
}

static void bajarIndice(int &index) {
  if (index > 0) --index;
}

static bool enLista(int index) { return index >= 0 && index < 15; }

// ---- Buttons ----

Xboton::Xboton(int x, int y, int ancho, int alto, char *texto)
    : x1(x), y1(y), x2(mas(x, ancho)), y2(mas(y, alto)), state(false), visible(true) {
  copiarLabel(label, texto);
}

Xboton::Xboton(int x, int y, char *texto) : Xboton(x, y, 100, 24, texto) {}

void Xboton::SetLabel(char *texto) { copiarLabel(label, texto); }
bool Xboton::get(int x, int y) { return dentro(x, y, x1, y1, x2, y2); }
int Xboton::ValorX() { return x1; }
int Xboton::ValorY() { return y1; }
char *Xboton::ValorS() { return label; }
void Xboton::Move(int x, int y) { mover(x1, y1, x2, y2, x, y); }
void Xboton::Visible(bool v) { visible = v; }

Boton::Boton(int x, int y, int ancho, int alto, char *texto) : Xboton(x, y, ancho, alto, texto) {}
Boton::Boton(int x, int y, char *texto) : Xboton(x, y, texto) {}

void Boton::Dibujar(bool pulsado) {
  if (!visible) return;
  dibujarBoton(*this, pulsado);
}

char *Boton::Valor() { return lineaConTamano("Boton", x1, y1, x2, y2, label); }

CBoton::CBoton(int x, int y, int ancho, int alto, char *texto) : Xboton(x, y, ancho, alto, texto) {}
CBoton::CBoton(int x, int y, char *texto) : Xboton(x, y, texto) {}

void CBoton::SetValue(bool v) { state = v; }
bool CBoton::GetValue() { return state; }
void CBoton::Dibujar() { dibujarBoton(*this, !state); }  // on is raised
char *CBoton::Valor() { return lineaConTamano("CBoton", x1, y1, x2, y2, label); }

// ---- Text fields ----

TextoE::TextoE(int x, int y, char *texto) : TextoE(x, y, 100, 24, texto) {}

TextoE::TextoE(int x, int y, int ancho, int alto, char *texto)
    : x1(x), y1(y), x2(mas(x, ancho)), y2(mas(y, alto)) {
  copiarLabel(label, texto);
}

void TextoE::Text(char *texto) { copiarLabel(label, texto); }
void TextoE::Value(char *texto) { copiarLabel(label, texto); }

void TextoE::Value(int n) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", n);
  copiarLabel(label, t);
}

// 64 characters hold any float in "%.2f" (FLT_MAX has 39 digits).
void TextoE::Value(float v) {
  char t[64];
  std::snprintf(t, sizeof t, "%.2f", static_cast<double>(v));
  copiarLabel(label, t);
}

void TextoE::Dibujar() {
  setcolor(200, 200, 255);
  bar(x1, y1, x2, y2);
  setcolor(0, 0, 0);
  box(x1, y1, x2, y2);
  texto(mas(x1, 2), mas(y1, 2), label);
}

bool TextoE::get(int x, int y) { return dentro(x, y, x1, y1, mas(x1, 100), mas(y1, 24)); }
char *TextoE::Valor() { return lineaConLabel("TextoE", x1, y1, label); }
int TextoE::ValorX() { return x1; }
int TextoE::ValorY() { return y1; }
char *TextoE::ValorS() { return label; }
void TextoE::Move(int x, int y) { mover(x1, y1, x2, y2, x, y); }

TextoS::TextoS(int x, int y, char *texto) : x1(x), y1(y) { copiarLabel(label, texto); }

void TextoS::Text(char *texto) { copiarLabel(label, texto); }
void TextoS::Dibujar() { texto(x1, y1, label); }
void TextoS::DibujarColor() { PintarTexto(x1, y1, label, font, ColorDefault); }
bool TextoS::get(int x, int y) { return dentro(x, y, x1, y1, mas(x1, 24), mas(y1, 24)); }
char *TextoS::Valor() { return lineaConLabel("TextoS", x1, y1, label); }
int TextoS::ValorX() { return x1; }
int TextoS::ValorY() { return y1; }
char *TextoS::ValorS() { return label; }

void TextoS::Move(int x, int y) {
  x1 = x;
  y1 = y;
}

// ---- Check box ----

Chequeo::Chequeo(int x, int y, char *texto) : Chequeo(x, y, texto, false) {}

Chequeo::Chequeo(int x, int y, char *texto, bool marcado)
    : x1(x), y1(y), x2(mas(x, 16)), y2(mas(y, 16)), checked(marcado) {
  copiarLabel(label, texto);
}

// The face is painted first, so an unchecked box shows no earlier mark.
void Chequeo::Dibujar() {
  setcolor(230, 230, 230);
  bar(x1, y1, x2, y2);
  setcolor(0, 0, 0);
  box(x1, y1, x2, y2);
  if (checked) {
    setcolor(255, 0, 0);
    bar(mas(x1, 4), mas(y1, 4), mas(x2, -4), mas(y2, -4));
  }
  texto(mas(x2, 4), y1, label);
}

bool Chequeo::get(int x, int y) { return dentro(x, y, x1, y1, x2, y2); }
void Chequeo::set(bool v) { checked = v; }
bool Chequeo::value() { return checked; }
void Chequeo::Text(char *texto) { copiarLabel(label, texto); }
char *Chequeo::Valor() { return lineaConLabel("Chequeo", x1, y1, label); }
int Chequeo::ValorX() { return x1; }
int Chequeo::ValorY() { return y1; }
char *Chequeo::ValorS() { return label; }

// The box is always 16 x 16: the size is set anew, not carried along.
void Chequeo::Move(int x, int y) {
  x1 = x;
  y1 = y;
  x2 = mas(x, 16);
  y2 = mas(y, 16);
}

// ---- Spin boxes ----

SpinBox::SpinBox(int x, int y, int ancho, int alto, int minimo, int maximo, int paso)
    : x1(x),
      y1(y),
      x2(mas(x, ancho)),
      y2(mas(y, alto)),
      maximum(maximo),
      minimum(minimo),
      step(paso),
      number(minimo) {}

SpinBox::SpinBox(int x, int y) : SpinBox(x, y, 50, 24, 0, 10, 1) {}

void SpinBox::SetValue(int v) { number = v; }
int SpinBox::GetValue() { return number; }

// A sum beyond the int range stops at its end instead of wrapping.
static int sumaAcotada(int a, int64_t b) {
  int64_t s = a + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

void SpinBox::Increm() {
  number = sumaAcotada(number, step);
  if (number > maximum) number = maximum;
}

void SpinBox::Decrem() {
  number = sumaAcotada(number, -static_cast<int64_t>(step));
  if (number < minimum) number = minimum;
}

int SpinBox::get(int x, int y) { return flecha(x1, y1, y2, x, y); }

void SpinBox::Dibujar() {
  char t[12];  // "%d" never needs more than 11 characters
  std::snprintf(t, sizeof t, "%d", number);
  dibujarSpin(x1, y1, x2, y2, {200, 150, 255, 0}, t);
}

char *SpinBox::Valor() { return lineaSpin("new SpinBox(%d,%d,50,24,0,100,1);", x1, y1); }
int SpinBox::ValorX() { return x1; }
int SpinBox::ValorY() { return y1; }
void SpinBox::Move(int x, int y) { mover(x1, y1, x2, y2, x, y); }

SpinBoxD::SpinBoxD(int x, int y, int ancho, int alto)
    : x1(x), y1(y), x2(mas(x, ancho)), y2(mas(y, alto)), index(0), items() {}

SpinBoxD::SpinBoxD(int x, int y) : SpinBoxD(x, y, 100, 24) {}

// An empty text copied into the first empty slot leaves it empty.
void SpinBoxD::Append(char *texto) {
  for (char *slot : items) {
    if (slot[0] == '\0') {
      copiarLabel(slot, texto);
      return;
    }
  }
}

void SpinBoxD::SetValue(int v) { index = v; }
int SpinBoxD::GetValue() { return index; }

void SpinBoxD::Increm() {
  int cuenta = 0;
  while (cuenta < 15 && items[cuenta][0] != '\0') ++cuenta;
  subirIndice(index, cuenta);
}

void SpinBoxD::Decrem() { bajarIndice(index); }
int SpinBoxD::get(int x, int y) { return flecha(x1, y1, y2, x, y); }

void SpinBoxD::Dibujar() {
  if (!enLista(index) || items[index][0] == '\0') return;
  dibujarSpin(x1, y1, x2, y2, {150, 150, 255, 0}, items[index]);
}

char *SpinBoxD::Valor() { return lineaSpin("new SpinBoxD(%d,%d,70,24);", x1, y1); }
int SpinBoxD::ValorX() { return x1; }
int SpinBoxD::ValorY() { return y1; }
void SpinBoxD::Move(int x, int y) { mover(x1, y1, x2, y2, x, y); }

SpinBoxS::SpinBoxS(int x, int y, int ancho, int alto)
    : x1(x), y1(y), x2(mas(x, ancho)), y2(mas(y, alto)), index(0), items() {}

SpinBoxS::SpinBoxS(int x, int y) : SpinBoxS(x, y, 100, 24) {}

// Keeps the caller's pointer itself; a null pointer adds nothing.
void SpinBoxS::Append(char *texto) {
  if (texto == nullptr) return;
  for (char *&slot : items) {
    if (slot == nullptr) {
      slot = texto;
      return;
    }
  }
}

void SpinBoxS::SetValue(int v) { index = v; }
int SpinBoxS::GetValue() { return index; }

void SpinBoxS::Increm() {
  int cuenta = 0;
  while (cuenta < 15 && items[cuenta] != nullptr) ++cuenta;
  subirIndice(index, cuenta);
}

void SpinBoxS::Decrem() { bajarIndice(index); }
int SpinBoxS::get(int x, int y) { return flecha(x1, y1, y2, x, y); }

// The caller's text may be longer than a label; only 19 characters show.
void SpinBoxS::Dibujar() {
  if (!enLista(index) || items[index] == nullptr) return;
  char t[20];
  copiarLabel(t, items[index]);
  dibujarSpin(x1, y1, x2, y2, {150, 150, 255, 0}, t);
}

char *SpinBoxS::Valor() { return lineaSpin("new SpinBoxS(%d,%d,70,24);", x1, y1); }
int SpinBoxS::ValorX() { return x1; }
int SpinBoxS::ValorY() { return y1; }
void SpinBoxS::Move(int x, int y) { mover(x1, y1, x2, y2, x, y); }
