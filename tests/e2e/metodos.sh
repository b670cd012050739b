#!/bin/bash
# The keys under a desktop's input method, as im-config sets up a Debian
# session: IBus and fcitx5, each with its XIM server, in a D-Bus session of
# the script's own, and the program started with the variables such a session
# gives it. The keys act as without an input method, on three layouts: the
# strings, the keypad with Num Lock off and on, Ctrl+C and Ctrl+V, Escape;
# none lost, doubled or misread. A server that answers nothing (stopped, or
# one that owns its name and never reads) costs neither the start nor the
# loop, at a focus change too; nor does a server the environment names that
# is gone. Each check waits 5 s at most, which bounds a hang.
sesion_propia=1
. "$(dirname "$0")/comun.sh"
for p in ibus-daemon fcitx5; do command -v "$p" >/dev/null || fallar "no $p"; done

# name | XMODIFIERS' server | the *_IM_MODULE variables' value
metodos=("ibus|ibus|ibus" "fcitx5|fcitx|fcitx")
metodo_pid=""
export XDG_CONFIG_HOME=$trabajo/config XDG_DATA_HOME=$trabajo/datos-usuario

# servidor_xim NAME: true when an X client owns the XIM server NAME's
# selection and, asked through Xlib within a second, opens an input method:
# a server still starting may own its name and not answer yet.
servidor_xim() {
  timeout 1 /usr/bin/python3 -c '
import ctypes, sys
from Xlib import display
d = display.Display()
if d.get_selection_owner(d.intern_atom("@server=" + sys.argv[1])) == 0:
    sys.exit(1)
ctypes.CDLL(None).setlocale(6, b"C.UTF-8")  # LC_ALL
xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XSetLocaleModifiers.argtypes = [ctypes.c_char_p]
xlib.XOpenIM.restype = ctypes.c_void_p
xlib.XOpenIM.argtypes = [ctypes.c_void_p] * 4
xlib.XSetLocaleModifiers(b"@im=" + sys.argv[1].encode())
sys.exit(not xlib.XOpenIM(xlib.XOpenDisplay(None), None, None, None))' "$1"
}

# iniciar_metodo NAME SERVER: the input method's daemon, until its XIM server
# is there. ibus-daemon ends when its parent does: it is this scenario's.
iniciar_metodo() {
  case $1 in
    ibus) ibus-daemon --xim --panel=disable --emoji-extension=disable \
      --config=/usr/libexec/ibus-memconf >"$trabajo/metodo.log" 2>&1 & ;;
    fcitx5) fcitx5 --replace --disable=all --enable=xcb,xim,keyboard,dbus \
      >"$trabajo/metodo.log" 2>&1 & ;;
  esac
  metodo_pid=$!
  trap 'parar_programa; parar_metodo' EXIT
  local hasta=$(($(ahora) + 10000000))
  until servidor_xim "$2"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "$1 started no XIM server:" "$trabajo/metodo.log"
    sleep 0.02
  done
  echo "  $1's XIM server is up"
}

# The daemon and its helpers (ibus-x11 is IBus's XIM server), continued if stopped.
procesos_del_metodo() { echo "$metodo_pid" $(pgrep -P "$metodo_pid"); }
parar_metodo() {
  [ -n "$metodo_pid" ] || return 0
  local procesos
  procesos=$(procesos_del_metodo)
  # shellcheck disable=SC2086
  kill -CONT $procesos 2>/dev/null
  # shellcheck disable=SC2086
  kill $procesos 2>/dev/null
  wait "$metodo_pid" 2>/dev/null
  metodo_pid=""
}

# con_metodo SERVER MODULE: the program started as a session with that input
# method starts it, the session's bus and its accessibility bus included.
con_metodo() {
  con_entorno LANG=C.UTF-8 "XMODIFIERS=@im=$1" \
    "GTK_IM_MODULE=$2" "QT_IM_MODULE=$2" "SDL_IM_MODULE=$2" "CLUTTER_IM_MODULE=$2"
  esperar lcd 0
}

# What the keys do, as the layouts' test types them: a person's strings,
# then the keypad's sums.
teclas_como_siempre() {
  local distribucion=$1 mas=22
  [ "$distribucion" = de ] && mas=4  # + typed without Shift there
  escribir '8-3'
  esperar lcd 5
  teclear Delete
  escribir '2+2'
  esperar lcd "$mas"
  teclear Delete
  escribir '1.5-0.25'
  esperar lcd 1.250
  teclear Delete
  xdotool windowfocus "$ventana" type -- '1234567890' || fallar "xdotool could not type"
  esperar lcd 1234567890
  cuentas_del_teclado
}

# Ctrl+C copies what the LCD shows, Ctrl+V pastes it after a Delete.
copia_y_pega() {
  teclear ctrl+c Delete
  esperar lcd 0
  sale clipboard 0.625
  teclear ctrl+v
  esperar lcd 0.625
  echo "  Ctrl+C and Ctrl+V copied and pasted 0.625"
}

# The server in use: on each layout, every key as without it, and Escape ends.
en_uso() {
  iniciar_metodo "$1" "$2"
  local distribucion
  for distribucion in us de fr; do
    setxkbmap "$distribucion" || fallar "setxkbmap $distribucion failed"
    con_metodo "$2" "$3"
    echo "  $distribucion layout:"
    teclas_como_siempre "$distribucion"
    copia_y_pega
    teclear Escape
    esperar_fin 0
  done
  sin_errores
}

# Another window takes the focus and gives it back, which the classic SDL
# tells its input context. xlogo with no server, which it would wait on too.
otra_ventana_enfocada() {
  XMODIFIERS=@im=none xlogo -geometry 40x40+300+300 >/dev/null 2>&1 &
  local logo_pid=$! logo="" hasta=$(($(ahora) + 5000000))
  until [ -n "$logo" ]; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "xlogo showed no window"
    sleep 0.01
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1)
  done
  xdotool windowactivate --sync "$logo" windowactivate --sync "$ventana" ||
    fallar "cannot move the focus to xlogo and back"
  kill "$logo_pid"
  echo "  the focus went to another window and back"
}

# The server there but stopped (SIGSTOP), before the start: it answers nothing.
detenido() {
  setxkbmap us || fallar "setxkbmap us failed"
  iniciar_metodo "$1" "$2"
  # shellcheck disable=SC2046
  kill -STOP $(procesos_del_metodo) || fallar "cannot stop $1"
  echo "  $1 stopped"
  con_metodo "$2" "$3"
  teclas_como_siempre us
  otra_ventana_enfocada
  teclear Delete 4 2
  esperar lcd 42
  teclear Escape
  esperar_fin 0
}

# A server that owns its name and never reads a request: for both SDL
# libraries alike, whatever name it goes by.
mudo() {
  setxkbmap us || fallar "setxkbmap us failed"
  /usr/bin/python3 -c '
import sys, time
from Xlib import X, Xatom, display
d = display.Display()
ventana = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
nombre = d.intern_atom("@server=mudo")
ventana.set_selection_owner(nombre, X.CurrentTime)
d.screen().root.change_property(d.intern_atom("XIM_SERVERS"), Xatom.ATOM, 32, [nombre],
                                X.PropModeAppend)
d.sync()
print("ready", flush=True)
time.sleep(3600)' >"$trabajo/mudo" 2>&1 &
  metodo_pid=$!
  trap 'parar_programa; parar_metodo' EXIT
  local hasta=$(($(ahora) + 5000000))
  until grep -q ready "$trabajo/mudo"; do
    [ "$(ahora)" -gt "$hasta" ] && fallar "the mute server did not start:" "$trabajo/mudo"
    sleep 0.01
  done
  con_metodo mudo mudo
  teclas_como_siempre us
  otra_ventana_enfocada
  teclear Delete 4 2
  esperar lcd 42
}

# XMODIFIERS names a server that is not running, as a stale environment does.
ausente() {
  setxkbmap us || fallar "setxkbmap us failed"
  con_metodo "$1" "$2"
  teclas_como_siempre us
  sin_errores
}

iniciar_wm
for m in "${metodos[@]}"; do
  IFS='|' read -r nombre servidor modulo <<<"$m"
  escenario "$nombre in use: us, de and fr layouts" en_uso "$nombre" "$servidor" "$modulo"
  escenario "$nombre stopped before the start" detenido "$nombre" "$servidor" "$modulo"
  escenario "$nombre named but not running" ausente "$servidor" "$modulo"
done
escenario "an XIM server that never answers" mudo
terminar
