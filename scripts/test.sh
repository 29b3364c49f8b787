#!/usr/bin/env bash
# Sets up what is missing, then runs every check the project keeps: format,
# layers, a build with AddressSanitizer and UndefinedBehaviorSanitizer, tidy,
# the whole test suite, saves killed mid-write, one short pass of every
# benchmark (they must run, whatever their figures) and 20 s of fuzzing for
# every parser of outside or stored data.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { printf '\n== %s\n' "$1"; }

scripts/install-deps.sh
step "format"
scripts/check-format.sh
step "layers"
scripts/check-layers.sh
step "build"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
step "tidy"
scripts/check-tidy.sh build/ci
step "tests"
ctest --preset ci -j "$(nproc)"
step "saves killed while they are written"
DOGSIM_PRESET=ci scripts/kill-test.sh 20 2
step "benchmarks, one short pass"
build/ci/bench/dogsim_bench --benchmark_min_time=0.001 >/dev/null
echo "benchmarks: every one ran"
step "fuzzing, a bounded run of every target"
scripts/fuzz.sh 20
