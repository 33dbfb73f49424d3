#!/usr/bin/env bash
# Frame gaps inside the application: the time between frames the shop actually drew, with a
# steady crowd of shoppers (60 unless told) against the empty shop, at the automatic quality, on
# a virtual display. Each turn is one start of the application's self-test run in the same
# profile (the setting that allows 60 shoppers written into it first), the full and the empty
# shop taking turns and swapping which goes first. Beside the self-test line, the run's
# "frame-gaps" line names the median gap between drawn frames, how many gaps it saw and the
# fewest shoppers seen in any frame while it measured (60 s with a steady crowd).
#   bash bench/selftest/frame-gaps.sh [build folder] [pairs] [shoppers]
set -uo pipefail
build="$(cd "${1:-build-release}" && pwd)"
pairs="${2:-3}"
crowd="${3:-60}"

if [ "${BENCH_INNER:-}" != 1 ]; then
  work=$(mktemp -d)
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 \
    timeout -k 5 $((600 + pairs * 2 * 900)) dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash "$0" "$build" "$pairs" "$crowd"
  status=$?
  rm -rf "$work"
  exit $status
fi

app="$build/pellax-vudi"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
source "$(dirname "$0")/app-process.sh"

first_start_allowing_sixty || exit 1

# One turn: the self-test with `$1` shoppers; prints its line.
turn() {
  : >"$log"
  VANTOR_SELFTEST_SHOPPERS="$1" "$app" >/dev/null 2>&1 &
  local pid=$! line gaps
  # The note comes first, then the line of the frame figures; one line of both is printed.
  wait_for "selftest frame-gaps " 1200 "$pid" || echo "no self-test lines with $1 shoppers" >&2
  line=$(sed -nE 's/^[0-9]+ pid=[0-9]+ selftest (draws_per_sec=.*)$/\1/p' "$log" | head -1)
  gaps=$(sed -nE 's/^[0-9]+ pid=[0-9]+ selftest frame-gaps (.*)$/\1/p' "$log" | head -1)
  [ -n "$line" ] && [ -n "$gaps" ] && line="$line $gaps" || line=""
  stop "$pid"
  echo "$line"
}

results=$(mktemp)
echo "frame gaps in the application: $crowd shoppers against the empty shop, automatic quality, $pairs pairs"
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then order=("$crowd" 0); else order=(0 "$crowd"); fi
  for n in "${order[@]}"; do
    line=$(turn "$n")
    echo "  $n shoppers asked: $line"
    [ -n "$line" ] && echo "$i $n $line" >>"$results"
  done
done

# Figures of one line: gap median, draws per second, quality, fewest shoppers.
awk -v crowd="$crowd" -v pairs="$pairs" '
  function value(key,   i) { for (i = 3; i <= NF; i++) if (index($i, key "=") == 1) return substr($i, length(key) + 2); return "" }
  function median(list, n,   i, j, t, s) {
    for (i = 1; i <= n; i++) s[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    return n == 0 ? 0 : (n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2)
  }
  {
    which = ($2 == 0) ? "empty" : "full"
    gap[which, $1] = value("drawn_gap_median_ms"); rate[which, $1] = value("draws_per_sec"); count[which] += value("drawn_gaps")
    fewest = value("fewest_shoppers") + 0
    if (which == "full") { full_quality = full_quality " " value("quality"); if (lowest == "" || fewest < lowest) lowest = fewest }
    else { empty_quality = empty_quality " " value("quality"); if (fewest > most_in_empty) most_in_empty = fewest }
  }
  END {
    n = 0; ge = 0; gf = 0
    for (i = 0; i < pairs; i++) {
      if (!(("empty", i) in gap) || !(("full", i) in gap) || gap["empty", i] <= 0 || gap["full", i] <= 0) continue
      n++; r[n] = gap["full", i] / gap["empty", i]; e[n] = gap["empty", i]; f[n] = gap["full", i]
      m[n] = rate["full", i] > 0 ? rate["empty", i] / rate["full", i] : -1
    }
    if (n == 0) { print "frame gaps in the application failed: no pair of turns drew"; exit 1 }
    printf "median gap between drawn frames: empty %.1f ms, %d shoppers %.1f ms (medians over %d pairs; %d and %d gaps in all)\n", median(e, n), crowd, median(f, n), n, count["empty"], count["full"]
    printf "quality levels at the end of each turn: empty%s; full%s\n", empty_quality, full_quality
    printf "fewest shoppers in any measured frame: %d of %d asked (the empty shop: %d)\n", lowest, crowd, most_in_empty + 0
    present = (lowest >= crowd) ? "" : sprintf(", ONLY %d OF %d SHOPPERS PRESENT", lowest, crowd)
    printf "result app-frame-gap %.2fx (median of %d pairs; mean gap from draws per second %s; empty %.1f ms%s)\n", median(r, n), n, (median(m, n) < 0 ? "not known, a turn drew under 0.05 frames a second" : sprintf("%.2fx", median(m, n))), median(e, n), present
  }' "$results"
status=$?
rm -f "$results"
exit $status
