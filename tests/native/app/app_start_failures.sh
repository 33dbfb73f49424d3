#!/usr/bin/env bash
# Start-up failures of the real application: without a display it cannot be built, and
# without a session bus its menu-bar icon cannot be made; both end with the fatal line.
#   app_start_failures.sh <pellax-vudi>
set -uo pipefail
app="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" && mkdir -m 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/c" XDG_DATA_HOME="$work/d" XDG_STATE_HOME="$work/s" \
  XDG_CACHE_HOME="$work/k" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1
unset DBUS_SESSION_BUS_ADDRESS VANTOR_SELFTEST

env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$app" >"$work/out" 2>&1
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || { echo "without a display: exit $code"; exit 1; }
grep -q "^Pellax Vudi could not start: " "$work/out" || { echo "without a display:"; cat "$work/out"; exit 1; }
[ ! -e "$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log" ] || { echo "a failed build wrote to the log"; exit 1; }
echo "ok: without a display: $(grep -m1 'could not start' "$work/out")"

env -u DISPLAY timeout 60 xvfb-run -a "$app" >"$work/out" 2>&1
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || { echo "without a bus: exit $code"; exit 1; }
grep -q "^Pellax Vudi could not start: .*menu-bar icon" "$work/out" || { echo "without a bus:"; cat "$work/out"; exit 1; }
grep -q " started$" "$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log" || { echo "setup did not begin"; exit 1; }
echo "ok: without a session bus: $(grep -m1 'could not start' "$work/out")"
