#!/usr/bin/env bash
# Where a frame's time goes inside the application: the self-test with a steady crowd (60
# shoppers unless told), then each part of the frame switched off in turn for 20 s between two
# 20 s windows with everything on, all in one start, so every figure is a ratio of windows
# measured side by side. Prints the page's "frame-cost" lines (texture uploads per drawn frame,
# then one line per part: median gap between drawn frames on and off, and their ratio).
# Pin it to two cores:   taskset -c 6,7 bash bench/selftest/frame-costs.sh [build folder] [shoppers] [full]
#   ("full" holds the shop at its fullest quality level, else it settles by itself)
set -uo pipefail
build="$(cd "${1:-build-release}" && pwd)"
crowd="${2:-60}"
full="${3:-}"

if [ "${BENCH_INNER:-}" != 1 ]; then
  work=$(mktemp -d)
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  echo "load before: $(uptime)"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 \
    timeout -k 5 3000 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash "$0" "$build" "$crowd" "$full" 2>/dev/null
  status=$?
  echo "load after: $(uptime)"
  rm -rf "$work"
  exit $status
fi

app="$build/pellax-vudi"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
source "$(dirname "$0")/app-process.sh"

first_start_allowing_sixty || exit 1
store=$(find "$XDG_DATA_HOME" -name '*.localstorage' | head -1)
python3 - "$store" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into ItemTable(key, value) values (?, ?)", ("vantor.bench.frame-costs", "1".encode("utf-16-le")))
db.commit()
PY

: >"$log"
VANTOR_SELFTEST_SHOPPERS="$crowd" VANTOR_SELFTEST_FULL=$([ "$full" = full ] && echo 1 || echo 0) "$app" >/dev/null 2>&1 &
pid=$!
wait_for "selftest frame-cost done" 2700 "$pid" || echo "the frame-cost run did not finish" >&2
sed -nE 's/^[0-9]+ pid=[0-9]+ selftest (draws_per_sec=.*|frame-gaps .*|frame-cost .*)$/\1/p' "$log"
stop "$pid"
