#!/usr/bin/env bash
# End-to-end test of the input modules in a real SDL window on a private Xvfb
# display: the bar blinks on the screen, keys arrive translated and
# upper-cased as the main loop asks (Scroll Lock switching the layout),
# clicks come back with the pointer position and their release is waited
# for, and Escape ends the probe with exit code 0.
#   cursor_input_e2e.sh PROBE REFERENCE WINDOW_MATCHES_PICTURE
set -euo pipefail

probe=$1
reference=$2
compare=$3
title=$(basename "$probe")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# shellcheck source=SCRIPTDIR/../../../scripts/private-display.sh
source "$(dirname "$0")/../../../scripts/private-display.sh"
require_tools Xvfb xdotool xwd
start_private_display 1600x1200

"$reference" "$work/background.ppm" "$work/bar.ppm" || { echo "FAIL: no reference pictures" >&2; exit 1; }

"$probe" >"$work/report" 2>"$work/stderr" &
program=$!
pids+=("$program")
for _ in $(seq 100); do grep -q '^ready' "$work/report" && break; sleep 0.05; done
if ! grep -q '^ready' "$work/report"; then
  echo "FAIL: the probe did not start: $(cat "$work/stderr")" >&2
  exit 1
fi
window=$(xdotool search --sync --name "^${title}\$" | head -1)

# Screenshots at random moments of the blink must find both phases.
seen_bar=0 seen_background=0
for _ in $(seq 40); do
  xwd -id "$window" -silent >"$work/shot.xwd"
  "$compare" "$work/shot.xwd" "$work/bar.ppm" >/dev/null 2>&1 && seen_bar=1
  "$compare" "$work/shot.xwd" "$work/background.ppm" >/dev/null 2>&1 && seen_background=1
  [ $seen_bar -eq 1 ] && [ $seen_background -eq 1 ] && break
  sleep 0.037
done
if [ $seen_bar -eq 1 ]; then pass "the bar is painted in one phase"; else fail "no screenshot showed the bar"; fi
if [ $seen_background -eq 1 ]; then
  pass "the background is back in the other"
else
  fail "no screenshot showed the background without the bar"
fi

# Runs the command (keys or clicks) and compares the probe's new lines, joined
# by |, with the wanted ones.
#   expect_lines WHAT WANTED COMMAND [ARGUMENTS...]
expect_lines() {
  local what=$1 wanted=$2
  shift 2
  local before
  before=$(wc -l <"$work/report")
  "$@"
  local got=""
  for _ in $(seq 60); do
    got=$(tail -n +$((before + 1)) "$work/report" | paste -sd'|' -)
    [ "$got" = "$wanted" ] && break
    sleep 0.05
  done
  if [ "$got" = "$wanted" ]; then pass "$what: $got"; else fail "$what: got '$got', wanted '$wanted'"; fi
}

# The pointer rests on pixel (10, 10) while keys are typed.
xdotool mousemove --window "$window" 21 21
sleep 0.3
expect_lines "letters come upper-cased" \
  "input 81 buttons 0 10 10|input 81 buttons 0 10 10|input 53 buttons 0 10 10" \
  xdotool key --window "$window" q shift+q 5
expect_lines "an extended key" "input 0,72 buttons 0 10 10" xdotool key --window "$window" Up
xdotool key --window "$window" Scroll_Lock
sleep 0.3
expect_lines "Scroll Lock on: the Cyrillic layout in code page 866" \
  "input 169 buttons 0 10 10|input 137 buttons 0 10 10|input 34 buttons 0 10 10|input 44 buttons 0 10 10|input 47 buttons 0 10 10" \
  xdotool key --window "$window" q shift+q at asciicircum slash
xdotool key --window "$window" Scroll_Lock
sleep 0.3
expect_lines "Scroll Lock off: the Latin layout again" "input 87 buttons 0 10 10" \
  xdotool key --window "$window" w

# At scale 2 with the picture at the window's corner, window point
# (2x + 1, 2y + 1) is screen pixel (x, y).
expect_lines "a left click and its release" "input - buttons 1 100 50|released 0" \
  xdotool mousemove --window "$window" 201 101 click 1
expect_lines "a right click keeps its place" "input - buttons 2 639 479|released 0" \
  xdotool mousemove --window "$window" 1279 959 click 3

# The probe may end at the press, before the release reaches its window.
xdotool key --window "$window" Escape 2>/dev/null || true
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
status=0
wait "$program" || status=$?
forget_process "$program"
if [ "$status" -eq 0 ]; then pass "Escape ends the probe with 0"; else fail "the probe exited with $status"; fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
