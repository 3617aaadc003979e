#!/usr/bin/env bash
# Serves build/web/site on a free port, runs the browser tests against it, stops the server.
set -euo pipefail
cd "$(dirname "$0")"
site=${TANYORA_SITE:-../../build/web/site}
log=$(mktemp)
/usr/bin/python3 ../../platform/web/serve.py --quiet --host 127.0.0.1 --port 0 "$site" >"$log" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do
  url=$(grep -o 'http://localhost:[0-9]*/' "$log" | head -1 || true)
  [ -n "$url" ] && break
  kill -0 $server 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "browser-test: the server did not start" >&2; exit 1; }
export TANYORA_URL=${url/localhost/127.0.0.1}
node --test --test-concurrency=1 "$@" *.test.js
