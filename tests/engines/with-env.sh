#!/usr/bin/env bash
# Runs a command with what the browser engines need on a machine without a screen or a sound card:
# an Xvfb display (WebKitGTK's MiniBrowser draws into a window) and a PulseAudio server with a null
# sink (Firefox keeps its AudioContext suspended while it has no sound device). Both are ours, in a
# temporary folder, and stopped by their process ids when the command ends.
# usage: tests/engines/with-env.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "with-env.sh: Xvfb is missing (scripts/install-deps)" >&2; exit 1; }
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "with-env.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
fi

if command -v pulseaudio >/dev/null; then
  mkdir -p "$work/pulse"
  HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disallow-exit --log-target=stderr \
    --load="module-null-sink sink_name=tanyora_null" \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" 2>"$work/pulse.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$work/pulse/native" ] && break; sleep 0.05; done
  [ -S "$work/pulse/native" ] || { cat "$work/pulse.log" >&2; echo "with-env.sh: PulseAudio did not start" >&2; exit 1; }
  export PULSE_SERVER="unix:$work/pulse/native"
fi
# No session bus here: the engines' helpers would try to start one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
