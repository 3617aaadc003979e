#!/usr/bin/env bash
# Broken content fails the build: a build of its own whose content folder holds the authored
# content, broken one way at a time (a variant the keyboard cannot type, a variant that is a
# number, a concept that does not exist, a lexicon form in lower case, numbers no table can hold),
# each refused with its file, level and field; and last as shipped, which builds.
# usage: tests/build/content_gate.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/content"

restore() { cp "$root"/content/*.json "$work/content/"; }

# edit FILE EXPR: applies a Python expression to d, the parsed content/FILE, and writes it back.
edit() {
  restore
  /usr/bin/python3 - "$work/content/$1" "$2" <<'PY'
import json, sys
path, expr = sys.argv[1], sys.argv[2]
d = json.load(open(path, encoding="utf-8"))
exec(expr)
json.dump(d, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
}

# replace FILE OLD NEW: the first OLD in the text of content/FILE becomes NEW (for numbers JSON
# can write and Python cannot read back).
replace() {
  restore
  /usr/bin/python3 - "$work/content/$1" "$2" "$3" <<'PY'
import sys
path, old, new = sys.argv[1:]
text = open(path, encoding="utf-8").read()
assert old in text, old
open(path, "w", encoding="utf-8").write(text.replace(old, new, 1))
PY
}

build() {
  cmake --build "$work/build" -j "$jobs" --target tanyora_content_checked >"$work/out" 2>&1
}

restore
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

edit questions.json 'd[0]["rows"][0]["variants"] = ["NASI GORENG", "nasi"]'
expect_refused 'content/questions.json: level 1: rows[0].variants[1]: "nasi": must be 1..4 words of A-Z'
edit questions.json 'd[2]["rows"][1]["variants"] = [7]'
expect_refused 'content/questions.json: level 3: rows[1].variants[0]: expected a string, found number'
edit questions.json 'd[1]["rows"][1]["variants"] = ["@NO SUCH THING"]'
expect_refused 'content/questions.json: level 2: rows[1].variants[0]: no concept named NO SUCH THING in content/lexicon.json'
edit lexicon.json 'd["concepts"]["ZZ GATE"] = ["ZZ GATE", "zz"]'
expect_refused 'content/lexicon.json: concept ZZ GATE: forms[1]: "zz": must be 1..4 words of A-Z'
# Numbers beyond what any table holds: a level no double holds, points far beyond an int.
replace questions.json '"level": 1,' '"level": 1e309,'
expect_refused 'content/questions.json: record 0: level: the number 1e309 is beyond any the game can hold'
replace bonus.json '"points": 40' '"points": 1e300'
expect_refused 'content/bonus.json: level 5: questions[0].tiers[0].points: expected a whole number from -1000000 to 1000000, found 1e+300'
restore
build || { echo "content gate: the shipped content did not build"; cat "$work/out"; fail=1; }
[ $fail -eq 0 ] && echo "content gate: ok"
exit $fail
