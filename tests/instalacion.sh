#!/bin/bash
# Installing as a desktop program: `cmake --install` into a scratch root
# (DESTDIR) under a prefix with a space in it, the files checked as a desktop
# would use them, and the installed command started from an unrelated
# directory under Xvfb. tools/package-gates checks the Debian package.
# Usage: instalacion.sh BUILD_DIR COMPARAR ARCH [KEEP_DIR]
set -u
construccion=$1
raiz=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-raiz.XXXXXX")
prefijo="/opt/calculadora de prueba"
instalado=$raiz$prefijo
. "$(dirname "$0")/e2e/comun.sh" "$instalado/bin/calculadora" "$instalado/share/calculadora" \
  "$2" "$3" "${4:-}"
. "$(dirname "$0")/instalado.sh"
trap 'limpiar; rm -rf "$raiz"' EXIT

# Every file installed, relative to the prefix; nothing else (no gallery, no
# tests). The package gate reads the same list.
esperados=$(cat "$(dirname "$0")/instalados.txt")

# mismos NAME EXPECTED ACTUAL: the two lists are the same.
mismos() {
  [ "$2" = "$3" ] || fallar "$1 differ:" <(diff <(echo "$2") <(echo "$3"))
  echo "  $1 as expected"
}

instalar() {
  DESTDIR=$raiz cmake --install "$construccion" --prefix "$prefijo" >"$trabajo/instalar.log" 2>&1 ||
    fallar "cmake --install failed:" "$trabajo/instalar.log"
  mismos "installed files" "$esperados" "$(cd "$instalado" && find . ! -type d | sed 's|^\./||' | sort)"
  [ -x "$instalado/bin/calculadora" ] || fallar "bin/calculadora is not executable"
  local clase=64
  [ "$arquitectura" = i386 ] && clase=32
  file -b "$instalado/libexec/calculadora/calculadora" | grep -q "^ELF $clase-bit LSB pie executable" ||
    fallar "libexec/calculadora/calculadora is not the $arquitectura program"
}

entrada_de_escritorio() {
  local entrada="$instalado/share/applications/calculadora.desktop"
  desktop-file-validate "$entrada" >"$trabajo/validar" 2>&1 ||
    fallar "desktop-file-validate:" "$trabajo/validar"
  [ ! -s "$trabajo/validar" ] || fallar "desktop-file-validate warns:" "$trabajo/validar"
  echo "  the desktop entry is valid"
  grep -qx 'Exec=calculadora' "$entrada" || fallar "the entry does not run the calculadora command"
  grep -qx 'Icon=calculadora' "$entrada" || fallar "the entry does not name the calculadora icon"
  # The program ends the launch's startup sequence, so the desktop may show one.
  grep -qx 'StartupNotify=true' "$entrada" || fallar "the entry asks for no launch feedback"
}

metainfo() {
  local archivo="$instalado/share/metainfo/org.calculadora.Calculadora.metainfo.xml"
  metainfo_valida "$archivo"
  grep -q '<launchable type="desktop-id">calculadora.desktop</launchable>' "$archivo" ||
    fallar "the metainfo does not launch calculadora.desktop"
  echo "  appstreamcli validate: no error or warning; it launches calculadora.desktop"
}

iconos() {
  local lado tipo iconos=$instalado/share/icons/hicolor
  for lado in 16 22 24 32 48 64 128 256 512; do
    tipo=$(file -b "$iconos/${lado}x$lado/apps/calculadora.png")
    case $tipo in
      "PNG image data, $lado x $lado, 8-bit/color RGBA"*) echo "  ${lado}x$lado: $tipo" ;;
      *) fallar "the ${lado}x$lado icon is: $tipo" ;;
    esac
  done
  tipo=$(file -b "$iconos/scalable/apps/calculadora.svg")
  case $tipo in
    "SVG Scalable Vector Graphics image"*) echo "  scalable: $tipo" ;;
    *) fallar "the scalable icon is: $tipo" ;;
  esac
}

manual() {
  local pagina="$instalado/share/man/man1/calculadora.1"
  groff -man -Tutf8 -ww -z "$pagina" 2>"$trabajo/groff" || fallar "groff failed:" "$trabajo/groff"
  [ ! -s "$trabajo/groff" ] || fallar "groff warns:" "$trabajo/groff"
  echo "  groff renders it without a warning"
  MANWIDTH=80 man -l "$pagina" >"$trabajo/pagina" 2>&1 || fallar "man -l failed:" "$trabajo/pagina"
  local texto
  for texto in KEYS Backspace Delete Escape Return Enter "EXIT STATUS" "SEE ALSO" \
    "$prefijo/share/calculadora/caltrq.png"; do
    grep -qF -- "$texto" "$trabajo/pagina" || fallar "the manual page has no \"$texto\":" "$trabajo/pagina"
  done
  manual_fechado "$pagina"
  echo "  man -l shows the keys, the exit statuses, SEE ALSO and the installed data files; it is dated"
}

# From an empty directory, as a desktop starts it: by name, through PATH.
arranque() {
  local vacio
  vacio=$(mktemp -d "$trabajo/vacio.XXXXXX")
  PATH="$instalado/bin:$PATH" arrancar "$vacio" calculadora
  esperar_ventana
  esperar lcd 0
  teclear 7; esperar lcd 7
  teclear Escape
  esperar_fin 0
}

# The tree moved whole and started through a symbolic link elsewhere.
movido() {
  local otro="$raiz/otro sitio" enlaces
  cp -a "$instalado" "$otro"
  enlaces=$(mktemp -d "$trabajo/enlaces.XXXXXX")
  ln -s "$otro/bin/calculadora" "$enlaces/calculadora"
  arrancar "$(mktemp -d "$trabajo/vacio.XXXXXX")" "$enlaces/calculadora"
  esperar_ventana
  esperar lcd 0
  pulsar on
  esperar_fin 0
  rm -rf "$otro"
}

escenario "cmake --install puts every file in place" instalar
escenario "the desktop entry is valid" entrada_de_escritorio
escenario "the AppStream metainfo is valid" metainfo
escenario "the icons are PNGs of their sizes with transparency, and an SVG" iconos
escenario "the manual page renders and lists the keys" manual
escenario "the installed command starts from an empty directory" arranque
escenario "a moved tree starts through a link" movido
terminar
