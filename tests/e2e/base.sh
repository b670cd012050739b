# What every end-to-end script shares, whether it brings an X server of its
# own (comun.sh) or runs the program under a compositor (wayland.sh), sourced
# by bash: its arguments, the scenarios' runner, a failed check, the program's
# lines on its output, and the keypad table. The script that sources this
# defines parar_programa, which ends each scenario.
#
# Every script takes the same arguments, read here:
#   SCRIPT CALCULADORA DATA_DIR COMPARAR ARCH [KEEP_DIR]
# the program under test, the directory holding caltrq.png and fontlcd.ttf,
# the screenshot comparer, i386 or x86-64 (where results differ between the
# two), and where to keep the screenshots of failed checks.

set -u
if [ $# -lt 4 ]; then
  echo "usage: $0 CALCULADORA DATA_DIR COMPARAR ARCH [KEEP_DIR]"
  exit 2
fi
calculadora=$1
datos=$2
comparar=$3
arquitectura=$4
guardar=${5:-}
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$e2e/../sdl.sh"
programa_pid=""
aciertos=0
fallos=0

# Microseconds since the epoch, for the polling deadlines.
ahora() { echo "${EPOCHREALTIME/./}"; }

# fallar MESSAGE [FILE...]: a failed check; it ends the scenario (a subshell).
fallar() {
  echo "  $1"
  shift
  [ $# -gt 0 ] && cat "$@"
  if [ -n "$programa_pid" ] && [ -s "$trabajo/estado" ]; then
    echo "  (the program had ended, status $(cat "$trabajo/estado"); it said:)"
    cat "$trabajo/salida" "$trabajo/errores"
  fi
  exit 1
}

# linea_en FILE WHERE LINE [SECONDS]: FILE holds the line LINE, or does
# within SECONDS s; else the check fails, saying WHERE it is not.
linea_en() {
  local hasta=$(($(ahora) + ${4:-0} * 1000000))
  until grep -qxF -- "$3" "$1"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "no line \"$3\" on $2:" "$1"
    sleep 0.01
  done
}

# dijo LINE [SECONDS]: the program's standard output holds the line LINE, or
# does within SECONDS s; dice the same for standard error.
dijo() {
  linea_en "$trabajo/salida" "standard output" "$@"
  echo "  said \"$1\""
}
dice() {
  linea_en "$trabajo/errores" "standard error" "$@"
  echo "  says \"$1\""
}

# Left x, top y of each key of the picture, 40 x 24 pixels each, by its
# label: the program's own keypad table, as comparar prints it.
declare -A teclas=()
while read -r etiqueta x y; do
  teclas[$etiqueta]="$x $y"
done < <("$comparar" teclas)
[ "${#teclas[@]}" -eq 20 ] || fallar "comparar teclas gave ${#teclas[@]} keys, not 20"

# escenario NAME FUNCTION: one scenario, in a subshell of its own so that a
# failed check (fallar) ends that scenario and stops what it started
# (parar_programa), and the next scenario goes on.
escenario() {
  local nombre=$1
  shift
  echo "-- $nombre"
  local inicio
  inicio=$(ahora)
  if (
    trap parar_programa EXIT
    "$@"
  ); then
    aciertos=$((aciertos + 1))
    echo "ok   $nombre ($((($(ahora) - inicio) / 1000)) ms)"
  else
    fallos=$((fallos + 1))
    echo "FAIL $nombre"
  fi
}

terminar() {
  echo "$(basename "$0" .sh): $aciertos scenarios passed, $fallos failed"
  [ "$fallos" -eq 0 ]
}
