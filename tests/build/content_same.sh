#!/usr/bin/env bash
# Every build compiles in the same content: the tables the content build made in the native build
# and in the web build (by its WebAssembly build under node), and the blob of records compiled of them, are
# the same byte for byte.
# usage: tests/build/content_same.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
fail=0
for t in questions.json hints.json bonus.json messages.json content.bin; do
  if ! cmp -s "$1/gen/content/$t" "$2/gen/content/$t"; then
    echo "content: $t differs between $1 and $2"; fail=1
  fi
done
[ $fail -eq 0 ] && echo "content: the native and web builds compile in the same tables"
exit $fail
