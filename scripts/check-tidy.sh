#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy on every source under src/
# that the build's compile database lists; fails on any finding.
# Usage: scripts/check-tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: scripts/check-tidy.sh BUILD_DIR}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The database holds GCC's flags; clang reads -Wconversion as taking in sign
# conversions too, which GCC's leaves out.
run-clang-tidy -p "$build_dir" -j "$(nproc)" -quiet -extra-arg=-Wno-sign-conversion "$PWD/src/" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
if grep -qE ': (warning|error):' "$log"; then
  grep -E ': (warning|error):' "$log" | sort -u >&2
  echo "check-tidy: failed" >&2
  exit 1
fi
echo "check-tidy: no findings"
