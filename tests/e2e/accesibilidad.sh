#!/bin/bash
# Screen readers: the calculator in the AT-SPI accessibility tree, read and
# worked through pyatspi as a screen reader does (accesibilidad.py), under a
# window manager; and the calculator without a session bus, with one that
# cannot be reached and with one that has no accessibility bus. It runs in a
# D-Bus session of its own (sesion_propia, comun.sh), on a screen with room
# for the window at scale 2.
pantalla_xvfb=1200x1100x24
sesion_propia=1
. "$(dirname "$0")/comun.sh"

lector() { /usr/bin/python3 "$e2e/accesibilidad.py" "$@"; }

# sin_bibliotecas: the accessibility libraries are not in the program.
sin_bibliotecas() {
  ! grep -qE 'libatk|libatspi|libglib' "/proc/$programa_pid/maps" ||
    fallar "the accessibility libraries are loaded"
  echo "  ATK, AT-SPI and GLib not loaded"
}

# una_linea TEXT: the program's standard error is one line, holding TEXT.
una_linea() {
  local lineas
  lineas=$(wc -l <"$trabajo/errores")
  [ "$lineas" -eq 1 ] && grep -qF -- "$1" "$trabajo/errores" ||
    fallar "standard error is not one line about \"$1\":" "$trabajo/errores"
  echo "  one line on standard error: $(cat "$trabajo/errores")"
}

# funciona: the calculator takes keys and shows them.
funciona() {
  teclear 4 2
  esperar lcd 42
}

arbol() {
  arrancar_normal
  lector arbol || fallar "the tree is not the calculator's"
}

acciones() {
  arrancar_normal
  lector acciones || fallar "the keys' actions, the LCD's events or the error are wrong"
  lector arbol >/dev/null 2>&1 # still answering after the error and the clear
  esperar lcd 0
  lector pulsar off || fallar "no click on off"
  esperar_fin 0
  dijo END
  sin_errores
}

extension() {
  arrancar_normal
  lector extension "$ventana" 1 || fallar "the keys' extents are not their rectangles"
}

# The classic SDL ignores sdl12-compat's setting: its window, at 1, has the
# extents of scale 1.
extension_hidpi() {
  con_entorno SDL12COMPAT_WINDOW_SCALING=2 SDL12COMPAT_SCALE_METHOD=nearest
  local k=2
  [ "$sdl" = clasica ] && k=1
  lector extension "$ventana" $k || fallar "the keys' extents at scale $k are not their rectangles"
}

foco() {
  arrancar_normal
  xlogo -geometry 100x100+400+400 >/dev/null 2>&1 &
  local logo_pid=$! logo="" hasta=$(($(ahora) + 10000000))
  until [ -n "$logo" ]; do
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1)
    [ "$(ahora)" -gt "$hasta" ] && fallar "xlogo did not show"
    sleep 0.01
  done
  lector foco "$ventana" "$logo" || { kill "$logo_pid"; fallar "the states do not follow the focus"; }
  kill "$logo_pid"
  wait "$logo_pid" 2>/dev/null
  return 0
}

sin_bus() {
  con_entorno -u DBUS_SESSION_BUS_ADDRESS
  esperar lcd 0
  funciona
  sin_bibliotecas
  sin_errores
}

bus_inalcanzable() {
  con_entorno DBUS_SESSION_BUS_ADDRESS="unix:path=$trabajo/ningun-bus"
  esperar lcd 0
  funciona
  una_linea "the session bus cannot be reached"
  sin_bibliotecas
}

# A session bus that knows no accessibility bus: no service files at all.
sin_bus_de_accesibilidad() {
  cat >"$trabajo/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:path=$trabajo/bus-vacio</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$trabajo/bus.conf" --nofork >"$trabajo/bus.log" 2>&1 &
  local bus_pid=$! hasta=$(($(ahora) + 5000000))
  until [ -S "$trabajo/bus-vacio" ]; do
    [ "$(ahora)" -gt "$hasta" ] && { kill "$bus_pid"; fallar "dbus-daemon did not start"; }
    sleep 0.01
  done
  con_entorno -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="unix:path=$trabajo/bus-vacio"
  esperar lcd 0
  funciona
  local estado=0
  (una_linea "there is no accessibility bus") || estado=1
  kill "$bus_pid"
  wait "$bus_pid" 2>/dev/null
  [ "$estado" -eq 0 ] || exit 1
}

iniciar_wm
escenario "the tree: application, frame, LCD, error indicator, 20 named keys" arbol
escenario "click on keys gives the LCD's text; listeners hear the changes; errors exposed" acciones
escenario "the keys' extents are their rectangles in window and screen coordinates" extension
escenario "at scale 2 too" extension_hidpi
escenario "the frame and the LCD follow the window's focus" foco
escenario "no session bus: nothing loaded, nothing said, the calculator works" sin_bus
escenario "a session bus that cannot be reached: one line, the calculator works" bus_inalcanzable
escenario "no accessibility bus: one line, the calculator works" sin_bus_de_accesibilidad
terminar
