#!/usr/bin/env bash
# The same sources built in two folders give the same files: the web site byte for byte (so its
# content hashes, the service worker's cache name and a returning player's download do not depend
# on where it was built) and the native tanyora-sim of a Release build. Each side is a copy of the
# working tree (committed or not, ignored files left out) under a folder of a different length,
# built in a folder of its own.
# usage: tests/build/repro.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_side() {  # NAME
  local src=$work/$1/source-$1 out=$work/$1/build-of-$1
  mkdir -p "$src"
  (cd "$root" && git ls-files -z -co --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$src"
  NODE_PATH=/usr/share/nodejs emcmake cmake -S "$src" -B "$out/web" -DCMAKE_BUILD_TYPE=Release >"$work/$1.log" 2>&1
  NODE_PATH=/usr/share/nodejs cmake --build "$out/web" -j "$jobs" >>"$work/$1.log" 2>&1
  cmake -S "$src" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DTANYORA_TESTS=OFF >>"$work/$1.log" 2>&1
  cmake --build "$out/native" -j "$jobs" --target tanyora-sim >>"$work/$1.log" 2>&1
  ln -s "$out" "$work/$1/out"
}

fail=0
for side in a bbbbbbbbbbbb; do
  build_side $side || { echo "repro: the build in $side failed"; tail -30 "$work/$side.log"; exit 1; }
done
a=$work/a/out b=$work/bbbbbbbbbbbb/out
if ! diff -r "$a/web/site" "$b/web/site" >"$work/diff"; then
  echo "repro: the web site differs between two folders:"; head -20 "$work/diff"; fail=1
fi
if ! cmp -s "$a/native/tanyora-sim" "$b/native/tanyora-sim"; then
  echo "repro: tanyora-sim differs between two folders"; fail=1
fi
files=$(find "$a/web/site" -type f | wc -l)
[ "$files" -gt 10 ] || { echo "repro: only $files files in the site"; fail=1; }
[ $fail -eq 0 ] && echo "repro: ok (the site's $files files and tanyora-sim are the same, byte for byte)"
exit $fail
