#!/bin/bash
# Neighbours that are slow, broken or hostile on purpose: clients of the
# accessibility bus with bad calls and floods (vecinos.py), a screen reader
# that is slow, stopped or loses its bus, buses that never answer, no session
# bus at all, and keys typed faster than a person types. Through all of it
# the calculator must not end, its loop must turn and no key may be lost. In
# a D-Bus session of its own (sesion_propia, comun.sh).
sesion_propia=1
. "$(dirname "$0")/comun.sh"

vecino() { /usr/bin/python3 "$e2e/vecinos.py" "$@"; }

# una_linea TEXT: standard error is one line, holding TEXT.
una_linea() {
  [ "$(wc -l <"$trabajo/errores")" -eq 1 ] && grep -qF -- "$1" "$trabajo/errores" ||
    fallar "standard error is not one line about \"$1\":" "$trabajo/errores"
  echo "  one line on standard error: $(cat "$trabajo/errores")"
}

# esperar_linea TEXT SECONDS: that line comes on standard error in time.
esperar_linea() {
  local hasta=$(($(ahora) + $2 * 1000000))
  until grep -qF -- "$1" "$trabajo/errores"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "no line about \"$1\" in $2 s:" "$trabajo/errores"
    sleep 0.05
  done
  una_linea "$1"
}

vivo() {
  kill -0 "$programa_pid" 2>/dev/null && [ ! -e "$trabajo/estado" ] ||
    fallar "the program has ended"
}

# Resident memory of the program, in KiB.
memoria() { sed -n 's/^VmRSS:\s*\([0-9]*\) kB/\1/p' "/proc/$programa_pid/status"; }

# crecio_menos KIB BEFORE: the program grew by less than KIB since BEFORE.
crecio_menos() {
  local despues
  despues=$(memoria)
  [ $((despues - $2)) -lt "$1" ] ||
    fallar "resident memory grew from $2 to $despues KiB"
  echo "  resident memory $2 KiB before, $despues KiB after"
}

# vuelve_memoria KIB BEFORE SECONDS: within SECONDS resident memory is back
# to less than KIB above BEFORE.
vuelve_memoria() {
  local hasta=$(($(ahora) + $3 * 1000000)) ahora_kib
  until ahora_kib=$(memoria) && [ $((ahora_kib - $2)) -lt "$1" ]; do
    [ "$(ahora)" -gt "$hasta" ] &&
      fallar "resident memory is $ahora_kib KiB $3 s after, $2 KiB before"
    sleep 0.1
  done
  echo "  resident memory $2 KiB before, $ahora_kib KiB after"
}

# ---- A screen reader's keystroke listener ----
lector_pid=""
# escuchar MS: a reader that hears every key and takes MS ms over each press.
escuchar() {
  # Not through vecino: the pid must be python's, or kill leaves the reader
  # listening for the scenarios after.
  /usr/bin/python3 "$e2e/vecinos.py" lector "$1" >"$trabajo/lector" 2>"$trabajo/lector.err" &
  lector_pid=$!
  local hasta=$(($(ahora) + 15000000))
  until grep -q '^listening' "$trabajo/lector"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the reader did not start:" "$trabajo/lector.err"
    sleep 0.02
  done
}
parar_lector() {
  [ -n "$lector_pid" ] || return 0
  kill -CONT "$lector_pid" 2>/dev/null
  kill "$lector_pid" 2>/dev/null
  wait "$lector_pid" 2>/dev/null
  lector_pid=""
}
oidas() { grep -c '^heard press' "$trabajo/lector"; }
# oye N: the reader has heard N presses within 5 s.
oye() {
  local hasta=$(($(ahora) + 5000000))
  until [ "$(oidas)" -ge "$1" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the reader heard $(oidas) presses, not $1"
    sleep 0.02
  done
  echo "  the reader heard $1 presses"
}
# continuar PID WHAT: PID, stopped, is continued, and within 30 s the reader
# hears a key again (a 6 typed each half second until it does).
continuar() {
  kill -CONT "$1"
  local hasta=$(($(ahora) + 30000000)) antes
  antes=$(oidas)
  until [ "$(oidas)" -gt "$antes" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "with $2 continued, the reader hears no key"
    teclear 6
    sleep 0.5
  done
  echo "  continued, the reader hears the keys again"
}

# ---- A bus that takes connections and never answers ----
mudo_pid=""
mudo() {
  rm -f "$trabajo/mudo" "$trabajo/mudo.log"
  /usr/bin/python3 "$e2e/vecinos.py" mudo "$trabajo/mudo" >"$trabajo/mudo.log" 2>&1 &
  mudo_pid=$!
  local hasta=$(($(ahora) + 5000000))
  until grep -q ready "$trabajo/mudo.log"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the mute bus did not start"
    sleep 0.02
  done
}
parar_mudo() {
  [ -n "$mudo_pid" ] && kill "$mudo_pid" 2>/dev/null && wait "$mudo_pid" 2>/dev/null
  mudo_pid=""
}

trap_todo() { trap 'parar_lector; parar_mudo; parar_programa' EXIT; }

# ---- Scenarios ----

llamadas() {
  arrancar_normal
  vecino llamadas "$programa_pid" || fallar "a bad call was not answered as it should"
  vivo
  teclear BackSpace 4 2
  esperar lcd 42
  sin_errores
}

bus_perdido() {
  trap_todo
  arrancar_normal
  escuchar 0
  teclear 4
  esperar lcd 4
  oye 1
  local bus
  bus=$(vecino pid org.freedesktop.DBus) || fallar "no accessibility bus"
  kill -KILL "$bus"
  echo "  the accessibility bus (pid $bus) killed"
  teclear 2
  esperar lcd 42
  teclear 7
  esperar lcd 427
  vivo
  una_linea "the accessibility bus is gone"
}

# mute_env VARIABLE...: the mute bus given as these addresses.
bus_mudo() {
  trap_todo
  mudo
  con_entorno "$@"
  esperar lcd 0
  teclear 4 2
  esperar lcd 42
  esperar_linea "does not answer" 8
  teclear 7
  esperar lcd 427
  kill -TERM "$programa_pid"
  esperar_fin 0
}

sin_sesion() {
  local marca="calculadora-vecinos-$$-$RANDOM"
  con_entorno -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS CALCULADORA_PRUEBA="$marca"
  esperar lcd 0
  teclear 4 2
  esperar lcd 42
  sleep 0.5
  parar_programa
  # dbus-launch and the bus it starts have the program's environment.
  local quedan="" p
  for p in /proc/[0-9]*; do
    grep -qaF "$marca" "$p/environ" 2>/dev/null && quedan="$quedan $(tr '\0' ' ' <"$p/cmdline")"
  done
  [ -z "$quedan" ] || fallar "left running after the program:$quedan"
  echo "  no session bus launched"
}

# A reader that takes 300 ms over each key: the keys show one by one as it
# lets them go, not all at once after the last.
lector_lento() {
  trap_todo
  arrancar_normal
  escuchar 300
  vecino teclear 0 1234567890
  esperar lcd 1
  esperar lcd 1234567890
  oye 10
}

# A stopped reader: no key is lost and the next key shows soon (one key
# that waits for the reader pauses the handing over); continued, it hears
# the keys again.
lector_parado() {
  trap_todo
  arrancar_normal
  escuchar 0
  teclear 4
  oye 1
  kill -STOP "$lector_pid"
  local inicio
  inicio=$(ahora)
  vecino teclear 0 C1234567890
  esperar lcd 1234567890
  echo "  10 keys shown $((($(ahora) - inicio) / 1000)) ms after the first"
  inicio=$(ahora)
  teclear BackSpace 5
  esperar lcd 5
  local tarde=$((($(ahora) - inicio) / 1000))
  [ "$tarde" -lt 1000 ] || fallar "a key after the burst took $tarde ms"
  echo "  a key after them shows in $tarde ms"
  continuar "$lector_pid" "the reader"
}

# 30,000 calls sent without waiting for the answers, while a reader
# listens. The calls are answered as they come, in the pass's sleep, and
# none while the bus has yet to take 256 KiB of answers: each key typed
# meanwhile shows within a second; after the flood, 200 calls one after the
# other, as a reader walks the tree, are answered within 2 s (at a call a
# pass, behind the backlog, they took 3 s and more); and resident memory is
# back within 4 MiB of where it was in 5 s (the answers piled up grew it by
# 10 to 23 MiB, which it kept). Under AddressSanitizer, whose every
# allocation takes a full stack, a third of the calls builds as deep a
# backlog, and the memory, mostly the sanitizer's, is printed; a key may take
# 2 s there, the reader's answer to the first coming behind the flood, which
# the bus holds (1.0-1.2 s on two cores).
inundacion() {
  trap_todo
  arrancar_normal
  escuchar 0
  local antes cuantas=30000 plazo=2 tecla=1000
  [ -n "${ASAN_OPTIONS:-}" ] && cuantas=10000 plazo=60 tecla=2000
  antes=$(memoria)
  vecino inundar "$programa_pid" "$cuantas" &
  local inundador=$!
  local i inicio tarde
  for i in 1 2 3; do
    sleep 0.4
    inicio=$(ahora)
    teclear "$i"
    esperar lcd "$(seq -s '' 1 "$i")"
    tarde=$((($(ahora) - inicio) / 1000))
    [ "$tarde" -lt "$tecla" ] || fallar "key $i showed $tarde ms after it was typed"
    echo "  key $i during the flood: $tarde ms"
  done
  wait "$inundador" || fallar "the flood could not be sent"
  vecino llamada "$programa_pid" "$plazo" 200 || fallar "the calls after the flood were late"
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    echo "  resident memory $antes KiB before, $(memoria) KiB after (AddressSanitizer's)"
  else
    vuelve_memoria 4096 "$antes" 5
  fi
}

# Under AddressSanitizer resident memory is mostly its own (the stacks it
# keeps of every allocation site grow with each new one), so there the
# figure is printed and LeakSanitizer, at the end, judges what was kept.
esperadas() {
  trap_todo
  arrancar_normal
  escuchar 0
  local antes
  antes=$(memoria)
  vecino esperando "$programa_pid" 3 &
  local cliente=$!
  sleep 0.5
  teclear 4 2
  esperar lcd 42
  wait "$cliente" || fallar "the calls were not answered"
  vecino clientes "$programa_pid" 200 || fallar "a client was not answered"
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    echo "  resident memory $antes KiB before, $(memoria) KiB after (AddressSanitizer's)"
  else
    crecio_menos 1024 "$antes"
  fi
}

clics() {
  trap_todo
  arrancar_normal
  escuchar 1000
  vecino clics "$programa_pid" || fallar "clicks while a key is with the reader were lost"
}

# parado NAME: the accessibility bus (org.freedesktop.DBus) or the registry
# stopped: keys slow, none lost; continued, the reader hears them again.
parado() {
  trap_todo
  arrancar_normal
  escuchar 0
  teclear 4
  oye 1
  local pid
  pid=$(vecino pid "$1") || fallar "no $1"
  kill -STOP "$pid"
  echo "  $1 (pid $pid) stopped"
  vecino teclear 0 C123
  esperar lcd 123
  continuar "$pid" "$1"
}

registro_muerto() {
  arrancar_normal
  local pid
  pid=$(vecino pid org.a11y.atspi.Registry) || fallar "no registry"
  kill -KILL "$pid"
  echo "  the registry (pid $pid) killed"
  vecino registrada "$programa_pid" 15 || fallar "the calculator did not register again"
  teclear 4 2
  esperar lcd 42
}

# rafaga MS REPEATS: REPEATS times "11+" and "=", MS ms apart through XTEST.
rafaga() {
  arrancar_normal
  local texto="" i
  for ((i = 0; i < $2; i++)); do texto="${texto}11+"; done
  vecino teclear "$1" "$texto=" || fallar "the keys could not be sent"
  esperar lcd $((11 * $2))
}

iniciar_wm
escenario "bad calls on every object: each answered, a key acts, nothing said" llamadas
escenario "the accessibility bus killed while a reader listens: keys act, one line" bus_perdido
escenario "an accessibility bus that never answers: keys act, one line, SIGTERM ends it" \
  bus_mudo AT_SPI_BUS_ADDRESS="unix:path=$trabajo/mudo"
escenario "a session bus that never answers: a window, keys act, one line, SIGTERM ends it" \
  bus_mudo -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="unix:path=$trabajo/mudo"
escenario "no session bus: none launched" sin_sesion
escenario "a reader that takes 300 ms a key: the keys show one by one" lector_lento
escenario "a stopped reader: no key lost, the next one soon; continued, it hears again" \
  lector_parado
escenario "a flood of calls not waited for: keys show, the calls after soon, memory back" \
  inundacion
escenario "calls waited for, and 200 clients in turn: keys show, memory flat" esperadas
escenario "clicks while a key is with a slow reader: every one, in order" clics
escenario "the accessibility bus stopped: keys slow, none lost; it recovers" \
  parado org.freedesktop.DBus
escenario "the registry stopped: keys slow, none lost; it recovers" parado org.a11y.atspi.Registry
escenario "the registry killed: the calculator registers again" registro_muerto
escenario "301 keys at 2 ms apart: the sum exact" rafaga 2 100
terminar
