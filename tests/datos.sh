#!/bin/sh
# The committed data files are what their generators make: tools/make-assets
# run into a scratch directory gives the same bytes, so what is reviewed is
# the source in tools/ and a file is never changed by hand.
#   datos.sh SOURCE_DIR
set -eu
top=$1
nuevos=$(mktemp -d "${TMPDIR:-/tmp}/calculadora-datos.XXXXXX")
trap 'rm -rf "$nuevos"' EXIT
"$top/tools/make-assets" "$nuevos"
distintos=0
for archivo in data/caltrq.png data/fontlcd.ttf tests/segmentos_lcd.h desktop/calculadora.svg \
  desktop/calculadora-16.png desktop/calculadora-22.png desktop/calculadora-24.png \
  desktop/calculadora-32.png desktop/calculadora-48.png desktop/calculadora-64.png \
  desktop/calculadora-128.png desktop/calculadora-256.png desktop/calculadora-512.png \
  app/icono_ventana.h docs/calculadora-iconos.png; do
  if cmp -s "$top/$archivo" "$nuevos/$(basename "$archivo")"; then
    echo "ok   $archivo"
  else
    echo "FAIL $archivo differs from what tools/make-assets makes"
    distintos=$((distintos + 1))
  fi
done
[ "$distintos" -eq 0 ]
