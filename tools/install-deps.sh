#!/usr/bin/env bash
# Installs every Debian package and npm module the build, the application and the tests need.
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# The page's build tools need a recent Node.js: Vite 8 and its bundler Rolldown take 20.19+
# or 22.12+, Vitest 4 takes 20, 22 or 24+. Debian 12's own nodejs is 18, which installs fine
# and then fails deep inside the build, so the version is checked before anything is installed.
node_needed="Node.js 20.19 or later in the 20 series, 22.12 or later in the 22 series, or 24 or later"

# True for a version such as v22.12.0, 20.20.2-1nodesource1 or 1:20.19.2+dfsg-1 that the tools take.
node_fits() {
  local v="${1#v}"
  v="${v#*:}"
  local major="${v%%.*}" rest="${v#*.}"
  local minor="${rest%%[!0-9]*}"
  [[ "$major" =~ ^[0-9]+$ && "$minor" =~ ^[0-9]+$ ]] || return 1
  ((major == 20 && minor >= 19 || major == 22 && minor >= 12 || major >= 24))
}

stop_for_node() {
  cat >&2 <<MESSAGE
install-deps: $1
  The page's build tools (Vite 8, Vitest 4) need $node_needed.
  Debian 12's own nodejs package is 18, too old. Install Node.js 22 from NodeSource
  (https://github.com/nodesource/distributions, "Node.js v22.x" for Debian) or from
  https://nodejs.org/en/download, check that \`node --version\` shows it, then run this script again.
MESSAGE
  exit 1
}

# Which of nodejs and npm apt must install: none when a fitting Node.js with npm is on PATH,
# nodejs (and npm, when it does not come with it) when apt offers a fitting version.
node_packages=()
if command -v node >/dev/null; then
  found="$(node --version 2>/dev/null || true)"
  node_fits "$found" || stop_for_node "the installed Node.js (${found:-no version}) is too old."
  command -v npm >/dev/null || stop_for_node "Node.js $found is installed without npm."
else
  offered="$(apt-cache policy nodejs 2>/dev/null | sed -n 's/^ *Candidate: *//p' | head -n1)"
  if [[ -z "$offered" || "$offered" == "(none)" ]]; then
    stop_for_node "Node.js is not installed and apt offers no nodejs package."
  fi
  node_fits "$offered" || stop_for_node "Node.js is not installed and apt offers only nodejs $offered."
  node_packages=(nodejs)
fi

packages=(
  build-essential cmake pkg-config ninja-build clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libdbusmenu-glib-dev libnotify-dev
  libcurl4-openssl-dev libssl-dev openssl libarchive-dev minisign
  libboost1.81-dev libboost-url1.81-dev nlohmann-json3-dev
  libsecret-1-dev gnome-keyring libsecret-tools
  libfmt-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils xdg-utils libgl1-mesa-dri xvfb xauth libxtst-dev dbus dbus-x11 at-spi2-core openbox
  chromium chromium-driver ffmpeg imagemagick fonts-dejavu-core
  "${node_packages[@]}"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# NodeSource's nodejs brings npm; a distribution's nodejs leaves it to its own package.
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
fi

if [ -f package-lock.json ]; then
  stamp=node_modules/.installed-lock
  if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
    npm ci --no-audit --no-fund
    cp package-lock.json "$stamp"
  fi
fi
