#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game:
#   ./run.sh               gomoku when a display is available, else gomoku-text
#   ./run.sh gomoku        the graphics edition
#   ./run.sh gomoku-text   the text edition
set -euo pipefail
cd "$(dirname "$0")"

program=${1:-}
if [ -z "$program" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then program=gomoku; else program=gomoku-text; fi
fi
case "$program" in
  gomoku|gomoku-text) ;;
  *) echo "usage: ./run.sh [gomoku|gomoku-text]" >&2; exit 2 ;;
esac

scripts/install-deps.sh build
# Quiet when it works; the whole log when it does not.
mkdir -p build
log=build/run.log
echo "Building $program ..." >&2
if ! { cmake --preset default && cmake --build --preset default -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; its log is in $log." >&2
  exit 1
fi

binary=build/default/$program
if [ ! -x "$binary" ]; then
  echo "The build did not make $binary; see $log." >&2
  exit 1
fi
exec "$binary"
