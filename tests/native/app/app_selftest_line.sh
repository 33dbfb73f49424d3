#!/usr/bin/env bash
# The self-test run in the real application on a virtual display: with VANTOR_SELFTEST=1 and a
# look and store type asked for, the lifecycle log gets exactly one "selftest draws_per_sec=…"
# line with exactly its keys in order, naming the look and type asked for. Keeps the line.
#   app_selftest_line.sh <pellax-vudi> <output folder> [look] [type]
set -uo pipefail
app="$1" out="$2" look="${3:-village}" type="${4:-food}"

if [ "${5:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 900 bash "$0" "$app" "$out" "$look" "$type" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
fail() {
  echo "FAILED: $*"
  crash_report
  tail -20 "$out/selftest-output.txt"
  exit 1
}
give_up_in_time
at_step "the self-test's line"
VANTOR_SELFTEST_LOOK="$look" VANTOR_SELFTEST_TYPE="$type" "$app" > "$out/selftest-output.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; sleep 1; kill -9 $pid 2>/dev/null' EXIT

# The run waits 7 s, plays 150 s of shop life as fast as the machine can and measures for 20 s;
# software rendering on a busy machine is slow.
line=""
for ((i = 0; i < 840; i++)); do
  line=$(sed -nE 's/^[0-9]+ pid=[0-9]+ (selftest draws_per_sec=.*)$/\1/p' "$log" 2>/dev/null | head -1)
  [ -n "$line" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "FAILED: the application ended"; tail -20 "$out/selftest-output.txt"; exit 1; }
  sleep 1
done
[ -n "$line" ] || { echo "FAILED: no selftest line"; cat "$log"; exit 1; }
echo "$line" | tee "$out/selftest-line-$look-$type.txt"

keys=$(echo "${line#selftest }" | grep -oE '(^| )[a-z_0-9]+=' | tr -d ' =' | tr '\n' ' ')
want="draws_per_sec work_per_frame_ms latest_1pct_tick_ms worst_tick_ms quality shoppers window dpr visible look type last_pass_triangles last_pass_calls textures geometries "
[ "$keys" = "$want" ] || { echo "FAILED: keys \"$keys\""; exit 1; }
echo "$line" | grep -qE '^selftest draws_per_sec=[0-9]+\.[0-9] \(aim 30\) work_per_frame_ms=[0-9]+\.[0-9] \(budget 33\) ' \
  || { echo "FAILED: figures not as expected"; exit 1; }
echo "$line" | grep -qF " look=$look type=$type " || { echo "FAILED: the look or type asked for is not named"; exit 1; }
sleep 2
count=$(grep -c 'selftest draws_per_sec=' "$log")
[ "$count" = 1 ] || { echo "FAILED: $count selftest lines"; exit 1; }
# The frame benchmark's own line comes only with a steady crowd asked for.
! grep -q 'selftest frame-gaps ' "$log" || { echo "FAILED: a frame-gaps line without a steady crowd"; exit 1; }
echo "one selftest line with every key in order"
