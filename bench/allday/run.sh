#!/usr/bin/env bash
# All-day benchmark: the application on the demo store (the self-test switch) with its main
# window shown for a while from the first frame of its built shop, then closed (hidden, as its close button does, with a stand-in panel
# for its menu-bar icon on the bus, which keeps it running), the small view never shown; beside it, in the same session and at the same time, a bare web view showing a static
# page. Every 10 s it samples the processor time and the memory of each program with all its
# web processes: resident (RSS, shared pages counted in each process), proportional (PSS) and
# private (pages no other process maps). PSS falls and rises as other programs mapping the same
# libraries start and end (other WebKit programs on a shared machine), so whether memory keeps
# growing is read from the private memory.
#   bash bench/allday/run.sh [build folder] [minutes shown] [minutes hidden]
# The real run is 10 minutes shown and 10 hidden; shorter times are for trying it out. Needs
# the stand-in bus service of the native tests (tests/native/app/fake_bus_service) built there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-release}" && pwd)"
shown_min="${2:-10}"
hidden_min="${3:-10}"

if [ "${4:-}" != "--inner" ]; then
  cmake --build "$build" --target bench_webview fake_bus_service >/dev/null
  exec env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY NO_AT_BRIDGE=1 \
    timeout -k 5 $(((shown_min + hidden_min) * 60 + 600)) dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$build" "$shown_min" "$hidden_min" --inner
fi

work=$(mktemp -d)
tick=$(getconf CLK_TCK)
app_dirs="$work/app" bare_dirs="$work/bare"
for d in "$app_dirs" "$bare_dirs"; do mkdir -p "$d/home" "$d/c" "$d/d" "$d/s" "$d/k" && mkdir -m 700 "$d/run"; done
# The environment that puts a program in those folders (made by mktemp: no blanks in them).
dirs_env() { echo "HOME=$1/home XDG_CONFIG_HOME=$1/c XDG_DATA_HOME=$1/d XDG_STATE_HOME=$1/s XDG_CACHE_HOME=$1/k XDG_RUNTIME_DIR=$1/run"; }
# A panel that shows status items: without one, closing the main window quits the application.
"$build/tests/native/app/fake_bus_service" watcher "$work/watcher.txt" >"$work/watcher.out" 2>/dev/null &
watcher=$!
for _ in $(seq 200); do grep -q ready "$work/watcher.out" 2>/dev/null && break; sleep 0.05; done
env $(dirs_env "$app_dirs") VANTOR_SELFTEST=1 setsid "$build/pellax-vudi" >/dev/null 2>&1 &
app=$!
env $(dirs_env "$bare_dirs") setsid "$build/bench/shell/bench_webview" idle >/dev/null 2>&1 &
bare=$!
cleanup() {
  local left
  left=$( (family "$app"; family "$bare") | sort -u)
  kill -TERM $left 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 $left 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL $left 2>/dev/null || true
  kill "$watcher" 2>/dev/null || true
  rm -rf "$work" 2>/dev/null || { sleep 1; rm -rf "$work" || true; }
}
trap cleanup EXIT

# A process and every process below it (its web processes may start sessions of their own).
family() { ps -eo pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 } END { keep[root] = 1; do { more = 0; for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; more = 1 } } while (more); for (p in keep) print p }'; }
tree() { family "$1"; }
# processor ticks, RSS kB, PSS kB and private kB of a program now.
sample() {
  local ticks=0 rss=0 pss=0 own=0 p
  for p in $(tree "$1"); do
    [ -r "/proc/$p/stat" ] || continue
    ticks=$((ticks + $(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$p/stat" 2>/dev/null || echo 0)))
    rss=$((rss + $(awk '/^VmRSS:/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0)))
    pss=$((pss + $(awk '/^Pss:/ { print $2 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)))
    own=$((own + $(awk '/^Private_(Clean|Dirty):/ { k += $2 } END { print k + 0 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)))
  done
  echo "$ticks $rss $pss $own"
}
# Processor ticks of one process so far (0 once it has gone).
ticks_of() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Lines "pid ticks" for each process of a program now.
ticks_each() {
  local p
  for p in $(tree "$1"); do echo "$p $(ticks_of "$p")"; done
}
# Each process of a program with its memory, and its share of one core since the ticks in file
# $2 were taken $3 seconds ago: which process costs what, the two windows' web processes apart.
processes() {
  local p before share
  for p in $(tree "$1"); do
    before=$(awk -v p="$p" '$1 == p { print $2 }' "$2")
    share=$(awk -v a="$(ticks_of "$p")" -v b="${before:-0}" -v t="$tick" -v s="$3" 'BEGIN { printf "%.2f", 100 * (a - b) / t / s }')
    printf '    %s (%s): processor %s %%%s, RSS %s MB, PSS %s MB\n' "$(tr -d '\0' <"/proc/$p/comm" 2>/dev/null)" "$p" \
      "$share" "$([ -n "$before" ] || echo ' (started during the phase)')" \
      "$(awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$p/status" 2>/dev/null)" \
      "$(awk '/^Pss:/ { printf "%.0f", $2 / 1024 }' "/proc/$p/smaps_rollup" 2>/dev/null)"
  done
}

# Waits for the page to run in the application (the self-test probe writes to its log).
for _ in $(seq 1200); do
  grep -q "selftest probe main bridge ok" "$app_dirs/s/io.brenvoll.kelvane/lifecycle.log" 2>/dev/null && break
  sleep 0.5
done
grep -q "selftest probe main bridge ok" "$app_dirs/s/io.brenvoll.kelvane/lifecycle.log" || { echo "the application's page never ran" >&2; exit 1; }
# The shown phase starts at the first frame of the built shop: before it the page is still loading.
for _ in $(seq 2400); do
  grep -q "selftest first-shop-frame " "$app_dirs/s/io.brenvoll.kelvane/lifecycle.log" 2>/dev/null && break
  sleep 0.5
done
grep -q "selftest first-shop-frame " "$app_dirs/s/io.brenvoll.kelvane/lifecycle.log" || { echo "the application never drew its shop" >&2; exit 1; }
echo "the shown phase starts at the first shop frame ($(sed -nE 's/.*selftest first-shop-frame (page_ms=[0-9]+).*/\1/p' "$app_dirs/s/io.brenvoll.kelvane/lifecycle.log" | head -1))"

# One phase: samples every 10 s for `minutes`; prints the processor share over the phase and the
# memory at its end, and the growth of memory over its second half.
phase() {
  local name=$1 minutes=$2 started a0 b0 a1 b1 seconds half_a half_b
  started=$(date +%s)
  ticks_each "$app" >"$work/$name-app.ticks"
  ticks_each "$bare" >"$work/$name-bare.ticks"
  read -r a0 _ _ < <(sample "$app")
  read -r b0 _ _ < <(sample "$bare")
  local end=$((started + minutes * 60)) mid=$((started + minutes * 30))
  while [ "$(date +%s)" -lt "$end" ]; do
    sleep 10
    read -r at ar ap ao < <(sample "$app")
    read -r bt br bp bo < <(sample "$bare")
    echo "  $name +$(($(date +%s) - started)) s: application RSS $((ar / 1024)) MB PSS $((ap / 1024)) MB private $((ao / 1024)) MB; bare RSS $((br / 1024)) MB PSS $((bp / 1024)) MB private $((bo / 1024)) MB"
    echo "$(($(date +%s) - run_started)) $ap $bp $ao $bo" >>"$work/pss-$name.txt"
    if [ -z "${half_a:-}" ] && [ "$(date +%s)" -ge "$mid" ]; then half_a=$ap; half_b=$bp; fi
  done
  read -r a1 ar ap _ < <(sample "$app")
  read -r b1 br bp _ < <(sample "$bare")
  seconds=$(($(date +%s) - started))
  awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v s="$seconds" -v t="$tick" -v n="$name" -v ar="$ar" -v ap="$ap" -v br="$br" -v bp="$bp" \
      -v ha="${half_a:-$ap}" -v hb="${half_b:-$bp}" 'BEGIN {
    ca = 100 * a / t / s; cb = 100 * b / t / s
    printf "%s for %d s: processor, share of one core: application %.2f %%, bare web view %.2f %%\n", n, s, ca, cb
    printf "  memory at the end: application RSS %.0f MB, PSS %.0f MB; bare web view RSS %.0f MB, PSS %.0f MB; ratio (PSS) %.2f\n", ar / 1024, ap / 1024, br / 1024, bp / 1024, ap / bp
    printf "  PSS over the second half: application %+.0f MB, bare web view %+.0f MB\n", (ap - ha) / 1024, (bp - hb) / 1024
    printf "result allday-%s-cpu %.2f %% (bare %.2f %%)\n", n, ca, cb
    printf "result allday-%s-pss %.0f MB (bare %.0f MB)\n", n, ap / 1024, bp / 1024
    printf "result allday-%s-rss %.0f MB (bare %.0f MB)\n", n, ar / 1024, br / 1024
  }'
  trend "$work/pss-$name.txt" "  over the second half of $name" 0.5
  trend "$work/pss-$name.txt" "  over the second half of $name" 0.5 private
  echo "  application's processes:"
  processes "$app" "$work/$name-app.ticks" "$seconds"
  echo "  bare web view's processes:"
  processes "$bare" "$work/$name-bare.ticks" "$seconds"
}

# How memory moved over the last part (a fraction) of the samples in file $1 ("seconds app-PSS
# bare-PSS app-private bare-private", kB): the change from first to last sample there and the
# least-squares slope, so a steady growth shows apart from one step. $4 names the column pair:
# PSS (the default) or private.
trend() {
  local col=2
  [ "${4:-PSS}" = private ] && col=4
  awk -v what="$2" -v part="$3" -v col="$col" -v kind="${4:-PSS}" '{ t[NR] = $1; a[NR] = $col; b[NR] = $(col + 1) } END {
    if (NR < 3) exit
    from = NR - int(NR * part); if (from < 1) from = 1
    n = 0; st = sa = sb = stt = sta = stb = 0
    for (i = from; i <= NR; i++) { n++; st += t[i]; sa += a[i]; sb += b[i]; stt += t[i] * t[i]; sta += t[i] * a[i]; stb += t[i] * b[i] }
    d = n * stt - st * st
    if (n < 3 || d == 0) exit
    ka = (n * sta - st * sa) / d * 3600 / 1024; kb = (n * stb - st * sb) / d * 3600 / 1024
    printf "%s (%.0f min, %d samples): " kind " application %+.0f MB, slope %+.1f MB/hour; bare web view %+.0f MB, slope %+.1f MB/hour\n", what, (t[NR] - t[from]) / 60, n, (a[NR] - a[from]) / 1024, ka, (b[NR] - b[from]) / 1024, kb
  }' "$1"
}

run_started=$(date +%s)
echo "all-day: $shown_min min shown, then $hidden_min min hidden; the small view never shown"
phase shown "$shown_min"
asked=$(python3 "$here/close-window.py" "Pellax Vudi")
[ "$asked" = 1 ] || { echo "expected to close one shown main window, closed $asked" >&2; exit 1; }
sleep 2
kill -0 "$app" 2>/dev/null || { echo "the application ended when its main window closed" >&2; exit 1; }
phase hidden "$hidden_min"
cat "$work/pss-shown.txt" "$work/pss-hidden.txt" >"$work/pss-all.txt"
echo "memory over the whole run ($(( ($(date +%s) - run_started) / 60 )) min):"
awk '{ m = int($1 / 600) } m != last { printf "  at %3d min: application PSS %.0f MB, private %.0f MB; bare web view PSS %.0f MB, private %.0f MB\n", $1 / 60, $2 / 1024, $4 / 1024, $3 / 1024, $5 / 1024; last = m }
  END { printf "  at %3d min: application PSS %.0f MB, private %.0f MB; bare web view PSS %.0f MB, private %.0f MB\n", $1 / 60, $2 / 1024, $4 / 1024, $3 / 1024, $5 / 1024 }' last=-1 "$work/pss-all.txt"
trend "$work/pss-all.txt" "  over the last quarter of the run" 0.25
trend "$work/pss-all.txt" "  over the last quarter of the run" 0.25 private
awk 'END { printf "result allday-end-pss %.0f MB (bare %.0f MB) after %.0f min\n", $2 / 1024, $3 / 1024, $1 / 60 }' "$work/pss-all.txt"
