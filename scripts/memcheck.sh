#!/usr/bin/env bash
# Runs the unit suite (every test but the end-to-end ones) of the default
# build under valgrind memcheck; exits non-zero on any memory error and on
# any block definitely or indirectly lost.
#   scripts/memcheck.sh
# No suppressions are used. scripts/install-deps.sh memcheck installs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v valgrind >/dev/null || { echo "memcheck: valgrind is missing (scripts/install-deps.sh memcheck)" >&2; exit 1; }

cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"

options="--leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect"
options+=" --error-exitcode=99 --track-origins=yes --num-callers=40"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cd build/default
status=0
ctest -T memcheck -LE e2e -j"$(nproc)" --timeout 900 --output-on-failure \
  --overwrite MemoryCheckCommand="$(command -v valgrind)" \
  --overwrite MemoryCheckCommandOptions="$options" | tee "$log" || status=$?

# ctest lists each kind of defect it found under this heading, one a line.
defects=$(sed -n '/^Memory checking results:/,$p' "$log" | grep -E ' - [0-9]+' || true)
if [ -n "$defects" ]; then
  echo "memcheck: defects found (logs in build/default/Testing/Temporary/MemoryChecker.*.log):" >&2
  echo "$defects" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "memcheck: no memory errors and no leaks"
exit "$status"
