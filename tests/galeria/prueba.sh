#!/bin/sh
# prueba.sh GALERIA GUION ESPERADO: runs the gallery on the script, in a
# scratch directory, and checks that it ends with status 0 and prints exactly
# the expected lines, empty ones included (the display's depth line of init
# aside).
set -u
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/galeria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
guion=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
(cd "$trabajo" && GALERIA_GUION="$guion" "$1") >"$trabajo/salida"
estado=$?
if [ "$estado" -ne 0 ]; then
  echo "galeria ended with status $estado"
  exit 1
fi
grep -v '^Profundidad bit=' "$trabajo/salida" | diff -u "$3" - || exit 1
echo "galeria: output as expected"
