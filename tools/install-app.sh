#!/usr/bin/env bash
# Installs the built program into a folder of its own and marks that folder as the
# application's, so that an update may later replace it whole:
#   install-app.sh FOLDER [PROGRAM]
# PROGRAM defaults to build/pellax-vudi. FOLDER must be missing, empty, or an install
# folder already (it carries the mark and holds nothing the mark does not list). A folder
# with anything else in it, such as ~/.local/bin, is refused: an update replaces the whole
# folder, and other programs' files must never go with it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:?usage: install-app.sh FOLDER [PROGRAM]}"
program="${2:-$root/build/pellax-vudi}"
# The mark's name and first line are the updater's (src/updates/install_folder.hpp).
mark=.pellax-vudi-install
header='Pellax Vudi install folder: an update replaces everything listed here; keep nothing else in this folder'

[ -f "$program" ] && [ -x "$program" ] || { echo "not an executable: $program" >&2; exit 2; }
refuse() {
  echo "$dest $1; install Pellax Vudi into a folder of its own" >&2
  exit 3
}

if [ -e "$dest" ]; then
  [ -d "$dest" ] && [ ! -L "$dest" ] || refuse "is not a folder"
  if [ -n "$(ls -A "$dest")" ]; then
    [ -f "$dest/$mark" ] && [ ! -L "$dest/$mark" ] && [ "$(head -n 1 "$dest/$mark")" = "$header" ] ||
      refuse "holds other files and is not an install folder"
    listed=$(tail -n +2 "$dest/$mark")
    while IFS= read -r -d '' path; do
      rel=${path#"$dest"/}
      [ "$rel" = "$mark" ] && continue
      # A folder is the install's when the mark lists it or something inside it.
      awk -v p="$rel" '$0 == p || index($0, p "/") == 1 { found = 1 } END { exit !found }' <<<"$listed" ||
        refuse "holds $rel, which is not part of the application"
    done < <(find "$dest" -mindepth 1 -print0)
    # Everything here is the old install's own: it makes way for the new one.
    find "$dest" -mindepth 1 -maxdepth 1 ! -name "$mark" -exec rm -rf -- {} +
  fi
fi

mkdir -p "$dest"
cp -- "$program" "$dest/.pellax-vudi.new"
chmod 755 "$dest/.pellax-vudi.new"
mv -f -- "$dest/.pellax-vudi.new" "$dest/pellax-vudi"
printf '%s\n%s\n' "$header" pellax-vudi >"$dest/$mark.new"
mv -f -- "$dest/$mark.new" "$dest/$mark"
