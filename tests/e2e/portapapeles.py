#!/usr/bin/python3
"""Clipboard peers that xclip cannot play, on $DISPLAY.

  portapapeles.py vaciar        leaves CLIPBOARD without an owner
  portapapeles.py mudo          owns CLIPBOARD and never answers a request;
                                prints "listo" once it owns it, runs until killed
  portapapeles.py gestor FILE   a clipboard manager (the freedesktop
                                CLIPBOARD_MANAGER convention): prints "listo"
                                once it owns CLIPBOARD_MANAGER; on SAVE_TARGETS
                                it takes CLIPBOARD as UTF8_STRING from the
                                asking program, writes it to FILE, answers and
                                ends
"""
import sys

from Xlib import X, display
from Xlib.protocol import event, request


def ventana_propia(d):
    return d.screen().root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)


def listo():
    print("listo", flush=True)


def vaciar(d):
    request.SetSelectionOwner(display=d.display, window=X.NONE,
                              selection=d.intern_atom("CLIPBOARD"), time=X.CurrentTime)
    d.sync()


def mudo(d):
    w = ventana_propia(d)
    w.set_selection_owner(d.intern_atom("CLIPBOARD"), X.CurrentTime)
    d.sync()
    listo()
    while True:
        d.next_event()


def siguiente(d, tipo):
    while True:
        e = d.next_event()
        if e.type == tipo:
            return e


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
        respuesta = event.SelectionNotify(time=pedido.time, requestor=pedido.requestor,
                                          selection=pedido.selection, target=pedido.target,
                                          property=propiedad)
        pedido.requestor.send_event(respuesta)
        d.sync()
        if pedido.target == guardar:
            return


def main():
    ordenes = {"vaciar": 2, "mudo": 2, "gestor": 3}
    if ordenes.get(sys.argv[1] if len(sys.argv) > 1 else "") != len(sys.argv):
        sys.exit(__doc__)
    d = display.Display()
    if sys.argv[1] == "vaciar":
        vaciar(d)
    elif sys.argv[1] == "mudo":
        mudo(d)
    else:
        gestor(d, sys.argv[2])


main()
