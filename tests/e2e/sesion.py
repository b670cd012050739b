#!/usr/bin/python3
"""A desktop session's services, played for the program on $DISPLAY and on
the session bus.

  sesion.py salvapantallas SECONDS  the X server's screen saver after SECONDS
                                    of no input (0: none, and it is stopped)
  sesion.py estado                  prints On or Off: is the screen saver on
  sesion.py avisos FILE             listens on the root window for startup
                                    notification messages and writes each,
                                    whole and read, one a line, to FILE
                                    ("ready" first): its type, then each
                                    KEY=value, unquoted and unescaped
  sesion.py servicio FILE           owns org.freedesktop.ScreenSaver (and
                                    GNOME's) on the session bus and writes
                                    each call to FILE ("ready" first)
"""
import sys


def salvapantallas(segundos):
    from Xlib import X, display

    d = display.Display()
    d.set_screen_saver(segundos, 0, X.DefaultBlanking, X.DefaultExposures)
    if segundos == 0:
        d.force_screen_saver(X.ScreenSaverReset)
    d.sync()


def estado():
    from Xlib import display
    from Xlib.ext import screensaver

    d = display.Display()
    info = d.screen().root.screensaver_query_info()
    print("On" if info.state == screensaver.StateOn else "Off")


def leido(mensaje):
    """The message "remove: ID=a\\ b" as "remove ID=a b": a value is quoted
    ("...") or not, and a backslash keeps the next character as it is."""
    tipo, _, resto = mensaje.partition(":")
    campos, i = [tipo], 0
    while i < len(resto):
        while i < len(resto) and resto[i] == " ":
            i += 1
        clave = ""
        while i < len(resto) and resto[i] != "=":
            clave += resto[i]
            i += 1
        i += 1
        valor, comillas = "", False
        while i < len(resto) and (comillas or resto[i] != " "):
            if resto[i] == "\\" and i + 1 < len(resto):
                i += 1
                valor += resto[i]
            elif resto[i] == '"':
                comillas = not comillas
            else:
                valor += resto[i]
            i += 1
        if clave:
            campos.append(clave + "=" + valor)
    return " ".join(campos)


def avisos(ruta):
    from Xlib import X, display

    d = display.Display()
    raiz = d.screen().root
    raiz.change_attributes(event_mask=X.PropertyChangeMask)
    primero = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
    siguiente = d.intern_atom("_NET_STARTUP_INFO")
    d.sync()
    salida = open(ruta, "a", buffering=1)
    salida.write("ready\n")
    # A message comes in pieces of 20 bytes from one window, the first of
    # its own type, until the piece that holds its final zero.
    partes = {}
    while True:
        e = d.next_event()
        if e.type != X.ClientMessage or e.client_type not in (primero, siguiente):
            continue
        ventana = e.window.id
        if e.client_type == primero:
            partes[ventana] = b""
        elif ventana not in partes:
            continue
        partes[ventana] += bytes(e.data[1])
        if b"\0" in partes[ventana]:
            mensaje = partes.pop(ventana).split(b"\0")[0]
            salida.write(leido(mensaje.decode("utf-8", "replace")) + "\n")


def servicio(ruta):
    import dbus
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    salida = open(ruta, "a", buffering=1)

    class SalvaPantallas(dbus.service.Object):
        @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="ss", out_signature="u")
        def Inhibit(self, programa, razon):
            salida.write("Inhibit %s: %s\n" % (programa, razon))
            return 1

        @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="u")
        def UnInhibit(self, cookie):
            salida.write("UnInhibit %d\n" % cookie)

        @dbus.service.method("org.freedesktop.ScreenSaver")
        def SimulateUserActivity(self):
            salida.write("SimulateUserActivity\n")

    nombres = [dbus.service.BusName(n, bus)
               for n in ("org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver")]
    objetos = [SalvaPantallas(bus, camino) for camino in
               ("/org/freedesktop/ScreenSaver", "/ScreenSaver", "/org/gnome/ScreenSaver")]
    salida.write("ready\n")
    GLib.MainLoop().run()
    del nombres, objetos


def main():
    ordenes = {"salvapantallas": 3, "estado": 2, "avisos": 3, "servicio": 3}
    orden = sys.argv[1] if len(sys.argv) > 1 else ""
    if ordenes.get(orden) != len(sys.argv):
        sys.exit(__doc__)
    if orden == "salvapantallas":
        salvapantallas(int(sys.argv[2]))
    elif orden == "estado":
        estado()
    elif orden == "avisos":
        avisos(sys.argv[2])
    else:
        servicio(sys.argv[2])


main()
