#!/usr/bin/python3
"""Copies the web shell into the site folder beside the core and the art build, and names the
service worker's cache after a hash of every file it caches, so each change ships a new cache.

usage: stage.py SHELL_DIR SITE_DIR
"""
import hashlib
import json
import os
import shutil
import sys

shell, site = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(shell)):
    if name != "sw.js":
        shutil.copyfile(os.path.join(shell, name), os.path.join(site, name))

# What the page fetches: when the art build packs the sprites, the single SVGs are never asked for.
packed = os.path.exists(os.path.join(site, "sprites", "pack.json"))
files = []
for root, dirs, names in os.walk(site):
    dirs[:] = [d for d in dirs if not d.startswith(".")]
    for n in names:
        rel = os.path.relpath(os.path.join(root, n), site).replace(os.sep, "/")
        if n.startswith(".") or rel == "sw.js" or n.endswith((".tmp", ".stamp")):
            continue
        if packed and rel.startswith("sprites/") and rel.endswith(".svg"):
            continue
        files.append(rel)
files.sort()
h = hashlib.sha256()
for rel in files:
    h.update(rel.encode() + b"\0")
    with open(os.path.join(site, rel), "rb") as f:
        h.update(hashlib.sha256(f.read()).digest())
version = h.hexdigest()[:16]

with open(os.path.join(shell, "sw.js"), encoding="utf-8") as f:
    sw = f.read()
sw = sw.replace('"@VERSION@"', json.dumps(version)).replace('"@FILES@"', json.dumps(["./"] + files))
tmp = os.path.join(site, "sw.js.tmp")
with open(tmp, "w", encoding="utf-8") as f:
    f.write(sw)
os.replace(tmp, os.path.join(site, "sw.js"))
print(f"site: {len(files)} files, cache tanyora-{version}")
