#!/usr/bin/env bash
# End to end: the settings dialog and the Qt dialogs it opens on a 1280x800
# screen at twice the scale, without a window manager and with openbox.
#  - 在所有工作区显示 is previewed on the board; 取消, Esc, the close box and a
#    later OK with the box unticked all take the preview back.
#  - Qt's colour and file dialogs lie wholly on the screen, buttons included.
# Usage: e2e_small_screen_dialogs.sh <path of the built orvane> [folder for screenshots]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo import

all_desktops=4294967295

# Places inside the settings dialog, in its own pixels at scale 2.
declare -A place=([tab_more]="392 59" [cb_allWorkspaces]="90 328" [btnok]="467 681"
  [btncancel]="642 681" [color_back]="307 512" [browse_back]="647 451")

click_in() { # window, name of a place
  local px py
  read -r px py <<<"${place[$2]}"
  xdotool mousemove --window "$1" "$px" "$py" click 1
}

window_id() { # regex: prints the id of the first visible window so named
  xdotool search --onlyvisible --name "$1" 2>/dev/null | awk 'NR == 1 { print } END { exit NR == 0 }'
}
window_named() { wait_until window_id "$1"; }
# The same place and size before and after a tick of the board.
window_steady() { # window
  local before
  before=$(geometry_of "$1")
  wait_for_ticks 1 && [ "$(geometry_of "$1")" = "$before" ]
}
gone() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

sticky() { xprop -id "$wid" _NET_WM_DESKTOP 2>/dev/null | grep -q "= $all_desktops\$"; }
# Without a window manager nothing is left; openbox puts it on the current desktop.
not_sticky() { ! sticky; }

# The frame of a window lies wholly on the 1280x800 screen.
on_screen() { # window
  local wx wy ww wh
  read -r wx wy ww wh < <(geometry_of "$1")
  echo "   $(xprop -id "$1" WM_NAME | sed 's/.*= //'): $ww x $wh at $wx,$wy"
  [ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le 1280 ] && [ $((wy + wh)) -le 800 ]
}

open_settings() { # sets dlg
  at
  menu_pick_at $((x + w / 2)) $((y + h / 2)) 4
  dlg=$(window_named '^设置$') || { fail "$name: no settings dialog"; return 1; }
  wait_until window_steady "$dlg" # placed, and the board has ticked since
}

# Ticks the box on the 更多 page: the board goes on every workspace at once.
tick_preview() {
  click_in "$dlg" tab_more
  wait_for_ticks 1 # the page shown
  click_in "$dlg" cb_allWorkspaces
  check "$name, $1: previewed on every workspace" eventually sticky
}

closed_by() { # how: cancel, escape, closebox, untick-ok
  open_settings || return 1
  tick_preview "$1"
  case $1 in
  cancel) click_in "$dlg" btncancel ;;
  escape) xdotool key Escape ;;
  closebox) xdotool key alt+F4 ;; # openbox closes the active window as its close box does
  untick-ok)
    click_in "$dlg" cb_allWorkspaces
    wait_for_ticks 1
    click_in "$dlg" btnok
    ;;
  esac
  check "$name, $1: the dialog closed" eventually gone '^设置$'
  check "$name, $1: the preview is taken back" eventually not_sticky
}

# The dialog just asked for shows wholly on the screen, and Esc closes it.
qt_dialog_fits() { # what, title regex, screenshot name
  local dialog
  dialog=$(window_named "$2") || { fail "$name: no $1 dialog"; return 1; }
  wait_until window_steady "$dialog"
  check "$name: the $1 dialog lies on the screen" on_screen "$dialog"
  import -window root "$work/$name/$3.png"
  xdotool key Escape
  check "$name: the $1 dialog closed" eventually gone "$2"
}

session() { # label, with a window manager (1 or 0)
  name=$1
  local dir="$work/$1"
  mkdir -p "$dir"
  printf '%s\r\n' '[SYSTEM]' 'ShowMode=0' 'Width=1000' 'Height=600' 'Left=100' 'Top=60' \
    'Caption1=x' >"$dir/Orvane.ini"
  board_start "$dir/out.log" 1 env QT_SCALE_FACTOR=2 "$exe" --config "$dir/Orvane.ini" || return
  check "$name: not on every workspace at first" not_sticky

  closed_by cancel
  closed_by escape
  [ "$2" = 1 ] && closed_by closebox
  closed_by untick-ok
  check "$name: nothing stored" bash -c "! grep -q AllWorkspaces '$dir/Orvane.ini'"

  # Qt's own dialogs, from the 系统 page.
  open_settings || return
  click_in "$dlg" color_back
  xdotool key End Return
  qt_dialog_fits colour '^选择颜色$' color
  click_in "$dlg" browse_back
  qt_dialog_fits file '^请选择背景文件$' file
  xdotool key Escape
  check "$name: the settings dialog closed" eventually gone '^设置$'
  if [ -n "$keep" ]; then
    mkdir -p "$keep" && for f in "$dir"/*.png; do cp "$f" "$keep/$1-$(basename "$f")"; done
  fi
  board_stop
}

xvfb_start 1280x800 || exit 1
session bare 0
wm_start || exit 1
session openbox 1

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
