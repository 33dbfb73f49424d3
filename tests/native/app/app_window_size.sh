#!/usr/bin/env bash
# The main window's first size, with a window manager (openbox) and without one: on a
# screen whose work area cannot hold its 1440x900 frame it opens maximised, on a larger one
# at 1440x900. A window manager honours a maximise only when the window asks for it before
# it is first mapped, which is what this catches.
#   app_window_size.sh <pellax-vudi> <x11_probe> <output folder>
set -uo pipefail
app="$1" probe="$2" out="$3"

if [ "${4:-}" != "--inner" ]; then
  mkdir -p "$out"
  source "$(dirname "$0")/isolated_desktop.sh"
  status=0
  while read -r screen wm want; do
    DESKTOP_SCREEN="${screen}x24" run_isolated_desktop 150 bash "$0" "$app" "$probe" "$out" --inner "$screen" "$wm" "$want" ||
      status=1
  done <<'CASES'
1280x1024 openbox maximised
1280x1024 none maximised
1920x1080 openbox 1440x900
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
# The main window is the one with the least size 900x600.
main_line() { "$probe" list | awk '/ min=900x600 /'; }
has_line() { sed -E 's/^[0-9]+ pid=[0-9]+ //' "$log" 2>/dev/null | grep -qxF -- "$1"; }

if [ "$wm" = openbox ]; then
  openbox --sm-disable >"$out/openbox-output.txt" 2>&1 &
  wm_pid=$!
  for ((i = 0; i < 300; i++)); do "$probe" wm >/dev/null && break; sleep 0.1; done
  "$probe" wm >/dev/null || fail "openbox did not start"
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
stop
echo "ok ($case_name): main opened ${want/maximised/maximised}: $line"
