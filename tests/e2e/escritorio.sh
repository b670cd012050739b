#!/bin/bash
# On a desktop: the window's icon, set by the program itself (checked before
# any window manager runs, as one would put in a default of its own, already
# as the window asks to be mapped, when a window manager reads it), and,
# under a window manager (openbox), the window's pixels on the screen after
# another window covered it and after a minimise and a restore. They are read
# from the root window, where what was covered is really gone.
. "$(dirname "$0")/comun.sh"

icono() {
  local dibujo=$e2e/../../desktop/calculadora-32.png
  timeout 20 /usr/bin/python3 "$e2e/ventana.py" al_mapear "$dibujo" >"$trabajo/al_mapear" 2>&1 &
  local vigia=$! hasta=$(($(ahora) + 5000000))
  until grep -qx ready "$trabajo/al_mapear"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "no stand-in window manager:" "$trabajo/al_mapear"
    sleep 0.01
  done
  arrancar_normal
  local al_mapear=0
  wait "$vigia" || al_mapear=$?
  # A window manager reads the icon as it maps the window; one set later, as
  # both SDL libraries would by themselves, it may never show.
  [ "$al_mapear" -eq 0 ] || fallar "as the window maps, its icon is not the desktop icon:" \
    <(grep -vx ready "$trabajo/al_mapear")
  grep -vx ready "$trabajo/al_mapear" | sed 's/^  /  as it maps, /'
  /usr/bin/python3 "$e2e/ventana.py" icono "$ventana" "$dibujo" ||
    fallar "the window's icon is not the desktop icon"
  local clase
  clase=$(xprop -id "$ventana" WM_CLASS) || fallar "cannot read WM_CLASS"
  [ "$clase" = 'WM_CLASS(STRING) = "calculadora", "calculadora"' ] ||
    fallar "the window's class is not calculadora: $clase"
  echo "  WM_CLASS is calculadora"
}

# rectangulo WINDOW: its left, top, width and height on the screen.
rectangulo() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# en_pantalla FILE: the calculator's part of the screen, as a PNG.
en_pantalla() {
  local x y w h
  read -r x y w h <<<"$(rectangulo "$ventana")"
  xwd -root -silent | convert xwd:- -crop "${w}x$h+$x+$y" +repage "png:$1" 2>/dev/null
}

iguales() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }

# esperar_pantalla igual|distinta WHAT NAME: waits up to 10 s for the
# calculator's part of the screen to equal, or to differ from,
# $trabajo/antes.png; NAME names the screenshots kept when it does not.
esperar_pantalla() {
  local hasta=$(($(ahora) + 10000000)) foto="$trabajo/ahora.png"
  while :; do
    if en_pantalla "$foto"; then
      if iguales "$trabajo/antes.png" "$foto"; then
        [ "$1" = igual ] && { echo "  $2"; return 0; }
      else
        [ "$1" = distinta ] && { echo "  $2"; return 0; }
      fi
    fi
    if [ "$(ahora)" -gt "$hasta" ]; then
      if [ -n "$guardar" ]; then
        mkdir -p "$guardar"
        cp "$trabajo/antes.png" "$guardar/escritorio-$3-before.png"
        cp "$foto" "$guardar/escritorio-$3-after.png"
        echo "  the screen before and after kept in $guardar/escritorio-$3-*.png"
      fi
      fallar "not so: $2"
    fi
    sleep 0.02
  done
}

# The window with a number on it, as the screen shows it.
con_numero() {
  arrancar_normal
  teclear 4 2
  esperar lcd 42
  en_pantalla "$trabajo/antes.png" || fallar "cannot read the screen"
  "$comparar" lcd "$datos" "$trabajo/antes.png" 42 || fallar "the screen does not show the window"
}

cubrir() {
  con_numero
  local x y w h
  read -r x y w h <<<"$(rectangulo "$ventana")"
  xlogo -geometry 640x600+0+0 >/dev/null 2>&1 &
  local xlogo_pid=$!
  local logo="" hasta=$(($(ahora) + 10000000))
  until [ -n "$logo" ]; do
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1)
    [ "$(ahora)" -gt "$hasta" ] && fallar "xlogo did not show"
    sleep 0.01
  done
  # Over the calculator's window whole, whatever place openbox gave either.
  xdotool windowmove "$logo" $((x - 20)) $((y - 20)) windowsize "$logo" \
    $((w + 40)) $((h + 40)) windowraise "$logo" || fallar "cannot move xlogo over the calculator"
  local lx ly lw lh
  hasta=$(($(ahora) + 10000000))
  until read -r lx ly lw lh <<<"$(rectangulo "$logo")" && [ "$lx" -le "$x" ] &&
    [ "$ly" -le "$y" ] && [ $((lx + lw)) -ge $((x + w)) ] && [ $((ly + lh)) -ge $((y + h)) ]; do
    [ "$(ahora)" -gt "$hasta" ] &&
      fallar "xlogo ($lx, $ly, $lw x $lh) does not cover the calculator ($x, $y, $w x $h)"
    sleep 0.02
  done
  esperar_pantalla distinta "xlogo covers the calculator" cubierta
  kill "$xlogo_pid"
  wait "$xlogo_pid" 2>/dev/null
  esperar_pantalla igual "uncovered, the screen shows the window as it was" descubierta
}

minimizar() {
  con_numero
  xdotool windowminimize "$ventana" || fallar "cannot minimise the window"
  esperar_pantalla distinta "minimised, the window is off the screen" minimizada
  xdotool windowmap "$ventana" windowactivate "$ventana" || fallar "cannot restore the window"
  esperar_pantalla igual "restored, the screen shows the window as it was" restaurada
}

escenario "the window's icon is the desktop icon, its class calculadora" icono
iniciar_wm
escenario "covered and uncovered under a window manager, the window is repainted" cubrir
escenario "minimised and restored, the window is repainted" minimizar
terminar
