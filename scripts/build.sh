#!/usr/bin/env bash
# Installs what the build needs, configures a preset and builds the targets
# named (every one when none is), two jobs at a time; exits with the build's
# status.
#   scripts/build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 "${targets[@]}"
