#!/usr/bin/env bash
# ./run.sh web on a port that is taken says so in one line, names PORT, and
# exits 1 without a traceback.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
python3 -c 'import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(600)' >"$work/port" &
holder=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
status=0
PORT=$port "$root/run.sh" web >"$work/out" 2>&1 || status=$?
said=$(grep -v '^Building ' "$work/out" || true)
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$said" | wc -l)" -ne 1 ] || ! grep -q "PORT=" <<<"$said" \
    || grep -q Traceback "$work/out"; then
  echo "FAIL: ./run.sh web on taken port $port exited $status and said:" >&2
  cat "$work/out" >&2
  exit 1
fi
echo "ok: $said"
