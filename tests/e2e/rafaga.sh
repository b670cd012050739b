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
  enviar "$ms" "${teclas[@]}"
}

# enviar MS KEY...: the keys typed MS ms apart, to the program's window.
enviar() {
  xdotool windowfocus --sync "$ventana" || fallar "cannot focus the window"
  /usr/bin/python3 "$e2e/rafaga.py" "$@" || fallar "cannot type at $1 ms"
}

# The same key five times over in each term, then two keys in turn.
rafagas() {
  local ms=$1
  arrancar_normal
  sumandos "$ms" 11111 40; esperar lcd 444440
  sumandos "$ms" 12121 40; esperar lcd 484840
  sumandos "$ms" 22222 40; esperar lcd 888880
}

# Keys sent in one write, which the server stamps with one millisecond, as
# it does keys that waited for it on a loaded machine; no key comes right
# after itself, which is a held key's repeat. SDL2 took the release of a key
# for a repeat's when a press of that key at its millisecond waited among
# the events read, and lost the key typed again: the second 1 here (0.875).
a_la_vez() {
  arrancar_normal
  enviar 0 Delete KP_1 KP_Decimal KP_5 KP_Add KP_2 KP_Subtract KP_1 KP_Divide KP_4 KP_Enter
  esperar lcd 0.625
  sumandos 0 12121 5; esperar lcd 60605
}

escenario "keys 2 ms apart" rafagas 2
escenario "keys 1 ms apart" rafagas 1
escenario "keys at one millisecond, a key again after others" a_la_vez
terminar
