#!/usr/bin/env bash
# End to end: the desktop notice at the target. Boards run under Xvfb on a
# session bus of their own with the stand-in notification service, which logs
# each Notify as one JSON line. Checked: one notice per target with the fields
# a user sees; none with the notice off or after a restart past the target; the
# difference label flashing for ten seconds; with no service or no bus at all,
# one line on stderr and the board going on without an error box.
# Usage: e2e_notice.sh <path of the built orvane> <path of fakenotifications>
#        (E2E_KEEP_SHOTS=DIR keeps the screenshots)
set -uo pipefail
exe=$(realpath "${1:?path of the orvane executable}")
fake=$(realpath "${2:?path of the fakenotifications helper}")
here=$(cd "$(dirname "$0")" && pwd)

# Everything below runs on the private bus, which ends with the script.
if [ -z "${ORVANE_NOTICE_BUS:-}" ]; then
  ORVANE_NOTICE_BUS=1 exec "$here/../tools/on-private-bus.sh" "$0" "$@"
fi
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xwininfo import convert iconv md5sum dbus-send

boards=()      # every board started, stopped on exit
declare -A pid # the board of each name
declare -A wid # and its window
fake_pid=""
trap 'for p in "${boards[@]}" "$fake_pid"; do stop_pid "$p"; done; cleanup' EXIT

log="$work/notify.log"
app_name="Orvane计时牌"
app_id="io.github.orvane.Orvane"
caption="距离高考还有"

xvfb_start 1280x800 || exit 1

# write_board FILE TARGET CAPTION LEFT TOP [DESKTOP-LINE...]: a settings file as
# the board keeps it, GBK with CRLF; the lines given go to [Desktop]. No clock,
# the count in days (inside the board) and the year for the time: nothing on
# the board changes by itself, so a change between screenshots is the flash.
write_board() {
  local file=$1 target=$2 title=$3 left=$4 top=$5
  shift 5
  {
    printf '%s\r\n' '[SYSTEM]' "DateTime=$target" 'ShowMode=0' 'Width=640' 'Height=360' \
      "Left=$left" "Top=$top" "Caption1=$title" 'ShowClock=0' 'cbb_diff=8' 'DiffTop=100' \
      'DiffLeft=250' 'cbb_sfm=yyyy'
    [ $# -gt 0 ] && printf '%s\r\n' '[Desktop]' "$@"
  } | iconv -f UTF-8 -t GBK >"$file"
}

# start_board NAME [ENV...]: runs the board on $work/NAME.ini with stderr to
# $work/NAME.err, where it logs its ticks as well.
start_board() {
  local name=$1
  shift
  env QT_LOGGING_RULES="$tick_rules" "$@" "$exe" --config "$work/$name.ini" \
    >"$work/$name.out" 2>"$work/$name.err" &
  pid[$name]=$!
  boards+=($!)
}

# wait_windows NAME...: waits for a window of each board.
wait_windows() {
  local name
  for name in "$@"; do
    wid[$name]=$(wait_for_window "${pid[$name]}" "$e2e_wait")
    [ -n "${wid[$name]}" ] || fail "$name: no window of the board"
  done
}
# NAME: what the board said on stderr besides its ticks.
said() { grep -Ev '^orvane\.(tick|menu): ' "$work/$1.err"; }
# NAME: how many visible windows the board has.
windows_of() { xdotool search --onlyvisible --pid "${pid[$1]}" 2>/dev/null | wc -l; }
alive() { kill -0 "${pid[$1]}" 2>/dev/null; }
mapped() { [ -n "$1" ] && xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }
lines_at_least() { [ "$(lines "$1")" -ge "$2" ]; }
at_time() { date -d "@$1" '+%Y-%m-%d %H:%M:%S'; }
# Seconds from now to a target far enough ahead that the boards are up before
# it, however busy the machine.
lead=20

start_fake() {
  : >>"$log"
  "$fake" "$log" >"$work/fake.out" 2>"$work/fake.err" &
  fake_pid=$!
  wait_until grep -qx ready "$work/fake.out" 2>/dev/null && return 0
  fail "the stand-in notification service did not start"
  cat "$work/fake.err"
  return 1
}

service_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
    grep -q 'boolean true'
}
service_gone() { ! service_on_bus; }

# hash_of SHOT X Y: the pixels of the 640x360 board at X,Y in a root screenshot.
hash_of() {
  convert "$1" -crop "640x360+$2+$3" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# shots_over_ticks PREFIX N BOARD: root screenshots one after another until the
# board has ticked N times; prints how many.
shots_over_ticks() {
  local i=0 until
  until=$(($(ticks_in "$work/$3.err") + $2))
  until ticked_to "$work/$3.err" "$until"; do
    i=$((i + 1))
    import -window root "$work/$1-$i.png"
  done
  echo "$i"
}

distinct() { # PREFIX N X Y: how many different pictures of that board the shots hold
  local i
  for i in $(seq 1 "$2"); do hash_of "$work/$1-$i.png" "$3" "$4"; done | sort -u | wc -l
}

expected_line() { # SUMMARY TARGET: the Notify the board sends, as the service logs it
  printf '{"actions":[],"app_icon":"%s","app_name":"%s","body":"已到达目标时间：%s",' \
    "$app_id" "$app_name" "$2"
  printf '"expire_timeout":-1,"hints":{"desktop-entry":"%s","sound-name":"alarm-clock-elapsed"},' \
    "$app_id"
  printf '"replaces_id":0,"summary":"%s"}\n' "$1"
}

# 1. Four boards, one target ahead: the notice with a flash, the notice
# without a caption, the notice off, and no [Desktop] section.
start_fake || exit 1
target_s=$(($(date +%s) + lead))
target=$(at_time "$target_s")
write_board "$work/flash.ini" "$target" "$caption" 0 0 'Notice=1' 'NoticeFlash=1'
write_board "$work/plain.ini" "$target" "" 640 0 'Notice=1'
write_board "$work/off.ini" "$target" "off" 0 400 'Notice=0'
write_board "$work/none.ini" "$target" "none" 640 400
for name in flash plain off none; do start_board "$name"; done
wait_windows flash plain off none
for name in flash plain off none; do wait_for_ticks "$work/$name.err" 2; done # drawn
import -window root "$work/before.png"
up=$(date +%s)
echo "   boards up and drawn $((target_s - up)) s before the target $target"
check "the boards were drawn before the target" test "$up" -lt "$target_s"

# shots_until_two PREFIX N BOARD X Y: root screenshots until the board at X,Y
# showed two different pictures in at least six shots (enough for a board that
# should not flash to show it does), or BOARD ticked N times; prints how many. A
# random pause between shots keeps them from falling in step with the flash: a
# slow `import` of exactly two half-periods would catch one phase every time.
shots_until_two() {
  local i=0 until
  until=$(($(ticks_in "$work/$3.err") + $2))
  until ticked_to "$work/$3.err" "$until"; do
    i=$((i + 1))
    import -window root "$work/$1-$i.png"
    [ "$i" -ge 6 ] && [ "$(distinct "$1" "$i" "$4" "$5")" -ge 2 ] && break
    sleep "$(printf '0.%03d' $((RANDOM % 250)))"
  done
  echo "$i"
}

# The flash starts with the notices and lasts 10 s; shots over most of it hold
# both phases.
check "the notices arrive" wait_until -t $((lead + e2e_wait)) lines_at_least "$log" 2
n=$(shots_until_two flashing 7 flash 0 0)
echo "   $n screenshots while flashing"
check "the label flashes after the target" test "$(distinct flashing "$n" 0 0)" -ge 2
check "no flash without NoticeFlash" test "$(distinct flashing "$n" 640 0)" -eq 1
check "no flash without [Desktop]" test "$(distinct flashing "$n" 640 400)" -eq 1

# Over: shots over two ticks, all as before the target.
before_hash=$(hash_of "$work/before.png" 0 0)
steady_as_before() {
  local n i
  n=$(shots_over_ticks after 2 flash)
  for i in $(seq 1 "$n"); do
    [ "$(hash_of "$work/after-$i.png" 0 0)" = "$before_hash" ] || return 1
  done
}
check "the flash has ended, the board as before the target" \
  wait_until -t $((2 * e2e_wait)) steady_as_before

echo "   notices logged:"
sed 's/^/     /' "$log" 2>/dev/null
check "two notices, one per board with the notice on" test "$(lines "$log")" -eq 2
check "the notice with the caption as its summary" \
  grep -qFx "$(expected_line "$caption" "$target")" "$log"
check "without a caption, the program's name as its summary" \
  grep -qFx "$(expected_line "$app_name" "$target")" "$log"
check "nothing from the board with the notice off" test -z "$(grep -F '"summary":"off"' "$log")"
check "nothing from the board without [Desktop]" test -z "$(grep -F '"summary":"none"' "$log")"
for name in flash plain off none; do
  check "$name: still running" alive "$name"
  check "$name: nothing on stderr but its ticks" test -z "$(said "$name")"
done

# 2. A restart past the target sends nothing, ticks after its start.
stop_pid "${pid[flash]}"
logged=$(lines "$log")
start_board flash
wait_windows flash
wait_for_ticks "$work/flash.err" 3
check "no notice from a restart past the target" test "$(lines "$log")" -eq "$logged"
for p in "${boards[@]}"; do stop_pid "$p"; done
boards=()

# 3. Under a window manager, no notification service and then no bus at all:
# the board goes on, one line on stderr, no error box.
stop_pid "$fake_pid"
fake_pid=""
check "the service has left the bus" wait_until service_gone
wm_start || exit 1
target_s=$(($(date +%s) + lead))
target=$(at_time "$target_s")
write_board "$work/noservice.ini" "$target" "$caption" 0 0 'Notice=1'
write_board "$work/nobus.ini" "$target" "$caption" 640 400 'Notice=1'
start_board noservice
start_board nobus DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
wait_windows noservice nobus
reported() { said "$1" | grep -q notification; }
for name in noservice nobus; do
  check "$name: reports the notification it could not send" \
    wait_until -t $((lead + e2e_wait)) reported "$name"
  wait_for_ticks "$work/$name.err" 2 # went on past it
done
import -window root "$work/unserved.png"
for name in noservice nobus; do
  echo "   $name stderr:"
  said "$name" | sed 's/^/     /'
  check "$name: still running" alive "$name"
  check "$name: its window still mapped" mapped "${wid[$name]}"
  check "$name: one window, no error box" test "$(windows_of "$name")" -eq 1
  check "$name: one line on stderr" test "$(said "$name" | wc -l)" -eq 1
  check "$name: the program's, about the notification" \
    grep -q '^orvane: .*notification' <(said "$name")
done

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
  mkdir -p "$E2E_KEEP_SHOTS" && cp "$work"/before.png "$work"/flashing-*.png "$work"/after-1.png \
    "$work"/unserved.png "$E2E_KEEP_SHOTS"/ 2>/dev/null
fi
[ "$failures" -eq 0 ] && echo "e2e: all checks passed"
exit $((failures > 0))
