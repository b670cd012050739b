#!/bin/bash
# The calculator worked with the mouse: clicks on the painted keys, presses
# released elsewhere, edges, gaps and the other buttons.
. "$(dirname "$0")/comun.sh"

# Every key once at least, with the LCD read wherever it changes; the
# others are checked by the next change, as events are handled in order.
cada_tecla() {
  arrancar_normal
  pulsar 7 8 9; esperar lcd 789
  pulsar / 4 5 6; esperar lcd 456
  pulsar X; esperar lcd 1.730
  pulsar 1 2 3; esperar lcd 123
  pulsar -; esperar lcd 212.822
  pulsar 0 . 5; esperar lcd 0.5
  pulsar =; esperar lcd 212.322
  pulsar + 1 0; esperar lcd 10
  pulsar %; esperar lcd 21.232
  pulsar =; esperar lcd 233.554
  pulsar sqr; esperar lcd 15.282
  pulsar C; esperar lcd 0
  pulsar on; esperar_fin 0; dijo END
}

# A key acts where the left button is released, whatever it was pressed on.
soltar_en_otra() {
  arrancar_normal
  arrastrar 1 36 308 100 308; esperar lcd 8       # pressed on 7, released on 8
  arrastrar 1 60 300 156 308; esperar lcd 89      # pressed in a gap, released on 9
  arrastrar 1 36 356 60 340; pulsar 1; esperar lcd 891  # pressed on 4, released in a gap
}

# Edges belong to no key; gaps and the LCD run nothing. Had a click run the
# on key, the events queued with it would still be handled, but not a click
# sent after they have shown: hence the last one.
bordes_y_huecos() {
  arrancar_normal
  pulsar 1
  arrastrar 1 16 250 16 250    # the on key's left edge
  arrastrar 1 56 250 56 250    # its right edge
  arrastrar 1 36 248 36 248    # its top edge
  arrastrar 1 16 308 16 308    # the 7 key's left edge
  arrastrar 1 36 320 36 320    # its bottom edge
  arrastrar 1 60 300 60 300    # the gap between 7 and 8
  arrastrar 1 120 185 120 185  # the LCD
  pulsar 2; esperar lcd 12
  pulsar 3; esperar lcd 123
}

# Right, middle and wheel releases repaint and run nothing, on the on key too
# (whose running the last click would show, as above).
otros_botones() {
  arrancar_normal
  pulsar 1
  arrastrar 3 100 308 100 308  # right button on 8
  arrastrar 2 156 308 156 308  # middle button on 9
  arrastrar 3 36 260 36 260    # right button on on
  arrastrar 2 36 260 36 260    # middle button on on
  arrastrar 4 36 356 36 356    # the wheel over 4, both ways
  arrastrar 5 36 356 36 356
  pulsar 2; esperar lcd 12
  pulsar 3; esperar lcd 123
}

raiz_negativa() {
  arrancar_normal
  pulsar 0 - 4 =; esperar lcd -4
  pulsar sqr; esperar error -4
  pulsar C; esperar lcd 0
  pulsar 9 sqr; esperar lcd 3
}

division_por_cero() {
  arrancar_normal
  pulsar 7 / 0 =; esperar error 0
  pulsar C; esperar lcd 0
  pulsar 4; esperar lcd 4
}

escenario "every key, clicked" cada_tecla
escenario "pressed on one key, released on another" soltar_en_otra
escenario "edges, gaps and the LCD run nothing" bordes_y_huecos
escenario "right, middle and wheel buttons run nothing" otros_botones
escenario "division by zero: indicator until C" division_por_cero
escenario "square root of a negative: indicator until C" raiz_negativa
terminar
