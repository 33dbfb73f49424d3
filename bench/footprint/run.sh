#!/usr/bin/env bash
# Footprint benchmark: the whole application's memory and processor time, shown, against the
# floor page in the bare web view (bench_webview page, the same kind of web view) drawing what
# the shop draws. The two take turns on the same display and cores (app–floor, floor–app, …).
# The application's turn is a start in self-test mode on the demo store with a steady crowd of
# 60 shoppers kept fed; its measured window starts once its self-test has measured the built shop
# with every shopper in (its frame-gaps line), so the page is settled. The floor's window starts
# 20 s after its start (it warms up for 5 s). In each window, every 10 s: private memory (pages no
# other process maps) and PSS of every process of the program (host, web, network processes, from
# /proc/PID/smaps_rollup); over the window, the processor time of all of them (utime + stime).
# Each further program given (a second build's pellax-vudi) takes a turn of its own after the
# application's, so two builds compare in the same run.
# Pin it to two cores and note the load (printed before and after):
#   taskset -c 6,7 bash bench/footprint/run.sh [build folder] [pairs] [minutes a window] [other pellax-vudi…]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-release}" && pwd)"
pairs="${2:-2}"
minutes="${3:-5}"
shift 3 2>/dev/null || shift $#
others=("$@")

if [ "${BENCH_INNER:-}" != 1 ]; then
  [ -x "$build/bench/shell/bench_webview" ] || cmake --build "$build" --target bench_webview >/dev/null || exit 1
  work=$(mktemp -d)
  node "$here/../floor/build-page.mjs" "$work/floor.html" || exit 1
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  echo "footprint: $pairs pairs of $minutes-min windows, from $(date -u '+%H:%M UTC')"
  echo "load before: $(uptime)"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 FLOOR_PAGE="$work/floor.html" WORK="$work" \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 \
    timeout -k 5 $((900 + pairs * (2 + ${#others[@]}) * (minutes * 60 + 900))) dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build" "$pairs" "$minutes" "${others[@]}"
  status=$?
  echo "load after: $(uptime)"
  rm -rf "$work"
  exit $status
fi

app="$build/pellax-vudi"
bare="$build/bench/shell/bench_webview"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
tick=$(getconf CLK_TCK)
source "$here/../selftest/app-process.sh"
value() { # key, line
  local pair
  for pair in $2; do [ "${pair%%=*}" = "$1" ] && { echo "${pair#*=}"; return; }; done
}

first_start_allowing_sixty || exit 1
store=$(find "$XDG_DATA_HOME" -name '*.localstorage' | head -1)
# The steady crowd stays fed after the self-test's own measurement.
python3 - "$store" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into ItemTable(key, value) values (?, ?)", ("vantor.bench.keep-crowd", "1".encode("utf-16-le")))
db.commit()
PY

# A process and every process below it.
family() { ps -eo pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 } END { keep[root] = 1; do { more = 0; for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; more = 1 } } while (more); for (p in keep) print p }'; }
# "ticks private-kB pss-kB" of a program now, all its processes together.
sample() {
  local p ticks=0 own=0 pss=0
  for p in $(family "$1"); do
    [ -r "/proc/$p/stat" ] || continue
    ticks=$((ticks + $(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$p/stat" 2>/dev/null || echo 0)))
    read -r o s < <(awk '/^Private_(Clean|Dirty):/ { o += $2 } /^Pss:/ { s = $2 } END { print o + 0, s + 0 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo "0 0")
    own=$((own + o)) pss=$((pss + s))
  done
  echo "$ticks $own $pss"
}
# Each process's own figures at the end of a window: where the memory is.
each() {
  local p
  for p in $(family "$1"); do
    [ -r "/proc/$p/smaps_rollup" ] || continue
    awk -v name="$(tr -d '\0' <"/proc/$p/comm")" '/^Private_(Clean|Dirty):/ { o += $2 } /^Pss:/ { s = $2 } END { printf "      %s: private %.0f MB, PSS %.0f MB\n", name, o / 1024, s / 1024 }' "/proc/$p/smaps_rollup"
  done
}
# Measures a running program for the window; prints "cpu-percent median-private-MB median-PSS-MB".
window() { # pid, name
  local t0 t1 s0 s1 privates=() psses=() own pss i
  read -r t0 _ _ < <(sample "$1")
  s0=$(date +%s.%N)
  for ((i = 0; i < minutes * 6; i++)); do
    sleep 10
    kill -0 "$1" 2>/dev/null || break
    read -r _ own pss < <(sample "$1")
    privates+=("$own") psses+=("$pss")
  done
  read -r t1 _ _ < <(sample "$1")
  s1=$(date +%s.%N)
  each "$1" >&2
  printf '%s\n' "${privates[@]}" | sort -n | awk -v a="$t1" -v b="$t0" -v t="$tick" -v s0="$s0" -v s1="$s1" -v pss="$(printf '%s\n' "${psses[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
    '{ v[NR] = $1 } END { printf "%.1f %.0f %.0f\n", 100 * (a - b) / t / (s1 - s0), v[int((NR + 1) / 2)] / 1024, pss / 1024 }'
}

app_turn() { # program
  : >"$log"
  VANTOR_SELFTEST_SHOPPERS=60 "$1" >/dev/null 2>&1 &
  local pid=$! line
  if ! wait_for "selftest frame-gaps " 1400 "$pid"; then echo "no frame-gaps line" >&2; stop "$pid"; return; fi
  line=$(sed -nE 's/^[0-9]+ pid=[0-9]+ selftest (frame-gaps .*)$/\1/p' "$log" | head -1)
  echo "    settled: $(value waited_for "$line"), quality $(value quality "$line"), $(value frame_triangles "$line") triangles, $(value frame_calls "$line") calls" >&2
  grep -E 'web process of window' "$log" | sed -E 's/^[0-9]+ pid=[0-9]+ /    /' >&2
  window "$pid"
  stop "$pid"
}

floor_turn() {
  local glass="12,80,300,678;12,768,300,120;1002,12,426,60;529,12,382,60;12,12,230,60"
  "$bare" page "$FLOOR_PAGE" 1440 900 "tris=1187180&calls=736&shadows=0&aa=1&ratio=1&glass=$glass&warm=5&seconds=100000000" >/dev/null 2>&1 &
  local pid=$!
  sleep 20
  window "$pid"
  stop "$pid"
}

results="$WORK/results.txt"
programs=("$app" "${others[@]}")
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then order=(app floor); else order=(floor app); fi
  for who in "${order[@]}"; do
    if [ "$who" = floor ]; then
      echo "  pair $i floor ($(date -u +%H:%M), load $(cut -d' ' -f1-3 /proc/loadavg)):"
      r=$(floor_turn)
      echo "    floor: processor $(echo "$r" | cut -d' ' -f1) % of one core, private $(echo "$r" | cut -d' ' -f2) MB, PSS $(echo "$r" | cut -d' ' -f3) MB"
      echo "floor $i $r" >>"$results"
    else
      for ((k = 0; k < ${#programs[@]}; k++)); do
        echo "  pair $i application $k ${programs[$k]} ($(date -u +%H:%M), load $(cut -d' ' -f1-3 /proc/loadavg)):"
        r=$(app_turn "${programs[$k]}")
        echo "    application $k: processor $(echo "$r" | cut -d' ' -f1) % of one core, private $(echo "$r" | cut -d' ' -f2) MB, PSS $(echo "$r" | cut -d' ' -f3) MB"
        [ -n "$r" ] && echo "app$k $i $r" >>"$results"
      done
    fi
  done
done

# Ratios of each application to the floor: of the processor time summed over all windows, and of
# the median private memory and PSS over the windows.
awk '
  function median(list, n,   i, j, t, s) {
    for (i = 1; i <= n; i++) s[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    return n == 0 ? 0 : (n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2)
  }
  { n[$1]++; cpu[$1] += $3; own[$1, n[$1]] = $4; pss[$1, n[$1]] = $5 }
  END {
    for (i = 1; i <= n["floor"]; i++) { a[i] = own["floor", i]; b[i] = pss["floor", i] }
    fo = median(a, n["floor"]); fp = median(b, n["floor"]); fc = cpu["floor"] / n["floor"]
    for (w in n) {
      if (w == "floor") continue
      for (i = 1; i <= n[w]; i++) { a[i] = own[w, i]; b[i] = pss[w, i] }
      o = median(a, n[w]); p = median(b, n[w]); c = cpu[w] / n[w]
      printf "%s: processor %.1f %% of one core against the floor page'"'"'s %.1f %%; private %.0f MB against %.0f MB; PSS %.0f MB against %.0f MB (%d and %d windows)\n", w, c, fc, o, fo, p, fp, n[w], n["floor"]
      printf "result footprint-%s-processor %.2fx\n", w, c / fc
      printf "result footprint-%s-private %.2fx\n", w, o / fo
      printf "result footprint-%s-pss %.2fx\n", w, p / fp
    }
  }' "$results"
