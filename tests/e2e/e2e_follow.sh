#!/usr/bin/env bash
# End to end: two boards on one settings file follow a third process that
# rewrites it, as a shared folder or a configuration tool does, and neither
# board writes in answer. Without a window manager and under openbox.
# Usage: e2e_follow.sh <path of the built orvane> [folder for screenshots]
set -uo pipefail
exe=${1:?path of the orvane executable}
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool xwininfo xdpyinfo import iconv sha256sum
second_pid=""
trap 'stop_pid "$second_pid"; cleanup' EXIT

ini="$work/shared/Orvane.ini"
mkdir -p "$work/shared"

# The settings as GBK with CRLF lines, the way both platforms' boards keep them.
write_settings() { # caption left top width height
  printf '[SYSTEM]\r\nShowMode=0\r\nLeft=%s\r\nTop=%s\r\nWidth=%s\r\nHeight=%s\r\ncolor_back=%s\r\nCaption1=%s\r\nCenter1=1\r\nShowClock=0\r\n' \
    "$2" "$3" "$4" "$5" "$6" "$1" | iconv -f UTF-8 -t GBK
}

stamp() { file_stamp "$ini"; }

wait_rect() { wait_until is_rect "$@"; }

xvfb_start 1024x768 || exit 1
for wm in none openbox; do
  if [ "$wm" = openbox ]; then
    wm_start || { fail "openbox did not start"; break; }
  fi
  write_settings "第一版" 20 30 400 300 8388608 >"$ini"
  QT_LOGGING_RULES=$tick_rules "$exe" --config "$ini" >"$work/one.log" 2>&1 &
  app_pid=$!
  QT_LOGGING_RULES=$tick_rules "$exe" --config "$ini" >"$work/two.log" 2>&1 &
  second_pid=$!
  one=$(wait_for_window "$app_pid" "$e2e_wait")
  two=$(wait_for_window "$second_pid" "$e2e_wait")
  if [ -z "$one" ] || [ -z "$two" ]; then
    fail "$wm: both boards show a window"
    stop_pid "$app_pid"; stop_pid "$second_pid"
    continue
  fi
  check "$wm: board one where the file puts it" wait_rect "$one" "20 30 400 300"
  check "$wm: board two where the file puts it" wait_rect "$two" "20 30 400 300"

  # A configuration tool's way: a new file renamed over the old one.
  write_settings "第二版" 300 200 500 250 32768 >"$work/shared/.Orvane.ini.new"
  mv "$work/shared/.Orvane.ini.new" "$ini"
  check "$wm: board one follows a replaced file" wait_rect "$one" "300 200 500 250"
  check "$wm: board two follows a replaced file" wait_rect "$two" "300 200 500 250"
  [ -n "$shots" ] && import -window root "$shots/follow-$wm.png"

  # A copy's way: the same file truncated and written again.
  write_settings "第三版" 100 120 360 200 128 >"$work/new.ini"
  cat "$work/new.ini" >"$ini"
  check "$wm: board one follows a file written in place" wait_rect "$one" "100 120 360 200"
  check "$wm: board two follows a file written in place" wait_rect "$two" "100 120 360 200"
  before=$(stamp)
  # Several ticks of each board: an answer would have been written by now.
  wait_for_ticks "$work/one.log" 3
  wait_for_ticks "$work/two.log" 3
  check "$wm: neither board wrote the file" test "$(stamp)" = "$before"
  check "$wm: nothing else in the folder" test "$(ls -A "$work/shared")" = "Orvane.ini"
  check "$wm: board one still runs" kill -0 "$app_pid"
  check "$wm: board two still runs" kill -0 "$second_pid"
  board_stop
  stop_pid "$second_pid"; second_pid=""
  check "$wm: closing wrote nothing" test "$(stamp)" = "$before"
  for log in one two; do
    if grep -Eqv '^orvane\.(tick|menu): ' "$work/$log.log"; then
      echo "   board $log said:"; grep -Ev '^orvane\.(tick|menu): ' "$work/$log.log" | sed 's/^/   | /'
    fi
  done
done

[ "$failures" -eq 0 ] && echo "PASS" || { echo "FAILED: $failures"; exit 1; }
