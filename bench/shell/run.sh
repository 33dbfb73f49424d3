#!/usr/bin/env bash
# The shell's benchmark, on a virtual display and a private session bus:
#  - launch to the page's first script, cold (fresh home and cache folders) and warm (folders
#    used once before): the application (until its page has run and answered the bridge, as
#    logged by the self-test probe) beside a bare web view program loading an empty page, each
#    in the same state; and the application's launch to the first frame of its built shop on
#    screen, cold and warm;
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
now() { date +%s%N; }
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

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

# Answers "script_ms frame_ms": launch to the page's first script (the self-test probe's line)
# and launch to the first frame of the built shop on screen (the self-test's first-frame note).
app_launch_ms() {
  local dirs=$1 pid start i log="$1/s/io.brenvoll.kelvane/lifecycle.log"
  local script_line="selftest probe main bridge ok" frame_line="selftest first-shop-frame "
  local script_before frame_before script_ms="" frame_ms="" n
  script_before=$(grep -c "$script_line" "$log" 2>/dev/null || true)
  frame_before=$(grep -c "$frame_line" "$log" 2>/dev/null || true)
  start=$(now)
  env $(dirs_env "$dirs") VANTOR_SELFTEST=1 setsid "$app" >/dev/null 2>&1 &
  pid=$!
  for ((i = 0; i < 12000; i++)); do
    if [ -z "$script_ms" ]; then
      n=$(grep -c "$script_line" "$log" 2>/dev/null || true)
      [ "${n:-0}" -gt "${script_before:-0}" ] && script_ms=$((($(now) - start) / 1000000))
    fi
    if [ -z "$frame_ms" ]; then
      n=$(grep -c "$frame_line" "$log" 2>/dev/null || true)
      [ "${n:-0}" -gt "${frame_before:-0}" ] && frame_ms=$((($(now) - start) / 1000000))
    fi
    [ -n "$script_ms" ] && [ -n "$frame_ms" ] && break
    sleep 0.005
  done
  end_group "$pid"
  [ -n "$script_ms" ] && [ -n "$frame_ms" ] || { echo "the application's page never ran or never drew its shop" >&2; exit 1; }
  echo "$script_ms $frame_ms"
}

bare_launch_ms() {
  local dirs=$1 pid start
  start=$(now)
  env $(dirs_env "$dirs") setsid "$bare" first-script >/dev/null 2>&1 &
  pid=$!
  wait "$pid" || true
  echo $((($(now) - start) / 1000000))
  end_group "$pid"
}

# Cold: each start in fresh folders, the two programs taking turns.
app_cold=() bare_cold=() frame_cold=()
for ((r = 0; r < runs; r++)); do
  d=$(fresh_dirs); bare_cold+=("$(bare_launch_ms "$d")"); drop_dirs "$d"
  d=$(fresh_dirs); read -r a f < <(app_launch_ms "$d"); [ -n "${f:-}" ] || exit 1; app_cold+=("$a"); frame_cold+=("$f"); drop_dirs "$d"
done
# Warm: each program in folders it has started in once already.
app_dirs=$(fresh_dirs) bare_dirs=$(fresh_dirs)
app_launch_ms "$app_dirs" >/dev/null
bare_launch_ms "$bare_dirs" >/dev/null
app_warm=() bare_warm=() frame_warm=()
for ((r = 0; r < runs; r++)); do
  bare_warm+=("$(bare_launch_ms "$bare_dirs")")
  read -r a f < <(app_launch_ms "$app_dirs"); [ -n "${f:-}" ] || exit 1; app_warm+=("$a"); frame_warm+=("$f")
done
drop_dirs "$app_dirs"
drop_dirs "$bare_dirs"

for state in cold warm; do
  declare -n a_times="app_$state" b_times="bare_$state"
  a_ms=$(printf '%s\n' "${a_times[@]}" | median)
  b_ms=$(printf '%s\n' "${b_times[@]}" | median)
  echo "launch to first script, $state: application ${a_ms} ms, bare web view ${b_ms} ms (median of $runs, taking turns)"
  awk -v a="$a_ms" -v b="$b_ms" -v s="$state" 'BEGIN { printf "  ratio application / bare web view: %.2f\nresult start-first-script-%s %.2f x (application %d ms, bare %d ms)\n", a / b, s, a / b, a, b }'
  declare -n f_times="frame_$state"
  f_ms=$(printf '%s\n' "${f_times[@]}" | median)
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
