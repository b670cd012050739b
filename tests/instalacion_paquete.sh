#!/bin/bash
# The Debian package as a user gets it: built by dpkg-buildpackage from a
# copy of the source (it writes beside the tree it builds), checked by
# lintian, appstreamcli and hardening-check, installed on this machine with
# apt-get, started by name from an unrelated directory under Xvfb, and
# removed again, leaving nothing behind. The i386 package is cross-built and
# installed through multiarch. Needs root, or sudo.
# Usage: instalacion_paquete.sh SOURCE_DIR VERSION COMPARAR ARCH DEB_ARCH [KEEP_DIR]
set -u
fuente=$1
version=$2
arquitectura_deb=$5
# Outside the scratch directory of comun.sh, which goes first at exit.
raiz=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-paquete.XXXXXX")
. "$(dirname "$0")/e2e/comun.sh" /usr/bin/calculadora /usr/share/calculadora "$3" "$4" "${6:-}"
. "$(dirname "$0")/instalado.sh"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
copia=$raiz/calculadora-$version
deb=$raiz/calculadora_${version}_$arquitectura_deb.deb
cambios=$raiz/calculadora_${version}_$arquitectura_deb.changes
extraido=$raiz/extraido
instalado_aqui=$raiz/instalado-por-la-prueba

# Every file of the package.
esperados="usr/bin/calculadora
usr/libexec/calculadora/calculadora
usr/share/applications/calculadora.desktop
usr/share/calculadora/caltrq.png
usr/share/calculadora/fontlcd.ttf
usr/share/doc/calculadora/changelog.gz
usr/share/doc/calculadora/copyright
usr/share/icons/hicolor/128x128/apps/calculadora.png
usr/share/icons/hicolor/16x16/apps/calculadora.png
usr/share/icons/hicolor/22x22/apps/calculadora.png
usr/share/icons/hicolor/24x24/apps/calculadora.png
usr/share/icons/hicolor/256x256/apps/calculadora.png
usr/share/icons/hicolor/32x32/apps/calculadora.png
usr/share/icons/hicolor/48x48/apps/calculadora.png
usr/share/icons/hicolor/512x512/apps/calculadora.png
usr/share/icons/hicolor/64x64/apps/calculadora.png
usr/share/icons/hicolor/scalable/apps/calculadora.svg
usr/share/lintian/overrides/calculadora
usr/share/man/man1/calculadora.1.gz
usr/share/metainfo/org.calculadora.Calculadora.metainfo.xml"

apt() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@"
}

# Whatever happens, the package this test installed goes again.
quitar_paquete() {
  [ -e "$instalado_aqui" ] || return 0
  apt purge calculadora >"$raiz/purgar-salida.log" 2>&1 && rm -f "$instalado_aqui"
}
trap 'quitar_paquete; limpiar; rm -rf "$raiz"' EXIT

construir() {
  mkdir -p "$copia"
  if git -C "$fuente" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$fuente" && git ls-files -co --exclude-standard -z | tar -c --null -T -) | tar -x -C "$copia"
  else
    tar -c -C "$fuente" --exclude=./build . | tar -x -C "$copia"
  fi
  [ -f "$copia/debian/rules" ] || fallar "the copy of the source has no debian/rules"
  local cruzado=()
  [ "$arquitectura_deb" != "$(dpkg --print-architecture)" ] && cruzado=(--host-arch="$arquitectura_deb")
  (cd "$copia" && dpkg-buildpackage -us -uc -b -j"$(nproc)" "${cruzado[@]}") >"$raiz/construir.log" 2>&1 ||
    fallar "dpkg-buildpackage failed; its last lines:" <(tail -n 60 "$raiz/construir.log")
  [ -f "$deb" ] || fallar "no $(basename "$deb"):" <(ls "$raiz")
  grep -q '100% tests passed' "$raiz/construir.log" ||
    fallar "the package build ran no tests:" <(tail -n 60 "$raiz/construir.log")
  echo "  made $(basename "$deb"), its build's tests passed"
}

# lintian: not a tag, info included; the overrides give their reasons.
lintian_limpio() {
  lintian -I --fail-on error,warning,info "$cambios" >"$raiz/lintian" 2>"$raiz/lintian-errores" ||
    fallar "lintian:" "$raiz/lintian" "$raiz/lintian-errores"
  [ ! -s "$raiz/lintian" ] || fallar "lintian tags:" "$raiz/lintian"
  echo "  lintian: no error, warning or info"
}

contenido() {
  dpkg-deb -x "$deb" "$extraido"
  local hay
  hay=$(dpkg-deb -c "$deb" | grep -v '^d' | sed 's|.* \./||' | sort)
  [ "$hay" = "$esperados" ] || fallar "packaged files differ:" <(diff <(echo "$esperados") <(echo "$hay"))
  echo "  the packaged files as expected"
  local campo valor
  for campo in "Package calculadora" "Version $version" "Architecture $arquitectura_deb" "Section math"; do
    valor=$(dpkg-deb -f "$deb" "${campo%% *}")
    [ "$valor" = "${campo#* }" ] || fallar "${campo%% *} is \"$valor\", expected \"${campo#* }\""
  done
  local depende
  depende=$(dpkg-deb -f "$deb" Depends)
  for biblioteca in libsdl1.2debian libsdl-image1.2 libsdl-ttf2.0-0; do
    case $depende in
      *"$biblioteca"*) ;;
      *) fallar "Depends lacks $biblioteca: $depende" ;;
    esac
  done
  echo "  Section math, version $version; Depends: $depende"
  local clase=64
  [ "$arquitectura" = i386 ] && clase=32
  file -b "$extraido/usr/libexec/calculadora/calculadora" | grep -q "^ELF $clase-bit LSB pie executable" ||
    fallar "the program is not the $arquitectura one"
}

# The checks a distribution runs on what it ships.
metadatos() {
  local metainfo=$extraido/usr/share/metainfo/org.calculadora.Calculadora.metainfo.xml
  metainfo_valida "$metainfo"
  echo "  appstreamcli validate: no error or warning"
  # Control-flow protection needs a C library built for it, which this one is not.
  hardening-check --nocfprotection "$extraido/usr/libexec/calculadora/calculadora" >"$raiz/endurecido" ||
    fallar "hardening-check:" "$raiz/endurecido"
  sed 's/^/  /' "$raiz/endurecido"
  local pagina=$raiz/calculadora.1
  zcat "$extraido/usr/share/man/man1/calculadora.1.gz" >"$pagina"
  manual_fechado "$pagina"
  grep -q '^\.SH "SEE ALSO"' "$pagina" || fallar "the manual page has no SEE ALSO"
  echo "  the manual page is dated and has SEE ALSO"
}

instalar() {
  if dpkg-query -W -f='${Status}\n' calculadora 2>/dev/null | grep -q ' installed$'; then
    fallar "calculadora is installed already; this test installs and removes its own"
  fi
  touch "$instalado_aqui"
  apt install --no-install-recommends "$deb" >"$raiz/instalar.log" 2>&1 ||
    fallar "apt-get install failed:" "$raiz/instalar.log"
  local estado
  estado=$(dpkg-query -W -f='${Status} ${Version} ${Architecture}' calculadora)
  [ "$estado" = "install ok installed $version $arquitectura_deb" ] || fallar "dpkg says: $estado"
  [ "$(command -v calculadora)" = /usr/bin/calculadora ] ||
    fallar "calculadora on the PATH is \"$(command -v calculadora)\""
  echo "  installed: $estado"
}

# From an empty directory, by name, as a desktop starts it.
arranque() {
  arrancar "$(mktemp -d "$trabajo/vacio.XXXXXX")" calculadora
  esperar_ventana
  [ "$(readlink "/proc/$programa_pid/exe")" = /usr/libexec/calculadora/calculadora ] ||
    fallar "the program running is $(readlink "/proc/$programa_pid/exe")"
  esperar lcd 0
  teclear 7; esperar lcd 7
  # The x87's precision of the i386 program survives the package build.
  local suma=0.700
  [ "$arquitectura" = i386 ] && suma=0.699
  teclear BackSpace 0 period 7 KP_Add 0 Return; esperar lcd $suma
  teclear Escape
  esperar_fin 0
}

quitar() {
  [ -e "$instalado_aqui" ] || fallar "this test did not install calculadora: left as it is"
  apt purge calculadora >"$raiz/purgar.log" 2>&1 || fallar "apt-get purge failed:" "$raiz/purgar.log"
  rm -f "$instalado_aqui"
  ! dpkg-query -W -f='${Status}\n' calculadora 2>/dev/null | grep -q 'installed' ||
    fallar "dpkg still knows calculadora: $(dpkg-query -W -f='${Status}' calculadora)"
  local resto
  resto=$(for ruta in $esperados usr/libexec/calculadora usr/share/calculadora usr/share/doc/calculadora; do
    [ -e "/$ruta" ] && echo "/$ruta"
  done)
  [ -z "$resto" ] || fallar "left behind:" <(echo "$resto")
  echo "  removed; none of its files is left"
}

escenario "dpkg-buildpackage builds the $arquitectura_deb package" construir
[ -f "$deb" ] || { terminar; exit 1; }
escenario "lintian finds nothing" lintian_limpio
escenario "the package holds the program's files" contenido
escenario "appstreamcli, hardening-check and the manual page" metadatos
# One package test at a time on this machine: both install the same package.
exec 9>/tmp/calculadora-paquete.lock
flock -w 1800 9 || { echo "another package test holds /tmp/calculadora-paquete.lock"; exit 1; }
escenario "apt-get installs it" instalar
if dpkg-query -W -f='${Status}\n' calculadora 2>/dev/null | grep -q ' installed$'; then
  escenario "calculadora starts from the PATH in an empty directory" arranque
fi
escenario "apt-get purges it and nothing is left" quitar
terminar
