#!/usr/bin/python3
"""Places every generated sprite on one SVG sheet (for looking at the art as a whole).

usage: contact-sheet.py MANIFEST SPRITEDIR OUT.svg [NAME...]
Render with: rsvg-convert -o sheet.png OUT.svg
"""
import json
import os
import re
import sys


def main():
    manifest, sdir, out = sys.argv[1:4]
    only = set(sys.argv[4:])
    sprites = json.load(open(manifest, encoding="utf-8"))["sprites"]
    width, x, y, row_h, pad = 1100, 10, 10, 0, 10
    parts = []
    k = 0
    for name, sp in sprites.items():
        if only and name not in only:
            continue
        for fr in range(sp["frames"]):
            w, h = sp["width"], sp["height"]
            if x + w > width:
                x, y, row_h = 10, y + row_h + pad + 12, 0
            src = open(os.path.join(sdir, f"{name}_{fr}.svg"), encoding="utf-8").read()
            k += 1
            src = re.sub(r'id="(g\d+)"', rf'id="c{k}\1"', src)
            src = re.sub(r"url\(#(g\d+)\)", rf"url(#c{k}\1)", src)
            src = src.replace(' xmlns="http://www.w3.org/2000/svg"', "")
            src = src.replace("<svg ", f'<svg x="{x}" y="{y + 12}" ', 1)
            parts.append(f'<rect x="{x}" y="{y + 12}" width="{w}" height="{h}" fill="none" stroke="#f0f" stroke-width="0.5"/>')
            parts.append(src)
            parts.append(f'<text x="{x}" y="{y + 9}" font-size="9" font-family="sans-serif">{name}_{fr}</text>')
            x += w + pad
            row_h = max(row_h, h)
    total = y + row_h + pad + 12
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{total}">'
                 f'<rect width="{width}" height="{total}" fill="#ccc"/>{"".join(parts)}</svg>')


if __name__ == "__main__":
    main()
