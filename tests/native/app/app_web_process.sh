#!/usr/bin/env bash
# The windows outlive their web processes: a web process killed from outside is noticed,
# logged and its window's page reloaded (the page answers the bridge again); killed again
# and again before its page can start, the window stops reloading and shows a plain error
# while the application runs on. Both windows' pages share one web process.
#   app_web_process.sh <pellax-vudi> <x11_probe> <output folder>
set -uo pipefail
app="$1" probe="$2" out="$3"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 500 bash "$0" "$app" "$probe" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/web-process-output.txt"
pid=""
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
# This test ends the web processes itself.
expect_web_process_ends=1
give_up_in_time
# The web processes the application started (anywhere below it in the process tree).
web_processes() {
  ps -e -o pid=,ppid=,comm= | awk -v root="$pid" '
    { parent[$1] = $2; name[$1] = $3 }
    END {
      for (p in parent) {
        if (name[p] !~ /^WebKitWebProces/) continue
        for (q = parent[p]; q != "" && q > 1; q = parent[q]) if (q == root) { print p; break }
      }
    }'
}
# Those of them that are past their start-up handshake with the application: one that got
# as far as opening the display has its leader window there, named after it.
started_web_processes() {
  web_processes | sort >"$out/.web-processes"
  "$probe" pids WebKitWebProcess | sort | comm -12 "$out/.web-processes" -
}
main_ok="selftest probe main bridge ok search=?selftest=1"
mini_ok="selftest probe mini bridge ok search=?mini=1"

"$app" >"$app_out" 2>&1 &
pid=$!
wait_count "$main_ok"
wait_count "$mini_ok"

# The small view, hidden at start, keeps no web process of its own: both pages run in one.
victims=$(web_processes)
[ -n "$victims" ] || fail "no web process below the application"
[ "$(echo "$victims" | wc -l)" = 1 ] || fail "the two windows' pages run in separate web processes: $(echo $victims)"
echo "ok: both windows' pages run in one web process"

# One crash of every web process: each window logs one line and reloads its page.
kill -KILL $victims
wait_count "web process of window main crashed; reloading its page (1 of 3 in a row)"
wait_count "web process of window mini crashed; reloading its page (1 of 3 in a row)"
wait_count "$main_ok" 2
wait_count "$mini_ok" 2
[ "$(log_messages | grep -c '^web process of window main ')" = 1 ] || fail "main logged more than one line for one crash"
echo "ok: killed web processes were logged once per window and both pages answer the bridge again"

kill -TERM "$pid"
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] && [ "$(log_messages | tail -n 1)" = exited ] || fail "the application did not quit cleanly (status $code)"

# Killed as soon as they appear, the reloads never reach the page's first script: after
# three reloads in a row the window gives up and shows an error. (A reload that does
# reach its first script only starts the count again; the killing goes on until then.)
# WebKit aborts the application when a new web process dies before its start-up handshake
# (no host can catch that), so only web processes that opened the display are killed;
# they run unsandboxed here so that the display knows them by their real process number.
: >"$log"
WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 "$app" >>"$app_out" 2>&1 &
pid=$!
wait_count "$main_ok"
gave_up="web process of window main crashed 4 times in a row; showing an error instead of the page"
for ((i = 0; i < 6000; i++)); do
  [ "$(count_lines "$gave_up")" -ge 1 ] && break
  kill -0 "$pid" 2>/dev/null || fail "the application ended"
  victims=$(started_web_processes)
  [ -n "$victims" ] && kill -KILL $victims 2>/dev/null
  sleep 0.01
done
[ "$(count_lines "$gave_up")" -ge 1 ] || fail "main never gave up reloading"
expected=$'web process of window main crashed; reloading its page (1 of 3 in a row)
web process of window main crashed; reloading its page (2 of 3 in a row)
web process of window main crashed; reloading its page (3 of 3 in a row)\n'"$gave_up"
[ "$(log_messages | grep '^web process of window main ' | tail -n 4)" = "$expected" ] ||
  fail "the last lines of main were: $(log_messages | grep '^web process of window main ' | tail -n 4)"
kill -0 "$pid" 2>/dev/null || fail "the application ended after giving up"
main_id=$("$probe" list | awk '/ min=900x600 / { print $1; exit }')
import -window "$main_id" "$out/web-process-gave-up.png" || fail "no screenshot of main"
echo "ok: after three reloads in a row that never started, main shows an error; see $out/web-process-gave-up.png"

kill -TERM "$pid"
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] || fail "exit status $code"
[ "$(log_messages | tail -n 1)" = exited ] || fail "the application did not log its exit"
echo "ok: the application still quits cleanly"
