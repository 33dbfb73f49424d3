#!/usr/bin/env bash
# The set-up script checks Node.js before it installs anything: an old or unfitting version on
# PATH, or only an old one offered by apt (Debian 12's own nodejs 18), stops it with a message
# that names the needed versions and where to get them. Runs a copy of the script against fake
# node, npm, apt-get, apt-cache and dpkg-query, so nothing on the machine is touched.
set -uo pipefail
root="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/repo/tools" "$work/sys"
cp "$root/tools/install-deps.sh" "$work/repo/tools/"
# Every system command except Node.js and the package tools, which each case fakes.
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  [ -d "$dir" ] || continue
  for f in "$dir"/*; do
    name=${f##*/}
    case "$name" in node | nodejs | npm | npx | corepack | apt-get | apt-cache | dpkg-query | sudo) continue ;; esac
    [ -e "$work/sys/$name" ] || ln -s "$f" "$work/sys/$name"
  done
done

failures=0
# case name | node --version ("-" for none) | npm on PATH | apt's nodejs candidate | exit | message parts (;-separated) | apt-get calls
cases=(
  "Debian 12's node on PATH|v18.19.0|yes|18.19.0+dfsg-6~deb12u2|1|v18.19.0;20.19;22.12;NodeSource;nodejs.org;Vite 8|"
  "odd release 21|v21.7.3|yes|-|1|v21.7.3;20.19|"
  "22 before 22.12|v22.11.0|yes|-|1|v22.11.0;22.12|"
  "20 before 20.19|v20.18.1|yes|-|1|v20.18.1;20.19|"
  "node that prints no version|garbage|yes|-|1|garbage;20.19|"
  "fitting node without npm|v22.12.0|no|-|1|without npm;20.19|"
  "20.19 exactly|v20.19.0|yes|-|0||"
  "22.12 exactly|v22.12.0|yes|-|0||"
  "24 and later|v24.1.0|yes|-|0||"
  "no node, apt offers Debian 12's|-|no|18.19.0+dfsg-6~deb12u2|1|18.19.0+dfsg-6~deb12u2;20.19;NodeSource|"
  "no node, apt offers none|-|no|(none)|1|no nodejs package;20.19|"
  "no node, apt offers NodeSource's 20.20|-|no|20.20.2-1nodesource1+repack1|0||update;install nodejs;install npm"
)

for c in "${cases[@]}"; do
  IFS='|' read -r label version npm candidate want_exit want_message want_calls <<<"$c"
  bin="$work/case/bin"
  rm -rf "$work/case"
  mkdir -p "$bin"
  if [ "$version" != - ]; then printf '#!/bin/sh\necho %s\n' "$version" >"$bin/node"; chmod +x "$bin/node"; fi
  if [ "$npm" = yes ]; then printf '#!/bin/sh\nexit 0\n' >"$bin/npm"; chmod +x "$bin/npm"; fi
  printf '#!/bin/sh\necho "nodejs:"\necho "  Installed: (none)"\necho "  Candidate: %s"\n' "$candidate" >"$bin/apt-cache"
  printf '#!/bin/sh\nfor a in "$@"; do case "$a" in -*) ;; *) printf "%%s " "$a" >>"%s/calls";; esac; done; echo >>"%s/calls"\n' \
    "$work/case" "$work/case" >"$bin/apt-get"
  # Every package is installed except nodejs and npm.
  printf '#!/bin/sh\nfor a in "$@"; do last=$a; done\ncase "$last" in nodejs|npm) exit 1;; esac\nprintf "install ok installed"\n' >"$bin/dpkg-query"
  chmod +x "$bin/apt-cache" "$bin/apt-get" "$bin/dpkg-query"
  : >"$work/case/calls"

  PATH="$bin:$work/sys" bash "$work/repo/tools/install-deps.sh" >"$work/case/out" 2>&1
  got_exit=$?
  out=$(cat "$work/case/out")
  calls=$(sed 's/ *$//' "$work/case/calls" | paste -sd';')
  fail() { echo "FAIL $label: $1"; echo "$out" | sed 's/^/    /'; failures=$((failures + 1)); }
  if [ "$got_exit" -ne "$want_exit" ]; then fail "exit $got_exit, wanted $want_exit"; continue; fi
  if [ -n "$want_message" ]; then
    IFS=';' read -ra parts <<<"$want_message"
    for part in "${parts[@]}"; do
      grep -qF -- "$part" <<<"$out" || fail "the message lacks \"$part\""
    done
  fi
  if [ "$calls" != "$want_calls" ]; then fail "apt-get was called as \"$calls\", wanted \"$want_calls\""; continue; fi
  echo "ok   $label"
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
