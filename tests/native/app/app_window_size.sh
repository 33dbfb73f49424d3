#!/usr/bin/env bash
# The main window's first size, with a window manager (openbox) and without one: on a
# screen whose work area cannot hold its 1440x900 frame it opens maximised, on a larger one
# at 1440x900. A window manager honours a maximise only when the window asks for it before
# it is first mapped, which is what this catches. On a screen smaller than the least size
# (1024x600) the least size shrinks so the whole window, frame included, stays on the screen.
#   app_window_size.sh <pellax-vudi> <x11_probe> <output folder>
set -uo pipefail
app="$1" probe="$2" out="$3"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  status=0
  while read -r screen wm want; do
    DESKTOP_SCREEN="${screen}x24" run_isolated_desktop 180 bash "$0" "$app" "$probe" "$out" --inner "$screen" "$wm" "$want" ||
      status=1
  done <<'CASES'
1280x1024 openbox maximised
1280x1024 none maximised
1920x1080 openbox 1440x900
1024x600 openbox maximised
CASES
  exit $status
fi

screen="$5" wm="$6" want="$7"
case_name="$screen with ${wm/none/no window manager}"
log="$XDG_STATE_HOME/io.brenvoll.kelvane/lifecycle.log"
app_out="$out/window-size-output.txt"
pid="" wm_pid=""
stop() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
}
fail() {
  echo "FAILED ($case_name): $*"
  echo "--- lifecycle.log"; cat "$log" 2>/dev/null
  echo "--- windows"; "$probe" list
  stop
  exit 1
}
# The main window is the one with the least width 900 (its height may be fitted to the screen).
main_line() { "$probe" list | awk '/ min=900x[0-9]+ /'; }
has_line() { sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null | grep -qxF -- "$1"; }

if [ "$wm" = openbox ]; then
  openbox --sm-disable >"$out/openbox-output.txt" 2>&1 &
  wm_pid=$!
  # A busy machine can take a while to start it: wait up to a minute, asking every 0.1 s.
  wm_until=$((SECONDS + 60))
  until "$probe" wm >/dev/null; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended before it managed the screen"
    ((SECONDS < wm_until)) || fail "openbox did not start"
    sleep 0.1
  done
fi

"$app" >"$app_out" 2>&1 &
pid=$!
# The page answering the bridge in main means the window was shown and its first size settled.
for ((i = 0; i < 300; i++)); do has_line "selftest probe main bridge ok search=?selftest=1" && break; sleep 0.2; done
has_line "selftest probe main bridge ok search=?selftest=1" || fail "main's page did not answer"
width=${screen%x*}

if [ "$want" = maximised ]; then
  # The asked-for state is an X property on the window; a window manager then gives the
  # window the whole width of the screen.
  for ((i = 0; i < 150; i++)); do
    line=$(main_line)
    if [[ "$line" == *MAXIMIZED_VERT* && "$line" == *MAXIMIZED_HORZ* && "$line" == *" viewable "* ]]; then
      [ "$wm" = none ] && break
      [[ "$line" =~ ^[^\ ]+\ ${width}x ]] && break
    fi
    sleep 0.2
  done
  line=$(main_line)
  [[ "$line" == *MAXIMIZED_VERT* && "$line" == *MAXIMIZED_HORZ* ]] || fail "main is not maximised: $line"
  [[ "$line" == *" viewable "* ]] || fail "main is not shown: $line"
  [ "$wm" = none ] || [[ "$line" =~ ^[^\ ]+\ ${width}x ]] || fail "main does not fill the screen's width: $line"
else
  for ((i = 0; i < 150; i++)); do [[ "$(main_line)" == *" viewable "* ]] && break; sleep 0.2; done
  line=$(main_line)
  [[ "$line" =~ ^[^\ ]+\ ${want}\ viewable ]] || fail "main is not shown at $want: $line"
  [[ "$line" != *MAXIMIZED* ]] || fail "main is maximised: $line"
fi
echo "$line" >"$out/window-size-${screen}-${wm}.txt"

# The whole window on the screen: its area below the frame's top and its least size both
# within the screen's height (the window manager keeps no panel here).
height=${screen#*x}
if ((height < 700)); then
  for ((i = 0; i < 150; i++)); do
    line=$(main_line)
    [[ "$line" =~ \ ([0-9]+)x([0-9]+)\ viewable\ at=(-?[0-9]+),(-?[0-9]+)\ .*\ min=([0-9]+)x([0-9]+)\  ]] || fail "unreadable: $line"
    bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
    ((bottom <= height && BASH_REMATCH[6] < height)) && break
    sleep 0.2
  done
  ((bottom <= height)) || fail "main's bottom edge is at $bottom, below the screen's $height: $line"
  ((BASH_REMATCH[6] < height)) || fail "main's least height ${BASH_REMATCH[6]} leaves no room for its frame: $line"
  ((BASH_REMATCH[4] > 0)) || fail "main's title bar is above the screen: $line"
  # The page's bottom-left panel (the speed card) is drawn on the screen: its corner holds
  # text and controls, not one plain colour. Software drawing may take a while.
  shot="$out/window-size-${screen}-${wm}.png"
  for ((i = 0; i < 300; i++)); do
    import -window root "$shot" 2>/dev/null &&
      colours=$(convert "$shot" -crop 320x150+0+$((height - 150)) +repage -format %k info: 2>/dev/null) &&
      ((colours > 40)) && break
    sleep 0.5
  done
  ((colours > 40)) || fail "the bottom panel was never drawn on the screen ($colours colours); see $shot"
fi
stop
echo "ok ($case_name): main opened ${want/maximised/maximised}: $line"
