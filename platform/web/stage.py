#!/usr/bin/python3
"""Makes the site (build/web/site) afresh from the core and the art build (RAW_DIR) and the page's
shell (SHELL_DIR).

The files that change from build to build carry a hash of their content in their names
(core.3f2a9c1d0b4e.wasm), and every reference to them is rewritten, so that a host may cache them
for a year while index.html, sw.js and the web manifest keep their names and are revalidated. The
service worker's cache is named after a hash of every file it caches, so each change ships as a
new cache.

usage: stage.py RAW_DIR SHELL_DIR SITE_DIR
"""
import hashlib
import json
import os
import re
import shutil
import sys

raw, shell, site = sys.argv[1], sys.argv[2], sys.argv[3]

# The new site beside the old one, swapped in whole at the end.
tmp_site = site + ".new"
shutil.rmtree(tmp_site, ignore_errors=True)
shutil.copytree(raw, tmp_site, ignore=shutil.ignore_patterns(".*", "*.tmp", "*.stamp"))
for name in sorted(os.listdir(shell)):
    if name != "sw.js":
        shutil.copyfile(os.path.join(shell, name), os.path.join(tmp_site, name))


def path(rel):
    return os.path.join(tmp_site, rel)


def read(rel):
    with open(path(rel), encoding="utf-8") as f:
        return f.read()


def write(rel, text):
    with open(path(rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


renamed = {}  # old relative path -> new


def hashed(rel):
    """Renames the file after a hash of its content; returns the new relative path."""
    with open(path(rel), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:16]
    stem, ext = os.path.splitext(rel)
    new = f"{stem}.{digest}{ext}"
    os.replace(path(rel), path(new))
    renamed[rel] = new
    return new


def rewrite(rel):
    """Replaces every quoted or bracketed reference to a renamed file in a text file."""
    text = read(rel)
    for old, new in sorted(renamed.items(), key=lambda kv: -len(kv[0])):
        text = re.sub(r'(?<=["\'(/])' + re.escape(old) + r'(?=["\')])', new, text)
    write(rel, text)


# Leaves first: what others name.
art = json.loads(read("manifest.json"))
for kind, folder in (("fonts", "fonts"), ("sounds", "sounds")):
    for name in {entry["file"] for entry in art[kind].values()}:
        hashed(f"{folder}/{name}")
    for entry in art[kind].values():
        entry["file"] = os.path.basename(renamed[f"{folder}/{entry['file']}"])
write("manifest.json", json.dumps(art, separators=(",", ":")) + "\n")
packed = os.path.exists(path("sprites/pack.json"))
for rel in ("core.wasm", "sprites/pack-first.json", "sprites/pack.json", "manifest.json", "style.css"):
    if os.path.exists(path(rel)):
        hashed(rel)
# Then what names them, in turn.
rewrite("core.mjs")
hashed("core.mjs")
rewrite("tanyora.js")
hashed("tanyora.js")
rewrite("index.html")

# What the page fetches: when the art build packs the sprites, the single SVGs are never asked for.
files = []
for root, dirs, names in os.walk(tmp_site):
    dirs[:] = [d for d in dirs if not d.startswith(".")]
    for n in names:
        rel = os.path.relpath(os.path.join(root, n), tmp_site).replace(os.sep, "/")
        if rel == "sw.js" or (packed and rel.startswith("sprites/") and rel.endswith(".svg")):
            continue
        files.append(rel)
files.sort()
h = hashlib.sha256()
for rel in files:
    h.update(rel.encode() + b"\0")
    with open(path(rel), "rb") as f:
        h.update(hashlib.sha256(f.read()).digest())
version = h.hexdigest()[:16]

sw = open(os.path.join(shell, "sw.js"), encoding="utf-8").read()
write("sw.js", sw.replace('"@VERSION@"', json.dumps(version)).replace('"@FILES@"', json.dumps(["./"] + files)))

old_site = site + ".old"
shutil.rmtree(old_site, ignore_errors=True)
if os.path.exists(site):
    os.replace(site, old_site)
os.replace(tmp_site, site)
shutil.rmtree(old_site, ignore_errors=True)
print(f"site: {len(files)} files, cache tanyora-{version}")
