#!/usr/bin/env bash
# The shell's benchmark, on a virtual display and a private session bus:
#  - launch to the page's first script: the application (until its page has run and
#    answered the bridge, as logged by the self-test probe) beside a bare web view
#    program loading an empty page;
#  - one bridge round trip (decode, dispatch, answer of a real command) beside a bare
#    script message answered at once.
# Prints the medians and their ratios.   bash bench/shell/run.sh [build folder] [runs]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-5}"

if [ "${3:-}" != "--inner" ]; then
  exec env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY NO_AT_BRIDGE=1 \
    timeout -k 5 600 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build" "$runs" --inner
fi

app="$build/pellax-vudi"
bare="$build/bench/shell/bench_webview"
now() { date +%s%N; }
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

app_launch_ms() {
  local work pid start line i
  work=$(mktemp -d)
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  start=$(now)
  HOME="$work/home" XDG_CONFIG_HOME="$work/c" XDG_DATA_HOME="$work/d" XDG_STATE_HOME="$work/s" \
    XDG_CACHE_HOME="$work/k" XDG_RUNTIME_DIR="$work/run" VANTOR_SELFTEST=1 "$app" >/dev/null 2>&1 &
  pid=$!
  line="selftest probe main bridge ok"
  for ((i = 0; i < 6000; i++)); do
    grep -q "$line" "$work/s/io.brenvoll.kelvane/lifecycle.log" 2>/dev/null && break
    sleep 0.005
  done
  echo $((($(now) - start) / 1000000))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}

bare_launch_ms() {
  local start
  start=$(now)
  "$bare" first-script >/dev/null 2>&1
  echo $((($(now) - start) / 1000000))
}

app_times=() bare_times=()
for ((r = 0; r < runs; r++)); do
  bare_times+=("$(bare_launch_ms)")
  app_times+=("$(app_launch_ms)")
done
app_ms=$(printf '%s\n' "${app_times[@]}" | median)
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)
echo "launch to first script: application ${app_ms} ms, bare web view ${bare_ms} ms (median of $runs)"
awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN { printf "  ratio application / bare web view: %.2f\n", a / b }'

raw_all=() bridge_all=()
for ((r = 0; r < runs; r++)); do
  read -r raw bridge < <("$bare" round-trip 2000 2>/dev/null)
  raw_all+=("$raw") bridge_all+=("$bridge")
done
raw_us=$(printf '%s\n' "${raw_all[@]}" | median)
bridge_us=$(printf '%s\n' "${bridge_all[@]}" | median)
echo "one round trip: bridge command ${bridge_us} us, bare message answered at once ${raw_us} us (median of $runs x 2000)"
awk -v a="$bridge_us" -v b="$raw_us" 'BEGIN { printf "  ratio bridge / bare message: %.2f\n", a / b }'
