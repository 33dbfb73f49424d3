#!/usr/bin/env bash
# The run command's desktop entry: installed into temporary XDG folders, valid, the default
# handler of viderirodo:// links, and launched by GLib's own launcher with the program's path
# intact, for paths that need quoting and escaping (spaces, %, quotes, $, `, backslashes).
set -euo pipefail
root="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
entry="$XDG_DATA_HOME/applications/io.brenvoll.kelvane.desktop"

folders=(
  'odd dir $x'
  '50% off'
  '%u and %f'
  'say "hi"'
  "it's"
  'back\slash'
  'tick`s'
  'all %% of "$it" \\ `at` once'
)
n=0
for folder in "${folders[@]}"; do
  n=$((n + 1))
  mkdir -p "$work/$n/$folder"
  exe="$work/$n/$folder/pellax-vudi"
  # The stand-in program writes down how it was called.
  printf '#!/bin/sh\nprintf "%%s\\n%%s\\n" "$0" "$1" > "%s/called.$$"\nmv "%s/called.$$" "%s/called"\n' "$work" "$work" "$work" >"$exe"
  chmod +x "$exe"
  # GLib checks that the program exists before it turns %% into %, so it would not load an
  # entry whose path holds a %: a stand-in at the unexpanded path lets it load, and the launch
  # must still start the real program.
  if [[ "$folder" == *%* ]]; then
    unexpanded="$work/$n/${folder//%/%%}"
    mkdir -p "$unexpanded"
    printf '#!/bin/sh
echo "the unexpanded path was run" > "%s/called"
' "$work" >"$unexpanded/pellax-vudi"
    chmod +x "$unexpanded/pellax-vudi"
  fi
  rm -f "$work/called"
  bash "$root/tools/install-desktop-entry.sh" "$exe" || { echo "not installed for: $folder"; exit 1; }
  desktop-file-validate "$entry" || { echo "invalid entry for: $folder"; grep '^Exec=' "$entry"; exit 1; }
  grep -qx 'MimeType=x-scheme-handler/viderirodo;' "$entry"
  [ "$(xdg-mime query default x-scheme-handler/viderirodo)" = io.brenvoll.kelvane.desktop ]
  # GLib reads the Exec line as a desktop does: the program by its path, then the address.
  gio launch "$entry" "viderirodo://open" 2>"$work/launch.err" || { echo "gio launch failed for: $folder"; cat "$work/launch.err"; exit 1; }
  for ((i = 0; i < 150; i++)); do [ -f "$work/called" ] && break; sleep 0.2; done
  [ -f "$work/called" ] || { echo "the program was not started for: $folder ($(grep '^Exec=' "$entry"))"; exit 1; }
  expected=$(printf '%s\n%s' "$exe" "viderirodo://open")
  [ "$(cat "$work/called")" = "$expected" ] || { echo "for $folder the program got:"; cat "$work/called"; grep '^Exec=' "$entry"; exit 1; }
done
echo "ok: ${#folders[@]} awkward paths give valid entries that start the program with its path intact"

if bash "$root/tools/install-desktop-entry.sh" relative/path 2>/dev/null; then echo "a relative path was taken"; exit 1; fi
mkdir -p "$work/line
break"
cp "$work/1/odd dir \$x/pellax-vudi" "$work/line
break/pellax-vudi"
if bash "$root/tools/install-desktop-entry.sh" "$work/line
break/pellax-vudi" 2>/dev/null; then echo "a path with a line break was taken"; exit 1; fi
echo "ok"
