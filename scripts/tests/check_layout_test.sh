#!/usr/bin/env bash
# Runs scripts/check-layout.py on small trees whose rules are the table of
# their own docs/architecture.md, and checks that it passes the good ones
# and fails, naming the file or the page, on each broken rule.
#   check_layout_test.sh [PATH-TO-check-layout.py]
set -euo pipefail

check_layout=$(realpath "${1:-$(dirname "$0")/../check-layout.py}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "$0")/checks.sh"

# The rules of every small tree: low may include nothing, high may include
# low and SDL. The backticks are the page's, not the shell's.
# shellcheck disable=SC2016
page='# Tree\n\n## Which folder may include which\n\n| Folder | may include, besides itself |\n|---|---|\n| `low` | the C++ standard library only |\n| `high` | `low`; SDL |\n\nA `tests/` folder may also use the test backends (`low`).\n\n## Next\n'
# what @ files @ their texts (a page replaces the tree's own) @ pass or fail @ what the output names;
# several files and their texts are each separated by &.
while IFS='@' read -r what files texts verdict named; do
  rm -rf "$work/tree"
  mkdir -p "$work/tree/docs" "$work/tree/low/include/low" "$work/tree/high"
  printf '%b' "$page" >"$work/tree/docs/architecture.md"
  printf '#pragma once\n' >"$work/tree/low/include/low/base.h"
  printf '#pragma once\n' >"$work/tree/high/h.h"
  IFS='&' read -ra file_list <<<"$files"
  IFS='&' read -ra text_list <<<"$texts"
  for i in "${!file_list[@]}"; do
    file=${file_list[$i]}
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '%b\n' "${text_list[$i]}" >"$work/tree/$file"
  done
  status=0
  python3 "$check_layout" "$work/tree" >"$work/out" 2>&1 || status=$?
  if [ "$verdict" = pass ] && [ "$status" -eq 0 ]; then
    pass "$what"
  elif [ "$verdict" = fail ] && [ "$status" -ne 0 ] && grep -qF "$named" "$work/out"; then
    pass "$what"
  else
    fail "$what: exit $status, wanted $verdict naming $named: $(cat "$work/out")"
  fi
done <<'CASES'
a folder including what its row lists passes@high/a.cpp@#include "low/base.h"\n#include <SDL2/SDL.h>@pass@
a folder including a library its row does not list fails@low/a.cpp@#include <vector>\n#include <SDL2/SDL.h>@fail@low/a.cpp:2
a standard-only folder including a system header fails@low/b.cpp@#include <unistd.h>@fail@low/b.cpp:1
a folder including a folder its row does not list fails@low/c.cpp@#include "high/h.h"@fail@low/c.cpp:1
a folder with no row in the page's table fails@other/a.cpp@int x;@fail@other/a.cpp: its folder has no row
a page without the table fails@docs/architecture.md@# Tree\n\n## Which folder may include what@fail@has no section
a row naming an unknown library fails@docs/architecture.md@## Which folder may include which\n\n| `low` | — |\n| `high` | `low`; Qt |\n\nthe test backends (`low`)@fail@names Qt
a source including its header and another module's passes@high/a.h&high/a.cpp&high/b.h@#include "b.h"&#include "a.h"\n#include "b.h"&#pragma once@pass@
two headers including each other fail@high/a.h&high/b.h@#include "b.h"&#include "a.h"@fail@include circle between modules: high/a <-> high/b
a header and the other module's source including each other fail@high/a.h&high/b.h&high/b.cpp@#include "b.h"&#pragma once&#include "a.h"@fail@include circle between modules: high/a <-> high/b
two folders each allowed the other and including each other fail@docs/architecture.md&one/x.cpp&one/include/one/w.h&two/z.cpp&two/include/two/y.h@## Which folder may include which\n\n| `one` | `two` |\n| `two` | `one` |\n| `low` | — |\n| `high` | `low` |\n\nthe test backends (`low`)&#include "two/y.h"&#pragma once&#include "one/w.h"&#pragma once@fail@include circle between folders: one <-> two
CASES
finish "check-layout passes the good trees and names each broken rule"
