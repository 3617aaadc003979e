#!/usr/bin/env bash
# The SDL build and its save: while another copy holds the data folder's lock, the window says so
# in the game's look, saves nothing and (scripted) exits 2 with one line on stderr; a notice about
# the save (here: a pipe where the save should be) is drawn in the window, not only written to
# stderr.
# usage: tests/sdl/saves.sh [BUILD]   (BUILD holds tanyora-sdl and assets/; default build/sdl)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/sdl}" && pwd)
shots=$root/build/sdl-shots
bin=$build/tanyora-sdl
[ -x "$bin" ] || { echo "saves.sh: no $bin (run platform/sdl/prepare.sh)" >&2; exit 1; }
work=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill $holder 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$shots"

sdl() {  # DATA_DIR FRAMES PICTURE: runs the window for FRAMES frames, saves PICTURE; the exit code
  local status=0
  SDL_AUDIODRIVER=dummy TANYORA_SDL_WINDOW=500x800 TANYORA_SDL_DATA_DIR="$1" TANYORA_SDL_SMOKE_FRAMES="$2" \
    TANYORA_SDL_SCREENSHOT="$3" timeout 60 xvfb-run -a -s "-screen 0 1024x1024x24" "$bin" "$build/assets" \
    >"$work/out" 2>"$work/err" || status=$?
  return $status
}

# Another copy holds the folder: flock(1) stands in for it.
mkdir "$work/busy"
printf '[score]\nhighscore=15\n' >"$work/busy/xyz.ini"
flock "$work/busy" -c "touch '$work/held'; exec sleep 120" &
holder=$!
for _ in $(seq 100); do [ -e "$work/held" ] && break; sleep 0.05; done
[ -e "$work/held" ] || { echo "saves.sh: could not hold the folder's lock" >&2; exit 1; }
status=0
sdl "$work/busy" 10 "$shots/in-use.png" || status=$?
[ $status -eq 2 ] || { echo "saves.sh: a second copy exited with $status, not 2" >&2; cat "$work/err" >&2; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "$work/busy" "$work/err" ||
  { echo "saves.sh: a second copy must say so in one line naming the folder:" >&2; cat "$work/err" >&2; exit 1; }
[ "$(cat "$work/busy/xyz.ini")" = "$(printf '[score]\nhighscore=15')" ] && [ "$(ls "$work/busy")" = xyz.ini ] ||
  { echo "saves.sh: the second copy touched the save folder" >&2; ls -l "$work/busy" >&2; exit 1; }
kill $holder
holder=

# A pipe where the save should be: the notice that progress cannot be read shows in the window.
mkdir "$work/pipe" "$work/plain"
mkfifo "$work/pipe/xyz.ini"
sdl "$work/pipe" 30 "$shots/notice.png" || { echo "saves.sh: tanyora-sdl failed" >&2; cat "$work/err" >&2; exit 1; }
notice=$(/usr/bin/python3 -c 'import re,sys; print(re.search(r"kCannotReadProgress =\s*\"([^\"]*)\"", open(sys.argv[1]).read())[1])' \
  "$root/state/progress.h")
[ "$(cat "$work/err")" = "tanyora-sdl: $notice" ] ||
  { echo "saves.sh: expected the notice '$notice' once, got:" >&2; cat "$work/err" >&2; exit 1; }
[ -p "$work/pipe/xyz.ini" ] || { echo "saves.sh: the pipe was written over" >&2; exit 1; }
sdl "$work/plain" 30 "$shots/no-notice.png" || { echo "saves.sh: tanyora-sdl failed" >&2; cat "$work/err" >&2; exit 1; }

/usr/bin/python3 "$root/tests/sdl/picture.py" 25 "$shots/in-use.png" "$shots/notice.png"
/usr/bin/python3 - "$root/tests/sdl" "$shots" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from picture import read_png
shots = sys.argv[2]
a, b = read_png(shots + "/notice.png")[2], read_png(shots + "/no-notice.png")[2]
rows = [y for y in range(len(a)) if a[y] != b[y]]
# 500x800 window: the game at 1.25, so logical y = pixel y / 1.25 + ... (no bars above or below).
if not rows:
    sys.exit("saves.sh: the notice is not drawn in the window")
top, bottom = rows[0] / 1.25, rows[-1] / 1.25
if top < 340 or bottom > 455:
    sys.exit("saves.sh: the pictures differ beyond the notice's box (logical rows %.0f to %.0f)" % (top, bottom))
PY
echo "sdl saves: ok (pictures in $shots: in-use.png, notice.png)"
