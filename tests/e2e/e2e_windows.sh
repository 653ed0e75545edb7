#!/usr/bin/env bash
# End to end: the board's window states, drag, captions and monitors, on a
# wide screen split into two monitors, with a window manager and without one.
# Usage: e2e_windows.sh <path of the built orvane> [folder to keep the screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo xrandr xev import convert iconv

ini_value() { # key: the value stored in the folder's Orvane.ini, CR dropped
  grep -a -i "^$1=" "$dir/Orvane.ini" 2>/dev/null | head -n 1 | cut -d= -f2 | tr -d '\r'
}
write_ini() { printf '%s\r\n' '[SYSTEM]' "$@" | iconv -f UTF-8 -t GBK >"$dir/Orvane.ini"; }
set_key() { sed -i "s/^$1=.*\r\$/$1=$2\r/" "$dir/Orvane.ini"; }

is_geometry() {
  at
  [ "$x $y $w $h" = "$1 $2 $3 $4" ] && return 0
  [ -n "${last_try:-}" ] && echo "   the board is at $x,$y ${w}x$h"
  return 1
}
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
no_window_titled() { [ -z "$(window_titled "$1")" ]; }
gone() { ! viewable "$1"; }
# A dialog that has just come up: the board's event loop has gone round once
# more, so the dialog has laid out what the next click hits.
dialog_up() { # title: prints its id
  local d
  d=$(eventually window_titled "$1")
  [ -n "$d" ] && wait_for_ticks 1 >/dev/null
  echo "$d"
}
net_name_is() { xprop -id "$1" _NET_WM_NAME | grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$2\""; }
# The Motif hints ask for moving and closing only, with no sizing handles and
# no minimise or maximise box.
close_box_only() {
  local h
  h=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //')
  IFS=', ' read -r flags functions decorations _ <<<"$h"
  [ $((flags & 3)) -eq 3 ] && [ $((functions)) -eq $((0x24)) ] && [ $((decorations & 0x65)) -eq 0 ]
}
dialog_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG'; }

# Opens the board's menu at a board point and picks the n-th item (separators
# do not count): 1 关闭, 2 最小化, 3 允许调整, 4 设置, 5 关于, 6 帮助.
menu_pick() {
  at
  menu_pick_at $((x + $1)) $((y + $2)) "$3"
}

start_board() {
  cp "$exe" "$dir/orvane"
  board_start "$dir/out.log" 1.5 env -C "$dir" ./orvane
}

# Light pixels (the menu's and the dialog's greys and whites) inside the board:
# a red board with black text has none once it is fully redrawn.
no_leftovers() {
  local shot=$1 n
  at
  n=$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fx 'g > 0.6 ? 1 : 0' \
    -format '%[fx:round(mean*w*h)]' info:)
  echo "   light pixels on the board: $n"
  [ "$n" -eq 0 ]
}


readout_crop() { # screenshot, output: the board's bottom-right corner as it stands now
  at
  convert "$1" -crop "120x80+$((x + w - 120))+$((y + h - 80))" +repage "$2"
}

scenario() {
  name=$1
  local with_wm=$2
  dir="$work/$name"
  mkdir -p "$dir"

  # Full screen follows the stored rectangle's centre to its monitor.
  write_ini 'ShowMode=1' 'Width=640' 'Height=400' 'Left=1500' 'Top=60' 'color_back=255' \
    'Caption1=窗口' 'Center1=0'
  start_board || return
  check "$name: full screen on the second monitor" eventually is_geometry 1280 0 1280 800
  check "$name: the board's title" net_name_is "$wid" "Orvane计时牌"

  # Back to user size from full screen: file edited, 设置, 取消.
  set_key ShowMode 0
  menu_pick 600 300 4
  local d
  d=$(dialog_up "设置")
  if [ -n "$d" ]; then
    check "$name: settings dialog titled 设置" net_name_is "$d" "设置"
    if [ "$with_wm" = yes ]; then
      check "$name: 设置 asks for a close box only" close_box_only "$d"
      check "$name: 设置 is a dialog" dialog_type "$d"
      # The picture's browse button and the first font button.
      xdotool mousemove --window "$d" 323 226 click 1
      local f
      f=$(dialog_up "请选择背景文件")
      check "$name: file dialog titled 请选择背景文件" net_name_is "${f:-0}" "请选择背景文件"
      [ -n "$f" ] && { xdotool windowactivate "$f" 2>/dev/null; xdotool key Escape; wait_until gone "$f"; }
      xdotool mousemove --window "$d" 88 28 click 1
      wait_for_ticks 1 # the page shown and laid out
      xdotool mousemove --window "$d" 318 65 click 1
      f=$(dialog_up "字体与效果")
      check "$name: font dialog titled 字体与效果" net_name_is "${f:-0}" "字体与效果"
      [ -n "$f" ] && { xdotool windowactivate "$f" 2>/dev/null; xdotool key Escape; wait_until gone "$f"; }
      eventually viewable "$d" && xdotool windowactivate "$d" 2>/dev/null
      # Minimised anyway by the window manager: it comes straight back.
      xdotool windowminimize "$d"
      check "$name: 设置 not left minimised" eventually viewable "$d"
      check "$name: board not left minimised under 设置" eventually viewable "$wid"
      xdotool windowactivate "$d" 2>/dev/null
    fi
    xdotool key Escape
  else
    fail "$name: no settings dialog"
  fi
  check "$name: stored size and place after 取消" eventually is_geometry 1500 60 640 400
  wait_for_ticks 2 # redrawn since
  import -window root "$dir/user.png"
  check "$name: board fully redrawn" no_leftovers "$dir/user.png"

  # The dialog's switch goes to the same monitor, and back.
  menu_pick 300 200 4
  d=$(dialog_up "设置")
  if [ -n "$d" ]; then
    xdotool mousemove --window "$d" 46 134 click 1
    check "$name: 全屏 from the dialog covers the second monitor" \
      eventually is_geometry 1280 0 1280 800
    xdotool mousemove --window "$d" 120 134 click 1
    check "$name: 自定义大小 from the dialog restores the rectangle" \
      eventually is_geometry 1500 60 640 400
    xdotool key Escape
    wait_until no_window_titled "设置"
  else
    fail "$name: no settings dialog (second time)"
  fi

  # A drag moves the board exactly as far as the pointer, and the readout
  # follows while the button is down.
  menu_pick 300 200 3
  wait_for_ticks 1 # the readout drawn
  at
  import -window root "$dir/before-drag.png"
  readout_crop "$dir/before-drag.png" "$dir/readout-before.png"
  drag_by 560 150 -200 40 "$dir/mid-drag.png"
  check "$name: a 200-px drag moves 200 px" eventually is_geometry 1300 100 640 400
  readout_crop "$dir/mid-drag.png" "$dir/readout-mid.png"
  check "$name: the readout followed the drag" \
    bash -c "! cmp -s <(convert '$dir/readout-before.png' rgb:-) <(convert '$dir/readout-mid.png' rgb:-)"
  menu_pick 300 200 3
  check "$name: dragged left stored" eventually bash -c "[ \"\$(grep -a -i '^left=' '$dir/Orvane.ini' | tr -d '\r' | cut -d= -f2)\" = 1300 ]"
  check "$name: dragged top stored" test "$(ini_value Top)" = 100

  if [ "$with_wm" = yes ]; then
    # Minimise, restore as a taskbar does, About, close it: the board is back as it was.
    menu_pick 300 200 2
    check "$name: minimised" eventually bash -c "! xwininfo -id $wid | grep -q IsViewable"
    xdotool windowactivate "$wid" 2>/dev/null
    check "$name: restored by activation" eventually viewable "$wid"
    menu_pick 300 200 5
    local a
    a=$(dialog_up "关于")
    if [ -n "$a" ]; then
      check "$name: About titled 关于" net_name_is "$a" "关于"
      check "$name: About asks for a close box only" close_box_only "$a"
      check "$name: About is a dialog" dialog_type "$a"
      # A window manager may minimise it anyway: it comes straight back.
      xdotool windowminimize "$a"
      check "$name: About not left minimised" eventually viewable "$a"
      xdotool key Escape
    else
      fail "$name: no About window"
    fi
    check "$name: board back after About, not minimised" eventually viewable "$wid"
    check "$name: board in its place after About" is_geometry 1300 100 640 400

    # The warning box of a missing help file.
    menu_pick 300 200 6
    local p
    p=$(dialog_up "提示")
    if [ -n "$p" ]; then
      check "$name: warning titled 提示" net_name_is "$p" "提示"
      xdotool key Return
    else
      fail "$name: no 提示 box"
    fi
  fi
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$dir"/*.png "$keep/" 2>/dev/null
  board_stop

  # A stored rectangle whose centre lies on no monitor: the nearest one.
  write_ini 'ShowMode=1' 'Width=640' 'Height=400' 'Left=3000' 'Top=-900' 'color_back=255'
  start_board || return
  check "$name: centre off every monitor: the nearest" eventually is_geometry 1280 0 1280 800
  # The stored place moves to the first monitor: the settings dialog's close
  # takes the full-screen board there.
  set_key Left 100
  set_key Top 100
  menu_pick 600 300 4
  if [ -n "$(dialog_up "设置")" ]; then
    xdotool key Escape
    check "$name: full screen follows the stored place" eventually is_geometry 0 0 1280 800
  else
    fail "$name: no settings dialog (full screen)"
  fi
  board_stop

  # The error box keeps the application title as its caption. It opens while
  # the board is being made, before the board shows.
  convert -size 8x8 xc:red "$dir/back.gif"
  write_ini 'ShowMode=0' 'Width=400' 'Height=300' 'Left=100' 'Top=100' "backjpg=$dir/back.gif"
  cp "$exe" "$dir/orvane"
  (cd "$dir" && exec ./orvane) >"$dir/out.log" 2>&1 &
  app_pid=$!
  local e
  e=$(wait_for_window "$app_pid" "$e2e_wait")
  if [ -n "$e" ]; then
    check "$name: error box captioned Orvane计时牌" net_name_is "$e" "Orvane计时牌"
    xdotool key --window "$e" Return 2>/dev/null || xdotool key Return
  else
    fail "$name: no error box"
  fi
  board_stop
}

xvfb_start 2560x800 || exit 1
# The server forgets its monitors when its last client leaves: one stays.
xev -root -event property >/dev/null 2>&1 &
keeper=$!
# Two monitors side by side on one screen, asked for again until the keeper
# holds the server.
split_screen() {
  xrandr --setmonitor left 1280/338x800/212+0+0 screen >/dev/null 2>&1 &&
    xrandr --setmonitor right 1280/338x800/212+1280+0 none >/dev/null 2>&1 &&
    xrandr --listmonitors | grep -q '^Monitors: 2'
}
eventually split_screen || { echo "SKIP: xrandr cannot split the screen"; exit 77; }
wm_start || exit 1
scenario wm yes
stop_pid "$WM_PID"
WM_PID=""
scenario bare no

stop_pid "$keeper"
[ "$failures" -eq 0 ] && echo "windows e2e: all checks passed"
exit $((failures > 0))
