#!/usr/bin/env bash
# Crash benchmark: how often the page's web process ends on its own while shown, the application
# against a bare three.js page. Two sides run at the same time, side by side, each on a virtual
# display, session bus and profile of its own: the application in self-test mode on the demo store
# with a steady crowd of 60 shoppers kept fed, and the floor page (bench/floor/floor-page.ts) in
# the bare web view (bench_webview page) drawing what the shop draws (1.19 million triangles in 736
# calls, antialiased, the shop's five blurred panels). A side whose program ends, or whose window
# gave up reloading its page, is started again. Counted per side:
#   - ends of the web process, as the program logs its recovery (the application's lifecycle log
#     "web process of window … crashed", the bare view's "bench_webview: web process crashed");
#   - the kernel's lines for the same (segfaults and traps in dmesg), matched to the side by the
#     thread ids its web processes had, with the library and thread named there.
# Pin it to two cores and note the load (printed before and after):
#   taskset -c 6,7 bash bench/crashes/run.sh [build folder] [minutes]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-release}" && pwd)"
minutes="${2:-60}"

if [ "${BENCH_INNER:-}" != 1 ]; then
  [ -x "$build/bench/shell/bench_webview" ] || cmake --build "$build" --target bench_webview >/dev/null || exit 1
  work=$(mktemp -d)
  node "$here/../floor/build-page.mjs" "$work/floor.html" || exit 1
  echo "crashes: both sides shown side by side for $minutes min, from $(date -u '+%H:%M UTC')"
  echo "load before: $(uptime)"
  kernel_from=$(awk '{ print $1 }' /proc/uptime)
  pids=()
  for side in app floor; do
    d="$work/$side"
    mkdir -p "$d/home" "$d/cores" && mkdir -m 700 "$d/run"
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 FLOOR_PAGE="$work/floor.html" \
      HOME="$d/home" XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" XDG_STATE_HOME="$d/state" \
      XDG_CACHE_HOME="$d/cache" XDG_RUNTIME_DIR="$d/run" NO_AT_BRIDGE=1 \
      timeout -k 5 $((minutes * 60 + 900)) dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
      bash "$0" "$build" "$minutes" "$side" "$d" >"$d/out.txt" 2>&1 &
    pids+=($!)
    sleep 5 # xvfb-run -a picks a free display: one at a time
  done
  wait "${pids[@]}"
  echo "load after: $(uptime)"
  # The kernel's lines since the start, each matched to the side whose web process had that thread.
  dmesg 2>/dev/null | awk -v from="$kernel_from" '{ t = $0; sub(/^\[ */, "", t); sub(/\].*/, "", t) } t + 0 >= from + 0' |
    grep -E 'segfault|traps:|general protection' >"$work/kernel.txt" || true
  for side in app floor; do
    d="$work/$side"
    ends=$(cat "$d/ends.txt" 2>/dev/null || echo 0)
    starts=$(cat "$d/starts.txt" 2>/dev/null || echo 0)
    shown=$(cat "$d/shown-seconds.txt" 2>/dev/null || echo 0)
    kernel=0
    : >"$d/kernel.txt"
    while read -r line; do
      tid=$(echo "$line" | sed -nE 's/^\[[^]]*\] [^[]*\[([0-9]+)\].*/\1/p')
      [ -n "$tid" ] && grep -qx "$tid" "$d/tids.txt" 2>/dev/null && { kernel=$((kernel + 1)); echo "$line" >>"$d/kernel.txt"; }
    done <"$work/kernel.txt"
    echo "$side: $ends ends of its web process in $((shown / 60)) min shown ($starts starts of the program); kernel lines $kernel"
    sed -E 's/^/    /' "$d/kernel.txt" | cut -c1-200
    sed -nE 's/^note: /  /p' "$d/out.txt"
    printf '%s %s %s\n' "$side" "$ends" "$shown" >>"$work/counts.txt"
  done
  echo "kernel lines of other programs on the machine in the same time: $(($(wc -l <"$work/kernel.txt") - $(cat "$work"/{app,floor}/kernel.txt | wc -l)))"
  awk '{ n[$1] = $2; s[$1] = $3 } END {
    ra = s["app"] > 0 ? n["app"] * 3600 / s["app"] : 0; rf = s["floor"] > 0 ? n["floor"] * 3600 / s["floor"] : 0
    printf "result crashes-per-hour %.1f (floor page %.1f; %d and %d ends in %.0f and %.0f min)\n", ra, rf, n["app"], n["floor"], s["app"] / 60, s["floor"] / 60
  }' "$work/counts.txt"
  rm -rf "$work"
  exit 0
fi

# One side, inside its own display and bus.
side=$3
dir=$4
app="$build/pellax-vudi"
bare="$build/bench/shell/bench_webview"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
source "$here/../selftest/app-process.sh"
cd "$dir/cores" || exit 1
ulimit -c unlimited
given_up=0

# A process and every process below it.
family() { ps -eo pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 } END { keep[root] = 1; do { more = 0; for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; more = 1 } } while (more); for (p in keep) print p }'; }
# Notes the threads of the program's web processes, so the kernel's lines can be told apart.
note_threads() {
  local p
  for p in $(family "$1"); do
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = WebKitWebProces ] || continue
    ls "/proc/$p/task" 2>/dev/null
  done >>"$dir/tids.txt"
  sort -u -o "$dir/tids.txt" "$dir/tids.txt"
}

if [ "$side" = app ]; then
  export VANTOR_SELFTEST=1
  first_start_allowing_sixty || exit 1
  # The steady crowd stays fed after the self-test's own measurement.
  store=$(find "$XDG_DATA_HOME" -name '*.localstorage' | head -1)
  python3 - "$store" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into ItemTable(key, value) values (?, ?)", ("vantor.bench.keep-crowd", "1".encode("utf-16-le")))
db.commit()
PY
  : >"$log"
  ended() { grep -cE 'web process of window main (crashed|ran out of memory)' "$log" 2>/dev/null; }
  # The window gives up after three ends in a row; counted so each give-up starts the program again.
  gave_up() { [ "$(grep -c 'showing an error instead of the page' "$log" 2>/dev/null)" -gt "$given_up" ]; }
else
  glass="12,80,300,678;12,768,300,120;1002,12,426,60;529,12,382,60;12,12,230,60"
  query="tris=1187180&calls=736&shadows=0&aa=1&ratio=1&glass=$glass&warm=5&seconds=100000000"
  : >"$dir/bare.err"
  ended() { grep -cE 'bench_webview: web process (crashed|ran out of memory)' "$dir/bare.err"; }
  gave_up() { false; }
fi

started=$(date +%s)
end=$((started + minutes * 60))
starts=0
while [ "$(date +%s)" -lt "$end" ]; do
  if [ "$side" = app ]; then
    VANTOR_SELFTEST_SHOPPERS=60 "$app" >/dev/null 2>&1 &
  else
    "$bare" page "$FLOOR_PAGE" 1440 900 "$query" >/dev/null 2>>"$dir/bare.err" &
  fi
  pid=$!
  starts=$((starts + 1))
  while kill -0 "$pid" 2>/dev/null && [ "$(date +%s)" -lt "$end" ] && ! gave_up; do
    note_threads "$pid"
    # One core file at a time is written as "core": keep each under its own name.
    if [ -f core ] && [ "$(ls core.* 2>/dev/null | wc -l)" -lt 3 ]; then
      sleep 5
      mv core "core.$(date +%s)"
    fi
    sleep 3
  done
  stop "$pid"
  if gave_up; then
    given_up=$((given_up + 1))
    echo "note: $(date -u +%H:%M) the window gave up reloading; started again"
  fi
done
ended >"$dir/ends.txt"
echo "$starts" >"$dir/starts.txt"
echo $(($(date +%s) - started)) >"$dir/shown-seconds.txt"
# What the cores say: the thread that ended it and the libraries on its stack.
for core in core.*; do
  [ -f "$core" ] || continue
  echo "note: $core: $(gdb -batch -ex 'info threads' -ex 'bt 12' /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess "$core" 2>/dev/null |
    grep -E '^\* |^#' | head -14 | sed -E 's/0x[0-9a-f]+ in //; s/ \(.*//' | tr '\n' ' ')"
done
grep -E 'web process of window' "$log" 2>/dev/null | sed -E 's/^/note: /'
exit 0
