#!/usr/bin/env bash
# Runs every scenario tests/sim/*.sim through tanyora-sim; each script carries its own
# expectations as #expect lines after its prints (tests/sim/check.py says how they read).
set -u
sim=$1
dir=$(cd "$(dirname "$0")" && pwd)
fail=0; pass=0
for script in "$dir"/*.sim; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .sim)
  if ! /usr/bin/python3 "$dir/check.py" "$sim" "$script"; then
    echo "FAIL $name"; fail=$((fail+1))
  else
    pass=$((pass+1))
  fi
done
echo "sim scenarios: $pass passed, $fail failed"
[ $fail -eq 0 ]
