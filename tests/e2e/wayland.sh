#!/bin/bash
# Wayland: the calculator under a real compositor, sway, headless and without
# input devices, as a person's session runs it. Sway will not run as root, so
# it runs under a user made for this run and removed at its end, with a home
# and a runtime directory of its own; the program, its data and the session's
# clients run as that user too.
#
# With Xwayland, and SDL_VIDEODRIVER=wayland in the program's environment as
# many set it for games: the program is an X client (sway's tree says
# "xwayland"), floating at its fixed size; keys typed through Xwayland (XTEST)
# show on the LCD, Ctrl+C puts the number where Wayland programs read it
# (wl-paste, also the primary selection), and a number put there (wl-copy)
# comes in with Ctrl+V. At GDK_SCALE=2 its X window is doubled, as GTK's X
# windows are. Without Xwayland (and DISPLAY unset): a native window, floating
# at its size with the picture drawn pixel for pixel (a grim screenshot),
# keys (wtype) and clicks (a virtual pointer, wayland.py) work, GDK_SCALE
# changes nothing, the screen saver is not held off, a copy made before any
# click is refused with one line on standard error, one after a click reaches
# wl-paste, and wl-copy's number comes in with Ctrl+V; nothing else is
# printed, no Compose error either.
#
# Usage: wayland.sh CALCULADORA DATA_DIR COMPARAR ARCH [KEEP_DIR]
#
# Not through comun.sh, which starts an X server of its own: base.sh, its
# arguments and the scenarios' runner.
. "$(dirname "${BASH_SOURCE[0]}")/base.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "wayland: skipped: a throw-away user can be made by root only"
  exit 77
fi
sdl=$(sdl_del_programa "$calculadora")
sdl_pedida "$sdl" || exit 1

trabajo=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-wayland.XXXXXX")
chmod 755 "$trabajo"
usuario=""
sway_pid=""
copia_pid=""

# What a scenario started, stopped at its end (escenario): the program and
# wl-copy.
parar_programa() {
  [ -n "$programa_pid" ] && kill "$programa_pid" 2>/dev/null
  [ -n "$copia_pid" ] && kill "$copia_pid" 2>/dev/null
}

# Stops what this run started, each by its pid (sway ends its Xwayland), and
# removes the user once none of its processes is left.
parar_sway() {
  parar_programa
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null
    wait "$sway_pid" 2>/dev/null
  fi
  copia_pid="" programa_pid="" sway_pid=""
}
limpiar() {
  parar_sway
  if [ -n "$usuario" ]; then
    local hasta=$(($(ahora) + 5000000)) resto
    while resto=$(pgrep -u "$usuario") && [ "$(ahora)" -lt "$hasta" ]; do sleep 0.05; done
    # Whatever is left was started here, as nothing else runs as this user.
    [ -n "$resto" ] && echo "wayland: still running as $usuario:" && ps -o pid,args -p "${resto//$'\n'/,}" && kill -KILL $resto
    userdel "$usuario" 2>/dev/null || echo "wayland: could not remove the user $usuario"
  fi
  rm -rf "$trabajo"
}
trap limpiar EXIT
trap 'exit 1' INT TERM HUP

usuario=calcwl$$
useradd --system --no-create-home --home-dir "$trabajo/casa" --shell /usr/sbin/nologin \
  "$usuario" || { usuario=""; echo "wayland: useradd failed"; exit 1; }
# Its own copies of what it reads, so that the build tree's folders need not
# be open to it; a sanitizer's suppressions too.
mkdir -p "$trabajo/bin" "$trabajo/datos" "$trabajo/casa" "$trabajo/run"
cp "$calculadora" "$trabajo/bin/calculadora"
cp "$datos/caltrq.png" "$datos/fontlcd.ttf" "$trabajo/datos/"
chmod -R a+rX "$trabajo/bin" "$trabajo/datos"
chown "$usuario:" "$trabajo/casa" "$trabajo/run"
chmod 700 "$trabajo/run"
# The classic SDL, which its presets put first on LD_LIBRARY_PATH.
biblioteca=()
if [ -n "${LD_LIBRARY_PATH:-}" ]; then
  mkdir "$trabajo/lib"
  IFS=: read -r -a carpetas <<<"$LD_LIBRARY_PATH"
  for carpeta in "${carpetas[@]}"; do cp -a "$carpeta/." "$trabajo/lib/" 2>/dev/null; done
  chmod -R a+rX "$trabajo/lib"
  biblioteca=(LD_LIBRARY_PATH="$trabajo/lib")
fi
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$trabajo/lsan.supp" && chmod a+r "$trabajo/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$trabajo/lsan.supp}
fi

# como VARIABLE=VALUE... COMMAND...: COMMAND as the user, in the session's
# environment and none of root's (the sanitizers' settings are passed on);
# de_fondo the same in the background, its pid in $! (setpriv and env exec).
entorno() {
  usuario_env=(PATH=/usr/bin:/bin HOME="$trabajo/casa" XDG_RUNTIME_DIR="$trabajo/run" LANG=C.UTF-8)
  local v
  [ -n "${wayland:-}" ] && usuario_env+=(WAYLAND_DISPLAY="$wayland")
  for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!v:-}" ] && usuario_env+=("$v=${!v}")
  done
}
como() {
  entorno
  setpriv --reuid="$usuario" --regid="$usuario" --clear-groups env -i "${usuario_env[@]}" "$@"
}
de_fondo() {
  entorno
  setpriv --reuid="$usuario" --regid="$usuario" --clear-groups env -i "${usuario_env[@]}" "$@" &
}

# iniciar_sway yes|no: sway on a 1200 x 1100 output, with Xwayland or
# without; ready once it answers on its socket. Xwayland's display, which
# sway starts on the first X connection, in $x_display.
iniciar_sway() {
  {
    echo "output HEADLESS-1 mode 1200x1100 position 0 0"
    [ "$1" = yes ] && echo "xwayland enable" || echo "xwayland disable"
  } >"$trabajo/sway.conf"
  rm -rf "${trabajo:?}/run/"* "$trabajo/casa/entorno"
  wayland=""
  de_fondo WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$trabajo/sway.conf" >"$trabajo/sway.log" 2>&1
  sway_pid=$!
  local hasta=$(($(ahora) + 10000000)) socket
  while :; do
    socket=$(ls "$trabajo/run" 2>/dev/null | grep -m1 -x 'wayland-[0-9]*')
    if [ -n "$socket" ] && ls "$trabajo/run"/sway-ipc.*.sock >/dev/null 2>&1; then
      wayland=$socket
      swaymsg -t get_version >/dev/null 2>&1 && break
    fi
    if [ "$(ahora)" -gt "$hasta" ] || ! kill -0 "$sway_pid" 2>/dev/null; then
      echo "sway did not start:"
      cat "$trabajo/sway.log"
      exit 1
    fi
    sleep 0.02
  done
  x_display=""
  [ "$1" = yes ] || return 0
  swaymsg exec "env >$trabajo/casa/entorno" >/dev/null
  until grep -q '^DISPLAY=' "$trabajo/casa/entorno" 2>/dev/null; do
    [ "$(ahora)" -gt "$hasta" ] && { echo "sway gave no Xwayland display"; exit 1; }
    sleep 0.02
  done
  x_display=$(sed -n 's/^DISPLAY=//p' "$trabajo/casa/entorno")
}

swaymsg() { como SWAYSOCK="$(ls "$trabajo/run"/sway-ipc.*.sock)" swaymsg "$@"; }

# arrancar VARIABLE=VALUE...: the program as the user, in its data folder,
# with these settings; its output in $trabajo/salida and $trabajo/errores.
# A native window is drawn through Mesa's GL, whose llvmpipe runs code it
# compiles that ASan's full unwinder (which the leak suppressions need) stalls
# in for ever: under the sanitizers it is Mesa's softpipe, which compiles none.
gl=()
[ -n "${ASAN_OPTIONS:-}" ] && gl=(GALLIUM_DRIVER=softpipe)
arrancar() {
  cd "$trabajo/datos" || exit 1
  de_fondo "${biblioteca[@]}" "${gl[@]}" "$@" "$trabajo/bin/calculadora" </dev/null \
    >"$trabajo/salida" 2>"$trabajo/errores"
  programa_pid=$!
  cd - >/dev/null || exit 1
}

# esperar_vista: waits up to 10 s for the program's view in sway's tree; its
# shell, type, surface's place and size, and idle inhibition in $vista_*.
esperar_vista() {
  local hasta=$(($(ahora) + 10000000)) linea
  while :; do
    kill -0 "$programa_pid" 2>/dev/null ||
      fallar "the program ended; it said:" "$trabajo/salida" "$trabajo/errores"
    linea=$(swaymsg -t get_tree 2>/dev/null | /usr/bin/python3 "$e2e/wayland.py" vista "$programa_pid") &&
      break
    [ "$(ahora)" -gt "$hasta" ] && fallar "no window of the program in sway's tree"
    sleep 0.02
  done
  read -r vista_shell vista_tipo vista_x vista_y vista_ancho vista_alto vista_inhibe <<<"$linea"
}

# es_vista SHELL WIDTH HEIGHT: the view is SHELL's, floating, WIDTH x HEIGHT.
es_vista() {
  esperar_vista
  [ "$vista_shell" = "$1" ] || fallar "the window is a client of $vista_shell, not $1"
  [ "$vista_tipo" = floating_con ] || fallar "sway has the window as $vista_tipo, not floating"
  [ "$vista_ancho x $vista_alto" = "$2 x $3" ] ||
    fallar "the window is $vista_ancho x $vista_alto, not $2 x $3"
  echo "  a $1 window, floating, $2 x $3"
}

# muestra TEXT: within 5 s the compositor's picture of the window (grim) is
# the calculator showing TEXT, pixel for pixel. The window's place is read
# each time: sway may move it once it has its title bar.
muestra() {
  local hasta=$(($(ahora) + 5000000)) foto="$trabajo/casa/foto.png" informe
  while :; do
    rm -f "$foto"
    esperar_vista
    como grim -g "$vista_x,$vista_y ${vista_ancho}x$vista_alto" "$foto" 2>/dev/null &&
      informe=$("$comparar" lcd "$datos" "$foto" "$1") && break
    if [ "$(ahora)" -gt "$hasta" ]; then
      echo "$informe"
      if [ -n "$guardar" ] && [ -e "$foto" ]; then
        mkdir -p "$guardar" && cp "$foto" "$guardar/wayland-$(date +%s%N).png" &&
          echo "  screenshot kept in $guardar"
      fi
      fallar "the window does not show \"$1\""
    fi
    sleep 0.05
  done
  echo "  shows \"$1\""
}

# pega SELECTION TEXT: within 5 s wl-paste (--primary for primary) reads TEXT.
pega() {
  local hasta=$(($(ahora) + 5000000)) leido opcion=()
  [ "$1" = primary ] && opcion=(--primary)
  while :; do
    leido=$(como timeout 2 wl-paste --no-newline "${opcion[@]}" 2>/dev/null)
    [ "$leido" = "$2" ] && break
    [ "$(ahora)" -gt "$hasta" ] && fallar "wl-paste reads \"$leido\" from the $1 selection, not \"$2\""
    sleep 0.05
  done
  echo "  wl-paste reads \"$2\" from the $1 selection"
}

# copiar_fuera TEXT: wl-copy offers TEXT, in the foreground so that its pid is its own.
copiar_fuera() {
  de_fondo wl-copy --foreground "$1" </dev/null >/dev/null 2>&1
  copia_pid=$!
  local hasta=$(($(ahora) + 5000000))
  until [ "$(como timeout 2 wl-paste --no-newline 2>/dev/null)" = "$1" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "wl-copy does not offer \"$1\""
    sleep 0.05
  done
}

# pulsar KEY...: a left click in the middle of each painted key, through the
# compositor's virtual pointer, on the 1200 x 1100 layout.
pulsar() {
  local tecla x y puntos=()
  for tecla; do
    read -r x y <<<"${teclas[$tecla]}"
    puntos+=($((vista_x + x + 20)) $((vista_y + y + 12)))
  done
  como /usr/bin/python3 "$e2e/wayland.py" clic 1200 1100 "${puntos[@]}" ||
    fallar "the virtual pointer could not click $*"
}

# teclear_x KEY...: keys through Xwayland (XTEST), to the focused X window.
teclear_x() {
  como DISPLAY="$x_display" xdotool key --delay 20 "$@" || fallar "xdotool could not type $*"
}

# teclear WTYPE-ARGUMENTS...: keys through a virtual keyboard (wtype), after
# the pause its clients need to take the new keyboard.
teclear() { como wtype -s 300 "$@" -s 100 || fallar "wtype could not type $*"; }

# acaba SECONDS MESSAGE: the program ends within SECONDS s, else the check
# fails with MESSAGE; its status in $estado.
acaba() {
  local hasta=$(($(ahora) + $1 * 1000000))
  while kill -0 "$programa_pid" 2>/dev/null; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "$2"
    sleep 0.02
  done
  wait "$programa_pid"
  estado=$?
  programa_pid=""
}

# termina COMMAND...: COMMAND (Escape typed) ends the program with status 0
# within 5 s.
termina() {
  "$@"
  local estado
  acaba 5 "Escape did not end the program"
  [ "$estado" -eq 0 ] || fallar "ended with status $estado; it said:" "$trabajo/salida" "$trabajo/errores"
  echo "  Escape ends it with status 0"
}

# sin_errores_propios [LINE]: standard error holds no Compose error and, but for the lines
# given, no line of the program's own.
sin_errores_propios() {
  ! grep -i compose "$trabajo/errores" || fallar "a Compose error on standard error"
  local propias
  propias=$(grep '^calculadora:' "$trabajo/errores")
  [ "$propias" = "$(printf '%s' "${1:-}")" ] ||
    fallar "its lines on standard error are not \"${1:-}\":" "$trabajo/errores"
  echo "  standard error: no Compose error${1:+, and only \"$1\"}"
}

# ---- Scenarios ----

por_xwayland() {
  arrancar SDL_VIDEODRIVER=wayland DISPLAY="$x_display"
  es_vista xwayland 248 501
  muestra 0
  teclear_x 7 8 KP_Add 5 Return
  muestra 83
  teclear_x ctrl+c
  pega clipboard 83
  pega primary 83
  copiar_fuera 1234
  teclear_x Delete ctrl+v
  muestra 1234
  sin_errores_propios
  termina teclear_x Escape
}

# The classic SDL cannot scale a window (and says so).
escala_por_xwayland() {
  arrancar SDL_VIDEODRIVER=wayland DISPLAY="$x_display" GDK_SCALE=2
  if [ "$sdl" = clasica ]; then es_vista xwayland 248 501; else es_vista xwayland 496 1002; fi
  termina teclear_x Escape
}

nativa() {
  arrancar GDK_SCALE=2
  es_vista xdg_shell 248 501
  [ "$vista_inhibe" = none ] || fallar "the window keeps the screen saver off ($vista_inhibe)"
  echo "  the screen saver is not held off"
  muestra 0
  teclear 7 8 -k KP_Add 5 -k Return
  muestra 83
  teclear -M ctrl c -m ctrl
  dice "calculadora: nothing copied: on Wayland this SDL takes the clipboard only after a click in the window" 5
  pega clipboard ""
  pulsar C 4 2
  muestra 42
  teclear -M ctrl c -m ctrl
  pega clipboard 42
  pega primary 42
  copiar_fuera 1234
  teclear -k Delete -M ctrl v -m ctrl
  muestra 1234
  sin_errores_propios "calculadora: nothing copied: on Wayland this SDL takes the clipboard only after a click in the window"
  termina teclear -k Escape
}

# The compositor ends, as with the session, just as the program is told to
# (SIGTERM) while it starts: it ends too, with status 0, within 5 s. (libdecor
# could spin on the lost connection for ever, inside SDL's event pumping; one
# start in eight or so met that before.)
con_el_compositor() {
  trap parar_sway EXIT
  local vez estado
  for vez in 1 2 3 4 5 6 7 8; do
    iniciar_sway no
    arrancar
    esperar_vista
    kill "$programa_pid"
    kill "$sway_pid"
    acaba 5 "start $vez: the program did not end with its compositor"
    [ "$estado" -eq 0 ] || fallar "start $vez: ended with status $estado:" "$trabajo/errores"
    parar_sway
  done
  echo "  8 starts: each ended with its compositor, with status 0"
}

# The classic SDL has no Wayland driver: without X it cannot start, and says
# why, naming both displays.
sin_wayland() {
  arrancar
  local estado
  acaba 10 "the program did not end"
  [ "$estado" -eq 1 ] || fallar "ended with status $estado, not 1:" "$trabajo/errores"
  local linea="calculadora: no display to show the window on: no X display (DISPLAY is not set)"
  linea+=" and no Wayland display (the classic SDL has no Wayland driver)"
  [ "$(tail -n 1 "$trabajo/errores")" = "$linea" ] ||
    fallar "standard error does not end in \"$linea\":" "$trabajo/errores"
  echo "  ends with status 1: \"$linea\""
}

iniciar_sway yes
escenario "Xwayland, SDL_VIDEODRIVER=wayland: an X client; keys, copy and paste" por_xwayland
escenario "Xwayland, GDK_SCALE=2: the X window doubled, as GTK's" escala_por_xwayland
parar_sway
iniciar_sway no
if [ "$sdl" = clasica ]; then
  escenario "no Xwayland, the classic SDL: no window, and a line saying why" sin_wayland
else
  escenario "no Xwayland: a native window; keys, clicks, copy after a click, paste" nativa
fi
parar_sway
[ "$sdl" = compat ] &&
  escenario "no Xwayland: the compositor ends, and so does the program" con_el_compositor

terminar
