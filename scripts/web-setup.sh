#!/usr/bin/env bash
# Installs what the browser build needs from Debian's packages, and only what is missing: emscripten,
# Chromium and python3-websocket (the browser test), and a deb-src entry for the configured Debian
# mirror so that `apt-get source libsdl2 bullet` works. A machine that has everything installs nothing.
set -euo pipefail

packages=(emscripten chromium python3-websocket dpkg-dev)
sources_file=/etc/apt/sources.list.d/kestrane-deb-src.sources

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

has_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# The first Debian mirror the machine already uses, so the sources come from the same place.
debian_mirror() {
  grep -rhsE '^URIs:|^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
    grep -oE 'https?://[^ ]*/debian/?' | grep -v security | head -n1 || true
}

if [ ${#missing[@]} -eq 0 ] && has_deb_src; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "The browser build needs: ${missing[*]:-} and a deb-src line for apt-get source" >&2
  echo "Install them with:  sudo $0" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! has_deb_src; then
  mirror="$(debian_mirror)"
  mirror="${mirror:-http://deb.debian.org/debian}"
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  echo "Adding the Debian sources of $mirror ($codename) to $sources_file"
  cat >"$sources_file" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
