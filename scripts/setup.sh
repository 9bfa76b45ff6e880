#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
  libqt6sql6-sqlite libqt6sql6-mysql libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum qt6-translations-l10n mariadb-server mariadb-client
  clang libclang-rt-14-dev
  xvfb x11-utils libboost-context-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
