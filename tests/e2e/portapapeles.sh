#!/bin/bash
# The desktop's clipboard: Ctrl+C and Ctrl+Insert copy the LCD's number,
# Ctrl+V and Shift+Insert enter a number from it, read and set with xclip;
# owners and requestors that xclip cannot play, slow, wrong or hostile ones,
# come from portapapeles.py; Xfce's xfsettingsd is the real clipboard manager.
. "$(dirname "$0")/comun.sh"

ayudante=(/usr/bin/python3 "$e2e/portapapeles.py")
pares() { "${ayudante[@]}" "$@"; }

# de_fondo LOG ORDER...: portapapeles.py ORDER... in the background, its
# output in LOG and its pid in $fondo; it is stopped when the scenario ends.
de_fondo() {
  local registro=$1
  shift
  "${ayudante[@]}" "$@" >"$registro" <&0 &
  fondo=$!
  ayudantes+=" $fondo"
  trap 'kill $ayudantes 2>/dev/null; parar_programa' EXIT
}
ayudantes=""

# esperar_listo PID LOG WHAT [N]: waits up to 5 s for the helper PID, started
# in the background, to have written "listo" N times (1) to LOG; kills it and
# fails if it does not.
esperar_listo() {
  local hasta=$(($(ahora) + 5000000))
  until [ "$(grep -c listo "$2")" -ge "${4:-1}" ]; do
    [ "$(ahora)" -gt "$hasta" ] && { kill "$1"; fallar "$3 is not ready"; }
    sleep 0.01
  done
}

# dueno_de LOG ORDER...: starts the owner portapapeles.py ORDER... plays, its
# output in LOG, and waits until it owns CLIPBOARD; its pid in $dueno.
dueno_de() {
  de_fondo "$@"
  dueno=$fondo
  esperar_listo $dueno "$1" "the owner $2"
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
  [ "$objetivos" = "MULTIPLE STRING TARGETS TEXT TIMESTAMP UTF8_STRING " ] ||
    fallar "offered targets: $objetivos"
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
  de_fondo "$trabajo/mudo" mudo
  local mudo=$fondo
  esperar_listo $mudo "$trabajo/mudo" "the silent owner"
  inicio=$(ahora)
  teclear ctrl+v 3; esperar lcd 423
  echo "  silent owner: the next key showed in $((($(ahora) - inicio) / 1000)) ms"
  kill $mudo
  wait $mudo 2>/dev/null || true
}

# At exit the copied number goes to a clipboard manager, to outlive us.
al_gestor() {
  de_fondo "$trabajo/gestor.log" gestor "$trabajo/gestor"
  local gestor=$fondo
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

# The owner's duties to every requestor: the list of targets, the time at
# which it took the selection, which lies between two readings of the
# server's clock around the copy, and MULTIPLE, each pair converted and
# those it cannot be set to None.
objetivos_del_dueno() {
  arrancar_normal
  teclear 2 4 6 9; esperar lcd 2469
  local antes despues hora lista
  antes=$(pares hora)
  teclear ctrl+c
  sale clipboard 2469
  despues=$(pares hora)
  lista=$(pares pedir TARGETS)
  [ "$lista" = "ATOM 32 TARGETS MULTIPLE TIMESTAMP UTF8_STRING STRING TEXT" ] ||
    fallar "TARGETS gives \"$lista\""
  echo "  TARGETS gives \"$lista\""
  hora=$(pares pedir TIMESTAMP)
  [[ $hora =~ ^INTEGER\ 32\ ([0-9]+)$ ]] || fallar "TIMESTAMP gives \"$hora\""
  [ "${BASH_REMATCH[1]}" -ge "$antes" ] && [ "${BASH_REMATCH[1]}" -le "$despues" ] ||
    fallar "TIMESTAMP gives ${BASH_REMATCH[1]}, not between $antes and $despues"
  echo "  TIMESTAMP gives ${BASH_REMATCH[1]}, between $antes and $despues"
  pares varios UTF8_STRING image/png TARGETS STRING MULTIPLE TEXT >"$trabajo/varios"
  cat >"$trabajo/esperado" <<'FIN'
UTF8_STRING: UTF8_STRING 8 2469
image/png: None
TARGETS: ATOM 32 TARGETS MULTIPLE TIMESTAMP UTF8_STRING STRING TEXT
STRING: STRING 8 2469
MULTIPLE: None
TEXT: STRING 8 2469
FIN
  diff "$trabajo/esperado" "$trabajo/varios" >"$trabajo/diferencia" ||
    fallar "MULTIPLE: expected (<) and given (>):" "$trabajo/diferencia"
  echo "  MULTIPLE converts each pair; the two it cannot are None"
}

# Another program takes the clipboard while the calculator is stopped and a
# Ctrl+C waits in its queue. The loss is older than the copy that follows
# it: the calculator must own the clipboard and serve its number.
perdida_antigua() {
  arrancar_normal
  teclear 7; esperar lcd 7
  teclear ctrl+c
  sale clipboard 7
  kill -STOP "$programa_pid"
  poner_texto otro
  teclear ctrl+c
  kill -CONT "$programa_pid"
  sale clipboard 7
  sale primary 7
}

# A requestor asking as fast as the server lets it, for four seconds: keys
# still show within a second (two under the sanitizers, which on two cores
# share them with the requestor and the server), the program's memory stays
# where it was, and afterwards the clipboard still serves. (Under
# AddressSanitizer what is freed is kept a while in its quarantine, which is
# not the program's.)
inundacion() {
  local plazo=1000
  [ -n "${ASAN_OPTIONS:-}" ] && plazo=2000
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0
  arrancar_normal
  teclear 1; esperar lcd 1
  teclear ctrl+c
  sale clipboard 1
  local antes despues inicio ms texto=1 tecla
  antes=$(awk '/^VmRSS/ {print $2}' "/proc/$programa_pid/status")
  de_fondo "$trabajo/inundar" inundar 4
  local inundador=$fondo
  esperar_listo $inundador "$trabajo/inundar" "the flood"
  sleep 0.5
  for tecla in 2 3 4 5 6; do
    texto=$texto$tecla
    inicio=$(ahora)
    teclear "$tecla"; esperar lcd "$texto"
    ms=$((($(ahora) - inicio) / 1000))
    [ "$ms" -lt "$plazo" ] || fallar "under the flood, $tecla showed after $ms ms"
    echo "  under the flood, $tecla showed after $ms ms"
    sleep 0.3
  done
  wait $inundador
  despues=$(awk '/^VmRSS/ {print $2}' "/proc/$programa_pid/status")
  echo "  $(tail -n1 "$trabajo/inundar") requests; resident memory $antes kB before, $despues kB after"
  [ $((despues - antes)) -lt 4096 ] || fallar "the flood grew the program by $((despues - antes)) kB"
  # What the server kept of the flood is read first (slowly under
  # AddressSanitizer, whose every allocation takes a full stack).
  teclear ctrl+c
  sale clipboard 123456 60
}

# Pointer motion is nothing to the calculator: a burst of it while a paste
# waits for a silent owner fills no queue, and the key after it shows.
movimiento() {
  dueno_de "$trabajo/mudo" mudo
  arrancar_normal
  teclear 4; esperar lcd 4
  pares rafaga motion 1000 pegar || fallar "cannot send the motion"
  esperar lcd 43
}

# Clicks still arrive: ten thousand on C, as a hand makes them (the pointer
# moving a little between them), clear the 4, and the key after them shows.
clics() {
  arrancar_normal
  teclear 4; esperar lcd 4
  teclear ctrl+c
  sale clipboard 4
  pares rafaga click 10000 || fallar "cannot send the clicks"
  esperar lcd 3
}

# Only a text is pasted: an answer of another type changes nothing. Ctrl+C
# after each paste is the mark that it has been handled.
tipo_ajeno() {
  arrancar_normal
  teclear 4; esperar lcd 4
  local tipo
  for tipo in image/png INTEGER; do
    dueno_de "$trabajo/tipo" tipo "$tipo" 55
    echo "  an answer of type $tipo"
    teclear ctrl+v ctrl+c
    sale clipboard 4
    esperar lcd 4
    kill $dueno
  done
}

# An answer that comes after the paste gave up stays on the window; a later
# paste whose owner writes nothing must not take it for its own.
respuesta_tardia() {
  arrancar_normal
  teclear 4; esperar lcd 4
  dueno_de "$trabajo/tarde" tarde 55 400
  teclear ctrl+v
  sleep 0.7
  teclear ctrl+v ctrl+c
  sale clipboard 4
  esperar lcd 4
}

# A clipboard connection refused (the server has no client left) is tried
# again at a later Ctrl+C, once a second has passed.
otro_intento() {
  arrancar_normal
  teclear 6; esperar lcd 6
  mkfifo "$trabajo/ordenes"
  exec 7<>"$trabajo/ordenes"
  de_fondo "$trabajo/llenar" llenar <"$trabajo/ordenes" 7>&-
  local lleno=$fondo
  esperar_listo $lleno "$trabajo/llenar" "the server's filling" 1
  echo "teclas ctrl+c" >&7
  esperar_listo $lleno "$trabajo/llenar" "Ctrl+C on a full server" 2
  sleep 0.3
  echo "soltar 8" >&7
  esperar_listo $lleno "$trabajo/llenar" "the server's emptying" 3
  exec 7>&-
  wait $lleno
  ! timeout 1 xclip -o -selection clipboard >/dev/null 2>&1 ||
    fallar "the server had a connection left for the clipboard"
  sleep 1.1
  teclear ctrl+c
  sale clipboard 6
}

# Xfce's clipboard manager takes the copy at exit (by MULTIPLE) and serves it.
xfsettingsd_guarda() {
  setsid dbus-run-session -- xfsettingsd --disable-wm-check >"$trabajo/xfsettingsd.log" 2>&1 &
  local grupo=$!
  trap 'kill -- -'$grupo' 2>/dev/null; parar_programa' EXIT
  local hasta=$(($(ahora) + 10000000))
  until [ "$(pares dueno CLIPBOARD_MANAGER)" != None ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "xfsettingsd did not take CLIPBOARD_MANAGER:" "$trabajo/xfsettingsd.log"
    sleep 0.05
  done
  arrancar_normal
  teclear 3 7; esperar lcd 37
  teclear ctrl+c
  sale clipboard 37
  teclear Escape
  esperar_fin 0
  sale clipboard 37
}

escenario "Ctrl+C and Ctrl+Insert copy the LCD's number" copiar
escenario "Ctrl+V and Shift+Insert type a number in" pegar
escenario "texts that are no entry change nothing" rechazos
escenario "nothing is copied while the error is latched" error_sin_copia
escenario "a paste that no one answers changes nothing" sin_respuesta
escenario "the copied number goes to a clipboard manager at exit" al_gestor
escenario "TARGETS, TIMESTAMP and MULTIPLE are answered" objetivos_del_dueno
escenario "a loss older than the copy is no loss" perdida_antigua
escenario "a flood of requests leaves keys and memory as they were" inundacion
escenario "no key is lost after a burst of motion during a paste" movimiento
escenario "no key is lost after ten thousand clicks" clics
escenario "an answer of another type is not pasted" tipo_ajeno
escenario "a late answer is not pasted by a later paste" respuesta_tardia
escenario "a refused clipboard connection is tried again" otro_intento
escenario "xfsettingsd keeps the copy after exit" xfsettingsd_guarda
terminar
