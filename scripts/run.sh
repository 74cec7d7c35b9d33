#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it in the
# working folder run/, which holds the bracket file it reads. The sample field
# examples/brackets.txt is copied there only when run/brackets.txt does not
# exist yet, so a bracket of your own is never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j2

mkdir -p run
[ -e run/brackets.txt ] || cp examples/brackets.txt run/brackets.txt
cd run
exec ../build/default/src/app/quintrel
