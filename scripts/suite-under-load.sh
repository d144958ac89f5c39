#!/usr/bin/env bash
# Runs the whole suite again and again on a machine made busy on purpose,
# and prints each run's wall time and result; exits non-zero if any run
# failed. The suite must pass however loaded the machine is.
#   scripts/suite-under-load.sh [--runs N] [--two-cores] [BUILD_PRESET]
# Default: 10 runs with one busy loop per core beside ctest -j (cores).
# --two-cores: ctest pinned to cores 0 and 1 with -j2 and no busy loops,
# as on a machine with two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10
two_cores=false
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --two-cores) two_cores=true; shift ;;
    *) break ;;
  esac
done
preset=${1:-default}

cores=$(nproc)
loops=()
stop_loops() {
  if [ ${#loops[@]} -gt 0 ]; then
    kill "${loops[@]}" 2>/dev/null || true
    wait "${loops[@]}" 2>/dev/null || true
  fi
}
trap stop_loops EXIT

if ! $two_cores; then
  for _ in $(seq "$cores"); do
    ( while :; do :; done ) &
    loops+=("$!")
  done
  echo "suite-under-load: ${#loops[@]} busy loops (pids ${loops[*]})"
fi

failed=0
for run in $(seq "$runs"); do
  log=$(mktemp)
  started_ms=$(($(date +%s%N) / 1000000))
  if $two_cores; then
    status=0; taskset -c 0,1 ctest --preset "$preset" -j2 >"$log" 2>&1 || status=$?
  else
    status=0; ctest --preset "$preset" -j "$cores" >"$log" 2>&1 || status=$?
  fi
    summary=$(grep -E 'tests passed|tests failed' "$log" | tail -1)
  elapsed_ms=$(($(date +%s%N) / 1000000 - started_ms))
  printf 'run %d: %d.%01d s, %s\n' "$run" $((elapsed_ms / 1000)) $((elapsed_ms % 1000 / 100)) "$summary"
  if [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    grep -E '\(Failed\)|\(Timeout\)|\*\*\*Failed|\*\*\*Timeout' "$log" || true
    cp "$log" "build/suite-under-load-run-$run.log"
  fi
  rm -f "$log"
done
echo "suite-under-load: $failed of $runs runs failed"
[ "$failed" -eq 0 ]
