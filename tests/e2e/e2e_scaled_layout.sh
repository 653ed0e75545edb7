#!/usr/bin/env bash
# End to end: the exam preset's layout, made for 1920x1080, full screen on a
# screen of that size and on one of 3840x2160. On the larger screen what the
# board draws must cover twice the extent, from twice as far from the corner,
# as on the smaller one: the layout fills both screens the same way.
# Usage: e2e_scaled_layout.sh <path of the built orvane> [folder to keep screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xwininfo xdpyinfo import convert

# The preset without its picture, so everything that is not the board colour
# is an element; the file is GBK, as the presets are. Its first title goes
# right, past the width of the board as built, before it is on screen.
prepare() { # folder
  mkdir -p "$1"
  cp "$exe" "$1/orvane"
  LC_ALL=C sed -e 's/^backjpg=.*\r$/backjpg=\r/' -e 's/^Title1Left=.*\r$/Title1Left=1200\r/' \
    "$src/presets/exam/Orvane.ini" >"$1/Orvane.ini"
}

# "left top right bottom" of what differs from the board colour at the top-left
# corner, within the part of the screenshot given as WxH+X+Y.
extent() { # screenshot crop
  convert "$1" -crop "$2" +repage -bordercolor "$(convert "$1" -format '%[pixel:p{0,0}]' info:)" \
    -border 1 -fuzz 12% -trim -format '%X %Y %w %h' info: |
    awk '{ gsub(/\+/, ""); print $1 - 1, $2 - 1, $1 - 1 + $3, $2 - 1 + $4 }'
}

shoot() { # name WxH: the board full screen on a screen of that size
  local name=$1 size=$2 dir="$work/$1"
  prepare "$dir"
  xvfb_start "$size" || return 1
  board_start "$dir/out.log" 3 env -C "$dir" ./orvane || return 1
  check "$name: the board covers the screen" eventually is_rect "$wid" "0 0 ${size/x/ }"
  wait_for_ticks "$dir/out.log" 2
  import -window root "$dir/board.png"
  [ -n "$keep" ] && cp "$dir/board.png" "$keep/scaled-$name.png"
  board_stop
  session_stop
}

# Each number of the 4K extent within tol pixels of twice the 1080p one.
in_proportion() { # small large tol
  local -a s l
  read -r -a s <<<"$1"
  read -r -a l <<<"$2"
  echo "   1080p: $1   4K: $2"
  [ "${#s[@]}" -eq 4 ] && [ "${#l[@]}" -eq 4 ] || return 1
  local i
  for i in 0 1 2 3; do
    local d=$((l[i] - 2 * s[i]))
    [ "${d#-}" -le "$3" ] || return 1
  done
}

shoot hd 1920x1080 || exit 1
shoot uhd 3840x2160 || exit 1

hd=$(extent "$work/hd/board.png" 1920x1080+0+0)
uhd=$(extent "$work/uhd/board.png" 3840x2160+0+0)
# Ticking digits change a text's width by a few pixels at most.
check "the whole layout in proportion" in_proportion "$hd" "$uhd" 24
check "the layout reaches past the top-left ninth of the large screen" \
  test "$(awk '{ print ($3 > 1280 || $4 > 720) }' <<<"$uhd")" = 1
# The clock alone, below the texts.
hd_clock=$(extent "$work/hd/board.png" 400x400+0+500)
uhd_clock=$(extent "$work/uhd/board.png" 800x800+0+1000)
check "the clock in proportion" in_proportion "$hd_clock" "$uhd_clock" 6

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
