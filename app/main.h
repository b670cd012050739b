// main: the calculator application. The entry point and its 10 ms polling
// loop, the calculator engine (a single-precision accumulator machine with
// one pending operation) and the rules of the number's text in and out of
// the clipboard, and the keypad: 20 hidden buttons over the keys of the
// picture, the LCD widgets and the key bindings. Inside main.cpp, beside
// these: the clipboard's shortcuts (Ctrl+C, Ctrl+V and their Insert forms,
// which call the unit portapapeles) and the window's icon, made at start
// from the picture.
//
// The display globals of the graphics layer (screen, fonts, colours) are
// defined in this unit too; lienzo.h declares them.
#ifndef MAIN_H
#define MAIN_H

#include <SDL/SDL.h>

#include <cstddef>

class Boton;
class TextoE;
class TextoS;

// The three figures in which the i386 and the x86-64 program differ on
// purpose. The i386 program keeps the x87's extended precision in two
// intermediates; everything stored is single precision on both.
#if defined(__i386__)
typedef long double ProductoFraccion;  // (v - n) x 1000, formed exactly
typedef long double CocienteCiento;    // A x D exact, / 100 to a 64-bit mantissa
#else
typedef float ProductoFraccion;  // (v - n) x 1000, rounded to single
typedef float CocienteCiento;    // A x D and / 100, each rounded to single
#endif
typedef long EnteroLCD;  // integer part of the LCD text: 32 bits on i386, 64 on x86-64

// Loop state
extern int pantaX, pantaY;                       // window size, 248 x 501
extern SDL_Event event;                          // filled by SDL_PollEvent
extern int mouse_x, mouse_y;                     // position of the last mouse-button event
extern int Fquit;                                // non-zero ends the loop
extern int tiempo1, tiempo2, tiempo3, segundos;  // tick counters, read by nobody
extern int TICK_INTERVAL;
extern SDL_Surface *message, *background2;
extern void *sonido;
extern char VARI[100];

// The start, up to the loop: the display, the green fill, the picture and the
// font from the working directory, the keypad, the first paint. 0, or the
// exit status of the step that failed: 1 (display), 3 (flip), 2 (files).
int Arrancar();
void Repaint();  // the whole window: picture, widgets, LCD line; one flip
void MiTimer();  // advances the tick counters by one pass
void pasada();   // one pass of the loop: sleep 10 ms, tick, drain the event queue
void Soltar(int x, int y, int boton);  // a mouse button released there: the left one runs its key

// Calculator state
extern float DISPLAY;     // the current value: the entry or the last result
extern float ACUMULADOR;  // left operand of the pending operation
extern char Fcomando;     // pending operation: 0, '+', '-', '*', '/', or '%'
extern char Fciento;      // operation pending at the last percentage
extern bool Ferror;       // the error latch: only C and on act while it is set
extern bool Fpunto;       // the entry has asked for its point
extern int caracteres;    // characters in the entry; 0 starts a new one
extern char LCD[20];      // the entry as typed
extern char tmp[24];      // the formatted value

const int kCaracteresEntrada = 11;  // what one entry holds, its point included

// Engine helpers
void printLCD(char *texto);  // right-justified in 15 columns, then Repaint
void setDisplay();           // DISPLAY with three decimals, truncated
void insertar(char c);       // appends to the entry, or starts one
void calculo();              // completes the pending operation
void precalculo();           // completes it and starts a new one

// The number's text, in and out: what a copy offers and a paste may type
const char *textoDelNumero(const char *lineaLCD);  // the LCD line without its leading spaces
// true when texto[0..largo), trimmed of surrounding white space, is digits
// (one at least) with at most one point and no more characters than an entry takes; then
// *inicio and *cuantos give the number within texto
bool numeroAdmisible(const char *texto, size_t largo, size_t *inicio, size_t *cuantos);

// Commands, one a key
void Funcmd0();
void Funcmd1();
void Funcmd2();
void Funcmd3();
void Funcmd4();
void Funcmd5();
void Funcmd6();
void Funcmd7();
void Funcmd8();
void Funcmd9();
void FunPunto();
void FunMas();
void FunMenos();
void FunPor();
void FunDIV();
void FunIgual();
void FunCiento();
void FunRaiz();
void FunC();
void Fun_on_off();  // "END", then the loop ends
void Funlcd0();     // "E_Etext1"; bound to nothing

// Keypad widgets. The table teclado is the one place where a key lives:
// its rows are app/teclado.inc, one key a line, which the picture's
// generator (tools/teclado.py) reads too; Creacion, Eventos, the
// accessibility tree's view and the tests walk the table.
struct Tecla {
  Boton **boton;  // the global that holds the key's button
  char etiqueta[4];
  int x, y;             // left-top of its kAnchoTecla x kAltoTecla rectangle
  void (*orden)();      // the command a click on it runs
  const char *hablado;  // the name a person hears of it ("times" for X), for screen readers
};
const int kTeclas = 20;
const int kAnchoTecla = 40;
const int kAltoTecla = 24;
extern const Tecla teclado[kTeclas];  // in creation order, which Eventos tests in too

extern Boton *B_on_off, *Bcmd0, *Bcmd1, *Bcmd2, *Bcmd3, *Bcmd4, *Bcmd5, *Bcmd6, *Bcmd7, *Bcmd8,
    *Bcmd9, *BIgual, *BDIV, *BPor, *BMenos, *BMas, *BC, *BPunto, *BRaiz, *BCiento;
extern TextoE *lcd0;   // receives the error texts
extern TextoS *lcd0S;  // the LCD line

// The key bindings: an SDL key symbol and the command it runs; keyFun walks
// them, and the accessibility tree names each key's first one.
struct Atajo {
  int simbolo;
  void (*orden)();
};
const int kAtajos = 32;
extern const Atajo atajos[kAtajos];
const char *atajoDeTecla(void (*orden)());  // X's name of the first key bound to it, or ""

void Creacion();     // the 20 hidden keys and the two LCD widgets
void Eventos();      // runs the key under (mouse_x, mouse_y)
void Redibujado();   // the widgets and the LCD line, onto screen
void keyFun(int k);  // runs the command bound to an SDL key symbol

#endif
