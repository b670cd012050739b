# The end-to-end scripts' common part, sourced by bash: an X server of their
# own, the real program started in it, a person's hands (xdotool) and eyes
# (a screenshot of the window, compared by the helper `comparar`).
#
# Every script takes the arguments base.sh reads, which also holds the
# scenarios' runner. The script then defines one function per scenario,
# calls `escenario` for each and `terminar` last.

# A script that sets sesion_propia before sourcing this runs itself again
# inside a D-Bus session of its own, with a runtime directory of its own: the
# accessibility bus's socket lives there, and parallel runs would share one
# otherwise.
if [ -n "${sesion_propia:-}" ] && [ -z "${CALCULADORA_SESION_PROPIA:-}" ]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-sesion.XXXXXX")
  XDG_RUNTIME_DIR=$runtime CALCULADORA_SESION_PROPIA=1 dbus-run-session -- bash "$0" "$@"
  estado=$?
  rm -rf "$runtime"
  exit $estado
fi
. "$(dirname "${BASH_SOURCE[0]}")/base.sh"
# The program meets no session bus but one a script starts for it
# (accesibilidad.sh, orca.sh): not the desktop's of whoever runs the tests.
[ -n "${CALCULADORA_SESION_PROPIA:-}" ] || unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-e2e.XXXXXX")
xvfb_pid=""
wm_pid=""
envoltorio=""
ventana=""
sdl=""
capturas=0

# Asks the program to stop as a session's end does (SIGTERM), and forces it
# after two seconds; a program blocked in opening its picture needs the latter.
parar_programa() {
  if [ -n "$programa_pid" ]; then
    kill "$programa_pid" 2>/dev/null
    local hasta=$(($(ahora) + 2000000))
    while [ ! -e "$trabajo/estado" ] && [ "$(ahora)" -lt "$hasta" ]; do sleep 0.01; done
    [ -e "$trabajo/estado" ] || kill -KILL "$programa_pid" 2>/dev/null
  fi
  [ -n "$envoltorio" ] && wait "$envoltorio" 2>/dev/null
  programa_pid=""
  envoltorio=""
}

limpiar() {
  parar_programa
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$trabajo"
}
trap limpiar EXIT
trap 'exit 1' INT TERM HUP

# An X server on the first free display number, ready when -displayfd names it;
# a script that needs a larger screen sets pantalla_xvfb before sourcing this.
iniciar_x() {
  Xvfb -displayfd 5 -screen 0 "${pantalla_xvfb:-640x600x24}" -nolisten tcp -noreset \
    5>"$trabajo/display" >"$trabajo/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local hasta=$(($(ahora) + 10000000))
  until grep -q '^[0-9]' "$trabajo/display" 2>/dev/null; do
    if [ "$(ahora)" -gt "$hasta" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start:"
      cat "$trabajo/xvfb.log"
      exit 1
    fi
    sleep 0.01
  done
  DISPLAY=:$(head -n1 "$trabajo/display")
  export DISPLAY
}

# Starts openbox and waits until it manages the screen.
iniciar_wm() {
  openbox --sm-disable >"$trabajo/openbox.log" 2>&1 &
  wm_pid=$!
  local hasta=$(($(ahora) + 10000000))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ "$(ahora)" -gt "$hasta" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
      echo "openbox did not start:"
      cat "$trabajo/openbox.log"
      exit 1
    fi
    sleep 0.01
  done
  # The property is set before openbox's event loop runs, and a window mapped
  # in between may never be managed (nor mapped: SDL then waits for ever).
  # Ready once it frames a client window: an xlogo, made again while it does not.
  until enmarca_una_ventana; do
    if [ "$(ahora)" -gt "$hasta" ]; then
      echo "openbox frames no window:"
      cat "$trabajo/openbox.log"
      exit 1
    fi
  done
}

# True when openbox frames a new xlogo within one second.
enmarca_una_ventana() {
  xlogo -geometry 40x40+0+0 >/dev/null 2>&1 &
  local prueba=$! logo="" enmarcada=1 hasta=$(($(ahora) + 1000000))
  while [ "$(ahora)" -lt "$hasta" ]; do
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1)
    if [ -n "$logo" ] && xprop -id "$logo" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      enmarcada=0
      break
    fi
    sleep 0.01
  done
  kill "$prueba"
  wait "$prueba" 2>/dev/null
  return $enmarcada
}

# A fresh copy of the data files, for a scenario to start the program in.
copia_de_datos() {
  local dir
  dir=$(mktemp -d "$trabajo/datos.XXXXXX")
  cp "$datos/caltrq.png" "$datos/fontlcd.ttf" "$dir/"
  echo "$dir"
}

# arrancar DIR [PROGRAM]: starts the program (by default the one under test)
# in DIR, its output in $trabajo/salida and, once it ends, its status in
# $trabajo/estado.
arrancar() {
  local dir=$1 programa=${2:-$calculadora}
  rm -f "$trabajo/pid" "$trabajo/estado"
  (
    cd "$dir" || exit 1
    sh -c 'echo $$ >"$1"; exec "$2"' sh "$trabajo/pid" "$programa" \
      >"$trabajo/salida" 2>"$trabajo/errores" </dev/null
    echo $? >"$trabajo/estado"
  ) &
  envoltorio=$!
  local hasta=$(($(ahora) + 5000000))
  until [ -s "$trabajo/pid" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the program did not start"
    sleep 0.005
  done
  programa_pid=$(cat "$trabajo/pid")
}

# Waits for the program's window to be shown; its id in $ventana, and in
# $sdl the SDL library it runs on (compat or clasica), which must be the one
# the run is meant for.
esperar_ventana() {
  local hasta=$(($(ahora) + 10000000))
  ventana=""
  while [ -z "$ventana" ]; do
    ventana=$(xdotool search --onlyvisible --pid "$programa_pid" 2>/dev/null | head -n1)
    [ -n "$ventana" ] && break
    if [ "$(ahora)" -gt "$hasta" ] || [ -e "$trabajo/estado" ]; then
      fallar "no window appeared; the program said:" "$trabajo/salida" "$trabajo/errores"
    fi
    sleep 0.01
  done
  sdl=$(sdl_del_proceso "$programa_pid")
  sdl_pedida "$sdl" || fallar "not the SDL this run is for"
}

# con_entorno VARIABLE=VALUE|-u VARIABLE...: the program under test with that
# environment, as a script that arrancar can start.
con_entorno() {
  {
    echo '#!/bin/sh'
    echo "exec env $* \"$calculadora\""
  } >"$trabajo/con-entorno"
  chmod +x "$trabajo/con-entorno"
  arrancar "$(copia_de_datos)" "$trabajo/con-entorno" && esperar_ventana
}

# sin_errores: the program has written nothing on standard error.
sin_errores() {
  [ ! -s "$trabajo/errores" ] || fallar "the program wrote on standard error:" "$trabajo/errores"
  echo "  nothing on standard error"
}

# Starts the program in a copy of the data and waits until it shows "0".
arrancar_normal() {
  arrancar "$(copia_de_datos)" && esperar_ventana && esperar lcd 0
}

# A screenshot of the window, as xwd dumps it. SDL may replace the window it
# first shows, so a failed screenshot looks for the program's window again.
capturar() {
  timeout 5 xwd -silent -id "$ventana" -out "$1" 2>/dev/null && return 0
  ventana=$(xdotool search --onlyvisible --pid "$programa_pid" 2>/dev/null | tail -n1)
  return 1
}

# Keeps a failed check's screenshot where a person can look at it: a PNG
# where ImageMagick can make one, else xwd's dump.
guardar_captura() {
  [ -n "$guardar" ] || return 0
  mkdir -p "$guardar"
  capturas=$((capturas + 1))
  local destino
  destino="$guardar/$(basename "$0" .sh)-$capturas"
  if convert "xwd:$1" "png:$destino.png" 2>/dev/null; then
    destino=$destino.png
  else
    cp "$1" "$destino.xwd"
    destino=$destino.xwd
  fi
  echo "  screenshot kept in $destino"
}

# esperar lcd|error TEXT: waits up to 5 s for the window to show TEXT on the
# LCD line, with (error) or without (lcd) the error indicator, and nothing else.
esperar() {
  local modo=$1 texto=$2 hasta=$(($(ahora) + 5000000)) foto="$trabajo/captura.xwd"
  local informe="  no screenshot of the window could be taken"
  while :; do
    [ -e "$trabajo/estado" ] && fallar "the window is gone"
    if capturar "$foto"; then
      informe=$("$comparar" "$modo" "$datos" "$foto" "$texto") && {
        echo "  shows \"$texto\"$([ "$modo" = error ] && echo ' and the error indicator')"
        return 0
      }
      [ $? -eq 2 ] && break
    fi
    [ "$(ahora)" -gt "$hasta" ] && break
    sleep 0.01
  done
  echo "$informe"
  guardar_captura "$foto"
  fallar "the window does not show \"$texto\"$([ "$modo" = error ] && echo ' with the error indicator')"
}

# esperar_fin STATUS: waits up to 10 s for the program to end with STATUS.
esperar_fin() {
  local esperado=$1 hasta=$(($(ahora) + 10000000))
  until [ -s "$trabajo/estado" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the program is still running"
    sleep 0.01
  done
  wait "$envoltorio" 2>/dev/null
  programa_pid=""
  envoltorio=""
  local estado
  estado=$(cat "$trabajo/estado")
  [ "$estado" = "$esperado" ] ||
    fallar "ended with status $estado, expected $esperado; it said:" "$trabajo/salida" "$trabajo/errores"
  echo "  ended with status $estado"
}

# pulsar KEY...: a left click in the middle of each painted key, in turn, in
# a window enlarged escala_ventana times (1 unless the caller sets it).
# (xdotool's own click pauses 100 ms; a press and a release do not.)
pulsar() {
  local tecla x y pasos=() k=${escala_ventana:-1}
  for tecla; do
    read -r x y <<<"${teclas[$tecla]}"
    pasos+=(mousemove --window "$ventana" $(((x + 20) * k)) $(((y + 12) * k)) mousedown 1 mouseup 1)
  done
  xdotool "${pasos[@]}" || fallar "xdotool could not click $*"
}

# arrastrar BUTTON X1 Y1 X2 Y2: that mouse button pressed at (X1, Y1) and
# released at (X2, Y2), in window coordinates.
arrastrar() {
  xdotool mousemove --window "$ventana" "$2" "$3" mousedown "$1" \
    mousemove --window "$ventana" "$4" "$5" mouseup "$1" ||
    fallar "xdotool could not press at ($2, $3) and release at ($4, $5)"
}

# teclear KEYSYM...: key presses through the X server, to the focused window.
teclear() {
  xdotool windowfocus "$ventana" key --delay 0 "$@" || fallar "xdotool could not type $*"
}

# escribir TEXT: typed by xdotool as the layout has it, then Return (xdotool
# types every word after type, so Return is a command of its own). Keys
# that the server stamps with one millisecond, as on a loaded machine, all
# count, but for a key's release and press one right after the other: a
# held key's repeat to SDL. No string types a character twice in a row.
escribir() {
  xdotool windowfocus "$ventana" type -- "$1" || fallar "xdotool could not type $1"
  teclear Return
}

# cuentas_del_teclado: two sums on the keypad's keys by their place, Num
# Lock off (KP_Home is its 7) and on, each shown on the LCD.
# xdotool presses Num_Lock around each keypad digit it types, for the
# modifier the digit's keysym asks for, so Num Lock goes off and on again
# between the keys; each acts by its place all the same.
cuentas_del_teclado() {
  teclear Delete KP_Home KP_Multiply KP_Up KP_Enter
  esperar lcd 56
  teclear Num_Lock Delete KP_1 KP_Decimal KP_5 KP_Add KP_2 KP_Subtract KP_1 KP_Divide KP_4 \
    KP_Enter Num_Lock
  esperar lcd 0.625
}

# sale SELECTION TEXT [SECONDS]: waits up to SECONDS (5) for xclip to read
# TEXT from SELECTION. An owner may never answer (an xclip whose large text
# was refused midway waits for ever), so each read is given one second, and
# asked again.
sale() {
  local hasta=$(($(ahora) + ${3:-5} * 1000000)) leido
  while :; do
    leido=$(timeout 1 xclip -o -selection "$1" 2>/dev/null)
    [ "$leido" = "$2" ] && break
    [ "$(ahora)" -gt "$hasta" ] && fallar "xclip reads \"$leido\" from $1, not \"$2\""
    sleep 0.01
  done
  echo "  $1 holds \"$2\""
}

iniciar_x
