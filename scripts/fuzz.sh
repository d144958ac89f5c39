#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer) and runs each fuzz target for a
# bounded time, all at once, one process each; prints per target the
# executions, executions per second, coverage (cov and ft), the corpus size
# and the longest input; exits non-zero if either finds a crash, a hang (a
# run over 10 s) or a failed check. The keys target is the text edition's
# terminal key decoder on raw bytes; its seeds and dictionary are written by hand.
#   scripts/fuzz.sh [SECONDS]   seconds per target, default 60; 600 is the long run
# Each run starts from the seed corpus in fuzz/corpus/<target> (whole games,
# written by the fuzz_seeds build target) and the reproducers in
# fuzz/crashes/<target>, with the keys of fuzz/dictionaries/<target>.dict;
# what it learns goes to a scratch directory, what it finds to
# build/fuzz/findings/<target>/.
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

# Whole games run to some hundreds of bytes; room for several in one input.
max_len=8192
targets=(text gomoku keys)
pids=()
for target in "${targets[@]}"; do
  findings=build/fuzz/findings/$target
  mkdir -p "$scratch/$target" "$findings"
  inputs=("$scratch/$target" "fuzz/corpus/$target")
  [ -d "fuzz/crashes/$target" ] && inputs+=("fuzz/crashes/$target")
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -dict="fuzz/dictionaries/$target.dict" \
    -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}" \
    >"$scratch/$target.log" 2>&1 &
  pids+=($!)
done

# The size in bytes of the longest file in the directories.
longest() { find "$@" -type f -printf '%s\n' | sort -n | tail -n 1; }

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$scratch/$target.log
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    # The last status line: "#N DONE cov: C ft: F corp: UNITS/SIZE lim: ...".
    status=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
    corpus=$(sed -n 's/.* corp: \([0-9]*\)\/\([0-9]*[a-zA-Z]*\).*/\1 inputs, \2/p' <<<"$status")
    learned=$(longest "$scratch/$target")
    echo "fuzz_$target: no fault in ${seconds} s: $runs executions, $rate exec/s, cov $cov, ft $ft," \
      "corpus $corpus, longest input $(longest "$scratch/$target" "fuzz/corpus/$target") bytes" \
      "(longest it added ${learned:-0} bytes)"
  else
    failed=1
    cp "$log" "build/fuzz/findings/$target.log"
    echo "fuzz_$target: FAILED; log in build/fuzz/findings/$target.log, the input that failed:" >&2
    ls build/fuzz/findings/"$target"/ >&2
    grep -E 'fuzz check failed|ERROR: |SUMMARY: ' "$log" | head -5 >&2 || true
  fi
done
exit "$failed"
