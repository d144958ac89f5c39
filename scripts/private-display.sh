# shellcheck shell=bash
# Sourced by the scripts that need an X display of their own (the window
# tests and the measuring scripts). Sets up a scratch folder `work`, a list
# `pids` of processes to end, and a clean-up at exit that ends them newest
# first, so no program outlives its display. Its callers set -euo pipefail.
#   require_tools TOOL...            fail clearly when a tool is missing
#   start_private_display SIZE [DEPTH [OPTION...]]
#                                    Xvfb (WIDTHxHEIGHT, 24 bits unless told, and its
#                                    further options) on a free display number; sets
#                                    DISPLAY and xvfb
#   start_window_manager             matchbox on that display, once it runs
#   forget_process PID               after waiting for PID yourself

work=$(mktemp -d)
pids=()

stop_started_processes() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
# For a process the script has waited for itself: never signal a reused pid.
forget_process() {
  local kept=() pid
  for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
cleanup() {
  stop_started_processes
  rm -rf "$work"
}
trap cleanup EXIT

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "FAIL: $tool is missing; install the test packages with scripts/install-deps.sh test" >&2
      exit 1
    fi
  done
}

# Xvfb picks a free display itself and writes its number: safe beside other
# tests. -noreset keeps what was set (a keyboard layout) when a client goes.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" "${@:3}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Returns once the manager says it runs, so that the next window is managed.
start_window_manager() {
  require_tools wmctrl
  matchbox-window-manager -use_titlebar no >"$work/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "FAIL: the window manager did not start: $(cat "$work/wm.log")" >&2
  exit 1
}
