#!/usr/bin/env bash
# End to end: the built program in a folder of its own with a prepared
# Orvane.ini, on a private X server with a window manager, seen as a user would.
# Usage: e2e_board.sh <path of the built orvane>
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo import identify convert

xvfb_start 1280x800 || exit 1
wm_start || exit 1

# Starts the copy in $1; two ticks, so the texts are drawn.
start_board() { board_start "$1/out.log" 2.5 env -C "$1" ./orvane; }

# Window manager frame: the client has none when the extents are all zero or
# the window asks for no decorations.
frameless() {
  local extents motif
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
  motif=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null)
  [[ $extents == *"= 0, 0, 0, 0"* ]] && [[ $motif =~ =\ 0x[0-9a-f]+,\ 0x[0-9a-f]+,\ 0x0 ]]
}

above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
titled() { xprop -id "$1" _NET_WM_NAME | grep -q '"Orvane计时牌"'; }
# Docks match a window to its desktop entry by the class part of WM_CLASS.
wm_class=$(grep -m1 '^StartupWMClass=' "$here/../../data/orvane.desktop.in" | cut -d= -f2)
classed() { xprop -id "$1" WM_CLASS | grep -q ", \"$wm_class\"\$"; }
# Ours comes in several sizes; a window manager's stand-in (openbox's) in one.
has_icon() { xprop -id "$1" _NET_WM_ICON | grep -c -E 'Icon \((16 x 16|128 x 128)\)' | grep -qx 2; }
colours_more_than() { [ "$(identify -format %k "$1")" -gt "$2" ]; }
black_share_above() { # fraction of pure black pixels in a screenshot, as a percentage
  local pct
  pct=$(convert "$1" -fill white +opaque black -colorspace gray -format '%[fx:int(100*(1-mean))]' info:)
  echo "   black: $pct %"
  [ "$pct" -gt "$2" ]
}

# 1. User-size mode with a background picture.
user="$work/user"
mkdir -p "$user"
cp "$exe" "$user/orvane"
convert -size 320x200 gradient:navy-orange "$user/back.png"
printf '%s\r\n' '[SYSTEM]' 'ShowMode=0' 'Width=640' 'Height=400' 'Left=50' 'Top=60' \
  'color_back=255' 'Caption1=Board e2e' 'cbb_diff=4' "backjpg=$user/back.png" >"$user/Orvane.ini"
if start_board "$user"; then
  read -r x y w h < <(geometry_of "$wid")
  echo "   window at $x,$y size ${w}x$h"
  check "mapped" mapped "$wid"
  check "stored size 640x400" test "$w" -eq 640 -a "$h" -eq 400
  check "stored place 50,60" test "$x" -eq 50 -a "$y" -eq 60
  check "frameless" frameless "$wid"
  check "kept above" above "$wid"
  check "titled with the program's name" titled "$wid"
  check "WM_CLASS of the desktop entry ($wm_class)" classed "$wid"
  check "the program's icon" has_icon "$wid"
  import -window root "$work/user.png"
  convert "$work/user.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/user-board.png"
  check "board area not blank" colours_more_than "$work/user-board.png" 200
  board_stop
fi

# 2. No settings file: full screen, mostly black.
fresh="$work/fresh"
mkdir -p "$fresh"
cp "$exe" "$fresh/orvane"
if start_board "$fresh"; then
  read -r x y w h < <(geometry_of "$wid")
  echo "   window at $x,$y size ${w}x$h"
  check "mapped" mapped "$wid"
  check "covers the screen" test "$x" -eq 0 -a "$y" -eq 0 -a "$w" -eq 1280 -a "$h" -eq 800
  check "frameless" frameless "$wid"
  check "kept above" above "$wid"
  import -window root "$work/fresh.png"
  check "texts and clock drawn" colours_more_than "$work/fresh.png" 20
  check "mostly black" black_share_above "$work/fresh.png" 60
  check "start-up wrote no settings file" test ! -e "$fresh/Orvane.ini"
  board_stop
fi

# 3. The same without a window manager: nobody answers the full-screen request,
# so the board must take the screen's rectangle itself.
stop_pid "$WM_PID"
WM_PID=""
if start_board "$fresh"; then
  read -r x y w h < <(geometry_of "$wid")
  echo "   window at $x,$y size ${w}x$h (no window manager)"
  check "covers the screen without a window manager" \
    test "$x" -eq 0 -a "$y" -eq 0 -a "$w" -eq 1280 -a "$h" -eq 800
  board_stop
fi

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
  mkdir -p "$E2E_KEEP_SHOTS" && cp "$work"/*.png "$E2E_KEEP_SHOTS"/
fi
[ "$failures" -eq 0 ] && echo "e2e: all checks passed"
exit $((failures > 0))
