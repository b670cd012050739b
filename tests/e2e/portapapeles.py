#!/usr/bin/python3
"""Clipboard peers that xclip cannot play, on $DISPLAY. Each owner prints
"listo" once it owns CLIPBOARD and runs until killed.

  portapapeles.py vaciar        leaves CLIPBOARD without an owner
  portapapeles.py mudo          an owner that never answers a request
  portapapeles.py gestor FILE   a clipboard manager (the freedesktop
                                CLIPBOARD_MANAGER convention): prints "listo"
                                once it owns CLIPBOARD_MANAGER; on SAVE_TARGETS
                                it takes CLIPBOARD as UTF8_STRING from the
                                asking program, writes it to FILE, answers and
                                ends
  portapapeles.py tipo TYPE TEXT
                                an owner that answers every request with TEXT
                                as a property of type TYPE, format 8
  portapapeles.py tarde TEXT MS an owner that answers its first request MS
                                milliseconds late with TEXT, and every later
                                one naming its property without writing it
  portapapeles.py hora          prints the server's time
  portapapeles.py dueno SELECTION
                                prints the selection's owner window, or None
  portapapeles.py pedir TARGET  converts CLIPBOARD to TARGET and prints the
                                answer as `muestra` writes it
  portapapeles.py varios TARGET...
                                converts CLIPBOARD to MULTIPLE with these
                                targets, one property each, and prints one
                                line per pair
  portapapeles.py inundar SECONDS
                                asks CLIPBOARD's owner for UTF8_STRING and
                                TARGETS as fast as the server takes it, for
                                SECONDS, never waiting for an answer; prints
                                "listo" when it starts and the number of
                                requests at the end
  portapapeles.py rafaga motion|click N [pegar]
                                through XTest, to the focused window: Ctrl+V
                                if pegar, then N pointer motions within the
                                window (or N left clicks on its C key, each
                                after two motions, in groups that the program,
                                owner of CLIPBOARD, has handled before the
                                next: see rafaga), then the 3 key
  portapapeles.py llenar        takes every connection the server has left;
                                then reads lines from standard input:
                                "soltar N" closes N of them, "teclas K..."
                                types the keys (xdotool names: ctrl+c) through
                                XTest on one it holds; "listo" after each
"""
import sys
import time

from Xlib import X, XK, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event, request


def ventana_propia(d):
    return d.screen().root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                         event_mask=X.PropertyChangeMask)


def listo():
    print("listo", flush=True)


def siguiente(d, tipo):
    while True:
        e = d.next_event()
        if e.type == tipo:
            return e


def hora_del_servidor(d, w):
    """The server's time, from a zero-length append to a property of w."""
    marca = d.intern_atom("HORA")
    w.change_property(marca, Xatom.STRING, 8, b"", X.PropModeAppend)
    while True:
        e = siguiente(d, X.PropertyNotify)
        if e.atom == marca:
            return e.time


def vaciar(d):
    request.SetSelectionOwner(display=d.display, window=X.NONE,
                              selection=d.intern_atom("CLIPBOARD"), time=X.CurrentTime)
    d.sync()


def poseer(d):
    w = ventana_propia(d)
    w.set_selection_owner(d.intern_atom("CLIPBOARD"), X.CurrentTime)
    d.sync()
    listo()
    return w


def avisar(d, pedido, propiedad):
    pedido.requestor.send_event(event.SelectionNotify(
        time=pedido.time, requestor=pedido.requestor, selection=pedido.selection,
        target=pedido.target, property=propiedad))
    d.sync()


def mudo(d):
    poseer(d)
    while True:
        d.next_event()


def tipo(d, nombre, texto):
    poseer(d)
    while True:
        pedido = siguiente(d, X.SelectionRequest)
        pedido.requestor.change_property(pedido.property, d.intern_atom(nombre), 8,
                                         texto.encode())
        avisar(d, pedido, pedido.property)


def tarde(d, texto, ms):
    poseer(d)
    pedido = siguiente(d, X.SelectionRequest)
    time.sleep(int(ms) / 1000)
    pedido.requestor.change_property(pedido.property, d.intern_atom("UTF8_STRING"), 8,
                                     texto.encode())
    avisar(d, pedido, pedido.property)
    while True:
        avisar(d, siguiente(d, X.SelectionRequest), pedido.property)


def gestor(d, archivo):
    w = ventana_propia(d)
    clipboard = d.intern_atom("CLIPBOARD")
    utf8 = d.intern_atom("UTF8_STRING")
    guardar = d.intern_atom("SAVE_TARGETS")
    recibido = d.intern_atom("GESTOR_RECIBIDO")
    w.set_selection_owner(d.intern_atom("CLIPBOARD_MANAGER"), X.CurrentTime)
    d.sync()
    listo()
    while True:
        pedido = siguiente(d, X.SelectionRequest)
        propiedad = X.NONE
        if pedido.target == guardar:
            w.convert_selection(clipboard, utf8, recibido, X.CurrentTime)
            aviso = siguiente(d, X.SelectionNotify)
            if aviso.property != X.NONE:
                valor = w.get_full_property(recibido, X.AnyPropertyType)
                with open(archivo, "wb") as f:
                    f.write(bytes(valor.value) if valor else b"")
                propiedad = pedido.property
        avisar(d, pedido, propiedad)
        if pedido.target == guardar:
            return


def muestra(d, valor):
    """A property as one line: its type, format and value (atom names,
    numbers or text), or None when there is none."""
    if valor is None:
        return "None"
    nombre = d.get_atom_name(valor.property_type)
    if valor.property_type in (Xatom.ATOM, d.intern_atom("ATOM_PAIR")):
        contenido = " ".join(d.get_atom_name(a) for a in valor.value)
    elif valor.format == 8:
        contenido = bytes(valor.value).decode(errors="replace")
    else:
        contenido = " ".join(str(v) for v in valor.value)
    return f"{nombre} {valor.format} {contenido}"


def convertir(d, w, objetivo, propiedad, hora):
    w.convert_selection(d.intern_atom("CLIPBOARD"), objetivo, propiedad, hora)
    while True:
        aviso = siguiente(d, X.SelectionNotify)
        if aviso.target == objetivo and aviso.time == hora:
            return aviso


def pedir(d, objetivo):
    w = ventana_propia(d)
    propiedad = d.intern_atom("PEDIDO")
    aviso = convertir(d, w, d.intern_atom(objetivo), propiedad, hora_del_servidor(d, w))
    if aviso.property == X.NONE:
        print("None")
    else:
        print(muestra(d, w.get_full_property(propiedad, X.AnyPropertyType)))


def varios(d, objetivos):
    w = ventana_propia(d)
    multiple = d.intern_atom("MULTIPLE")
    propiedad = d.intern_atom("PARES")
    propias = [d.intern_atom(f"PAR{i}") for i in range(len(objetivos))]
    pares = []
    for objetivo, suya in zip(objetivos, propias):
        pares += [d.intern_atom(objetivo), suya]
    w.change_property(propiedad, d.intern_atom("ATOM_PAIR"), 32, pares)
    aviso = convertir(d, w, multiple, propiedad, hora_del_servidor(d, w))
    if aviso.property != propiedad:
        print("MULTIPLE refused")
        return
    vuelta = w.get_full_property(propiedad, X.AnyPropertyType).value
    for i, objetivo in enumerate(objetivos):
        if vuelta[2 * i + 1] == X.NONE:
            print(f"{objetivo}: None")
        else:
            print(f"{objetivo}: {muestra(d, w.get_full_property(propias[i], X.AnyPropertyType))}")


def inundar(d, segundos):
    w = ventana_propia(d)
    clipboard = d.intern_atom("CLIPBOARD")
    objetivos = [d.intern_atom("UTF8_STRING"), d.intern_atom("TARGETS")]
    propiedad = d.intern_atom("INUNDACION")
    listo()
    hasta = time.monotonic() + float(segundos)
    cuantos = 0
    while time.monotonic() < hasta:
        for _ in range(500):
            w.convert_selection(clipboard, objetivos[cuantos % 2], propiedad, X.CurrentTime)
            cuantos += 1
        d.flush()
        # The answers are read and dropped, so that they pile up nowhere.
        while d.pending_events():
            d.next_event()
    print(cuantos, flush=True)


CLICS_POR_GRUPO = 40  # 80 button events, within SDL's queue of 128


def pulsar(d, combinacion):
    """One key, with its modifiers, in xdotool's names (ctrl+c, 3)."""
    nombres = {"ctrl": "Control_L", "shift": "Shift_L"}
    codigos = [d.keysym_to_keycode(XK.string_to_keysym(nombres.get(n, n)))
               for n in combinacion.split("+")]
    for c in codigos:
        xtest.fake_input(d, X.KeyPress, c)
    for c in reversed(codigos):
        xtest.fake_input(d, X.KeyRelease, c)


def rafaga(d, clase, n, pegar=None):
    foco = d.get_input_focus().focus
    origen = d.screen().root.translate_coords(foco, 0, 0)
    w = ventana_propia(d)
    if pegar:
        pulsar(d, "ctrl+v")
    for i in range(int(n)):
        if clase == "motion":
            xtest.fake_input(d, X.MotionNotify, x=origen.x + 10 + i % 200, y=origen.y + 60)
            continue
        # A hand's clicks: the pointer moves a little before each, within the key.
        for dy in (258, 262):
            xtest.fake_input(d, X.MotionNotify, x=origen.x + 210 + i % 4, y=origen.y + dy)
        xtest.fake_input(d, X.ButtonPress, 1)
        xtest.fake_input(d, X.ButtonRelease, 1)
        if i % CLICS_POR_GRUPO == CLICS_POR_GRUPO - 1:
            # The program answers the clipboard after it has drained its
            # queue: its answer is the mark that the group has been handled,
            # so that the clicks come no faster than it takes them.
            convertir(d, w, d.intern_atom("TARGETS"), d.intern_atom("PEDIDO"),
                      hora_del_servidor(d, w))
    pulsar(d, "3")
    d.sync()


def hora(d):
    print(hora_del_servidor(d, ventana_propia(d)))


def dueno(d, seleccion):
    ventana = d.get_selection_owner(d.intern_atom(seleccion))
    print(hex(ventana.id) if ventana != X.NONE else "None")


def llenar(d):
    conexiones = []
    while True:
        try:
            conexiones.append(display.Display())
        except (error.DisplayError, error.DisplayConnectionError, ConnectionError):
            break
    listo()
    for linea in sys.stdin:
        orden, *resto = linea.split()
        if orden == "soltar":
            for _ in range(int(resto[0])):
                conexiones.pop().close()
        elif orden == "teclas":
            for combinacion in resto:
                pulsar(d, combinacion)
            d.sync()
        listo()


# Each order, with the fewest and the most arguments it takes.
ORDENES = {"vaciar": (vaciar, 0, 0), "mudo": (mudo, 0, 0), "gestor": (gestor, 1, 1),
           "tipo": (tipo, 2, 2), "tarde": (tarde, 2, 2), "hora": (hora, 0, 0), "dueno": (dueno, 1, 1),
           "pedir": (pedir, 1, 1), "varios": (lambda d, *t: varios(d, t), 1, 16),
           "inundar": (inundar, 1, 1), "rafaga": (rafaga, 2, 3), "llenar": (llenar, 0, 0)}


def main():
    orden = sys.argv[1] if len(sys.argv) > 1 else ""
    argumentos = sys.argv[2:]
    if orden not in ORDENES or not ORDENES[orden][1] <= len(argumentos) <= ORDENES[orden][2]:
        sys.exit(__doc__)
    ORDENES[orden][0](display.Display(), *argumentos)


main()
