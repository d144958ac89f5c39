#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer) and runs each fuzz target for a
# bounded time, both at once; exits non-zero if either finds a crash, a hang
# (a run over 10 s) or a failed check.
#   scripts/fuzz.sh [SECONDS]   seconds per target, default 60; 600 is the long run
# Each run starts from the seed corpus in fuzz/corpus/<target> and the
# reproducers in fuzz/crashes/<target>; what it learns goes to a scratch
# directory, what it finds to build/fuzz/findings/<target>/.
# scripts/install-deps.sh fuzz installs clang and its fuzzer runtime.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case $seconds in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
for tool in cmake clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/install-deps.sh fuzz)" >&2; exit 1; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

targets=(text gomoku)
pids=()
for target in "${targets[@]}"; do
  findings=build/fuzz/findings/$target
  mkdir -p "$scratch/$target" "$findings"
  inputs=("$scratch/$target" "fuzz/corpus/$target")
  [ -d "fuzz/crashes/$target" ] && inputs+=("fuzz/crashes/$target")
  build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}" \
    >"$scratch/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/$target.log")
    cov=$(grep -o 'cov: [0-9]*' "$scratch/$target.log" | tail -1)
    echo "fuzz_$target: no fault in $runs runs over ${seconds} s ($rate runs/s, $cov)"
  else
    failed=1
    cp "$scratch/$target.log" "build/fuzz/findings/$target.log"
    echo "fuzz_$target: FAILED; log in build/fuzz/findings/$target.log, the input that failed:" >&2
    ls build/fuzz/findings/"$target"/ >&2
    grep -E 'fuzz check failed|ERROR: |SUMMARY: ' "$scratch/$target.log" | head -5 >&2 || true
  fi
done
exit "$failed"
