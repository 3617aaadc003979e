#!/usr/bin/python3
"""Packs the sprite SVGs into two JSON objects {"NAME_FRAME": "<svg ...>"}: pack-first.json holds
the frames the title's first frame draws (the manifest's "first_frame"), which the page waits for;
pack.json holds the rest, fetched once the title shows. Packed, the art comes in two requests and
gzips far better than the single files.

usage: pack-sprites.py MANIFEST SPRITEDIR OUTDIR
"""
import json
import os
import sys


def write(path, pack):
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        json.dump(pack, fh, separators=(",", ":"))
        fh.write("\n")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: pack-sprites.py MANIFEST SPRITEDIR OUTDIR")
    manifest = json.load(open(sys.argv[1], encoding="utf-8"))
    first_keys = set(manifest.get("first_frame", []))
    known = {f"{n}_{fr}" for n, sp in manifest["sprites"].items() for fr in range(sp["frames"])}
    if first_keys - known:
        sys.exit(f"pack-sprites.py: first_frame names frames the manifest lacks: {sorted(first_keys - known)}")
    first, rest = {}, {}
    for name, sp in manifest["sprites"].items():
        for fr in range(sp["frames"]):
            with open(os.path.join(sys.argv[2], f"{name}_{fr}.svg"), encoding="utf-8") as fh:
                key = f"{name}_{fr}"
                (first if key in first_keys else rest)[key] = fh.read().rstrip("\n")
    write(os.path.join(sys.argv[3], "pack-first.json"), first)
    write(os.path.join(sys.argv[3], "pack.json"), rest)


if __name__ == "__main__":
    main()
