# shellcheck shell=bash
# Sourced by the test scripts that go on after a failed check: pass and fail
# print a line each, finish ends the script with the number that failed.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# finish MESSAGE: MESSAGE when every check passed, else exit 1.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}
