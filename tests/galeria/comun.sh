# The gallery tests' common part, sourced by sh and bash scripts alike;
# functions only, so that each script keeps its own scratch directory.

# correr_galeria DIR GALERIA GUION: the gallery run in DIR on the script GUION
# (a path from the caller's directory), its output in DIR/salida; a status
# other than 0 fails the test.
correr_galeria() {
  guion_absoluto=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
  (cd "$1" && GALERIA_GUION="$guion_absoluto" "$2") >"$1/salida" || {
    echo "galeria ended with status $?"
    exit 1
  }
}

# sin_profundidad FILE: the lines that the program printed, less the
# display's depth line of init.
sin_profundidad() { grep -v '^Profundidad bit=' "$1"; }

# ultimo_layout FILE: the last layout printed, the last run of lines between
# empty ones.
ultimo_layout() { sin_profundidad "$1" | awk 'BEGIN { RS = "" } { ultimo = $0 } END { print ultimo }'; }
