#!/usr/bin/env bash
# Times `quintrel-sim odds` on the sample field with 1 and with 2 threads, the
# two run in alternation so that both see the same phases of a shared
# machine, and prints each one's fastest and median wall time and the ratios
# of 1 thread to 2. Start-up is timed too (`quintrel-sim --version`), since it
# is paid once whatever the thread count.
#   scripts/odds-threads.sh [--no-build]     RUNS (default 30), SIMS (2000000)
set -euo pipefail
cd "$(dirname "$0")/.."

[ "${1:-}" = "--no-build" ] || scripts/build.sh default quintrel-sim
tool=$PWD/build/default/tools/quintrel_sim/quintrel-sim
runs=${RUNS:-30}
sims=${SIMS:-2000000}

# Wall seconds of one run of the arguments (bash's own clock: no process is
# started to read it).
wall() {
  local start=$EPOCHREALTIME
  "$tool" "$@" >/dev/null
  echo "$EPOCHREALTIME - $start" | bc
}

# "fastest median" of the numbers on standard input.
summary() { sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.4f %.4f\n", v[1], m}'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < runs; ++i)); do
  wall --version >>"$work/start"
  for threads in 1 2; do
    wall odds --bracket examples/brackets.txt --sims "$sims" --state 7 --threads "$threads" \
      --quiet >>"$work/t$threads"
  done
done
read -r start_min start_median < <(summary <"$work/start")
read -r one_min one_median < <(summary <"$work/t1")
read -r two_min two_median < <(summary <"$work/t2")
echo "processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "$runs runs each, $sims tournaments (fastest / median seconds):"
echo "  start-up   $start_min / $start_median"
echo "  1 thread   $one_min / $one_median"
echo "  2 threads  $two_min / $two_median"
echo "1 thread against 2: $(echo "scale=2; $one_min / $two_min" | bc)x fastest," \
  "$(echo "scale=2; $one_median / $two_median" | bc)x median"
