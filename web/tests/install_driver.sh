#!/usr/bin/env bash
# Installs the pinned browser driver of web/tests/driver (its lock file) into
# TARGET with npm ci, again only when the lock file changed.
#   install_driver.sh TARGET
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: install_driver.sh TARGET" >&2; exit 2; }
source_dir=$(dirname "$0")/driver
target=$1
command -v npm >/dev/null 2>&1 || { echo "error: npm is missing: scripts/install-deps.sh test installs it" >&2; exit 1; }
if cmp -s "$source_dir/package-lock.json" "$target/package-lock.json" &&
   [ -f "$target/node_modules/puppeteer-core/package.json" ]; then
  exit 0
fi
mkdir -p "$target"
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target/"
cd "$target"
npm ci --ignore-scripts --no-audit --no-fund --prefer-offline --loglevel=error
