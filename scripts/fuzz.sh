#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset) and runs each for a bounded time,
# seeded from fuzz/corpus/<target>/. Fails when any target crashes, leaks,
# breaks a promise it checks, takes too long on one input or runs out of
# memory; the input that did it is kept under build/fuzz/runs/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 20); TARGETs by corpus name (default all).
# Targets run side by side, as many at once as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

scripts/install-deps.sh
cores="$(nproc)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$((cores < 8 ? cores : 8))"

run_target() {
  local name="$1" work="build/fuzz/runs/$1" status=0
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the run's own corpus; the seeds in the repository stay
  # as they are.
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "fuzz/corpus/$name" \
    >"$work/log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

for name in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/fuzz_$name" ]; then
    echo "fuzz: no target fuzz_$name" >&2
    exit 1
  fi
done
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
  rm -f "build/fuzz/runs/$name/status"
  run_target "$name" &
done
wait

failed=0
for name in "${targets[@]}"; do
  work="build/fuzz/runs/$name"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
  if [ "$(cat "$work/status" 2>/dev/null)" = "0" ]; then
    echo "fuzz_$name: ${runs:-0} inputs in $seconds s, no crash"
  else
    failed=1
    echo "fuzz_$name: FAILED; log in $work/log, input kept in $work/artifacts/" >&2
    tail -n 40 "$work/log" >&2
  fi
done
exit "$failed"
