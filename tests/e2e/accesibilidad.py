#!/usr/bin/python3
"""The calculator as a screen reader finds it, through AT-SPI (pyatspi).

  accesibilidad.py arbol               the tree: application, frame, LCD, the
                                       error indicator, 20 named push buttons
                                       with their action and key bindings
  accesibilidad.py acciones            "click" on keys gives the LCD's text;
                                       a listener hears the LCD change and
                                       the error latch; the error is exposed
  accesibilidad.py extension WINDOW SCALE
                                       every key's extents in window and screen
                                       coordinates are its rectangle: a click
                                       just inside the corner runs it, one on
                                       the corner does not
  accesibilidad.py pulsar KEY...       "click" on the keys of those names
  accesibilidad.py foco WINDOW OTHER   the frame's active and the LCD's focused
                                       states follow the window's focus, with
                                       window:activate and window:deactivate

Each prints what it checked and exits non-zero on the first failure.
"""
import sys
import time

import pyatspi
from gi.repository import GLib
from Xlib import X, display
from Xlib.ext import xtest

# What a person hears for each key, in the order the frame holds them.
NOMBRES = ["off", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "equals",
           "divided by", "times", "minus", "plus", "clear", "point",
           "square root", "percent"]

# Key bindings, as X names the keys: the first binding of each command.
ATAJOS = {"7": "7", "0": "0", "times": "KP_Multiply", "divided by": "KP_Divide",
          "equals": "Return", "clear": "BackSpace", "point": "period",
          "plus": "plus", "minus": "minus", "percent": "", "square root": "",
          "off": ""}


def fallar(mensaje):
    sys.exit("  " + mensaje)


def bombear(segundos):
    """Lets pyatspi deliver the events that came, for that long."""
    contexto = GLib.MainContext.default()
    hasta = time.monotonic() + segundos
    while time.monotonic() < hasta:
        while contexto.iteration(False):
            pass
        time.sleep(0.01)


def aplicacion():
    """The calculator's application, waited for up to 15 s."""
    hasta = time.monotonic() + 15
    while time.monotonic() < hasta:
        escritorio = pyatspi.Registry.getDesktop(0)
        for app in escritorio:
            if app is not None and app.name == "Calculadora":
                return app
        time.sleep(0.1)
    fallar("no application named Calculadora in the accessibility tree")


def marco():
    app = aplicacion()
    if app.childCount != 1:
        fallar("the application has %d children, not one frame" % app.childCount)
    return app, app[0]


def por_nombre(frame):
    teclas = {}
    for hijo in frame:
        if hijo.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            teclas[hijo.name] = hijo
    return teclas


def hijo_de(frame, papel):
    for hijo in frame:
        if hijo.getRole() == papel:
            return hijo
    fallar("the frame holds no object of role %s" % papel)


def lcd(frame):
    return hijo_de(frame, pyatspi.ROLE_TEXT)


def texto(objeto):
    t = objeto.queryText()
    return t.getText(0, -1)


def estados(objeto):
    return objeto.getState()


def esperar_igual(que, leer, esperado, segundos=5):
    hasta = time.monotonic() + segundos
    visto = leer()
    while visto != esperado and time.monotonic() < hasta:
        time.sleep(0.02)
        visto = leer()
    if visto != esperado:
        fallar("%s is %r, expected %r" % (que, visto, esperado))


def arbol():
    app, frame = marco()
    if app.getRoleName() != "application":
        fallar("the root's role is %s" % app.getRoleName())
    if app.get_toolkit_name() != "objetos" or not app.get_toolkit_version():
        fallar("toolkit %r %r" % (app.get_toolkit_name(), app.get_toolkit_version()))
    if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != "Calculadora":
        fallar("the child is a %s named %r, not the frame Calculadora"
               % (frame.getRoleName(), frame.name))
    print("  application Calculadora (toolkit objetos %s), frame Calculadora"
          % app.get_toolkit_version())
    teclas = [h for h in frame if h.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    nombres = [t.name for t in teclas]
    if nombres != NOMBRES:
        fallar("the keys are %s,\n  expected %s" % (nombres, NOMBRES))
    for t in teclas:
        accion = t.queryAction()
        if accion.nActions != 1 or accion.getName(0) != "click":
            fallar("key %s: actions %d, the first %r" % (t.name, accion.nActions, accion.getName(0)))
        if t.name in ATAJOS and accion.getKeyBinding(0) != ATAJOS[t.name]:
            fallar("key %s is bound to %r, expected %r"
                   % (t.name, accion.getKeyBinding(0), ATAJOS[t.name]))
        if "Component" not in pyatspi.listInterfaces(t):
            fallar("key %s has no extents" % t.name)
    print("  20 push buttons named %s, each with \"click\"; bindings as expected"
          % ", ".join(nombres))
    pantalla = lcd(frame)
    e = estados(pantalla)
    for estado in (pyatspi.STATE_READ_ONLY, pyatspi.STATE_FOCUSABLE):
        if not e.contains(estado):
            fallar("the LCD is not %s" % pyatspi.stateToString(estado))
    if e.contains(pyatspi.STATE_EDITABLE):
        fallar("the LCD is editable")
    if texto(pantalla) != "0" or pantalla.name != "0":
        fallar("the LCD reads %r, named %r, not 0" % (texto(pantalla), pantalla.name))
    aviso = hijo_de(frame, pyatspi.ROLE_NOTIFICATION)
    if estados(aviso).contains(pyatspi.STATE_SHOWING) or aviso.name:
        fallar("the error indicator shows %r with no error" % aviso.name)
    print("  the LCD: read-only text \"0\"; the error indicator: not showing")


class Oyente:
    """The events of the calculator's objects, as "type name any_data"."""

    def __init__(self):
        self.oidos = []
        pyatspi.Registry.registerEventListener(
            self, "object:text-changed", "object:property-change:accessible-name",
            "object:state-changed:showing", "object:state-changed:invalid-entry",
            "object:property-change:accessible-value", "window:activate",
            "window:deactivate", "object:state-changed:focused")

    def __call__(self, evento):
        try:
            if evento.source.getApplication().name != "Calculadora":
                return
            nombre = evento.source.name
        except Exception:
            return
        self.oidos.append((evento.type, nombre, evento.detail1, str(evento.any_data)))

    def esperar(self, tipo, dato=None, segundos=5):
        """Waits for an event of that type whose any_data (or source's name)
        is dato, or for any of that type."""
        hasta = time.monotonic() + segundos
        while time.monotonic() < hasta:
            bombear(0.05)
            for oido in self.oidos:
                if oido[0] == tipo and dato in (oido[3], oido[1], None):
                    return
        fallar("no %s event with %r; heard: %s" % (tipo, dato, self.oidos))

    def olvidar(self):
        bombear(0.2)
        self.oidos = []


def pulsar(teclas, *nombres):
    for n in nombres:
        if not teclas[n].queryAction().doAction(0):
            fallar("click on %s refused" % n)


def acciones():
    _, frame = marco()
    teclas = por_nombre(frame)
    pantalla = lcd(frame)
    aviso = hijo_de(frame, pyatspi.ROLE_NOTIFICATION)
    oyente = Oyente()
    casos = [
        (("7", "times", "8", "equals"), "56"),
        (("clear",), "0"),
        (("1", "point", "5", "plus", "2", "equals"), "3.500"),
        (("clear", "2", "square root"), "1.414"),
        (("clear", "2", "0", "0", "plus", "1", "0", "percent", "equals"), "220"),
    ]
    for nombres, esperado in casos:
        pulsar(teclas, *nombres)
        visto = texto(pantalla)
        if visto != esperado:
            fallar("click on %s: the LCD reads %r, expected %r" % (" ".join(nombres), visto, esperado))
        print("  click on %s: the LCD reads %s" % (" ".join(nombres), esperado))

    pulsar(teclas, "clear")
    oyente.esperar("object:property-change:accessible-name", "0")
    oyente.olvidar()
    pulsar(teclas, "4", "2")
    oyente.esperar("object:text-changed:insert", "42")
    oyente.esperar("object:text-changed:delete")
    oyente.esperar("object:property-change:accessible-name", "42")
    oyente.esperar("object:property-change:accessible-value", "42")
    print("  a listener hears the LCD's text change, its name and its value")

    for nombres, error in ((("clear", "9", "divided by", "0", "equals"), "Infinite"),
                           (("clear", "0", "minus", "4", "equals", "square root"), "Error SQRT -")):
        oyente.olvidar()
        pulsar(teclas, *nombres)
        oyente.esperar("object:state-changed:showing", error)
        oyente.esperar("object:property-change:accessible-name", error)
        if aviso.name != error or not estados(aviso).contains(pyatspi.STATE_SHOWING):
            fallar("the error indicator shows %r, expected %r" % (aviso.name, error))
        if pantalla.name != error or not estados(pantalla).contains(pyatspi.STATE_INVALID_ENTRY):
            fallar("the LCD is named %r (invalid entry: %s), expected %r"
                   % (pantalla.name, estados(pantalla).contains(pyatspi.STATE_INVALID_ENTRY), error))
        print("  %s: the error indicator shows \"%s\", the LCD is named so and invalid"
              % (" ".join(nombres), error))
    oyente.olvidar()
    pulsar(teclas, "clear")
    oyente.esperar("object:state-changed:showing", "")
    if estados(aviso).contains(pyatspi.STATE_SHOWING) or pantalla.name != "0":
        fallar("after clear the indicator still shows, or the LCD is named %r" % pantalla.name)
    print("  clear: the indicator is gone, the LCD is \"0\" again")


def origen(d, ventana):
    w = d.create_resource_object("window", ventana)
    g = w.get_geometry()
    raiz = w.translate_coords(d.screen().root, 0, 0)
    return -raiz.x, -raiz.y, g.width, g.height


# XTEST moves the pointer at once but queues the button, which the X server
# then stamps with wherever the pointer is by the time it takes it: a click
# sent right after another (the keys' extents answered within the loop's
# pass) carried the next one's place. Each button is waited for, as a
# pointer's own are taken in turn.
def boton(d, tipo, abajo):
    xtest.fake_input(d, tipo, 1)
    hasta = time.monotonic() + 5
    while bool(d.screen().root.query_pointer().mask & X.Button1Mask) != abajo:
        if time.monotonic() > hasta:
            fallar("the X server did not take the button")


def clic(d, x, y):
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    boton(d, X.ButtonPress, True)
    boton(d, X.ButtonRelease, False)


def extension(ventana, escala):
    d = display.Display()
    _, frame = marco()
    teclas = por_nombre(frame)
    pantalla = lcd(frame)
    x0, y0, ancho, alto = origen(d, ventana)
    marco_en_pantalla = tuple(frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    if marco_en_pantalla != (x0, y0, ancho, alto):
        fallar("the frame is at %s on the screen, the window at %s"
               % (marco_en_pantalla, (x0, y0, ancho, alto)))
    if (ancho, alto) != (248 * escala, 501 * escala):
        fallar("the window is %d x %d, not %d times 248 x 501" % (ancho, alto, escala))
    for nombre, tecla in teclas.items():
        c = tecla.queryComponent()
        x, y, w, h = c.getExtents(pyatspi.WINDOW_COORDS)
        xs, ys, ws, hs = c.getExtents(pyatspi.DESKTOP_COORDS)
        if (w, h) != (40 * escala, 24 * escala) or (ws, hs) != (w, h):
            fallar("key %s is %d x %d (%d x %d on the screen), not %d x %d"
                   % (nombre, w, h, ws, hs, 40 * escala, 24 * escala))
        if (xs, ys) != (x0 + x, y0 + y):
            fallar("key %s: at (%d, %d) in the window but (%d, %d) on the screen, the window at (%d, %d)"
                   % (nombre, x, y, xs, ys, x0, y0))
    print("  20 keys of %d x %d; screen = window + (%d, %d)" % (40 * escala, 24 * escala, x0, y0))

    # The pixel on the corner of a key is outside it, the one a program
    # pixel further in is inside: the extents are the rectangle itself.
    pulsar(teclas, "clear")
    for n in ("1", "2", "3", "4", "5", "6", "7", "8", "9", "0"):
        xs, ys, _, _ = teclas[n].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        clic(d, xs, ys)
        clic(d, xs + escala, ys + escala)
    esperar_igual("the LCD after clicks on the keys' extents", lambda: texto(pantalla), "1234567890")
    xs, ys, ws, hs = teclas["plus"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    clic(d, xs + ws // 2, ys + hs // 2)
    xs, ys, ws, hs = teclas["equals"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    clic(d, xs + ws - escala, ys + hs - escala)
    # + then = adds nothing: the number as the single-precision value it is.
    esperar_igual("the LCD after plus and equals", lambda: texto(pantalla), "1234567936")
    print("  clicks just inside each digit's extents type 1234567890, on their corners nothing;"
          " then plus, equals: 1234567936")


def foco(ventana, otra):
    d = display.Display()
    _, frame = marco()
    pantalla = lcd(frame)
    oyente = Oyente()

    def activar(w):
        d.create_resource_object("window", w).set_input_focus(X.RevertToParent, X.CurrentTime)
        d.sync()

    def estado_es(activa):
        esperar_igual("the frame's active state", lambda: estados(frame).contains(pyatspi.STATE_ACTIVE), activa)
        esperar_igual("the LCD's focused state", lambda: estados(pantalla).contains(pyatspi.STATE_FOCUSED), activa)

    activar(ventana)
    estado_es(True)
    oyente.olvidar()
    activar(otra)
    estado_es(False)
    oyente.esperar("window:deactivate", "Calculadora")
    print("  another window takes the focus: window:deactivate, the frame not active, the LCD not focused")
    activar(ventana)
    estado_es(True)
    oyente.esperar("window:activate", "Calculadora")
    oyente.esperar("object:state-changed:focused", "0")
    print("  the focus comes back: window:activate, the frame active, the LCD focused")


def main():
    ordenes = {"arbol": 2, "acciones": 2, "extension": 4, "foco": 4}
    if len(sys.argv) > 2 and sys.argv[1] == "pulsar":
        pulsar(por_nombre(marco()[1]), *sys.argv[2:])
        return
    if ordenes.get(sys.argv[1] if len(sys.argv) > 1 else "") != len(sys.argv):
        sys.exit(__doc__)
    if sys.argv[1] == "arbol":
        arbol()
    elif sys.argv[1] == "acciones":
        acciones()
    elif sys.argv[1] == "extension":
        extension(int(sys.argv[2], 0), int(sys.argv[3]))
    else:
        foco(int(sys.argv[2], 0), int(sys.argv[3], 0))


main()
