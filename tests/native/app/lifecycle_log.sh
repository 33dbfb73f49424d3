# Sourced inside an isolated desktop by the application's end-to-end scripts: reading the
# application's lifecycle log and its windows, and giving up in time. The script defines
# fail() before it waits.
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"

# The log's lines without their time and pid.
log_messages() { sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null; }
# How many lines are exactly $1.
count_lines() { log_messages | grep -cxF -- "$1"; }
# Waits until the line is in the log $2 times (default once), for up to a minute.
wait_count() {
  local line="$1" times="${2:-1}" i
  for ((i = 0; i < 300; i++)); do
    [ "$(count_lines "$line")" -ge "$times" ] && return 0
    sleep 0.2
  done
  fail "no line \"$line\" ($times times)"
}
# The window of a size (such as 1440x900), and whether it is viewable or hidden; needs $probe.
window_id() { "$probe" list | awk -v size="$1" '$2 == size { print $1; exit }'; }
window_state() { "$probe" list | awk -v size="$1" '$2 == size { print $3; exit }'; }

# The web process's ends the application logged, one a line; a missing window or page is
# then the crash's doing, and fail() says so first.
web_process_ends() { log_messages | grep '^web process of window '; }
crash_report() {
  local ends
  ends=$(web_process_ends)
  [ -z "$ends" ] || printf 'the web process ended during the test:\n%s\n' "$ends"
}

# The step under way, named when the test gives up.
step="starting"
at_step() {
  step="$1"
  echo "[${SECONDS}s] $step"
}
# Before the isolated desktop's time is up (VUDI_GIVE_UP_AT), fail() is called with the step
# under way, so a test that runs out of time still says where it stood and what it saw.
# A web process that ends on its own fails the test as soon as the application logs it, so
# the crash is named rather than a window or picture that never comes after it; a script
# that ends web processes itself sets expect_web_process_ends=1 before this.
give_up_in_time() {
  [ -n "${VUDI_GIVE_UP_AT:-}" ] || return 0
  local me=$$ watch_ends=1
  [ "${expect_web_process_ends:-0}" = 1 ] && watch_ends=0
  trap 'fail "ran out of time while: $step"' USR1
  trap '[ -z "${VUDI_CRASH_MARK:-}" ] || : >"$VUDI_CRASH_MARK"; fail "the web process ended while: $step"' USR2
  (
    exec >/dev/null 2>&1
    while kill -0 "$me" 2>/dev/null; do
      if (($(date +%s) >= VUDI_GIVE_UP_AT)); then kill -USR1 "$me"; exit 0; fi
      if ((watch_ends)) && [ -n "$(web_process_ends)" ]; then kill -USR2 "$me"; exit 0; fi
      sleep 1
    done
  ) &
}
