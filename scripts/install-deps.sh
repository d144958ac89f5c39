#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing when all are there.
#   scripts/install-deps.sh build   what building needs
#   scripts/install-deps.sh test    that, plus what the end-to-end and browser tests drive
#   scripts/install-deps.sh web     that, plus emscripten (the web preset, ./run.sh web)
#   scripts/install-deps.sh package that, plus what scripts/package-check.sh uses
#   scripts/install-deps.sh fuzz    that, plus clang and its fuzzer runtime (scripts/fuzz.sh)
#   scripts/install-deps.sh memcheck that, plus valgrind (scripts/memcheck.sh)
#   scripts/install-deps.sh audit   that, plus Node.js, npm and Chromium (scripts/audit-pages.py)
set -euo pipefail

usage="usage: scripts/install-deps.sh [build|test|web|package|fuzz|memcheck|audit]"
build_packages=(g++ cmake pkg-config libsdl2-dev libx11-dev libncurses-dev libgtest-dev libbenchmark-dev
                console-setup-linux python3 libpng-dev librsvg2-dev)
test_packages=(tmux ncurses-term xvfb xdotool x11-apps x11-utils x11-xkb-utils matchbox-window-manager wmctrl shellcheck clang)
web_packages=(emscripten)
# Firefox is driven through the pinned npm driver of web/tests/driver.
browser_test_packages=(chromium chromium-driver python3-selenium firefox-esr nodejs)
package_packages=(dpkg-dev desktop-file-utils appstream man-db file tmux lintian devscripts)
# The fuzzer runtime follows the installed clang (fuzz_runtime below).
fuzz_packages=(clang)
memcheck_packages=(valgrind)
# npm comes with some builds of nodejs; Debian's own is a package of its own.
audit_packages=(nodejs chromium)

if [ $# -gt 1 ]; then echo "$usage" >&2; exit 2; fi
mode=${1:-build}
wanted=("${build_packages[@]}")
case "$mode" in
  build) ;;
  test) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
  web) wanted+=("${web_packages[@]}") ;;
  package) wanted+=("${package_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
  memcheck) wanted+=("${memcheck_packages[@]}") ;;
  audit) wanted+=("${audit_packages[@]}") ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

as_root=()
apt_updated=false
# Installs those of the packages that are not installed yet.
install_missing() {
  local package status missing=()
  for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing missing Debian packages: ${missing[*]}" >&2
  if [ "$(id -u)" -ne 0 ] && [ ${#as_root[@]} -eq 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $apt_updated; then
    "${as_root[@]}" apt-get update -qq
    apt_updated=true
  fi
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# libFuzzer ships per compiler version: the runtime of the clang that is
# installed now (which may have come in with this very run).
fuzz_runtime() {
  local version
  version=$(clang -dumpversion) || { echo "error: clang does not run after its installation" >&2; exit 1; }
  echo "libclang-rt-${version%%.*}-dev"
}

install_missing "${wanted[@]}"
if { [ "$mode" = audit ] || [ "$mode" = test ]; } && ! command -v npm >/dev/null 2>&1; then
  install_missing npm
fi
if [ "$mode" = fuzz ]; then
  runtime=$(fuzz_runtime)
  install_missing "$runtime"
fi
