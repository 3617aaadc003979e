#!/usr/bin/env bash
# The layer check on a small tree of its own: it passes a clean tree and names each include that
# reaches up or across, and a layer file that lists a folder above its place.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{cmake,low,mid,top}
printf 'low:\nmid: low\ntop: low mid\n' >"$tree/cmake/layers.txt"
printf '#include "low/a.h"\n' >"$tree/mid/b.h"
printf '#include "mid/b.h"\n#include "low/a.h"\n#include <vector>\n' >"$tree/top/c.cpp"
touch "$tree/low/a.h"
"$check" --root "$tree" >/dev/null || { echo "layers test: a clean tree failed"; exit 1; }

printf '#include "top/c.h"\n' >"$tree/low/a.h"
printf '#include "top/c.h"\n' >>"$tree/mid/b.h"
if out=$("$check" --root "$tree"); then echo "layers test: includes upward passed"; exit 1; fi
grep -q '^low/a.h:1: includes top/c.h' <<<"$out" || { echo "layers test: low/a.h not named: $out"; exit 1; }
grep -q '^mid/b.h:2: includes top/c.h' <<<"$out" || { echo "layers test: mid/b.h not named: $out"; exit 1; }

printf 'low:\nmid: low top\ntop: low mid\n' >"$tree/cmake/layers.txt"
: >"$tree/low/a.h"; printf '#include "low/a.h"\n' >"$tree/mid/b.h"
if out=$("$check" --root "$tree"); then echo "layers test: a cycle in the layer file passed"; exit 1; fi
grep -q 'mid names top, which is not listed above it' <<<"$out" || { echo "layers test: cycle not named: $out"; exit 1; }
echo "layers test: ok"
