#!/usr/bin/env bash
# The application on a desktop with no host for status items (no StatusNotifierWatcher on
# the bus, as on stock GNOME): it says so once in its log, and closing the main window or
# Ctrl+Q in it quits through the normal exit path with status 0. When a panel (a stand-in
# watcher) appears, the item registers with it and closing the main window hides it again.
#   app_tray_host.sh <pellax-vudi> <x11_probe> <fake_bus_service> <output folder>
set -uo pipefail
app="$1" probe="$2" fake="$3" out="$4"

if [ "${5:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 280 bash "$0" "$app" "$probe" "$fake" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/tray-host-output.txt"
watcher_log="$out/tray-host-watcher-calls.txt"
: >"$watcher_log"
pid="" watcher_pid=""
no_host="no status-item host on the bus: closing the main window or Ctrl+Q quits"
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- windows"; "$probe" list
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null
  exit 1
}
give_up_in_time
main_id() { "$probe" list | awk '/ min=900x600 / && / viewable / { print $1; exit }'; }
wait_main_shown() {
  local i
  for ((i = 0; i < 300; i++)); do [ -n "$(main_id)" ] && return 0; sleep 0.2; done
  fail "main was never shown"
}
# Starts the application; it is the n-th start of this run.
start() {
  "$app" >>"$app_out" 2>&1 &
  pid=$!
  wait_count "started" "$1"
  wait_count "selftest probe main bridge ok search=?selftest=1" "$1"
  wait_main_shown
}
# The application must end by itself with status 0, its last lines the given quit line and
# the exit path's two lines.
expect_quit() {
  local why="$1" i code
  for ((i = 0; i < 150; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the application did not end after: $why"
  wait "$pid"
  code=$?
  pid=""
  [ "$code" = 0 ] || fail "exit status $code after: $why"
  local last
  last=$(log_messages | tail -n 3)
  [ "$last" = "$why"$'\nexit requested, code Some(0) (None means the last window closed or the system asked)\nexited' ] ||
    fail "the last lines were: $last"
}

# No panel: closing main quits.
start 1
wait_count "$no_host" 1
"$probe" close "$(main_id)"
expect_quit "main window closed with no status-item host: quitting"
echo "ok: with no status-item host the missing host is logged and closing main quits with status 0"

# No panel: Ctrl+Q in main quits.
start 2
wait_count "$no_host" 2
"$probe" ctrl-q "$(main_id)"
expect_quit "Ctrl+Q in the main window with no status-item host: quitting"
[ "$(count_lines "$no_host")" = 2 ] || fail "the missing host was logged more than once a run"
echo "ok: with no status-item host Ctrl+Q in main quits with status 0"

# A panel appears while the application runs: the item registers, Ctrl+Q does nothing and
# closing main hides it again.
start 3
wait_count "$no_host" 3
"$fake" watcher "$watcher_log" &
watcher_pid=$!
wait_count "a status-item host appeared: closing the main window hides it again"
for ((i = 0; i < 150; i++)); do grep -qx "register org.kde.StatusNotifierItem-$pid-1" "$watcher_log" && break; sleep 0.2; done
grep -qx "register org.kde.StatusNotifierItem-$pid-1" "$watcher_log" || fail "the item did not register with the panel"
id=$(main_id)
"$probe" ctrl-q "$id"
"$probe" close "$id"
for ((i = 0; i < 100; i++)); do [ -z "$(main_id)" ] && break; sleep 0.2; done
[ -z "$(main_id)" ] || fail "main was not hidden once the panel was there"
kill -0 "$pid" 2>/dev/null || fail "the application ended with a panel there"
[ "$(count_lines "Ctrl+Q in the main window with no status-item host: quitting")" = 1 ] || fail "Ctrl+Q quit with a panel there"
gdbus call --session --dest "org.kde.StatusNotifierItem-$pid-1" --object-path /MenuBar \
  --method com.canonical.dbusmenu.Event 2 clicked "<0>" 0 >/dev/null || fail "the menu did not take Quit"
expect_quit "quit chosen from the menu-bar menu"
cp "$log" "$out/tray-host-lifecycle.log"
echo "ok: once a panel appears the item registers with it, closing main hides it and Quit still ends it"
