#!/usr/bin/env bash
# End-to-end test of the SDL window on a private Xvfb display: the picture
# matches the headless one pixel for pixel after undoing the scale, keys and
# clicks arrive as the program should see them, Alt+Enter reaches nothing,
# the close button ends the program with exit code 0, and a missing display
# is one line on standard error and exit code 1.
#   window_e2e.sh PICTURE_SDL PICTURE_HEADLESS WINDOW_MATCHES_PICTURE
set -euo pipefail

sdl_program=$1
headless_program=$2
compare=$3
title=$(basename "$sdl_program")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# shellcheck source=SCRIPTDIR/../../scripts/private-display.sh
source "$(dirname "$0")/../../scripts/private-display.sh"
require_tools Xvfb xdotool xwd matchbox-window-manager wmctrl
start_private_display 1600x1200

# The report's lines that start with the word; none is no error.
report_lines() { grep "^$1" "$work/report" || true; }
key_count() { report_lines key | wc -l; }
last_flags() { report_lines flags | tail -1 | cut -d' ' -f2; }

# Waits until the program's report has a line matching the pattern.
wait_for_line() {
  local pattern=$1
  for _ in $(seq 100); do
    grep -qE "$pattern" "$work/report" && return 0
    sleep 0.05
  done
  return 1
}

# F9, sent after the keys of a check: the lines before it are theirs, all of
# them, since the window hands the keys over in order.
marker_key=F9 marker_line="key 0 67"
# Sends the keys and then the marker; the key lines they gave, comma-separated.
keys_before_marker() {
  local before
  before=$(key_count)
  xdotool key --window "$window" "$@" "$marker_key"
  for _ in $(seq 200); do
    report_lines key | tail -n +$((before + 1)) | grep -qx "$marker_line" && break
    sleep 0.05
  done
  report_lines key | tail -n +$((before + 1)) | sed "/^$marker_line\$/,\$d" | paste -sd, -
}

# Sends keys and checks the lines the program reports for them, in order.
expect_keys() {
  local what=$1 keys
  read -ra keys <<<"$2"
  shift 2
  local wanted=("$@")
  local got
  got=$(keys_before_marker "${keys[@]}")
  local joined
  joined=$(IFS=,; echo "${wanted[*]}")
  if [ "$got" = "$joined" ]; then pass "$what: $got"; else fail "$what: got '$got', wanted '$joined'"; fi
}

start_program() {
  : >"$work/report"
  "$sdl_program" "${1:-show}" 60 >"$work/report" 2>"$work/stderr" &
  program=$!
  pids+=("$program")
  if ! wait_for_line '^ready'; then
    fail "the program did not start: $(cat "$work/stderr")"
    exit 1
  fi
  window=$(xdotool search --sync --name "^${title}\$" | head -1)
}

shows_reference() { # reference visible_height
  xwd -id "$window" -silent >"$work/shot.xwd" && "$compare" "$work/shot.xwd" "$work/$1" "$2" >"$work/compare.out" 2>&1
}
matches_reference() {
  local what=$1 reference=${2:-reference.ppm} visible_height=${3:-480}
  if shows_reference "$reference" "$visible_height"; then
    pass "$what: $(head -1 "$work/compare.out")"
  else
    fail "$what: $(cat "$work/compare.out")"
  fi
}
# The same once the window has had up to 10 s to show it (a window manager's
# resize, the first picture of a mode).
await_reference() {
  local reference=${2:-reference.ppm} visible_height=${3:-480}
  for _ in $(seq 200); do shows_reference "$reference" "$visible_height" && break; sleep 0.05; done
  matches_reference "$@"
}

"$headless_program" dump "$work/reference.ppm" || { echo "FAIL: no reference picture" >&2; exit 1; }
"$headless_program" dump-text "$work/text-reference.ppm" || { echo "FAIL: no reference text picture" >&2; exit 1; }

# ---- without a window manager: the window at its first size -------------------------------
start_program
matches_reference "the window shows the headless picture"

expect_keys "letters, Enter, Escape-free keys" "a shift+b Return BackSpace Tab ctrl+c space" \
  "key 97" "key 66" "key 13" "key 8" "key 9" "key 3" "key 32"
expect_keys "keys without a character" "Up Down Left Right Home End Prior Next Insert Delete F1 F10" \
  "key 0 72" "key 0 80" "key 0 75" "key 0 77" "key 0 71" "key 0 79" "key 0 73" "key 0 81" \
  "key 0 82" "key 0 83" "key 0 59" "key 0 68"
# xdotool presses Num Lock for a keypad key whenever it thinks the lock is
# off, and the window sees each of those presses, so the lock's state at a
# key is not known beforehand: check that each keypad key arrives as its
# digit while the shift flags report Num Lock on, and as its scan code while
# they report it off.
keypad_forms=""
for triple in KP_8:56:72 KP_2:50:80 KP_4:52:75 KP_6:54:77 KP_7:55:71 KP_9:57:73 KP_1:49:79 KP_3:51:81 \
              KP_0:48:82 KP_Up:56:72 KP_Down:50:80 KP_Home:55:71 KP_Next:51:81; do
  IFS=: read -r name digit scan <<<"$triple"
  got=$(keys_before_marker "$name")
  flags=$(last_flags)
  numlock=$(( ${flags:-0} & 32 ))
  if { [ "$numlock" -ne 0 ] && [ "$got" = "key $digit" ]; } || { [ "$numlock" -eq 0 ] && [ "$got" = "key 0 $scan" ]; }; then
    keypad_forms+="${got#key }/"
  else
    fail "keypad $name with Num Lock flag $numlock: got '$got'"
  fi
done
case "$keypad_forms" in
  *0\ *) case "$keypad_forms" in */[1-9][0-9]/*|[1-9][0-9]/*) pass "keypad keys follow Num Lock: $keypad_forms" ;;
          *) fail "the keypad never gave a digit: $keypad_forms" ;; esac ;;
  *) fail "the keypad never gave a scan code: $keypad_forms" ;;
esac

xdotool key --window "$window" Scroll_Lock
if wait_for_line '^flags ([0-9]+)$' && [ $(( $(last_flags) & 16 )) -eq 16 ]; then
  pass "Scroll Lock shows in the shift flags"
else
  fail "Scroll Lock is not in the shift flags: $(report_lines flags | tail -1)"
fi
xdotool key --window "$window" Scroll_Lock

# At scale 2 with the picture at the window's corner, window point
# (2x + 1, 2y + 1) is screen pixel (x, y).
# A click is reported as its press and its release; the last release is the
# last event of the clicks, so nothing of theirs comes after it.
button_count() { report_lines buttons | wc -l; }
wait_for_buttons() { for _ in $(seq 200); do [ "$(button_count)" -ge "$1" ] && break; sleep 0.05; done; }
xdotool mousemove --window "$window" 201 101 click 1
xdotool mousemove --window "$window" 1279 959 click 3
wait_for_buttons 4
clicks=$(report_lines buttons | paste -sd, -)
if [ "$clicks" = "buttons 1 100 50,buttons 0 100 50,buttons 2 639 479,buttons 0 639 479" ]; then
  pass "clicks land on the pixels aimed at: $clicks"
else
  fail "clicks: got '$clicks'"
fi

expect_keys "Alt+Enter reaches nothing, the next key does" "alt+Return x" "key 120"
xdotool key --window "$window" alt+Return   # and back out of full screen
# The program may end at the press, before the release reaches its window;
# xdotool then leaves the key down, and the server (-noreset) keeps it so.
xdotool key --window "$window" Escape 2>/dev/null || true
status=0
wait "$program" || status=$?
forget_process "$program"
xdotool keyup Escape
if [ "$status" -eq 0 ]; then pass "Escape's EndProgram exits with 0"; else fail "EndProgram exited with $status"; fi

# ---- under a window manager: a maximised, letterboxed window and its close button --------
start_window_manager
start_program
window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}'; }
for _ in $(seq 200); do [ "$(window_size)" = 1600x1200 ] && break; sleep 0.05; done
await_reference "the maximised window letterboxes the picture"
size=$(window_size)
if [ "$size" = "1600x1200" ]; then
  # Scale 2 in 1600 x 1200 puts the picture at (160, 120).
  before=$(button_count)
  xdotool mousemove --window "$window" $((160 + 2 * 320)) $((120 + 2 * 240)) click 1
  wait_for_buttons $((before + 2))
  last=$(report_lines buttons | tail -2 | paste -sd, -)
  if [ "$last" = "buttons 1 320 240,buttons 0 320 240" ]; then
    pass "letterboxed click: $last"
  else
    fail "letterboxed click: '$last'"
  fi
else
  fail "the window manager did not maximise the window: $size"
fi
wmctrl -c "$title"
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
status=0
wait "$program" || status=$?
forget_process "$program"
if [ "$status" -eq 0 ]; then
  pass "the close button ends the program with 0"
else
  fail "close button: exit code $status: $(cat "$work/stderr")"
fi

# The 25 rows of the text screen, letterboxed in the same window.
start_program show-text
await_reference "the text screen shows its 25 rows" text-reference.ppm 400
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
forget_process "$program"

# A program deep in a long wait of interrupt 15h ends at the close button too.
start_program long-wait
sleep 0.3
wmctrl -c "$title"
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
status=0
wait "$program" || status=$?
forget_process "$program"
if [ "$status" -eq 0 ]; then
  pass "the close button ends a long wait with 0"
else
  fail "close during a long wait: exit code $status: $(cat "$work/stderr")"
fi

# ---- the display goes away under a running program: it ends instead of hanging ------------
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display2" 2>/dev/null &
doomed_display=$!
pids+=("$doomed_display")
for _ in $(seq 100); do [ -s "$work/display2" ] && break; sleep 0.05; done
DISPLAY=:$(cat "$work/display2") "$sdl_program" show 60 >"$work/report2" 2>/dev/null &
orphan=$!
pids+=("$orphan")
for _ in $(seq 100); do grep -q '^ready' "$work/report2" && break; sleep 0.05; done
kill "$doomed_display"
for _ in $(seq 100); do kill -0 "$orphan" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$orphan" 2>/dev/null; then
  fail "the program still runs 5 s after its display went away"
else
  status=0
  wait "$orphan" || status=$?
  forget_process "$orphan"
  pass "a lost display ends the program (exit code $status)"
fi

# ---- no display ------------------------------------------------------------------------------
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$sdl_program" show 5 >/dev/null 2>"$work/stderr" || status=$?
lines=$(wc -l <"$work/stderr")
if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ]; then
  pass "no display: exit 1, one line: $(cat "$work/stderr")"
else
  fail "no display: exit $status, $lines lines: $(cat "$work/stderr")"
fi
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$sdl_program" clock-loop 0.2 >/dev/null 2>"$work/stderr" ||
  status=$?
if [ "$status" -eq 0 ]; then
  pass "a driver asked for on purpose is used"
else
  fail "offscreen driver: exit $status: $(cat "$work/stderr")"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all window checks passed"
