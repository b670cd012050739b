#!/bin/bash
# HiDPI: the installed command started with the desktop's scale of 2
# (GDK_SCALE), or the calculator's own setting, shows a window of 496 x 1002
# whose every pixel of the picture is a 2 x 2 block (nearest neighbour, no
# smoothing), and clicks at doubled coordinates run the keys under them.
# The launcher is made from its template into a tree of its own.
pantalla_xvfb=1200x1100x24
. "$(dirname "$0")/comun.sh"

arbol=$trabajo/arbol
mkdir -p "$arbol/bin" "$arbol/libexec/calculadora" "$arbol/share"
ln -s "$calculadora" "$arbol/libexec/calculadora/calculadora"
ln -s "$datos" "$arbol/share/calculadora"
sed -e 's|@lanzador_a_datos@|../share/calculadora|' \
  -e 's|@lanzador_a_programa@|../libexec/calculadora/calculadora|' \
  "$e2e/../../desktop/calculadora.in" >"$arbol/bin/calculadora"
chmod +x "$arbol/bin/calculadora"

# esperar_a ESCALA TEXT: waits up to 10 s for the window to be ESCALA times
# 248 x 501, every pixel repeated ESCALA x ESCALA times, and to show TEXT.
esperar_a() {
  local escala=$1 texto=$2 hasta=$(($(ahora) + 10000000))
  local foto="$trabajo/grande.xwd" reducida="$trabajo/reducida.png" informe=""
  while :; do
    [ -e "$trabajo/estado" ] && fallar "the window is gone"
    if capturar "$foto"; then
      local tamano
      tamano=$(identify -format '%wx%h' "xwd:$foto" 2>/dev/null)
      if [ "$tamano" != "$((248 * escala))x$((501 * escala))" ]; then
        informe="  the window is $tamano, not $((248 * escala))x$((501 * escala))"
      elif convert "xwd:$foto" -sample "$((100 / escala))%" "png:$reducida" &&
        convert "$reducida" -sample "$((100 * escala))%" "png:$trabajo/vuelta.png" &&
        ! compare -metric AE "xwd:$foto" "$trabajo/vuelta.png" null: 2>"$trabajo/ae"; then
        informe="  $(cat "$trabajo/ae") pixels are not in blocks of $escala x $escala: smoothed"
      elif informe=$("$comparar" lcd "$datos" "$reducida" "$texto"); then
        echo "  $tamano, pixels in blocks of $escala x $escala, shows \"$texto\""
        return 0
      fi
    fi
    [ "$(ahora)" -gt "$hasta" ] && break
    sleep 0.02
  done
  echo "$informe"
  guardar_captura "$foto"
  fallar "the window does not show \"$texto\" at scale $escala"
}

# lanzar VARIABLE=VALUE...: the launcher from an empty directory, as a menu
# starts it, with these settings and none of its own from the outside.
lanzar() {
  {
    echo '#!/bin/sh'
    echo "exec env -u GDK_SCALE -u CALCULADORA_ESCALA -u SDL12COMPAT_WINDOW_SCALING \\"
    echo "  -u SDL12COMPAT_SCALE_METHOD $* \"$arbol/bin/calculadora\""
  } >"$trabajo/con-entorno"
  chmod +x "$trabajo/con-entorno"
  arrancar "$(mktemp -d "$trabajo/vacio.XXXXXX")" "$trabajo/con-entorno" && esperar_ventana
}

escala_del_escritorio() {
  lanzar GDK_SCALE=2
  esperar_a 2 0
  escala_ventana=2 pulsar 7 + 5 =
  esperar_a 2 12
}

escala_propia() {
  lanzar GDK_SCALE=1 CALCULADORA_ESCALA=2
  esperar_a 2 0
  escala_ventana=2 pulsar 9 X 3 -
  esperar_a 2 27
}

sin_escala() {
  lanzar
  esperar_a 1 0
  pulsar 4
  esperar_a 1 4
}

escenario "GDK_SCALE=2: 496 x 1002, crisp, doubled clicks run their keys" escala_del_escritorio
escenario "CALCULADORA_ESCALA=2 wins over GDK_SCALE=1" escala_propia
escenario "no scale set: 248 x 501" sin_escala
terminar
