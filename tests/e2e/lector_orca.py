#!/usr/bin/python3
"""Runs Orca with its debug file written line by line.

  lector_orca.py ORCA_ARGUMENTS... --debug-file FILE

Orca opens that file block-buffered, so what it said last is not in it until
Orca ends; here each line is there as soon as Orca writes it.
"""
import builtins
import runpy
import sys

archivo = sys.argv[sys.argv.index("--debug-file") + 1]
abrir = builtins.open


def abrir_por_lineas(nombre, modo="r", *resto, **nombrados):
    if nombre == archivo and "w" in modo:
        return abrir(nombre, modo, buffering=1)
    return abrir(nombre, modo, *resto, **nombrados)


builtins.open = abrir_por_lineas
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
