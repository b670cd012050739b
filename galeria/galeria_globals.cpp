// The display globals for the gallery, which does not link the calculator's
// unit main: the same definitions, from the one file both include.
#include "lienzo.h"
#include "lienzo_globales.inc"
