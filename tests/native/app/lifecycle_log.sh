# Sourced inside an isolated desktop by the application's end-to-end scripts: reading the
# application's lifecycle log and its windows. The script defines fail() before it waits.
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
