#!/usr/bin/python3
"""Reads the asset manifest and each font's TTF and writes the advance widths and vertical metrics that
the core lays text out with, so every front end breaks lines exactly alike.

usage: fontmetrics.py MANIFEST OUT.json
"""
import json
import sys

import logging

from fontTools.ttLib import TTFont

logging.disable(logging.WARNING)

CHARS = range(0x20, 0x7F)


def metrics(source, size):
    font = TTFont(source, lazy=True)
    upem = font["head"].unitsPerEm
    hhea = font["hhea"]
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    scale = size / upem
    adv = {}
    for c in CHARS:
        glyph = cmap.get(c)
        if glyph is not None:
            adv[str(c)] = round(hmtx[glyph][0] * scale, 4)
    return {
        "size": size,
        "ascent": round(hhea.ascent * scale, 4),
        "descent": round(-hhea.descent * scale, 4),
        "line_height": round((hhea.ascent - hhea.descent + hhea.lineGap) * scale, 4),
        "advances": adv,
    }


def main():
    manifest = json.load(open(sys.argv[1]))
    out = {name: metrics(f["source"], f["size"]) for name, f in sorted(manifest["fonts"].items())}
    with open(sys.argv[2] + ".tmp", "w") as fh:
        json.dump(out, fh, sort_keys=True)
    import os
    os.replace(sys.argv[2] + ".tmp", sys.argv[2])


if __name__ == "__main__":
    main()
