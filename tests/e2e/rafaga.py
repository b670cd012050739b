# Keys sent through XTEST faster than a person types, for rafaga.sh:
#   rafaga.py MS KEY...
# each KEY an X keysym name, pressed and released, the next press MS ms
# after; each key is waited for, so that the server stamps them MS ms apart.
import sys

from Xlib import display

import teclas_xtest

teclas_xtest.teclear(display.Display(), sys.argv[2:], int(sys.argv[1]))
