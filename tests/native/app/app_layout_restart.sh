#!/usr/bin/env bash
# The merchant's arrangement of the shop across a restart of the real application, on its
# built-in demo store (VANTOR_SELFTEST=1) on a virtual display, in one profile: a free plant
# placed from the Shop drawer and given a quarter turn in arrange mode, all through clicks; the
# application quit with Ctrl+Q and started again; the shop then stands as it was stored. The
# page tells its layout through the self-test notes: "layout shown …" as the shop is first
# drawn with it, "layout stored …" at every save. Keeps a screenshot of the window before the
# quit and after the restart, and the log.
#   app_layout_restart.sh <pellax-vudi> <x11_probe> <output folder>
set -uo pipefail
app="$1" probe="$2" out="$3"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  run_isolated_desktop 1500 bash "$0" "$app" "$probe" "$out" --inner
  exit $?
fi

source "$(dirname "$0")/lifecycle_log.sh"
app_out="$out/layout-restart-output.txt"
: >"$app_out"
rm -f "$out"/layout-restart-*.png
pid=""
seen=""
fail() {
  echo "FAILED at \"$step\": $*"
  [ -z "$seen" ] || echo "last seen: $seen"
  crash_report
  echo "--- the page's layout and controls notes"; log_messages | grep -E '^selftest (layout|first-shop-frame|controls)' | cut -c1-500
  echo "--- lifecycle.log (last lines)"; tail -n 25 "$log" 2>/dev/null | cut -c1-300
  echo "--- windows"; "$probe" list
  echo "--- application output"; tail -n 30 "$app_out" 2>/dev/null
  import -window root "$out/layout-restart-failed.png" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
give_up_in_time

# Repeats a check (a command) until it holds; the isolated desktop's time is the ceiling, and
# giving up names the step and what was seen last.
wait_for() {
  at_step "$1"
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "the application ended"
    sleep 0.2
  done
}

# The page's notes of this run of the application (the lines of its pid), without "selftest ".
notes() { sed -nE "s/^[0-9]+ pid=$pid selftest //p" "$log" 2>/dev/null; }
# The layout the shop was first drawn with in this run: "fnv=<hash> <stored text>".
shown() { notes | sed -n 's/^layout shown //p' | tail -n 1; }
# The layout last stored in this run.
stored() { notes | sed -n 's/^layout stored //p' | tail -n 1; }
drawn() {
  seen="notes: $(notes | grep -E '^(first-shop-frame|layout)' | tail -n 2 | tr '\n' '|' | cut -c1-400)"
  [ -n "$(shown)" ]
}

main_window() { "$probe" list | awk '$2 == "1440x900" && $3 == "viewable" { print $1; exit }'; }
start_app() {
  "$app" >>"$app_out" 2>&1 &
  pid=$!
  wait_for "the main window of run $1" has_main
  win=$(main_window)
  wait_for "the shop drawn with its layout in run $1" drawn
}
has_main() { [ -n "$(main_window)" ]; }
# The shop's loading card (a near-white card about 220 × 64) in the middle of a screenshot.
loading_card() {
  convert "$1" -crop 560x560+560+220 +repage -fuzz 3% -fill black -opaque '#f9faf7' -fill white +opaque black \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF == "srgb(0,0,0)" { split($2, b, /[x+]/); if (b[1] >= 150 && b[2] >= 40 && b[2] <= 90) found = 1 } END { exit !found }'
}
# A picture of the window once the shop stands without its loading card.
card_gone() {
  import -window "$win" "$out/$1" 2>/dev/null || return 1
  seen="the loading card still over the shop in $1"
  ! loading_card "$out/$1"
}
shot() { wait_for "a picture of the shop without its loading card ($1)" card_gone "$1"; }

# The stored text's parts, read with Node from "fnv=<hash> <json>".
layout_json() { printf '%s' "${1#fnv=* }"; }
# The placed plants' loose ids with their turns, one a line: "acc-<n> <turns>".
plants() {
  layout_json "$1" | node -e '
    const l = JSON.parse(require("fs").readFileSync(0, "utf8"));
    for (const [n, item] of l.added) if (item === "plant") {
      const loose = l.loose.find(([id]) => id === `acc-${n}`);
      console.log(`acc-${n} ${loose ? loose[3] : "unplaced"}`);
    }' 2>/dev/null
}

# Where the page says the journey's controls stand now (its latest "controls …" note), and
# how many such notes it has sent in this run.
controls() { notes | sed -n 's/^controls //p' | tail -n 1; }
controls_told() { notes | grep -c '^controls '; }
# "x y" of a control in the latest note, or nothing while it cannot be clicked.
place_of() { controls | tr ' ' '\n' | sed -n "s/^$1=\([0-9]*\),\([0-9]*\)\(@[0-9]*\)\{0,1\}$/\1 \2/p"; }
has_place() { seen="controls: $(controls)"; [ -n "$(place_of "$1")" ]; }
# Clicks a control where the page last said it stands.
click_control() {
  local at
  at=$(place_of "$1")
  [ -n "$at" ] || fail "no place told for $1 (controls: $(controls))"
  "$probe" click "$win" $at
}
# Waits for the page to tell its controls again after $1 notes, then for the check $2.
newer_controls() { seen="controls: $(controls)"; [ "$(controls_told)" -gt "$1" ]; }

# ---- the first run: a fresh profile ----
start_app 1
first_shown=$(shown)
echo "ok: run 1 drew the shop with $(printf '%s' "$first_shown" | cut -c1-60)…"
[ -z "$(plants "$first_shown")" ] || fail "a fresh profile's shop already has a plant: $first_shown"

# The top bar's Shop button opens the drawer, and its list is scrolled with the mouse wheel
# until the free plant's entry shows; each click or turn of the wheel waits for the page to
# tell its controls anew, so the drawer is never toggled twice by a slow page.
at_step "opening the Shop drawer and finding the plant"
until [ -n "$(place_of plant)" ]; do
  told=$(controls_told)
  drawer=$(place_of drawer)
  if [ -n "$drawer" ]; then
    # Six steps scroll less than the list shows, so the entry's middle comes into view.
    "$probe" wheel "$win" $drawer 6
  else
    wait_for "the page telling where its controls stand" has_place shop
    told=$(controls_told)
    click_control shop
  fi
  wait_for "the page telling its controls after a click or scroll" newer_controls "$told"
  at_step "opening the Shop drawer and finding the plant"
done

# The free plant's entry places a plant and picks it in arrange mode: stored with no turn.
plant_placed() {
  seen="stored: $(stored | cut -c1-300)"
  [ "$(plants "$(stored)" | wc -l)" = 1 ]
}
click_control plant
wait_for "placing a plant from the Shop drawer" plant_placed
plant=$(plants "$(stored)" | cut -d' ' -f1)
echo "ok: the plant's entry placed $plant ($(plants "$(stored)" | cut -d' ' -f2) quarter turns)"

# The arrange bar's Turn gives the picked plant a quarter turn.
plant_turned() {
  seen="stored: $(stored | cut -c1-300)"
  [ "$(plants "$(stored)")" = "$plant 1" ]
}
wait_for "Turn offered for the picked plant" has_place turn
click_control turn
wait_for "turning the plant in arrange mode" plant_turned
kept=$(stored)
echo "ok: Turn stored the plant a quarter turned: $(printf '%s' "$kept" | cut -c1-80)…"

# The drawer closed with its button and arrange mode left with Done, for a picture of the
# shop as it stands after a restart too.
drawer_closed() { seen="controls: $(controls)"; [ -z "$(place_of drawer)" ]; }
arrange_left() { seen="controls: $(controls)"; [ -z "$(place_of done)" ] && [ -z "$(place_of drawer)" ]; }
if [ -n "$(place_of drawer)" ]; then
  click_control shop
  wait_for "closing the Shop drawer" drawer_closed
fi
wait_for "Done offered in the arrange bar" has_place done
click_control done
wait_for "leaving arrange mode" arrange_left
[ "$(stored)" = "$kept" ] || fail "closing the drawer and leaving arrange mode changed the stored layout: $(stored)"
shot layout-restart-before.png

# Ctrl+Q, with no status-item panel on this desktop, quits.
at_step "quitting with Ctrl+Q"
"$probe" ctrl-q "$win"
quit_done() { ! kill -0 "$pid" 2>/dev/null; }
until quit_done; do sleep 0.2; done
wait "$pid"
code=$?
[ "$code" = 0 ] || fail "exit status $code after Ctrl+Q"
count_lines "Ctrl+Q in the main window with no status-item host: quitting" | grep -qx 1 || fail "Ctrl+Q was not what quit"
echo "ok: Ctrl+Q quit the application with status 0"

# ---- the second run: the same profile ----
start_app 2
again=$(shown)
[ "$again" = "$kept" ] || fail "the shop came back with another layout:
  stored before the quit: $kept
  shown after the restart: $again"
[ "$(plants "$again")" = "$plant 1" ] || fail "the turned plant is not in the shop after the restart: $again"
shot layout-restart-after.png
echo "ok: after the restart the shop stands as stored: $plant placed and turned ($(printf '%s' "$again" | cut -d' ' -f1))"

at_step "quitting the second run"
"$probe" ctrl-q "$win"
until quit_done; do sleep 0.2; done
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] || fail "exit status $code after Ctrl+Q in the second run"
cp "$log" "$out/layout-restart-lifecycle.log"
rm -f "$out/layout-restart-window.png"
echo "ok: screenshots in $out: layout-restart-before.png, layout-restart-after.png"
