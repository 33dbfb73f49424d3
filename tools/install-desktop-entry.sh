#!/usr/bin/env bash
# Registers the viderirodo:// link scheme for this user, pointing at the given executable.
set -euo pipefail
exe="$1"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
sed "s#@EXEC@#$exe#" "$(dirname "$0")/../config/pellax-vudi.desktop.in" > "$apps/io.brenvoll.kelvane.desktop"
update-desktop-database "$apps" 2>/dev/null || true
xdg-mime default io.brenvoll.kelvane.desktop x-scheme-handler/viderirodo 2>/dev/null || true
