#!/usr/bin/env bash
# The simulator's speed on a balance run: by default 1,000 seeds x 100 levels
# of one profile over every core (the goal is under ten minutes on 15 cores).
# A smaller run gives the rate and the time the full one would take:
#   bench/simulate_rate.sh [BUILD_DIR]  with SEEDS, LEVELS, JOBS, PROFILES
set -euo pipefail
build=${1:-build}
seeds=${SEEDS:-1000}
levels=${LEVELS:-100}
jobs=${JOBS:-$(nproc)}
profiles=${PROFILES:-skilled}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
"$build/ember-grill" simulate --seeds "$seeds" --levels "$levels" --profiles "$profiles" \
  --jobs "$jobs" --out "$out" 2>/dev/null || sed -n '/^stalls and failures/,$p' "$out/summary.txt"
end=$(date +%s.%N)
rows=$(($(wc -l <"$out/levels.csv") - 1))
awk -v s="$start" -v e="$end" -v rows="$rows" -v jobs="$jobs" -v seeds="$seeds" -v levels="$levels" '
  BEGIN {
    t = e - s
    printf "%d seeds x %d levels on %d jobs: %d levels in %.1f s, %.1f levels/s (%.2f per job)\n",
           seeds, levels, jobs, rows, t, rows / t, rows / t / jobs
    printf "1,000 seeds x 100 levels at this rate: %.1f min on %d jobs, %.1f min on 15\n",
           100000 / (rows / t) / 60, jobs, 100000 / (rows / t / jobs * 15) / 60
  }'
