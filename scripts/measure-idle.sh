#!/usr/bin/env bash
# What gomoku costs while it waits for the player, and how long it takes to
# show its first full picture, on a private Xvfb display (with a small window
# manager, whose own share is not counted):
#   scripts/measure-idle.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR holds gomoku and its test tools (build/default by default). For
# each waiting state (the main loop with its blinking bar, the boss screen,
# the "New game? (Y/n)" prompt, the credits' two seconds) it prints the CPU
# time of gomoku and of the X server over SECONDS (10 by default; the credits
# over five runs of their two seconds), read from /proc/PID/schedstat, in
# percent of one core, and how often gomoku woke up (its context switches,
# from /proc/PID/status). Then the time from starting gomoku to its first
# full picture: the median of five starts, the window polled with xwd.
set -euo pipefail

build_dir=${1:-build/default}
seconds=${2:-10}
gomoku=$build_dir/gomoku
picture_tool=$build_dir/graphic/tests/picture_tool
headless_start_picture=$build_dir/graphic/tests/headless_start_picture
for program in "$gomoku" "$picture_tool" "$headless_start_picture"; do
  [ -x "$program" ] || { echo "measure-idle: $program is missing; build first" >&2; exit 1; }
done

# shellcheck source=SCRIPTDIR/private-display.sh
source "$(dirname "$0")/private-display.sh"
require_tools Xvfb xdotool xwd matchbox-window-manager
# Scale 1: the smallest window, the cheapest screenshot while polling.
start_private_display 800x600
start_window_manager
"$headless_start_picture" "$work/start.ppm"

# CPU nanoseconds and context switches of a process so far.
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
switches() { awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/status"; }
now_ns() { date +%s%N; }

gomoku_pid='' window=''
start_gomoku() {
  "$gomoku" </dev/null >"$work/gomoku.out" 2>"$work/gomoku.err" &
  gomoku_pid=$!
  pids+=("$gomoku_pid")
}
# Polls the window until it shows the start picture (the blinking bar aside).
wait_for_start_picture() {
  local deadline=$((SECONDS + 20))
  until window=$(xdotool search --pid "$gomoku_pid" 2>/dev/null | tail -n1) && [ -n "$window" ] &&
        xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null &&
        "$picture_tool" compare "$work/shot.xwd" "$work/start.ppm" 179 177 186 188 >/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "measure-idle: gomoku showed no start picture: $(cat "$work/gomoku.err")" >&2
      exit 1
    fi
    sleep 0.01
  done
}
end_gomoku() {
  kill "$gomoku_pid" 2>/dev/null || true
  wait "$gomoku_pid" 2>/dev/null || true
  forget_process "$gomoku_pid"
}
press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$@"
}

# Adds one stretch of waiting to the totals of a state.
total_ns=0 total_gomoku_ns=0 total_xvfb_ns=0 total_switches=0
measure_for() {
  local g0 x0 s0 t0
  g0=$(cpu_ns "$gomoku_pid") x0=$(cpu_ns "$xvfb") s0=$(switches "$gomoku_pid") t0=$(now_ns)
  sleep "$1"
  total_gomoku_ns=$((total_gomoku_ns + $(cpu_ns "$gomoku_pid") - g0))
  total_xvfb_ns=$((total_xvfb_ns + $(cpu_ns "$xvfb") - x0))
  total_switches=$((total_switches + $(switches "$gomoku_pid") - s0))
  total_ns=$((total_ns + $(now_ns) - t0))
}
report() {
  awk -v what="$1" -v t="$total_ns" -v g="$total_gomoku_ns" -v x="$total_xvfb_ns" -v s="$total_switches" 'BEGIN {
    printf "%-26s gomoku %.3f %%  X server %.3f %%  together %.3f %% of a core over %.1f s; gomoku woke %.1f times a second\n",
           what, 100 * g / t, 100 * x / t, 100 * (g + x) / t, t / 1e9, s / (t / 1e9) }'
  total_ns=0 total_gomoku_ns=0 total_xvfb_ns=0 total_switches=0
}
settle() { sleep 1; }

start_gomoku
wait_for_start_picture
settle
measure_for "$seconds"
report "main loop, bar blinking"

press b
settle
measure_for "$seconds"
report "boss screen"
press Return

press a
settle
measure_for "$seconds"
report "New game? (Y/n) prompt"
end_gomoku

# The credits stand for two seconds, then gomoku ends: five runs, each
# measured from just after Q to just before the two seconds are up.
for _ in 1 2 3 4 5; do
  start_gomoku
  wait_for_start_picture
  settle
  press q
  sleep 0.1
  measure_for 1.8
  end_gomoku
done
report "credits (5 x 1.8 s)"

startup_ms=()
for _ in 1 2 3 4 5; do
  started=$(now_ns)
  start_gomoku
  wait_for_start_picture
  startup_ms+=($((($(now_ns) - started) / 1000000)))
  end_gomoku
done
median=$(printf '%s\n' "${startup_ms[@]}" | sort -n | sed -n 3p)
echo "start to first full picture: median $median ms of ${startup_ms[*]} ms (polled with xwd every 10 ms)"
