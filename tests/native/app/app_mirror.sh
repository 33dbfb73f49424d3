#!/usr/bin/env bash
# The small view mirrors the main window in the application: on the built-in demo store
# (VANTOR_SELFTEST=1) the main window draws the shop and its shoppers; then, with main closed,
# a click on the status item shows the small view, whose own shop must be drawn (its
# shoppers are those of the events the main view sent); the menu brings main back. Keeps the screenshots: main, the small
# view and main again, side by side. The self-test run fills the main view's shop with the
# demo's shoppers and says so in its line; the test waits on that line, not on a clock.
#   app_mirror.sh <pellax-vudi> <x11_probe> <fake_bus_service> <output folder>
set -uo pipefail
app="$1" probe="$2" fake="$3" out="$4"

if [ "${5:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 640 bash "$0" "$app" "$probe" "$fake" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/mirror-output.txt"
pid="" watcher_pid=""
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- windows"; "$probe" list
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  exit 1
}
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null' EXIT
has_line() { sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null | grep -qF -- "$1"; }
wait_line() {
  local i
  for ((i = 0; i < $2 * 5; i++)); do has_line "$1" && return 0; sleep 0.2; done
  fail "no line \"$1\" within $2 s"
}
wait_state() {
  local i
  for ((i = 0; i < 300; i++)); do [ "$(window_state "$1")" = "$2" ] && return 0; sleep 0.2; done
  fail "window $1 is not $2"
}
# The distinct colours in a part of a window of that size, read straight off the display:
# cheap enough to ask every second while the machine draws.
colours() { "$probe" colours "$(window_id "$1")" "$2"; }

give_up_in_time
watcher_log="$out/mirror-watcher-calls.txt"
: >"$watcher_log"
"$fake" watcher "$watcher_log" &
watcher_pid=$!
for ((i = 0; i < 100; i++)); do grep -qx ready "$watcher_log" && break; sleep 0.1; done

"$app" >"$app_out" 2>&1 &
pid=$!
at_step "start-up"
wait_line "selftest probe main bridge ok search=?selftest=1" 240
wait_line "selftest probe mini got vantor-credits " 120
for ((i = 0; i < 150; i++)); do grep -qx "register org.kde.StatusNotifierItem-$pid-1" "$watcher_log" && break; sleep 0.2; done

# The main window (1440x900, centred on 1920x1080) draws the shop right of the feed; a blank
# page has a handful of colours, the drawn shop thousands; software rendering on a busy or
# 2-core machine can take minutes. The self-test's line comes once its shoppers are in.
main_size=1440x900 mini_size=380x528
at_step "main shown"
wait_state "$main_size" viewable
main_shot="$out/mirror-main.png"
at_step "the main window drawing the shop"
# Until then only the time limit of the whole test stops this wait (the step is named).
until [ "$(colours "$main_size" 1000x600+400+150)" -gt 2000 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the application ended"
  sleep 1
done
at_step "the self-test's shoppers in the main view"
wait_line "selftest draws_per_sec=" 300
echo "ok: main drew the shop and the self-test filled it: $(log_messages | grep -o 'shoppers=[0-9]*' | head -n 1)"

# Main as it is now, then at once the small view in its place.
at_step "the small view shown from the status item"
import -window "$(window_id "$main_size")" "$main_shot" || fail "no screenshot of main"
"$probe" close "$(window_id "$main_size")"
wait_state "$main_size" hidden
gdbus call --session --dest "org.kde.StatusNotifierItem-$pid-1" --object-path /StatusNotifierItem \
  --method org.kde.StatusNotifierItem.Activate 960 0 >/dev/null || fail "the status item did not take a click"
wait_state "$mini_size" viewable
mini_shot="$out/mirror-mini.png"
# Its shop stopped drawing while hidden and catches up on its first frames.
at_step "the small view drawing its shop"
until [ "$(colours "$mini_size" 340x160+20+52)" -gt 500 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the application ended"
  sleep 0.5
done
import -window "$(window_id "$mini_size")" "$mini_shot" || fail "no screenshot of the small view"

# And main again through the menu, which hides the small view: the small view's numbers lie
# between main's before and after.
at_step "main again through the menu"
gdbus call --session --dest "org.kde.StatusNotifierItem-$pid-1" --object-path /MenuBar \
  --method com.canonical.dbusmenu.Event 1 clicked "<0>" 0 >/dev/null || fail "the menu did not take Open Pellax Vudi"
wait_state "$main_size" viewable
wait_state "$mini_size" hidden
sleep 0.5
import -window "$(window_id "$main_size")" "$out/mirror-main-after.png" || fail "no second screenshot of main"
convert "$main_shot" -resize x528 "$mini_shot" "$out/mirror-main-after.png" -resize x528 -background white +append \
  "$out/mirror-side-by-side.png"
echo "ok: the main window drew the demo shop; the small view, opened from the status item, drew its own shop; main came back through the menu"
