#!/usr/bin/env bash
# End to end: orvane --print run by faketime without a display, under the C
# and a Chinese locale. It must write the titles and the count in UTF-8, one a
# line, leave the settings file as it was and create no user settings file;
# and the board started on the same file at the same instant must count the
# same text.
# Usage: e2e_print.sh <path of the built orvane>
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb faketime iconv

board_pid=""
trap 'stop_pid "$board_pid"; cleanup' EXIT

export TZ=UTC0
# A frozen clock: every run sees the same instant. Timers run on the real one.
instant="2027-06-01 08:00:00"
export FAKETIME_DONT_FAKE_MONOTONIC=1
# A sanitizer build must let faketime's library come before its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# write_settings FILE CBB_DIFF: the settings as the board keeps them, GBK with
# CRLF. The target's seconds keep the minutes clear of a rounding edge.
write_settings() {
  printf '%s\r\n' '[SYSTEM]' 'Caption1=高考' 'Caption2=距高考还有 Countdown' \
    'DateTime=2027-06-07 09:01:30' "cbb_diff=$2" 'cbb_sfm=yyyy' 'ShowMode=0' 'Width=640' \
    'Height=360' 'ShowClock=0' | iconv -f UTF-8 -t GBK >"$1"
}

# print_at LANG ARGS...: orvane --print at the frozen instant, no display.
print_at() {
  local lang=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL LANG="$lang" \
    faketime -f "$instant" "$exe" --print "$@"
}

user_file="$XDG_CONFIG_HOME/orvane/Orvane.ini"
no_user_file() { [ ! -e "$XDG_CONFIG_HOME/orvane" ]; }

ini="$work/board/Orvane.ini"
mkdir -p "$work/board"
write_settings "$ini" 1
touch -d '2026-01-02 03:04:05.123456789' "$ini"
before=$(file_stamp "$ini")
for lang in C zh_CN.UTF-8; do
  name="--config, LANG=$lang"
  print_at "$lang" --config "$ini" >"$work/out" 2>"$work/err"
  check "$name: exit status 0" test $? -eq 0
  check "$name: the three lines, byte for byte" cmp -s "$work/out" \
    <(printf '高考\n距高考还有 Countdown\n6天01时01分\n')
  check "$name: nothing on standard error" test ! -s "$work/err"
  check "$name: the settings file untouched" test "$(file_stamp "$ini")" = "$before"
  check "$name: no user settings file" no_user_file
done
[ -s "$work/err" ] && cat "$work/err"
od -c "$work/out" | head -n 5

# Without --config on a first run the board would start from the system
# default; --print reads it where it is and copies nothing.
mkdir -p "$XDG_CONFIG_DIRS/orvane"
write_settings "$XDG_CONFIG_DIRS/orvane/Orvane.ini" 8
print_at C >"$work/out" 2>"$work/err"
check "first run: exit status 0" test $? -eq 0
check "first run: the system default's texts" cmp -s "$work/out" \
  <(printf '高考\n距高考还有 Countdown\n6天\n')
check "first run: no user settings file" no_user_file
test -e "$user_file" && echo "   $user_file was created"

# The board on the same file at the same frozen instant counts the same text.
xvfb_start 1024x768 || exit 1
mkdir -p "$work/shown"
write_settings "$work/shown/Orvane.ini" 0
print_at C --config "$work/shown/Orvane.ini" >"$work/printed"
(QT_LOGGING_RULES="orvane.tick.debug=true" exec faketime -f "$instant" "$exe" \
  --config "$work/shown/Orvane.ini") >"$work/board.log" 2>&1 &
app_pid=$!
wait_until ticked_to "$work/board.log" 2
board_pid=$(pgrep -P "$app_pid" | head -n 1)
shown=$(sed -n 's/^orvane.tick: tick [0-9]* [^ ]* //p' "$work/board.log" | tail -n 1)
echo "   printed: $(sed -n 3p "$work/printed"), the board: $shown"
check "the board shows the printed count" test "$shown" = "$(sed -n 3p "$work/printed")"
check "the printed count is the one expected" grep -qx '6天01时01分3[01]秒' <(sed -n 3p "$work/printed")

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
