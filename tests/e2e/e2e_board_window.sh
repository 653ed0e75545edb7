#!/usr/bin/env bash
# End to end: the board's own windows and adjust mode as a keyboard and mouse
# user meets them, with a window manager and without one: About centred over
# the board after minimise and restore, the dialogs' frames, a shrink drag of
# a tiny board, the Menu key in adjust mode and the selection's mark.
# Usage: e2e_board_window.sh <path of the built orvane> [folder to keep the screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo import convert iconv cmp

write_ini() { printf '%s\r\n' '[SYSTEM]' "$@" | iconv -f UTF-8 -t GBK >"$dir/Orvane.ini"; }
hidden() { ! viewable "$1"; }
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }
is_geometry() {
  at
  [ "$x $y $w $h" = "$1 $2 $3 $4" ] && return 0
  [ -n "${last_try:-}" ] && echo "   the board is at $x,$y ${w}x$h"
  return 1
}
# Its right and bottom edges where they were, its sides within the bounds.
far_edges_and_sides() { # right bottom min-side max-side
  at
  [ $((x + w)) -eq "$1" ] && [ $((y + h)) -eq "$2" ] && [ "$w" -ge "$3" ] && [ "$w" -le "$4" ] &&
    [ "$h" -ge "$3" ] && [ "$h" -le "$4" ] && return 0
  [ -n "${last_try:-}" ] && echo "   the board is at $x,$y ${w}x$h"
  return 1
}

# Opens the board's menu with the right button at a board point and picks the
# n-th item (separators do not count): 2 最小化, 3 允许调整, 4 设置, 5 关于.
menu_pick() {
  at
  menu_pick_at $((x + $1)) $((y + $2)) "$3"
}

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The pointer over the board and, under a window manager, the board active:
# the keys typed next reach it once it has ticked since.
keys_to_board() {
  at
  xdotool mousemove $((x + 500)) $((y + 300))
  if [ "$with_wm" = yes ]; then
    xdotool windowactivate "$wid" 2>/dev/null
    wait_until active_is "$wid"
  fi
  wait_for_ticks 1
}

# The centre of a window on the root.
centre_of() {
  local gx gy gw gh
  read -r gx gy gw gh < <(geometry_of "$1")
  echo "$((gx + gw / 2)) $((gy + gh / 2))"
}
# About's client area centred over the board (within a title bar's height).
about_centred() {
  local ax ay
  read -r ax ay < <(centre_of "$1")
  echo "   About's centre $ax,$ay; the board's $2,$3"
  near "$ax" "$2" 4 && near "$ay" "$3" 24
}

# The window manager's allowed actions: closing yes, sizing and maximising no.
close_only_allowed() {
  local actions
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  echo "   $actions"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" &&
    ! grep -q -E '_NET_WM_ACTION_(MAXIMIZE_HORZ|MAXIMIZE_VERT|RESIZE)' <<<"$actions"
}

crop() { # screenshot, "WxH+X+Y", output: the region as raw pixels
  convert "$1" -crop "$2" +repage rgb:"$3"
}
# Takes a screenshot into SHOT and tells whether REGION of it matches (or,
# with "differs", differs from) the raw pixels in REFERENCE.
region_is() { # shot region reference same|differs
  import -window root "$1" && crop "$1" "$2" "$1.rgb" || return 1
  if [ "$4" = same ]; then cmp -s "$3" "$1.rgb"; else ! cmp -s "$3" "$1.rgb"; fi
}

scenario() {
  name=$1
  local with_wm=$2
  dir="$work/$name"
  mkdir -p "$dir"
  cp "$exe" "$dir/orvane"

  # A red board with a still title at a known place, the clock well away from it.
  write_ini 'ShowMode=0' 'Left=300' 'Top=150' 'Width=640' 'Height=400' 'color_back=255' \
    'Caption1=调整标题' 'Center1=0' 'Title1Left=60' 'Title1Top=60' 'ClockLeft=480' 'ClockTop=220'
  board_start "$dir/out.log" 1.5 env -C "$dir" ./orvane || return
  check "$name: the board where its file puts it" eventually is_geometry 300 150 640 400
  local cx=$((300 + 320)) cy=$((150 + 200))

  # About, also after minimise and restore: centred over the board each time.
  local round a
  for round in 1 2 3 4; do
    if [ "$with_wm" = yes ] && [ "$round" -gt 1 ]; then
      menu_pick 500 300 2
      check "$name: minimised ($round)" eventually hidden "$wid"
      xdotool windowactivate "$wid" 2>/dev/null
      check "$name: restored ($round)" eventually viewable "$wid"
    fi
    menu_pick 500 300 5
    a=$(eventually window_titled "关于")
    if [ -z "$a" ]; then
      fail "$name: no About window ($round)"
      continue
    fi
    check "$name: About centred over the board ($round)" eventually about_centred "$a" "$cx" "$cy"
    if [ "$with_wm" = yes ] && [ "$round" -eq 1 ]; then
      check "$name: About may be closed but neither sized nor maximised" \
        eventually close_only_allowed "$a"
    fi
    xdotool windowactivate "$a" 2>/dev/null
    xdotool key Escape
    check "$name: About closed ($round)" eventually hidden "$a"
    check "$name: the board back ($round)" eventually viewable "$wid"
    wait_for_ticks 1
  done
  [ "$with_wm" = yes ] && import -window root "$dir/after-about.png"

  if [ "$with_wm" = yes ]; then
    menu_pick 500 300 4
    local d
    d=$(eventually window_titled "设置")
    if [ -n "$d" ]; then
      check "$name: 设置 may be closed but neither sized nor maximised" \
        eventually close_only_allowed "$d"
      xdotool windowactivate "$d" 2>/dev/null
      xdotool key Escape
      check "$name: 设置 closed" eventually hidden "$d"
    else
      fail "$name: no 设置 window"
    fi
  fi

  # The Menu key opens the menu outside adjust mode and inside it, so a
  # keyboard user leaves adjust mode from there.
  keys_to_board
  xdotool key Menu
  check "$name: Menu opens the menu" eventually menu_open
  xdotool key Escape
  check "$name: Escape closes it" menu_gone

  menu_pick 500 300 3 # 允许调整 on
  import -window root "$dir/adjust-on.png"
  # Select the title: a frame marks it while adjust mode is on. Compared is
  # the strip just above the title, where no hint shows.
  local region="120x4+$((300 + 57))+$((150 + 56))"
  crop "$dir/adjust-on.png" "$region" "$dir/r-on.rgb"
  xdotool mousemove $((300 + 70)) $((150 + 70)) click 1
  check "$name: the selected title is marked" \
    eventually region_is "$dir/selected.png" "$region" "$dir/r-on.rgb" differs

  local stamp
  stamp=$(file_stamp "$dir/Orvane.ini")
  keys_to_board
  xdotool key Menu
  check "$name: Menu opens the menu in adjust mode" eventually menu_open
  xdotool key Down Down Down Return # 允许调整 off
  check "$name: leaving adjust mode from the keyboard saves the layout" \
    wait_for_file_change "$dir/Orvane.ini" "$stamp"
  wait_for_ticks 1 # redrawn out of adjust mode
  check "$name: no mark outside adjust mode" \
    region_is "$dir/adjust-off.png" "$region" "$dir/r-on.rgb" same
  board_stop

  # A shrink drag of a board smaller than two sizing bands never enlarges it
  # nor moves its far edges; where the board follows the drag itself, it
  # stays as it is.
  write_ini 'ShowMode=0' 'Left=300' 'Top=300' 'Width=10' 'Height=10' 'color_back=255'
  board_start "$dir/out-small.log" 1.5 env -C "$dir" ./orvane || return
  check "$name: the small board" eventually is_geometry 300 300 10 10
  menu_pick 5 5 3 # 允许调整 on
  drag_by 1 1 6 6
  check "$name: a top-left drag inward does not enlarge the small board" \
    eventually far_edges_and_sides 310 310 1 10
  [ "$with_wm" = no ] && check "$name: ... nor change it" is_geometry 300 300 10 10
  if [ "$with_wm" = no ]; then
    drag_by 1 1 -5 -5
    check "$name: a top-left drag outward grows it, the far edges kept" \
      eventually far_edges_and_sides 310 310 11 20
  fi
  board_stop

  [ -n "$keep" ] && mkdir -p "$keep" && for f in "$dir"/*.png; do cp "$f" "$keep/$name-$(basename "$f")"; done
  return 0
}

xvfb_start 1280x800 || exit 1
if wm_start; then
  scenario openbox yes
else
  fail "openbox did not start"
fi
stop_pid "$WM_PID"
WM_PID=""
scenario bare no

[ "$failures" -eq 0 ]
