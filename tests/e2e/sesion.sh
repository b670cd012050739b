#!/bin/bash
# The program in a desktop session: the screen saver, and the lock that
# comes with it, still start while it is open (the X server's, and a
# stand-in org.freedesktop.ScreenSaver on the session bus is never asked to
# hold it off); a launcher's startup sequence ends once the window shows;
# and, under a window manager, a second calculator opens apart from the first.
sesion_propia=1
. "$(dirname "$0")/comun.sh"

sesion() { /usr/bin/python3 "$e2e/sesion.py" "$@"; }

# esperar_linea FILE LINE: waits up to 5 s for FILE to hold LINE.
esperar_linea() {
  local hasta=$(($(ahora) + 5000000))
  until grep -qxF -- "$2" "$1" 2>/dev/null; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "no \"$2\" came; there came:" "$1"
    sleep 0.02
  done
}

# From its start on, the program sees no input: the screen saver is due 2 s
# after the last, within 6 s at most.
salvapantallas() {
  /usr/bin/python3 "$e2e/sesion.py" servicio "$trabajo/bus" &
  local servicio=$!
  esperar_linea "$trabajo/bus" ready
  sesion salvapantallas 2 || fallar "cannot set the screen saver"
  arrancar_normal
  local hasta=$(($(ahora) + 6000000))
  until [ "$(sesion estado)" = On ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the screen saver did not start with the program open"
    sleep 0.1
  done
  echo "  the screen saver started, the program open"
  sesion salvapantallas 0
  kill "$servicio"
  wait "$servicio" 2>/dev/null
  if grep -vx ready "$trabajo/bus"; then
    fallar "the program called the session's screen saver (above)"
  fi
  echo "  the session bus's screen saver was asked nothing"
}

# lanzamiento ID: started as a launcher starts it, with ID; the window
# carries the id and the sequence's remove message comes, the id as given.
lanzamiento() {
  : >"$trabajo/avisos"
  /usr/bin/python3 "$e2e/sesion.py" avisos "$trabajo/avisos" &
  escucha=$!
  trap 'kill "$escucha" 2>/dev/null; parar_programa' EXIT
  esperar_linea "$trabajo/avisos" ready
  DESKTOP_STARTUP_ID=$1
  export DESKTOP_STARTUP_ID
  arrancar_normal
  unset DESKTOP_STARTUP_ID
  esperar_linea "$trabajo/avisos" "remove ID=$1"
  echo "  the root window heard: remove ID=$1"
  kill "$escucha"
  wait "$escucha" 2>/dev/null
  local propiedad
  propiedad=$(xprop -id "$ventana" _NET_STARTUP_ID) || fallar "cannot read _NET_STARTUP_ID"
  local escapado=${1//\\/\\\\}
  [ "$propiedad" = "_NET_STARTUP_ID(UTF8_STRING) = \"${escapado//\"/\\\"}\"" ] ||
    fallar "the window's id is not the launch's: $propiedad"
  echo "  the window's _NET_STARTUP_ID is the launch's"
}

arranque() {
  lanzamiento "calculadora-4242-maquina-0_TIME12345"
  parar_programa
  # Blanks, quotes and backslashes go quoted and escaped.
  lanzamiento 'lanzador/calculadora "uno" \2_TIME7'
}

# rincon WINDOW: the left-top corner of the window on the screen.
rincon() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }

# Waits for openbox to frame the window (its frame's size set on it).
enmarcada() {
  local hasta=$(($(ahora) + 5000000))
  until xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "openbox did not frame window $1"
    sleep 0.02
  done
}

dos_ventanas() {
  arrancar_normal
  enmarcada "$ventana"
  primera=$ventana primer_pid=$programa_pid primer_envoltorio=$envoltorio
  trap 'kill "$primer_pid"; wait "$primer_envoltorio" 2>/dev/null; parar_programa' EXIT
  programa_pid=""
  envoltorio=""
  arrancar_normal
  enmarcada "$ventana"
  local uno dos
  uno=$(rincon "$primera")
  dos=$(rincon "$ventana")
  [ "$uno" != "$dos" ] || fallar "both windows have their left-top corner at $uno"
  echo "  the first at $uno, the second at $dos"
}

escenario "the screen saver starts with the program open, and no one is asked to inhibit it" \
  salvapantallas
escenario "a launch's startup sequence ends when the window shows" arranque
iniciar_wm
escenario "under openbox a second calculator opens apart from the first" dos_ventanas
terminar
