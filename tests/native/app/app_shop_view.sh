#!/usr/bin/env bash
# The application on its built-in demo store (VANTOR_SELFTEST=1) on a virtual display: the
# main window must end up drawing the shop, not a blank page. Keeps the screenshot.
#   app_shop_view.sh <pellax-vudi> <output folder>
set -uo pipefail
app="$1" out="$2"

if [ "${3:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 560 bash "$0" "$app" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
fail() {
  echo "FAILED: $*"
  crash_report
  tail -20 "$out/shop-view-output.txt"
  exit 1
}
give_up_in_time
"$app" > "$out/shop-view-output.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; sleep 1; kill -9 $pid 2>/dev/null' EXIT
at_step "the main window drawing the shop"

# The main window (1440x900) is centred on the 1920x1080 screen; the shop fills the part
# right of the feed. A blank or unstyled page has a handful of colours, the drawn shop
# thousands. It passes as soon as the shop is drawn; software rendering on a busy or 2-core
# machine can take minutes, so the ceiling is generous.
shot="$out/shop-view.png"
for ((i = 0; i < 100; i++)); do
  sleep 5
  kill -0 "$pid" 2>/dev/null || { echo "FAILED: the application ended"; tail -20 "$out/shop-view-output.txt"; exit 1; }
  import -window root "$shot" 2>/dev/null || continue
  colours=$(convert "$shot" -crop 1000x700+600+250 +repage -format %k info: 2>/dev/null || echo 0)
  if [ "${colours:-0}" -gt 2000 ]; then
    echo "the shop is drawn ($colours colours in the shop area after $(( (i + 1) * 5 )) s)"
    exit 0
  fi
done
echo "FAILED: the main window never drew the shop (last count: ${colours:-none} colours); see $shot"
exit 1
