#!/bin/bash
# The desktop's clipboard: Ctrl+C and Ctrl+Insert copy the LCD's number,
# Ctrl+V and Shift+Insert enter a number from it, read and set with xclip;
# owners that xclip cannot play come from portapapeles.py.
. "$(dirname "$0")/comun.sh"

pares() { /usr/bin/python3 "$e2e/portapapeles.py" "$@"; }

# esperar_listo PID LOG WHAT: waits up to 5 s for the helper PID, started in
# the background, to write "listo" to LOG; kills it and fails if it does not.
esperar_listo() {
  local hasta=$(($(ahora) + 5000000))
  until grep -q listo "$2"; do
    [ "$(ahora)" -gt "$hasta" ] && { kill "$1"; fallar "$3 did not start"; }
    sleep 0.01
  done
}

# sale SELECTION TEXT: waits up to 5 s for xclip to read TEXT from SELECTION.
# An owner may never answer (an xclip whose large text was refused midway
# waits for ever), so each read is given one second, and asked again.
sale() {
  local hasta=$(($(ahora) + 5000000)) leido
  while :; do
    leido=$(timeout 1 xclip -o -selection "$1" 2>/dev/null)
    [ "$leido" = "$2" ] && break
    [ "$(ahora)" -gt "$hasta" ] && fallar "xclip reads \"$leido\" from $1, not \"$2\""
    sleep 0.01
  done
  echo "  $1 holds \"$2\""
}

# poner FILE: the file's bytes on CLIPBOARD, owned by xclip, once xclip
# serves them (it takes the selection after it has gone to the background).
poner() {
  xclip -selection clipboard -i "$1" >/dev/null 2>&1 </dev/null
  local hasta=$(($(ahora) + 5000000))
  until timeout 5 xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "xclip did not take the clipboard"
    sleep 0.01
  done
}

poner_texto() {
  printf '%s' "$1" >"$trabajo/pegado"
  poner "$trabajo/pegado"
}

copiar() {
  arrancar_normal
  teclear 2 4 6 9; esperar lcd 2469
  teclear ctrl+c
  sale clipboard 2469
  sale primary 2469
  local objetivos
  objetivos=$(timeout 5 xclip -o -selection clipboard -t TARGETS | sort | tr '\n' ' ')
  [ "$objetivos" = "STRING TARGETS TEXT UTF8_STRING " ] || fallar "offered targets: $objetivos"
  for t in STRING TEXT; do
    [ "$(timeout 5 xclip -o -selection clipboard -t $t)" = 2469 ] || fallar "no 2469 as $t"
  done
  teclear Delete 0 minus 1 2 period 5 Return; esperar lcd -12.500
  teclear ctrl+Insert
  sale clipboard -12.500
  teclear Delete period 7; esperar lcd .7
  teclear ctrl+c
  sale primary .7
}

# Pasted digits go through the entry's rules: the point of "3.5" is a
# second one and is dropped, as it would be typed.
pegar() {
  arrancar_normal
  teclear 9; esperar lcd 9
  poner_texto 12.5
  pulsar C; esperar lcd 0
  teclear ctrl+v; esperar lcd 12.5
  poner_texto "7"
  teclear shift+Insert; esperar lcd 12.57
  poner_texto "3.5"
  teclear ctrl+v; esperar lcd 12.5735
  poner_texto " 2
"
  teclear Delete 4 KP_Multiply ctrl+v Return; esperar lcd 8
  teclear Delete ctrl+2; esperar lcd 2   # Control with a digit still types it
}

# What cannot be typed into an entry changes nothing. Ctrl+C after each
# paste is the mark that the paste has been handled: once the clipboard
# holds the LCD's 5, the window must show 5 and nothing else.
rechazos() {
  arrancar_normal
  teclear 5; esperar lcd 5
  local texto
  for texto in abc 1.2.3 -5 1,234 123456789012 ""; do
    echo "  pasting \"$texto\""
    poner_texto "$texto"
    teclear ctrl+v ctrl+c
    sale clipboard 5
    esperar lcd 5
  done
  echo "  pasting a megabyte of digits"
  head -c 1048576 /dev/zero | tr '\0' 1 >"$trabajo/mega"
  poner "$trabajo/mega"
  teclear ctrl+v ctrl+c
  sale clipboard 5
  esperar lcd 5
  teclear 1; esperar lcd 51
}

# While the error is latched the LCD shows no result: nothing is copied.
error_sin_copia() {
  arrancar_normal
  poner_texto guardado
  teclear 7 KP_Divide 0 Return; esperar error 0
  teclear ctrl+c ctrl+Insert Delete; esperar lcd 0
  sale clipboard guardado
}

# A paste with nobody to answer it, or an owner that never answers, leaves
# the calculator as it was and answering keys.
sin_respuesta() {
  pares vaciar || fallar "cannot empty the clipboard"
  ! timeout 5 xclip -o -selection clipboard >/dev/null 2>&1 || fallar "the clipboard has an owner"
  arrancar_normal
  teclear 4; esperar lcd 4
  local inicio
  inicio=$(ahora)
  teclear ctrl+v 2; esperar lcd 42
  echo "  no owner: the next key showed in $((($(ahora) - inicio) / 1000)) ms"
  pares mudo >"$trabajo/mudo" &
  local mudo=$!
  esperar_listo $mudo "$trabajo/mudo" "the silent owner"
  inicio=$(ahora)
  teclear ctrl+v 3; esperar lcd 423
  echo "  silent owner: the next key showed in $((($(ahora) - inicio) / 1000)) ms"
  kill $mudo
  wait $mudo 2>/dev/null || true
}

# At exit the copied number goes to a clipboard manager, to outlive us.
al_gestor() {
  pares gestor "$trabajo/gestor" >"$trabajo/gestor.log" &
  local gestor=$!
  esperar_listo $gestor "$trabajo/gestor.log" "the clipboard manager"
  arrancar_normal
  teclear 3 period 2 5; esperar lcd 3.25
  teclear ctrl+c
  sale clipboard 3.25
  teclear Escape
  esperar_fin 0
  wait $gestor 2>/dev/null
  [ "$(cat "$trabajo/gestor" 2>/dev/null)" = 3.25 ] || fallar "the manager holds \"$(cat "$trabajo/gestor" 2>/dev/null)\""
  echo "  the clipboard manager holds \"3.25\""
}

escenario "Ctrl+C and Ctrl+Insert copy the LCD's number" copiar
escenario "Ctrl+V and Shift+Insert type a number in" pegar
escenario "texts that are no entry change nothing" rechazos
escenario "nothing is copied while the error is latched" error_sin_copia
escenario "a paste that no one answers changes nothing" sin_respuesta
escenario "the copied number goes to a clipboard manager at exit" al_gestor
terminar
