#!/usr/bin/env bash
# Checks every shell script of the tree (a file ending in .sh, or one whose
# first line starts a shell) and fails on the first rule broken:
# - shellcheck finds nothing (sourced files followed, as their directives say);
# - a script that runs on its own sets -euo pipefail (a sourced one, marked
#   "# shellcheck shell=bash", runs under its caller's options);
# - helper scripts live in scripts/; only .ci/run, ./run.sh, ./test.sh and
#   the test scripts in a tests/ folder beside their tests live elsewhere.
#   scripts/check-scripts.sh [SOURCE-DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

command -v shellcheck >/dev/null ||
  { echo "check-scripts: shellcheck is missing (scripts/install-deps.sh test installs it)" >&2; exit 1; }

# Scripts being reworked elsewhere, left out of shellcheck until they land.
not_yet_checked=()

scripts=()
while IFS= read -r -d '' file; do
  file=${file#./}
  case "$file" in
    *.sh) ;;
    *) first_line=''
       IFS= read -r first_line <"$file" || true
       [[ $first_line =~ ^\#!(/usr)?/bin/(env\ +)?(ba|da)?sh(\ |$) ]] || continue ;;
  esac
  scripts+=("$file")
done < <(find . \( -path ./.git -o -path ./build -o -path ./out \) -prune -o -type f -print0 | sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "check-scripts: no shell script found in $PWD" >&2; exit 1; }

failures=0
checked=()
for file in "${scripts[@]}"; do
  case "$file" in
    scripts/*|.ci/*|run.sh|test.sh|*/tests/*) ;;
    *) echo "$file: a helper script belongs in scripts/ (or in tests/ beside the tests it runs)" >&2
       failures=$((failures + 1)) ;;
  esac
  if grep -q '^# shellcheck shell=' "$file"; then
    :
  elif ! grep -qx 'set -euo pipefail' "$file"; then
    echo "$file: has no line 'set -euo pipefail'" >&2
    failures=$((failures + 1))
  fi
  skipped=false
  for pending in "${not_yet_checked[@]}"; do [ "$file" != "$pending" ] || skipped=true; done
  $skipped || checked+=("$file")
done
if ! shellcheck -x "${checked[@]}"; then
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "check-scripts: the shell scripts break the rules above" >&2
  exit 1
fi
echo "check-scripts: ${#checked[@]} shell scripts pass shellcheck${not_yet_checked[*]:+ (not yet: ${not_yet_checked[*]})}"
