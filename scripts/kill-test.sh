#!/usr/bin/env bash
# Durability check of the saves: runs the headless game on fresh data folders
# in parallel, kills each with SIGKILL at a random moment while it saves, and
# checks what it leaves behind:
#   - the store passes SQLite's own integrity check (sqlite3 command line),
#   - the game's next start sets nothing aside and is not blocked,
#   - the save counter read back is never below the last one the game
#     reported as committed ("saved N" of --save-probe).
# Usage: scripts/kill-test.sh [RUNS] [PARALLEL]   (defaults: 100 runs, one per core)
# The game is the binary of the CMake preset DOGSIM_PRESET (default: default),
# built first when it is out of date; CI passes "ci" to reuse its build.
# Exits non-zero when any run fails; the folders of failed runs are kept.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
parallel=${2:-$(nproc)}
if ! [[ $runs =~ ^[0-9]+$ && $parallel =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/kill-test.sh [RUNS] [PARALLEL]" >&2
  exit 2
fi

preset=${DOGSIM_PRESET:-default}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target dogsim >/dev/null

export binary="$PWD/build/$preset/src/app/dogsim"
export work
work=$(mktemp -d "${TMPDIR:-/tmp}/dogsim-kill-test-XXXXXX")

# One run; prints one line: "ok", or the failure and the folder that shows it.
one_run() {
  local run=$1
  local dir="$work/run-$run"
  mkdir -p "$dir"
  : >"$dir/out"
  "$binary" --headless --save-probe --dt 0.25 --seed "$run" --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
  local pid=$!
  until grep -q '^saved ' "$dir/out"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "error $run: the game ended before its first save ($dir)"
      return
    fi
    sleep 0.01
  done
  sleep "0.$(printf '%03d' $((RANDOM % 500)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  local reported
  reported=$(grep -E '^saved [0-9]+$' "$dir/out" | tail -n 1 | cut -d ' ' -f 2)
  # SQLite looks at a copy of the folder exactly as the kill left it; the
  # game's next start then opens the original.
  cp -r "$dir/data" "$dir/as-killed"
  local integrity stored
  integrity=$(sqlite3 "$dir/as-killed/prefs.sqlite3" 'PRAGMA integrity_check' 2>&1 || true)
  stored=$(sqlite3 "$dir/as-killed/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'SaveProbe'" 2>&1 || true)
  local next=0
  "$binary" --headless --frames 1 --data-dir "$dir/data" >/dev/null 2>"$dir/next-err" || next=$?

  if [[ $integrity != ok ]]; then
    echo "corrupt $run: $integrity ($dir)"
  elif compgen -G "$dir/data/*.corrupt-*" >/dev/null || grep -q 'damaged' "$dir/next-err"; then
    echo "set-aside $run: the next start set the store aside ($dir)"
  elif ! [[ $stored =~ ^[0-9]+$ ]] || ((stored < reported)); then
    echo "older $run: stored '$stored', last reported $reported ($dir)"
  elif ((next != 0)); then
    echo "error $run: the next start exited with $next ($dir)"
  else
    echo "ok"
    rm -rf "$dir"
  fi
}
export -f one_run

start=$(date +%s%N)
results="$work/results"
seq 1 "$runs" | xargs -P "$parallel" -I {} bash -c 'one_run {}' >"$results"
tenths=$((($(date +%s%N) - start) / 100000000))

count() { grep -c "^$1" "$results" || true; }
grep -v '^ok$' "$results" || true
printf 'kill-test: %d runs in %d.%d s (%d at a time): %d corrupt, %d set aside, %d older than the last commit, %d other errors\n' \
  "$runs" $((tenths / 10)) $((tenths % 10)) "$parallel" "$(count corrupt)" "$(count set-aside)" "$(count older)" "$(count error)"
if [[ $(count ok) -ne $runs ]]; then
  echo "kill-test: failed runs are kept in $work" >&2
  exit 1
fi
rm -rf "$work"
