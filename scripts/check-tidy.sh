#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy on every source under src/
# that the build's compile database lists; fails on any finding.
# Usage: scripts/check-tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: scripts/check-tidy.sh BUILD_DIR}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$build_dir" -j "$(nproc)" -quiet "$PWD/src/" >"$log" 2>&1 || true
if grep -qE ': (warning|error):' "$log"; then
  grep -E ': (warning|error):' "$log" | sort -u >&2
  echo "check-tidy: failed" >&2
  exit 1
fi
echo "check-tidy: no findings"
