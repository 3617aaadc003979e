#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan throughout) into BUILD and runs each for
# SECONDS: the content loaders from the shipped files, the command reader from the sim scenarios.
# What the fuzzers find new stays in BUILD/corpus, so a later run starts from it; a crash leaves
# its input in BUILD (crash-*), and the run fails.
# usage: tests/fuzz/libfuzzer.sh [SECONDS] [BUILD]    (default 60 s each, build/fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=${2:-$root/build/fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANYORA_TESTS=OFF \
  -DTANYORA_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tanyora-fuzz-content tanyora-fuzz-script >/dev/null

seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/content" "$seeds/script" "$build/corpus/content" "$build/corpus/script"
# The content target's first byte picks the table: 0 questions, 1 hints, 2 bonus, 3 messages,
# 4 the content blob (the built one's beginning: whole, it is longer than an input may be).
i=0
for table in questions hints bonus messages; do
  { printf "\\x0$i"; cat "$root/content/$table.json"; } >"$seeds/content/$table"
  i=$((i + 1))
done
{ printf "\\x04"; head -c 39999 "$build/gen/content/content.bin"; } >"$seeds/content/blob"
cp "$root"/tests/sim/*.sim "$seeds/script/"

status=0
for target in content script; do
  max_len=4096
  [ $target = content ] && max_len=40000  # the largest shipped table whole
  echo "libFuzzer: tanyora-fuzz-$target for $seconds s"
  (cd "$build" && "./tanyora-fuzz-$target" -max_total_time="$seconds" -max_len=$max_len -timeout=30 \
    -print_final_stats=1 "corpus/$target" "$seeds/$target" 2>"$target.log") || status=1
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' "$build/$target.log" || true
  if [ $status -ne 0 ]; then
    tail -60 "$build/$target.log" >&2
    break
  fi
done
exit $status
