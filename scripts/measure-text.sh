#!/usr/bin/env bash
# Measures the real gomoku-text in a private tmux server: the time from start
# to the first full screen, the resident memory while playing, and the
# processor time used during 10 s of waiting for a key.
#   scripts/measure-text.sh [PATH-TO-gomoku-text] [RUNS]
set -euo pipefail
binary=${1:-build/default/gomoku-text}
runs=${2:-10}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
binary=$(realpath "$binary")

work=$(mktemp -d "${TMPDIR:-/tmp}/gomoku-text-measure.XXXXXX")
export TMUX_TMPDIR=$work
unset TMUX DISPLAY
tm() { tmux -L measure "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The pane runs this with the scratch folder and the program as arguments: it
# writes its pid, which exec hands on to the program, and the moment of start.
cat >"$work/launch" <<'LAUNCH'
echo $$ >"$1/pid"
date +%s%N >"$1/start_ns"
exec env TERM=tmux-256color LC_ALL=C.UTF-8 "$2"
LAUNCH
start() {
  rm -f "$work/pid" "$work/start_ns"
  tm -f /dev/null new-session -d -x 80 -y 25 -s game sh "$work/launch" "$work" "$binary"
}
# The last line drawn is the column letters under the board; the menu is drawn
# before it, so the screen is complete once both are there.
full_screen() {
  tm capture-pane -p -t game 2>/dev/null | grep -q "Newgame Quit Autoplay" &&
    [ "$(tm capture-pane -p -t game | sed -n 21p | sed 's/ *$//')" = "   A B C D E F G H I J K L M N O P Q R S" ]
}
on_cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }

startup_us=()
for _ in $(seq 1 "$runs"); do
  start
  until [ -f "$work/start_ns" ]; do :; done
  until full_screen; do :; done
  now=$(date +%s%N)
  startup_us+=("$(( (now - $(cat "$work/start_ns")) / 1000 ))")
  tm kill-server
  sleep 0.2
done
sorted=$(printf '%s\n' "${startup_us[@]}" | sort -n)
echo "start to first full screen (us, $runs runs, sorted): ${sorted//$'\n'/ }"
echo "median: $(sed -n "$(( (runs + 1) / 2 ))p" <<<"$sorted") us (includes the polling of tmux capture-pane)"

start
until full_screen; do sleep 0.01; done
pid=$(cat "$work/pid")
for key in Enter Left Enter Up Up Enter Right Enter; do
  tm send-keys -t game "$key"
  sleep 0.1
done
grep -E 'VmRSS|VmHWM' "/proc/$pid/status"

before=$(on_cpu_ns "$pid")
sleep 10
after=$(on_cpu_ns "$pid")
echo "processor time during 10 s of waiting for a key: $(( (after - before) / 1000 )) us (from start to then: $(( after / 1000 )) us)"
