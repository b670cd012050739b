#!/bin/sh
# The real program on bad data files: each start ends with status 2, and the
# message of the file that failed is the last line it prints (after a bad
# picture no font is tried).
# Usage: archivos_malos.sh CALCULADORA DATA_DIR
set -u
calculadora=$1
datos=$2
fallos=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# caso NAME MESSAGE: runs the program in $dir/NAME, which the caller has filled
caso() {
  nombre=$1 mensaje=$2
  salida=$(cd "$dir/$nombre" && timeout 20 "$calculadora" 2>"$dir/$nombre.err")
  obtenido=$?
  if [ "$obtenido" -ne 2 ]; then
    echo "FAIL $nombre: status $obtenido, expected 2"; cat "$dir/$nombre.err"; fallos=$((fallos + 1))
  elif [ "$(printf '%s\n' "$salida" | tail -n 1)" != "$mensaje" ]; then
    echo "FAIL $nombre: not ending in '$mensaje':"; printf '%s\n' "$salida"; fallos=$((fallos + 1))
  else
    echo "ok   $nombre: status 2, '$mensaje'"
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

preparar imagen_vacia;     : > "$dir/imagen_vacia/caltrq.png"
preparar imagen_cortada;   head -c $((tamano / 2)) "$datos/caltrq.png" > "$dir/imagen_cortada/caltrq.png"
# Past the signature and the header chunk: the picture's data and its checksums.
preparar imagen_corrupta;  estropear "$dir/imagen_corrupta/caltrq.png" $((tamano / 2)) 64
preparar imagen_directorio
rm "$dir/imagen_directorio/caltrq.png"; mkdir "$dir/imagen_directorio/caltrq.png"
preparar fuente_vacia;     : > "$dir/fuente_vacia/fontlcd.ttf"
# The font's table directory: where each table lies and how long it is.
preparar fuente_corrupta;  estropear "$dir/fuente_corrupta/fontlcd.ttf" 4 200

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for nombre in imagen_vacia imagen_cortada imagen_corrupta imagen_directorio; do
  caso $nombre "Error al cargar caltrq.png"
done
for nombre in fuente_vacia fuente_corrupta; do
  caso $nombre "Error cargando Font"
done

[ "$fallos" -eq 0 ]
