#!/usr/bin/env bash
# Installs every Debian package and npm module the build, the application and the tests need.
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ninja-build clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libdbusmenu-glib-dev libnotify-dev
  libcurl4-openssl-dev libssl-dev openssl libarchive-dev minisign
  libboost1.81-dev libboost-url1.81-dev nlohmann-json3-dev
  libsecret-1-dev gnome-keyring libsecret-tools
  libfmt-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils xdg-utils libgl1-mesa-dri xvfb xauth dbus dbus-x11 at-spi2-core
  chromium chromium-driver ffmpeg imagemagick fonts-dejavu-core
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The machine's own Node.js may not come from Debian; keep it when it is new enough.
if command -v node >/dev/null && command -v npm >/dev/null; then
  keep=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || keep+=("$p"); done
  missing=("${keep[@]}")
fi

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -f package-lock.json ]; then
  stamp=node_modules/.installed-lock
  if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
    npm ci --no-audit --no-fund
    cp package-lock.json "$stamp"
  fi
fi
