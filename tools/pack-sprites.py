#!/usr/bin/python3
"""Packs every sprite SVG into one JSON object {"NAME_FRAME": "<svg ...>"}, so that the web build can
fetch all the art in one request (it gzips far better than the single files).

usage: pack-sprites.py MANIFEST SPRITEDIR OUT.json
"""
import json
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: pack-sprites.py MANIFEST SPRITEDIR OUT.json")
    sprites = json.load(open(sys.argv[1], encoding="utf-8"))["sprites"]
    pack = {}
    for name, sp in sprites.items():
        for fr in range(sp["frames"]):
            with open(os.path.join(sys.argv[2], f"{name}_{fr}.svg"), encoding="utf-8") as fh:
                pack[f"{name}_{fr}"] = fh.read().rstrip("\n")
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as fh:
        json.dump(pack, fh, separators=(",", ":"))
        fh.write("\n")


if __name__ == "__main__":
    main()
