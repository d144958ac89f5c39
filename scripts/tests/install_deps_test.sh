#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, id
# and clang, so that no package is really installed: a package counts as
# installed unless the case names it missing, and the apt-get stand-in
# installs by taking it off that list. Checks what is refused, what is asked
# of apt-get and in which order.
#   install_deps_test.sh [PATH-TO-install-deps.sh]
set -euo pipefail

install_deps=$(realpath "${1:-$(dirname "$0")/../install-deps.sh}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "$0")/checks.sh"

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE
for package; do :; done
if grep -qxF -- "$package" "$STUB_DIR/missing"; then
  echo "dpkg-query: no packages found matching $package" >&2
  exit 1
fi
printf installed
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUB_DIR/apt.log"
[ "$1" = install ] || exit 0
for package; do
  case "$package" in
    -*|install) ;;
    *) grep -vxF -- "$package" "$STUB_DIR/missing" >"$STUB_DIR/left" || true
       mv "$STUB_DIR/left" "$STUB_DIR/missing" ;;
  esac
done
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
# A clang of a version no Debian release has, runnable once it is installed.
cat >"$work/bin/clang" <<'STUB'
#!/bin/sh
if grep -qxF clang "$STUB_DIR/missing"; then echo "clang: command not found" >&2; exit 127; fi
[ "$1" = -dumpversion ] && echo 99.1.7
STUB
chmod +x "$work/bin/"*

# run_case "MISSING PACKAGES" [ARGUMENTS...]: sets status, and the files out,
# err and apt.log.
run_case() {
  tr ' ' '\n' <<<"$1" >"$work/missing"
  shift
  : >"$work/apt.log"
  status=0
  STUB_DIR=$work PATH="$work/bin:$PATH" "$install_deps" "$@" >"$work/out" 2>"$work/err" || status=$?
}
apt_calls() { paste -sd'|' "$work/apt.log"; }

# An unknown mode, a second word, a help request: usage on stderr, exit 2,
# nothing asked of apt-get even with packages missing.
for words in nonsense "test extra" --help; do
  read -ra arguments <<<"$words"
  run_case g++ "${arguments[@]}"
  if [ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
     grep -q '^usage: .*build|test|web|package|fuzz|memcheck' "$work/err" &&
     [ ! -s "$work/out" ] && [ ! -s "$work/apt.log" ]; then
    pass "'$words' is refused with the usage line"
  else
    fail "'$words': exit $status, stderr '$(cat "$work/err")', apt-get '$(apt_calls)'"
  fi
done

# Every mode, with everything already there: nothing to do, and quiet.
for mode in build test web package fuzz memcheck; do
  run_case "" "$mode"
  if [ "$status" -eq 0 ] && [ ! -s "$work/apt.log" ] && [ ! -s "$work/err" ]; then
    pass "$mode with everything installed does nothing"
  else
    fail "$mode with everything installed: exit $status, stderr '$(cat "$work/err")', apt-get '$(apt_calls)'"
  fi
done

# Each mode installs what is missing of its own packages only, in one call.
while IFS='|' read -r mode missing wanted; do
  run_case "$missing" "$mode"
  if [ "$status" -eq 0 ] && [ "$(apt_calls)" = "$wanted" ]; then
    pass "$mode with $missing missing: $wanted"
  else
    fail "$mode with $missing missing: exit $status, apt-get '$(apt_calls)', wanted '$wanted'"
  fi
done <<'CASES'
build|cmake valgrind|update -qq|install -y -qq --no-install-recommends cmake
test|xvfb valgrind|update -qq|install -y -qq --no-install-recommends xvfb
test|emscripten chromium-driver valgrind|update -qq|install -y -qq --no-install-recommends emscripten chromium-driver
web|emscripten chromium valgrind|update -qq|install -y -qq --no-install-recommends emscripten
package|dpkg-dev valgrind|update -qq|install -y -qq --no-install-recommends dpkg-dev
memcheck|valgrind|update -qq|install -y -qq --no-install-recommends valgrind
fuzz|libclang-rt-99-dev|update -qq|install -y -qq --no-install-recommends libclang-rt-99-dev
CASES

run_case cmake
if [ "$status" -eq 0 ] && [ "$(apt_calls)" = "update -qq|install -y -qq --no-install-recommends cmake" ]; then
  pass "no mode is the build mode"
else
  fail "no mode: exit $status, apt-get '$(apt_calls)'"
fi

# No clang yet: clang first, then the runtime of the version that came.
run_case "g++ clang libclang-rt-99-dev" fuzz
wanted="update -qq|install -y -qq --no-install-recommends g++ clang|install -y -qq --no-install-recommends libclang-rt-99-dev"
if [ "$status" -eq 0 ] && [ "$(apt_calls)" = "$wanted" ]; then
  pass "fuzz without clang installs clang, then its runtime"
else
  fail "fuzz without clang: exit $status, apt-get '$(apt_calls)', wanted '$wanted'"
fi

finish "all install-deps checks passed"
