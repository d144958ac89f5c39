#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game:
#   ./run.sh               gomoku when a display is available, else gomoku-text
#   ./run.sh gomoku        the graphics edition
#   ./run.sh gomoku-text   the text edition
#   ./run.sh web           both editions as pages, served on 127.0.0.1 (PORT, default 8000)
set -euo pipefail
cd "$(dirname "$0")"

# Quiet when it works; the whole log when it does not.
build_quietly() { # what, then the commands as one string
  mkdir -p build
  local log=build/run.log
  echo "Building $1 ..." >&2
  if ! bash -c "$2" >"$log" 2>&1; then
    cat "$log" >&2
    echo "The build failed; its log is in $log." >&2
    exit 1
  fi
}

if [ "${1:-}" = web ]; then
  scripts/install-deps.sh web
  build_quietly "the page folder" "cmake --preset web && cmake --build --preset web -j $(nproc)"
  port=${PORT:-8000}
  # The server's own message for a taken port is a traceback.
  if ! python3 -c 'import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError:
    sys.exit(1)' "$port" 2>/dev/null; then
    echo "Port $port on 127.0.0.1 is taken or cannot be used: choose another with PORT=..., for instance PORT=8080 ./run.sh web" >&2
    exit 1
  fi
  echo "Serving build/web/site: open http://127.0.0.1:$port/ (Ctrl-C stops the server)" >&2
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi

program=${1:-}
if [ -z "$program" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then program=gomoku; else program=gomoku-text; fi
fi
case "$program" in
  gomoku|gomoku-text) ;;
  *) echo "usage: ./run.sh [gomoku|gomoku-text|web]" >&2; exit 2 ;;
esac

scripts/install-deps.sh build
build_quietly "$program" "cmake --preset default && cmake --build --preset default -j $(nproc)"

binary=build/default/$program
if [ ! -x "$binary" ]; then
  echo "The build did not make $binary; see build/run.log." >&2
  exit 1
fi
exec "$binary"
