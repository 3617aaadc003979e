#!/usr/bin/env bash
# Broken content fails the build: a build of its own whose content folder holds the shipped tables,
# first with a variant the keyboard cannot type (a content rule), then with a variant that is a
# number (the parsers' refusal), and last as shipped, which builds.
# usage: tests/build/content_gate.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/content"
cp "$root"/content/*.json "$work/content/"

# edit EXPR: applies a Python expression to q, the parsed questions.json, and writes it back.
edit() {
  cp "$root/content/questions.json" "$work/content/questions.json"
  /usr/bin/python3 - "$work/content/questions.json" "$1" <<'PY'
import json, sys
path, expr = sys.argv[1], sys.argv[2]
q = json.load(open(path, encoding="utf-8"))
exec(expr)
json.dump(q, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
}

build() {
  cmake --build "$work/build" -j "$jobs" --target tanyora_content_checked >"$work/out" 2>&1
}

cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug -DTANYORA_TESTS=OFF \
  -DTANYORA_CONTENT_DIR="$work/content" >/dev/null

fail=0
expect_refused() {  # MESSAGE
  if build; then
    echo "content gate: the build passed content it should refuse ($1)"; fail=1
  elif ! grep -qF -- "$1" "$work/out"; then
    echo "content gate: the build failed without saying: $1"; cat "$work/out"; fail=1
  fi
}

edit 'q[0]["rows"][0]["variants"].append("nasi")'
expect_refused 'content/questions.json: level 1: rows[0].variants[4]: "nasi": must be 1..4 A-Z words'
edit 'q[2]["rows"][1]["variants"][0] = 7'
expect_refused 'content/questions.json: level 3: rows[1].variants[0]: expected a string, found number'
edit 'pass'
build || { echo "content gate: the shipped content did not build"; cat "$work/out"; fail=1; }
[ $fail -eq 0 ] && echo "content gate: ok"
exit $fail
