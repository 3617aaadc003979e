#!/usr/bin/env bash
# Smoke test of the SDL desktop build under Xvfb: the title screen, a tap on Play to the level map,
# a tap on Continue to the play screen, and the back key to the level map behind the house
# interstitial. Each stop is checked by its screen name and by its screenshot, which must not be
# blank, with bare letterbox bars (the window is wider than 9:16 on purpose, and not a whole
# multiple of 360, so scaling and the pointer's way back through it are both exercised).
# usage: tests/sdl/smoke.sh [BUILD]   (BUILD holds tanyora-sdl and assets/; default build/sdl)
# The pictures stay in build/sdl-shots for a look.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/sdl}" && pwd)
shots=$root/build/sdl-shots
bin=$build/tanyora-sdl
[ -x "$bin" ] || { echo "smoke.sh: no $bin (run platform/sdl/prepare.sh)" >&2; exit 1; }
[ -d "$build/assets/sprites" ] || { echo "smoke.sh: no assets in $build/assets (run platform/sdl/prepare.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "smoke.sh: xvfb-run is missing (scripts/install-deps)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"
# tanyora-sim's command language; the taps land on Play (200, 520) and Continue (180, 385).
cat >"$work/script" <<SCRIPT
tap 200 520
frames 30
shot $shots/map.png rmlevel
tap 180 385
frames 45
shot $shots/play.png rm1
back
frames 5
shot $shots/interstitial.png rmlevel
SCRIPT

# 500x800: the 360x640 screen at 1.25, with 25-pixel bars left and right.
status=0
SDL_AUDIODRIVER=dummy TANYORA_SDL_WINDOW=500x800 TANYORA_SDL_DATA_DIR="$work/data" \
  TANYORA_SDL_SMOKE_FRAMES=60 TANYORA_SDL_SCREENSHOT="$shots/title.png" TANYORA_SDL_SCRIPT="$work/script" \
  xvfb-run -a -s "-screen 0 1024x1024x24" "$bin" "$build/assets" >"$work/out" 2>"$work/err" || status=$?
cat "$work/out"
if [ $status -ne 0 ]; then
  echo "smoke.sh: tanyora-sdl exited with $status" >&2
  cat "$work/err" >&2
  exit 1
fi
# Every sprite, font and sound loads: the program says nothing on stderr when all is well.
if [ -s "$work/err" ]; then
  echo "smoke.sh: tanyora-sdl complained:" >&2
  cat "$work/err" >&2
  exit 1
fi
for s in title map play interstitial; do
  grep -q "^shot $shots/$s.png " "$work/out" || { echo "smoke.sh: no $s screenshot" >&2; exit 1; }
done
/usr/bin/python3 "$root/tests/sdl/picture.py" 25 "$shots"/{title,map,play,interstitial}.png
# The progress file was written where the test pointed it, not in the player's own folder.
[ -n "$(ls -A "$work/data")" ] || { echo "smoke.sh: the game saved nothing in TANYORA_SDL_DATA_DIR" >&2; exit 1; }
echo "sdl smoke: ok (pictures in $shots)"
