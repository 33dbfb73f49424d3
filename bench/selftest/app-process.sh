# Sourced by the benchmarks that start the application in self-test mode: waits on its lifecycle
# log, stops it, and makes the first start that lets the shop hold 60 shoppers.
# Needs $app (the program) and $log (its lifecycle log) set.

# True once the log holds the pattern, within the seconds given, while the process lives.
wait_for() { # pattern, seconds, pid
  local i
  for ((i = 0; i < $2; i++)); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 1
  done
  return 1
}

stop() { # pid
  kill "$1" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# A first start makes the page's local storage; the setting for 60 shoppers goes into it.
first_start_allowing_sixty() {
  "$app" >/dev/null 2>&1 &
  local pid=$!
  wait_for "selftest probe main notifications" 600 "$pid" || { echo "the page did not start" >&2; stop "$pid"; return 1; }
  sleep 3
  stop "$pid"
  bash "$(dirname "${BASH_SOURCE[0]}")/allow-sixty.sh" "$XDG_DATA_HOME"
}
