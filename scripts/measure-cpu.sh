#!/usr/bin/env bash
# Measures the CPU a running program uses, in percent of one core.
#   scripts/measure-cpu.sh [--xvfb] [--ready PATTERN] [--end-key KEY] SECONDS COMMAND [ARGUMENTS...]
# Starts the command and lets it settle for a second, or with --ready until a
# line of its output matches PATTERN (grep -E); then measures its user and
# system time over SECONDS of wall time and stops it. With --end-key it types
# KEY into the command's window instead, waits for it to end and prints what
# it wrote, for a program that reports figures of its own. With --xvfb the
# command runs on a private Xvfb display (with a small window manager), not on
# the caller's, and the display server's share over the same time is measured
# too. Prints "cpu <percent> % of a core over <seconds> s", and with --xvfb
# "xvfb cpu <percent> % of a core over <seconds> s".
# For instance the input routine's wait in a real window:
#   scripts/measure-cpu.sh --xvfb --ready rejected_poll_pause --end-key a 10 \
#     build/default/graphic/kurs/cursor_input_cpu
set -euo pipefail

usage="usage: scripts/measure-cpu.sh [--xvfb] [--ready PATTERN] [--end-key KEY] SECONDS COMMAND [ARGUMENTS...]"
private_display=false ready_pattern='' end_key=''
while [ $# -gt 0 ]; do
  case "$1" in
    --xvfb) private_display=true; shift ;;
    --ready) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; ready_pattern=$2; shift 2 ;;
    --end-key) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; end_key=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
seconds=$1
shift
settle=${MEASURE_SETTLE:-1}
ready_timeout_s=120

# shellcheck source=SCRIPTDIR/private-display.sh
source "$(dirname "$0")/private-display.sh"
if $private_display; then
  require_tools Xvfb matchbox-window-manager
  start_private_display 1600x1200
  start_window_manager
fi
if [ -n "$end_key" ]; then require_tools xdotool; fi

# User plus system time of a process, in clock ticks (fields 14 and 15 of
# /proc/PID/stat, counted after the command name, which may hold spaces).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
ended_early() {
  echo "measure-cpu: the command ended $1: $(cat "$work/stderr")" >&2
  exit 1
}

"$@" </dev/null >"$work/stdout" 2>"$work/stderr" &
program=$!
pids+=("$program")
if [ -n "$ready_pattern" ]; then
  deadline=$((SECONDS + ready_timeout_s))
  until grep -qE -- "$ready_pattern" "$work/stdout"; do
    kill -0 "$program" 2>/dev/null || ended_early "before it printed $ready_pattern"
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "measure-cpu: no line matched $ready_pattern within $ready_timeout_s s" >&2
      exit 1
    fi
    sleep 0.1
  done
else
  sleep "$settle"
  kill -0 "$program" 2>/dev/null || ended_early early
fi
start_ticks=$(ticks "$program")
$private_display && xvfb_start_ticks=$(ticks "$xvfb")
start_time=$(date +%s.%N)
sleep "$seconds"
kill -0 "$program" 2>/dev/null || ended_early "before the measurement did"
end_ticks=$(ticks "$program")
$private_display && xvfb_end_ticks=$(ticks "$xvfb")
end_time=$(date +%s.%N)
share() {
  awk -v t0="$2" -v t1="$3" -v s0="$start_time" -v s1="$end_time" -v hz="$(getconf CLK_TCK)" -v what="$1" \
    'BEGIN { printf "%s %.2f %% of a core over %.1f s\n", what, 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0 }'
}
share cpu "$start_ticks" "$end_ticks"
if $private_display; then share "xvfb cpu" "$xvfb_start_ticks" "$xvfb_end_ticks"; fi

if [ -n "$end_key" ]; then
  window=''
  for _ in $(seq 50); do
    window=$(xdotool search --pid "$program" 2>/dev/null | tail -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "measure-cpu: the command has no window to type $end_key into" >&2; exit 1; }
  xdotool key --window "$window" "$end_key"
  status=0
  wait "$program" || status=$?
  forget_process "$program"
  cat "$work/stdout"
  if [ "$status" -ne 0 ]; then
    echo "measure-cpu: the command exited with $status after $end_key: $(cat "$work/stderr")" >&2
    exit 1
  fi
fi
