#!/bin/bash
# The layout editor in a real window (Xvfb), worked with real pointer and key
# events (xdotool): the right button's drag, a key that adds, one that
# removes, and the layout printed at the end. Arguments as the end-to-end
# scripts' (tests/e2e/comun.sh), with the gallery as the program.
. "$(dirname "$0")/../e2e/comun.sh"
. "$(dirname "$0")/comun.sh"

# SDL may show a first window and replace it, and events sent before the
# window takes input are lost: P until the layout is printed says it does.
esperar_entrada() {
  local hasta=$(($(ahora) + 10000000))
  until grep -q '^new ' "$trabajo/salida"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the window takes no keys; the program said:" \
      "$trabajo/salida" "$trabajo/errores"
    ventana=$(xdotool search --onlyvisible --pid "$programa_pid" 2>/dev/null | tail -n1)
    [ -n "$ventana" ] && xdotool windowfocus "$ventana" key p 2>/dev/null
    sleep 0.1
  done
}

editar() {
  arrancar "$trabajo"
  esperar_ventana
  esperar_entrada
  arrastrar 3 70 34 370 214
  xdotool mousemove --window "$ventana" 20 180 || fallar "xdotool could not move the pointer"
  teclear 1
  xdotool mousemove --window "$ventana" 190 34 || fallar "xdotool could not move the pointer"
  teclear Delete p
  dijo 'new Boton(20,180,100,24,(char*)"Boton2");' 10
  teclear Escape
  esperar_fin 0
  ultimo_layout "$trabajo/salida" >"$trabajo/layout"
  diff -u - "$trabajo/layout" >"$trabajo/diferencias" <<'FIN' ||
new Boton(320,200,100,28,(char*)"Boton");
new TextoE(20,70,(char*)"TextoE");
new TextoS(240,74,(char*)"TextoS");
new Chequeo(260,26,(char*)"Chequeo");
new SpinBox(20,120,50,24,0,100,1);
new SpinBoxD(130,120,70,24);
new SpinBoxS(250,120,70,24);
new Boton(20,180,100,24,(char*)"Boton2");
FIN
    fallar "the layout printed at the end is not the one made:" "$trabajo/diferencias"
  echo "  printed the layout made"
}

escenario "drag, add, remove and print in a real window" editar
terminar
