#!/usr/bin/env bash
# Runs cursor_input_cpu in a real SDL window on a private Xvfb display: the
# program first times 100 rejected polls, then waits in CursorInput until a
# key arrives 10 s later. Prints the program's figures and Xvfb's CPU share.
#   graphic/kurs/tests/measure_cpu.sh [build/default]
set -euo pipefail
build=${1:-build/default}
program=$build/graphic/kurs/cursor_input_cpu
wait_s=10
source "$(dirname "$0")/private_display.sh"
require_tools Xvfb xdotool
[ -x "$program" ] || { echo "error: $program is not built" >&2; exit 1; }
start_private_display

"$program" >"$work/out" 2>&1 &
program_pid=$!
pids+=("$program_pid")
until grep -q rejected_poll_pause "$work/out"; do
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/out" >&2; exit 1; }
  sleep 0.1
done
xvfb_before=$(awk '{print $14 + $15}' "/proc/$xvfb/stat")
sleep "$wait_s"
xvfb_after=$(awk '{print $14 + $15}' "/proc/$xvfb/stat")
xdotool key --window "$(xdotool search --name '^cursor_input_cpu$' | head -1)" a
wait "$program_pid"
cat "$work/out"
ticks=$(getconf CLK_TCK)
awk -v d=$((xvfb_after - xvfb_before)) -v t="$ticks" -v s="$wait_s" \
  'BEGIN { printf "xvfb_during_wait cpu_s=%.2f cpu_percent=%.2f\n", d / t, 100 * d / t / s }'
