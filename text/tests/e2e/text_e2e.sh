#!/usr/bin/env bash
# End-to-end tests of the real gomoku-text, driven through a private tmux
# server of its own.
#   text_e2e.sh CASE PATH-TO-gomoku-text [CASE ARGUMENTS]
# The case terminal takes a terminal type and a locale: text_e2e.sh terminal
# PATH vt100 C plays the program as that terminal type in that locale.
set -euo pipefail

case_name=${1:?usage: text_e2e.sh CASE PATH-TO-gomoku-text [CASE ARGUMENTS]}
binary=${2:?usage: text_e2e.sh CASE PATH-TO-gomoku-text [CASE ARGUMENTS]}
shift 2
# Substrings of screen lines are taken in characters, box pieces included.
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL [$case_name]: $*" >&2
  exit 1
}
for tool in tmux stty; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh test installs it)"
done
[ -x "$binary" ] || fail "no program at $binary"

work=$(mktemp -d "${TMPDIR:-/tmp}/gomoku-text-e2e.XXXXXX")
export TMUX_TMPDIR=$work
# A terminal's own COLORFGBG would tell the program its background.
unset TMUX DISPLAY COLORFGBG
tm() { tmux -L game "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_program COLUMNS ROWS [VARIABLE=value ...] [-- SHELL REDIRECTIONS]
# Runs the program in a pane of that size; its exit code, its standard error
# and the terminal settings before and after go to files in $work, and all
# it writes to $work/output. With pane_style set (bg=#ffffff), the pane has
# that background, and tmux answers a question for it.
start_program() {
  local columns=$1 rows=$2
  shift 2
  local settings="" redirections=""
  while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
      shift
      redirections="$*"
      break
    fi
    settings+=" $(printf %q "$1")"
    shift
  done
  rm -f "$work/go"
  cat >"$work/run.sh" <<EOF
ulimit -c 0
stty -a > "$work/stty.before"
while [ ! -e "$work/go" ]; do sleep 0.01; done
sh -c 'echo \$\$ > "$work/pid"; exec env TERM=tmux-256color LC_ALL=C.UTF-8$settings "$binary" $redirections' 2> "$work/stderr"
echo \$? > "$work/rc.part"
stty -a > "$work/stty.after"
mv "$work/rc.part" "$work/rc"
exec sleep 600
EOF
  if [ "${job_control:-}" = yes ]; then
    # Started from an interactive shell, as a job of its own, so that it can
    # be stopped; a process group tmux starts directly cannot be.
    tm -f /dev/null new-session -d -x "$columns" -y "$rows" -s game env PS1= bash --norc --noprofile -i
    tm send-keys -t game "sh '$work/run.sh'" Enter
  else
    tm -f /dev/null new-session -d -x "$columns" -y "$rows" -s game sh "$work/run.sh"
  fi
  tm set-option -g window-size manual
  [ -z "${pane_style:-}" ] || tm select-pane -t game -P "$pane_style"
  # What the program writes, to check the modes it leaves; the program starts
  # once every byte of it is caught.
  tm pipe-pane -o -t game "cat >> '$work/output'"
  : >"$work/go"
}

# Ends the tmux server and waits until its process is gone: a session
# started sooner can reach the server on its way out and fail with it.
stop_server() {
  local server
  server=$(tm display-message -p '#{pid}' 2>/dev/null) || return 0
  tm kill-server 2>/dev/null || true
  for _ in $(seq 1 400); do
    kill -0 "$server" 2>/dev/null || return 0
    sleep 0.005
  done
}

screen() { tm capture-pane -p -t game; }
screen_colours() { tm capture-pane -p -e -t game; }
line() { screen | sed -n "${1}p"; }
cursor() { tm display-message -p -t game '#{cursor_x},#{cursor_y}'; }
send() { tm send-keys -t game "$@"; }
send_bytes() { tm send-keys -t game -l "$1"; }
screen_has() { screen | grep -qF -- "$1"; }
screen_is() { [ "$(screen)" = "$1" ]; }
cursor_is() { [ "$(cursor)" = "$1" ]; }
ended() { [ -f "$work/rc" ]; }

wait_until() {
  local description=$1
  shift
  for _ in $(seq 1 400); do
    if "$@"; then return 0; fi
    sleep 0.025
  done
  echo "--- screen ---" >&2
  screen >&2 || true
  fail "timed out waiting for $description"
}

# The same for work that may take longer: a whole autoplay game at a high level.
wait_within() {
  local seconds=$1 description=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "--- screen ---" >&2
      screen >&2 || true
      fail "timed out waiting for $description"
    fi
    sleep 0.025
  done
}

# Stones on the board: the X and 0 in columns 4 to 40 of rows 2 to 20.
stones() {
  local rows row board count=0
  mapfile -t rows < <(screen)
  for row in $(seq 1 19); do
    board=${rows[row]:3:37}
    board=${board//[!X0]/}
    count=$((count + ${#board}))
  done
  echo "$count"
}
stones_are() { [ "$(stones)" -eq "$1" ]; }
# Strips the spaces at the ends of lines.
trim_end() { sed 's/ *$//'; }
message() { line 23 | trim_end; }
has_message() { [ -n "$(message)" ]; }

# The character at the console cursor, and the board cell it stands on.
character_at_cursor() {
  local x=${1%,*} y=${1#*,} text
  text=$(line $((y + 1)))
  printf '%s' "${text:x:1}"
}
cell_at_cursor() {
  local x=${1%,*} y=${1#*,}
  local column=$(((x - 1) / 2)) row=$((20 - y))
  printf "\\x$(printf '%x' $((64 + column)))%d" "$row"
}
# Where the cursor stands on the cell of the last stone, from the line
# beside the board that names it ("0 K11").
cursor_on_last_stone() {
  local row9 cell
  row9=$(line 9)
  cell=$(trim_end <<<"${row9:50}")
  printf '%d,%d' $((2 * ($(printf '%d' "'${cell:0:1}") - 64) + 1)) $((20 - ${cell:1}))
}

expect_line() {
  local actual
  actual=$(line "$1" | trim_end)
  [ "$actual" = "$2" ] || fail "screen row $1 is '$actual', expected '$2'"
}

# Screen row 2 to 20 of an empty board: the frame line of board row 21 - ROW.
frame_line() {
  local number=$((21 - $1)) ends=├┤ inside=┼
  [ "$number" -eq 19 ] && ends=┌┐ inside=┬
  [ "$number" -eq 1 ] && ends=└┘ inside=┴
  local cells=${ends:0:1} column
  for column in $(seq 1 17); do cells+="─$inside"; done
  printf '%2d %s─%s %2d' "$number" "$cells" "${ends:1:1}" "$number"
}

# The whole first screen, row by row. FRAME is unicode or line-drawing; with
# line-drawing the frame is expected
# in the terminal's line-drawing set, whose pieces tmux shows as the letters
# l q w k t n u m v j.
expect_first_screen() {
  local frame=$1 row expected letters="   A B C D E F G H I J K L M N O P Q R S"
  for row in $(seq 1 25); do
    case $row in
      1) expected="$letters        V U D E R - G O M O K U" ;;
      3) expected="$(frame_line 3)     Newgame Quit Autoplay" ;;
      21) expected=$letters ;;
      2 | [4-9] | 1? | 20) expected=$(frame_line "$row") ;;
      *) expected="" ;;
    esac
    [ "$frame" = line-drawing ] && expected=$(sed 'y/┌─┬┐├┼┤└┴┘/lqwktnumvj/' <<<"$expected")
    expect_line "$row" "$expected"
  done
  if [ "$frame" = line-drawing ]; then
    screen_colours | sed -n 2p | grep -qF $'\x0elqwq' || fail "the frame is not in the line-drawing set"
  fi
  [ "$(cursor)" = 21,10 ] || fail "the cursor is at $(cursor), not on J10 (21,10)"
}

# Whether the last of the program's output switching bracketed paste on or off
# switched it off, or it never switched it on.
paste_mode_off() {
  local modes
  modes=$(grep -ao $'\e\[?2004[hl]' "$work/output" 2>/dev/null | tail -n 1)
  [ -z "$modes" ] || [ "$modes" = $'\e[?2004l' ]
}

# The terminal's modes as they were at start: the keypad and the cursor keys
# in normal mode, bracketed paste off.
expect_modes_restored() {
  [ "$(tm display-message -p -t game '#{keypad_flag}')" = 0 ] || fail "the keypad is left in application mode"
  [ "$(tm display-message -p -t game '#{keypad_cursor_flag}')" = 0 ] ||
    fail "the cursor keys are left in application mode"
  paste_mode_off || fail "bracketed paste is left on"
}

# After the program has ended: its exit code, the terminal settings as they
# were, an empty screen, the cursor visible at the top left, the normal screen,
# the modes as they were. With size-changed, the terminal's size may differ.
expect_restored() {
  local code=$1 size=${2:-}
  wait_until "the program to end" ended
  [ "$(cat "$work/rc")" = "$code" ] || fail "exit code $(cat "$work/rc"), expected $code"
  if [ "$size" = size-changed ]; then
    diff "$work/stty.before" "$work/stty.after" | grep -v -e rows -e columns -e '^---' -e '^[0-9]' >&2 &&
      fail "the terminal settings were not restored"
  else
    diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings were not restored"
  fi
  expect_modes_restored
  local left
  left=$(screen | tr -d ' \n')
  [ -z "$left" ] || fail "the screen was not cleared: $(screen)"
  [ "$(cursor)" = 0,0 ] || fail "the cursor is at $(cursor), not at the top left"
  [ "$(tm display-message -p -t game '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
  [ "$(tm display-message -p -t game '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
}

# Bracketed paste is on: a paste too short to be told from typing, q, is
# still one key without a command, as the terminal brackets it.
expect_paste_bracketed() {
  local position
  printf q >"$work/short-paste"
  tm load-buffer -b short "$work/short-paste"
  position=$(cursor)
  tm paste-buffer -p -b short -t game
  expect_untouched "$position" "$1" "${2:-Right}"
}

# Light red stones: five on the board and the last-move line's symbol.
light_red_stones() { screen_colours | sed -n '2,20p' | grep -o $'\e\\[91m[X0]' | wc -l; }

# After a key that does nothing, with the program's answer on the board (or
# STONES stones): a marker, sent after it, still moves the cursor from
# POSITION as it should, the stones stay and the program runs. The marker is
# read after what went before it, so once it has acted whatever that did
# shows. It is two steps in the direction named (Right, Left, Up or Down)
# and one across, in one write: no single key wrongly taken before it can
# cancel it out, as a Left would a lone Right. A marker that arrives while
# the ignored key is still waiting is thrown away with it, as keys typed
# ahead of a key that does nothing are; while the cursor stays on POSITION
# it is sent again. Right and Left, or Up and Down, bring it back.
expect_untouched() {
  local position=$1 name=$2 marker=${3:-Right} count=${4:-2} x=${1%,*} y=${1#*,} moved now keys
  case "$marker" in
    Right) moved="$((x + 4)),$((y - 1))" keys=(Right Right Up) ;;
    Left) moved="$((x - 4)),$((y + 1))" keys=(Left Left Down) ;;
    Up) moved="$((x - 2)),$((y - 2))" keys=(Up Up Left) ;;
    Down) moved="$((x + 2)),$((y + 2))" keys=(Down Down Right) ;;
  esac
  for _ in 1 2 3 4 5; do
    send "${keys[@]}"
    for _ in $(seq 1 40); do
      now=$(cursor)
      if [ "$now" = "$moved" ]; then
        stones_are "$count" && ! ended && return 0
        break 2
      fi
      sleep 0.025
    done
    [ "$now" = "$position" ] || break
  done
  fail "$name did something: the cursor from $position to $(cursor) after ${keys[*]}, $(stones) stones$(ended && echo ', the program ended')"
}

# Cells of the board drawn with an attribute (1 bold, 4 underline, 7 reverse
# video), from tmux's escape codes, which may join several in one.
cells_with() {
  screen_colours | sed -n '2,20p' | grep -oE $'\e\\[([0-9]+;)*'"$1"$'(;[0-9]+)*m(\e\\[[0-9;]*m)*'"$2" | wc -l
}
bold_stones() { cells_with 1 '[X0]'; }
underlined_stones() { cells_with 4 '[X0]'; }
# The cursor's cell, the only one of CHARACTER bold and underlined, and no
# cell in reverse video, which a block cursor would cancel.
cursor_cell_marked() {
  [ "$(cells_with 1 "$1")" -ge 1 ] && [ "$(cells_with 4 "$1")" -eq 1 ] && [ "$(cells_with 7 '.')" -eq 0 ]
}

# How many of the screen's 80 x 25 cells have the background COLOUR (black,
# or any set colour), from tmux's escape codes with the trailing cells kept.
background_cells() {
  tm capture-pane -p -e -N -t game | head -n 25 | python3 -c '
import re, sys
wanted, background, count = sys.argv[1], None, 0
for line in sys.stdin.read().split("\n"):
    for match in re.finditer(r"\x1b\[([0-9;]*)m|.", line):
        if match.group(1) is None:
            if match.group(0) >= " ": count += background is not None and (wanted == "any" or background == 0)
            continue
        fields = [int(field or 0) for field in (match.group(1) or "").split(";")]
        at = 0
        while at < len(fields):
            field = fields[at]
            if field in (0, 49): background = None
            elif 40 <= field <= 47: background = field - 40
            elif 100 <= field <= 107: background = field - 92
            elif field in (38, 48):
                extended = fields[at + 2] if fields[at + 1] == 5 else tuple(fields[at + 2:at + 5])
                if field == 48: background = 0 if extended in (0, (0, 0, 0)) else extended
                at += 2 if fields[at + 1] == 5 else 4
            at += 1
print(count)' "$1"
}

# The program's output without the one question for the background, which
# it must hold once, and the question for the attributes that follows it in
# tmux's and screen's types.
output_without_question() {
  python3 -c '
import sys
output = open(sys.argv[1], "rb").read()
question = b"\x1b]11;?\x1b\\"
if sys.argv[2].startswith(("TERM=tmux", "TERM=screen")): question += b"\x1b[c"
if output.count(question) != 1: sys.exit("the output holds the question %d times" % output.count(question))
sys.stdout.buffer.write(output.replace(question, b""))' "$work/output" "$1"
}
all_cells_black() { [ "$(background_cells black)" -eq 2000 ]; }
asked_background() { grep -qaF $'\e]11;?' "$work/output"; }

expect_result_shown() {
  case "$(message)" in
    "I won!") [ "$(light_red_stones)" -eq 6 ] || fail "$(light_red_stones) light red stones, expected 5 and the last move" ;;
    "Tie game!") ;;
    *) fail "unexpected message '$(message)'" ;;
  esac
}

start_and_wait() {
  start_program 80 25 "$@"
  wait_until "the first screen" screen_has "Newgame Quit Autoplay"
}

case "$case_name" in
  startup)
    start_and_wait
    expect_first_screen unicode
    colours=$(screen_colours)
    grep -qF $'\e[91mV' <<<"$colours" || fail "the title is not light red"
    grep -qF $'\e[93mA' <<<"$colours" || fail "the column letters are not yellow"
    grep -qF $'\e[93m19' <<<"$colours" || fail "the row numbers are not yellow"
    grep -qF $'\e[37m┌' <<<"$colours" || fail "the frame is not light grey"
    grep -qF $'\e[97mN\e[37mewgame' <<<"$colours" || fail "the menu colours are wrong"
    grep -qF $'\e[97mQ\e[37muit' <<<"$colours" || fail "the menu colours are wrong"
    [ "$(tm display-message -p -t game '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden while a key is awaited"
    ;;

  move)
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    [ "$(character_at_cursor 21,10)" = X ] || fail "no X on J10"
    screen_colours | grep -qF $'\e[96mX' || fail "the X is not light cyan"
    screen_colours | grep -qF $'\e[92m0' || fail "the 0 is not light green"
    position=$(cursor)
    [ "$(character_at_cursor "$position")" = 0 ] || fail "the cursor at $position is not on the program's 0"
    expected="0 $(cell_at_cursor "$position")"
    row9=$(line 9)
    actual=$(trim_end <<<"${row9:48}")
    [ "$actual" = "$expected" ] || fail "last move reads '$actual', expected '$expected'"
    # A line feed is Enter too; on the program's stone it lets the program move.
    send C-j
    wait_until "a stone after a line feed" stones_are 3
    ;;

  keys)
    start_and_wait
    for _ in 1 2 3 4 5 6 7 8 9; do send Left; done
    wait_until "the cursor on A10" cursor_is 3,10
    send Left
    wait_until "Left to wrap to S10" cursor_is 39,10
    send Right
    wait_until "Right to wrap to A10" cursor_is 3,10
    for _ in 1 2 3 4 5 6 7 8 9; do send Up; done
    wait_until "the cursor on A19" cursor_is 3,1
    send Up
    wait_until "Up to wrap to A1" cursor_is 3,19
    send Down
    wait_until "Down to wrap to A19" cursor_is 3,1
    # Home on A19, a one-way diagonal's end: to the other end, S1.
    send Home
    wait_until "Home to go to S1" cursor_is 39,19
    # Every form of the diagonal keys, each from J10 after a new game.
    while read -r bytes expected name; do
      send n
      wait_until "a new game" cursor_is 21,10
      if [ "${bytes#key:}" != "$bytes" ]; then send "${bytes#key:}"; else send_bytes "$(printf '%b' "$bytes")"; fi
      wait_until "$name to move the cursor" cursor_is "$expected"
    done <<'EOF'
\e[1~ 19,9 Home-vt220
\e[7~ 19,9 Home-rxvt
\e[H 19,9 Home-ansi
\eOH 19,9 Home-application
\e[4~ 19,11 End-vt220
\e[8~ 19,11 End-rxvt
\e[F 19,11 End-ansi
\eOF 19,11 End-application
key:PPage 23,9 PgUp
key:NPage 23,11 PgDn
key:KP7 19,9 keypad-7
key:KP9 23,9 keypad-9
key:KP1 19,11 keypad-1
key:KP3 23,11 keypad-3
key:KP8 21,9 keypad-8
key:KP2 21,11 keypad-2
EOF
    # Digits and letters typed as characters move nothing, and a key typed
    # ahead of one of them goes with it.
    send n
    wait_until "a new game" cursor_is 21,10
    marker=Up
    for key in 7 e u 8; do
      position=$(cursor)
      send "$key" Right
      expect_untouched "$position" "$key, or Right typed ahead of it," "$marker" 0
      [ "$marker" = Up ] && marker=Down || marker=Up
    done
    send Right
    wait_until "Right after ignored keys" cursor_is 23,10
    # A lone Escape does nothing, and a key after it is a key of its own.
    send Escape
    expect_untouched 23,10 "a lone Escape" Right 0
    ;;

  game)
    more_stones_or_result() { [ "$(stones)" -gt "$count" ] || has_message || stones_are 0; }
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    # The cursor rests on the program's stone, so each Enter confirms an
    # occupied cell and the program plays the human's side: one stone a key.
    count=2
    while ! has_message; do
      [ "$count" -le 361 ] || fail "no result after a full board"
      send Enter
      wait_until "stone $((count + 1)) or a result" more_stones_or_result
      count=$(stones)
      # A program stone that uses up the last open segment ends the game
      # without a message; this Enter then began the next game.
      [ "$count" -eq 0 ] && break
    done
    [ "$count" -eq 0 ] || expect_result_shown
    send n
    wait_until "a new game" stones_are 0
    expect_first_screen unicode
    ;;

  autoplay)
    start_and_wait
    send a
    wait_until "the end of autoplay" has_message
    expect_result_shown
    [ "$(stones)" -gt 8 ] || fail "too few stones for a whole game"
    send q
    expect_restored 0
    ;;

  quit-q | quit-Q | quit-ctrl-c)
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    case "$case_name" in
      quit-q) send q ;;
      quit-Q) send Q ;;
      quit-ctrl-c) send C-c ;;
    esac
    expect_restored 0
    ;;

  ctrl-at)
    # Ctrl-@ is a key of its own that does nothing: the keys after it act,
    # and Q still quits.
    start_and_wait
    send C-@
    expect_untouched 21,10 "Ctrl-@" Right 0
    send Q
    expect_restored 0
    ;;

  sigterm | sighup | sigint)
    start_and_wait
    signal=${case_name#sig}
    kill -s "${signal^^}" "$(cat "$work/pid")"
    case "$signal" in term) number=15 ;; hup) number=1 ;; int) number=2 ;; esac
    expect_restored $((128 + number))
    ;;

  too-small)
    for size in "60 20" "80 24" "79 25"; do
      read -r columns rows <<<"$size"
      stop_server
      rm -f "$work/rc"
      start_program "$columns" "$rows"
      wait_until "the refusal" ended
      [ "$(cat "$work/rc")" = 1 ] || fail "exit code $(cat "$work/rc") for $columns x $rows, expected 1"
      [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/stderr")"
      grep -q "80 x 25" "$work/stderr" || fail "the size needed is not given: $(cat "$work/stderr")"
      grep -q "$columns x $rows" "$work/stderr" || fail "the size found is not given: $(cat "$work/stderr")"
      diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed"
    done
    ;;

  no-terminal)
    set +e
    "$binary" </dev/null >"$work/out" 2>"$work/err"
    code=$?
    set -e
    [ "$code" = 1 ] || fail "exit code $code without a terminal, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "wrote to standard output: $(cat "$work/out")"
    # Standard input a terminal, standard output a file.
    start_program 80 25 -- "> $work/out2"
    wait_until "the refusal" ended
    [ "$(cat "$work/rc")" = 1 ] || fail "exit code $(cat "$work/rc") with output to a file, expected 1"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/stderr")"
    diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed"
    ;;

  resize)
    width_is() { [ "$(tm display-message -p -t game '#{window_width}')" = "$1" ]; }
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    before=$(screen)
    cursor_before=$(cursor)
    tm resize-window -t game -x 60 -y 20
    wait_until "the size notice" screen_has "Enlarge the terminal to 80 x 25"
    screen_has "┼" && fail "the board still shows beside the notice"
    [ "$(screen | grep -c '[^ ]')" -eq 1 ] || fail "the notice is not one line"
    tm resize-window -t game -x 80 -y 25
    wait_until "the board again" screen_has "Newgame Quit Autoplay"
    [ "$(screen)" = "$before" ] || fail "the board was not repainted as it was"
    [ "$(cursor)" = "$cursor_before" ] || fail "the cursor moved from $cursor_before to $(cursor)"
    tm resize-window -t game -x 100 -y 30
    wait_until "the larger terminal" width_is 100
    # The resize is the program's before a key sent after it: once Up has
    # moved the cursor, the screen shows what the resize left.
    expect_untouched "$cursor_before" "the larger terminal" Up
    [ "$(screen | head -25 | trim_end)" = "$(trim_end <<<"$before")" ] || fail "the board changed in a larger terminal"
    # The notice fits whatever the width, shortened as need be, and always
    # names the quit key.
    while IFS=: read -r size notice; do
      tm resize-window -t game -x "${size% *}" -y "${size#* }"
      wait_until "the notice at $size" screen_is "$notice"
    done <<'NOTICES'
60 20:Enlarge the terminal to 80 x 25 (it is 60 x 20); Q quits.
40 10:Needs 80 x 25, is 40 x 10; Q quits.
30 5:Needs 80 x 25; Q quits.
12 3:Q quits.
5 2:Q qui
NOTICES
    # Q still quits while the notice stands.
    send q
    expect_restored 0 size-changed
    ;;

  plain-terminal)
    # Eight colours and no UTF-8: bright colours in bold, the frame in line drawing.
    start_and_wait TERM=screen LC_ALL=C
    colours=$(screen_colours)
    grep -qF $'\e[1m\e[31mV' <<<"$colours" || fail "the title is not bold red"
    grep -qF $'\x0elqwqwq' <<<"$colours" || fail "the frame is not in line-drawing characters"
    send Enter
    wait_until "the program's answer" stones_are 2
    send q
    expect_restored 0
    ;;

  terminal)
    # One row of the table of terminal types and locales: every check is
    # made, and each one that fails is reported.
    type=${1:?the terminal case takes a terminal type and a locale}
    locale=${2:?the terminal case takes a terminal type and a locale}
    infocmp "$type" >/dev/null 2>&1 ||
      fail "no terminfo entry for $type (scripts/install-deps.sh test installs ncurses-term)"
    problems=0
    check() { ("$@") || problems=$((problems + 1)); }
    on_programs_stone() { [ "$(character_at_cursor "$(cursor)")" = 0 ] || fail "the cursor is not on the program's stone"; }
    frame=unicode
    [ "$locale" = C ] && frame=line-drawing
    start_and_wait TERM="$type" LC_ALL="$locale"
    check expect_first_screen "$frame"
    send Enter
    check wait_until "Enter to place a stone and the program to answer" stones_are 2
    check on_programs_stone
    # The keypad in application mode, from the program's stone (next to J10,
    # so no move reaches an edge): DX columns right and DY rows up. The
    # markers after the keys that do nothing go right and left in turn.
    marker=Right
    while read -r final digit dx dy; do
      before=$(cursor)
      x=${before%,*} y=${before#*,}
      send_bytes "$(printf '\eO%s' "$final")"
      if [ "$dx$dy" = 00 ]; then
        check expect_untouched "$before" "keypad $digit (ESC O $final)" "$marker"
        [ "$marker" = Right ] && marker=Left || marker=Right
      else
        check wait_until "keypad $digit (ESC O $final) to move from $before to $((x + 2 * dx)),$((y - dy))" \
          cursor_is "$((x + 2 * dx)),$((y - dy))"
      fi
    done <<'KEYS'
x 8 0 1
r 2 0 -1
t 4 -1 0
v 6 1 0
w 7 -1 1
s 3 1 -1
y 9 1 1
q 1 -1 -1
u 5 0 0
p 0 0 0
j * 0 0
k + 0 0
m - 0 0
n . 0 0
o / 0 0
KEYS
    # Back on the program's stone after an odd number of markers.
    if [ "$marker" = Left ]; then
      before=$(cursor)
      send Left Left Down
      check wait_until "the last marker undone, back onto the program's stone" \
        cursor_is "$((${before%,*} - 4)),$((${before#*,} + 1))"
    fi
    # Keypad Enter on the program's stone: the program plays the human's side.
    send_bytes $'\eOM'
    check wait_until "keypad Enter (ESC O M) to let the program move" stones_are 3
    send q
    check expect_restored 0
    [ "$problems" -eq 0 ] || fail "$problems checks failed for TERM=$type LC_ALL=$locale"
    ;;

  monochrome)
    # Without colour, attributes tell the cells apart: the cursor's cell bold
    # and underlined (reverse video would cancel out under a block cursor),
    # stones in bold, the winning five in bold underline. No question is
    # asked of the terminal.
    for settings in "TERM=vt100" "TERM=xterm-mono" "TERM=xterm-256color NO_COLOR=1"; do
      stop_server
      rm -f "$work/rc"
      # shellcheck disable=SC2086 # one or two settings
      start_and_wait $settings
      ! screen_colours | grep -qE $'\e\\[(3[0-8]|9[0-7])m' || fail "colours under $settings"
      send Enter
      wait_until "the program's answer under $settings" stones_are 2
      [ "$(character_at_cursor "$(cursor)")" = 0 ] || fail "the cursor is not on the program's stone"
      wait_until "the cursor's cell bold and underlined, none reversed, under $settings" cursor_cell_marked 0
      [ "$(bold_stones)" -eq 3 ] ||
        fail "$(bold_stones) stones in bold under $settings, expected the two and the last move"
      ! asked_background || fail "the background was asked for under $settings"
      send a
      wait_until "the end of autoplay under $settings" has_message
      if [ "$(message)" = "I won!" ]; then
        [ "$(underlined_stones)" -eq 6 ] ||
          fail "$(underlined_stones) stones underlined under $settings, expected the five and the last move"
      fi
      send q
      expect_restored 0
    done
    ;;

  light-background)
    # On a light terminal the black the colours are meant for lies under all
    # 80 x 25 cells, and no further; the terminal's own background comes back
    # at the end. COLORFGBG says so, or the terminal answers the question
    # (tmux answers it for a pane given a colour of its own), also tmux
    # itself and screen in it, and for an amber that is light only by its red.
    # tmux's capture leaves out cells cleared in a colour, so the xterm here
    # draws each one, as tmux's and screen's own types do.
    terminfo=$work/terminfo
    printf '%s\n' 'xterm-256color-cells|xterm-256color without clearing in colour,' '	bce@, use=xterm-256color,' \
      >"$work/cells.src"
    tic -x -o "$terminfo" "$work/cells.src"
    while IFS='|' read -r settings pane_style; do
      stop_server
      rm -f "$work/rc" "$work/output"
      # shellcheck disable=SC2086 # one or two settings
      start_and_wait $settings
      wait_until "black under every cell under $settings ${pane_style:-}" all_cells_black
      [ "$(background_cells any)" -eq 2000 ] || fail "cells of another background under $settings"
      send Enter
      wait_until "the program's answer under $settings" stones_are 2
      [ "$(background_cells black)" -eq 2000 ] || fail "not all black after a move under $settings"
      send q
      expect_restored 0
      [ "$(background_cells any)" -eq 0 ] || fail "the terminal's background is not given back under $settings"
    done <<WAYS
COLORFGBG=0;15|
COLORFGBG=0;default;7|
TERM=xterm-256color-cells TERMINFO=$terminfo|bg=#ffffff
TERM=xterm-256color-cells TERMINFO=$terminfo|bg=#f0f0d8
TERM=tmux-256color|bg=#ffffff
TERM=screen-256color|bg=#ffffff
TERM=tmux-256color|bg=#ffc800
WAYS
    pane_style=
    ;;

  dark-background)
    # Elsewhere nothing changes, byte for byte, but the question itself: on a
    # dark terminal that answers, one that does not, and one whose COLORFGBG
    # says dark, as an xterm and as tmux itself; without colour, and where
    # COLORFGBG says nothing, the question is not asked.
    play_and_keep() {
      stop_server
      rm -f "$work/rc" "$work/output"
      # shellcheck disable=SC2086 # one or two settings
      start_and_wait $1
      send Right
      wait_until "Right under $1" cursor_is 23,10
      send Home
      wait_until "Home under $1" cursor_is 21,9
      send q
      expect_restored 0
      [ "$(background_cells any)" -eq 0 ] || fail "a background was painted under $1"
    }
    for type in xterm-256color tmux-256color; do
      pane_style=bg=#000000 play_and_keep TERM=$type
      output_without_question TERM=$type >"$work/answered-dark" || fail "under a dark answer as $type"
      play_and_keep TERM=$type
      output_without_question TERM=$type >"$work/unanswered" || fail "unanswered as $type"
      play_and_keep "TERM=$type COLORFGBG=15;0"
      ! asked_background || fail "asked as $type although COLORFGBG says dark"
      cmp "$work/answered-dark" "$work/output" || fail "a dark answer changed the output as $type"
      cmp "$work/unanswered" "$work/output" || fail "no answer changed the output as $type"
    done
    for settings in "TERM=xterm-256color NO_COLOR=1" "TERM=xterm-256color COLORFGBG=default;default"; do
      play_and_keep "$settings"
      ! asked_background || fail "asked under $settings"
    done
    ;;

  late-answer)
    # The answer may come after the wait for it, with the first screen up: it
    # is still no key, neither its letters (a would start autoplay) nor a key
    # that does nothing, which would throw away the Right typed after it.
    start_and_wait TERM=xterm-256color
    send_bytes $'\e]11;rgb:aaaa/aaaa/aaaa\e\\\e[C'
    wait_until "Right after the late answer" cursor_is 23,10
    stones_are 0 || fail "the answer was taken as keys: $(stones) stones"
    ! ended || fail "the program ended"
    # So is a late answer to the attributes question.
    send_bytes $'\e[?1;2c\e[C'
    wait_until "Right after the late attributes" cursor_is 25,10
    send q
    expect_restored 0
    ;;

  refused-terminal)
    # Types that cannot place the cursor or clear the screen; the two made
    # here lack one capability each.
    terminfo=$work/terminfo
    printf '%s\n' 'gomoku-no-cup|xterm without cursor addressing,' '	cup@, use=xterm,' \
      'gomoku-no-clear|xterm without clear,' '	clear@, use=xterm,' >"$work/lacking.src"
    tic -x -o "$terminfo" "$work/lacking.src"
    while read -r type lacks; do
      stop_server
      rm -f "$work/rc"
      start_program 80 25 TERM="$type" TERMINFO="$terminfo"
      wait_until "the refusal of $type" ended
      [ "$(cat "$work/rc")" = 1 ] || fail "exit code $(cat "$work/rc") for $type, expected 1"
      [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "not one line on standard error for $type: $(cat "$work/stderr")"
      grep -qF "\"$type\"" "$work/stderr" || fail "the terminal type is not named: $(cat "$work/stderr")"
      for capability in $lacks; do
        grep -qw "$capability" "$work/stderr" || fail "$capability is not named: $(cat "$work/stderr")"
      done
      diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed for $type"
      [ -z "$(screen | tr -d ' \n')" ] || fail "the screen was written to for $type: $(screen)"
    done <<'TYPES'
dumb cup clear
gomoku-no-cup cup
gomoku-no-clear clear
TYPES
    # A type with no terminfo entry, and none: the line says which, and for
    # an unknown type where more entries are.
    while IFS=: read -r type expected; do
      stop_server
      rm -f "$work/rc"
      start_program 80 25 TERM="$type"
      wait_until "the refusal of TERM='$type'" ended
      [ "$(cat "$work/rc")" = 1 ] || fail "exit code $(cat "$work/rc") for TERM='$type', expected 1"
      [ "$(cat "$work/stderr")" = "$expected" ] || fail "for TERM='$type' standard error is '$(cat "$work/stderr")'"
      diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed for TERM='$type'"
      [ -z "$(screen | tr -d ' \n')" ] || fail "the screen was written to for TERM='$type': $(screen)"
    done <<'TYPES'
gomoku-no-such-type:gomoku-text: no terminfo entry was found for the terminal type "gomoku-no-such-type" (TERM); Debian's ncurses-term package has more entries
:gomoku-text: the terminal type is unknown: TERM is not set
TYPES
    ;;

  sigtstp)
    # Stopped, the program gives the terminal back; continued, it takes it
    # again and shows the game as it was.
    settings_are_startup() { stty -a -F "$1" | diff "$work/stty.before" - >/dev/null; }
    job_control=yes start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    before=$(screen)
    kill -s TSTP "$(cat "$work/pid")"
    wait_until "the terminal settings back while stopped" \
      settings_are_startup "$(tm display-message -p -t game '#{pane_tty}')"
    expect_modes_restored
    kill -s CONT "$(cat "$work/pid")"
    wait_until "the game again after continuing" screen_is "$before"
    # The keypad is in application mode again: its 8 moves the cursor up;
    # and bracketed paste is on again.
    position=$(cursor)
    send KP8
    wait_until "keypad 8 to move the cursor up" cursor_is "${position%,*},$((${position#*,} - 1))"
    expect_paste_bracketed "a paste after continuing"
    send q
    expect_restored 0
    ;;

  ctrl-z)
    # Ctrl-Z in a shell with job control: the shell's prompt while the game is
    # stopped, and after fg the game as it was, its keypad working.
    job_control=yes start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    before=$(screen)
    send C-z
    # The job's leader is the wrapper shell, which stops at once; the shell's
    # report can come before the program's last write leaves the alternate
    # screen, so it is looked for in the output, not on the screen.
    game_stopped() { [ "$(ps -o stat= -p "$(cat "$work/pid")" | cut -c1)" = T ]; }
    wait_until "the game to stop" game_stopped
    wait_until "the shell to report the stop" grep -aq Stopped "$work/output"
    # The shell has the terminal now, in its own settings and modes; what the
    # program gave back before it stopped is in its output, up to where it left
    # the alternate screen (its stop sequence is one write).
    [ "$(tm display-message -p -t game '#{keypad_flag}')" = 0 ] || fail "the keypad is left in application mode"
    stopped_at=$(grep -abo $'\e\[?1049l' "$work/output" | head -n 1 | cut -d: -f1)
    [ -n "$stopped_at" ] || fail "the program did not leave the alternate screen at the stop"
    head -c "$stopped_at" "$work/output" >"$work/output.before-stop"
    [ "$(grep -ao $'\e\[?2004[hl]' "$work/output.before-stop" | tail -n 1)" = $'\e[?2004l' ] ||
      fail "bracketed paste was not switched off before the stop"
    send fg Enter
    wait_until "the game again after fg" screen_is "$before"
    position=$(cursor)
    send KP8
    wait_until "keypad 8 to move the cursor up" cursor_is "${position%,*},$((${position#*,} - 1))"
    expect_paste_bracketed "a paste after fg"
    # Ctrl-C is still the quit key.
    send C-c
    expect_restored 0
    ;;

  crash-in-background)
    # A job that crashes in the background leaves the terminal to the
    # shell: it neither stops on SIGTTOU nor clears the shell's screen. The
    # fault comes while it is stopped and acts once bg continues it.
    job_control=yes start_and_wait
    send C-z
    game_stopped() { [ "$(ps -o stat= -p "$(cat "$work/pid")" | cut -c1)" = T ]; }
    wait_until "the game to stop" game_stopped
    # As in ctrl-z, the report may reach the alternate screen before the
    # program's stop sequence leaves it.
    wait_until "the shell to report the stop" grep -aq Stopped "$work/output"
    kill -s SEGV "$(cat "$work/pid")"
    send bg Enter
    wait_until "the program to end" ended
    [ "$(cat "$work/rc")" = $((128 + $(kill -l SEGV))) ] || fail "exit code $(cat "$work/rc"), expected the fault's"
    # The shell's screen still shows the command that started the job.
    screen_has run.sh || fail "the shell's screen was cleared: $(screen)"
    ;;

  sigquit | sigabrt | sigsegv | sigbus | sigfpe | sigill)
    # Signals that end the program at once: the terminal is given back, and
    # the signal still ends the program as it would have.
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    signal=${case_name#sig}
    kill -s "${signal^^}" "$(cat "$work/pid")"
    expect_restored $((128 + $(kill -l "${signal^^}")))
    ;;

  keys-at-once)
    # Keys that arrive together act one after the other, as if typed slowly.
    start_and_wait
    send Right Right Enter
    wait_until "Right, Right and Enter" stones_are 2
    [ "$(character_at_cursor 25,10)" = X ] || fail "no X on L10 after Right Right Enter"
    [ "$(character_at_cursor "$(cursor)")" = 0 ] || fail "the cursor is not on the program's stone"
    send n
    wait_until "a new game" stones_are 0
    send Up Up Left Enter
    wait_until "Up, Up, Left and Enter" stones_are 2
    [ "$(character_at_cursor 19,8)" = X ] || fail "no X on I12 after Up Up Left Enter"
    # Keys typed while the computer moves are thrown away: the second Enter
    # of two at once places nothing more.
    send n
    wait_until "a new game" stones_are 0
    send Enter Enter
    wait_until "the program's answer" stones_are 2
    position=$(cursor)
    expect_untouched "$position" "the second Enter of two at once" Up
    # A key that does nothing throws away the keys typed ahead of it.
    position=$(cursor)
    send F1 Right Right
    expect_untouched "$position" "Right Right typed ahead of F1" Down
    # Keys bunched in one write, more bytes than typing gives at once, as a
    # macro, a script or a slow link sends them: each acts. 24 Lefts from J10
    # go round the row to E10.
    send n
    wait_until "a new game" cursor_is 21,10
    # shellcheck disable=SC2046 # one word a key
    send $(printf 'Left %.0s' $(seq 1 24))
    wait_until "24 Lefts in one write to reach E10" cursor_is 11,10
    # Keypad keys and Enter among them: 12 keypad 8s take J10 round to J3,
    # 12 Rights to C3, and Enter plays there.
    send n
    wait_until "a new game" cursor_is 21,10
    # shellcheck disable=SC2046 # one word a key
    send $(printf 'KP8 %.0s' $(seq 1 12)) $(printf 'Right %.0s' $(seq 1 12)) Enter
    wait_until "the stone of 12 keypad 8s, 12 Rights and Enter in one write, and the answer" stones_are 2
    [ "$(character_at_cursor 7,17)" = X ] || fail "no X on C3 after 12 keypad 8s, 12 Rights and Enter"
    # Two keys in writes of their own, close together: both act.
    send n
    send q
    expect_restored 0
    ;;

  pastes)
    # Each of these is one key without a command: nothing happens, its bytes
    # never act as letters (a letter taken as a key would quit, start a game
    # or play), and the marker after it acts.
    start_and_wait
    send Enter
    wait_until "the program's answer" stones_are 2
    marker=Right
    while read -r name bytes; do
      position=$(cursor)
      send_bytes "$(printf '%b' "$bytes")"
      expect_untouched "$position" "$name" "$marker"
      [ "$marker" = Right ] && marker=Left || marker=Right
    done <<'KEYS'
lone-Escape \e
Alt-n \en
Alt-a \ea
paste-bracket \e[200~\e[201~
paste-in-brackets \e[200~quit and play a new game\r\e[201~
unknown-CSI \e[99;5z
unknown-SS3 \eO9
partial-CSI \e[1;
partial-SS3 \eO
Escape-Escape-a \e\ea
KEYS
    # 64 KiB pasted in the terminal's brackets, full of command letters,
    # Spaces and line ends.
    paste=""
    while [ ${#paste} -lt 65536 ]; do paste+=$'quit and play a new game, autoplay please\n'; done
    printf '%s' "${paste:0:65536}" >"$work/paste"
    tm load-buffer -b paste "$work/paste"
    position=$(cursor)
    tm paste-buffer -p -b paste -t game
    expect_untouched "$position" "the 64 KiB paste in brackets" "$marker"
    [ "$marker" = Right ] && marker=Left || marker=Right
    # Text pasted without brackets although the program asked for them, as
    # tmux paste-buffer without -p and some terminals' middle click do: one
    # key too, never its first letter.
    printf '%s' 'Quit now please, I want another game' >"$work/sentence"
    tm load-buffer -b sentence "$work/sentence"
    position=$(cursor)
    tm paste-buffer -b sentence -t game
    expect_untouched "$position" "text pasted without brackets" "$marker"
    # Keys with a letter among them, in one write too long to type: text, so
    # a paste too; neither the Lefts move nor the q quits. Up is the marker,
    # which no Left can make up for.
    position=$(cursor)
    # shellcheck disable=SC2046 # one word a key
    send $(printf 'Left %.0s' $(seq 1 10)) q $(printf 'Left %.0s' $(seq 1 10))
    expect_untouched "$position" "Lefts with a q among them" Up
    send q
    expect_restored 0
    # A terminal type without bracketed paste: text pasted at once is still
    # one key, and the next key acts.
    stop_server
    rm -f "$work/rc" "$work/output"
    start_and_wait TERM=vt100
    tm load-buffer -b paste "$work/paste"
    grep -qaF $'\e[?2004h' "$work/output" && fail "bracketed paste switched on for vt100"
    send Enter
    wait_until "the program's answer" stones_are 2
    position=$(cursor)
    tm paste-buffer -b paste -t game
    expect_untouched "$position" "the 64 KiB paste without brackets"
    send q
    expect_restored 0
    ;;

  options)
    # Both programs answer --help and --version without a terminal or a
    # display, and refuse an unknown option or argument with a usage exit.
    graphic=${1:?the options case takes the path of gomoku}
    for program in "$binary" "$graphic"; do
      name=$(basename "$program")
      run() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" </dev/null >"$work/out" 2>"$work/err"; }
      run --help || fail "$name --help: exit $?"
      head -n 1 "$work/out" | grep -qx "Usage: $name \[OPTION\]\.\.\." || fail "$name --help: $(head -n 1 "$work/out")"
      grep -q -- --version "$work/out" || fail "$name --help does not list --version"
      [ ! -s "$work/err" ] || fail "$name --help wrote to standard error: $(cat "$work/err")"
      run --version || fail "$name --version: exit $?"
      grep -qxE "$name [0-9]+\.[0-9]+\.[0-9]+" "$work/out" || fail "$name --version: $(cat "$work/out")"
      for wrong in --bogus -x stray; do
        code=0
        run "$wrong" || code=$?
        [ "$code" = 2 ] || fail "$name $wrong: exit $code, expected 2"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name $wrong: not one line on standard error: $(cat "$work/err")"
        grep -qF -- "'$wrong'" "$work/err" || fail "$name $wrong: the argument is not named: $(cat "$work/err")"
        grep -qF -- "--help" "$work/err" || fail "$name $wrong: no pointer to --help: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "$name $wrong wrote to standard output"
      done
    done
    # Nothing is started: no terminal is touched.
    start_program 80 25 -- --bogus
    wait_until "the refusal" ended
    [ "$(cat "$work/rc")" = 2 ] || fail "exit code $(cat "$work/rc") for --bogus on a terminal, expected 2"
    diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed"
    [ -z "$(screen | tr -d ' \n')" ] || fail "the screen was written to: $(screen)"
    ;;

  record)
    # The games of a run go after what the file holds: an autoplay game, one
    # handed to autoplay after the first two stones, then one left unfinished
    # by q in which Enter on a taken cell gave up a side. sgf_replay (the
    # case argument) plays each back through the engine.
    replay=${1:?the record case needs the path of sgf_replay}
    # shellcheck source=SCRIPTDIR/../../../record/tests/handed_over_check.sh
    source "$(dirname "$0")/../../../record/tests/handed_over_check.sh"
    record="$work/games.sgf"
    printf '(;FF[4]GM[4]SZ[19]C[kept])\n' >"$record"
    start_program 80 25 -- --record "\"$record\""
    wait_until "the first screen" screen_has "Newgame Quit Autoplay"
    send a
    wait_until "the end of autoplay" has_message
    # The board as the screen shows it, rows from the top: X, 0 or '.'.
    screen | sed -n '2,20p' | while IFS= read -r row; do
      cells=""
      for column in $(seq 0 18); do
        mark=${row:3 + 2 * column:1}
        case "$mark" in X | 0) cells+=$mark ;; *) cells+=. ;; esac
      done
      echo "$cells"
    done >"$work/board.screen"
    wait_until "the finished game in the file" grep -q 'RE\[' "$record"
    send n
    wait_until "a new game" stones_are 0
    send Enter
    wait_until "the program's answer" stones_are 2
    send a
    wait_until "the end of autoplay in the middle of a game" has_message
    handed_over_message=$(message)
    finished_games() { [ "$(grep -c 'RE\[' "$record")" -eq 2 ]; }
    wait_until "the game handed to autoplay in the file" finished_games
    send n
    wait_until "a new game" stones_are 0
    send Enter
    wait_until "the program's answer" stones_are 2
    send Enter
    wait_until "the program's stone for the player's side" stones_are 3
    send q
    expect_restored 0
    "$replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 4 ] || fail "not four games in the file: $(cat "$work/replay")"
    [ "$(head -n 1 "$record")" = "(;FF[4]GM[4]SZ[19]C[kept])" ] || fail "what the file held was not kept"
    sed -n '/^game 2:/,/^game 3:/p' "$work/replay" | sed '1d;$d' >"$work/board.replayed"
    diff "$work/board.screen" "$work/board.replayed" >&2 || fail "the replayed board is not the one on the screen"
    grep -q '^game 2: RE \[\(B+\|W+\|0\)\]' "$work/replay" || fail "the autoplay game has no result"
    grep -qx 'game 4: RE \[\], replayed \[\]' "$work/replay" || fail "the unfinished game has a result"
    games=$(tail -n +2 "$record")
    grep -qF 'AP[gomoku-text:' <<<"$games" || fail "no AP naming the program"
    grep -qF 'PB[gomoku-text]PW[gomoku-text]' <<<"$games" || fail "autoplay from the start is not the program's on both sides"
    # Handed to autoplay: the program's from the comment on, and its win
    # the program's on the screen ("I won!") and in the file.
    result=$(handed_over_result gomoku-text "$games" "$(grep '^game 3: ' "$work/replay")") || fail "$result"
    expected_message="I won!"
    [ "$result" != 0 ] || expected_message="Tie game!"
    [ "$handed_over_message" = "$expected_message" ] ||
      fail "the game handed to autoplay ended $result, and the screen says \"$handed_over_message\""
    grep -q 'PB\[Player, then gomoku-text\]PW\[gomoku-text\]$' <<<"$games" ||
      fail "the game with a side given up does not name the program after the player for B"
    grep -qF 'and from here on the player plays W.]' <<<"$games" || fail "no comment on the side given up"
    ;;

  record-sigterm | record-sighup)
    # A signal that ends the program still writes the game in play, as q
    # does: kill, or the terminal closed under it.
    replay=${1:?the record cases need the path of sgf_replay}
    record="$work/games.sgf"
    start_program 80 25 -- --record "\"$record\""
    wait_until "the first screen" screen_has "Newgame Quit Autoplay"
    send Enter
    wait_until "the program's answer" stones_are 2
    pid=$(cat "$work/pid")
    if [ "$case_name" = record-sigterm ]; then
      kill -s TERM "$pid"
      expect_restored 143
    else
      tm kill-server
      program_gone() { ! kill -0 "$pid" 2>/dev/null; }
      wait_until "the program to end with its terminal" program_gone
    fi
    "$replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 1 ] || fail "not one game in the file: $(cat "$work/replay")"
    grep -qx 'game 1: RE \[\], replayed \[\]' "$work/replay" || fail "the game in play is not in the file, unfinished"
    [ "$(sed 1d "$work/replay" | tr -cd 'X0' | wc -c)" -eq 2 ] || fail "not the two stones played: $(cat "$work/replay")"
    ;;

  record-unwritable)
    # A file that cannot be opened: one line naming it and why, exit 2,
    # and nothing drawn.
    start_program 80 25 -- --record "\"$work/no such folder/games.sgf\""
    wait_until "the refusal" ended
    [ "$(cat "$work/rc")" = 2 ] || fail "exit code $(cat "$work/rc"), expected 2"
    expected="gomoku-text: cannot open the record file \"$work/no such folder/games.sgf\" for appending: No such file or directory"
    [ "$(cat "$work/stderr")" = "$expected" ] || fail "standard error is '$(cat "$work/stderr")'"
    [ -z "$(screen | tr -d ' \n')" ] || fail "something was drawn: $(screen)"
    [ "$(tm display-message -p -t game '#{alternate_on}')" = 0 ] || fail "the alternate screen was switched on"
    diff "$work/stty.before" "$work/stty.after" >&2 || fail "the terminal settings changed"
    # A program that cannot start leaves no file it made, and keeps one that
    # was there.
    for kept in no yes; do
      rm -f "$work/games.sgf"
      if [ "$kept" = yes ]; then : >"$work/games.sgf"; fi
      status=0
      "$binary" --record "$work/games.sgf" </dev/null >/dev/null 2>"$work/err" || status=$?
      [ "$status" = 1 ] || fail "exit code $status without a terminal, expected 1"
      [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
      case "$kept:$([ -e "$work/games.sgf" ] && echo there || echo gone)" in
        no:there) fail "the record file made by a program that could not start was left behind" ;;
        yes:gone) fail "the record file that was there was removed" ;;
      esac
    done
    # A file that takes no more: the game is played, and the end says so in
    # one line and with exit status 1.
    rm -f "$work/rc"
    stop_server
    start_program 80 25 -- --record /dev/full
    wait_until "the first screen" screen_has "Newgame Quit Autoplay"
    send a
    wait_until "the end of autoplay" has_message
    send q
    expect_restored 1
    expected='gomoku-text: games could not be written to the record file "/dev/full": No space left on device'
    [ "$(cat "$work/stderr")" = "$expected" ] || fail "standard error is '$(cat "$work/stderr")'"
    ;;

  level)
    # At the highest level, as --help names it: the same first screen, an
    # answer within its second, the keys typed while the computer thinks
    # dropped, autoplay to the end within its minute, and the record naming
    # the level; a level out of the range is refused in one line, before the
    # terminal is touched.
    replay=${1:?the level case needs the path of sgf_replay}
    highest=$("$binary" --help | sed -n 's/^ *--level N .* to \([0-9][0-9]*\) (strongest)$/\1/p')
    [ -n "$highest" ] || fail "--help names no highest level: $("$binary" --help)"
    for wrong in "$((highest + 1))" x -1 ""; do
      code=0
      "$binary" --level "$wrong" </dev/null >"$work/out" 2>"$work/err" || code=$?
      [ "$code" = 2 ] || fail "--level '$wrong': exit $code, expected 2"
      expected="gomoku-text: --level wants a whole number from 0 to $highest, not '$wrong' (see gomoku-text --help)"
      [ "$(cat "$work/err")" = "$expected" ] || fail "--level '$wrong': standard error is '$(cat "$work/err")'"
      [ ! -s "$work/out" ] || fail "--level '$wrong' wrote to standard output"
    done
    start_program 80 25
    wait_until "the first screen at level 0" screen_has "Newgame Quit Autoplay"
    screen >"$work/first.level0"
    send q
    expect_restored 0
    stop_server
    rm -f "$work/rc"
    # Level 1 is named in the record too.
    start_program 80 25 -- --level 1 --record "\"$work/level1.sgf\""
    wait_until "the first screen at level 1" screen_has "Newgame Quit Autoplay"
    send Enter
    wait_until "the program's answer at level 1" stones_are 2
    send q
    expect_restored 0
    stop_server
    rm -f "$work/rc"
    grep -qF "PB[Player]PW[gomoku-text level 1]" "$work/level1.sgf" ||
      fail "the record at level 1 does not name it: $(cat "$work/level1.sgf")"
    record="$work/games.sgf"
    start_program 80 25 -- --level "$highest" --record "\"$record\""
    wait_until "the first screen" screen_has "Newgame Quit Autoplay"
    [ "$(screen)" = "$(cat "$work/first.level0")" ] || fail "the first screen is not level 0's: $(screen)"
    send Enter
    send Left
    # Left came in before the answer was drawn, so while the computer thought.
    during=no
    if stones_are 1; then during=yes; fi
    wait_until "the program's answer" stones_are 2
    # Dropped, the Left never moves the cursor off the program's stone: after
    # it, Up takes the cursor one row up from there.
    if [ "$during" = yes ]; then
      expect_untouched "$(cursor_on_last_stone)" "Left typed while the computer thought" Up
    fi
    send a
    wait_within 90 "the end of autoplay" has_message
    wait_until "the finished game in the file" grep -q 'RE\[' "$record"
    send q
    expect_restored 0
    "$replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 1 ] || fail "not one game in the file: $(cat "$work/replay")"
    # The player began, autoplay finished the game: both sides end with the level.
    grep -qF "PB[Player, then gomoku-text level $highest]PW[gomoku-text level $highest]" "$record" ||
      fail "the record does not name the level: $(cat "$record")"
    echo "keys typed while the computer thought: $during"
    ;;

  take-back)
    # Backspace takes the player's stone and the answer back and F2 (as ?)
    # moves the cursor to a hint, both listed in --help; a take back after autoplay's
    # end reopens the game, and the record holds the game once, with the
    # taken-back line beside it. --computer-first: the computer's X on J10.
    replay=${1:?the take-back case needs the path of sgf_replay}
    "$binary" --help >"$work/help"
    grep -q '^  Backspace  *take back' "$work/help" || fail "--help does not list Backspace: $(cat "$work/help")"
    grep -q '^  ? or F2  *move the cursor to the move the computer' "$work/help" || fail "--help does not list ? and F2"
    grep -q -- '--computer-first' "$work/help" || fail "--help does not list --computer-first"
    record="$work/games.sgf"
    start_program 80 25 -- --record "\"$record\""
    wait_until "the first screen" screen_has "Newgame Quit Autoplay"
    send BSpace Right
    wait_until "Right after the Backspace with nothing to take back dropped" cursor_is 21,10
    send Enter
    wait_until "the program's answer" stones_are 2
    screen >"$work/after-one"
    send Right Right Enter
    wait_until "the second answer" stones_are 4
    before=$(cursor)
    send BSpace
    wait_until "the second exchange taken back" stones_are 2
    [ "$(screen)" = "$(cat "$work/after-one")" ] || fail "the screen is not the one after the first answer: $(screen)"
    [ "$(cursor)" = "$before" ] || fail "the cursor moved to $(cursor) from $before"
    send F2 Enter
    wait_until "a stone on the hint, and the answer" stones_are 4
    send a
    wait_until "the end of autoplay" has_message
    wait_until "the finished game in the file" grep -q 'RE\[' "$record"
    finished=$(stones)
    send BSpace
    no_message() { ! has_message; }
    wait_until "the message gone with the last stone" no_message
    stones_are $((finished - 1)) || fail "$(stones) stones, expected $((finished - 1))"
    send q
    expect_restored 0
    "$replay" "$record" >"$work/replay" || { cat "$work/replay" >&2; fail "the record does not play back"; }
    [ "$(grep -c '^game ' "$work/replay")" -eq 1 ] || fail "not one game in the file: $(cat "$work/replay")"
    grep -qx 'game 1: RE \[\], replayed \[\]' "$work/replay" || fail "the reopened game has a result: $(head -n 1 "$work/replay")"
    [ "$(grep -o 'C\[The player took this back\.\]' "$record" | wc -l)" -eq 2 ] ||
      fail "not two lines taken back in the record: $(cat "$record")"
    stop_server
    rm -f "$work/rc"
    start_program 80 25 -- --computer-first
    wait_until "the computer's first stone" stones_are 1
    expect_line 9 "$(frame_line 9)     X J10"
    [ "$(character_at_cursor "$(cursor)")" = X ] || fail "the cursor is not on the computer's X"
    send Right Enter
    wait_until "the player's ring and the answer" stones_are 3
    row=$(line 11)
    [ "${row:23:1}" = 0 ] || fail "the player's stone on K10 is not a ring: $row"
    send q
    expect_restored 0
    ;;

  *)
    fail "no such case"
    ;;
esac
echo "PASS [$case_name]"
