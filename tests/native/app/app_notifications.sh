#!/usr/bin/env bash
# Desktop notifications inside the application, with a stand-in notification daemon on the
# bus: the page is told from the start that notifications are granted, as the packaged
# permissions allow them (whether to notify is then the page's own settings).
#   app_notifications.sh <pellax-vudi> <fake_bus_service> <output folder>
set -uo pipefail
app="$1" fake="$2" out="$3"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 170 bash "$0" "$app" "$fake" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/notifications-output.txt"
daemon_log="$out/notifications-daemon-calls.txt"
: >"$daemon_log"
pid="" daemon_pid=""
stop() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$daemon_pid" ] && kill "$daemon_pid" 2>/dev/null
}
fail() {
  echo "FAILED: $*"
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  stop
  exit 1
}

"$fake" notifications "$daemon_log" &
daemon_pid=$!
for ((i = 0; i < 100; i++)); do grep -qx ready "$daemon_log" && break; sleep 0.1; done
grep -qx ready "$daemon_log" || fail "the stand-in notification daemon did not start"

"$app" >"$app_out" 2>&1 &
pid=$!
for ((i = 0; i < 600; i++)); do log_messages | grep -q "^selftest probe main notifications " && break; sleep 0.2; done
line=$(log_messages | grep "^selftest probe main notifications " | tail -n 1)
[ -n "$line" ] || fail "the page never said what it is told about notifications"
[ "$line" = "selftest probe main notifications permission=granted" ] || fail "the page was told: $line"
stop
echo "ok: inside the application the page is told notifications are granted ($line)"
