#!/usr/bin/python3
"""tools/fontmetrics.py on a font of its own whose line gap is not 0 (the shipped fonts all have
none): lines are spaced by ascent + descent + line gap, at the manifest's pixel size."""
import json
import os
import subprocess
import sys
import tempfile

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "fontmetrics.py")


def build_font(path):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder([".notdef", "space", "A"])
    fb.setupCharacterMap({0x20: "space", 0x41: "A"})
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.lineTo((500, 700))
    pen.lineTo((600, 0))
    pen.closePath()
    a = pen.glyph()
    fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph(), "A": a})
    fb.setupHorizontalMetrics({".notdef": (500, 0), "space": (250, 0), "A": (600, 0)})
    fb.setupHorizontalHeader(ascent=800, descent=-200, lineGap=150)
    fb.setupNameTable({"familyName": "Gap", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=150, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(path)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        font = os.path.join(tmp, "gap.ttf")
        build_font(font)
        manifest = os.path.join(tmp, "manifest.json")
        with open(manifest, "w") as fh:
            json.dump({"fonts": {"fGap": {"source": font, "size": 20}}}, fh)
        out = os.path.join(tmp, "metrics.json")
        subprocess.run([sys.executable, TOOL, manifest, out], check=True)
        got = json.load(open(out))["fGap"]
        want = {"ascent": 16, "descent": 4, "line_height": 23, "A": 12, "space": 5}
        seen = {"ascent": got["ascent"], "descent": got["descent"], "line_height": got["line_height"],
                "A": got["advances"]["65"], "space": got["advances"]["32"]}
        if seen != want:
            print("fontmetrics test: got", seen, "want", want)
            return 1
    print("fontmetrics test: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
