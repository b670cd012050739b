#!/bin/sh
# The real program's failed starts: missing, empty, cut, corrupt and misplaced
# data files, a video driver that does not exist and no display at all. Each
# ends with its exit status; the last line it prints is the message of what
# failed (after a bad picture no font is tried), and the last line on
# standard error says what, with the file's full path, and why.
# Usage: programa.sh CALCULADORA DATA_DIR
set -u
calculadora=$1
datos=$2
fallos=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/sdl.sh"
# The faults differ between the two SDL libraries: this run's must be the one
# it is meant for.
sdl_pedida "$(sdl_del_programa "$calculadora")" || exit 1

# caso NAME STATUS MESSAGE WARNING: runs the program in $dir/NAME, which the
# caller has filled; WARNING is its last line on standard error or, ending in
# ": ", how that line begins before the library's reason
caso() {
  nombre=$1 estado=$2 mensaje=$3 aviso=$4
  salida=$(cd "$dir/$nombre" && timeout 20 "$calculadora" 2>"$dir/$nombre.err")
  obtenido=$?
  ultimo_aviso=$(tail -n 1 "$dir/$nombre.err")
  if [ "$obtenido" -ne "$estado" ]; then
    echo "FAIL $nombre: status $obtenido, expected $estado"; cat "$dir/$nombre.err"
    fallos=$((fallos + 1))
  elif [ "$(printf '%s\n' "$salida" | tail -n 1)" != "$mensaje" ]; then
    echo "FAIL $nombre: not ending in '$mensaje':"; printf '%s\n' "$salida"; fallos=$((fallos + 1))
  elif ! avisa "$ultimo_aviso" "$aviso"; then
    echo "FAIL $nombre: standard error not ending in '$aviso':"; cat "$dir/$nombre.err"
    fallos=$((fallos + 1))
  else
    echo "ok   $nombre: status $estado, '$mensaje', '$ultimo_aviso'"
  fi
}

# avisa LINE WARNING: LINE is WARNING, or WARNING's beginning and a reason
avisa() {
  case $2 in
    *": ") case $1 in "$2"?*) return 0 ;; esac ;;
    *) [ "$1" = "$2" ] && return 0 ;;
  esac
  return 1
}

# preparar NAME: a directory with both good files, for one of them to be spoilt
preparar() {
  mkdir "$dir/$1"
  cp "$datos/caltrq.png" "$datos/fontlcd.ttf" "$dir/$1/"
}

# estropear FILE OFFSET COUNT: overwrites COUNT bytes from OFFSET with 0xFF,
# keeping the length
estropear() {
  head -c "$3" /dev/zero | tr '\0' '\377' |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

tamano=$(wc -c < "$datos/caltrq.png")

mkdir "$dir/vacio"
preparar sin_fuente;        rm "$dir/sin_fuente/fontlcd.ttf"
preparar imagen_vacia;      : > "$dir/imagen_vacia/caltrq.png"
preparar imagen_cortada;    head -c $((tamano / 2)) "$datos/caltrq.png" > "$dir/imagen_cortada/caltrq.png"
# Past the signature and the header chunk: the picture's data and its checksums.
preparar imagen_corrupta;   estropear "$dir/imagen_corrupta/caltrq.png" $((tamano / 2)) 64
preparar imagen_directorio
rm "$dir/imagen_directorio/caltrq.png"; mkdir "$dir/imagen_directorio/caltrq.png"
preparar fuente_vacia;      : > "$dir/fuente_vacia/fontlcd.ttf"
preparar fuente_texto;      printf 'not a font' > "$dir/fuente_texto/fontlcd.ttf"
# The font's table directory: where each table lies and how long it is.
preparar fuente_corrupta;   estropear "$dir/fuente_corrupta/fontlcd.ttf" 4 200
preparar video
preparar sin_display
preparar display_ausente
preparar wayland_ausente
preparar wayland_pedido

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for nombre in vacio imagen_vacia imagen_cortada imagen_corrupta imagen_directorio; do
  caso $nombre 2 "Error al cargar caltrq.png" \
    "calculadora: cannot load the picture $dir/$nombre/caltrq.png: "
done
for nombre in sin_fuente fuente_vacia fuente_texto fuente_corrupta; do
  caso $nombre 2 "Error cargando Font" \
    "calculadora: cannot open the font $dir/$nombre/fontlcd.ttf at 32 points: "
done
SDL_VIDEODRIVER=no-such-driver caso video 1 "" "calculadora: cannot start SDL: "

# No display to be had, and no driver named: SDL would fall back on drawing
# off screen, where the program would run unseen until killed. An empty
# runtime directory keeps a desktop's Wayland socket out of reach.
mkdir "$dir/runtime"
(
  unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR="$dir/runtime"
  # Both displays are named, X's and Wayland's, which the classic SDL lacks.
  sin="calculadora: no display to show the window on: no X display"
  wayland="no Wayland display (WAYLAND_DISPLAY is not set)"
  [ "$(sdl_del_programa "$calculadora")" = clasica ] &&
    wayland="no Wayland display (the classic SDL has no Wayland driver)"
  caso sin_display 1 "" "$sin (DISPLAY is not set) and $wayland"
  DISPLAY=:4711.0 caso display_ausente 1 "" "$sin (cannot open DISPLAY :4711.0) and $wayland"
  # A Wayland display named that is not there; asked for by name too.
  if [ "$(sdl_del_programa "$calculadora")" = compat ]; then
    wayland="no Wayland display (cannot connect to WAYLAND_DISPLAY calculadora-ausente)"
  fi
  WAYLAND_DISPLAY=calculadora-ausente caso wayland_ausente 1 "" \
    "$sin (DISPLAY is not set) and $wayland"
  SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=calculadora-ausente DISPLAY=:4711.0 \
    caso wayland_pedido 1 "" "$sin (cannot open DISPLAY :4711.0) and $wayland"
  [ "$fallos" -eq 0 ]
) || fallos=$((fallos + 1))

[ "$fallos" -eq 0 ]
