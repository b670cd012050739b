#!/bin/sh
# prueba.sh GALERIA GUION ESPERADO: runs the gallery on the script and checks
# that it ends with status 0 and prints exactly the expected lines (the
# display's depth line of init aside).
set -u
salida=$(GALERIA_GUION="$2" "$1")
estado=$?
if [ "$estado" -ne 0 ]; then
  echo "galeria ended with status $estado"
  exit 1
fi
printf '%s\n' "$salida" | grep -v '^Profundidad bit=' | diff -u "$3" - || exit 1
echo "galeria: output as expected"
