#!/bin/bash
# Keys faster than a person types them, as auto-typers, password managers
# and barcode readers send them: every key counts in the sum the LCD shows
# at the end. Runs of one key held no time matter most: SDL takes a press
# within 2 ms of the same key's release for auto-repeat.
. "$(dirname "$0")/comun.sh"
iniciar_wm

# sumandos MS RUN TIMES: Delete, then RUN + RUN + ... (TIMES of them) and
# Enter, typed MS ms apart.
sumandos() {
  local ms=$1 cifras=$2 veces=$3 teclas=(Delete) i c
  for ((i = 0; i < veces; i++)); do
    [ "$i" -gt 0 ] && teclas+=(KP_Add)
    for ((c = 0; c < ${#cifras}; c++)); do teclas+=("${cifras:c:1}"); done
  done
  teclas+=(KP_Enter)
  xdotool windowfocus --sync "$ventana" || fallar "cannot focus the window"
  /usr/bin/python3 "$e2e/rafaga.py" "$ms" "${teclas[@]}" || fallar "cannot type at $ms ms"
}

# The same key five times over in each term, then two keys in turn.
rafagas() {
  local ms=$1
  arrancar_normal
  sumandos "$ms" 11111 40; esperar lcd 444440
  sumandos "$ms" 12121 40; esperar lcd 484840
  sumandos "$ms" 22222 40; esperar lcd 888880
}

escenario "keys 2 ms apart" rafagas 2
escenario "keys 1 ms apart" rafagas 1
terminar
