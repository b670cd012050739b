#!/usr/bin/python3
"""What xdotool cannot do to a window on $DISPLAY.

  ventana.py cerrar WINDOW   asks the window to close, as a window manager's
                             close button does: a WM_DELETE_WINDOW message
  ventana.py prestar         makes the keys of \\ and ] type * and + without
                             Shift, as on a French and a German keyboard; to
                             be done before the program starts, which reads
                             the layout once
  ventana.py tecla KEYSYM    presses and releases the key that types KEYSYM
                             without Shift (xdotool would add Shift to a key
                             that types it shifted)
"""
import sys

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event


def cerrar(d, ventana):
    w = d.create_resource_object("window", ventana)
    protocolos = d.intern_atom("WM_PROTOCOLS")
    borrar = d.intern_atom("WM_DELETE_WINDOW")
    mensaje = event.ClientMessage(window=w, client_type=protocolos,
                                  data=(32, [borrar, X.CurrentTime, 0, 0, 0]))
    w.send_event(mensaje, event_mask=X.NoEventMask)
    d.sync()


# Keys of the layout, not spare keycodes: the program's toolkit knows keys
# by their place on the keyboard and ignores keycodes it cannot place.
PRESTADAS = (("backslash", "asterisk"), ("bracketright", "plus"))


def keysym(nombre):
    valor = XK.string_to_keysym(nombre)
    if valor == 0:
        sys.exit("ventana.py: no keysym " + nombre)
    return valor


def prestar(d):
    for tecla, nueva in PRESTADAS:
        codigo = d.keysym_to_keycode(keysym(tecla))
        if codigo == 0:
            sys.exit("ventana.py: no key types " + tecla)
        columnas = len(d.get_keyboard_mapping(codigo, 1)[0])
        d.change_keyboard_mapping(codigo, [(keysym(nueva),) * columnas])
    d.sync()


def tecla(d, nombre):
    buscado = keysym(nombre)
    primero = d.display.info.min_keycode
    mapa = d.get_keyboard_mapping(primero, d.display.info.max_keycode - primero + 1)
    for i, columnas in enumerate(mapa):
        if columnas and columnas[0] == buscado:
            xtest.fake_input(d, X.KeyPress, primero + i)
            xtest.fake_input(d, X.KeyRelease, primero + i)
            d.sync()
            return
    sys.exit("ventana.py: no key types " + nombre + " without Shift")


def main():
    ordenes = {"cerrar": 3, "prestar": 2, "tecla": 3}
    if ordenes.get(sys.argv[1] if len(sys.argv) > 1 else "") != len(sys.argv):
        sys.exit(__doc__)
    d = display.Display()
    if sys.argv[1] == "cerrar":
        cerrar(d, int(sys.argv[2], 0))
    elif sys.argv[1] == "prestar":
        prestar(d)
    else:
        tecla(d, sys.argv[2])


main()
