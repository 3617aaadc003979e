#!/usr/bin/python3
"""Checks the SDL build's screenshots: a picture is blank when the game screen inside the letterbox
is one colour (or nearly: fewer than MIN_COLOURS), and the letterbox bars must be bare.

usage: picture.py LEFT_BAR_WIDTH PNG...   (exit 1 naming each bad picture)

Reads 8-bit RGB/RGBA non-interlaced PNG, which is what IMG_SavePNG writes; no PIL on these machines.
"""
import struct
import sys
import zlib

MIN_COLOURS = 8


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG (depth %d, colour type %d)" % (depth, ctype))
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def faults(path, bar):
    try:
        w, h, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        return ["cannot read: %s" % e]
    out = []
    inner = {px for row in rows for px in row[bar:w - bar]}
    if len(inner) < MIN_COLOURS:
        out.append("blank: the game screen has %d colour(s)" % len(inner))
    if bar > 0:
        bars = {px for row in rows for px in row[:bar] + row[w - bar:]}
        if len(bars) != 1:
            out.append("the letterbox bars are drawn on (%d colours)" % len(bars))
    return out


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bar, bad = int(sys.argv[1]), 0
    for path in sys.argv[2:]:
        for f in faults(path, bar):
            print("%s: %s" % (path, f))
            bad += 1
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
