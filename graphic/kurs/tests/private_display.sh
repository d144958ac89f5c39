# Sourced by the window scripts: a private Xvfb display of its own number,
# and the clean-up of everything they started.
#   pids+=(...) for every process to end; call start_private_display first.

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "FAIL: $tool is missing; install the test packages with scripts/install-deps.sh test" >&2
      exit 1
    fi
  done
}

# Xvfb picks a free display itself and writes its number: safe beside other tests.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  export DISPLAY=:$(cat "$work/display")
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
