#!/usr/bin/env bash
# Builds the Debian package: an optimised release build installed under /usr,
# in its own build folder, packed by CPack.
#   scripts/package.sh    writes build/package/quintrel_<version>_<arch>.deb
# and prints the package's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/package
scripts/install-deps.sh
# Only what the install rules copy is built (target quintrel_installed), so
# the tests and benchmarks stay out of the way of the package build.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DQUINTREL_BUILD_UI=ON \
  -DQUINTREL_BUILD_BENCH=OFF \
  -DQUINTREL_INSTALL=ON >/dev/null
cmake --build "$build" -j2 --target quintrel_installed
rm -f "$build"/quintrel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

package=$(ls "$build"/quintrel_*.deb)
echo "$package"
