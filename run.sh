#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game:
#   ./run.sh [OPTION...]              gomoku when a display is available, else gomoku-text, given the options
#   ./run.sh gomoku [OPTION...]       the graphics edition, given the options
#   ./run.sh gomoku-text [OPTION...]  the text edition, given the options
#   ./run.sh web                      both editions as pages, served on 127.0.0.1 (PORT, default 8000)
set -euo pipefail
cd "$(dirname "$0")"
usage="usage: ./run.sh [gomoku|gomoku-text] [OPTION...] | ./run.sh web"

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

# The server's own message for a taken port is a traceback.
say_if_port_taken() {
  if ! python3 -c 'import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError:
    sys.exit(1)' "$1" 2>/dev/null; then
    echo "Port $1 on 127.0.0.1 is taken or cannot be used: choose another with PORT=..., for instance PORT=8080 ./run.sh web" >&2
    exit 1
  fi
}

if [ "${1:-}" = web ]; then
  [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
  port=${PORT:-8000}
  # Said before the build, and again after it, by which time another
  # program may have taken the port.
  if command -v python3 >/dev/null; then say_if_port_taken "$port"; fi
  scripts/install-deps.sh web
  build_quietly "the page folder" "cmake --preset web && cmake --build --preset web -j $(nproc)"
  say_if_port_taken "$port"
  echo "Serving build/web/site: open http://127.0.0.1:$port/ (Ctrl-C stops the server)" >&2
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi

# Options with no edition's name before them are the default edition's.
if [ $# -eq 0 ] || [ "${1#-}" != "$1" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then program=gomoku; else program=gomoku-text; fi
else
  program=$1
  shift
fi
case "$program" in
  gomoku|gomoku-text) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

scripts/install-deps.sh build
build_quietly "$program" "cmake --preset default && cmake --build --preset default -j $(nproc)"

binary=build/default/$program
if [ ! -x "$binary" ]; then
  echo "The build did not make $binary; see build/run.log." >&2
  exit 1
fi
exec "$binary" "$@"
