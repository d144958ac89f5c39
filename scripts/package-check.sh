#!/usr/bin/env bash
# Builds the Debian package, checks its build flags and what it ships, runs
# lintian, hardening-check, appstreamcli and desktop-file-validate on it,
# installs it with apt and tries the installed game: the text edition to its
# first screen and back, and the manual pages through man. Exits non-zero at
# the first failure or finding.
# Needs root or sudo for apt; scripts/install-deps.sh package installs its tools.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package-check: $*" >&2
  exit 1
}
step() { echo "== $*"; }

for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli man apt-get tmux file gzip \
            lintian hardening-check readelf c++; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps.sh package installs it)"
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || fail "installing the package needs root or sudo"
  as_root=(sudo)
fi

scratch=$(mktemp -d)
socket="package-check-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

step "building the package"
build=build/package
rm -f "$build"/*.deb
{ cmake --preset package && cmake --build --preset package -j "$(nproc)" && cpack --preset package; } \
  >"$scratch/build.log" 2>&1 || {
  tail -n 40 "$scratch/build.log" >&2
  fail "the package build failed (log above)"
}
debs=("$build"/*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one .deb in $build, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")
echo "$deb"

step "checking the build flags"
# hardening-check cannot see two of the flags in a program, so every
# compile command must carry them all.
commands=$(grep '"command":' "$build/compile_commands.json")
[ -n "$commands" ] || fail "no compile commands in $build/compile_commands.json"
for flag in -D_FORTIFY_SOURCE=[23] -O[23s] -fstack-protector-strong -fstack-clash-protection \
            -fcf-protection -Wformat -Werror=format-security -fPIE; do
  without=$(grep -v -e " $flag " <<<"$commands" || true)
  [ -z "$without" ] || fail "compiled without $flag: $(head -n 1 <<<"$without")"
done
# -fcf-protection marks each object, and the linker keeps the mark in a
# program only if every object in it has one. The C library's start files
# in Debian 12 have none, so while they lack it the mark is checked in the
# objects and hardening-check is told not to look for it in the programs.
unmarked=$(find "$build" -name '*.o' -exec sh -c \
  'readelf -n "$1" | grep -q "x86 feature: IBT, SHSTK" || echo "$1"' sh {} \;)
[ -z "$unmarked" ] || fail "objects without the control-flow protection mark: $unmarked"
unmarked_start_files=()
for start_file in Scrt1.o crti.o crtn.o; do
  path=$(realpath "$(c++ -print-file-name="$start_file")")
  readelf -n "$path" | grep -q "x86 feature: IBT, SHSTK" || unmarked_start_files+=("$path")
done
cf_option=()
if [ ${#unmarked_start_files[@]} -gt 0 ]; then
  echo "no control-flow protection mark in the C start files ${unmarked_start_files[*]}: hardening-check will not ask for it"
  cf_option=(--nocfprotection)
fi

step "checking the control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
depends=$(field Depends)
for library in libc6 libstdc++6 libncursesw6 libsdl2-2.0-0; do
  [[ "$depends" == *"$library "* || "$depends" == *"$library," || "$depends" == *"$library" ]] ||
    fail "Depends does not name $library: $depends"
done
echo "Depends: $depends"
# Both ship /usr/games/gomoku and its manual page.
[ "$(field Conflicts)" = bsdgames ] || fail "Conflicts is '$(field Conflicts)', not bsdgames"
echo "Conflicts: bsdgames"

step "checking the files it ships"
tree="$scratch/tree"
dpkg-deb -x "$deb" "$tree"
desktop_entries=("$tree"/usr/share/applications/*.desktop)
metainfo_files=("$tree"/usr/share/metainfo/*.metainfo.xml)
[ -f "${desktop_entries[0]}" ] || fail "no desktop entry in /usr/share/applications"
[ -f "${metainfo_files[0]}" ] || fail "no metainfo file in /usr/share/metainfo"
app_id=$(basename "${desktop_entries[0]}" .desktop)
programs=(gomoku gomoku-text pbrain-gomoku)
for path in usr/games/gomoku usr/games/gomoku-text usr/games/pbrain-gomoku \
            usr/share/man/man6/gomoku.6.gz usr/share/man/man6/gomoku-text.6.gz \
            usr/share/man/man6/pbrain-gomoku.6.gz \
            "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
            "usr/share/metainfo/$app_id.metainfo.xml"; do
  [ -f "$tree/$path" ] || fail "/$path is missing from the package"
done
for program in "${programs[@]}"; do
  description=$(file -b "$tree/usr/games/$program")
  [[ "$description" == ELF*executable* || "$description" == ELF*pie* ]] ||
    fail "/usr/games/$program is not an executable: $description"
  [[ "$description" == *", stripped"* ]] || fail "/usr/games/$program is not stripped: $description"
  [[ "$(file -b "$tree/usr/share/man/man6/$program.6.gz")" == gzip* ]] ||
    fail "/usr/share/man/man6/$program.6.gz is not gzip data"
done
unexpected=$(find "$tree" -type f ! -path "$tree/usr/games/*" ! -path "$tree/usr/share/*")
[ -z "$unexpected" ] || fail "files outside /usr/games and /usr/share: $unexpected"

step "lintian"
# lintian says it would rather not run as root, on stderr; that is no finding.
lintian --display-info --fail-on error,warning,info "$deb" >"$scratch/lintian.out" 2>"$scratch/lintian.err" || {
  cat "$scratch/lintian.out" "$scratch/lintian.err" >&2
  fail "lintian failed"
}
grep -v 'running with root privileges' "$scratch/lintian.err" >&2 || true
[ ! -s "$scratch/lintian.out" ] || {
  cat "$scratch/lintian.out" >&2
  fail "lintian reports the findings above"
}
echo "no lintian tags"

step "hardening-check"
hardening-check "${cf_option[@]}" "${programs[@]/#/$tree/usr/games/}" ||
  fail "hardening-check finds a protection missing"

step "validating the desktop entry and the AppStream data"
grep -qx 'Categories=Game;BoardGame;' "${desktop_entries[0]}" || fail "the desktop entry is not in Game;BoardGame;"
grep -qx "Icon=$app_id" "${desktop_entries[0]}" || fail "the desktop entry does not name the icon $app_id"
desktop_findings=$(desktop-file-validate "${desktop_entries[0]}" 2>&1) ||
  fail "desktop-file-validate rejects the desktop entry: $desktop_findings"
[ -z "$desktop_findings" ] || fail "desktop-file-validate finds: $desktop_findings"
echo "desktop-file-validate: no findings"
# appstreamcli succeeds with findings of the lower levels too, and names
# each finding's level in its summary line.
appstream_out=$(appstreamcli validate --pedantic --no-net --no-color "${metainfo_files[0]}" 2>&1) ||
  fail "appstreamcli rejects the metainfo file: $appstream_out"
echo "$appstream_out"
if grep -q -e '^[EWIP]: ' -e 'successful: ' <<<"$appstream_out"; then
  fail "appstreamcli validate --pedantic has findings"
fi

step "installing it with apt"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y -qq --reinstall "$deb" >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log" >&2
  fail "apt-get could not install the package"
}
for program in "${programs[@]}"; do
  [ -x "/usr/games/$program" ] || fail "/usr/games/$program is not installed"
done

step "asking the installed pbrain-gomoku for a move"
# Its MESSAGE line before the move is the search's report.
answer=$(printf 'START 19\r\nBEGIN\r\nEND\r\n' | timeout 10 /usr/games/pbrain-gomoku | grep -v '^MESSAGE ') ||
  fail "pbrain-gomoku failed with status $?"
[ "$answer" = $'OK\r\n9,9\r' ] || fail "pbrain-gomoku answered $(printf '%q' "$answer"), not OK and 9,9"
echo "START 19, BEGIN: OK, 9,9"

step "starting the installed gomoku-text in tmux"
printf 'set -g status off\nset -g remain-on-exit on\n' >"$scratch/tmux.conf"
tmux_() { tmux -L "$socket" -f "$scratch/tmux.conf" "$@"; }
# The shell around it keeps the exit status, which tmux itself reports only
# once it has reaped the process.
status_file="$scratch/status"
tmux_ new-session -d -s check -x 80 -y 25 "/usr/games/gomoku-text; echo \$? >$status_file"
title="V U D E R - G O M O K U"
screen=""
for _ in $(seq 100); do
  screen=$(tmux_ capture-pane -p -t check)
  [[ "$screen" == *"$title"* ]] && break
  sleep 0.1
done
[[ "$screen" == *"$title"* ]] || fail "the title never appeared; the screen was:
$screen"
tmux_ send-keys -t check q
for _ in $(seq 100); do
  [ -s "$status_file" ] && break
  sleep 0.1
done
[ -s "$status_file" ] || fail "gomoku-text did not end after q; the screen was:
$(tmux_ capture-pane -p -t check)"
status=$(cat "$status_file")
[ "$status" = 0 ] || fail "after q gomoku-text ended with exit status $status, not 0"
tmux_ kill-server

step "reading the installed manual pages"
for program in "${programs[@]}"; do
  if [ ! -f "/usr/share/man/man6/$program.6.gz" ]; then
    excludes=$(grep -ls '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null || true)
    fail "/usr/share/man/man6/$program.6.gz was not installed${excludes:+ (dpkg drops manual pages here: path-exclude in $excludes)}"
  fi
  page=$(man -w 6 "$program" 2>/dev/null) || fail "man finds no page for $program in section 6"
  if [ "$page" != "/usr/share/man/man6/$program.6.gz" ]; then
    fail "man 6 $program reads $page, not the installed /usr/share/man/man6/$program.6.gz"
  fi
  text=$(MANWIDTH=80 man --warnings 6 "$program" 2>"$scratch/man.err") || fail "man 6 $program failed"
  [ ! -s "$scratch/man.err" ] || fail "man 6 $program warns: $(cat "$scratch/man.err")"
  # The editions are played from keys; the brain is spoken to on its input.
  commands=KEYS
  [ "$program" != pbrain-gomoku ] || commands=PROTOCOL
  for heading in NAME SYNOPSIS DESCRIPTION "$commands" "EXIT STATUS"; do
    grep -q "^$heading\$" <<<"$text" || fail "man 6 $program has no $heading section"
  done
done

echo "package-check: all good: $deb"
