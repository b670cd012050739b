// The window's icon: the 32 px desktop icon as the rectangles that fill
// it. Written by tools/make_icons.py with the desktop icons.
#ifndef ICONO_VENTANA_H
#define ICONO_VENTANA_H

#include "lienzo.h"

// Data that Arrancar hands to IconoVentana, before the display opens, to draw the calculator on a
// square of kLadoIcono pixels. Later rectangles cover earlier ones, so reordering rows changes the
// picture: case first, then its edges, the display and its digits, and the keys last. Each key is
// a dark rectangle under a lighter one a row shorter: {6, 15, 4, 3} fills rows 15 to 17, {6, 15,
// 4, 2} repaints 15 and 16, and row 17 stays as its shadow. The first two rectangles leave the
// case's four corner pixels bare; the 0x60 rows fill them. Coordinates stay within 0 to 31.
const int kLadoIcono = 32;
// One rectangle a line, in the order they are filled.
// clang-format off
const RectanguloRGBA kIconoVentana[] = {
    {4, 1, 24, 30, 0xff121316},
    {3, 2, 26, 28, 0xff121316},
    {4, 2, 24, 28, 0xff3f424a},
    {4, 2, 24, 1, 0xff80848e},
    {4, 2, 1, 28, 0xff80848e},
    {3, 1, 1, 1, 0x60121316},
    {28, 1, 1, 1, 0x60121316},
    {3, 30, 1, 1, 0x60121316},
    {28, 30, 1, 1, 0x60121316},
    {5, 3, 22, 10, 0xff16171a},
    {6, 4, 20, 8, 0xff0e1612},
    {15, 6, 1, 1, 0xff85f849},
    {14, 7, 2, 1, 0xff85f849},
    {15, 8, 1, 1, 0xff85f849},
    {15, 9, 1, 1, 0xff85f849},
    {14, 10, 3, 1, 0xff85f849},
    {18, 6, 3, 1, 0xff85f849},
    {20, 7, 1, 1, 0xff85f849},
    {18, 8, 3, 1, 0xff85f849},
    {18, 9, 1, 1, 0xff85f849},
    {18, 10, 3, 1, 0xff85f849},
    {22, 6, 3, 1, 0xff85f849},
    {24, 7, 1, 1, 0xff85f849},
    {23, 8, 2, 1, 0xff85f849},
    {24, 9, 1, 1, 0xff85f849},
    {22, 10, 3, 1, 0xff85f849},
    {6, 15, 4, 3, 0xff80281a},
    {6, 15, 4, 2, 0xffec6846},
    {11, 15, 4, 3, 0xff484c58},
    {11, 15, 4, 2, 0xff969daa},
    {16, 15, 4, 3, 0xff484c58},
    {16, 15, 4, 2, 0xff969daa},
    {21, 15, 4, 3, 0xff80281a},
    {21, 15, 4, 2, 0xffec6846},
    {6, 19, 4, 3, 0xff96938c},
    {6, 19, 4, 2, 0xfff0eee6},
    {11, 19, 4, 3, 0xff96938c},
    {11, 19, 4, 2, 0xfff0eee6},
    {16, 19, 4, 3, 0xff96938c},
    {16, 19, 4, 2, 0xfff0eee6},
    {21, 19, 4, 3, 0xff484c58},
    {21, 19, 4, 2, 0xff969daa},
    {6, 23, 4, 3, 0xff96938c},
    {6, 23, 4, 2, 0xfff0eee6},
    {11, 23, 4, 3, 0xff96938c},
    {11, 23, 4, 2, 0xfff0eee6},
    {16, 23, 4, 3, 0xff96938c},
    {16, 23, 4, 2, 0xfff0eee6},
    {21, 23, 4, 3, 0xff484c58},
    {21, 23, 4, 2, 0xff969daa},
    {6, 27, 4, 3, 0xff96938c},
    {6, 27, 4, 2, 0xfff0eee6},
    {11, 27, 4, 3, 0xff96938c},
    {11, 27, 4, 2, 0xfff0eee6},
    {16, 27, 4, 3, 0xff96938c},
    {16, 27, 4, 2, 0xfff0eee6},
    {21, 27, 4, 3, 0xff484c58},
    {21, 27, 4, 2, 0xff969daa},
};
// clang-format on

#endif
