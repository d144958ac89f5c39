#!/usr/bin/env bash
# Fits the search's evaluation weights again from games of the highest level
# against itself and writes them to engine/evaluation_weights.h, through the
# tool engine/tools/tune_weights.cpp (built here in the default preset).
# Options after the script's name go to the tool (its defaults are those the
# tree's weights were made with); a second round from the new weights plays
# other games, so run it, build, and run it again to refine.
#   scripts/tune-weights.sh [--games N] [--nodes N] [--seed N] [--threads N]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target tune_weights -j 4
build/default/engine/tune_weights --games 3000 --nodes 12000 --seed 3 --threads 6 "$@" --out engine/evaluation_weights.h
