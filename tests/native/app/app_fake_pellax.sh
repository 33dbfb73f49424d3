#!/usr/bin/env bash
# The application built against the fake Pellax, on a virtual display with a private session
# bus and keyring: a merchant's first start shows the welcome screen without a store; Connect
# opens the desktop's browser, here a script that follows the authorization address with curl
# through the fake and back to the application's loopback return; the welcome screen gives way
# to the shop, and visitor events added to the fake's log are read into it. Then building work
# bought with credits in the Shop drawer is paid once although the fake takes the purchase and
# loses its first answer, and the shop grows. Keeps screenshots.
#   app_fake_pellax.sh <pellax-vudi-fake-pellax> <x11_probe> <output folder>
# The fake listens on a port free at the time and the application is told it, with the CA
# file to trust, in VUDI_FAKE_PELLAX_ORIGIN and VUDI_FAKE_PELLAX_CA_FILE: both made fresh here.
set -uo pipefail
app="$1" probe="$2" out="$3"
root="$(cd "$(dirname "$0")/../../.." && pwd)"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 600 bash "$0" "$app" "$probe" "$out" --inner
  exit $?
fi

unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
source "$(dirname "$0")/lifecycle_log.sh"
work=$(mktemp -d)
settings="$work/settings"
mkdir "$settings"
app_out="$out/fake-pellax-app-output.txt"
origin=""
pid="" keyring=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$keyring" ] && kill "$keyring" 2>/dev/null
  exec 7>&- 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  crash_report
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- browser"; cat "$work/browser.txt" 2>/dev/null
  echo "--- requests at the fake"; requests | tail -n 30
  echo "--- application output"; tail -n 40 "$app_out" 2>/dev/null
  import -window root "$out/fake-pellax-failed.png" 2>/dev/null
  exit 1
}
admin() { curl -sS --cacert "$settings/cert.pem" -H 'content-type: application/json' -d "$2" "$origin/_admin/$1"; }
# The requests at the fake for a path, one a line as "<path> <tool> <arguments>".
requests() {
  admin log '{}' | node -e '
    const log = JSON.parse(require("fs").readFileSync(0, "utf8"));
    for (const r of log.requests) {
      let call = {};
      try { call = JSON.parse(r.body).params ?? {}; } catch {}
      console.log(r.path, call.name ?? "-", JSON.stringify(call.arguments ?? {}));
    }'
}
count() { requests | grep -c -- "$1"; }
# Repeats a check (a command) until it holds, for up to $2 seconds; once a second, since
# every check takes the busy machine's time from the application it waits on.
wait_for() {
  local what="$1" limit="$2" until=$((SECONDS + $2))
  shift 2
  at_step "waiting for $what"
  while ((SECONDS < until)); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the application ended while waiting for $what"
    sleep 1
  done
  fail "no $what within ${limit}s"
}
# The areas of one colour in a screenshot, one a line: "<width> <height> <middle x> <middle y> <pixels>".
areas_of() {
  convert "$1" -fuzz 6% -fill black -opaque "$2" -fill white +opaque black \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF == "srgb(0,0,0)" { split($2, b, /[x+]/); print b[1], b[2], b[3] + int(b[1] / 2), b[4] + int(b[2] / 2), $4 }'
}
# The middle of the primary button (teal, at least 80 wide and 30 to 70 high): "x y" or nothing.
primary_button() {
  areas_of "$1" '#3f8f8a' | awk '$1 >= 80 && $2 >= 30 && $2 <= 70 && $5 > best { best = $5; at = $3 " " $4 } END { if (best) print at }'
}
# The connected card's tick: a green disc of 28 pixels.
tick_shown() { areas_of "$1" '#4caf6a' | awk '$1 >= 24 && $1 <= 32 && $2 >= 24 && $2 <= 32 { found = 1 } END { exit !found }'; }
# Shoots the main window and clicks its primary button, then gives the check $2 five
# seconds to come true, asking once a second; the screenshot with the button is kept as $1. With $3 the
# screenshot must also pass that check first.
click_primary() {
  local at i
  import -window "$win" "$work/window.png" 2>/dev/null || return 1
  [ -z "${3:-}" ] || "$3" "$work/window.png" || return 1
  at=$(primary_button "$work/window.png")
  [ -n "$at" ] || return 1
  cp "$work/window.png" "$out/$1"
  "$probe" click "$win" $at
  for ((i = 0; i < 5; i++)); do sleep 1; "$2" && return 0; done
  return 1
}
main_window() { "$probe" list | awk '$2 == "1440x900" && $3 == "viewable" { print $1; exit }'; }
shot() { import -window root "$out/$1" 2>/dev/null || fail "no screenshot $1"; }

give_up_in_time
# A keyring of its own, unlocked, for the connection's tokens.
eval "$(printf '%s' test-password | gnome-keyring-daemon --unlock --daemonize --components=secrets)"
keyring="${GNOME_KEYRING_PID:-}"

# The fake Pellax with a certificate made now; it ends when fd 7 closes, or at the latest
# once the whole test's time is up (never before the test has given up).
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -days 1 -keyout "$settings/key.pem" -out "$settings/cert.pem" 2>/dev/null ||
  fail "no certificate"
mkfifo "$work/fake-in"
node "$root/tests/fake-pellax/server.mjs" --cert "$settings/cert.pem" --key "$settings/key.pem" --port 0 --ttl 600 \
  <"$work/fake-in" >"$work/fake.txt" 2>&1 &
exec 7>"$work/fake-in"
for ((i = 0; i < 300; i++)); do grep -q '"origin"' "$work/fake.txt" && break; sleep 0.1; done
origin=$(grep -o '"origin":"https://127\.0\.0\.1:[0-9]*"' <(tr -d ' ' <"$work/fake.txt") | head -n 1 | cut -d'"' -f4)
[ -n "$origin" ] || { cat "$work/fake.txt"; echo "FAILED: the fake Pellax did not say where it listens"; exit 1; }
export VUDI_FAKE_PELLAX_ORIGIN="$origin" VUDI_FAKE_PELLAX_CA_FILE="$settings/cert.pem"

# The desktop's browser: follows the address through the fake and back to the application.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/usr/bin/env bash
echo "opened \$1" >>"$work/browser.txt"
curl -sS -L --max-redirs 3 --cacert "$settings/cert.pem" -o "$work/answer.html" \
  -w 'answered %{http_code} from %{url_effective}\n' "\$1" >>"$work/browser.txt" 2>&1 || echo "curl failed" >>"$work/browser.txt"
EOF
chmod +x "$work/bin/xdg-open"

# A merchant's first start: the service account, not the self-test's demo store.
env -u VANTOR_SELFTEST PATH="$work/bin:$PATH" "$app" >"$app_out" 2>&1 &
pid=$!
wait_for "start" 60 grep -qs ' started$' "$log"
has_main() { [ -n "$(main_window)" ]; }
wait_for "main window" 60 has_main
win=$(main_window)

# The welcome screen's Connect is its primary button; clicked until the application opens
# the browser (the page may still be loading at the first tries).
opened() { [ -s "$work/browser.txt" ]; }
click_connect() { opened || click_primary fake-pellax-welcome.png opened; }
wait_for "browser opened by Connect" 240 click_connect
wait_for "browser back at the application" 60 grep -q '^answered ' "$work/browser.txt"
grep -q '^answered 200 from http://127.0.0.1:[0-9]*/callback?' "$work/browser.txt" || fail "the return page was not served"
echo "ok: Connect opened $(head -n1 "$work/browser.txt" | cut -c1-60)...; the return page answered 200"

has_token() { [ "$(count '^/token ')" -ge 1 ]; }
wait_for "token exchange" 60 has_token
described() { [ "$(count '^/mcp get_connection ')" -ge 1 ]; }
wait_for "get_connection" 60 described
echo "ok: tokens exchanged and the connection described"

# Once the card shows the store connected (its tick), "Open my shop" closes it and reloads
# the page on the store; the shop behind it is drawn already.
card_closed() { import -window "$win" "$work/window.png" 2>/dev/null && ! tick_shown "$work/window.png"; }
click_open() { click_primary fake-pellax-connected.png card_closed tick_shown; }
wait_for "click on Open my shop that closes the card" 120 click_open
# The shop is drawn: thousands of colours right of the feed, read straight off the display.
shop_drawn() { [ "$("$probe" colours "$win" 1000x700+360+160)" -gt 2000 ] 2>/dev/null; }
wait_for "drawn shop" 180 shop_drawn
shot fake-pellax-shop.png
reads_activity() { [ "$(count '^/mcp get_visitor_activity ')" -ge 1 ]; }
wait_for "look at the store's visitors" 120 reads_activity
echo "ok: Open my shop closed the welcome card; the shop of Brenvoll Demo is drawn and reads its visitors"

# Visitor events added to the store's log at the fake walk into the shop: the poller reads up
# to the newest and asks on from its cursor. They happened a minute and a half ago, before
# the last look, so they play as soon as the next look brings them, not spread over the
# minute after it.
now=$(date -u -d '90 seconds ago' +%Y-%m-%dT%H:%M:%SZ)
events='[
  {"id":"e1","type":"session_start","visitor_id":"v-ada","session_id":"s-ada","at":"'$now'"},
  {"id":"e2","type":"page_view","surface":"pdp","visitor_id":"v-ada","session_id":"s-ada","at":"'$now'",
   "product":{"handle":"oak-chair","title":"Oak Chair","price":1200}},
  {"id":"e3","type":"cart_add","visitor_id":"v-ada","session_id":"s-ada","at":"'$now'",
   "product":{"handle":"oak-chair","title":"Oak Chair","price":1200}}
]'
# The top of the feed (left in the window) as it stands before the events: its empty state.
feed_crop() { convert "$1" -crop 300x200+252+280 +repage "$2"; }
feed_crop "$out/fake-pellax-shop.png" "$work/feed-before.png" || fail "no feed in the shop's screenshot"
calls_before=$(count '^/mcp get_visitor_activity ')
admin events '{"store":"brenvoll-demo","events":'"$events"'}' >/dev/null || fail "the fake took no events"
# The next look answers the three events; the one after asks on from the newest (the fake
# numbers its cursors from 1).
looked_again() { [ "$(count '^/mcp get_visitor_activity ')" -gt "$calls_before" ]; }
wait_for "look at the visitors after the events" 150 looked_again
# They play back in the stretch after that look: the feed fills with rows.
feed_filled() {
  shot fake-pellax-live.png
  feed_crop "$out/fake-pellax-live.png" "$work/feed-now.png" || return 1
  local differ
  differ=$(compare -metric AE -fuzz 5% "$work/feed-before.png" "$work/feed-now.png" null: 2>&1 | cut -d' ' -f1)
  [ "${differ%.*}" -gt 5000 ] 2>/dev/null
}
wait_for "rows in the feed" 150 feed_filled
echo "ok: the three events came in with the next look and fill the feed"
# The look after that asks on from the newest event's cursor; it comes a minute later, so
# the purchase below goes on meanwhile and this is checked at the end.
read_through() { requests | grep -q '^/mcp get_visitor_activity .*"cursor":"3"'; }

# Buying with credits while the first answer is lost: the fake takes the purchase and drops
# the connection; the page asks again at once with the same key, the fake answers it as the
# same purchase, and the shop is built one strip wider.
ledger() { admin spends '{}'; }
credits_of() { ledger | node -e 'console.log(JSON.parse(require("fs").readFileSync(0, "utf8")).credits["brenvoll-demo"] ?? 0)'; }
# The keys of the purchase requests, one a line.
spend_keys() {
  admin log '{}' | node -e '
    const log = JSON.parse(require("fs").readFileSync(0, "utf8"));
    for (const r of log.requests) if (r.path === "/mcp/spend") { try { console.log(JSON.parse(r.body).key); } catch { console.log("-"); } }'
}
credits_before=$(credits_of)
admin faults '{"path":"/mcp/spend","lose_answer":true}' >/dev/null || fail "the fake took no fault"
# The Shop drawer's sheet: a near-white panel at the window's right, 336 wide from y 85 down.
# Prints "open" when a strip inside its left margin is the panel's white from top to bottom,
# "closed" when hardly any of it is, nothing in between (the sheet sliding in).
drawer_state() {
  local white
  white=$(convert "$1" -crop 8x780+1094+100 +repage -fuzz 5% -fill black -opaque 'srgb(250,248,247)' \
    -fill white +opaque black -colorspace gray -format '%[fx:1-mean]' info: 2>/dev/null) || return 1
  awk -v w="$white" 'BEGIN { if (w >= 0.9) print "open"; else if (w <= 0.5) print "closed" }'
}
# The question's Buy: a small teal button inside the drawer, under the entry.
buy_button() {
  areas_of "$1" '#3f8f8a' | awk '$1 >= 34 && $1 <= 72 && $2 >= 22 && $2 <= 40 && $3 > 1000 && $4 > 300 && $4 < 520 { print $3, $4; exit }'
}
window_shot() { import -window "$win" "$work/window.png" 2>/dev/null; }
drawer_seen_open() { window_shot && [ "$(drawer_state "$work/window.png")" = open ]; }
buy_seen() { window_shot && [ -n "$(buy_button "$work/window.png")" ]; }
purchase_sent() { [ "$(spend_keys | wc -l)" -ge 1 ]; }
sent_twice() { [ "$(spend_keys | wc -l)" -ge 2 ]; }
# Waits up to $1 tenths of a second for the check $2, asking once a second: most checks
# shoot and read the window, work the busy machine would otherwise take from the drawing.
poll() {
  local i
  for ((i = 0; i < $1; i += 10)); do "$2" && return 0; sleep 1; done
  return 1
}
# One step towards the purchase, by what the window shows now. The top bar's Shop button
# toggles the drawer, so it is clicked only while the drawer is seen closed, and then given
# long to open before it is looked at again. The drawer lists the building work first, the
# wider shop on top; a click on that entry only ever shows its question, so it is repeated
# until the question's Buy shows.
buy_sent() {
  local at
  purchase_sent && return 0
  window_shot || return 1
  at=$(buy_button "$work/window.png")
  if [ -n "$at" ]; then
    cp "$work/window.png" "$out/fake-pellax-buy.png"
    convert "$work/window.png" -crop 560x560+560+220 +repage "$work/shop-before.png"
    "$probe" click "$win" $at
    poll 100 purchase_sent
    return
  fi
  case "$(drawer_state "$work/window.png")" in
    open)
      "$probe" click "$win" 1260 306
      poll 50 buy_seen
      ;;
    closed)
      "$probe" click "$win" 1353 42
      poll 200 drawer_seen_open
      ;;
  esac
  return 1
}
wait_for "a purchase sent from the Shop drawer" 240 buy_sent
wait_for "the purchase asked again after its lost answer" 60 sent_twice
keys=$(spend_keys | sort -u)
[ "$(spend_keys | wc -l)" -eq 2 ] && [ "$(printf '%s\n' "$keys" | wc -l)" -eq 1 ] || fail "the purchase was not sent twice with one key: $(spend_keys | tr '\n' ' ')"
printf '%s' "$keys" | grep -Eq '^[0-9a-f]{32}$' || fail "the purchase key is not 32 hexadecimal characters: $keys"
taken=$(ledger | node -e '
  const l = JSON.parse(require("fs").readFileSync(0, "utf8"));
  console.log(l.spends.map((s) => `${s.store} ${s.item} ${s.amount} ${s.label}`).join("\n"))')
[ "$(printf '%s\n' "$taken" | grep -c .)" -eq 1 ] || fail "not one purchase at the fake: $taken"
printf '%s' "$taken" | grep -q '^brenvoll-demo accessory:tiles-wide [0-9]* Pellax Vudi: Floor tiles: wider shop$' || fail "an unexpected purchase: $taken"
amount=$(printf '%s' "$taken" | cut -d' ' -f3)
[ "$(credits_of)" -eq $((credits_before - amount)) ] || fail "credits went from $credits_before to $(credits_of) for $amount"
echo "ok: building work bought with credits was taken once ($amount credits) although its first answer was lost"
# The shop's loading card (a near-white card about 220 × 64) while it is built again.
loading_card() {
  convert "$1" -fuzz 3% -fill black -opaque '#f9faf7' -fill white +opaque black \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF == "srgb(0,0,0)" { split($2, b, /[x+]/); if (b[1] >= 150 && b[2] >= 40 && b[2] <= 90) found = 1 } END { exit !found }'
}
# The shop is built again one strip wider: once its loading card is gone the view beside the
# drawer differs from before.
grown() {
  import -window "$win" "$work/window.png" 2>/dev/null || return 1
  convert "$work/window.png" -crop 560x560+560+220 +repage "$work/shop-now.png" || return 1
  loading_card "$work/shop-now.png" && return 1
  local differ
  differ=$(compare -metric AE -fuzz 5% "$work/shop-before.png" "$work/shop-now.png" null: 2>&1 | cut -d' ' -f1)
  [ "${differ%.*}" -gt 20000 ] 2>/dev/null && cp "$work/window.png" "$out/fake-pellax-bought.png"
}
wait_for "the shop built wider" 120 grown
echo "ok: the shop stands one strip wider"
wait_for "look on from the newest event's cursor" 150 read_through
echo "ok: the shop read the three new visitor events and asks on from the newest"

cp "$log" "$out/fake-pellax-lifecycle.log"
requests >"$out/fake-pellax-requests.txt"
exit 0
