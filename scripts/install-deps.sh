#!/usr/bin/env bash
# Installs the Debian packages Quintrel needs to build, test and run, or with
# arguments just those packages; does nothing when all are present. Uses sudo
# when not run as root.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -ne 0 ] || packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  xvfb xauth fonts-wine libfontconfig-dev
  help2man dpkg-dev desktop-file-utils appstream
  libcairo2-dev libpango1.0-dev zlib1g-dev fonts-dejavu-core fonts-dejavu-extra
  libexpat1-dev poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
