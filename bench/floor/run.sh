#!/usr/bin/env bash
# The frame benchmark against its floor: the application's self-test with a steady crowd (60
# shoppers unless told) taking turns with a bare three.js page in the bare web view
# (bench_webview page) that draws the same triangles and draw calls a frame, with the same
# lights, shadow maps, pixel ratio, antialiasing, tone mapping and blurred glass panels as the
# shop drew in the turn before, and nothing else. Prints each pair's gaps between drawn frames
# and the shop's gap as a ratio to the floor's. Each mode is one way of starting the shop:
# "auto" (the quality the shop settles on by itself) and "full" (held at level 0).
# Pin it to two cores and run nothing else on them:
#   taskset -c 6,7 bash bench/floor/run.sh [build folder] [pairs] [shoppers] [modes...]
set -uo pipefail
build="$(cd "${1:-build-release}" && pwd)"
pairs="${2:-3}"
crowd="${3:-60}"
shift 3 2>/dev/null || shift $#
if [ $# -gt 0 ]; then modes=("$@"); else modes=(auto full); fi
here="$(cd "$(dirname "$0")" && pwd)"

if [ "${BENCH_INNER:-}" != 1 ]; then
  # A folder holding only the two programs (an earlier build kept for comparison) is used as it is.
  if [ -f "$build/CMakeCache.txt" ]; then cmake --build "$build" --target bench_webview >/dev/null || exit 1; fi
  work=$(mktemp -d)
  node "$here/build-page.mjs" "$work/floor.html" || exit 1
  mkdir -p "$work/home" && mkdir -m 700 "$work/run"
  echo "load before: $(uptime)"
  env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY BENCH_INNER=1 FLOOR_PAGE="$work/floor.html" \
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" NO_AT_BRIDGE=1 VANTOR_SELFTEST=1 \
    timeout -k 5 $((600 + pairs * ${#modes[@]} * 1500)) dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash "$0" "$build" "$pairs" "$crowd" "${modes[@]}"
  status=$?
  echo "load after: $(uptime)"
  rm -rf "$work"
  exit $status
fi

app="$build/pellax-vudi"
bare="$build/bench/shell/bench_webview"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
source "$here/../selftest/app-process.sh"
value() { # key, line
  local pair
  for pair in $2; do [ "${pair%%=*}" = "$1" ] && { echo "${pair#*=}"; return; }; done
}

first_start_allowing_sixty || exit 1

# The shop's turn in a mode; prints its self-test line.
shop_turn() {
  : >"$log"
  local full=0
  [ "$1" = full ] && full=1
  VANTOR_SELFTEST_SHOPPERS="$crowd" VANTOR_SELFTEST_FULL=$full "$app" >/dev/null 2>&1 &
  local pid=$! line
  wait_for "selftest frame-gaps " 1400 "$pid" || echo "no self-test lines ($1)" >&2
  # The note and the frame figures' line, as one.
  line=$(sed -nE 's/^[0-9]+ pid=[0-9]+ selftest (draws_per_sec=.*|frame-gaps .*)$/\1/p' "$log" | head -2 | tr '\n' ' ')
  stop "$pid"
  echo "$line"
}

# The floor's turn, drawing what the shop's line says it drew; prints the page's result.
floor_turn() {
  local line=$1 size w h glass query
  size=$(value window "$line"); w=${size%x*}; h=${size#*x}
  glass=$(value blurred "$line"); [ "$glass" = none ] && glass=""
  query="tris=$(value frame_triangles "$line")&calls=$(value frame_calls "$line")"
  query+="&shadows=$([ "$(value shadow_maps "$line")" = true ] && echo 1 || echo 0)"
  query+="&aa=$([ "$(value antialias "$line")" = true ] && echo 1 || echo 0)"
  query+="&ratio=$(value pixel_ratio "$line")&glass=$glass&warm=5&seconds=40"
  timeout -k 5 300 "$bare" page "$FLOOR_PAGE" "$w" "$h" "$query" 2>/dev/null | tail -1
}

results=$(mktemp)
for mode in "${modes[@]}"; do
  echo "mode $mode: $crowd shoppers, $pairs pairs, the shop and its floor taking turns"
  last=""
  for ((i = 0; i < pairs; i++)); do
    # The floor draws what the shop drew in its latest turn, so the first pair starts with the shop.
    if ((i % 2 == 0)); then order=(shop floor); else order=(floor shop); fi
    shop_gap="" floor_gap=""
    for who in "${order[@]}"; do
      if [ "$who" = shop ]; then
        line=$(shop_turn "$mode")
        echo "  shop:  $line"
        [ -n "$line" ] && last=$line
        shop_gap=$(value drawn_gap_median_ms "$line")
      elif [ -n "$last" ]; then
        result=$(floor_turn "$last")
        echo "  floor: $result"
        floor_gap=$(echo "$result" | sed -nE 's/.*"gapMedianMs":([0-9.]+).*/\1/p')
      fi
    done
    [ -n "$shop_gap" ] && [ -n "$floor_gap" ] && echo "$mode $i $shop_gap $floor_gap $(value quality "$last") $(value waited_for "$last")" >>"$results"
  done
done

awk '
  function median(list, n,   i, j, t, s) {
    for (i = 1; i <= n; i++) s[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
    return n == 0 ? 0 : (n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2)
  }
  $4 > 0 { n[$1]++; r[$1, n[$1]] = $3 / $4; shop[$1, n[$1]] = $3; floor[$1, n[$1]] = $4; q[$1] = q[$1] " " $5; waited[$1] = waited[$1] " " $6
           ratios[$1] = ratios[$1] sprintf(" %.2f", $3 / $4) }
  END {
    for (m in n) {
      for (i = 1; i <= n[m]; i++) { a[i] = r[m, i]; b[i] = shop[m, i]; c[i] = floor[m, i] }
      printf "mode %s: shop gap %.1f ms, floor %.1f ms (medians of %d pairs; ratios%s; quality at the end%s; measured after%s)\n", m, median(b, n[m]), median(c, n[m]), n[m], ratios[m], q[m], waited[m]
      printf "result frame-floor-%s %.2fx\n", m, median(a, n[m])
    }
  }' "$results"
rm -f "$results"
