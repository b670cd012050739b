// The display globals for the gallery, which does not link the calculator's
// unit main where the program's own copies live; same initial values.
#include "lienzo.h"

int SCREEN_WIDTH = 800;
int SCREEN_HEIGHT = 600;
int SCREEN_BPP = 32;
SDL_Surface *screen = nullptr;
SDL_Surface *background = nullptr;
SDL_Surface *dots = nullptr;
TTF_Font *font = nullptr;
TTF_Font *font1 = nullptr;
TTF_Font *font2 = nullptr;
int SIZEfont = 32;
int SIZEfont1 = 30;
int SIZEfont2 = 20;
SDL_Color textColor = {25, 25, 25, 0};
SDL_Color ColorDefault = {0, 100, 0, 0};
