#!/bin/sh
# prueba.sh GALERIA GUION ESPERADO: runs the gallery on the script, in a
# scratch directory, and checks that it ends with status 0 and prints exactly
# the expected lines, empty ones included (the display's depth line of init
# aside).
set -u
. "$(dirname "$0")/comun.sh"
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/galeria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
correr_galeria "$trabajo" "$1" "$2"
sin_profundidad "$trabajo/salida" | diff -u "$3" - || exit 1
echo "galeria: output as expected"
