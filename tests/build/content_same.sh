#!/usr/bin/env bash
# Every build embeds the same content: the tables the content build made in the native build and
# in the web build (by its WebAssembly build under node) are the same byte for byte.
# usage: tests/build/content_same.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
fail=0
for t in questions hints bonus messages; do
  if ! cmp -s "$1/gen/content/$t.json" "$2/gen/content/$t.json"; then
    echo "content: $t.json differs between $1 and $2"; fail=1
  fi
done
[ $fail -eq 0 ] && echo "content: the native and web builds embed the same tables"
exit $fail
