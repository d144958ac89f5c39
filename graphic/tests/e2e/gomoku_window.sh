#!/usr/bin/env bash
# End-to-end test of the real gomoku in a private Xvfb display, driven with
# xdotool and read back with xwd:
#   gomoku_window.sh CASE GOMOKU PICTURE_TOOL HEADLESS_START_PICTURE SHOT_DIR [SGF_REPLAY]
# CASE is one of: start-picture click keyboard boss autoplay new-game quit
# close-button window-destroyed display-lost icon boss-click autoplay-click fast-click layout-fr layout-ru depth-8
# depth-16 depth-30 grey-screen grey-visual fullscreen fullscreen-no-wm
# small-screen fractional fractional-depth-16 fractional-depth-8 level
# record record-unwritable record-full record-full-sigterm record-sigterm record-sighup (these with SGF_REPLAY),
# or measure, which prints the time to the first picture, the CPU used while
# waiting at the main loop for 10 s and the resident memory.
set -euo pipefail

case_name=$1 gomoku=$2 picture_tool=$3 headless_start_picture=$4 shot_dir=$5 sgf_replay=${6:-}

# shellcheck source=SCRIPTDIR/../../../scripts/private-display.sh
source "$(dirname "$0")/../../../scripts/private-display.sh"
# shellcheck source=SCRIPTDIR/../../../record/tests/handed_over_check.sh
source "$(dirname "$0")/../../../record/tests/handed_over_check.sh"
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

# Most cases run on a 24-bit 1280 x 1024 screen with a window manager.
screen_size=1280x1024 depth=24 window_manager=true layout='' xvfb_options=()
case "$case_name" in
  # An 8-bit screen whose own visual is fixed grey: a colour map of the
  # window's own shows the colours, installed by the window itself.
  grey-screen) depth=8 window_manager=false xvfb_options=(-cc 0) ;;
  grey-visual) depth=8 ;;
  depth-*) depth=${case_name#depth-} ;;
  fullscreen-no-wm) window_manager=false ;;
  small-screen) screen_size=320x240 window_manager=false ;;
  # Maximised where scale 2 does not fit: the picture fills the height.
  fractional) screen_size=1272x1000 ;;
  fractional-depth-*) screen_size=1272x1000 depth=${case_name#fractional-depth-} ;;
  layout-*) layout=${case_name#layout-} ;;
esac
# A 16-bit display holds 5 bits of red and blue, 6 of green.
if [ "$depth" = 16 ]; then light_grey=adaaad light_green=52ff52 light_cyan=52ffff light_red=ff5252; fi
start_private_display "$screen_size" "$depth" "${xvfb_options[@]}"
if $window_manager; then start_window_manager; fi

# A visual that cannot show colours, asked for on purpose: one line, exit 1.
if [ "$case_name" = grey-visual ]; then
  require_tools xdpyinfo
  grey=$(xdpyinfo | awk '/visual id:/ { id = $3 } /class: +StaticGray/ { print id; exit }')
  [ -n "$grey" ] || fail "the display has no fixed grey visual"
  status=0
  SDL_VIDEO_X11_WINDOW_VISUALID=$grey "$gomoku" </dev/null >/dev/null 2>"$work/gomoku.err" || status=$?
  lines=$(wc -l <"$work/gomoku.err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ]; then fail "exit code $status and $lines lines on stderr"; fi
  echo "PASS ($case_name): $(cat "$work/gomoku.err")"
  exit 0
fi
# A record file that cannot be opened: one line naming it and why, exit 2,
# and no window.
if [ "$case_name" = record-unwritable ]; then
  status=0
  "$gomoku" --record "$work/no such folder/games.sgf" </dev/null >/dev/null 2>"$work/gomoku.err" || status=$?
  [ "$status" -eq 2 ] || fail "exit code $status, expected 2"
  expected="gomoku: cannot open the record file \"$work/no such folder/games.sgf\" for appending: No such file or directory"
  [ "$(cat "$work/gomoku.err")" = "$expected" ] || fail "standard error is '$(cat "$work/gomoku.err")'"
  # Its window would still stand, unmapped at the least, had one been made.
  if xdotool search --name gomoku >/dev/null 2>&1; then fail "a window was opened"; fi
  refusal=$(cat "$work/gomoku.err")
  # A program that cannot start leaves no file it made, and keeps one that
  # was there.
  for kept in no yes; do
    rm -f "$work/games.sgf"
    if [ "$kept" = yes ]; then : >"$work/games.sgf"; fi
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$gomoku" --record "$work/games.sgf" </dev/null >/dev/null \
      2>"$work/gomoku.err" || status=$?
    [ "$status" -eq 1 ] || fail "exit code $status without a display, expected 1"
    [ "$(wc -l <"$work/gomoku.err")" -eq 1 ] || fail "not one line on standard error"
    case "$kept:$([ -e "$work/games.sgf" ] && echo there || echo gone)" in
      no:there) fail "the record file made by a program that could not start was left behind" ;;
      yes:gone) fail "the record file that was there was removed" ;;
    esac
  done
  echo "PASS ($case_name): $refusal"
  exit 0
fi
gomoku_arguments=()
record="$work/games.sgf"
if [ "${case_name%%-*}" = record ]; then
  [ -x "$sgf_replay" ] || fail "the record cases need the path of sgf_replay"
  printf '(;FF[4]GM[4]SZ[19]C[kept])\n' >"$record"
  gomoku_arguments=(--record "$record")
  if [ "${case_name#record-full}" != "$case_name" ]; then gomoku_arguments=(--record /dev/full); fi
fi
# The highest level, as --help names it; one past it is refused in one
# line before a window opens.
if [ "$case_name" = level ]; then
  [ -x "$sgf_replay" ] || fail "the level case needs the path of sgf_replay"
  highest=$("$gomoku" --help | sed -n 's/^ *--level N .* to \([0-9][0-9]*\) (strongest)$/\1/p')
  [ -n "$highest" ] || fail "--help names no highest level: $("$gomoku" --help)"
  status=0
  "$gomoku" --level $((highest + 1)) </dev/null >/dev/null 2>"$work/gomoku.err" || status=$?
  [ "$status" -eq 2 ] || fail "--level $((highest + 1)): exit code $status, expected 2"
  expected="gomoku: --level wants a whole number from 0 to $highest, not '$((highest + 1))' (see gomoku --help)"
  [ "$(cat "$work/gomoku.err")" = "$expected" ] || fail "standard error is '$(cat "$work/gomoku.err")'"
  if xdotool search --name gomoku >/dev/null 2>&1; then fail "a window was opened"; fi
  gomoku_arguments=(--level "$highest" --record "$record")
fi
# Take back and the hint, played with --record; the computer's first stone.
case "$case_name" in
  take-back)
    [ -x "$sgf_replay" ] || fail "the take-back case needs the path of sgf_replay"
    gomoku_arguments=(--record "$record")
    ;;
  computer-first) gomoku_arguments=(--computer-first) ;;
esac
if [ -n "$layout" ]; then
  require_tools setxkbmap
  setxkbmap "$layout"
  # Without -noreset the server forgets the layout when its last client goes.
  setxkbmap -query | grep -Eq "^layout: +$layout\$" || fail "the keyboard layout $layout did not take: $(setxkbmap -query)"
fi

"$headless_start_picture" "$work/start.ppm"
started_ns=$(date +%s%N)
"$gomoku" "${gomoku_arguments[@]}" </dev/null >"$work/gomoku.out" 2>"$work/gomoku.err" &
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
# A screen smaller than the picture: the screen shows it whole, shrunk.
if [ "$case_name" = small-screen ]; then
  shows_start_picture() {
    xwd -silent -root -out "$work/shot.xwd" 2>/dev/null &&
      "$picture_tool" compare-shrunk "$work/shot.xwd" "$work/start.ppm" 179 177 186 188 >"$work/compare.out"
  }
fi
# At a fractional scale every grid line shows the same light; on a display
# that shows no blends, the nearest pixel: the picture comes back exactly.
case "$case_name" in
  fractional)
    shows_start_picture() { shot && "$picture_tool" fractional "$work/shot.xwd" even >"$work/compare.out"; } ;;
  fractional-depth-*)
    shows_start_picture() {
      shot && "$picture_tool" fractional "$work/shot.xwd" nearest >"$work/compare.out" &&
        "$picture_tool" compare "$work/shot.xwd" "$work/start.ppm" 179 177 186 188 >>"$work/compare.out"
    } ;;
  computer-first)
    # The computer's cross stands on the centre cell, under the bar.
    shows_start_picture() { shot && "$picture_tool" compare "$work/shot.xwd" "$work/start.ppm" 175 175 189 189 >"$work/compare.out"; } ;;
esac
within 10 shows_start_picture || fail "the start picture differs: $(cat "$work/compare.out" 2>/dev/null)"
first_picture_ns=$(date +%s%N)
scale=1 offset_x=0 offset_y=0 picture_width=640
case "$case_name" in
  small-screen) ;;
  fractional*)
    read -r picture_width offset_x offset_y < <(sed -nE 's/^picture ([0-9]+) x [0-9]+ at \(([0-9]+), ([0-9]+)\).*/\1 \2 \3/p' "$work/compare.out")
    scale=$((picture_width / 640)) ;;
  *)
    read -r scale offset_x offset_y < <(sed -E 's/scale ([0-9]+), offset \(([0-9]+), ([0-9]+)\).*/\1 \2 \3/' "$work/compare.out")
    picture_width=$((640 * scale)) ;;
esac
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Presses keys and clicks at game pixels through the X server's own input.
keys() { xdotool key --delay 150 "$@"; }
window_point() { # game pixel and offset: the window pixel at the game pixel's centre
  awk -v at="$1" -v offset="$2" -v width="$picture_width" 'BEGIN { printf "%d", offset + (at + 0.5) * width / 640 }'
}
click_at() { # x y button
  xdotool mousemove --window "$window" "$(window_point "$1" "$offset_x")" "$(window_point "$2" "$offset_y")"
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

# Runs the command while gomoku is stopped, so that everything it types or
# clicks reaches gomoku at once, as to a program busy at the time.
while_stopped() {
  kill -STOP "$gomoku_pid"
  "$@"
  sleep 0.2
  kill -CONT "$gomoku_pid"
}
root_shot() { xwd -silent -root -out "$work/shot.xwd" 2>/dev/null; }
# The whole screen shows the start picture, scaled and letterboxed.
screen_shows_start_picture() {
  root_shot && "$picture_tool" compare "$work/shot.xwd" "$work/start.ppm" 179 177 186 188 >"$work/compare.out"
}
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

has_stone() { shot && stones | grep -Eq "^$1 $2 .*$3"; }
# A ring on one of the eight cells around a cell (column, row).
ring_beside() {
  shot && stones | awk -v ring="$light_green" -v c="$1" -v r="$2" '
    { for (i = 3; i <= NF; ++i) if ($i == ring && $1 >= c - 1 && $1 <= c + 1 && $2 >= r - 1 && $2 <= r + 1 && !($1 == c && $2 == r)) found = 1 }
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
    # Off the centre and off the diagonal, so that a flipped row or column,
    # or the two swapped, puts the cross elsewhere: column 14, row 5.
    click_at 246 262 1
    within 10 has_stone 14 5 "$light_cyan" || fail "no cross on column 14, row 5: $(stones)"
    within 10 ring_beside 14 5 || fail "no ring beside the cross: $(stones)"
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
  record)
    # After what the file holds: an autoplay game, one handed to autoplay
    # after the first two stones, then one left unfinished by q; sgf_replay
    # plays each back through the engine.
    keys a
    within 30 prompt_shown || fail "autoplay did not reach the prompt"
    # The stones on the screen: X for a cross, 0 for a ring, R for the five.
    stones | awk -v cross="$light_cyan" -v ring="$light_green" -v five="$light_red" '
      { mark = "?"; for (i = 3; i <= NF; ++i) mark = $i == five ? "R" : $i == cross ? "X" : $i == ring ? "0" : mark
        print $1, $2, mark }' | sort >"$work/board.screen"
    grep -q 'RE\[' "$record" || fail "the finished game is not in the file at the prompt"
    keys y
    no_stones() { shot && ! stones | grep -Eq "$light_cyan|$light_green|$light_red"; }
    within 10 no_stones || fail "y did not start a new game: $(stones)"
    keys Return
    within 10 ring_beside 10 10 || fail "no answer to the cross on the centre: $(stones)"
    keys a
    within 30 prompt_shown || fail "autoplay in the middle of a game did not reach the prompt"
    # "I won!" is the one message in light green.
    program_won=$(count $light_green 8 368 200 383)
    finished_games() { [ "$(grep -c 'RE\[' "$record")" -eq 2 ]; }
    within 5 finished_games || fail "the game handed to autoplay is not in the file at the prompt"
    keys y
    within 10 no_stones || fail "y did not start a new game: $(stones)"
    keys Return
    within 10 ring_beside 10 10 || fail "no answer to the cross on the centre: $(stones)"
    keys q
    within 5 credits_shown || fail "no credits screen"
    ended_with 0 10
    "$sgf_replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 4 ] || fail "not four games in the file: $(cat "$work/replay")"
    [ "$(head -n 1 "$record")" = "(;FF[4]GM[4]SZ[19]C[kept])" ] || fail "what the file held was not kept"
    # The replayed board, rows from the top, as column, row and mark.
    sed -n '/^game 2:/,/^game 3:/p' "$work/replay" | sed '1d;$d' |
      awk '{ for (c = 1; c <= 19; ++c) { m = substr($0, c, 1); if (m != ".") print c, 20 - NR, m } }' |
      sort >"$work/board.replayed"
    join -j1 <(awk '{ print $1 "," $2, $3 }' "$work/board.screen" | sort) \
             <(awk '{ print $1 "," $2, $3 }' "$work/board.replayed" | sort) >"$work/board.joined"
    joined=$(wc -l <"$work/board.joined")
    if [ "$joined" -ne "$(wc -l <"$work/board.screen")" ] || [ "$joined" -ne "$(wc -l <"$work/board.replayed")" ]; then
      fail "the stones on the screen and in the replay are not on the same cells"
    fi
    awk '$2 != "R" && $2 != $3 { exit 1 }' "$work/board.joined" || fail "a stone of the replay is of the other side"
    # Autoplay ends in a win, its five in light red, or in a draw.
    if grep -qx 'game 2: RE \[0\], replayed \[0\]' "$work/replay"; then five=0; else five=5; fi
    grep -q '^game 2: RE \[\(B+\|W+\|0\)\], replayed \[\(B+\|W+\|0\)\]$' "$work/replay" || fail "the autoplay game has no result"
    [ "$(awk '$2 == "R"' "$work/board.joined" | wc -l)" -eq "$five" ] || fail "not $five stones in light red: $(grep "^game 2" "$work/replay")"
    grep -qx 'game 4: RE \[\], replayed \[\]' "$work/replay" || fail "the unfinished game has a result"
    games=$(tail -n +2 "$record")
    grep -qF 'AP[gomoku:' <<<"$games" || fail "no AP naming the program"
    grep -qF 'PB[gomoku]PW[gomoku]' <<<"$games" || fail "autoplay from the start is not the program's on both sides"
    grep -q 'PB\[Player\]PW\[gomoku\]$' <<<"$games" || fail "the player's game does not name the player as B"
    # Handed to autoplay: the program's from the comment on, and its win
    # the program's on the screen ("I won!") and in the file.
    result=$(handed_over_result gomoku "$games" "$(grep '^game 3: ' "$work/replay")") || fail "$result"
    if [ "$result" = 0 ]; then
      [ "$program_won" -eq 0 ] || fail "a draw in autoplay is \"I won!\" on the screen"
    else
      [ "$program_won" -gt 0 ] || fail "the game handed to autoplay ended $result, and the screen does not say \"I won!\""
    fi
    ;;
  record-full | record-full-sigterm)
    # A file that takes no more: the game is played, and the end says so in
    # one line and with exit status 1; a signal still ends it as it asks.
    keys Return
    within 10 ring_beside 10 10 || fail "no answer to the cross on the centre: $(stones)"
    if [ "$case_name" = record-full ]; then
      keys q
      within 5 credits_shown || fail "no credits screen"
      ended_with 1 10
    else
      kill -s TERM "$gomoku_pid"
      ended_with $((128 + $(kill -l TERM))) 10
    fi
    expected='gomoku: games could not be written to the record file "/dev/full": No space left on device'
    [ "$(cat "$work/gomoku.err")" = "$expected" ] || fail "standard error is '$(cat "$work/gomoku.err")'"
    ;;
  record-sigterm | record-sighup)
    # A signal that ends the program still writes the game in play, as the
    # close button does, and the program ends by that signal.
    keys Return
    within 10 ring_beside 10 10 || fail "no answer to the cross on the centre: $(stones)"
    signal=${case_name#record-sig}
    kill -s "${signal^^}" "$gomoku_pid"
    ended_with $((128 + $(kill -l "${signal^^}"))) 10
    "$sgf_replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 2 ] || fail "not the kept game and one more: $(cat "$work/replay")"
    grep -qx 'game 2: RE \[\], replayed \[\]' "$work/replay" || fail "the game in play is not in the file, unfinished"
    [ "$(sed -n '/^game 2:/,$p' "$work/replay" | sed 1d | tr -cd 'X0' | wc -c)" -eq 2 ] ||
      fail "not the two stones played: $(cat "$work/replay")"
    ;;
  level)
    # The start picture was level 0's (above). A cross on the centre and the
    # answer within its second; Left typed while the computer thinks is
    # dropped, so that Right and Enter then put a cross right of the ring.
    # Autoplay ends at the prompt within its minute; the record names the
    # level and plays back.
    # The title names the level; the screens do not.
    title=$(xdotool getwindowname "$window")
    [ "$title" = "gomoku level $highest" ] || fail "the window's title is '$title'"
    xdotool key Return
    xdotool key Left
    during=no
    if shot && ! stones | grep -q "$light_green"; then during=yes; fi
    answered() { shot && stones | grep -q "$light_green"; }
    within 10 answered || fail "no answer to the cross on the centre: $(stones)"
    has_stone 10 10 "$light_cyan" || fail "no cross on the centre: $(stones)"
    if [ "$during" = yes ]; then
      read -r ring_column ring_row < <(shot && stones | awk -v ring="$light_green" '
        { for (i = 3; i <= NF; ++i) if ($i == ring) print $1, $2 }' | head -n 1)
      if [ "$ring_column" -lt 19 ] && ! has_stone $((ring_column + 1)) "$ring_row" "$light_cyan"; then
        keys Right Return
        within 10 has_stone $((ring_column + 1)) "$ring_row" "$light_cyan" ||
          fail "Left typed while the computer thought moved the cursor: $(stones)"
        # A key typed before the answer to it would be dropped too.
        two_rings() { shot && [ "$(stones | grep -c "$light_green")" -eq 2 ]; }
        within 10 two_rings || fail "no answer to the second cross: $(stones)"
      fi
    fi
    keys a
    within 90 prompt_shown || fail "autoplay did not reach the prompt"
    within 5 result_shown || fail "no result message"
    keys n
    ended_with 0 10
    "$sgf_replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 1 ] || fail "not one game in the file: $(cat "$work/replay")"
    # The player began, autoplay finished the game: both sides end with the level.
    grep -qF "PB[Player, then gomoku level $highest]PW[gomoku level $highest]" "$record" ||
      fail "the record does not name the level: $(cat "$record")"
    echo "keys typed while the computer thought: $during"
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
  boss-click)
    # The boss screen reads no pointer: a click there is forgotten. Taken
    # later, it would put a cross on its cell before the keys that follow
    # put one right of the centre.
    click_at 182 182 3
    within 10 screen_black || fail "the right click left something visible"
    click_at 86 86 1
    keys Return
    within 10 shows_start_picture || fail "Enter did not bring the start picture back: $(stones)"
    keys Right Return
    within 10 has_stone 11 10 "$light_cyan" || fail "no cross right of the centre: $(stones)"
    within 10 ring_beside 11 10 || fail "no ring beside the cross: $(stones)"
    crosses=$(stones | grep -c "$light_cyan")
    [ "$crosses" -eq 1 ] || fail "the click on the boss screen was taken later: $(stones)"
    ;;
  autoplay-click)
    # A click after A, while the program plays, answers nothing.
    while_stopped bash -c "xdotool key a && xdotool mousemove --window $window $((offset_x + 86 * scale)) $((offset_y + 86 * scale)) click 1"
    within 30 prompt_shown || fail "autoplay did not reach the prompt: $(stones)"
    # Had the click answered the prompt, a new game would take n as a key
    # that does nothing; at the prompt it quits through the credits.
    keys n
    within 5 credits_shown || fail "the click made during autoplay answered the prompt: $(stones)"
    ended_with 0 10
    ;;
  fast-click)
    # Pressed and released between two polls, the click still counts.
    while_stopped click_at 182 182 1
    within 10 has_stone 10 10 "$light_cyan" || fail "no cross on the centre cell: $(stones)"
    ;;
  layout-fr | layout-ru)
    # French: the key labelled A (sent by its symbol); Russian: the key where
    # a Latin layout has A (sent by its code), which types a Cyrillic letter.
    if [ "$layout" = fr ]; then keys a; else keys 38; fi
    within 30 prompt_shown || fail "the A key did not start autoplay under the $layout layout"
    ;;
  grey-screen)
    within 10 screen_shows_start_picture || fail "the screen does not show the colours: $(cat "$work/compare.out")"
    ;;
  depth-*)
    # The start picture matched above, each colour as this depth shows it;
    # the palette still changes at once.
    keys b
    within 10 screen_black || fail "the boss key left something visible"
    keys Return
    within 10 shows_start_picture || fail "Enter did not bring the picture back: $(cat "$work/compare.out")"
    ;;
  fullscreen | fullscreen-no-wm)
    before=$(geometry)
    keys alt+Return
    within 10 screen_shows_start_picture || fail "full screen does not show the whole picture: $(cat "$work/compare.out")"
    grep -q 'scale 2, offset (0, 32)' "$work/compare.out" || fail "full screen is not letterboxed at scale 2: $(cat "$work/compare.out")"
    keys alt+Return
    same_window() { [ "$(geometry)" = "$before" ] && shows_start_picture; }
    within 10 same_window || fail "the second Alt+Enter left $(geometry), not $before: $(cat "$work/compare.out")"
    ;;
  fractional | fractional-depth-*)
    cat "$work/compare.out"
    click_at 246 262 1
    within 10 has_stone 14 5 "$light_cyan" || fail "no cross on column 14, row 5: $(stones)"
    within 10 ring_beside 14 5 || fail "no ring beside the cross: $(stones)"
    ;;
  small-screen)
    # The start picture matched above, shrunk to the 320 x 240 screen; the
    # window stays on it.
    read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { sub("x", " ", $2); print $2 }')
    if [ "$width" -gt 320 ] || [ "$height" -gt 240 ]; then fail "the window (${width}x$height) is larger than the screen"; fi
    cat "$work/compare.out"
    ;;
  close-button)
    wmctrl -i -c "$window"
    ended_with 0 5
    ;;
  window-destroyed)
    # Destroyed from outside, as by a crashing window manager: as the close
    # button, exit 0 and nothing said.
    xdotool windowclose "$window"
    ended_with 0 5
    [ ! -s "$work/gomoku.err" ] || fail "gomoku printed: $(cat "$work/gomoku.err")"
    ;;
  display-lost)
    # The display server goes away: at most one line, exit 0.
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    forget_process "$xvfb"
    ended_with 0 5
    [ "$(wc -l <"$work/gomoku.err")" -le 1 ] || fail "more than one line on stderr"
    ;;
  icon)
    # The window carries the game's icon for task bars: 64 x 64, the cross
    # in light cyan and the ring in light green on black, as the desktop
    # entry's artwork.
    require_tools xprop
    xprop -id "$window" -f _NET_WM_ICON 32x _NET_WM_ICON | tr -s ', ' '\n' | grep -x '0x[0-9a-f]*' >"$work/icon" || true
    [ "$(head -n2 "$work/icon" | tr '\n' ' ')" = "0x40 0x40 " ] || fail "no 64 x 64 icon: $(head -c 200 "$work/icon")"
    for colour in 0xff55ffff 0xff55ff55 0xff000000; do
      grep -qx "$colour" "$work/icon" || fail "the icon has no pixel $colour"
    done
    # At level 0 the title is the program's name alone.
    title=$(xdotool getwindowname "$window")
    [ "$title" = gomoku ] || fail "the window's title at level 0 is '$title'"
    ;;
  take-back)
    # Backspace takes the cross and its answer back; ? puts the cursor on
    # an empty cell, where Enter places the cross; the record holds the
    # game as played, the line taken back beside it. Both in --help.
    "$gomoku" --help >"$work/help"
    grep -q '^  Backspace  *take back' "$work/help" || fail "--help does not list Backspace"
    grep -q '^  ? or F2  *move the cursor' "$work/help" || fail "--help does not list ? and F2"
    keys Return
    within 10 ring_beside 10 10 || fail "no answer to the cross on the centre: $(stones)"
    keys BackSpace
    no_stones() { shot && ! stones | grep -Eq "$light_cyan|$light_green|$light_red"; }
    within 10 no_stones || fail "Backspace left stones: $(stones)"
    keys question
    keys Return
    two_stones() { shot && [ "$(stones | grep -Ec "$light_cyan|$light_green")" -eq 2 ]; }
    within 10 two_stones || fail "no cross on the hint and its answer: $(stones)"
    keys q
    within 5 credits_shown || fail "no credits screen"
    ended_with 0 10
    "$sgf_replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 1 ] || fail "not one game in the file: $(cat "$work/replay")"
    [ "$(sed -n '/^game 1:/,$p' "$work/replay" | sed 1d | tr -cd 'X0' | wc -c)" -eq 2 ] ||
      fail "not the two stones played last: $(cat "$work/replay")"
    grep -qF '(;B[jj]C[The player took this back.];W[' "$record" || fail "no line taken back: $(cat "$record")"
    ;;
  computer-first)
    within 10 has_stone 10 10 "$light_cyan" || fail "no cross of the computer's on the centre: $(stones)"
    keys Right Return
    within 10 has_stone 11 10 "$light_green" || fail "the player's stone on (11, 10) is not a ring: $(stones)"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
