#include "objetos.h"

char cadena[100];
