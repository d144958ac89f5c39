#!/usr/bin/env bash
# Runs scripts/check-scripts.sh on small trees, each a clean script and the
# case's file, and checks that it passes the good ones and fails, naming the
# file, on each broken rule.
#   check_scripts_test.sh [PATH-TO-check-scripts.sh]
set -euo pipefail

check_scripts=$(realpath "${1:-$(dirname "$0")/../check-scripts.sh}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "$0")/checks.sh"

# Texts are written with printf %b: \n is a line break.
strict='#!/usr/bin/env bash\nset -euo pipefail'
# what | file | its text | pass or fail
while IFS='|' read -r what file text verdict; do
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts" "$work/tree/$(dirname "$file")"
  printf '%b\n' "$strict\necho \"\$*\"" >"$work/tree/scripts/base.sh"
  printf '%b\n' "$text" >"$work/tree/$file"
  status=0
  "$check_scripts" "$work/tree" >"$work/out" 2>&1 || status=$?
  if [ "$verdict" = pass ] && [ "$status" -eq 0 ]; then
    pass "$what"
  elif [ "$verdict" = fail ] && [ "$status" -ne 0 ] && grep -qF "$file" "$work/out"; then
    pass "$what"
  else
    fail "$what: exit $status, wanted $verdict: $(cat "$work/out")"
  fi
done <<CASES
a clean helper in scripts/ passes|scripts/clean.sh|$strict\necho "\$1"|pass
an unquoted variable fails|scripts/unquoted.sh|$strict\necho \$1|fail
a script without set -euo pipefail fails|scripts/lax.sh|#!/usr/bin/env bash\necho hi|fail
a script found by its first line alone is checked|scripts/no-ending|$strict\necho \$1|fail
a helper outside scripts/ fails|text/helper.sh|$strict\necho hi|fail
a test script beside its tests passes|text/tests/e2e/case.sh|$strict\necho hi|pass
a sourced file runs under its caller's options|scripts/library.sh|# shellcheck shell=bash\nlibrary_ready=1\nexport library_ready|pass
a build folder is not the tree's|build/generated.sh|echo \$1|pass
CASES

finish "all check-scripts checks passed"
