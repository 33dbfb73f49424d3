#!/usr/bin/env bash
# The run command's desktop entry: installed into temporary XDG folders, valid, the default
# handler of viderirodo:// links, and launched by GLib's own launcher with the program's path
# intact, for paths that need quoting and escaping (spaces, %, quotes, $, `, backslashes).
# GLib cannot find a program whose path holds a %: that one is started through a launcher
# in the application's data folder, and refused when that folder's path holds a % too.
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
  rm -f "$work/called"
  bash "$root/tools/install-desktop-entry.sh" "$exe" || { echo "not installed for: $folder"; exit 1; }
  desktop-file-validate "$entry" || { echo "invalid entry for: $folder"; grep '^Exec=' "$entry"; exit 1; }
  grep -qx 'MimeType=x-scheme-handler/viderirodo;' "$entry"
  [ "$(xdg-mime query default x-scheme-handler/viderirodo)" = io.brenvoll.kelvane.desktop ]
  # GLib reads the Exec line as a desktop does: the program by its path, then the address;
  # and a link is opened by the handler GLib finds for its scheme.
  for how in "launch $entry" "open"; do
    rm -f "$work/called"
    gio $how "viderirodo://open" 2>"$work/launch.err" || { echo "gio $how failed for: $folder"; cat "$work/launch.err"; exit 1; }
    for ((i = 0; i < 150; i++)); do [ -f "$work/called" ] && break; sleep 0.2; done
    [ -f "$work/called" ] || { echo "gio ${how%% *} did not start the program for: $folder ($(grep '^Exec=' "$entry"))"; exit 1; }
    expected=$(printf '%s\n%s' "$exe" "viderirodo://open")
    [ "$(cat "$work/called")" = "$expected" ] || { echo "for $folder the program got:"; cat "$work/called"; grep '^Exec=' "$entry"; exit 1; }
  done
  echo "ok: $folder"
done
echo "ok: ${#folders[@]} awkward paths give valid entries that start the program with its path intact"

# Installed again from a path without a %, the entry names the program itself and the
# launcher is gone.
bash "$root/tools/install-desktop-entry.sh" "$work/1/odd dir \$x/pellax-vudi"
launcher="$XDG_DATA_HOME/io.brenvoll.kelvane/open-pellax-vudi"
[ ! -e "$launcher" ] || { echo "the launcher outlived the install that needed it"; exit 1; }
grep -qF "odd dir" "$entry" || { echo "the entry does not name the program: $(grep '^Exec=' "$entry")"; exit 1; }

# A % in the data folder's path too: refused with a clear word, the entry left as it was.
before=$(cat "$entry")
if XDG_DATA_HOME="$work/data 100%" bash "$root/tools/install-desktop-entry.sh" "$work/2/50% off/pellax-vudi" 2>"$work/refusal"; then
  echo "a program and data folder both with a % were taken"; exit 1
fi
grep -q "install Pellax Vudi into a folder whose path holds no %" "$work/refusal" || { echo "refused without saying why:"; cat "$work/refusal"; exit 1; }
[ ! -e "$work/data 100%/applications/io.brenvoll.kelvane.desktop" ] || { echo "an entry was written that cannot start the program"; exit 1; }
[ "$(cat "$entry")" = "$before" ] || { echo "the refusal changed the entry"; exit 1; }
echo "ok: a launcher stands in for a path with a % and goes with it; a % in the data folder too is refused"

if bash "$root/tools/install-desktop-entry.sh" relative/path 2>/dev/null; then echo "a relative path was taken"; exit 1; fi
mkdir -p "$work/line
break"
cp "$work/1/odd dir \$x/pellax-vudi" "$work/line
break/pellax-vudi"
if bash "$root/tools/install-desktop-entry.sh" "$work/line
break/pellax-vudi" 2>/dev/null; then echo "a path with a line break was taken"; exit 1; fi
echo "ok"
