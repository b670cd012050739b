"""Keys through XTEST, as the end-to-end helpers type them (rafaga.py,
vecinos.py): start with teclear."""
import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest


def teclear(d, nombres, ms=0):
    """Each key of NOMBRES, X keysym names, pressed and released on display D,
    the next press MS ms after; exits saying so when no key types a name."""
    codigos = {}
    for nombre in set(nombres):
        codigo = d.keysym_to_keycode(XK.string_to_keysym(nombre))
        if not codigo:
            sys.exit("no key types " + nombre)
        codigos[nombre] = codigo
    # At 0 ms the whole burst leaves in one write, and the program finds it
    # all waiting at once.
    for nombre in nombres:
        xtest.fake_input(d, X.KeyPress, codigos[nombre])
        xtest.fake_input(d, X.KeyRelease, codigos[nombre])
        if ms:
            # Waited for, so that the server stamps the keys MS ms apart even
            # when it is slow to take them: sent in a heap, a key's release
            # and the next press of the same key share a time, which SDL
            # takes for auto-repeat.
            d.sync()
            time.sleep(ms / 1000)
    d.sync()
