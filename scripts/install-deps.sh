#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing when all are there.
#   scripts/install-deps.sh build   what building needs
#   scripts/install-deps.sh test    that, plus what the end-to-end tests drive
#   scripts/install-deps.sh package that, plus what scripts/package-check.sh uses
#   scripts/install-deps.sh fuzz    that, plus clang and its fuzzer runtime (scripts/fuzz.sh)
#   scripts/install-deps.sh memcheck that, plus valgrind (scripts/memcheck.sh)
set -euo pipefail

build_packages=(g++ cmake pkg-config libsdl2-dev libncurses-dev libgtest-dev libbenchmark-dev
                console-setup-linux python3)
test_packages=(tmux ncurses-term xvfb xdotool x11-apps matchbox-window-manager wmctrl)
package_packages=(dpkg-dev desktop-file-utils appstream man-db file tmux)
fuzz_packages=(clang libclang-rt-14-dev)
memcheck_packages=(valgrind)

wanted=("${build_packages[@]}")
[ "${1:-build}" = test ] && wanted+=("${test_packages[@]}")
[ "${1:-build}" = package ] && wanted+=("${package_packages[@]}")
[ "${1:-build}" = fuzz ] && wanted+=("${fuzz_packages[@]}")
[ "${1:-build}" = memcheck ] && wanted+=("${memcheck_packages[@]}")

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
