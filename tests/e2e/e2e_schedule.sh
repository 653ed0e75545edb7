#!/usr/bin/env bash
# End to end: the board on a schedule, run by faketime. It counts to the first
# event and names it in title 1; at the tick where that event's hold ends
# (midnight) it counts to the next and names it, without a restart. --print at
# a frozen instant writes what the board started on the same file shows. A
# board following a calendar file that another process rewrites names its new
# events, and tells a broken event once with the file's name and line.
# Usage: e2e_schedule.sh <path of the built orvane>   (KEEP_SHOTS=DIR keeps screenshots and logs)
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb faketime iconv import

# The board runs as faketime's child; end it too if the script stops early.
board_pid=""
trap 'stop_pid "$board_pid"; cleanup' EXIT

xvfb_start 1024x768 || exit 1
export TZ=Asia/Shanghai
export FAKETIME_DONT_FAKE_MONOTONIC=1
# A sanitizer build must let faketime's library come before its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
rules="orvane.tick.debug=true;orvane.schedule.debug=true"

# write_settings FILE CBB_DIFF [LINES...]: the settings as the board keeps
# them (GBK, CRLF), two events on the evening and the morning after, the
# lines of the day in title 2 when given.
write_settings() {
  local file=$1 diff=$2 n=0
  shift 2
  {
    printf '%s\r\n' '[SYSTEM]' 'Caption1=看板' 'Caption2=距离还有' 'DateTime=2027-06-07 09:00:00' \
      "cbb_diff=$diff" 'cbb_sfm=hh:nn:ss' 'ShowMode=0' 'Width=900' 'Height=420' 'Left=20' \
      'Top=20' 'ShowClock=0' 'ShowNyr=0' 'ShowWeek=0' \
      '[Schedule]' 'Count=2' 'Event1Time=2027-04-20T23:59:30' 'Event1Name=期中考试' 'Event1Repeat=0' \
      'Event2Time=2027-04-21T08:00:00' 'Event2Name=高考' 'Event2Repeat=0'
    if [ $# -gt 0 ]; then
      printf '%s\r\n' "LineCount=$#" 'LinesTitle=2'
      for line in "$@"; do
        n=$((n + 1))
        printf '%s\r\n' "Line$n=$line"
      done
    fi
  } | iconv -f UTF-8 -t GBK >"$file"
}

# The readouts: "tick <ms> <time> <count>", "schedule <ms> <target> | <title 1> | <title 2>".
last_tick() { sed -n 's/^orvane.tick: tick \([0-9]*\) .*/\1/p' "$1" | tail -n 1; }
ticked_past() { local t; t=$(last_tick "$1"); [ "${t:-0}" -ge "$2" ]; }
schedule_lines() { sed -n 's/^orvane.schedule: schedule //p' "$1"; }
title1_of() { sed 's/^[^|]*| \(.*\) | .*$/\1/'; }

# ---- the next event at the end of the hold --------------------------------------------------
name="hold ends"
dir="$work/hold"
mkdir -p "$dir"
write_settings "$dir/Orvane.ini" 4
midnight=$(($(date -d '2027-04-21 00:00:00' +%s) * 1000))
(LANG=zh_CN.UTF-8 QT_LOGGING_RULES=$rules exec faketime -f "@2027-04-20 23:59:00" \
  "$exe" --config "$dir/Orvane.ini") >"$dir/out.log" 2>&1 &
app_pid=$!
wait_until -t $((90 + e2e_wait)) ticked_past "$dir/out.log" $((midnight + 3000))
board_pid=$(pgrep -P "$app_pid" | head -n 1)
import -window root "$work/hold.png"
[ -n "${KEEP_SHOTS:-}" ] && cp "$work/hold.png" "$dir/out.log" "$KEEP_SHOTS/"
stop_pid "$board_pid"
stop_pid "$app_pid"
board_pid=""
app_pid=""
schedule_lines "$dir/out.log" >"$dir/schedule"
sed -n 's/^orvane.tick: tick //p' "$dir/out.log" >"$dir/ticks"
cat "$dir/schedule"
check "$name: the first event named in title 1" \
  test "$(head -n 1 "$dir/schedule" | title1_of)" = 期中考试
check "$name: title 1 changed once, to the next event" \
  test "$(title1_of <"$dir/schedule" | uniq | tr '\n' ' ')" = "期中考试 高考 "
moved=$(grep '| 高考 |' "$dir/schedule" | head -n 1 | cut -d' ' -f1)
check "$name: at the first tick past midnight" \
  test "${moved:-0}" -ge "$midnight" -a "${moved:-0}" -lt $((midnight + 1500))
# Within a minute of the first event the count has minutes and seconds only.
check "$name: every tick before it counts to the first event" awk -v m="$midnight" '
  $1 < m && $3 !~ /^[0-5][0-9]:[0-5][0-9]$/ { print "   " $0; bad = 1 } END { exit bad }' "$dir/ticks"
after=$(awk -v m="$moved" '$1 == m { print $3 }' "$dir/ticks")
check "$name: that tick counts to the next event ($after)" \
  grep -qE '^(07:59:5[0-9]|08:00:00)$' <<<"$after"

# ---- --print against the board -------------------------------------------------------------
name="print"
dir="$work/print"
mkdir -p "$dir"
write_settings "$dir/Orvane.ini" 0 '每天进步一点' '坚持就是胜利' 'Keep going'
instant="2027-04-20 12:00:00"
for lang in C zh_CN.UTF-8; do
  env -u DISPLAY -u LC_ALL LANG=$lang faketime -f "$instant" "$exe" --print \
    --config "$dir/Orvane.ini" >"$dir/printed-$lang" 2>"$dir/err"
  check "$name, LANG=$lang: exit status 0, nothing on stderr" test $? -eq 0 -a ! -s "$dir/err"
  check "$name, LANG=$lang: the event in title 1" test "$(sed -n 1p "$dir/printed-$lang")" = 期中考试
  check "$name, LANG=$lang: a line of the day in title 2" \
    grep -qxE '每天进步一点|坚持就是胜利|Keep going' <(sed -n 2p "$dir/printed-$lang")
  check "$name, LANG=$lang: the count to the event" \
    grep -qx '11时59分3[01]秒' <(sed -n 3p "$dir/printed-$lang")
done
(LANG=C QT_LOGGING_RULES=$rules exec faketime -f "$instant" "$exe" --config "$dir/Orvane.ini") \
  >"$dir/out.log" 2>&1 &
app_pid=$!
wait_until ticked_to "$dir/out.log" 2
board_pid=$(pgrep -P "$app_pid" | head -n 1)
import -window root "$work/print.png"
[ -n "${KEEP_SHOTS:-}" ] && cp "$work/print.png" "$dir/out.log" "$dir/printed-C" "$KEEP_SHOTS/"
titles=$(schedule_lines "$dir/out.log" | tail -n 1 | sed 's/^[^|]*| //; s/ | /\n/')
shown=$(sed -n 's/^orvane.tick: tick [0-9]* [^ ]* //p' "$dir/out.log" | tail -n 1)
printf '   printed: %s\n   the board: %s\n' "$(tr '\n' '/' <"$dir/printed-C")" "$titles/$shown"
check "$name: the board shows the printed titles" test "$titles" = "$(head -n 2 "$dir/printed-C")"
check "$name: the board shows the printed count" test "$shown" = "$(sed -n 3p "$dir/printed-C")"

# ---- a calendar file rewritten by another process -------------------------------------------
name="calendar"
dir="$work/calendar"
mkdir -p "$dir"
# write_calendar FILE [EXTRA] NAME DATE...: one all-day event per name and date.
write_calendar() {
  local file=$1 extra=$2
  shift 2
  {
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 'PRODID:-//School//EN'
    [ -n "$extra" ] && printf '%s\r\n' BEGIN:VEVENT UID:broken@school SUMMARY:Broken END:VEVENT
    while [ $# -gt 0 ]; do
      printf '%s\r\n' BEGIN:VEVENT "UID:$1@school" DTSTAMP:20270101T000000Z \
        "DTSTART;VALUE=DATE:$2" "SUMMARY:$1" END:VEVENT
      shift 2
    done
    printf '%s\r\n' END:VCALENDAR
  } >"$file.new"
  mv "$file.new" "$file"
}
printf '%s\r\n' '[SYSTEM]' 'Caption1=看板' 'Caption2=距离还有' 'cbb_diff=8' 'ShowMode=0' \
  'Width=900' 'Height=420' 'ShowClock=0' '[Schedule]' 'Calendar=school.ics' |
  iconv -f UTF-8 -t GBK >"$dir/Orvane.ini"
write_calendar "$dir/school.ics" "" 秋季开学 20270901
title1_now() { [ "$(schedule_lines "$dir/out.log" | tail -n 1 | title1_of)" = "$1" ]; }
(LANG=zh_CN.UTF-8 QT_LOGGING_RULES=$rules exec faketime -f "@2027-04-13 20:00:00" "$exe" \
  --config "$dir/Orvane.ini") >"$dir/out.log" 2>&1 &
app_pid=$!
wait_until ticked_to "$dir/out.log" 1
board_pid=$(pgrep -P "$app_pid" | head -n 1)
check "$name: the file's event in title 1" eventually title1_now 秋季开学
write_calendar "$dir/school.ics" "" 补考 20270501 秋季开学 20270901
check "$name: the rewritten file's earlier event" eventually title1_now 补考
check "$name: counted to" eventually grep -q ' 17天$' "$dir/out.log"
write_calendar "$dir/school.ics" broken 补考 20270501 秋季开学 20270901
problem="$dir/school.ics:4: event without DTSTART"
check "$name: a broken event told with the file's name and line" \
  eventually grep -qF "$problem" "$dir/out.log"
wait_for_ticks "$dir/out.log" 3
check "$name: told once" test "$(grep -cF "$problem" "$dir/out.log")" -eq 1
check "$name: the other events still count" title1_now 补考
import -window root "$work/calendar.png"
[ -n "${KEEP_SHOTS:-}" ] && cp "$work/calendar.png" "$dir/out.log" "$KEEP_SHOTS/"
stop_pid "$board_pid"
board_pid=""

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
