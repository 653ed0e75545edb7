#!/usr/bin/env bash
# End to end: a background picture with alpha on the real board, with openbox
# and without a window manager. The board colour must show through the
# picture, and the labels and the clock must leave no box or earlier frame
# behind as the seconds go by.
# Usage: e2e_picture.sh <path of the built orvane> [folder to keep screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xwininfo xdpyinfo import convert

xvfb_start 1024x768 || exit 1
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Half-transparent red over blue: 128,0,127 give or take the rounding.
near_blend() { # screenshot x y
  local rgb r g b
  rgb=$(convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:)
  read -r r g b <<<"$rgb"
  echo "   pixel $2,$3: $r $g $b"
  [ $((r - 128)) -le 3 ] && [ $((128 - r)) -le 3 ] && [ "$g" -le 3 ] &&
    [ $((b - 127)) -le 3 ] && [ $((127 - b)) -le 3 ]
}

run_once() { # label of the session
  local name=$1 dir="$work/$1" shot
  mkdir -p "$dir"
  cp "$exe" "$dir/orvane"
  convert -size 64x64 xc:'rgba(255,0,0,0.5)' PNG32:"$dir/half.png"
  # The time and the countdown change every second; the clock's hands move.
  printf '%s\r\n' '[SYSTEM]' 'ShowMode=0' 'Width=640' 'Height=400' 'Left=0' 'Top=0' \
    'color_back=16711680' "backjpg=$dir/half.png" 'ShowNRY=0' 'ShowWeek=0' \
    'SFmtop=40' 'sfmleft=300' 'DiffTop=250' 'DiffLeft=40' 'ClockTop=150' 'ClockLeft=460' \
    'ClockWidth=150' 'Clockheight=150' 'cbb_sfm=hh:nn:ss' >"$dir/Orvane.ini"
  board_start "$dir/out.log" 4.5 env -C "$dir" ./orvane || return # several ticks over one place
  shot="$dir/board.png"
  import -window root -crop 640x400+0+0 +repage "$shot"
  check "$1: board colour through the picture" near_blend "$shot" 20 380
  check "$1: no box at the time's corner" near_blend "$shot" 301 41
  check "$1: no box at the countdown's corner" near_blend "$shot" 41 251
  check "$1: no box at the clock's corner" near_blend "$shot" 461 151
  [ -n "$keep" ] && cp "$shot" "$keep/picture-$1.png"
  board_stop
}

run_once bare
wm_start || exit 1
run_once openbox

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
