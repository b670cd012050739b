#!/bin/sh
# codigo.sh GALERIA GUION COMPILAR FUENTE: the layout that the gallery prints
# at its end is C++ that recreates it. Each printed line becomes a statement
# of a small program, built by COMPILAR (this tree's compiler, flags and
# toolkit objects); run headless, the program draws every widget it made and
# prints their Valor lines, which must be the gallery's own lines.
set -u
. "$(dirname "$0")/comun.sh"
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/galeria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
correr_galeria "$trabajo" "$1" "$2"
ultimo_layout "$trabajo/salida" >"$trabajo/layout"
for clase in Boton CBoton TextoE TextoS Chequeo SpinBox SpinBoxD SpinBoxS; do
  grep -q "^new $clase(" "$trabajo/layout" || {
    echo "the printed layout has no $clase:"
    cat "$trabajo/layout"
    exit 1
  }
done

{
  printf '%s\n' '#include <cstdio>' '#include "lienzo.h"' '#include "objetos.h"' \
    'inline void dibujar(Boton *b) { b->Dibujar(false); }' \
    'template <class W> void dibujar(W *w) { w->Dibujar(); }' \
    'int main(int, char **argv) {' \
    '  if (!init(520, 330) || !load_files(nullptr, nullptr, argv[1])) return 1;'
  awk '{ printf "  static auto *w%d = %s\n", NR, $0 }' "$trabajo/layout"
  awk '{ printf "  dibujar(w%d);\n", NR }' "$trabajo/layout"
  awk '{ printf "  std::printf(\"%%s\\n\", w%d->Valor());\n", NR }' "$trabajo/layout"
  printf '%s\n' '  clean_up();' '  return 0;' '}'
} >"$trabajo/layout.cpp"

if ! sh "$3" "$trabajo/layout.cpp" "$trabajo/programa" 2>"$trabajo/errores"; then
  echo "the printed layout does not compile:"
  cat -n "$trabajo/layout.cpp"
  cat "$trabajo/errores"
  exit 1
fi
"$trabajo/programa" "$4" >"$trabajo/otra" || {
  echo "the program made of the layout ended with status $?"
  exit 1
}
sin_profundidad "$trabajo/otra" | diff -u "$trabajo/layout" - || {
  echo "the widgets made from the printed lines print other lines"
  exit 1
}
echo "galeria: the printed layout compiles and recreates its $(wc -l <"$trabajo/layout") widgets"
