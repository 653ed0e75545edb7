#!/usr/bin/env bash
# End to end: the real program run by faketime a few seconds before each change
# of the clocks of a POSIX time-zone rule. The tick readout (a Qt logging
# category) must show the countdown going down by exactly one a second while
# the wall clock jumps forward in spring and back in autumn.
# Usage: e2e_time.sh <path of the built orvane>   (KEEP_SHOTS=DIR keeps screenshots and logs)
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool faketime import

# The board runs as faketime's child; end it too if the script stops early.
board_pid=""
trap 'stop_pid "$board_pid"; cleanup' EXIT

xvfb_start 1024x768 || exit 1

# Standard time is UTC, daylight time an hour ahead; both changes at 1:00:05.
export TZ="AAA+0BBB,M3.2.0/1:00:05,M11.1.0/1:00:05"

# Seconds of the fake clock between the board's start and the change: room to
# start on a busy machine.
lead=20
# The fake instant (ms) of the board's last tick.
last_instant() { sed -n 's/^orvane.tick: tick \([0-9]*\) .*/\1/p' "$1" | tail -n 1; }
ticked_past() { local t; t=$(last_instant "$1"); [ "${t:-0}" -ge "$2" ]; }

# run_across NAME CHANGE_UTC FROM TO: starts the board shortly before the
# change, lets it tick until 8 s after, and checks its readout; FROM and TO
# are the local hours shown before and after the change.
run_across() {
  local name=$1 change from=$3 to=$4 dir="$work/$1" offset lines
  change=$(date -u -d "$2" +%s)
  mkdir -p "$dir"
  cp "$exe" "$dir/orvane"
  printf '%s\r\n' '[SYSTEM]' 'ShowMode=0' 'Width=800' 'Height=611' 'Left=20' 'Top=20' \
    'color_back=8388608' 'cbb_diff=4' 'ShowClock=0' >"$dir/Orvane.ini"
  offset=$((change - lead - $(date +%s)))
  # A sanitizer build must let faketime's library come before its own.
  (cd "$dir" && FAKETIME_DONT_FAKE_MONOTONIC=1 QT_LOGGING_RULES="orvane.tick.debug=true" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      exec faketime -f "+${offset}" ./orvane) >"$dir/out.log" 2>&1 &
  app_pid=$!
  # faketime runs the board as its child, so the window carries the child's id.
  if [ -z "$(timeout "$e2e_wait" xdotool search --sync --onlyvisible --class orvane 2>/dev/null)" ]; then
    fail "$name: no window of the board"
    cat "$dir/out.log"
    return
  fi
  board_pid=$(pgrep -P "$app_pid" | head -n 1)
  wait_until -t $((lead + e2e_wait)) ticked_past "$dir/out.log" $(((change + 8) * 1000))
  import -window root "$work/$name.png"
  [ -n "${KEEP_SHOTS:-}" ] && cp "$work/$name.png" "$dir/out.log" "$KEEP_SHOTS/"
  stop_pid "$board_pid"
  stop_pid "$app_pid"
  board_pid=""
  app_pid=""
  sed -n 's/^orvane.tick: tick /tick /p' "$dir/out.log" >"$dir/ticks"
  lines=$(wc -l <"$dir/ticks")
  echo "   $name: $lines ticks, $(head -n 1 "$dir/ticks" | cut -d' ' -f3) to $(tail -n 1 "$dir/ticks" | cut -d' ' -f3)"
  check "$name: ticked through the change" test "$lines" -ge 8
  check "$name: the wall clock went from $from to $to" \
    grep -q " $to:" <(grep -A100 " $from:" "$dir/ticks")
  # The remaining seconds plus the instant's seconds stay the same on every tick.
  check "$name: down by one each second" awk '
    BEGIN { split("86400 3600 60 1", unit, " ") }
    { n = split($4, p, ":"); s = 0
      for (i = 1; i <= n; i++) s += p[i] * unit[4 - n + i]
      sum = s + int($2 / 1000)
      if (NR > 1 && sum != first) { print "   " $0 ": " sum " != " first; bad = 1 }
      if (NR == 1) first = sum }
    END { exit bad }' "$dir/ticks"
}

run_across spring "2027-03-14 01:00:05" 01 02
run_across autumn "2027-11-07 00:00:05" 01 00

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
