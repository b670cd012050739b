#!/usr/bin/python3
"""Hostile and broken neighbours of the calculator on the accessibility bus:
raw D-Bus calls on its objects (Gio, as any client may send them), a screen
reader's synchronous keystroke listener (pyatspi), and keys through XTEST.

  vecinos.py llamadas PID          every Text, Component, Action and Accessible
                                   method with bad arguments, and objects that
                                   do not exist: each answered within 100 ms,
                                   the answers sound, and a key still acts
  vecinos.py lector MS             a screen reader that listens to every key,
                                   synchronously, and takes MS ms over each
                                   press; "listening" once registered, then one
                                   line a key heard
  vecinos.py inundar PID N         N calls without waiting for the answers;
                                   prints how long they took to send
  vecinos.py esperando PID S       calls one after the other, for S seconds
  vecinos.py clientes PID N        N clients in turn, each with a few calls
                                   (the root's children, a key's name)
  vecinos.py llamada PID S [N]     N calls (1) one after the other, each
                                   waited for, all answered within S seconds
  vecinos.py clics PID             a key, and while the reader holds it,
                                   clicks on 1, 2, 3: the LCD reads 123
  vecinos.py teclear MS TEXT       TEXT's keys through XTEST, MS ms apart
                                   (digits, + on the keypad, = as Return,
                                   C as BackSpace)
  vecinos.py registrada PID S      the calculator is in the registry's tree
                                   within S seconds
  vecinos.py pid NAME              the process id of NAME's owner on the
                                   accessibility bus (org.freedesktop.DBus:
                                   the bus itself)
  vecinos.py mudo PATH             a bus that takes every connection at PATH
                                   and never says a word

Each exits non-zero with a line saying why on the first failure.
"""
import sys
import time

from gi.repository import Gio, GLib
from Xlib import display

import teclas_xtest

RAIZ = "/org/a11y/atspi/accessible/root"
NULO = "/org/a11y/atspi/null"
ATSPI = "org.a11y.atspi."
INT_MIN, INT_MAX, UINT_MAX = -2 ** 31, 2 ** 31 - 1, 2 ** 32 - 1
# What a bad call may get back besides an answer: the bridge's and the
# bus's word that the call is wrong. No answer, or the calculator gone from
# the bus, is a failure.
ERRORES_ADMITIDOS = ("org.freedesktop.DBus.Error.InvalidArgs",
                     "org.freedesktop.DBus.Error.UnknownMethod",
                     "org.freedesktop.DBus.Error.UnknownObject",
                     "org.freedesktop.DBus.Error.Failed",
                     "org.a11y.atspi.Error")


def fallar(mensaje):
    sys.exit("  " + mensaje)


def bus_accesible():
    sesion = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    direccion = sesion.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                 None, GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        direccion, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def del_bus(bus, metodo, *args):
    firma = "(" + "s" * len(args) + ")" if args else None
    return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         metodo, GLib.Variant(firma, args) if args else None, None, 0, 5000,
                         None).unpack()


def nombre_de(bus, pid, segundos=15):
    """The calculator's unique name on the bus, by its process id."""
    hasta = time.monotonic() + segundos
    while time.monotonic() < hasta:
        for nombre in del_bus(bus, "ListNames")[0]:
            if not nombre.startswith(":"):
                continue
            try:
                if del_bus(bus, "GetConnectionUnixProcessID", nombre)[0] == pid:
                    return nombre
            except GLib.Error:
                pass
        time.sleep(0.1)
    fallar("the calculator (pid %d) is not on the accessibility bus" % pid)


class Calculadora:
    def __init__(self, pid, bus=None):
        self.pid = pid
        self.bus = bus or bus_accesible()
        self.nombre = nombre_de(self.bus, pid)
        self.marco = self.raiz_servida()[0]
        self.objetos = self.hijos(self.marco)
        self.roles = {ruta: self.llamar(ruta, "Accessible", "GetRole")[0] for ruta in self.objetos}
        # Roles: notification 101, text 61, push button 43 (AT-SPI's numbers).
        self.aviso = self.de_rol(101)[0]
        self.lcd = self.de_rol(61)[0]
        self.teclas = {self.propiedad(t, "Accessible", "Name"): t for t in self.de_rol(43)}

    # The program is on the bus from its greeting on, a moment before the
    # bridge serves its objects there (a screen reader, which finds it through
    # the registry, never asks sooner): the root is asked until it answers.
    # The greeting's connection goes once it is answered, and the bridge's
    # comes under a name of its own: a name found that soon is looked up again.
    def raiz_servida(self):
        hasta = time.monotonic() + 5
        while True:
            try:
                return self.hijos(RAIZ)
            except GLib.Error as e:
                if time.monotonic() > hasta:
                    raise
                if "ServiceUnknown" in str(e) or "NameHasNoOwner" in str(e):
                    self.nombre = nombre_de(self.bus, self.pid)
                elif "UnknownMethod" not in str(e):
                    raise
            time.sleep(0.05)

    def de_rol(self, rol):
        return [r for r in self.objetos if self.roles[r] == rol]

    def llamar(self, ruta, interfaz, metodo, firma=None, args=None, plazo_ms=5000):
        parametros = GLib.Variant(firma, args) if firma else None
        respuesta = self.bus.call_sync(self.nombre, ruta, ATSPI + interfaz, metodo, parametros,
                                       None, 0, plazo_ms, None)
        return respuesta.unpack() if respuesta is not None else ()

    def propiedad(self, ruta, interfaz, nombre):
        return self.bus.call_sync(self.nombre, ruta, "org.freedesktop.DBus.Properties", "Get",
                                  GLib.Variant("(ss)", (ATSPI + interfaz, nombre)), None, 0, 5000,
                                  None).unpack()[0]

    def hijos(self, ruta):
        return [r for _, r in self.llamar(ruta, "Accessible", "GetChildren")[0]]

    def texto(self):
        return self.llamar(self.lcd, "Text", "GetText", "(ii)", (0, -1))[0]


# ---- Keys through XTEST ----

SIMBOLOS = {"+": "KP_Add", "=": "Return", "C": "BackSpace", ".": "period"}


def teclear(d, texto, ms=0):
    teclas_xtest.teclear(d, [SIMBOLOS.get(c, c) for c in texto], ms)


def esperar_texto(calc, esperado, segundos=5):
    hasta = time.monotonic() + segundos
    visto = calc.texto()
    while visto != esperado and time.monotonic() < hasta:
        time.sleep(0.01)
        visto = calc.texto()
    if visto != esperado:
        fallar("the LCD reads %r, expected %r" % (visto, esperado))


# ---- The table of bad calls ----

# Out of range, negative, huge, and the ends of the type.
MALOS = {"i": [-1, -2, INT_MIN, INT_MAX, 16],
         "u": [5, UINT_MAX],
         "b": [True],
         "s": ["", "x" * 4096]}
NEUTRO = {"i": 0, "u": 0, "b": False, "s": ""}


def casos(firma):
    """One argument bad at a time, the others neutral; all at either end;
    for a leading pair of offsets, inverted and huge ranges."""
    if not firma:
        return [()]
    base = [NEUTRO[t] for t in firma]
    salida = []
    for i, t in enumerate(firma):
        for v in MALOS[t]:
            salida.append(tuple(base[:i] + [v] + base[i + 1:]))
    for extremo in (INT_MIN, INT_MAX):
        salida.append(tuple(extremo if t == "i" else UINT_MAX if t == "u" else NEUTRO[t]
                            for t in firma))
    if firma.startswith("ii"):
        for a, b in ((10, 2), (1, 1), (0, INT_MAX), (INT_MIN, INT_MAX), (INT_MAX, INT_MIN),
                     (-1, -1), (5, -1)):
            salida.append((a, b) + tuple(base[2:]))
    return salida


# Every method of the four interfaces, by its arguments' types.
METODOS = {
    "Accessible": {"GetChildAtIndex": "i", "GetChildren": "", "GetIndexInParent": "",
                   "GetRelationSet": "", "GetRole": "", "GetRoleName": "",
                   "GetLocalizedRoleName": "", "GetState": "", "GetAttributes": "",
                   "GetApplication": "", "GetInterfaces": ""},
    "Component": {"Contains": "iiu", "GetAccessibleAtPoint": "iiu", "GetExtents": "u",
                  "GetPosition": "u", "GetSize": "", "GetLayer": "", "GetMDIZOrder": "",
                  "GrabFocus": "", "GetAlpha": "", "SetExtents": "iiiiu", "SetPosition": "iiu",
                  "SetSize": "ii", "ScrollTo": "u", "ScrollToPoint": "uii"},
    "Action": {"GetDescription": "i", "GetName": "i", "GetLocalizedName": "i",
               "GetKeyBinding": "i", "GetActions": "", "DoAction": "i"},
    "Text": {"GetStringAtOffset": "iu", "GetText": "ii", "SetCaretOffset": "i",
             "GetTextBeforeOffset": "iu", "GetTextAtOffset": "iu", "GetTextAfterOffset": "iu",
             "GetCharacterAtOffset": "i", "GetAttributeValue": "is", "GetAttributes": "i",
             "GetDefaultAttributes": "", "GetCharacterExtents": "iu", "GetOffsetAtPoint": "iiu",
             "GetNSelections": "", "GetSelection": "i", "AddSelection": "ii",
             "RemoveSelection": "i", "SetSelection": "iii", "GetRangeExtents": "iiu",
             "GetBoundedRanges": "iiiiuuu", "GetAttributeRun": "ib",
             "GetDefaultAttributeSet": "", "ScrollSubstringTo": "iiu",
             "ScrollSubstringToPoint": "iiuii"},
}


def dentro(rect, caja):
    x, y, w, h = rect
    cx, cy, cw, ch = caja
    return w >= 0 and h >= 0 and x >= cx and y >= cy and x + w <= cx + cw and y + h <= cy + ch


def revisar(calc, sobre, interfaz, metodo, args, respuesta, largo, caja_lcd):
    """What the answer must be, where it says something: the text outside
    its range is empty at one place, offsets lie within the text, extents
    within the LCD, and only action 0 exists."""
    if interfaz == "Text" and metodo in ("GetTextAtOffset", "GetStringAtOffset"):
        texto, desde, hasta = respuesta
        if not 0 <= desde <= hasta <= largo:
            return "offsets %d, %d outside the text of %d" % (desde, hasta, largo)
        if not 0 <= args[0] < largo and (texto != "" or desde != hasta):
            return "%r from %d to %d outside the text" % (texto, desde, hasta)
    if interfaz == "Text" and metodo in ("GetAttributes", "GetAttributeRun"):
        _, desde, hasta = respuesta
        if not 0 <= desde <= hasta <= largo:
            return "a run from %d to %d, the text being %d long" % (desde, hasta, largo)
    if interfaz == "Text" and metodo in ("GetRangeExtents", "GetCharacterExtents"):
        coordenadas = args[-1]
        # ATK's own answers for an offset before the text or a range
        # inverted, which it does not ask about: none.
        if (coordenadas in (0, 1) and tuple(respuesta) not in ((-1,) * 4, (0,) * 4)
                and not dentro(respuesta, caja_lcd[coordenadas])):
            return "extents %s outside the LCD's %s" % (respuesta, caja_lcd[coordenadas])
    if interfaz == "Action" and metodo == "DoAction" and respuesta[0]:
        return "action %d of a key that has one answered true" % args[0]
    if (interfaz == "Accessible" and metodo == "GetChildAtIndex" and respuesta[0][1] != NULO
            and not 0 <= args[0] < len(calc.hijos(sobre))):
        return "child %d is %s" % (args[0], respuesta[0][1])
    return None


def llamadas(pid):
    calc = Calculadora(pid)
    d = display.Display()
    tecla1 = calc.teclas["1"]
    objetos = {"Accessible": [RAIZ, calc.marco, calc.aviso, tecla1],
               "Component": [calc.marco, calc.aviso, tecla1],
               "Action": [calc.teclas["off"]],
               "Text": [calc.lcd]}
    ningunos = ["/org/a11y/atspi/accessible/999999"]
    caja_lcd = [tuple(calc.llamar(calc.lcd, "Component", "GetExtents", "(u)", (c,))[0])
                for c in (0, 1)]
    cuantas = lentas = 0
    peor = 0.0
    digito = 0
    # The text changes only by the key typed after each method's calls.
    largo = len(calc.texto())
    for interfaz, metodos in METODOS.items():
        for metodo, firma in metodos.items():
            for ruta in objetos[interfaz] + ningunos:
                # On an object that does not exist, the first case says enough.
                for args in casos(firma)[:1] if ruta in ningunos else casos(firma):
                    inicio = time.monotonic()
                    try:
                        respuesta = calc.llamar(ruta, interfaz, metodo, "(%s)" % firma if firma
                                                else None, args, plazo_ms=2000)
                        error = None
                    except GLib.Error as e:
                        respuesta = None
                        error = Gio.DBusError.get_remote_error(e) or e.message
                    tardanza = time.monotonic() - inicio
                    cuantas += 1
                    peor = max(peor, tardanza)
                    que = "%s.%s%s on %s" % (interfaz, metodo, args, ruta)
                    if error is not None and not error.startswith(ERRORES_ADMITIDOS):
                        fallar("%s: %s after %.0f ms" % (que, error, tardanza * 1000))
                    if tardanza > 0.1:
                        lentas += 1
                        fallar("%s answered after %.0f ms" % (que, tardanza * 1000))
                    if respuesta is not None and ruta in objetos[interfaz]:
                        malo = revisar(calc, ruta, interfaz, metodo, args, respuesta, largo, caja_lcd)
                        if malo:
                            fallar("%s: %s" % (que, malo))
            # A key still acts after each method's calls.
            digito = (digito + 1) % 10
            teclear(d, "C%d" % digito)
            esperar_texto(calc, str(digito))
            largo = len(calc.texto())
    print("  %d calls on %d objects and %d that do not exist, each answered within 100 ms"
          " (the slowest %.1f ms); a key acted after each method's calls"
          % (cuantas, len(set(sum(objetos.values(), []))), len(ningunos), peor * 1000))


# ---- A screen reader's keystroke listener ----

def lector(ms):
    import pyatspi

    def oida(evento):
        if evento.type == pyatspi.KEY_PRESSED_EVENT and ms:
            time.sleep(ms / 1000)
        print("heard %s %s" % ("press" if evento.type == pyatspi.KEY_PRESSED_EVENT else "release",
                               evento.event_string), flush=True)
        return False

    pyatspi.Registry.registerKeystrokeListener(
        oida, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
        mask=pyatspi.allModifiers(), synchronous=True, preemptive=True)
    print("listening", flush=True)
    pyatspi.Registry.start()


# ---- Floods and crowds ----

def inundar(pid, cuantas_max):
    """CUANTAS_MAX calls sent as fast as the bus takes them, none waited for."""
    calc = Calculadora(pid)
    cuantas = 0
    inicio = time.monotonic()
    while cuantas < cuantas_max:
        for ruta, metodo, firma, args in ((calc.marco, "GetChildren", None, None),
                                          (calc.lcd, "GetText", "(ii)", (0, -1))):
            interfaz = "Accessible" if metodo == "GetChildren" else "Text"
            m = Gio.DBusMessage.new_method_call(calc.nombre, ruta, ATSPI + interfaz, metodo)
            if firma:
                m.set_body(GLib.Variant(firma, args))
            calc.bus.send_message(m, Gio.DBusSendMessageFlags.NONE)
            cuantas += 1
    calc.bus.flush_sync(None)
    print("  %d calls sent in %.1f s without waiting" % (cuantas, time.monotonic() - inicio))


def esperando(pid, segundos):
    calc = Calculadora(pid)
    cuantas = 0
    hasta = time.monotonic() + segundos
    while time.monotonic() < hasta:
        calc.hijos(calc.marco)
        calc.texto()
        cuantas += 2
    print("  %d calls in %d s, each waited for" % (cuantas, segundos))


def clientes(pid, n):
    """Each client connects, asks for the root's children and one key's
    name, and goes: what a client leaves behind shows per client, without
    walking the whole tree each time."""
    calc = Calculadora(pid)
    nombre_tecla, tecla = next(iter(calc.teclas.items()))
    for _ in range(n):
        bus = bus_accesible()
        hijos = [r for _, r in bus.call_sync(calc.nombre, RAIZ, ATSPI + "Accessible",
                                             "GetChildren", None, None, 0, 5000,
                                             None).unpack()[0]]
        if hijos != [calc.marco]:
            fallar("the root's children are %s" % hijos)
        nombre = bus.call_sync(calc.nombre, tecla, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", (ATSPI + "Accessible", "Name")), None, 0,
                               5000, None).unpack()[0]
        if nombre != nombre_tecla:
            fallar("key %s is named %r, not %r" % (tecla, nombre, nombre_tecla))
        bus.close_sync(None)
    print("  %d clients in turn, each connected, asked and gone" % n)


def llamada(pid, segundos, cuantas=1):
    """CUANTAS calls one after the other, each waited for, as a reader walks
    the tree: all answered within SEGUNDOS."""
    bus = bus_accesible()
    nombre = nombre_de(bus, pid)
    inicio = time.monotonic()
    hechas = 0
    while hechas < cuantas:
        queda = segundos - (time.monotonic() - inicio)
        try:
            if queda <= 0:
                raise GLib.Error("no time left")
            bus.call_sync(nombre, RAIZ, ATSPI + "Accessible", "GetChildren", None, None, 0,
                          int(queda * 1000) + 1, None)
        except GLib.Error as e:
            if time.monotonic() - inicio < segundos:
                raise
            fallar("%d of %d calls one after the other answered in %.1f s (%s)"
                   % (hechas, cuantas, segundos, e.message))
        hechas += 1
    tardanza = time.monotonic() - inicio
    print("  %d call%s one after the other answered in %.0f ms"
          % (cuantas, "s" if cuantas > 1 else "", tardanza * 1000))


# ---- Clicks while the reader holds a key ----

def clics(pid):
    calc = Calculadora(pid)
    d = display.Display()
    # C's press is with the reader for its whole delay; a key typed after it
    # may still be in the X server's queue when the reader lets go, so that
    # its place among the clicks is not the test's to fix: the clicks alone.
    teclear(d, "C")
    time.sleep(0.2)
    respuestas = []
    for n in ("1", "2", "3"):
        calc.bus.call(calc.nombre, calc.teclas[n], ATSPI + "Action", "DoAction",
                      GLib.Variant("(i)", (0,)), None, 0, 5000, None,
                      lambda b, r, n=n: respuestas.append((n, b.call_finish(r).unpack()[0])))
    contexto = GLib.MainContext.default()
    hasta = time.monotonic() + 5
    while len(respuestas) < 3 and time.monotonic() < hasta:
        contexto.iteration(False)
        time.sleep(0.005)
    if [r[1] for r in respuestas] != [True] * 3:
        fallar("the clicks were answered %s" % respuestas)
    esperar_texto(calc, "123")
    print("  C held by the reader, then clicks on 1, 2, 3: the LCD reads 123")


def registrada(pid, segundos):
    bus = bus_accesible()
    hasta = time.monotonic() + segundos
    nombre = nombre_de(bus, pid)
    while time.monotonic() < hasta:
        try:
            apps = bus.call_sync("org.a11y.atspi.Registry", RAIZ, ATSPI + "Accessible",
                                 "GetChildren", None, None, 0, 2000, None).unpack()[0]
            if any(n == nombre for n, _ in apps):
                print("  the calculator is in the registry's tree")
                return
        except GLib.Error:
            pass
        time.sleep(0.1)
    fallar("the calculator is not in the registry's tree after %d s" % segundos)


def pid_de(nombre):
    print(del_bus(bus_accesible(), "GetConnectionUnixProcessID", nombre)[0])


def mudo(ruta):
    import select
    import socket
    escucha = socket.socket(socket.AF_UNIX)
    escucha.bind(ruta)
    escucha.listen(64)
    print("ready", flush=True)
    abiertas = []
    while True:
        listas, _, _ = select.select([escucha] + abiertas, [], [])
        for s in listas:
            if s is escucha:
                abiertas.append(escucha.accept()[0])
            elif not s.recv(65536):
                abiertas.remove(s)
                s.close()


def main():
    a = sys.argv[1:]
    ordenes = {"llamadas": (1, lambda: llamadas(int(a[1]))),
               "lector": (1, lambda: lector(int(a[1]))),
               "inundar": (2, lambda: inundar(int(a[1]), int(a[2]))),
               "esperando": (2, lambda: esperando(int(a[1]), int(a[2]))),
               "clientes": (2, lambda: clientes(int(a[1]), int(a[2]))),
               "llamada": ((2, 3), lambda: llamada(int(a[1]), float(a[2]), *map(int, a[3:]))),
               "clics": (1, lambda: clics(int(a[1]))),
               "teclear": (2, lambda: teclear(display.Display(), a[2], float(a[1]))),
               "registrada": (2, lambda: registrada(int(a[1]), int(a[2]))),
               "pid": (1, lambda: pid_de(a[1])),
               "mudo": (1, lambda: mudo(a[1]))}
    cuantos = ordenes[a[0]][0] if a and a[0] in ordenes else ()
    if len(a) - 1 not in (cuantos if isinstance(cuantos, tuple) else (cuantos,)):
        sys.exit(__doc__)
    ordenes[a[0]][1]()


main()
