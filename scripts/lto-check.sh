#!/usr/bin/env bash
# Builds the window and the command-line tool link-time optimised with
# one-definition-rule violations and types that differ between files as
# errors (the `lto` preset, in build/lto): two different types of one name
# linked into one program fail this build. The exit status is the build's.
#   scripts/lto-check.sh
set -euo pipefail
exec "$(dirname "$0")/build.sh" lto quintrel quintrel-sim
