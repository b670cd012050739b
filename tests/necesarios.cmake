# What the tests beyond the unit ones run: an X server, its clients, a window
# manager, a session bus, a screen reader, the desktop's validators and
# Python's X, image and accessibility modules. Each is looked for now, so
# that a missing one stops the configuring with its name and its Debian
# package instead of failing a dozen tests later. The scripts run programs
# by name, so they are looked for on the PATH only, as the scripts will find
# them; the Python ones run /usr/bin/python3. Only the developer's tree
# (CALCULADORA_TESTS=all) needs them; `unit` needs none.

set(calc_sin_necesarios "")

# calc_necesita(PROGRAM PACKAGE): PROGRAM on the PATH, else it is reported.
function(calc_necesita programa paquete)
  find_program(CALC_${programa} ${programa} NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH
    NO_CMAKE_SYSTEM_PATH NO_CMAKE_INSTALL_PREFIX)
  if(NOT CALC_${programa} OR NOT EXISTS "${CALC_${programa}}")
    unset(CALC_${programa} CACHE)
    set(calc_sin_necesarios "${calc_sin_necesarios}\n  ${programa} (Debian package ${paquete})"
      PARENT_SCOPE)
  endif()
endfunction()

# calc_exigir_necesarios(): stops the configuring if anything was reported;
# called once every file of the tree's tests has said what it needs.
function(calc_exigir_necesarios)
  if(calc_sin_necesarios)
    message(FATAL_ERROR "The tests of CALCULADORA_TESTS=all need what is not here:"
      "${calc_sin_necesarios}\n"
      "tools/install-deps installs them all; -DCALCULADORA_TESTS=unit builds only the tests that "
      "need none of them.")
  endif()
endfunction()

# The end-to-end tests, the gallery's window and the install test.
calc_necesita(Xvfb xvfb)
calc_necesita(xdotool xdotool)
# No session bus: a program whose libraries would launch one is caught at it.
calc_necesita(dbus-launch dbus-x11)
calc_necesita(xprop x11-utils)
calc_necesita(xwininfo x11-utils)
calc_necesita(xwd x11-apps)
calc_necesita(xlogo x11-apps)
calc_necesita(openbox openbox)
calc_necesita(xclip xclip)
calc_necesita(setxkbmap x11-xkb-utils)
calc_necesita(xfsettingsd xfce4-settings)
calc_necesita(dbus-run-session dbus-daemon)
calc_necesita(dbus-daemon dbus-daemon)
calc_necesita(orca orca)
calc_necesita(desktop-file-validate desktop-file-utils)
calc_necesita(appstreamcli appstream)
calc_necesita(man man-db)
calc_necesita(groff groff-base)
calc_necesita(file file)
# The SVG icon's test draws it with the desktop's renderer.
calc_necesita(rsvg-convert librsvg2-bin)
# The input methods' test runs a desktop's two, with their XIM servers.
calc_necesita(ibus-daemon ibus)
calc_necesita(fcitx5 fcitx5)

# The bridge reaches the accessibility bus through the session bus, which
# starts this launcher by its service file; it is on no PATH.
if(NOT EXISTS /usr/libexec/at-spi-bus-launcher)
  string(APPEND calc_sin_necesarios "\n  /usr/libexec/at-spi-bus-launcher (Debian package at-spi2-core)")
endif()

# Python's modules, each imported as the scripts import it, without a session
# bus (pyatspi would talk to the desktop's).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DBUS_SESSION_BUS_ADDRESS --unset=AT_SPI_BUS_ADDRESS
          /usr/bin/python3 -c [=[
import importlib, sys
for par in sys.argv[1:]:
    modulo, paquete = par.split("=")
    try:
        importlib.import_module(modulo)
    except Exception:
        print("  Python's %s (Debian package %s)" % (modulo, paquete))
]=] Xlib.ext.xtest=python3-xlib PIL.Image=python3-pil pyatspi=python3-pyatspi
    gi.repository.GLib=python3-gi dbus.service=python3-dbus
  RESULT_VARIABLE calc_python_estado
  OUTPUT_VARIABLE calc_python_faltan
  ERROR_VARIABLE calc_python_errores)
if(NOT calc_python_estado EQUAL 0)
  string(APPEND calc_sin_necesarios "\n  /usr/bin/python3 (Debian package python3): ${calc_python_estado}")
elseif(calc_python_faltan)
  string(STRIP "${calc_python_faltan}" calc_python_faltan)
  string(APPEND calc_sin_necesarios "\n  ${calc_python_faltan}")
endif()
