#!/bin/bash
# HiDPI: the installed command started with the desktop's scale of 2
# (GDK_SCALE), or the calculator's own setting, shows a window of 496 x 1002
# whose every pixel of the picture is a 2 x 2 block (nearest neighbour, no
# smoothing), and clicks at doubled coordinates run the keys under them. A
# scale that is not a positive whole number is 1; one that would make the
# window larger than the screen gives way to the largest that fits, so on a
# 1024 x 768 screen the window stays 248 x 501 whatever is asked. Nothing is
# printed on standard error. The classic SDL 1.2.15 cannot scale a window:
# there it stays 248 x 501 and standard error says so, in one line. The
# launcher is made from its template into a tree of its own.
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

# dada ESCALA: the scale the window gets for one asked and fitted, 1 on the
# classic SDL.
dada() { if [ "$sdl" = clasica ]; then echo 1; else echo "$1"; fi; }

# avisos ESCALA: nothing on standard error, but the one line saying what
# scaling needs where the classic SDL could not give the window ESCALA.
avisos() {
  if [ "$sdl" = clasica ] && [ "$1" -gt 1 ]; then
    local linea="calculadora: scale $1 asked, but SDL 1.2.15 cannot scale the window:"
    linea="$linea scaling needs sdl12-compat (libsdl1.2-compat-shim on Debian 12)"
    [ "$(cat "$trabajo/errores")" = "$linea" ] ||
      fallar "standard error is not the one line \"$linea\":" "$trabajo/errores"
    echo "  standard error: $linea"
  else
    [ ! -s "$trabajo/errores" ] || fallar "standard error:" "$trabajo/errores"
    echo "  nothing on standard error"
  fi
}

escala_del_escritorio() {
  lanzar GDK_SCALE=2
  local k
  k=$(dada 2)
  esperar_a "$k" 0
  escala_ventana=$k pulsar 7 + 5 =
  esperar_a "$k" 12
  avisos 2
}

escala_propia() {
  lanzar GDK_SCALE=1 CALCULADORA_ESCALA=2
  local k
  k=$(dada 2)
  esperar_a "$k" 0
  escala_ventana=$k pulsar 9 X 3 -
  esperar_a "$k" 27
  avisos 2
}

sin_escala() {
  lanzar
  esperar_a 1 0
  pulsar 4
  esperar_a 1 4
}

# escala_de VARIABLE=VALUE... ESCALA: started with these settings, the window
# is ESCALA times 248 x 501 (on the classic SDL, 248 x 501), shows 0, and
# nothing went to standard error (on the classic SDL, what scaling needs).
escala_de() {
  local escala=${*: -1}
  lanzar "${@:1:$#-1}"
  esperar_a "$(dada "$escala")" 0
  avisos "$escala"
}

# On 1024 x 768 the keypad of a window that was asked for 3 is on the screen.
teclado_alcanzable() {
  lanzar GDK_SCALE=3
  esperar_a 1 0
  pulsar 7 + 5 =
  esperar_a 1 12
}

escenario "GDK_SCALE=2: 496 x 1002, crisp, doubled clicks run their keys" escala_del_escritorio
escenario "CALCULADORA_ESCALA=2 wins over GDK_SCALE=1" escala_propia
escenario "no scale set: 248 x 501" sin_escala
# tabla SCREEN: one scenario for each line "SCALE SETTINGS..." of standard input.
tabla() {
  local campos
  while read -r -a campos; do
    escenario "on $1, ${campos[*]:1}: scale ${campos[0]}" escala_de "${campos[@]:1}" "${campos[0]}"
  done
}

# Settings and the scale they give on 1200 x 1100, where 2 fits and 3 does not.
tabla "1200 x 1100" <<'FIN'
2 GDK_SCALE=3
2 CALCULADORA_ESCALA=99999999999999999999
1 GDK_SCALE=0
1 GDK_SCALE=-2
1 GDK_SCALE=2.5
1 GDK_SCALE=abc
1 GDK_SCALE=02
1 CALCULADORA_ESCALA=x GDK_SCALE=2
1 GDK_SCALE=2 SDL12COMPAT_WINDOW_SCALING=1
FIN

kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -f "$trabajo/display"
pantalla_xvfb=1024x768x24
iniciar_x
tabla "1024 x 768" <<'FIN'
1 GDK_SCALE=1
1 GDK_SCALE=2
1 GDK_SCALE=3
1 CALCULADORA_ESCALA=3
1 GDK_SCALE=99999999999999999999
1 GDK_SCALE=-1
1 CALCULADORA_ESCALA=abc
FIN
escenario "on 1024 x 768, GDK_SCALE=3: the keypad is on the screen and works" teclado_alcanzable
terminar
