#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, the core library only)
# and runs them on copies of their seed corpora.
#   scripts/fuzz.sh                 every target for 20 seconds
#   scripts/fuzz.sh TARGET          one target (parse_real, bracket_line,
#                                   bracket_file, roster_file, validate_number,
#                                   seed_text, run, whatif, csv_file, games_file, ratings_file,
#                                   field_csv, bracket_check, results_file) for 20 seconds
#   scripts/fuzz.sh all|TARGET SECONDS
# Extra libFuzzer flags go in FUZZ_FLAGS (e.g. FUZZ_FLAGS=-runs=2000000).
# New corpus entries go to a temporary folder, never into the repository; a
# crash's input is kept in build/fuzz/crashes/. Exits non-zero on any crash, failed
# property, sanitizer report or input that takes over 10 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-all}
seconds=${2:-20}
targets=(parse_real bracket_line bracket_file roster_file validate_number seed_text run whatif
  csv_file field_csv bracket_check games_file ratings_file results_file pool_file)

if [ "$target" != all ]; then
  found=0
  for t in "${targets[@]}"; do [ "$t" = "$target" ] && found=1; done
  if [ $found -eq 0 ]; then
    echo "Unknown target $target; one of: all ${targets[*]}" >&2
    exit 64
  fi
  targets=("$target")
fi

# The fuzz build needs no Qt, GoogleTest or g++: only the build tools, clang
# and its runtime libraries (libFuzzer, the sanitizers), which the normal build
# does not use; so only those are installed.
scripts/install-deps.sh cmake ninja-build clang libclang-rt-dev

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crashes=build/fuzz/crashes
mkdir -p "$crashes"
# A small quarantine keeps the allocation-heavy targets fast; the checks stay.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for t in "${targets[@]}"; do
  echo "== fuzz_$t for ${seconds}s"
  cp -r "fuzz/corpus/$t" "$work/$t"
  # shellcheck disable=SC2086  # FUZZ_FLAGS holds several flags
  if ! "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
       -artifact_prefix="$crashes/${t}-" ${FUZZ_FLAGS:-} "$work/$t" >"$work/$t.log" 2>&1; then
    status=1
    echo "fuzz_$t FAILED; its input is in $crashes/" >&2
    tail -n 60 "$work/$t.log" >&2
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$work/$t.log" || true
done
exit $status
