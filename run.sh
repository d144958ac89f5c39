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
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null

binary=build/default/$program
if [ ! -x "$binary" ]; then
  echo "$program is not built yet: its front end has not been written." >&2
  exit 1
fi
exec "$binary"
