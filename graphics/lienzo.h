// lienzo: the graphics layer over SDL 1.2, SDL_image 1.2 and SDL_ttf 2.0.
//
// Coordinates are window pixels (int), origin at the left-top, y downwards.
// Everything draws into the one display surface `screen`; nothing flips the
// window but the application's repaint. The display globals are defined in
// the unit main and belong to this layer: the pictures and the fonts until
// clean_up, `screen` to SDL. clean_up leaves the pointers as they were.
#ifndef LIENZO_H
#define LIENZO_H

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

// Display state (defined in the unit main)
extern int SCREEN_WIDTH;         // width asked for by init, 800 before it
extern int SCREEN_HEIGHT;        // height asked for by init, 600 before it
extern int SCREEN_BPP;           // depth asked for, 32
extern SDL_Surface *screen;      // the display surface
extern SDL_Surface *background;  // first picture of load_files
extern SDL_Surface *dots;        // optional second picture, never drawn
extern TTF_Font *font;           // the font at SIZEfont points: all widget text
extern TTF_Font *font1;          // the same file at SIZEfont1 points
extern TTF_Font *font2;          // the same file at SIZEfont2 points
extern int SIZEfont;             // 32
extern int SIZEfont1;            // 30
extern int SIZEfont2;            // 20
extern SDL_Color textColor;      // widget label colour, (25, 25, 25)
extern SDL_Color ColorDefault;   // current drawing colour, set by setcolor

// Display, pictures and text: 1 or a surface on success, 0 or null on failure
int init(int width, int height);                            // SDL, the video mode, SDL_ttf
int load_files(char *first, char *second, char *fontpath);  // null paths are skipped
SDL_Surface *load_image(char *path);                        // display format, cyan transparent
void clean_up();          // frees the pictures and fonts, TTF_Quit, SDL_Quit
bool PantallaReal();      // init found a driver that shows a desktop window: x11 or wayland
bool PantallaWayland();   // init opened SDL's wayland driver: a native Wayland window
void SalirSinPantalla();  // after a flip: ends the program, status 0, if its Wayland display is
                          // gone

// Which display the window goes to, decided before SDL starts
enum Pantalla {
  kPantallaX,        // an X server (through Xwayland too): SDL's x11 driver
  kPantallaWayland,  // no X display but a Wayland one: a native window
  kPantallaOtra,     // a driver the user named that is neither (dummy, KMSDRM...)
  kPantallaNinguna,  // no display at all: init will say so
};
// Wherever an X display answers, SDL's x11 driver, even when SDL_VIDEODRIVER
// names wayland (which it then overrides with x11): the clipboard, the work
// area and the screen reader's geometry are X's, and reach Wayland programs
// through Xwayland. Any other driver the user names is kept. Decided once;
// init asks it too, so a caller may ask before, to set libraries up for it.
Pantalla ElegirPantalla();
void apply_surface(int x, int y, SDL_Surface *source, SDL_Surface *destination);
void apply_surfaceB(int x, int y, SDL_Surface *source, SDL_Surface *destination,
                    SDL_Rect *clip);        // a null clip copies all
void PrintTexto(int x, int y, char *text);  // in font and ColorDefault
void PrintTexto(int x, int y, char *text, TTF_Font *fuente);
// The one text path of the layer and the widgets: render, blit at full size,
// release; an empty text renders no image and draws nothing.
void PintarTexto(int x, int y, const char *text, TTF_Font *fuente, SDL_Color color);
// A new surface lado times smaller, each pixel the mean of a lado x lado
// block, rounded; the caller frees it. Null for a source that is not 32 bits.
SDL_Surface *ReducirSuperficie(SDL_Surface *origen, int lado);

// Images the program draws itself, not loaded from a file
struct RectanguloRGBA {
  short x, y, w, h;
  Uint32 argb;  // 0xAARRGGBB: alpha, red, green, blue
};
// a new ancho x alto image with an alpha channel, transparent but for the
// rectangles, filled in order (a later one covers an earlier); null on failure
SDL_Surface *ImagenDeRectangulos(int ancho, int alto, const RectanguloRGBA *r, int cuantos);
// The window's icon, lado x lado from these rectangles: given before init, which
// sets it before the window shows, when a desktop reads it. The table must
// last until init; without it the window has no icon of its own.
void IconoVentana(int lado, const RectanguloRGBA *r, int cuantos);
// That icon as _NET_WM_ICON holds it (width, height, then ARGB pixels), made
// as init sets it and kept; null before, or without a table.
const unsigned long *IconoNet(int *cuantos);

// Raster primitives, in ColorDefault, straight into screen's pixels
void setcolor(unsigned char r, unsigned char g, unsigned char b);
void plot(int x, int y);
void putpixel(int x, int y, SDL_Color color);  // skips pixels off the surface
void line(int x1, int y1, int x2, int y2);     // both endpoints drawn
void box(int x1, int y1, int x2, int y2);      // outline, both corners included
void bar(int x1, int y1, int x2, int y2);      // filled, bottom row excluded

#endif
