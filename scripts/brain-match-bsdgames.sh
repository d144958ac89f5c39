#!/usr/bin/env bash
# Plays pbrain-gomoku against the gomoku of Debian's bsdgames, 20 games
# unless told otherwise (the options go to scripts/brain-match.py).
# bsdgames is not installed: it ships /usr/games/gomoku, the path this
# project's package installs its graphics edition to. Its package is fetched
# with apt-get download and unpacked under build/bsdgames instead.
#   scripts/brain-match-bsdgames.sh [--games N] [--seed N]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target pbrain-gomoku >/dev/null
unpacked=build/bsdgames
if [ ! -x "$unpacked/usr/games/gomoku" ]; then
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  if ! (cd "$unpacked" && apt-get download bsdgames >/dev/null 2>&1); then
    apt-get update -qq
    (cd "$unpacked" && apt-get download bsdgames >/dev/null)
  fi
  dpkg-deb -x "$unpacked"/bsdgames_*.deb "$unpacked"
fi
exec python3 scripts/brain-match.py --opponent bsdgames --bsd-gomoku "$unpacked/usr/games/gomoku" "$@"
