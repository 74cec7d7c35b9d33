#!/usr/bin/env bash
# Redraws docs/bracket.png, the bracket picture of a Run of the sample field,
# and times quintrel-sim picture in every format on the sample field: the CPU
# time (user + system) of the whole process, start-up included, the mean of
# RUNS runs (default 10) per format and content.
#   scripts/picture.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."

[ "${1:-}" = "--no-build" ] || scripts/build.sh default quintrel-sim
tool=$PWD/build/default/tools/quintrel_sim/quintrel-sim
sample=examples/brackets.txt
runs=${RUNS:-10}

"$tool" picture --bracket "$sample" --state 2015 --output docs/bracket.png
echo "wrote docs/bracket.png"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TIMEFORMAT='%U %S'
echo "CPU seconds per picture of $sample (user + system, mean of $runs runs):"
for content in field run pick; do
  extra=()
  [ "$content" = run ] && extra=(--state 2015)
  [ "$content" = pick ] && extra=(--pick)
  for format in svg pdf png; do
    total=0
    for ((i = 0; i < runs; i++)); do
      times=$({ time "$tool" picture --bracket "$sample" "${extra[@]}" \
        --output "$work/bracket.$format" >/dev/null; } 2>&1)
      total=$(awk -v t="$total" -v u="${times% *}" -v s="${times#* }" 'BEGIN { print t + u + s }')
    done
    awk -v t="$total" -v n="$runs" -v c="$content" -v f="$format" \
      'BEGIN { printf "  %-5s %-3s %.3f\n", c, f, t / n }'
  done
done
