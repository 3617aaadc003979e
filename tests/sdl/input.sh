#!/usr/bin/env bash
# The SDL build's input around modal things and from a physical keyboard, through the window's own
# event queue: the tap that closes a message box over a button never reaches the button; the house
# interstitial holds the game until its close button (shown after its count) closes it, and a tap
# on the ad's body is no click; a right answer typed on the keyboard, with Enter, uncovers its row.
# usage: tests/sdl/input.sh [BUILD]   (BUILD holds tanyora-sdl and assets/; default build/sdl)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/sdl}" && pwd)
bin=$build/tanyora-sdl
[ -x "$bin" ] || { echo "input.sh: no $bin (run platform/sdl/prepare.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
answer=$(/usr/bin/python3 -c 'import json,sys; print(next(q for q in json.load(open(sys.argv[1])) if q["level"] == 1)["rows"][0]["text"])' "$root/content/questions.json")

# The "Terkunci" box's OK (180, 355) lies over Continue (olv, 180 385, 84 high).
cat >"$work/script" <<SCRIPT
frames 5
level 1
goto rmlevel
frames 30
tap 180 80
frames 2
print state
tap 180 355
frames 10
print state
print log
goto rm1
frames 400
keys $answer
keys enter
frames 100
print state
back
frames 10
print state
tap 180 300
frames 40
print state
tap 326 34
frames 60
print state
tap 326 34
frames 5
print state
SCRIPT
SDL_AUDIODRIVER=dummy TANYORA_SDL_WINDOW=500x800 TANYORA_SDL_DATA_DIR="$work/data" TANYORA_SDL_SCRIPT="$work/script" \
  xvfb-run -a -s "-screen 0 1024x1024x24" "$bin" "$build/assets" >"$work/out" 2>"$work/err" || {
  echo "input.sh: tanyora-sdl failed" >&2; cat "$work/err" >&2; exit 1; }
/usr/bin/python3 - "$work/out" "$answer" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
boxed, after_ok, log, typed, ad_open, ad_tapped, ad_counting, ad_closed = lines
def check(ok, what):
    if not ok:
        sys.exit("input.sh: " + what + ": " + json.dumps(lines))
check(boxed["screen"] == "rmlevel", "the locked group's box is up on the level map")
check(after_ok["screen"] == "rmlevel", "the tap on OK went on to Continue beneath it")
check(not any(e["kind"] in ("move", "dialog") for e in log["events"] if e["frame"] > boxed["frame"]),
      "the tap on OK reached the game")
check(typed["y1"] == 1 and typed["text"] == "", "the answer typed on the keyboard uncovered row 1")
check(ad_tapped["frame"] == ad_open["frame"], "the game ran under the interstitial")
check(ad_counting["frame"] == ad_open["frame"], "the close button closed the ad before its count")
check(ad_tapped["a"] == ad_open["a"], "a tap on the ad's body counted as a click")
check(ad_closed["frame"] > ad_open["frame"], "the close button did not close the ad")
check(ad_closed["frame"] - ad_open["frame"] <= 6, "the paused frames were caught up")
print("sdl input: ok")
PY
