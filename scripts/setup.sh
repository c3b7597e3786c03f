#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, and only those that are missing.
# Safe to run again: a machine that has everything installs nothing. Packages given as arguments
# (scripts/setup.sh clang ...) are installed beside them, by the same rules.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libgles-dev libegl-dev libbullet-dev libopenal-dev
  nlohmann-json3-dev libstb-dev libglm-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
