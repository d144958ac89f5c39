#!/usr/bin/env bash
# Prints how long the editions' computer takes a move at each level above 0
# on this machine, with the editions' own limits and clock: its answers to
# the classic choice's stones in whole games, and whole autoplay games.
#   scripts/measure-levels.sh [GAMES]   (10 games of each kind a level)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target level_move_times >/dev/null
exec build/default/level/tests/level_move_times "${1:-10}"
