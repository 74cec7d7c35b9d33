#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh             the optimised build
#   scripts/test.sh --sanitize  the same tests under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize

scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
