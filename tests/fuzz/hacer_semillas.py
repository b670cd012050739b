#!/usr/bin/python3
"""Writes the binary seeds of the fuzz targets objetos, primitivas and
archivos (the seeds of teclas are plain text, written by hand).

Each seed is encoded as the target's Lector decodes it: a number is one byte
for the table of special values or for -32 ... 127, or 0xE0 and four bytes;
a text is its length and its bytes. Run from tests/fuzz/ with Debian's
python3 (python3-pil); the font seed is taken from data/fontlcd.ttf.
"""

import io
import os
import struct
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import teclado  # noqa: E402  the program's keypad table

ESPECIALES = [0, 1, -1, 2, -2, 15, 16, 17, 19, 20, 24, 100, 247, 248, 500, 501, 1000, 32767,
              32768, -32768, -32769, 65535, 65536, -65536, 99999, 2**31 - 1, -2**31, 2**31 - 2,
              -2**31 + 1, (2**31 - 1) // 2]
MAYOR, MENOR = 2**31 - 1, -2**31


def e(v):
    if v in ESPECIALES:
        return bytes([ESPECIALES.index(v)])
    if -32 <= v <= 127:
        return bytes([v + 0x60])
    return bytes([0xE0]) + struct.pack('<I', v & 0xFFFFFFFF)


def t(s):
    b = s if isinstance(s, bytes) else s.encode('latin-1')
    return bytes([len(b)]) + b


def b(*v):
    return bytes(v)


def superficie(ancho, alto, bytes_pixel, palabras_de_mas):
    return b(ancho - 1, alto - 1, bytes_pixel - 1, palabras_de_mas)


def escribir(ruta, datos):
    with open(ruta, 'wb') as f:
        f.write(datos)


# ---- objetos: the surface, one widget of each class, then operations ----

def largo(x, y, ancho, alto, s):  # the full constructor form
    return e(x) + e(y) + b(0) + e(ancho) + e(alto) + t(s)


def op(clase, n):
    return b(clase | n << 3)


def objetos():
    # The calculator's first key where the program puts it, then one elsewhere.
    on = next(t for t in teclado.TECLAS if t[0] == 'on')
    calculadora = (largo(on[1], on[2], teclado.ANCHO, teclado.ALTO, 'on') +
                   largo(5, 6, 30, 20, 'on') +
                   largo(32, 160, 192, 32, 'TextoE1') + e(6) + e(168) + t('TextoE1S') +
                   e(10) + e(20) + b(1) + t('on') +
                   e(10) + e(10) + b(0) + e(70) + e(24) + e(0) + e(10) + e(3) +
                   e(10) + e(10) + b(0) + e(70) + e(24) + e(10) + e(10) + b(1))
    ops = b''
    for clase in range(8):
        for n in range(12):
            ops += op(clase, n)
            if n in (0, 1):
                ops += e(100) + e(50) if clase else e(on[1] + 1) + e(on[2] + 1)
            if clase == 0 and n == 4:
                ops += t('A label of twenty-five c')
            if clase in (6, 7) and n == 6:
                ops += t('item')
            if clase in (0, 1) and n == 5:
                ops += b(0)
            if clase == 2 and n == 4:
                ops += t('Infinite')
            if clase == 2 and n == 5:
                ops += t('')
            if clase == 2 and n == 6:
                ops += e(-7)
            if clase == 2 and n == 7:
                ops += struct.pack('<f', 1.0e20)
            if clase == 3 and n == 7:
                ops += b(133, 248, 73)
            if clase in (1, 4) and n in (6, 7):
                ops += b(1)
            if clase in (5, 6, 7) and n == 3:
                ops += e(2)
    escribir('objetos/calculadora', superficie(64, 48, 4, 0) + calculadora + ops)

    extremos = (largo(MAYOR - 1, MAYOR - 1, 100, 24, 'x') + largo(MENOR, MENOR, MENOR, MENOR, 'x') +
                largo(MAYOR, 0, MAYOR, 0, 'x') + e(MAYOR) + e(MENOR) + t('x') +
                e(MAYOR) + e(MAYOR) + b(2) + t('x') +
                e(MAYOR) + e(MENOR) + b(0) + e(MAYOR) + e(MAYOR) + e(MAYOR) + e(MENOR) + e(MAYOR) +
                e(MENOR) + e(MAYOR) + b(0) + e(MENOR) + e(MENOR) + e(MAYOR) + e(MAYOR) + b(1))
    ops = b''
    for clase in range(8):
        for n in range(12):
            ops += op(clase, n)
            if n in (0, 1):
                ops += e(MENOR) + e(MAYOR)
            if clase in (6, 7) and n == 6:
                ops += t('y')
            if clase in (5, 6, 7) and n == 3:
                ops += e(MENOR)
    escribir('objetos/extremos', superficie(8, 8, 3, 1) + extremos + ops)

    ops = b''
    for i in range(17):  # two more than a list holds
        ops += (op(6, 6) + t(bytes(range(0x80 + i, 0xA0 + i))) + op(7, 6) + t('S%d' % i) +
                op(6, 4) + op(7, 4) + op(6, 9) + op(7, 9))
    ops += (op(6, 3) + e(14) + op(6, 9) + op(6, 3) + e(15) + op(6, 9) + op(6, 4) + op(6, 5) +
            op(7, 3) + e(-1) + op(7, 9))
    escribir('objetos/listas', superficie(36, 30, 1, 2) + calculadora + ops)

    todos = bytes(range(1, 256))
    ops = b''
    for clase in (0, 1, 2, 3, 4):
        ops += op(clase, 4) + t(todos) + op(clase, 2) + op(clase, 11) + op(clase, 3)
    escribir('objetos/etiquetas', superficie(32, 16, 2, 0) + calculadora + ops)


# ---- primitivas: the surface, then calls ----

def llamada(cual, *args):
    if cual == 0:  # setcolor
        return b(cual, *args)
    if cual == 1:  # putpixel: colour, then x and y
        return b(cual, *args[:4]) + e(args[4]) + e(args[5])
    return b(cual) + b''.join(e(a) for a in args)


def primitivas():
    formas = [(0, 255, 0, 255), (3, 0, 0, 4, 1), (3, 4, 1, 0, 0), (3, 0, 12, 9, 0), (3, -3, 5, 0, 9),
              (3, 5, 10, 5, -3), (3, 40, 3, 260, 3), (4, 10, 20, 13, 22), (4, -5, -5, 3, 2),
              (5, 13, 22, 10, 20), (5, 0, 0, 1000, 1000), (1, 1, 2, 3, 0, 63, 47),
              (1, 1, 2, 3, 0, 64, 0), (2, -1, 0), (2, 0, 48)]
    escribir('primitivas/formas', superficie(64, 48, 4, 1) + b''.join(llamada(*c) for c in formas))
    extremos = [(3, MAYOR, MAYOR, MENOR, MENOR), (3, MENOR, 0, MAYOR, 47), (3, 0, 0, 32768, 1),
                (3, 0, 0, 65535, 40), (3, 0, 0, 65536, 3), (4, MENOR, MENOR, MAYOR, MAYOR),
                (5, MAYOR, MENOR, MENOR, MAYOR), (3, 63, 0, -99999, 47), (3, 0, 40000, 1, -70000),
                (2, MAYOR, MAYOR), (1, 9, 9, 9, 9, MENOR, 0)]
    for bytes_pixel in (1, 2, 3, 4):
        escribir('primitivas/extremos_%d' % bytes_pixel,
                 superficie(5 + bytes_pixel, 7, bytes_pixel, bytes_pixel % 3) +
                 b''.join(llamada(*c) for c in extremos))


# ---- archivos: 0 and a picture, or 1 and a font ----

def archivos():
    imagen = Image.new('RGB', (3, 2), (21, 170, 48))
    imagen.putpixel((1, 0), (0, 255, 255))  # transparent
    imagen.putpixel((2, 1), (0, 254, 255))  # not
    png = b''
    for formato in ('PNG', 'BMP', 'GIF', 'PPM', 'TGA'):
        f = io.BytesIO()
        imagen.save(f, formato)
        escribir('archivos/imagen_' + formato.lower(), b(0) + f.getvalue())
        png = png or f.getvalue()
    f = io.BytesIO()
    Image.new('P', (4, 4), 3).save(f, 'PNG')
    escribir('archivos/imagen_paleta', b(0) + f.getvalue())
    f = io.BytesIO()
    Image.new('RGBA', (2, 2), (1, 2, 3, 4)).save(f, 'PNG')
    escribir('archivos/imagen_alfa', b(0) + f.getvalue())
    escribir('archivos/imagen_cortada', b(0) + png[:len(png) // 2])
    escribir('archivos/vacio', b(0))
    with open('../../data/fontlcd.ttf', 'rb') as f:
        fuente = f.read()
    escribir('archivos/fuente', b(1) + fuente)
    escribir('archivos/fuente_cortada', b(1) + fuente[:600])
    escribir('archivos/fuente_vacia', b(1))


objetos()
primitivas()
archivos()
