#!/usr/bin/env bash
# Builds the SDL desktop program and its assets into BUILD (default build/sdl): BUILD/tanyora-sdl and
# BUILD/assets (made by the art build, tools/build-assets, which skips what is up to date).
# usage: platform/sdl/prepare.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/sdl}
if [ ! -x tools/build-assets ]; then
  echo "prepare.sh: tools/build-assets is missing: the SDL build has no sprites, fonts or sounds without it" >&2
  exit 1
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANYORA_SDL=ON -DTANYORA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tanyora-sdl
tools/build-assets "$build/assets"
