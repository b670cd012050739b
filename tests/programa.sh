#!/bin/sh
# The real program's failed starts: exit status and message of each.
# Usage: programa.sh CALCULADORA DATA_DIR
set -u
calculadora=$1
datos=$2
fallos=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# expect NAME STATUS MESSAGE: runs the program in $dir/NAME with the rest of the environment set by the caller
expect() {
  nombre=$1 estado=$2 mensaje=$3
  salida=$(cd "$dir/$nombre" && timeout 20 "$calculadora" 2>/dev/null)
  obtenido=$?
  if [ "$obtenido" -ne "$estado" ]; then
    echo "FAIL $nombre: status $obtenido, expected $estado"; fallos=$((fallos + 1))
  elif ! printf '%s\n' "$salida" | grep -qxF -- "$mensaje"; then
    echo "FAIL $nombre: no line '$mensaje' in:"; printf '%s\n' "$salida"; fallos=$((fallos + 1))
  else
    echo "ok   $nombre: status $estado, '$mensaje'"
  fi
}

mkdir "$dir/vacio" "$dir/sin_fuente" "$dir/fuente_rota" "$dir/video"
cp "$datos/caltrq.png" "$dir/sin_fuente/"
cp "$datos/caltrq.png" "$dir/fuente_rota/"
printf 'not a font' > "$dir/fuente_rota/fontlcd.ttf"
cp "$datos/caltrq.png" "$datos/fontlcd.ttf" "$dir/video/"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
expect vacio 2 "Error al cargar caltrq.png"
expect sin_fuente 2 "Error cargando Font"
expect fuente_rota 2 "Error cargando Font"
SDL_VIDEODRIVER=no-such-driver expect video 1 ""

[ "$fallos" -eq 0 ]
