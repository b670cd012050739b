#!/bin/sh
# vivo.sh GALERIA GUION: the window is drawn whenever it has changed. A widget
# dragged with the right button is drawn where the pointer has taken it while
# the button is still held: the window then is the one after the release, and
# not the one before the drag. What another window covered comes back at the
# exposure.
set -u
. "$(dirname "$0")/comun.sh"
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/galeria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
correr_galeria "$trabajo" "$1" "$2"
for foto in antes durante despues cubierta expuesta; do
  [ -s "$trabajo/$foto.bmp" ] || { echo "no screenshot $foto.bmp was written"; exit 1; }
done
# fotos iguales|distintas A B MESSAGE: fails with MESSAGE unless the
# screenshots A and B are the same (or differ).
fotos() {
  if cmp -s "$trabajo/$2.bmp" "$trabajo/$3.bmp"; then visto=iguales; else visto=distintas; fi
  [ "$visto" = "$1" ] || { echo "$4"; exit 1; }
}
fotos distintas antes durante "during the drag the window still shows the widget where it was"
fotos iguales durante despues "during the drag the window differs from the one after the release"
fotos distintas despues cubierta "the script's cover left the window as it was"
fotos iguales despues expuesta "after the exposure the window still misses what was covered"
echo "galeria: the dragged widget is drawn as it moves, the covered window again at the exposure"
