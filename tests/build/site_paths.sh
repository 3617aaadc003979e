#!/usr/bin/env bash
# No file of the staged site holds the folder it was built from or the one it was built in: such a
# path would make the content hashes, the service worker's cache name and so every returning
# player's download depend on where it was built (tests/build/repro.sh builds twice and compares).
# usage: tests/build/site_paths.sh SITE SOURCE_DIR BUILD_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SITE SOURCE_DIR BUILD_DIR" >&2; exit 2; }
site=$1
# Each folder as given and with its links resolved.
patterns=()
for d in "$2" "$3"; do patterns+=(-e "$(cd "$d" && pwd)/" -e "$(cd "$d" && pwd -P)/"); done
[ -n "$(find "$site" -name 'core.*.wasm')" ] || { echo "site paths: no core in $site" >&2; exit 1; }
found=$(grep -rlaF "${patterns[@]}" "$site" || true)
if [ -n "$found" ]; then
  echo "site paths: these files name $2 or $3:"
  echo "$found"
  exit 1
fi
echo "site paths: ok"
