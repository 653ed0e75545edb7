#!/usr/bin/env bash
# End to end: the settings dialog and the font dialog of the built program on a
# 1280x800 screen at twice the scale, with a window manager and without one,
# driven with mouse and keys as a user would from a fresh install.
# Usage: e2e_dialogs.sh <path of the built orvane>
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo

# Places inside the settings dialog, in its own pixels at scale 2.
declare -A at=([tab_text]="177 56" [color_back]="307 512" [btn_font_1]="637 130"
  [cbb_sfm]="297 370")

click_in() { # window, name of a place
  local x y
  read -r x y <<<"${at[$2]}"
  xdotool mousemove --window "$1" "$x" "$y" click 1
  wait_for_ticks 1 # the click handled and its result shown
}

first_named() { # regex: prints the id of the first visible window so named
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}
none_named() { [ -z "$(first_named "$1")" ]; }
window_named() { # regex, [seconds, no longer used]: prints the id of the first visible window so named
  wait_until first_named "$1"
}

stored() { # key: its line in the settings file, beside the program or in the user's folder
  cat "$folder/Orvane.ini" "$folder/config/orvane/Orvane.ini" 2>/dev/null | grep -a "^$1=" | tr -d '\r'
}

session() { # with_wm (1 or 0)
  local with_wm=$1 name wid dlg font y h bottom
  name=$([ "$with_wm" = 1 ] && echo openbox || echo "no window manager")
  echo "== $name"
  xvfb_start 1280x800 || return 1
  if [ "$with_wm" = 1 ]; then wm_start || return 1; fi
  folder="$work/fresh-$with_wm"
  mkdir -p "$folder/home" "$folder/config" "$folder/system"
  cp "$exe" "$folder/orvane"
  # A fresh install: no settings anywhere, no system-wide default either.
  board_start "$folder/out.log" 2 env -C "$folder" HOME="$folder/home" \
    XDG_CONFIG_HOME="$folder/config" XDG_CONFIG_DIRS="$folder/system" QT_SCALE_FACTOR=2 \
    ./orvane || return 1

  # The menu's fourth entry is 设置.
  menu_pick_at 900 300 4
  dlg=$(window_named '^设置' 20) || { fail "$name: no settings dialog"; return 1; }
  wait_for_ticks 1 # laid out

  # The target typed field by field; Tab leaves the time picker after its seconds.
  xdotool key Tab
  xdotool type --delay 60 2027
  xdotool key Tab; xdotool type --delay 60 06
  xdotool key Tab; xdotool type --delay 60 07
  xdotool key Tab; xdotool type --delay 60 08
  xdotool key Tab; xdotool type --delay 60 30
  xdotool key Tab; xdotool type --delay 60 15
  xdotool key Tab; xdotool type --delay 60 99
  wait_for_ticks 1

  # Qt's colour dialog speaks Chinese: the picker's last entry opens it.
  click_in "$dlg" color_back
  xdotool key End Return
  if window_named '选择颜色' 10 >/dev/null; then
    echo "ok: $name: the colour dialog is titled in Chinese"
    xdotool key Escape
    wait_until none_named '选择颜色'
  else
    fail "$name: no colour dialog titled 选择颜色"
  fi

  # The font dialog fits the screen with its buttons.
  click_in "$dlg" tab_text
  click_in "$dlg" btn_font_1
  if font=$(window_named '^字体与效果' 10); then
    read -r _ y _ h < <(geometry_of "$font")
    bottom=$((y + h))
    echo "   font dialog from y $y, $h high"
    check "$name: the font dialog ends on the screen" test "$y" -ge 0 -a "$bottom" -le 800
    xdotool key Escape
    wait_until none_named '^字体与效果'
    dlg=$(window_named '^设置' 10) || { fail "$name: settings dialog did not come back"; return 1; }
  else
    fail "$name: no font dialog"
  fi

  # A typed time format, Enter for OK.
  click_in "$dlg" tab_text
  click_in "$dlg" cbb_sfm
  xdotool key ctrl+a
  xdotool type --delay 60 'hh:nn'
  xdotool key Return
  check "$name: the dialog closed with OK" wait_until none_named '^设置'
  check "$name: the target as typed" test "$(stored DateTime)" = "DateTime=2027-6-7 8:30:15"
  check "$name: the width untouched by typing" test "$(stored Width)" = "Width=800"
  check "$name: the time format as typed" test "$(stored cbb_sfm)" = "cbb_sfm=hh:nn"
  check "$name: the board's date format kept" test "$(stored cbb_nyr)" = "cbb_nyr=yyyy-mm-dd"
  check "$name: the board's hour hand kept" test "$(stored color_ClockHour)" = "color_ClockHour=8388736"

  board_stop
  session_stop
}

session 1
session 0
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
