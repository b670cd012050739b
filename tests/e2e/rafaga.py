# Keys sent through XTEST faster than a person types, for rafaga.sh:
#   rafaga.py MS KEY...
# each KEY an X keysym name, pressed and released, the next press MS ms
# after; each key is waited for, so that the server stamps them MS ms apart.
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest


def main():
    ms = int(sys.argv[1])
    d = display.Display()
    codigos = {}
    for nombre in set(sys.argv[2:]):
        codigo = d.keysym_to_keycode(XK.string_to_keysym(nombre))
        if not codigo:
            sys.exit("no key types " + nombre)
        codigos[nombre] = codigo
    for nombre in sys.argv[2:]:
        xtest.fake_input(d, X.KeyPress, codigos[nombre])
        xtest.fake_input(d, X.KeyRelease, codigos[nombre])
        if ms:
            d.sync()
            time.sleep(ms / 1000)
    d.sync()


main()
