#!/usr/bin/env bash
# The simulator's speed on a balance run: by default 1,000 seeds x 100 levels
# of one profile over every core (the goal is under ten minutes on 15 cores).
# A smaller run gives the rate and the time the full one would take:
#   bench/simulate_rate.sh [BUILD_DIR]  with SEEDS, LEVELS, JOBS, PROFILES
# With BARE=1 the same games are then started again without the simulator, as
# many at once through xargs, to show what the pool itself costs on top of
# its games (one profile only).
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
  --jobs "$jobs" --out "$out/sim" 2>/dev/null || sed -n '/^stalls and failures/,$p' "$out/sim/summary.txt"
end=$(date +%s.%N)
rows=$(($(wc -l <"$out/sim/levels.csv") - 1))
awk -v s="$start" -v e="$end" -v rows="$rows" -v jobs="$jobs" -v seeds="$seeds" -v levels="$levels" '
  BEGIN {
    t = e - s
    printf "%d seeds x %d levels on %d jobs: %d levels in %.1f s, %.1f levels/s (%.2f per job)\n",
           seeds, levels, jobs, rows, t, rows / t, rows / t / jobs
    printf "1,000 seeds x 100 levels at this rate: %.1f min on %d jobs, %.1f min on 15\n",
           100000 / (rows / t) / 60, jobs, 100000 / (rows / t / jobs * 15) / 60
  }'
if [[ ${BARE:-0} == 1 ]]; then
  game=$(realpath "$build/ember-grill")
  profile=$(realpath "$(dirname "$0")/../assets/profiles/${profiles%%,*}.json")
  bare=$(date +%s.%N)
  seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c "mkdir -p '$out/bare/{}' && exec '$game' \
    --headless --autoplay --levels $levels --seed {} --data-dir '$out/bare/{}/data' \
    --bot-profile '$profile' --economy-lines --log-level off \
    --dump-state '$out/bare/{}/state.json' >'$out/bare/{}/stdout.txt' 2>/dev/null" || true
  done=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v b="$bare" -v d="$done" 'BEGIN {
    printf "the same games without the simulator: %.1f s; simulate / games alone = %.3f\n",
           d - b, (e - s) / (d - b)
  }'
fi
