#!/bin/bash
# The main keyboard on the layouts people use, each string typed as a person
# types it there: xdotool type presses, for each character, the key and the
# Shift that the layout in effect has for it, then Return. A key acts by the
# character it types: a digit, the point, the minus, and the plus typed
# without Shift (German, Spanish, Italian); *, /, = and a shifted + do
# nothing. The keypad does everything on every layout, Num Lock off or on.
# One start a layout, each string cleared with Delete before it.
. "$(dirname "$0")/comun.sh"
command -v setxkbmap >/dev/null || fallar "no setxkbmap (x11-xkb-utils)"

cadenas=('8-3' '1*2/3=4' '2+2' '1.5-0.25' '1234567890')
# setxkbmap's arguments | what the LCD shows after each string of cadenas
distribuciones=(
  "us|5 1234 22 1.250 1234567890"
  "us -variant dvorak|5 1234 22 1.250 1234567890"
  "fr|5 1234 22 1.250 1234567890"
  "be|5 1234 22 1.250 1234567890"
  "de|5 1234 4 1.250 1234567890"
  "es|5 1234 4 1.250 1234567890"
  "it|5 1234 4 1.250 1234567890"
  "ch|5 1234 22 1.250 1234567890"
  "ru|5 1234 22 1.250 1234567890"
)

# Keycodes, by their place on a US keyboard, for the keys pressed by place.
alt_izquierda=64 mayusculas_izquierda=50 tecla_1=10 tecla_5=14 tecla_barra=61

# por_sitio CODE...: the keys at these places, pressed and released in turn.
por_sitio() {
  xdotool windowfocus "$ventana" || fallar "cannot focus the window"
  /usr/bin/python3 "$e2e/teclados.py" pulsar "$@" || fallar "cannot press keys $*"
}

grupo() { /usr/bin/python3 "$e2e/teclados.py" grupo || fallar "cannot read the layout group"; }

# cadenas_muestran SHOWN...: each string of cadenas, after a Delete, shows
# the next of SHOWN.
cadenas_muestran() {
  local i=0 esperado
  for esperado; do
    teclear Delete
    escribir "${cadenas[$i]}"
    echo "  typed \"${cadenas[$i]}\" and Return"
    esperar lcd "$esperado"
    i=$((i + 1))
  done
}

distribucion() {
  local argumentos=$1 esperado
  read -r -a esperado <<<"$2"
  # shellcheck disable=SC2086
  setxkbmap $argumentos || fallar "setxkbmap $argumentos failed"
  arrancar_normal
  cadenas_muestran "${esperado[@]}"
  cuentas_del_teclado
}

# Started on a US and Russian keymap, switched with Alt and Shift as a person
# does: the key of / on a US keyboard types a point on the Russian layout.
# xdotool's typing locks, for each character, the group that has it, so
# that every press comes in a group of its own. A keymap loaded while the
# program runs counts from the next key.
cambio_de_distribucion() {
  setxkbmap -layout us,ru -option '' -option grp:alt_shift_toggle || fallar "setxkbmap us,ru failed"
  arrancar_normal
  por_sitio "$tecla_1" "$tecla_barra" "$tecla_5"
  esperar lcd 15
  /usr/bin/python3 "$e2e/teclados.py" acorde "$alt_izquierda" "$mayusculas_izquierda" ||
    fallar "cannot press Alt and Shift"
  [ "$(grupo)" = 1 ] || fallar "Alt and Shift did not switch to the Russian layout"
  teclear Delete
  por_sitio "$tecla_1" "$tecla_barra" "$tecla_5"
  esperar lcd 1.5
  cadenas_muestran 5 1234 22 1.250 1234567890
  [ "$(grupo)" = 1 ] || fallar "the Russian layout is no longer in effect"
  setxkbmap de -option '' || fallar "setxkbmap de failed"
  cadenas_muestran 5 1234 4
}

# Ctrl with the keys of C and V, which type Cyrillic letters on a Russian
# layout: a copy and a paste, as on a Latin one.
portapapeles_cirilico() {
  setxkbmap ru || fallar "setxkbmap ru failed"
  arrancar_normal
  teclear 4 2
  esperar lcd 42
  teclear ctrl+Cyrillic_es
  local leido="" hasta=$(($(ahora) + 5000000))
  until [ "$leido" = 42 ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "xclip reads \"$leido\" from the clipboard, not 42"
    sleep 0.02
    leido=$(timeout 1 xclip -o -selection clipboard 2>/dev/null)
  done
  echo "  Ctrl and the key of C copied 42"
  printf 7.5 | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  local xclip_pid=$!  # -quiet: in the foreground, so that it can be stopped
  hasta=$(($(ahora) + 5000000))
  until [ "$(timeout 1 xclip -o -selection clipboard 2>/dev/null)" = 7.5 ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "xclip did not take the clipboard"
    sleep 0.02
  done
  teclear Delete ctrl+Cyrillic_em
  esperar lcd 7.5
  kill "$xclip_pid"
}

for d in "${distribuciones[@]}"; do
  escenario "${d%%|*} layout" distribucion "${d%%|*}" "${d#*|}"
done
escenario "us,ru: the layout switched after start, then another keymap loaded" cambio_de_distribucion
escenario "ru: Ctrl with the keys of C and V copies and pastes" portapapeles_cirilico
terminar
