#!/usr/bin/env bash
# The frame-rate benchmark: the application's self-test run with the shop allowed its most
# shoppers (60), in each look, on a virtual display and a private session bus. Each look gets a
# fresh profile: a first start lets the page make its local storage, the setting is written
# into it, and the second start runs the self-test, whose line of figures is printed (and its
# line of frame figures, with a steady crowd asked for in VANTOR_SELFTEST_SHOPPERS).
#   bash bench/selftest/run.sh [build folder] [looks...]   (default: soft-clay village)
set -uo pipefail
build="$(cd "${1:-build}" && pwd)"
shift || true
if [ $# -gt 0 ]; then looks=("$@"); else looks=(soft-clay village); fi

if [ "${BENCH_INNER:-}" != 1 ]; then
  for look in "${looks[@]}"; do
    work=$(mktemp -d)
    mkdir -p "$work/home" && mkdir -m 700 "$work/run"
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 \
      HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
      XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 \
      timeout -k 5 1500 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
      bash "$0" "$build" "$look" 2>/dev/null | grep '^selftest '
    rm -rf "$work"
  done
  exit 0
fi

look="$1"
app="$build/pellax-vudi"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
wait_for() { # pattern, seconds
  local i
  for ((i = 0; i < $2; i++)); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 1; done
  return 1
}

"$app" >/dev/null 2>&1 &
pid=$!
wait_for "selftest probe main notifications" 300 || { echo "the page did not start" >&2; kill "$pid"; exit 1; }
sleep 3
kill "$pid"
wait "$pid" 2>/dev/null
bash "$(dirname "$0")/allow-sixty.sh" "$XDG_DATA_HOME" || exit 1

: >"$log"
VANTOR_SELFTEST_LOOK="$look" "$app" >/dev/null 2>&1 &
pid=$!
wait_for "selftest draws_per_sec=" 1300 || echo "no self-test line for $look" >&2
# With a steady crowd asked for, the frame figures follow in a line of their own.
if [ -n "${VANTOR_SELFTEST_SHOPPERS:-}" ]; then wait_for "selftest frame-gaps " 60 || echo "no frame-gaps line for $look" >&2; fi
sed -nE 's/^[0-9]+ pid=[0-9]+ (selftest (draws_per_sec|frame-gaps )=?.*)$/\1/p' "$log"
kill "$pid"
wait "$pid" 2>/dev/null
