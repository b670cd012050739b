#!/usr/bin/python3
"""A person's hands on the keyboard of $DISPLAY, by the keys' places.

  teclados.py pulsar CODE...   presses and releases each key in turn, by its
                               X keycode, whatever the layout puts on it
  teclados.py acorde CODE...   presses the keys in order and releases them in
                               the reverse order (Alt and Shift together)
  teclados.py grupo            prints the keyboard's layout group now (0 first)

xdotool finds a key by the character and locks the group that has it for
the press; a person presses the key that types it in the group in effect.
"""
import ctypes
import sys

from Xlib import X, display
from Xlib.ext import xtest


class EstadoXkb(ctypes.Structure):
    _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte),
                ("base_group", ctypes.c_ushort), ("latched_group", ctypes.c_ushort),
                ("mods", ctypes.c_ubyte), ("base_mods", ctypes.c_ubyte),
                ("latched_mods", ctypes.c_ubyte), ("locked_mods", ctypes.c_ubyte),
                ("compat_state", ctypes.c_ubyte), ("grab_mods", ctypes.c_ubyte),
                ("compat_grab_mods", ctypes.c_ubyte), ("lookup_mods", ctypes.c_ubyte),
                ("compat_lookup_mods", ctypes.c_ubyte), ("ptr_buttons", ctypes.c_ushort)]


def grupo():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(EstadoXkb)]
    d = xlib.XOpenDisplay(None)
    if not d:
        sys.exit("teclados.py: cannot open the display")
    estado = EstadoXkb()
    if xlib.XkbGetState(d, 0x100, ctypes.byref(estado)) != 0:  # XkbUseCoreKbd
        sys.exit("teclados.py: no keyboard state")
    print(estado.group)


def main():
    orden = sys.argv[1] if len(sys.argv) > 1 else ""
    if orden == "grupo" and len(sys.argv) == 2:
        grupo()
        return
    if orden not in ("pulsar", "acorde") or len(sys.argv) < 3:
        sys.exit(__doc__)
    codigos = [int(c) for c in sys.argv[2:]]
    d = display.Display()
    if orden == "pulsar":
        for c in codigos:
            xtest.fake_input(d, X.KeyPress, c)
            xtest.fake_input(d, X.KeyRelease, c)
    else:
        for c in codigos:
            xtest.fake_input(d, X.KeyPress, c)
        for c in reversed(codigos):
            xtest.fake_input(d, X.KeyRelease, c)
    d.sync()


main()
