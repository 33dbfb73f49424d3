#!/usr/bin/env bash
# Registers the viderirodo:// link scheme for this user, pointing at the given executable:
# a desktop entry with the scheme handler, made the default for x-scheme-handler/viderirodo.
#   install-desktop-entry.sh /absolute/path/to/pellax-vudi
set -euo pipefail
exe="${1:?usage: install-desktop-entry.sh /absolute/path/to/pellax-vudi}"
case "$exe" in /*) ;; *) echo "the executable must be given by an absolute path" >&2; exit 2 ;; esac
[ -x "$exe" ] || { echo "not an executable: $exe" >&2; exit 2; }

apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
entry="$apps/io.brenvoll.kelvane.desktop"
# A path the entry cannot carry on one line is refused.
case "$exe" in *[[:cntrl:]]*) echo "the executable's path holds control characters" >&2; exit 2 ;; esac

# GLib looks for the Exec line's program before it turns %% back into %, so it finds no
# program at a path holding a % and the entry handles no links. Such a program is started
# through a small launcher in the application's data folder, whose path holds no %.
launcher="${XDG_DATA_HOME:-$HOME/.local/share}/io.brenvoll.kelvane/open-pellax-vudi"
program="$exe"
if [[ "$exe" == *%* ]]; then
  if [[ "$launcher" == *%* ]]; then
    echo "the program's path holds a %, and so does the data folder ($launcher) where its launcher would go:" >&2
    echo "no desktop entry can start it; install Pellax Vudi into a folder whose path holds no %" >&2
    exit 2
  fi
  mkdir -p "$(dirname "$launcher")"
  # The program's path in single quotes: a ' inside it is written '\''.
  printf "#!/bin/sh\n# Starts Pellax Vudi from its install folder, whose path a desktop entry cannot name.\nexec '%s' \"\$@\"\n" \
    "$(printf '%s' "$exe" | sed "s/'/'\\\\''/g")" >"$launcher.tmp"
  chmod 755 "$launcher.tmp"
  mv "$launcher.tmp" "$launcher"
  program="$launcher"
else
  rm -f "$launcher"
fi

# The Exec key quotes its program: inside the quotes \, ", ` and $ take a backslash; a % is
# written %% (a single one starts a field code); then every backslash is doubled once more
# for the desktop entry's own string escapes, so a backslash in the path becomes four.
quoted=$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')
template="$(dirname "$0")/../config/pellax-vudi.desktop.in"
while IFS= read -r line; do
  if [ "$line" = "Exec=@EXEC@ %u" ]; then printf 'Exec="%s" %%u\n' "$quoted"; else printf '%s\n' "$line"; fi
done <"$template" >"$entry.tmp"
mv "$entry.tmp" "$entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
update-desktop-database "$apps" 2>/dev/null || true
xdg-mime default io.brenvoll.kelvane.desktop x-scheme-handler/viderirodo
