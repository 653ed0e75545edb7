#!/usr/bin/env bash
# End to end: adjust mode driven by the mouse and keyboard as a user drives it,
# once with a window manager (the system's own move and resize) and once
# without one (the board follows the mouse itself).
# Usage: e2e_adjust.sh <path of the built orvane> [folder to keep the screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo import convert

ini_value() { # key: the value stored in the folder's Orvane.ini, CR dropped
  grep -a -i "^$1=" "$dir/Orvane.ini" 2>/dev/null | head -n 1 | cut -d= -f2 | tr -d '\r'
}

colours() { convert "$1" -format %c histogram:info:-; }
export -f colours
# Olive background and text near aqua (antialiased: red low, green and blue high).
readout_shown() {
  local hist
  hist=$(colours "$1")
  grep -q '#808000' <<<"$hist" &&
    awk -F'[(,)]' '$2 < 80 && $3 > 200 && $4 > 200 {n++} END {exit !(n > 0)}' <<<"$hist"
}

ini_has() { [ "$(ini_value "$1")" = "$2" ]; }
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }
is_place() { at; [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]; }
window_named() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
is_near_place() { at; near "$x" "$1" "$3" && near "$y" "$2" "$3"; }
is_size() { at; [ "$w" -eq "$1" ] && [ "$h" -eq "$2" ]; }

# Opens the board's menu at a point of the board and picks the n-th item
# (separators do not count): 3 is "允许调整".
menu_pick() {
  at
  menu_pick_at $((x + $1)) $((y + $2)) "$3"
}


# One run of the scenario; $1 names it ("wm" or "bare").
scenario() {
  local name=$1 slack=$2
  dir="$work/$name"
  mkdir -p "$dir"
  cp "$exe" "$dir/orvane"
  printf '%s\r\n' '[SYSTEM]' 'ShowMode=0' 'Width=800' 'Height=611' 'Left=109' 'Top=44' \
    'color_back=32768' 'Caption1=调整模式' 'Center1=0' 'Caption2=第二行' 'ShowClock=1' |
    iconv -f UTF-8 -t GBK >"$dir/Orvane.ini"
  board_start "$dir/out.log" 1.5 env -C "$dir" ./orvane || return
  check "$name: board at 109,44 800x611" eventually is_place 109 44

  # Adjust mode on through the menu: the readout shows in the bottom-right corner.
  menu_pick 650 150 3
  wait_for_ticks 1 # the readout drawn
  at
  import -window root "$dir/adjust.png"
  convert "$dir/adjust.png" -crop "140x90+$((x + w - 140))+$((y + h - 90))" +repage \
    "$dir/readout.png"
  check "$name: readout drawn (olive with aqua text)" readout_shown "$dir/readout.png"
  check "$name: switching on wrote nothing" test -z "$(ini_value NYRLeft)"

  # Select the date by a click, then Ctrl+arrows: 5 x right, 3 x down.
  xdotool mousemove $((x + 120)) $((y + 230)) click 1
  wait_for_ticks 1 # selected, and focused by a window manager
  for _ in 1 2 3 4 5; do xdotool key ctrl+Right; done
  for _ in 1 2 3; do xdotool key ctrl+Down; done
  wait_for_ticks 1

  # Drag the board by its background, then size it by the bottom-right corner.
  drag_by 650 150 50 30
  # A window manager's move anchors the board under the pointer where its
  # move starts; the motion of that moment may be lost: a step at most.
  check "$name: dragged to 159,74" eventually is_near_place 159 74 "$slack"
  echo "   board at $x,$y"
  local left=$x top=$y
  at
  drag_by $((w - 3)) $((h - 3)) 40 25
  check "$name: sized to 840x636" eventually is_size 840 636
  wait_for_ticks 1 # redrawn at that size
  if [ -n "$keep" ] && [ "$name" = wm ]; then
    mkdir -p "$keep"
    import -window root "$dir/adjust-moved.png"
    cp "$dir/adjust-moved.png" "$keep/adjust-$name.png"
  fi

  # Adjust mode off: the layout reaches the file.
  menu_pick 650 150 3
  check "$name: date moved right 10" eventually ini_has NYRLeft 110
  check "$name: date moved down 6" ini_has NYRTop 206
  check "$name: left stored" ini_has Left "$left"
  check "$name: top stored" ini_has Top "$top"
  check "$name: width stored" ini_has Width 840
  check "$name: height stored" ini_has Height 636
  check "$name: title font size" ini_has FontSize 48
  check "$name: one width entry" test "$(grep -a -ci '^width=' "$dir/Orvane.ini")" -eq 1
  wait_for_ticks 1 # the readout gone from the screen
  at
  import -window root "$dir/after.png"
  convert "$dir/after.png" -crop "140x90+$((x + w - 140))+$((y + h - 90))" +repage \
    "$dir/readout-after.png"
  check "$name: readout hidden again" bash -c "! grep -q olive < <(colours '$dir/readout-after.png')"
  [ -n "$keep" ] && cp "$dir/adjust.png" "$keep/adjust-on-$name.png" \
    && cp "$dir/after.png" "$keep/adjust-off-$name.png"

  if [ "$name" = wm ]; then
    # About hides the board while it is open and brings it back after.
    menu_pick 650 150 5
    check "$name: About window shown" eventually window_named "关于"
    check "$name: board hidden under About" eventually bash -c "! xwininfo -id $wid | grep -q IsViewable"
    xdotool key Escape
    check "$name: board back after About" eventually bash -c "xwininfo -id $wid | grep -q IsViewable"
    # Help without a help file: the warning box.
    menu_pick 650 150 6
    check "$name: missing help file reported" eventually window_named "提示"
    xdotool key Return
    wait_until no_window_named "提示"
  fi

  # The close command ends the program.
  menu_pick 650 150 1
  check "$name: the close command ended the program" eventually ended
  board_stop
}

xvfb_start 1280x800 || exit 1
wm_start || exit 1
scenario wm 4
stop_pid "$WM_PID"
WM_PID=""
scenario bare 0

[ "$failures" -eq 0 ] && echo "adjust e2e: all checks passed"
exit $((failures > 0))
