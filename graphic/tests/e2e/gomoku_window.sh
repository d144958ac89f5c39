#!/usr/bin/env bash
# End-to-end test of the real gomoku in a private Xvfb display, driven with
# xdotool and read back with xwd:
#   gomoku_window.sh CASE GOMOKU PICTURE_TOOL HEADLESS_START_PICTURE SHOT_DIR
# CASE is one of: start-picture click keyboard boss autoplay new-game quit
# close-button,
# or measure, which prints the time to the first picture, the CPU used while
# waiting at the main loop for 10 s and the resident memory.
set -euo pipefail

case_name=$1 gomoku=$2 picture_tool=$3 headless_start_picture=$4 shot_dir=$5

# shellcheck source=SCRIPTDIR/../../../scripts/private-display.sh
source "$(dirname "$0")/../../../scripts/private-display.sh"
require_tools Xvfb xdotool xwd matchbox-window-manager wmctrl
gomoku_pid=''

fail() {
  echo "FAIL ($case_name): $*" >&2
  if [ -s "$work/gomoku.err" ]; then echo "gomoku's stderr:" >&2; cat "$work/gomoku.err" >&2; fi
  exit 1
}

# Colours of the standard palette as the window shows them.
black=000000 light_grey=aaaaaa light_green=55ff55 light_cyan=55ffff light_red=ff5555

# Polls a command for up to the given seconds.
within() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

start_private_display 1280x1024
start_window_manager

"$headless_start_picture" "$work/start.ppm"
started_ns=$(date +%s%N)
"$gomoku" </dev/null >"$work/gomoku.out" 2>"$work/gomoku.err" &
gomoku_pid=$!
pids+=("$gomoku_pid")

find_window() { window=$(xdotool search --pid "$gomoku_pid" 2>/dev/null | tail -n1) && [ -n "$window" ]; }
within 10 find_window || fail "no window appeared"

shot() { xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null; }
count() { # colour x1 y1 x2 y2, in the game's pixels
  "$picture_tool" count "$work/shot.xwd" "$@"
}
stones() { "$picture_tool" stones "$work/shot.xwd"; }

# The bar blinks on the centre cell; the rest must match pixel for pixel.
shows_start_picture() {
  shot && "$picture_tool" compare "$work/shot.xwd" "$work/start.ppm" 179 177 186 188 >"$work/compare.out"
}
within 10 shows_start_picture || fail "the start picture differs: $(cat "$work/compare.out" 2>/dev/null)"
first_picture_ns=$(date +%s%N)
read -r scale offset_x offset_y < <(sed -E 's/scale ([0-9]+), offset \(([0-9]+), ([0-9]+)\).*/\1 \2 \3/' "$work/compare.out")
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Presses keys and clicks at game pixels through the X server's own input.
keys() { xdotool key --delay 150 "$@"; }
click_at() { # x y button
  xdotool mousemove --window "$window" $((offset_x + $1 * scale + scale / 2)) $((offset_y + $2 * scale + scale / 2))
  sleep 0.1
  xdotool click "$3"
}

ended_with() { # exit code, within seconds
  within "$2" bash -c "! kill -0 $gomoku_pid 2>/dev/null" || fail "gomoku is still running"
  local status=0
  wait "$gomoku_pid" || status=$?
  forget_process "$gomoku_pid"
  gomoku_pid=''
  [ "$status" -eq "$1" ] || fail "exit code $status, expected $1"
}

has_stone() { shot && stones | grep -Eq "^$1 $2 .*$3"; }
# A ring on one of the eight cells around the centre.
ring_beside_centre() {
  shot && stones | awk -v ring="$light_green" '
    { for (i = 3; i <= NF; ++i) if ($i == ring && $1 >= 9 && $1 <= 11 && $2 >= 9 && $2 <= 11 && !($1 == 10 && $2 == 10)) found = 1 }
    END { exit !found }'
}
screen_black() { shot && [ "$(count $black 0 0 639 479)" -eq 307200 ]; }
prompt_shown() { shot && [ "$(count $light_grey 8 384 127 399)" -gt 0 ]; }
result_shown() { shot && [ "$(count $light_green 8 368 200 383)$(count $light_red 8 368 200 383)" != 00 ]; }
credits_shown() { shot && [ "$(count $light_cyan 160 160 480 207)" -gt 0 ] && [ "$(count $light_grey 0 0 639 479)" -eq 0 ]; }

# The PNG saved from the last screenshot holds its picture, pixel for pixel.
saved_is_shot() {
  "$picture_tool" compare "$work/shot.xwd" "$shot_dir/$1" >"$work/saved.out" ||
    fail "$1 is not the screenshot's picture: $(cat "$work/saved.out")"
}

case "$case_name" in
  start-picture)
    cat "$work/compare.out"
    mkdir -p "$shot_dir"
    "$picture_tool" png "$work/shot.xwd" "$shot_dir/gomoku-start.png"
    saved_is_shot gomoku-start.png
    ;;
  click)
    click_at 182 182 1
    within 10 has_stone 10 10 "$light_cyan" || fail "no cross on the centre cell: $(stones)"
    within 10 ring_beside_centre || fail "no ring beside the centre: $(stones)"
    ;;
  keyboard)
    # Cursor keys, a keypad key with Num Lock off, then Enter: (10, 10) -> (11, 13).
    keys Up Up Right KP_Up Return
    within 10 has_stone 11 13 "$light_cyan" || fail "no cross on (11, 13): $(stones)"
    ;;
  boss)
    keys b
    within 10 screen_black || fail "the boss key left something visible"
    keys space Return
    within 10 shows_start_picture || fail "Enter did not bring the picture back: $(cat "$work/compare.out")"
    ;;
  autoplay)
    keys a
    within 30 prompt_shown || fail "autoplay did not reach the prompt"
    within 5 result_shown || fail "no result message"
    mkdir -p "$shot_dir"
    "$picture_tool" png "$work/shot.xwd" "$shot_dir/gomoku-won.png"
    saved_is_shot gomoku-won.png
    keys n
    ended_with 0 10
    ;;
  new-game)
    keys a
    within 30 prompt_shown || fail "autoplay did not reach the prompt"
    keys y
    # The cursor bar may show on the centre cell; no stone may.
    board_cleared() {
      shot && ! stones | grep -Eq "$light_cyan|$light_green|$light_red" &&
        [ "$(count $light_grey 8 384 127 399)" -eq 0 ]
    }
    within 10 board_cleared || fail "y did not start a new game: $(stones)"
    ;;
  quit)
    keys q
    within 5 credits_shown || fail "no credits screen"
    ended_with 0 10
    ;;
  measure)
    cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$gomoku_pid/stat"; }
    ticks_per_second=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    probe_ns=$(date +%s%N)
    shows_start_picture
    probe_ns=$(( $(date +%s%N) - probe_ns ))
    echo "first picture after $(( (first_picture_ns - started_ns) / 1000000 )) ms, polled by screenshots of $(( probe_ns / 1000000 )) ms each"
    echo "CPU while waiting 10 s: $(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }') % of one core"
    grep -E 'VmRSS|VmHWM' "/proc/$gomoku_pid/status"
    ;;
  close-button)
    wmctrl -i -c "$window"
    ended_with 0 5
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
