#!/bin/bash
# The desktop's screen reader, Orca, working the calculator from the keyboard:
# what it would say, read from the SPEECH OUTPUT lines of its debug file (its
# speech is off: without a sound card its speech server hangs it). It hears
# the keys typed and speaks the results, 56 after 7 * 8 Enter on the keypad
# and "Infinite" after 9 / 0 Enter. In a D-Bus session of its own (comun.sh).
sesion_propia=1
. "$(dirname "$0")/comun.sh"

orca_pid=""
parar_orca() {
  # SIGTERM: Orca ends cleanly. One that has found nothing to present may
  # never end, and waiting for it would hold the test until its timeout:
  # after 10 s it is killed (its debug file is written line by line).
  [ -n "$orca_pid" ] || return 0
  kill "$orca_pid" 2>/dev/null
  local hasta=$(($(ahora) + 10000000))
  while kill -0 "$orca_pid" 2>/dev/null && [ "$(ahora)" -lt "$hasta" ]; do sleep 0.1; done
  kill -KILL "$orca_pid" 2>/dev/null
  wait "$orca_pid" 2>/dev/null
  orca_pid=""
}

# What Orca said, one utterance a line, without the log's time and voice.
dichos() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{.*/\1/p" "$trabajo/orca.log" 2>/dev/null; }

# dicho TEXT: waits up to 30 s for Orca to say something holding TEXT; every
# answer to it costs a pass of the calculator's loop, and Orca asks a lot.
dicho() {
  local hasta=$(($(ahora) + 30000000))
  until dichos | grep -qF -- "$1"; do
    if [ "$(ahora)" -gt "$hasta" ] || ! kill -0 "$orca_pid" 2>/dev/null; then
      echo "  Orca said:"
      dichos
      tail -n 20 "$trabajo/orca.err"
      fallar "Orca did not say \"$1\""
    fi
    sleep 0.05
  done
  echo "  Orca: \"$(dichos | grep -F -- "$1" | tail -n1)\""
}

# Keypad keys: xdotool knows them by what they type without Num Lock, and
# would toggle Num Lock itself to type KP_7; with Num Lock on, the X server
# makes KP_Home the 7. The events come through XTEST, as a keyboard's do.
teclado_numerico() {
  local nombres=() k
  for k; do
    case $k in
      7) nombres+=(KP_Home) ;; 8) nombres+=(KP_Up) ;; 9) nombres+=(KP_Prior) ;;
      0) nombres+=(KP_Insert) ;; '*') nombres+=(KP_Multiply) ;; /) nombres+=(KP_Divide) ;;
      Enter) nombres+=(KP_Enter) ;;
    esac
  done
  xdotool key --delay 50 "${nombres[@]}" || fallar "xdotool could not type $*"
}

orca() {
  trap 'parar_orca; parar_programa' EXIT
  arrancar_normal
  xdotool windowactivate --sync "$ventana" || fallar "cannot activate the window"
  xdotool key Num_Lock
  /usr/bin/python3 "$e2e/lector_orca.py" -d speech -u "$trabajo/orca" \
    --debug-file "$trabajo/orca.log" >"$trabajo/orca.err" 2>&1 &
  orca_pid=$!
  dicho "read only text"
  teclado_numerico 7 '*' 8 Enter
  esperar lcd 56
  dicho "56"
  xdotool key Delete
  esperar lcd 0
  teclado_numerico 9 / 0 Enter
  esperar error 0
  dicho "Infinite"
  parar_orca
  # A screen reader that goes away changes nothing.
  teclear Delete 4
  esperar lcd 4
  [ ! -s "$trabajo/errores" ] || fallar "the program wrote on standard error:" "$trabajo/errores"
  echo "  Orca gone, the calculator works on, silent"
  echo "  every SPEECH OUTPUT line:"
  grep 'SPEECH OUTPUT:' "$trabajo/orca.log" | sed 's/^[0-9:.]* - /    /'
}

iniciar_wm
escenario "Orca speaks the keys typed, 56 and Infinite" orca
terminar
