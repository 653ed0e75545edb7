#!/usr/bin/env bash
# End to end: boards that follow one settings file while other programs copy,
# half-write, remove and rewrite it, and a picture that arrives after the
# settings that name it. Without a window manager and under openbox.
# Usage: e2e_follow_faults.sh <path of the built orvane> [folder for screenshots]
set -uo pipefail
exe=${1:?path of the orvane executable}
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool xwininfo xdpyinfo xprop import convert iconv
second_pid=""
monitor_pid=""
trap 'stop_pid "$monitor_pid"; stop_pid "$second_pid"; cleanup' EXIT

shared="$work/shared"
ini="$shared/Orvane.ini"
mkdir -p "$shared"

# GBK with CR LF lines, as both platforms' boards keep the file.
settings() { # caption left top width height colour [more lines...]
  local caption=$1 left=$2 top=$3 width=$4 height=$5 colour=$6
  shift 6
  {
    printf '[SYSTEM]\r\nShowMode=0\r\nLeft=%s\r\nTop=%s\r\nWidth=%s\r\nHeight=%s\r\n' \
      "$left" "$top" "$width" "$height"
    printf 'color_back=%s\r\nCaption1=%s\r\nCenter1=1\r\nTitle1Left=27\r\nTitle1Top=0\r\n' \
      "$colour" "$caption"
    printf 'ShowClock=0\r\nShowNRY=0\r\nShowWeek=0\r\nShowSFM=0\r\nDiffTop=180\r\n'
    local line
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf '[lbl_1]\r\nFontSize=28\r\nFontColor=16777215\r\nShadow=0\r\nGradual=0\r\n'
  } | iconv -f UTF-8 -t GBK
}
# A configuration tool's way: a new file renamed over the old one.
put() { settings "$@" >"$shared/.new"; mv "$shared/.new" "$ini"; }

# The colour at a point of a window, as "r,g,b".
# From the screen, with the window raised: the two boards stand on each other.
grab() { # wid: the window's part of the screen, as PNG on stdout
  local gx gy gw gh
  xdotool windowraise "$1" 2>/dev/null
  read -r gx gy gw gh < <(geometry_of "$1")
  import -window root -crop "${gw}x${gh}+${gx}+${gy}" +repage png:- 2>/dev/null
}
pixel_of() { # wid x y
  grab "$1" | convert - -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*srgb(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}
# Within a few steps of each channel: a JPEG keeps colours only so closely.
same_colour() { # "r,g,b" "r,g,b"
  local a b
  IFS=, read -r -a a <<<"$1"
  IFS=, read -r -a b <<<"$2"
  [ "${#a[@]}" -eq 3 ] || return 1
  local k
  for k in 0 1 2; do
    [ $((a[k] - b[k])) -le 4 ] && [ $((b[k] - a[k])) -le 4 ] || return 1
  done
}
pixel_is() { # wid x y "r,g,b"
  local now
  now=$(pixel_of "$1" "$2" "$3")
  same_colour "$now" "$4" && return 0
  [ -n "${last_try:-}" ] && echo "   pixel $2,$3 of $1 is $now, not $4"
  return 1
}
# Title 1 is white on the board's colour: its ink is centred when the gaps to
# its left and right differ by a few pixels at most.
title_centred() { # wid width
  local trim left inkw right
  trim=$(grab "$1" | convert - -crop "${2}x60+0+0" +repage -fuzz 20% -trim info:- 2>/dev/null)
  # "... PNG 130x40 500x60+185+10 ..."
  read -r inkw left < <(echo "$trim" | sed -n 's/.* \([0-9]*\)x[0-9]* [0-9]*x[0-9]*+\([0-9]*\)+[0-9]* .*/\1 \2/p')
  [ -n "$left" ] || { echo "   no title ink"; return 1; }
  right=$(($2 - left - inkw))
  [ $((left - right)) -le 6 ] && [ $((right - left)) -le 6 ] && return 0
  echo "   title ink at $left..$((left + inkw)) of $2"
  return 1
}
state_of() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
state_is() { # wid state
  [ "$(state_of "$1")" = "$2" ] && return 0
  [ -n "${last_try:-}" ] && echo "   window $1 is $(state_of "$1"), not $2"
  return 1
}
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# Records the board's rectangle every few hundredths of a second: a sample,
# not a wait.
monitor() { # wid file
  while :; do geometry_of "$1" >>"$2"; sleep 0.03; done
}
# A half file or none gives the board the defaults (full screen, or 800 x 600);
# the versions written here are all smaller than that.
never_larger() { # file width height
  local bad
  bad=$(sort -u "$1" | awk -v w="$2" -v h="$3" '$3 > w || $4 > h')
  [ -z "$bad" ] && return 0
  echo "   the board stood at: $bad"
  return 1
}

convert -size 500x250 xc:'rgb(32,96,192)' "$work/bg.jpg"

xvfb_start 1024x768 || exit 1
for wm in none openbox; do
  if [ "$wm" = openbox ]; then
    wm_start || { fail "openbox did not start"; break; }
  fi
  rm -f "$shared"/*
  put "第一版" 20 30 400 300 8388608
  QT_LOGGING_RULES=$tick_rules "$exe" --config "$ini" >"$work/two.log" 2>&1 &
  second_pid=$!
  if ! board_start "$work/one.log" 0 "$exe" --config "$ini"; then
    board_stop; stop_pid "$second_pid"; second_pid=""
    continue
  fi
  one=$wid
  two=$(wait_for_window "$second_pid" "$e2e_wait")
  if [ -z "$two" ]; then
    fail "$wm: both boards show a window"
    board_stop; stop_pid "$second_pid"; second_pid=""
    continue
  fi
  check "$wm: board one where the file puts it" eventually is_rect "$one" "20 30 400 300"

  # A reload centres as the dialog's OK does.
  put "第二版" 300 200 500 250 32768
  check "$wm: board one follows" eventually is_rect "$one" "300 200 500 250"
  check "$wm: board two follows" eventually is_rect "$two" "300 200 500 250"
  check "$wm: board one centres title 1" title_centred "$one" 500

  # Half written, removed and emptied for a moment (less than a tick): the
  # boards never stand anywhere but the old place and the finished file's.
  : >"$work/rects"
  monitor "$one" "$work/rects" &
  monitor_pid=$!
  settings "第三版" 100 120 360 200 128 >"$work/v3.ini"
  head -c 41 "$work/v3.ini" >"$ini" # up to Top: no size, so the defaults
  sleep 0.8 # held half-written for the moment a copy takes, while watched
  cat "$work/v3.ini" >"$ini"
  check "$wm: board one takes the finished copy" eventually is_rect "$one" "100 120 360 200"
  rm -f "$ini"
  sleep 0.8 # gone for as long, while watched
  settings "第四版" 140 160 380 220 128 >"$ini"
  check "$wm: board one takes the file put back" eventually is_rect "$one" "140 160 380 220"
  : >"$ini"
  sleep 0.8 # empty for as long, while watched
  settings "第五版" 150 170 390 230 128 >"$ini"
  check "$wm: board one takes the file written again" eventually is_rect "$one" "150 170 390 230"
  stop_pid "$monitor_pid"; monitor_pid=""
  check "$wm: nothing of a passing state reached the board" never_larger "$work/rects" 500 250

  # The usual order of a copy: the settings, then their picture, still arriving.
  head -c 300 "$work/bg.jpg" >"$shared/bg.jpg"
  put "第六版" 200 100 500 250 128 "backjpg=bg.jpg" "DiffLeft=7"
  check "$wm: board one puts the rest into effect" eventually is_rect "$one" "200 100 500 250"
  check "$wm: board two puts the rest into effect" eventually is_rect "$two" "200 100 500 250"
  check "$wm: board one ticks on" wait_for_ticks 2
  check "$wm: board one shows no box" test "$(windows_of "$app_pid")" -eq 1
  check "$wm: board two shows no box" test "$(windows_of "$second_pid")" -eq 1
  cat "$work/bg.jpg" >"$shared/bg.jpg"
  check "$wm: board one shows the picture once complete" eventually pixel_is "$one" 250 125 "32,96,192"
  check "$wm: board one ticks on after" wait_for_ticks 2
  [ -n "$shots" ] && import -window root "$shots/follow-faults-$wm.png"
  for log in one two; do
    check "$wm: board $log said the picture error once" \
      test "$(grep -c 'JPEG error' "$work/$log.log")" -eq 1
  done

  # A minimised board stays so when another program changes some key; a new
  # window mode brings it back. Only a window manager minimises.
  if [ "$wm" = openbox ]; then
    xdotool windowminimize "$one"
    if check "$wm: board one minimised" eventually state_is "$one" Iconic; then
      put "第七版" 210 110 500 250 8388736 "backjpg=bg.jpg"
      check "$wm: board two follows" eventually is_rect "$two" "210 110 500 250"
      check "$wm: board one ticks past the change" wait_for_ticks 2
      check "$wm: board one stays minimised" test "$(state_of "$one")" = Iconic
      settings "第八版" 210 110 500 250 8388736 "backjpg=bg.jpg" |
        sed 's/ShowMode=0/ShowMode=1/' >"$shared/.new"
      mv "$shared/.new" "$ini"
      check "$wm: a new window mode brings board one back" eventually state_is "$one" Normal
    fi
  fi

  check "$wm: board one still runs" kill -0 "$app_pid"
  check "$wm: board two still runs" kill -0 "$second_pid"
  board_stop
  stop_pid "$second_pid"; second_pid=""
  if [ "$failures" -gt 0 ]; then
    for log in one two; do
      echo "   board $log said:"; grep -Ev '^orvane\.(tick: tick|menu: )' "$work/$log.log" | sed 's/^/   | /'
    done
  fi
done

[ "$failures" -eq 0 ] && echo "PASS" || { echo "FAILED: $failures"; exit 1; }
