#!/usr/bin/python3
"""The Wayland test's hands and eyes that no Debian tool offers (wayland.sh).

  wayland.py vista PID < TREE    the view of the program PID in sway's tree
                                 (swaymsg -t get_tree): "SHELL TYPE X Y WIDTH
                                 HEIGHT INHIBITOR", the window's place and
                                 size in layout pixels and the idle inhibitor
                                 it asked for ("none"); status 1 when there is
                                 none
  wayland.py clic W H X Y...     left clicks at each (X, Y) of a W x H layout,
                                 through a virtual pointer of the compositor's
                                 (zwlr_virtual_pointer_v1)

The pointer speaks the Wayland wire protocol itself: headless sway has no
pointer until a client makes one, and wtype makes only keyboards.
"""
import json
import os
import socket
import struct
import sys
import time


def vista(pid):
    def recorrer(nodo):
        for hijo in nodo.get("nodes", []) + nodo.get("floating_nodes", []):
            if hijo.get("pid") == pid:
                return hijo
            hallado = recorrer(hijo)
            if hallado:
                return hallado
        return None

    v = recorrer(json.load(sys.stdin))
    if v is None:
        return 1
    r, w = v["rect"], v["window_rect"]  # the container's, and the window's within it
    inhibe = v.get("idle_inhibitors", {}).get("application", "none")
    print(v.get("shell"), v.get("type"), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
          inhibe)
    return 0


# ---- The wire protocol: a header of object and (size << 16 | opcode), then
# 32-bit arguments, strings with their length and padded to 4 bytes ----

def cadena(texto):
    b = texto.encode() + b"\0"
    return struct.pack("<I", len(b)) + b + b"\0" * (-len(b) % 4)


class Conexion:
    def __init__(self):
        nombre = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        ruta = nombre if nombre.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], nombre)
        self.s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.s.connect(ruta)
        self.ultimo = 1  # wl_display
        self.entrada = b""

    def nuevo(self):
        self.ultimo += 1
        return self.ultimo

    def pedir(self, objeto, codigo, datos=b""):
        self.s.sendall(struct.pack("<II", objeto, ((8 + len(datos)) << 16) | codigo) + datos)

    def eventos(self):
        while True:
            while len(self.entrada) >= 8:
                objeto, cabecera = struct.unpack_from("<II", self.entrada)
                largo = cabecera >> 16
                if len(self.entrada) < largo:
                    break
                datos, self.entrada = self.entrada[8:largo], self.entrada[largo:]
                yield objeto, cabecera & 0xFFFF, datos
            leido = self.s.recv(4096)
            if not leido:
                raise SystemExit("wayland.py: the compositor closed the connection")
            self.entrada += leido

    # wl_display.sync: every event before its callback's "done" is handed to al_evento.
    def ida_y_vuelta(self, al_evento=None):
        llamada = self.nuevo()
        self.pedir(1, 0, struct.pack("<I", llamada))
        for objeto, codigo, datos in self.eventos():
            if objeto == 1 and codigo == 0:
                raise SystemExit("wayland.py: protocol error %r" % datos)
            if objeto == llamada:
                return
            if al_evento:
                al_evento(objeto, codigo, datos)


BTN_LEFT = 0x110


def clic(ancho, alto, puntos):
    c = Conexion()
    registro = c.nuevo()
    c.pedir(1, 1, struct.pack("<I", registro))  # wl_display.get_registry
    globales = {}

    def anotar(objeto, codigo, datos):
        if objeto == registro and codigo == 0:  # wl_registry.global
            nombre, largo = struct.unpack_from("<II", datos)
            interfaz = datos[8:8 + largo - 1].decode()
            globales[interfaz] = nombre

    c.ida_y_vuelta(anotar)
    if "zwlr_virtual_pointer_manager_v1" not in globales:
        raise SystemExit("wayland.py: the compositor offers no virtual pointer")

    def atar(interfaz):  # wl_registry.bind, at version 1
        objeto = c.nuevo()
        c.pedir(registro, 0, struct.pack("<I", globales[interfaz]) + cadena(interfaz) +
                struct.pack("<II", 1, objeto))
        return objeto

    asiento = atar("wl_seat")
    gestor = atar("zwlr_virtual_pointer_manager_v1")
    puntero = c.nuevo()
    c.pedir(gestor, 0, struct.pack("<II", asiento, puntero))  # create_virtual_pointer
    c.ida_y_vuelta()
    # The seat has a pointer now; its clients ask for theirs when told so, and
    # a click before then would reach nobody.
    time.sleep(0.3)

    def ms():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    for x, y in puntos:
        c.pedir(puntero, 1, struct.pack("<IIIII", ms(), x, y, ancho, alto))  # motion_absolute
        c.pedir(puntero, 4)  # frame
        for estado in (1, 0):  # pressed, released
            c.pedir(puntero, 2, struct.pack("<III", ms(), BTN_LEFT, estado))  # button
            c.pedir(puntero, 4)
        c.ida_y_vuelta()
    c.pedir(puntero, 8)  # destroy
    c.ida_y_vuelta()
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "vista":
        return vista(int(argv[2]))
    if len(argv) >= 6 and argv[1] == "clic" and len(argv) % 2 == 0:
        n = [int(a) for a in argv[2:]]
        return clic(n[0], n[1], list(zip(n[2::2], n[3::2])))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
