#!/usr/bin/python3
"""Makes the site (build/web/site) afresh from the core and the art build (RAW_DIR) and the page's
shell (SHELL_DIR).

The files that change from build to build carry a hash of their content in their names
(core.3f2a9c1d0b4e.wasm), and every reference to them is rewritten, so that a host may cache them
for a year while index.html, sw.js and the web manifest keep their names and are revalidated. The
page's script is ES modules that import each other by relative path: each is named after its
content once its imports name the hashed files, so a change to one renames every module that
imports it, up to the page's own. index.html asks for all of them at once (modulepreload), and the
service worker's cache is named after a hash of every file it caches, so each change ships as a
new cache.

Beside each file that compresses, it writes its gzip (.gz) and Brotli (.br) forms, which hosts
serve as they are (nginx's gzip_static and brotli_static, Caddy's precompressed, the rewrite rules
of deploy/.htaccess, serve.py), at the highest levels, once, rather than at a fast level on every
request. The HOST_FILES (deploy/.htaccess, deploy/_headers) are copied in last: hosts that read
such a file from the site find it there after each build.

usage: stage.py RAW_DIR SHELL_DIR SITE_DIR [HOST_FILE...]
"""
import brotli
import gzip
import hashlib
import json
import os
import posixpath
import re
import shutil
import subprocess
import sys

if len(sys.argv) < 4:
    sys.exit(__doc__.strip().splitlines()[-1])
raw, shell, site, host_files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]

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


def rewrite(rel, names=renamed):
    """Replaces every quoted or bracketed reference to a file renamed in names in a text file."""
    text = read(rel)
    for old, new in sorted(names.items(), key=lambda kv: -len(kv[0])):
        text = re.sub(r'(?<=["\'(/])' + re.escape(old) + r'(?=["\')])', new, text)
    write(rel, text)


def fail(message):
    sys.exit("stage.py: " + message)


# A module's relative imports: import ... from "./x.js", export ... from "./x.js", import "./x.js"
# and import("./x.js"). Static ones stand at the start of a line, as they must stand at the top.
IMPORT = re.compile(r"""(?P<head>^[ \t]*(?:import|export)\b[^;"'`]*?\bfrom\s*|^[ \t]*import\s*|\bimport\(\s*)"""
                    r"""(?P<q>["'])(?P<spec>\.\.?/[^"'\n]*)(?P=q)""", re.M)


def imports(rel):
    """The files a module imports, as paths in the site, in the order it names them, each with
    whether it is a static import (which the module needs before it runs)."""
    out = []
    for m in IMPORT.finditer(read(rel)):
        dep = posixpath.normpath(posixpath.join(posixpath.dirname(rel), m["spec"]))
        if dep not in modules:
            fail(f"{rel} imports {m['spec']}, which is no module of the site")
        out.append((dep, not m["head"].rstrip().endswith("(")))
    return out


def rename_imports(rel):
    """Points each of a module's imports at the hashed name of what it imports."""
    def renamed_spec(m):
        dep = renamed[posixpath.normpath(posixpath.join(posixpath.dirname(rel), m["spec"]))]
        spec = posixpath.relpath(dep, posixpath.dirname(rel) or ".")
        return m["head"] + m["q"] + (spec if spec.startswith("../") else "./" + spec) + m["q"]
    write(rel, IMPORT.sub(renamed_spec, read(rel)))


# Leaves first: what others name.
art = json.loads(read("manifest.json"))
for kind, folder in (("fonts", "fonts"), ("sounds", "sounds")):
    for name in {entry["file"] for entry in art[kind].values()}:
        hashed(f"{folder}/{name}")
    for entry in art[kind].values():
        entry["file"] = os.path.basename(renamed[f"{folder}/{entry['file']}"])
write("manifest.json", json.dumps(art, separators=(",", ":")) + "\n")
packed = os.path.exists(path("sprites/pack.json"))
for rel in ("core.wasm", "content.bin", "sprites/pack-first.json", "sprites/pack.json", "manifest.json", "style.css"):
    if os.path.exists(path(rel)):
        hashed(rel)
assets = dict(renamed)

# Then the modules, each after those it imports; the worker keeps its name.
modules = sorted(rel for rel in (os.path.relpath(os.path.join(root, n), tmp_site).replace(os.sep, "/")
                                 for root, _, names in os.walk(tmp_site) for n in names)
                 if rel.endswith((".js", ".mjs")) and rel != "sw.js")
graph = {rel: imports(rel) for rel in modules}
order, state = [], {}


def visit(rel, trail):
    if state.get(rel) == "done":
        return
    if state.get(rel) == "open":
        cycle = trail[trail.index(rel):] + [rel]
        fail("the page's modules import each other in a cycle: " + " -> ".join(cycle)
             + "; a module's name is the hash of its imports' names, so a cycle has none")
    state[rel] = "open"
    for dep, _ in graph[rel]:
        visit(dep, trail + [rel])
    state[rel] = "done"
    order.append(rel)


for rel in modules:
    visit(rel, [])


def minify(rel):
    """The page's own modules without their comments and with short local names (a third of their
    bytes as sent); a statement still starts its line, so the imports read as above."""
    try:
        out = subprocess.run([ESBUILD, "--minify-syntax", "--minify-identifiers", "--format=esm",
                              "--loader=js", "--log-level=error"],
                             input=read(rel), capture_output=True, text=True, check=False)
    except FileNotFoundError:
        fail(f"{ESBUILD} is not installed (scripts/install-deps web)")
    if out.returncode != 0:
        fail(f"{rel} does not minify: {out.stderr.strip()}")
    write(rel, out.stdout)


# The Emscripten glue comes out of its own optimiser; the page's modules are minified here.
ESBUILD = os.environ.get("ESBUILD", "esbuild")
for rel in order:
    if rel.endswith(".js"):
        minify(rel)
for rel in order:
    rewrite(rel, assets)
    rename_imports(rel)
    hashed(rel)

# The page asks for every module its script needs to start at once, not one import after another:
# a modulepreload link for each that it does not already ask for, where the marker stands. A
# module imported only by import() is left until it is asked for.
MARKER = "<!-- modulepreload: each module the script imports, written in by stage.py -->"
page = read("index.html")
if MARKER not in page:
    fail(f"index.html has no line {MARKER} for the modules' preloads")
entries = re.findall(r'<script type="module" src="([^"]+)"', page)
asked = set(entries) | set(re.findall(r'<link rel="modulepreload" href="([^"]+)"', page))
needed = []


def needs(rel):
    if rel in needed:
        return
    needed.append(rel)
    for dep, static in graph[rel]:
        if static:
            needs(dep)


for rel in entries:
    if rel not in graph:
        fail(f"index.html's script {rel} is no module of the site")
    needs(rel)
links = "".join(f'<link rel="modulepreload" href="{rel}">\n' for rel in needed if rel not in asked)
write("index.html", re.sub(r"^.*" + re.escape(MARKER) + r".*\n", lambda _: links, page, count=1, flags=re.M))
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

# Text-like files only: the pictures and sounds are compressed already. A file gets both forms or
# neither: with one alone, what browsers that take the other get would not say that it varies (a
# host marks that only when it sends a form), and a cache between could keep it for everyone.
COMPRESSIBLE = (".wasm", ".bin", ".mjs", ".js", ".json", ".webmanifest", ".svg", ".ttf", ".css", ".html", ".txt")
site_files = sorted(os.path.relpath(os.path.join(root, n), tmp_site).replace(os.sep, "/")
                    for root, _, names in os.walk(tmp_site) for n in names)
compressed = 0
for rel in site_files:
    if not rel.endswith(COMPRESSIBLE):
        continue
    with open(path(rel), "rb") as f:
        data = f.read()
    forms = {".gz": gzip.compress(data, 9, mtime=0), ".br": brotli.compress(data, quality=11)}
    if all(len(form) < len(data) for form in forms.values()):
        for suffix, form in forms.items():
            with open(path(rel + suffix), "wb") as f:
                f.write(form)
        compressed += 1

# A _headers file gets a rule for each file named after its content where it stands: a folder
# that holds nothing else is one rule (a host reads a limited number of them).
HASHED = re.compile(r"\.[0-9a-f]{16}\.[A-Za-z0-9]+$")
HEADERS_MARKER = "# files named after their content: written in by each build"
by_folder = {}
for rel in site_files:
    by_folder.setdefault(posixpath.dirname(rel), []).append(rel)
immutable = []
for folder, rels in sorted(by_folder.items()):
    hashed_rels = [r for r in rels if HASHED.search(r)]
    if folder and len(hashed_rels) == len(rels):
        immutable.append(f"/{folder}/*")
    else:
        immutable += [f"/{r}" for r in hashed_rels]
rules = "".join(f"{p}\n  Cache-Control: public, max-age=31536000, immutable\n" for p in immutable)

for src in host_files:
    name = os.path.basename(src)
    if os.path.exists(path(name)):
        fail(f"{src} would replace the site's own {name}")
    with open(src, encoding="utf-8") as f:
        text = f.read()
    if name == "_headers":
        if HEADERS_MARKER not in text:
            fail(f"{src} has no line {HEADERS_MARKER} for the rules of the hashed files")
        text = text.replace(HEADERS_MARKER + "\n", HEADERS_MARKER + "\n" + rules)
    write(name, text)

old_site = site + ".old"
shutil.rmtree(old_site, ignore_errors=True)
if os.path.exists(site):
    os.replace(site, old_site)
os.replace(tmp_site, site)
shutil.rmtree(old_site, ignore_errors=True)
print(f"site: {len(files)} files ({compressed} with compressed forms beside them), cache tanyora-{version}")
