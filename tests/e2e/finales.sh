#!/bin/bash
# How the program ends: Escape, the window's close request and the on key
# end it with status 0; a picture that cannot be loaded ends it with status 2
# after the window has shown the start-up green.
. "$(dirname "$0")/comun.sh"

escape() {
  arrancar_normal
  teclear 5; esperar lcd 5
  teclear Escape
  esperar_fin 0
}

# What a window manager's close button sends; SDL turns it into its quit event.
cierre() {
  arrancar_normal
  /usr/bin/python3 "$e2e/ventana.py" cerrar "$ventana" || fallar "cannot send the close request"
  esperar_fin 0
  ! grep -qx END "$trabajo/salida" || fallar "the close request ran the on key"
}

tecla_on() {
  arrancar_normal
  pulsar on
  esperar_fin 0
  dijo END
}

# The picture is a named pipe that yields nothing until the check is done:
# the program waits in reading it with the green window shown, and then
# finds no picture in it. (A missing file fails within a millisecond of the
# window's appearing, too soon to look at it reliably.)
sin_imagen_tras_el_verde() {
  local dir
  dir=$(copia_de_datos)
  rm "$dir/caltrq.png"
  mkfifo "$dir/caltrq.png"
  arrancar "$dir"
  esperar_ventana
  local foto="$trabajo/verde.xwd" hasta=$(($(ahora) + 5000000))
  until capturar "$foto" && "$comparar" verde "$foto" >"$trabajo/informe"; do
    if [ "$(ahora)" -gt "$hasta" ]; then
      guardar_captura "$foto"
      fallar "the window never showed the start-up green:" "$trabajo/informe"
    fi
    sleep 0.01
  done
  echo "  the window shows the start-up green"
  : >"$dir/caltrq.png"
  esperar_fin 2
  dijo "Error al cargar caltrq.png"
}

sin_imagen() {
  local dir
  dir=$(copia_de_datos)
  rm "$dir/caltrq.png"
  arrancar "$dir"
  esperar_fin 2
  dijo "Error al cargar caltrq.png"
}

# SDL_Init fails for a subsystem other than video, the X display being there:
# the message must be SDL's reason, not a display that cannot be had. The
# classic SDL starts without sound, as its SDL_Init does not fail for it.
audio_ausente() {
  cat >"$trabajo/con-audio" <<FIN
#!/bin/sh
SDL_AUDIODRIVER=calculadora-ausente exec "$calculadora"
FIN
  chmod +x "$trabajo/con-audio"
  arrancar "$(copia_de_datos)" "$trabajo/con-audio"
  if [ "$(sdl_del_programa "$calculadora")" = clasica ]; then
    esperar_ventana && esperar lcd 0
    teclear Escape
    esperar_fin 0
    return
  fi
  esperar_fin 1
  local aviso
  aviso=$(tail -n 1 "$trabajo/errores")
  case $aviso in
    "calculadora: cannot start SDL: "?*) echo "  said \"$aviso\"" ;;
    *) fallar "standard error does not give SDL's reason:" "$trabajo/errores" ;;
  esac
}

escenario "Escape ends with status 0" escape
escenario "the close request ends with status 0" cierre
escenario "the on key ends with status 0 and END" tecla_on
escenario "an unreadable picture ends with status 2 after the green" sin_imagen_tras_el_verde
escenario "a missing picture ends with status 2" sin_imagen
escenario "a sound driver that is not there: SDL's reason, status 1" audio_ausente
terminar
