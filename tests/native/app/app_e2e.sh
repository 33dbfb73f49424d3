#!/usr/bin/env bash
# End-to-end run of the real application on a virtual display and a private session bus,
# with temporary HOME and XDG folders: start-up, both windows' bridges, closing the main
# window, a second launch (plain and with foreign addresses), the link scheme, the status
# item's menu and the exit.
# A stand-in panel (StatusNotifierWatcher) is on the bus, as on a desktop that shows status items.
#   app_e2e.sh <pellax-vudi> <x11_probe> <fake_bus_service> <output folder>
set -uo pipefail
app="$1" probe="$2" fake="$3" out="$4"

if [ "${5:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 400 bash "$0" "$app" "$probe" "$fake" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/app-output.txt"
pid=""
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- windows"; "$probe" list
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
# Waits up to $2 seconds (default 30) for a lifecycle line ($3 "prefix": a line containing it).
wait_line() {
  local line="$1" limit="${2:-30}" how="${3:-exact}" i
  for ((i = 0; i < limit * 5; i++)); do
    if [ "$how" = prefix ]; then
      grep -qF -- "$line" <(sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null) && return 0
    else
      grep -qxF -- "$line" <(sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null) && return 0
    fi
    sleep 0.2
  done
  fail "no line \"$line\" within ${limit}s"
}
# The id of the window whose size is WxH, and whether it is viewable.
wait_state() {
  local size="$1" want="$2" i
  for ((i = 0; i < 100; i++)); do
    [ "$(window_state "$size")" = "$want" ] && return 0
    sleep 0.2
  done
  fail "window $size is not $want"
}
menu() {
  gdbus call --session --dest "org.kde.StatusNotifierItem-$pid-1" --object-path /MenuBar \
    --method "com.canonical.dbusmenu.$1" "${@:2}"
}

give_up_in_time
# GLib's and GTK's complaints in the application's output (none expected at start or quit).
criticals() { grep -E -- '-(CRITICAL|WARNING) \*\*' "$app_out"; }

watcher_log="$out/watcher-calls.txt"
: >"$watcher_log"
"$fake" watcher "$watcher_log" &
watcher_pid=$!
trap 'kill "$watcher_pid" 2>/dev/null' EXIT
for ((i = 0; i < 100; i++)); do grep -qx ready "$watcher_log" && break; sleep 0.1; done
grep -qx ready "$watcher_log" || fail "the stand-in panel did not start"

"$app" >"$app_out" 2>&1 &
pid=$!

at_step "start-up and both windows' bridges"
wait_line "started"
for ((i = 0; i < 150; i++)); do grep -qx "register org.kde.StatusNotifierItem-$pid-1" "$watcher_log" && break; sleep 0.2; done
grep -qx "register org.kde.StatusNotifierItem-$pid-1" "$watcher_log" || fail "the status item did not register with the panel"
wait_line "selftest probe main bridge ok search=?selftest=1" 60
wait_line "selftest probe mini bridge ok search=?mini=1" 60
# Any credits event from the main view will do (the page itself may send a number).
wait_line "selftest probe mini got vantor-credits " 30 prefix
for view in main mini; do
  wait_line "selftest probe $view policy eval-blocked=true inline-blocked=true storage=true" 20
done
wait_line "selftest probe main stayed on vudi://localhost/index.html" 20
wait_line "selftest probe main files /index.html=200:text/html; charset=utf-8 /INDEX.html=404:text/plain; charset=utf-8 script=200:text/javascript; charset=utf-8 /nothing-here.png=404:text/plain; charset=utf-8" 20
echo "ok: the content policy blocks eval and inline scripts; local storage works; navigation stays on the origin; files by exact path with their types"
echo "ok: started; both windows answered the bridge; main reloaded with ?selftest=1 alone; mini heard main"

main_size=1440x900 mini_size=380x528
at_step "the windows as configured"
wait_state "$main_size" viewable
# The windows as configured: main centred on the 1920x1080 screen, at least 900x600, framed;
# mini hidden, transparent (32-bit), above the others, out of the task bar, without a frame.
"$probe" list >"$out/windows-at-start.txt"
main_line=$("$probe" list | awk -v s="$main_size" '$2 == s')
mini_line=$("$probe" list | awk -v s="$mini_size" '$2 == s')
for want in "at=240,90" "min=900x600" "decorated=yes" " viewable "; do
  [[ "$main_line" == *"$want"* ]] || fail "main is not $want: $main_line"
done
for want in " hidden " "depth=32" "decorated=no"; do
  [[ "$mini_line" == *"$want"* ]] || fail "mini is not $want: $mini_line"
done
echo "ok: main opens centred at 1440x900 with its least size; mini is hidden, transparent, unframed"
sleep 1
import -window "$(window_id "$main_size")" "$out/main-window.png" || fail "no screenshot of main"
import -window root "$out/screen-main.png" || true

# Closing main hides it; the process lives on.
at_step "closing main"
"$probe" close "$(window_id "$main_size")"
wait_state "$main_size" hidden
kill -0 "$pid" 2>/dev/null || fail "the application ended when main was closed"
echo "ok: closing main hid it and the application runs on"

# With main hidden a left click on the status item opens the small window.
at_step "a click on the status item"
gdbus call --session --dest "org.kde.StatusNotifierItem-$pid-1" --object-path /StatusNotifierItem \
  --method org.kde.StatusNotifierItem.Activate 960 0 >/dev/null || fail "the status item did not take a click"
wait_state "$mini_size" viewable
mini_line=$("$probe" list | awk -v s="$mini_size" '$2 == s')
# Centred under the click at (960, 0): 960 - 380 / 2, and 4 below it.
for want in "ABOVE" "SKIP_TASKBAR" "at=770,4"; do
  [[ "$mini_line" == *"$want"* ]] || fail "mini is not $want: $mini_line"
done
sleep 1
import -window "$(window_id "$mini_size")" "$out/mini-window.png" || fail "no screenshot of mini"
import -window root "$out/screen-mini.png" || true
echo "ok: a click on the status item showed the small window, above the others and out of the task bar"

# A second launch is handed to the running copy and ends.
at_step "a second launch"
timeout 30 "$app" >>"$app_out" 2>&1 || fail "the second launch did not end cleanly"
wait_line "started again while running: showed the window instead"
wait_state "$main_size" viewable
[ "$(count_lines started)" = 1 ] || fail "the second launch ran start-up again"
echo "ok: a second launch showed main and ended"

# A second launch carrying only addresses that are not ours is a plain second launch.
at_step "a second launch with foreign addresses"
"$probe" close "$(window_id "$main_size")"
wait_state "$main_size" hidden
timeout 30 "$app" "https://example.com/" "mailto:someone@example.com" >>"$app_out" 2>&1 ||
  fail "the launch with foreign addresses did not end cleanly"
for ((i = 0; i < 150; i++)); do
  [ "$(count_lines "started again while running: showed the window instead")" = 2 ] && break
  sleep 0.2
done
[ "$(count_lines "started again while running: showed the window instead")" = 2 ] ||
  fail "a launch with foreign addresses was not taken as a second launch"
wait_state "$main_size" viewable
[ "$(count_lines "opened through pellaxtown://")" = 0 ] || fail "a foreign address was taken for a link"
echo "ok: a second launch with only foreign addresses showed main like a plain second launch"

# The link scheme.
at_step "a viderirodo:// link"
timeout 30 "$app" "viderirodo://open" >>"$app_out" 2>&1 || fail "the link launch did not end cleanly"
wait_line "opened through pellaxtown://"
wait_line "selftest probe main got pellax-store-added null"
[ "$(count_lines "opened through pellaxtown://")" = 1 ] || fail "the link was handled more than once"
echo "ok: viderirodo://open reached the running copy and the page got pellax-store-added null"

# The menu and "Quit".
at_step "Quit from the menu"
menu GetLayout -- 0 -1 "@as []" | grep -q "'Open Pellax Vudi'" || fail "the menu lacks Open Pellax Vudi"
menu GetLayout -- 0 -1 "@as []" | grep -q "'Quit'" || fail "the menu lacks Quit"
menu Event 2 clicked "<0>" 0 >/dev/null || fail "the menu did not take the click"
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the application did not end after Quit"
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] || fail "exit status $code"
tail -n 3 "$log" | sed -E 's/^[0-9]+ pid=[0-9]+ //' >"$out/last-lines.txt"
expected=$'quit chosen from the menu-bar menu\nexit requested, code Some(0) (None means the last window closed or the system asked)\nexited'
[ "$(cat "$out/last-lines.txt")" = "$expected" ] || fail "the last lines were: $(cat "$out/last-lines.txt")"
cp "$log" "$out/lifecycle.log"
echo "ok: Quit from the menu logged its lines and the application exited 0"
[ -z "$(criticals)" ] || fail "the application complained: $(criticals)"
echo "ok: no GLib or GTK warning or critical from start to quit"

# Started again, then asked to end by the system (SIGTERM): the exit request carries no code.
at_step "a second start, ended by the system"
"$app" >>"$app_out" 2>&1 &
pid=$!
for ((i = 0; i < 150; i++)); do [ "$(count_lines started)" = 2 ] && break; sleep 0.2; done
[ "$(count_lines started)" = 2 ] || fail "the application did not start again after quitting"
kill -TERM "$pid"
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the application did not end when the system asked"
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] || fail "exit status $code after the system asked"
last=$(tail -n 2 "$log" | sed -E 's/^[0-9]+ pid=[0-9]+ //')
[ "$last" = $'exit requested, code None (None means the last window closed or the system asked)\nexited' ] ||
  fail "the last lines were: $last"
cp "$log" "$out/lifecycle.log"
echo "ok: started again after quitting; a system request to end logged code None and exited 0"
