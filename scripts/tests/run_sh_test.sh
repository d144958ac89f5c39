#!/usr/bin/env bash
# Runs ./run.sh in a copy of the tree whose install-deps.sh and cmake are
# stand-ins that log their calls (cmake's build writes stand-in programs that
# print their arguments), so that nothing is installed or built: the
# programs get the options given after their name (the default edition those
# given without one), and a taken port is said
# before anything is installed or built, and again after the build.
#   run_sh_test.sh PATH-TO-run.sh
set -euo pipefail

run_sh=$(realpath "$1")
work=$(mktemp -d)
holders=()
cleanup() {
  local pid
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "$0")/checks.sh"

tree=$work/tree
mkdir -p "$tree/scripts" "$work/bin"
cp "$run_sh" "$tree/run.sh"
cat >"$tree/scripts/install-deps.sh" <<'STUB'
#!/bin/sh
echo "install-deps $*" >>"$STUB_DIR/calls"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$STUB_DIR/calls"
case "$*" in
  "--build --preset default"*)
    mkdir -p build/default
    for program in gomoku gomoku-text; do
      printf '#!/bin/sh\necho %s\nfor a; do echo "[$a]"; done\n' "$program" >"build/default/$program"
      chmod +x "build/default/$program"
    done ;;
  "--build --preset web"*)
    mkdir -p build/web/site
    # Another program takes the port while the folder is built.
    if [ -n "${TAKE_PORT_DURING_BUILD:-}" ]; then
      python3 "$STUB_DIR/hold_port.py" "$TAKE_PORT_DURING_BUILD" >"$STUB_DIR/held" &
      echo $! >"$STUB_DIR/holder"
      while [ ! -s "$STUB_DIR/held" ]; do sleep 0.05; done
    fi ;;
esac
STUB
chmod +x "$tree/run.sh" "$tree/scripts/install-deps.sh" "$work/bin/cmake"
# Holds a port (0: any free one) until killed, and prints it once held.
cat >"$work/hold_port.py" <<'HOLD'
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(600)
HOLD

# run_case [ARGUMENTS...]: sets status, and the files out, err and calls.
run_case() {
  : >"$work/calls"
  status=0
  (cd "$work" && STUB_DIR=$work PATH="$work/bin:$PATH" timeout 60 "$tree/run.sh" "$@") \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
}
calls() { paste -sd'|' "$work/calls"; }
err_lines() { grep -cv '^Building ' "$work/err" || true; }

# The options after the program's name, each one word as given.
while IFS='|' read -r program arguments printed; do
  read -ra words <<<"$arguments"
  run_case "$program" "${words[@]}" "two words"
  if [ "$status" -eq 0 ] && [ "$(paste -sd' ' "$work/out")" = "$printed [two words]" ]; then
    pass "./run.sh $program $arguments passes its options on"
  else
    fail "./run.sh $program $arguments: exit $status, the program printed '$(paste -sd' ' "$work/out")'"
  fi
done <<'CASES'
gomoku-text|--record game.sgf|gomoku-text [--record] [game.sgf]
gomoku|--record game.sgf --version|gomoku [--record] [game.sgf] [--version]
CASES

# Options with no program's name before them: the default edition's,
# gomoku with a display and gomoku-text without.
while IFS='|' read -r display arguments printed; do
  read -ra words <<<"$arguments"
  DISPLAY=$display WAYLAND_DISPLAY='' run_case "${words[@]}"
  if [ "$status" -eq 0 ] && [ "$(paste -sd' ' "$work/out")" = "$printed" ]; then
    pass "./run.sh $arguments with DISPLAY='$display' runs $printed"
  else
    fail "./run.sh $arguments with DISPLAY='$display': exit $status, the program printed '$(paste -sd' ' "$work/out")'"
  fi
done <<'CASES'
|--level 4|gomoku-text [--level] [4]
:99|--level 4 --record game.sgf|gomoku [--level] [4] [--record] [game.sgf]
|--help|gomoku-text [--help]
:99||gomoku
CASES

python3 "$work/hold_port.py" 0 >"$work/taken" &
holders+=($!)
for _ in $(seq 100); do [ -s "$work/taken" ] && break; sleep 0.05; done
taken=$(cat "$work/taken")

# (On the taken port, so that a run.sh that took these would not serve.)
for words in nonsense "web extra"; do
  read -ra arguments <<<"$words"
  PORT=$taken run_case "${arguments[@]}"
  if [ "$status" -eq 2 ] && grep -q '^usage: ./run.sh ' "$work/err" && [ ! -s "$work/calls" ]; then
    pass "./run.sh $words is refused with the usage line"
  else
    fail "./run.sh $words: exit $status, stderr '$(cat "$work/err")', calls '$(calls)'"
  fi
done

PORT=$taken run_case web
if [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^Port $taken .*PORT=" "$work/err" &&
   [ ! -s "$work/calls" ]; then
  pass "a taken port is said before anything is installed or built"
else
  fail "a taken port: exit $status, stderr '$(cat "$work/err")', calls '$(calls)'"
fi

# A port free at the start and taken during the build: said after it.
free=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
: >"$work/holder"
PORT=$free TAKE_PORT_DURING_BUILD=$free run_case web
[ ! -s "$work/holder" ] || holders+=("$(cat "$work/holder")")
if [ "$status" -eq 1 ] && [ "$(err_lines)" -eq 1 ] && grep -q "^Port $free .*PORT=" "$work/err" &&
   [ "$(calls)" = "install-deps web|cmake --preset web|cmake --build --preset web -j $(nproc)" ]; then
  pass "a port taken during the build is said after it"
else
  fail "a port taken during the build: exit $status, stderr '$(cat "$work/err")', calls '$(calls)'"
fi

finish "all run.sh checks passed"
