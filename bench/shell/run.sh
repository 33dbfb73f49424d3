#!/usr/bin/env bash
# The shell's benchmark, on a virtual display and a private session bus:
#  - launch to the page's first script, cold (fresh home and cache folders) and warm (folders
#    used once before): the application (until its page's script has run far enough to send
#    its first message, which the host logs) beside a bare web view program loading an empty
#    page (until its script's first message reaches the program, which prints it), each in
#    the same state and both timed by the same watch of the file their line goes to; also the
#    application's launch until its main view has built its panels and answered a bridge round
#    trip, and until the first frame of its built shop is on screen, cold and warm;
#  - one bridge round trip (decode, dispatch, answer of a real command) beside a bare
#    script message answered at once.
# Prints the medians and their ratios.   bash bench/shell/run.sh [build folder] [runs]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-5}"

if [ "${3:-}" != "--inner" ]; then
  cmake --build "$build" --target bench_webview >/dev/null
  exec env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY NO_AT_BRIDGE=1 \
    timeout -k 5 $((300 + runs * 600)) dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build" "$runs" --inner
fi

app="$build/pellax-vudi"
bare="$build/bench/shell/bench_webview"
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# The watch below waits with the shell's own timed read on a pipe nobody writes to and reads
# the clock from the shell: while a program is being timed, the benchmark starts no process
# that would take the processor from it.
never=$(mktemp -u)
mkfifo "$never"
exec {never_fd}<>"$never"
rm -f "$never"
nap() { read -r -t 0.005 -u "$never_fd" _ || true; }

# Watches a file a program appends lines to. watch_open first, before the launch: what the
# file already holds is skipped. watch_for then waits until a line holding each text has
# appeared (or the limit), setting seen[i] to the milliseconds from the launch (launched_us)
# at which the line holding texts[i] was read.
watch_open() {
  watch_file=$1 watch_fd="" watch_part=""
  if [ -e "$watch_file" ]; then
    exec {watch_fd}<"$watch_file"
    local line
    while IFS= read -r line <&"$watch_fd"; do :; done
  fi
}
watch_for() {
  local limit_ms=$1 found=0 line i t
  shift
  local texts=("$@")
  seen=()
  while :; do
    if [ -z "$watch_fd" ] && [ -e "$watch_file" ]; then exec {watch_fd}<"$watch_file"; fi
    if [ -n "$watch_fd" ]; then
      while :; do
        line=""
        if IFS= read -r line <&"$watch_fd"; then
          line=$watch_part$line watch_part=""
        else
          # A line still being written is kept until its end comes.
          watch_part+=$line
          break
        fi
        t=$(((${EPOCHREALTIME//[.,]/} - launched_us) / 1000))
        for i in "${!texts[@]}"; do
          if [ -z "${seen[i]:-}" ] && [[ $line == *"${texts[i]}"* ]]; then seen[i]=$t found=$((found + 1)); fi
        done
      done
    fi
    [ "$found" -ge "${#texts[@]}" ] && break
    [ $(((${EPOCHREALTIME//[.,]/} - launched_us) / 1000)) -gt "$limit_ms" ] && break
    # A log grown past its limit is removed and started again: read on in the new file.
    if [ -n "$watch_fd" ] && [ -e "$watch_file" ] && ! [ "$watch_file" -ef "/proc/self/fd/$watch_fd" ]; then
      exec {watch_fd}<&-
      exec {watch_fd}<"$watch_file"
      watch_part=""
      continue
    fi
    nap
  done
  [ -n "$watch_fd" ] && exec {watch_fd}<&-
  watch_fd=""
  [ "$found" -ge "${#texts[@]}" ]
}

# A folder of home, configuration, data, state, cache and runtime folders: both programs run in
# one of their own, fresh for a cold start and used once before for a warm one, so neither
# finds caches the other lacks.
fresh_dirs() {
  local d
  d=$(mktemp -d)
  mkdir -p "$d/home" "$d/c" "$d/d" "$d/s" "$d/k" && mkdir -m 700 "$d/run"
  echo "$d"
}
# The environment that puts a program in those folders (made by mktemp: no blanks in them).
dirs_env() { echo "HOME=$1/home XDG_CONFIG_HOME=$1/c XDG_DATA_HOME=$1/d XDG_STATE_HOME=$1/s XDG_CACHE_HOME=$1/k XDG_RUNTIME_DIR=$1/run"; }
# A process and every process below it (its web processes may start sessions of their own).
family() { ps -eo pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 } END { keep[root] = 1; do { more = 0; for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; more = 1 } } while (more); for (p in keep) print p }'; }
# Ends a program and every process it started, and waits until they are all gone, so no web
# process still writes into a folder about to be removed.
end_group() {
  local left
  left=$( (family "$1"; ps -eo pid=,pgid= | awk -v g="$1" '$2 == g { print $1 }') | sort -u)
  kill -TERM $left 2>/dev/null || true
  for _ in $(seq 200); do kill -0 $left 2>/dev/null || break; sleep 0.05; done
  kill -KILL $left 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
drop_dirs() { rm -rf "$1" 2>/dev/null || { sleep 0.5; rm -rf "$1" 2>/dev/null || true; }; }

# Answers "script_ms booted_ms frame_ms": launch to the page's first script (its first note),
# to the main view built and answering the bridge, and to the first frame of the built shop
# on screen (the self-test's first-frame note), all read from the lifecycle log.
app_launch_ms() {
  local dirs=$1 pid log="$1/s/io.brenvoll.kelvane/lifecycle.log"
  watch_open "$log"
  launched_us=${EPOCHREALTIME//[.,]/}
  env $(dirs_env "$dirs") VANTOR_SELFTEST=1 setsid "$app" >/dev/null 2>&1 &
  pid=$!
  watch_for 300000 "selftest probe main first script" "selftest probe main bridge ok" "selftest first-shop-frame " || true
  end_group "$pid"
  [ -n "${seen[0]:-}" ] && [ -n "${seen[1]:-}" ] && [ -n "${seen[2]:-}" ] ||
    { echo "the application's page never ran, never booted or never drew its shop" >&2; exit 1; }
  echo "${seen[0]} ${seen[1]} ${seen[2]}"
}

# Launch to the bare web view's first script, read from what it prints.
bare_launch_ms() {
  local dirs=$1 pid out="$1/bare-first-script.txt"
  : >"$out"
  watch_open "$out"
  launched_us=${EPOCHREALTIME//[.,]/}
  env $(dirs_env "$dirs") setsid "$bare" first-script >>"$out" 2>/dev/null &
  pid=$!
  watch_for 60000 "first-script" || true
  end_group "$pid"
  [ -n "${seen[0]:-}" ] || { echo "the bare web view's page never ran" >&2; exit 1; }
  echo "${seen[0]}"
}

# The session's accessibility bus is started by the first web view program that asks for it:
# one untimed start first, so that no timed start of either program pays for it.
d=$(fresh_dirs); bare_launch_ms "$d" >/dev/null; drop_dirs "$d"

# Cold: each start in fresh folders, the two programs taking turns.
app_cold=() bare_cold=() boot_cold=() frame_cold=()
for ((r = 0; r < runs; r++)); do
  d=$(fresh_dirs); bare_cold+=("$(bare_launch_ms "$d")"); drop_dirs "$d"
  d=$(fresh_dirs); read -r a b f < <(app_launch_ms "$d"); [ -n "${f:-}" ] || exit 1
  app_cold+=("$a"); boot_cold+=("$b"); frame_cold+=("$f"); drop_dirs "$d"
done
# Warm: each program in folders it has started in once already.
app_dirs=$(fresh_dirs) bare_dirs=$(fresh_dirs)
app_launch_ms "$app_dirs" >/dev/null
bare_launch_ms "$bare_dirs" >/dev/null
app_warm=() bare_warm=() boot_warm=() frame_warm=()
for ((r = 0; r < runs; r++)); do
  bare_warm+=("$(bare_launch_ms "$bare_dirs")")
  read -r a b f < <(app_launch_ms "$app_dirs"); [ -n "${f:-}" ] || exit 1
  app_warm+=("$a"); boot_warm+=("$b"); frame_warm+=("$f")
done
drop_dirs "$app_dirs"
drop_dirs "$bare_dirs"

for state in cold warm; do
  declare -n a_times="app_$state" b_times="bare_$state" o_times="boot_$state" f_times="frame_$state"
  a_ms=$(printf '%s\n' "${a_times[@]}" | median)
  b_ms=$(printf '%s\n' "${b_times[@]}" | median)
  o_ms=$(printf '%s\n' "${o_times[@]}" | median)
  f_ms=$(printf '%s\n' "${f_times[@]}" | median)
  echo "launch to first script, $state: application ${a_ms} ms, bare web view ${b_ms} ms (median of $runs, taking turns)"
  echo "  application: ${a_times[*]}; bare web view: ${b_times[*]}"
  awk -v a="$a_ms" -v b="$b_ms" -v s="$state" 'BEGIN { printf "  ratio application / bare web view: %.2f\nresult start-first-script-%s %.2f x (application %d ms, bare %d ms)\n", a / b, s, a / b, a, b }'
  echo "launch to the main view built and answering the bridge, $state: application ${o_ms} ms (median of $runs; ${o_times[*]})"
  awk -v a="$o_ms" -v b="$b_ms" -v s="$state" 'BEGIN { printf "  ratio to the bare web view'"'"'s first script: %.2f\nresult start-main-view-booted-%s %d ms (%.2f x the bare first script)\n", a / b, s, a, a / b }'
  echo "launch to the first shop frame, $state: application ${f_ms} ms (median of $runs); the bare view draws no shop"
  echo "result start-first-shop-frame-$state ${f_ms} ms"
done

raw_all=() bridge_all=()
for ((r = 0; r < runs; r++)); do
  read -r raw bridge < <("$bare" round-trip 2000 2>/dev/null)
  raw_all+=("$raw") bridge_all+=("$bridge")
done
raw_us=$(printf '%s\n' "${raw_all[@]}" | median)
bridge_us=$(printf '%s\n' "${bridge_all[@]}" | median)
echo "one round trip: bridge command ${bridge_us} us, bare message answered at once ${raw_us} us (median of $runs x 2000)"
awk -v a="$bridge_us" -v b="$raw_us" 'BEGIN { printf "  ratio bridge / bare message: %.2f\n", a / b }'
