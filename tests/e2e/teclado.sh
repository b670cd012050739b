#!/bin/bash
# The calculator worked with the keyboard, both the main one and the keypad.
. "$(dirname "$0")/comun.sh"

# Keys that type + and * without Shift, as on a German and a French keyboard
# (on this server's US layout both are shifted, and the program, which goes
# by key, would see = and 8).
/usr/bin/python3 "$e2e/ventana.py" prestar || exit 1
sin_mayusculas() { /usr/bin/python3 "$e2e/ventana.py" tecla "$1" || fallar "cannot type $1"; }

cifras_y_punto() {
  arrancar_normal
  teclear 0 1 2 3 4 5 6 7 8 9; esperar lcd 0123456789
  teclear BackSpace; esperar lcd 0
  teclear KP_0 KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9; esperar lcd 0123456789
  teclear Delete; esperar lcd 0
  teclear 1 period 5; esperar lcd 1.5
  teclear KP_Decimal 2; esperar lcd 1.52     # a second point in one entry is ignored
  teclear Delete KP_1 KP_Decimal 5; esperar lcd 1.5
  teclear period 2; esperar lcd 1.52
}

operaciones() {
  arrancar_normal
  teclear KP_7 KP_Decimal KP_5 KP_Multiply 2; esperar lcd 2
  teclear KP_Enter; esperar lcd 15
  teclear KP_Divide 4; esperar lcd 4
  teclear Return; esperar lcd 3.750
  teclear KP_Add 1 Return; esperar lcd 4.750
  teclear KP_Subtract 5 KP_Enter; esperar lcd -0.250
  teclear minus 1 Return; esperar lcd -1.250
  sin_mayusculas plus
  teclear 2 Return; esperar lcd 0.750
}

# The bindings go by key: the main keyboard's / and =, a key that types *
# without Shift and + typed as Shift and = run nothing; R repaints and
# changes nothing.
sin_efecto() {
  arrancar_normal
  teclear 9 slash 3; esperar lcd 93
  sin_mayusculas asterisk
  teclear 2; esperar lcd 932
  teclear equal 1; esperar lcd 9321
  teclear r 4; esperar lcd 93214
  teclear plus 5; esperar lcd 932145   # Shift and =: the = key
}

division_por_cero() {
  arrancar_normal
  teclear 7 KP_Divide 0 Return; esperar error 0
  teclear 5 KP_Add Return; esperar error 0
  teclear Delete; esperar lcd 0
  teclear 4; esperar lcd 4
  teclear KP_Divide KP_Add; esperar error 4   # an operator completing a division by an empty entry
  teclear BackSpace; esperar lcd 0
}

escenario "digits and point on both keyboards" cifras_y_punto
escenario "keypad operators, Enter and Return" operaciones
escenario "main keyboard's / * = and R change nothing" sin_efecto
escenario "division by zero: indicator until Delete or Backspace" division_por_cero
terminar
