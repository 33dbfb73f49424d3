#!/usr/bin/env bash
# Desktop notifications inside the application, with a stand-in notification daemon and a
# stand-in panel on the bus: the page is told from the start that notifications are granted,
# as the packaged permissions allow them (whether to notify is then the page's own settings);
# while the main window is shown nothing is sent, and once it is closed (hidden: the panel
# keeps the application running) the demo store's shoppers reach the daemon as notifications,
# which it reads as markup as the desktops' daemons do.
# The pages' clocks run 20 times faster (VANTOR_SELFTEST_PACE), so the demo's shoppers, who
# come and go over minutes, do so in seconds.
#   app_notifications.sh <pellax-vudi> <x11_probe> <fake_bus_service> <output folder>
set -uo pipefail
app="$1" probe="$2" fake="$3" out="$4"

if [ "${5:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 600 bash "$0" "$app" "$probe" "$fake" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/notifications-output.txt"
daemon_log="$out/notifications-daemon-calls.txt"
watcher_log="$out/notifications-watcher-calls.txt"
: >"$daemon_log"
: >"$watcher_log"
pid="" daemon_pid="" watcher_pid=""
stop() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$daemon_pid" ] && kill "$daemon_pid" 2>/dev/null
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null
}
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- notification daemon"; cat "$daemon_log" 2>/dev/null
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  stop
  exit 1
}
started() { for ((i = 0; i < 100; i++)); do grep -qx ready "$1" && return 0; sleep 0.1; done; return 1; }

give_up_in_time
"$fake" notifications "$daemon_log" &
daemon_pid=$!
started "$daemon_log" || fail "the stand-in notification daemon did not start"
# Without a panel that shows status items, closing the main window quits the application,
# and a closed window could never notify.
"$fake" watcher "$watcher_log" &
watcher_pid=$!
started "$watcher_log" || fail "the stand-in panel did not start"

VANTOR_SELFTEST_PACE=20 "$app" >"$app_out" 2>&1 &
pid=$!
at_step "the page told about notifications"
for ((i = 0; i < 600; i++)); do log_messages | grep -q "^selftest probe main notifications " && break; sleep 0.2; done
line=$(log_messages | grep "^selftest probe main notifications " | tail -n 1)
[ -n "$line" ] || fail "the page never said what it is told about notifications"
[ "$line" = "selftest probe main notifications permission=granted" ] || fail "the page was told: $line"
echo "ok: inside the application the page is told notifications are granted ($line)"

# The demo store's shoppers act in the shown window: the feed shows them, the desktop is not told.
at_step "closing the main window"
main_size=1440x900
for ((i = 0; i < 300; i++)); do [ "$(window_state "$main_size")" = viewable ] && break; sleep 0.2; done
[ "$(window_state "$main_size")" = viewable ] || fail "main is not shown"
"$probe" close "$(window_id "$main_size")"
for ((i = 0; i < 100; i++)); do [ "$(window_state "$main_size")" = hidden ] && break; sleep 0.2; done
[ "$(window_state "$main_size")" = hidden ] || fail "main did not hide when closed"
grep -q '^notify ' "$daemon_log" && fail "notified while the main window was shown"

# Hidden, the shoppers of the last check still come and go; each kind is notified (the demo's
# visitors come in, add to the cart and leave within a check or two).
at_step "a notification while the main window is hidden"
for ((i = 0; i < 480; i++)); do
  grep -qE '^notify (A shopper|A customer) (came in|left|added to cart)|^notify New order' "$daemon_log" && break
  invalid=$(grep -m1 '^notify-invalid ' "$daemon_log")
  [ -z "$invalid" ] || fail "the daemon could not read a notification as markup: $invalid"
  kill -0 "$pid" 2>/dev/null || fail "the application ended when main was closed"
  sleep 1
done
first=$(grep -m1 '^notify ' "$daemon_log")
[ -n "$first" ] || fail "no notification reached the daemon while the main window was hidden"
# The body names the demo store after any detail, as the daemon shows it: the store's "&"
# came escaped, so the body reads as markup and shows the name as written.
[[ "$first" == *"| "*"Bramble & Button" ]] || fail "the notification does not name the store: $first"
echo "ok: with main hidden the daemon got: $first"
stop
