#!/usr/bin/env bash
# End to end: the Chinese faces the settings name, under a Chinese and the C
# locale, without a window manager and with openbox. A title set in 黑体, 宋体
# or 楷体 must come out in the same face whatever the locale, and its bold must
# be heavier than its regular although none of these faces has a bold.
# Usage: e2e_faces.sh <path of the built orvane> [folder to keep screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xwininfo xdpyinfo import convert iconv

xvfb_start 1024x768 || exit 1

# The settings file as the board's users have it: GBK text with CR LF lines.
write_config() { # file, lines...
  local file=$1
  shift
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK >"$file"
}

# Dark pixels of a part of a screenshot: the ink of the text drawn there.
ink() { # screenshot, geometry
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:int(w*h*mean+0.5)]' info:
}

# The title drawn: ink there, and the same ink a tick later.
drawn_steady() { # screenshot to keep
  local before
  import -window root -crop 900x230+0+0 +repage "$1" || return 1
  before=$(ink "$1" 880x100+0+0)
  [ "$before" -gt 0 ] || return 1
  wait_for_ticks 1 || return 1
  import -window root -crop 900x230+0+0 +repage "$1" || return 1
  [ "$(ink "$1" 880x100+0+0)" = "$before" ]
}

declare -A inks
# Shows regular and bold of one face on white, title 1 above title 2.
measure() { # session, locale, face
  local session=$1 locale=$2 face=$3 dir shot
  dir="$work/$session/$locale/$face"
  mkdir -p "$dir"
  write_config "$dir/Orvane.ini" '[SYSTEM]' 'ShowMode=0' 'Width=900' 'Height=330' 'Left=0' \
    'Top=0' 'color_back=16777215' 'Caption1=距离高考还有' 'Caption2=距离高考还有' 'Center1=0' \
    'Center2=0' 'Title1Top=10' 'Title1Left=10' 'Title2Top=120' 'Title2Left=10' 'ShowNRY=0' \
    'ShowSFM=0' 'ShowWeek=0' 'ShowClock=0' 'DiffTop=300' 'DiffLeft=600' \
    '[lbl_1]' "FontName=$face" 'FontSize=48' 'FontColor=0' 'FontStyle=[]' 'Shadow=0' 'Gradual=0' \
    '[lbl_2]' "FontName=$face" 'FontSize=48' 'FontColor=0' 'FontStyle=[fsBold]' 'Shadow=0' 'Gradual=0'
  name="$session, LANG=$locale, $face"
  board_start "$dir/out.log" 1 env LANG="$locale" LC_ALL= "$exe" --config "$dir/Orvane.ini" ||
    return 1
  shot="$dir/board.png"
  wait_until drawn_steady "$shot"
  inks[$session,$locale,$face,regular]=$(ink "$shot" 880x100+0+0)
  inks[$session,$locale,$face,bold]=$(ink "$shot" 880x100+0+115)
  echo "   $name: ink ${inks[$session,$locale,$face,regular]} regular," \
    "${inks[$session,$locale,$face,bold]} bold"
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$shot" "$keep/faces-$session-${locale%%.*}-$face.png"
  board_stop
}

heavier() { [ "$1" -gt $(($2 * 115 / 100)) ]; }
# The same face draws the same text alike; a tolerance of 2 % for the rounding.
alike() { local d=$(($1 - $2)); [ "${d#-}" -le $(($2 / 50 + 1)) ]; }

session() { # label
  local face locale
  for face in 黑体 宋体 楷体; do
    for locale in C zh_CN.UTF-8; do
      measure "$1" "$locale" "$face" || continue
      check "$1, LANG=$locale, $face: bold is heavier than regular" \
        heavier "${inks[$1,$locale,$face,bold]}" "${inks[$1,$locale,$face,regular]}"
    done
    for style in regular bold; do
      check "$1, $face $style: the same face under zh_CN.UTF-8 as under C" \
        alike "${inks[$1,zh_CN.UTF-8,$face,$style]:-0}" "${inks[$1,C,$face,$style]:-0}"
    done
  done
}

session bare
wm_start || exit 1
session openbox

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
