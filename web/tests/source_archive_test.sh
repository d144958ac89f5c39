#!/usr/bin/env bash
# The page folder's source archive is the source: unpacked into a temporary
# folder it holds git's tracked files (when the tree is a git work tree) and
# only them, configures, builds and passes the engine's tests; packed again
# from the unpacked tree, without git, it holds the same files; a tree with
# neither git nor the archive's file list is refused in words.
#   source_archive_test.sh SOURCE-DIR ARCHIVE MAKE-SOURCE-ARCHIVE-SCRIPT
set -euo pipefail
source_dir=$(realpath "$1")
archive=$(realpath "$2")
pack_script=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=SCRIPTDIR/../../scripts/tests/checks.sh
source "$source_dir/scripts/tests/checks.sh"

mkdir "$work/unpacked"
tar xzf "$archive" -C "$work/unpacked"
tops=("$work"/unpacked/*)
if [ ${#tops[@]} -ne 1 ] || [ ! -d "${tops[0]}" ]; then
  echo "FAIL: the archive does not unpack into one folder: ${tops[*]}" >&2
  exit 1
fi
tree=${tops[0]}
members() { (cd "$1" && find . -type f ! -name source-files.txt | sed 's|^\./||' | LC_ALL=C sort); }
members "$tree" >"$work/packed"

if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files | while IFS= read -r file; do [ -f "$file" ] && echo "$file"; done) |
    LC_ALL=C sort >"$work/tracked"
  if diff "$work/tracked" "$work/packed" >"$work/difference"; then
    pass "the archive holds the $(wc -l <"$work/packed") tracked files and nothing else"
  else
    fail "the archive differs from git's tracked files (< tracked, > packed): $(head -n 20 "$work/difference")"
  fi
else
  echo "(not a git work tree: the archive's files are not compared with git's)"
fi

# Configured, built and its engine tests run, as someone who downloaded it would.
if (cd "$tree" && cmake --preset default >"$work/configure.log" 2>&1); then
  pass "the unpacked archive configures"
  if (cd "$tree" && cmake --build --preset default -j 4 --target engine_tests engine_tests_board15 engine_tests_board20 &&
        ctest --preset default -L engine -j 4) >"$work/build.log" 2>&1; then
    pass "the unpacked archive builds and passes the engine's tests: $(grep 'tests passed' "$work/build.log")"
  else
    fail "the unpacked archive's engine tests did not build or pass: $(tail -n 30 "$work/build.log")"
  fi
else
  fail "the unpacked archive does not configure: $(tail -n 30 "$work/configure.log")"
fi
rm -rf "$tree/build"

# Without git: the list the archive carries.
status=0
cmake -DSOURCE="$tree" -DARCHIVE="$work/again.tar.gz" -DTOP=again -DWORK="$work" -P "$pack_script" \
  >"$work/again.log" 2>&1 || status=$?
mkdir "$work/again"
if [ "$status" -eq 0 ] && tar xzf "$work/again.tar.gz" -C "$work/again" &&
   members "$work/again/again" | cmp -s - "$work/packed"; then
  pass "packed again from the unpacked tree, without git, it holds the same files"
else
  fail "packed again from the unpacked tree: exit $status, $(cat "$work/again.log")"
fi

rm "$tree/source-files.txt"
status=0
cmake -DSOURCE="$tree" -DARCHIVE="$work/none.tar.gz" -DTOP=none -DWORK="$work" -P "$pack_script" \
  >"$work/none.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] && grep -q "source-files.txt" "$work/none.log" && [ ! -e "$work/none.tar.gz" ]; then
  pass "a tree with neither git nor the file list is refused, the list named"
else
  fail "a tree with neither git nor the file list: exit $status, $(cat "$work/none.log")"
fi

finish "the source archive is the source"
