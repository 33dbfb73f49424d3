# Sourced by the application's end-to-end scripts. run_isolated_desktop SECONDS COMMAND...
# runs COMMAND on a virtual display and a private session bus, with temporary HOME and XDG
# folders and the self-test switch on: never the developer's own bus or folders, and GLib
# must not start a bus of its own either. The screen is $DESKTOP_SCREEN (default 1920x1080x24).
# The script inside learns when to give up from VUDI_GIVE_UP_AT (seconds since the epoch; see
# give_up_in_time in lifecycle_log.sh).
run_isolated_desktop() {
  local limit="$1"
  shift
  local ends_at=$(($(date +%s) + limit)) attempt status
  for attempt in 1 2; do
    run_isolated_desktop_once $((ends_at - $(date +%s))) "$@"
    status=$?
    [ "$status" = "$web_process_crashed_status" ] || return $status
    # Mesa's software GL driver races between the web process's GL threads and now and then
    # takes the process down (the host then reloads its pages). That is the driver's, not the
    # step's: the crash is reported above, and the test runs once more, on a fresh desktop,
    # in the time it has left.
    [ "$attempt" = 1 ] && echo "--- the web process crashed; running the test once more in the $((ends_at - $(date +%s))) s left"
  done
  return 1
}

# The inner script's exit status when it failed because the web process crashed.
web_process_crashed_status=75

run_isolated_desktop_once() {
  local limit="$1"
  shift
  ((limit > 30)) || return 1
  # The script inside gives up a little earlier, in time to say where it stood.
  local give_up_at=$(($(date +%s) + limit - 20))
  local work
  work=$(mktemp -d)
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 VUDI_GIVE_UP_AT="$give_up_at" \
    VUDI_CRASH_MARK="$work/web-process-crashed" \
    timeout -k 5 "$limit" dbus-run-session -- xvfb-run -a -s "-screen 0 ${DESKTOP_SCREEN:-1920x1080x24}" "$@"
  local status=$?
  if [ "$status" != 0 ] && [ -e "$work/web-process-crashed" ]; then status=$web_process_crashed_status; fi
  rm -rf "$work"
  return $status
}
