// objetos: a small widget toolkit on the graphics layer.
//
// Every widget keeps its rectangle as x1, y1 (left-top) and x2, y2
// (x1 + width, y1 + height) in window pixels; hit tests are strict on all
// four sides. Labels hold at most 19 characters and are always terminated.
// Widgets draw onto `screen` and never flip it. There are no virtual
// functions: every call names the concrete class. Valor writes the C++ line
// that recreates the widget into the shared buffer `cadena` and returns it.
#ifndef OBJETOS_H
#define OBJETOS_H

extern char cadena[100];  // the last Valor line of any widget

// Empty base of the drawable, hit-testable widgets
class Objetos {
 public:
  Objetos() {}
};

// Buttons: Xboton is the core (geometry, label, state, visibility)
class Xboton {
 public:
  int x1, y1, x2, y2;
  char label[20];
  bool state;    // toggle state, used by CBoton only; false when made
  bool visible;  // consulted by Boton::Dibujar only

  Xboton(int x, int y, int ancho, int alto, char *texto);
  Xboton(int x, int y, char *texto);  // 100 x 24
  void SetLabel(char *texto);
  bool get(int x, int y);  // ignores visibility
  int ValorX();
  int ValorY();
  char *ValorS();
  void Move(int x, int y);  // keeps the size
  void Visible(bool v);
};

class Boton : public Xboton {  // push button
 public:
  Boton(int x, int y, int ancho, int alto, char *texto);
  Boton(int x, int y, char *texto);
  void Dibujar(bool pulsado);  // sunken when pressed; nothing while hidden
  char *Valor();
};

class CBoton : public Xboton {  // toggle button, drawn from its state
 public:
  CBoton(int x, int y, int ancho, int alto, char *texto);
  CBoton(int x, int y, char *texto);
  void SetValue(bool v);
  bool GetValue();
  void Dibujar();  // raised when on, sunken when off, whatever visible says
  char *Valor();
};

// Text fields
class TextoE : public Objetos {  // framed field; hit box always 100 x 24
 public:
  int x1, y1, x2, y2;
  char label[20];

  TextoE(int x, int y, char *texto);  // 100 x 24
  TextoE(int x, int y, int ancho, int alto, char *texto);
  void Text(char *texto);
  void Value(char *texto);
  void Value(int n);    // "%d"
  void Value(float v);  // "%.2f", first 19 characters
  void Dibujar();
  bool get(int x, int y);
  char *Valor();
  int ValorX();
  int ValorY();
  char *ValorS();
  void Move(int x, int y);
};

class TextoS : public Objetos {  // bare label; hit box always 24 x 24
 public:
  int x1, y1;
  char label[20];

  TextoS(int x, int y, char *texto);
  void Text(char *texto);
  void Dibujar();       // in textColor
  void DibujarColor();  // in the current drawing colour
  bool get(int x, int y);
  char *Valor();
  int ValorX();
  int ValorY();
  char *ValorS();
  void Move(int x, int y);
};

// Check box: always 16 x 16, label at (x2 + 4, y1)
class Chequeo : public Objetos {
 public:
  int x1, y1, x2, y2;
  bool checked;
  char label[20];

  Chequeo(int x, int y, char *texto);
  Chequeo(int x, int y, char *texto, bool marcado);
  void Dibujar();
  bool get(int x, int y);
  void set(bool v);
  bool value();
  void Text(char *texto);
  char *Valor();
  int ValorX();
  int ValorY();
  char *ValorS();
  void Move(int x, int y);  // imposes 16 x 16 anew
};

// Spin boxes: get answers 1 on the upper arrow, 2 on the lower, 0 elsewhere
class SpinBox : public Objetos {  // a whole number, stepped and clamped
 public:
  int x1, y1, x2, y2;
  int maximum;
  int minimum;
  int step;
  int number;

  SpinBox(int x, int y, int ancho, int alto, int minimo, int maximo, int paso);
  SpinBox(int x, int y);  // 50 x 24, 0 ... 10 by 1
  void SetValue(int v);
  int GetValue();
  void Increm();  // clamps to maximum only
  void Decrem();  // clamps to minimum only
  int get(int x, int y);
  void Dibujar();
  char *Valor();
  int ValorX();
  int ValorY();
  void Move(int x, int y);
};

class SpinBoxD : public Objetos {  // a list of up to 15 texts it copies
 public:
  int x1, y1, x2, y2;
  int index;
  char items[15][20];

  SpinBoxD(int x, int y, int ancho, int alto);
  SpinBoxD(int x, int y);  // 100 x 24
  void Append(char *texto);
  void SetValue(int v);
  int GetValue();
  void Increm();
  void Decrem();
  int get(int x, int y);
  void Dibujar();
  char *Valor();
  int ValorX();
  int ValorY();
  void Move(int x, int y);
};

class SpinBoxS : public Objetos {  // a list of up to 15 texts it points to
 public:
  int x1, y1, x2, y2;
  int index;
  char *items[15];

  SpinBoxS(int x, int y, int ancho, int alto);
  SpinBoxS(int x, int y);  // 100 x 24
  void Append(char *texto);
  void SetValue(int v);
  int GetValue();
  void Increm();
  void Decrem();
  int get(int x, int y);
  void Dibujar();
  char *Valor();
  int ValorX();
  int ValorY();
  void Move(int x, int y);
};

#endif
