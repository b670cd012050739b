# The SDL 1.2 library a program runs on, for the tests' scripts (sourced by
# sh or bash): sdl12-compat (its file libSDL-1.2.so.1.2.*, over SDL 2) or the
# classic SDL 1.2.15 (libSDL-1.2.so.0.11.*). The presets name the one a run
# is meant for in CALCULADORA_SDL (compat or clasica, with the classic
# library first on LD_LIBRARY_PATH); a run meant for one that loads the other
# would prove nothing.

# sdl_de FILES: compat, clasica or ninguna, from the real files of the
# libraries a program has mapped or would load.
sdl_de() {
  case $1 in
    *libSDL-1.2.so.1.2.*) echo compat ;;
    *libSDL-1.2.so.0.11.*) echo clasica ;;
    *) echo ninguna ;;
  esac
}

# The SDL of a running program, from what it has mapped, or of a program
# file, from where the dynamic linker would find libSDL-1.2.so.0.
sdl_del_proceso() { sdl_de "$(cat "/proc/$1/maps" 2>/dev/null)"; }
sdl_del_programa() {
  sdl_de "$(ldd "$1" 2>/dev/null | sed -n 's/.*libSDL-1\.2\.so\.0 => \([^ ]*\) .*/\1/p' |
    xargs -r readlink -f)"
}

# sdl_pedida compat|clasica|ninguna: true when it is the SDL that
# CALCULADORA_SDL names (any, when that is unset); else says what it is.
sdl_pedida() {
  [ -z "${CALCULADORA_SDL:-}" ] || [ "$1" = "$CALCULADORA_SDL" ] && return 0
  echo "  the program runs on SDL $1, not on $CALCULADORA_SDL (LD_LIBRARY_PATH=${LD_LIBRARY_PATH:-})"
  return 1
}
