#!/usr/bin/env bash
# Measures the CPU a running program uses, in percent of one core.
#   scripts/measure-cpu.sh [--xvfb] SECONDS COMMAND [ARGUMENTS...]
# Starts the command, lets it settle for a second, measures its user and
# system time over SECONDS of wall time, then stops it. With --xvfb the
# command runs on a private Xvfb display (with a small window manager), not
# on the caller's. Prints one line: "cpu <percent> % of a core over <seconds> s".
set -euo pipefail

xvfb=false
if [ "${1:-}" = --xvfb ]; then xvfb=true; shift; fi
if [ $# -lt 2 ]; then
  echo "usage: scripts/measure-cpu.sh [--xvfb] SECONDS COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
seconds=$1
shift
settle=${MEASURE_SETTLE:-1}

work=$(mktemp -d)
pids=()
# Stops the command first and the display last, so the command never
# outlives its display.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

if $xvfb; then
  for tool in Xvfb matchbox-window-manager; do
    command -v "$tool" >/dev/null || { echo "measure-cpu: $tool is missing (scripts/install-deps.sh test)" >&2; exit 1; }
  done
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "measure-cpu: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$work/display")
  unset WAYLAND_DISPLAY
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.3
fi

# User plus system time of a process, in clock ticks (fields 14 and 15 of
# /proc/PID/stat, counted after the command name, which may hold spaces).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

"$@" </dev/null >"$work/stdout" 2>"$work/stderr" &
program=$!
pids+=($program)
sleep "$settle"
kill -0 "$program" 2>/dev/null || { echo "measure-cpu: the command ended early: $(cat "$work/stderr")" >&2; exit 1; }
start_ticks=$(ticks "$program")
start_time=$(date +%s.%N)
sleep "$seconds"
kill -0 "$program" 2>/dev/null || { echo "measure-cpu: the command ended before the measurement did" >&2; exit 1; }
end_ticks=$(ticks "$program")
end_time=$(date +%s.%N)
awk -v t0="$start_ticks" -v t1="$end_ticks" -v s0="$start_time" -v s1="$end_time" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "cpu %.2f %% of a core over %.1f s\n", 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0 }'
