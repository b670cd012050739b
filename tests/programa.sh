#!/bin/sh
# The real program's failed starts: missing, empty, cut, corrupt and misplaced
# data files and a video driver that does not exist. Each ends with its exit
# status, and the last line it prints is the message of what failed (after a
# bad picture no font is tried).
# Usage: programa.sh CALCULADORA DATA_DIR
set -u
calculadora=$1
datos=$2
fallos=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# caso NAME STATUS MESSAGE: runs the program in $dir/NAME, which the caller has filled
caso() {
  nombre=$1 estado=$2 mensaje=$3
  salida=$(cd "$dir/$nombre" && timeout 20 "$calculadora" 2>"$dir/$nombre.err")
  obtenido=$?
  if [ "$obtenido" -ne "$estado" ]; then
    echo "FAIL $nombre: status $obtenido, expected $estado"; cat "$dir/$nombre.err"
    fallos=$((fallos + 1))
  elif [ "$(printf '%s\n' "$salida" | tail -n 1)" != "$mensaje" ]; then
    echo "FAIL $nombre: not ending in '$mensaje':"; printf '%s\n' "$salida"; fallos=$((fallos + 1))
  else
    echo "ok   $nombre: status $estado, '$mensaje'"
  fi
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

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for nombre in vacio imagen_vacia imagen_cortada imagen_corrupta imagen_directorio; do
  caso $nombre 2 "Error al cargar caltrq.png"
done
for nombre in sin_fuente fuente_vacia fuente_texto fuente_corrupta; do
  caso $nombre 2 "Error cargando Font"
done
SDL_VIDEODRIVER=no-such-driver caso video 1 ""

[ "$fallos" -eq 0 ]
