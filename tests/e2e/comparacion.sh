#!/bin/bash
# The comparison of screenshots tells texts apart that differ in one glyph,
# in a last decimal, or only by the error indicator.
. "$(dirname "$0")/comun.sh"

# distingue MODE TEXT SHOT: the comparer must say that SHOT does not show TEXT.
distingue() {
  "$comparar" "$1" "$datos" "$3" "$2" >/dev/null
  local estado=$?
  [ "$estado" -eq 1 ] || fallar "comparing with $1 \"$2\" gave status $estado, not 1"
  echo "  is not $1 \"$2\""
}

textos() {
  arrancar_normal
  capturar "$trabajo/cero.xwd" || fallar "no screenshot"
  distingue lcd 8 "$trabajo/cero.xwd"
  distingue lcd 00 "$trabajo/cero.xwd"
  distingue lcd "0 " "$trabajo/cero.xwd"
  distingue error 0 "$trabajo/cero.xwd"

  # The last decimal that the two builds show differently.
  local mio otro
  if [ "$arquitectura" = i386 ]; then mio=0.699 otro=0.700; else mio=0.700 otro=0.699; fi
  pulsar 0 . 7 + 0 =; esperar lcd "$mio"
  capturar "$trabajo/decimal.xwd" || fallar "no screenshot"
  "$comparar" lcd "$datos" "$trabajo/decimal.xwd" "$mio" || fallar "the screenshot changed"
  distingue lcd "$otro" "$trabajo/decimal.xwd"

  pulsar / 0 =; esperar error 0
  capturar "$trabajo/error.xwd" || fallar "no screenshot"
  distingue lcd 0 "$trabajo/error.xwd"
}

escenario "the comparison tells texts apart" textos
terminar
