#!/bin/sh
# vivo.sh GALERIA GUION: a widget dragged with the right button is drawn where
# the pointer has taken it while the button is still held: the window then is
# the one after the release, and not the one before the drag.
set -u
. "$(dirname "$0")/comun.sh"
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/galeria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
correr_galeria "$trabajo" "$1" "$2"
for foto in antes durante despues; do
  [ -s "$trabajo/$foto.bmp" ] || { echo "no screenshot $foto.bmp was written"; exit 1; }
done
if cmp -s "$trabajo/antes.bmp" "$trabajo/durante.bmp"; then
  echo "during the drag the window still shows the widget where it was"
  exit 1
fi
if ! cmp -s "$trabajo/durante.bmp" "$trabajo/despues.bmp"; then
  echo "during the drag the window differs from the one after the release"
  exit 1
fi
echo "galeria: the dragged widget is drawn as it moves"
