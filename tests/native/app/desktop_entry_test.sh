#!/usr/bin/env bash
# The run command's desktop entry: installed into temporary XDG folders, valid, and the
# default handler of viderirodo:// links, with an executable path that needs quoting.
set -euo pipefail
root="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/odd dir \$x"
exe="$work/odd dir \$x/pellax-vudi"
printf '#!/bin/sh\necho "$1" > "%s/opened"\n' "$work" >"$exe"
chmod +x "$exe"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
bash "$root/tools/install-desktop-entry.sh" "$exe"
entry="$XDG_DATA_HOME/applications/io.brenvoll.kelvane.desktop"
grep -qx 'MimeType=x-scheme-handler/viderirodo;' "$entry"
[ "$(xdg-mime query default x-scheme-handler/viderirodo)" = io.brenvoll.kelvane.desktop ]
# The desktop's launcher runs the Exec line as written: the program and the address.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
program=$(printf '%s' "$exec_line" | sed -E 's/^"(.*)" %u$/\1/; s/\\\\(.)/\1/g')
[ "$program" = "$exe" ] || { echo "Exec names $program"; exit 1; }
if bash "$root/tools/install-desktop-entry.sh" relative/path 2>/dev/null; then echo "a relative path was taken"; exit 1; fi
echo "ok"
