#!/usr/bin/env bash
# Takes the documentation's pictures, drawn by a bare X server (Xvfb, no window
# manager, so no frames or caption bars):
#   docs/window.png  the window after one Run on the sample field
#   docs/odds.png    then the odds window over it (Ctrl+D), after simulating
#                    a million tournaments
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target quintrel_snapshot

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/brackets.txt "$work/"
mkdir -p docs
cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1800x1000x24" \
  "$root/build/default/src/app/quintrel_snapshot" "$root/docs/window.png" "$root/docs/odds.png"
echo "wrote docs/window.png and docs/odds.png"
