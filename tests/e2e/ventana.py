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
  ventana.py icono WINDOW ICON
                             checks that the window's _NET_WM_ICON is the
                             desktop icon ICON (a PNG), pixel for pixel with
                             its transparency
  ventana.py al_mapear ICON  stands in for a window manager until a window
                             asks to be mapped (it prints "ready" once it
                             can): checks that window's icon as icono does,
                             at that moment, when a window manager reads it,
                             then maps the window and ends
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


def icono(d, ventana, ruta):
    from PIL import Image

    from Xlib import Xatom

    w = d.create_resource_object("window", ventana)
    propiedad = w.get_full_property(d.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
    if propiedad is None or len(propiedad.value) < 2:
        sys.exit("the window has no _NET_WM_ICON")
    valores = propiedad.value
    dibujo = Image.open(ruta).convert("RGBA")
    ancho, alto = dibujo.size
    if (valores[0], valores[1]) != (ancho, alto) or len(valores) < 2 + ancho * alto:
        sys.exit("the icon is %d x %d (%d values), expected %d x %d"
                 % (valores[0], valores[1], len(valores), ancho, alto))
    pixeles = dibujo.load()
    distintos = []
    for y in range(alto):
        for x in range(ancho):
            r, g, b, a = pixeles[x, y]
            # A transparent pixel's colour shows nowhere.
            esperado = a << 24 | r << 16 | g << 8 | b if a else 0
            visto = valores[2 + y * ancho + x] & 0xFFFFFFFF
            if visto >> 24 == 0:
                visto = 0
            if visto != esperado:
                distintos.append((x, y, visto, esperado))
    if distintos:
        x, y, visto, esperado = distintos[0]
        sys.exit("%d icon pixels are not the desktop icon's; the first at (%d, %d): "
                 "%#010x, expected %#010x" % (len(distintos), x, y, visto, esperado))
    print("  the window's icon is the %d x %d desktop icon, pixel for pixel" % (ancho, alto))


def al_mapear(d, ruta):
    raiz = d.screen().root
    ocupada = []
    raiz.change_attributes(event_mask=X.SubstructureRedirectMask,
                           onerror=lambda *_: ocupada.append(1))
    d.sync()
    if ocupada:
        sys.exit("ventana.py: another window manager runs")
    print("ready", flush=True)
    while True:
        e = d.next_event()
        if e.type == X.ConfigureRequest:
            e.window.configure(x=e.x, y=e.y, width=e.width, height=e.height)
        elif e.type == X.MapRequest:
            try:
                icono(d, e.window.id, ruta)
                fallo = None
            except SystemExit as salida:
                fallo = salida
            e.window.map()
            d.sync()
            if fallo is not None:
                raise fallo
            return


def main():
    ordenes = {"cerrar": 3, "prestar": 2, "tecla": 3, "icono": 4, "al_mapear": 3}
    if ordenes.get(sys.argv[1] if len(sys.argv) > 1 else "") != len(sys.argv):
        sys.exit(__doc__)
    d = display.Display()
    if sys.argv[1] == "cerrar":
        cerrar(d, int(sys.argv[2], 0))
    elif sys.argv[1] == "prestar":
        prestar(d)
    elif sys.argv[1] == "icono":
        icono(d, int(sys.argv[2], 0), sys.argv[3])
    elif sys.argv[1] == "al_mapear":
        al_mapear(d, sys.argv[2])
    else:
        tecla(d, sys.argv[2])


main()
