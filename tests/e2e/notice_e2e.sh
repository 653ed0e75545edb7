#!/usr/bin/env bash
# End to end: the desktop notice at the target. Boards run under Xvfb on a
# session bus of their own with the stand-in notification service, which logs
# each Notify as one JSON line. Checked: one notice per target with the fields
# a user sees; none with the notice off or after a restart past the target; the
# difference label flashing for ten seconds; with no service or no bus at all,
# one line on stderr and the board going on without an error box.
# Usage: notice_e2e.sh <path of the built orvane> <path of fakenotifications>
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
# $work/NAME.err.
start_board() {
  local name=$1
  shift
  env "$@" "$exe" --config "$work/$name.ini" >"$work/$name.out" 2>"$work/$name.err" &
  pid[$name]=$!
  boards+=($!)
}

# wait_windows NAME...: waits up to 30 s in all for a window of each board.
wait_windows() {
  local name deadline=$(($(date +%s) + 30))
  for name in "$@"; do
    wid[$name]=""
    while [ -z "${wid[$name]}" ] && [ "$(date +%s)" -lt "$deadline" ]; do
      wid[$name]=$(xdotool search --onlyvisible --pid "${pid[$name]}" 2>/dev/null | head -n 1)
      [ -n "${wid[$name]}" ] || sleep 0.2
    done
    [ -n "${wid[$name]}" ] || fail "$name: no window of the board"
  done
}
# NAME: how many visible windows the board has.
windows_of() { xdotool search --onlyvisible --pid "${pid[$1]}" 2>/dev/null | wc -l; }
alive() { kill -0 "${pid[$1]}" 2>/dev/null; }
mapped() { [ -n "$1" ] && xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }
at_time() { date -d "@$1" '+%Y-%m-%d %H:%M:%S'; }
wait_until() { # EPOCH-SECONDS
  local left
  left=$(($1 - $(date +%s)))
  [ "$left" -gt 0 ] && sleep "$left"
  return 0
}

start_fake() {
  : >>"$log"
  "$fake" "$log" >"$work/fake.out" 2>"$work/fake.err" &
  fake_pid=$!
  for _ in $(seq 1 100); do
    grep -qx ready "$work/fake.out" 2>/dev/null && return 0
    sleep 0.1
  done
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

# shots PREFIX N: N root screenshots a fifth of a second apart.
shots() {
  local i
  for i in $(seq 1 "$2"); do
    import -window root "$work/$1-$i.png"
    sleep 0.2
  done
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

# 1. Four boards, one target a few seconds ahead: the notice with a flash, the
# notice without a caption, the notice off, and no [Desktop] section.
start_fake || exit 1
target_s=$(($(date +%s) + 8))
target=$(at_time "$target_s")
write_board "$work/flash.ini" "$target" "$caption" 0 0 'Notice=1' 'NoticeFlash=1'
write_board "$work/plain.ini" "$target" "" 640 0 'Notice=1'
write_board "$work/off.ini" "$target" "off" 0 400 'Notice=0'
write_board "$work/none.ini" "$target" "none" 640 400
for name in flash plain off none; do start_board "$name"; done
wait_windows flash plain off none
up=$(date +%s)
echo "   boards up $((target_s - up)) s before the target $target"
check "the boards came up before the target" test "$up" -lt $((target_s - 2))

wait_until $((target_s - 2))
import -window root "$work/before.png"
for _ in $(seq 1 50); do # the two notices, up to 10 s after the target
  [ "$(lines "$log")" -ge 2 ] && break
  [ "$(date +%s)" -gt $((target_s + 10)) ] && break
  sleep 0.2
done
shots flashing 8
wait_until $((target_s + 14))
shots after 4
sleep 1

echo "   notices logged:"
sed 's/^/     /' "$log" 2>/dev/null
check "two notices, one per board with the notice on" test "$(lines "$log")" -eq 2
check "the notice with the caption as its summary" \
  grep -qFx "$(expected_line "$caption" "$target")" "$log"
check "without a caption, the program's name as its summary" \
  grep -qFx "$(expected_line "$app_name" "$target")" "$log"
check "nothing from the board with the notice off" test -z "$(grep -F '"summary":"off"' "$log")"
check "nothing from the board without [Desktop]" test -z "$(grep -F '"summary":"none"' "$log")"
check "the label flashes after the target" test "$(distinct flashing 8 0 0)" -ge 2
check "the flash has ended" test "$(distinct after 4 0 0)" -eq 1
check "and the board is as before the target" \
  test "$(hash_of "$work/after-1.png" 0 0)" = "$(hash_of "$work/before.png" 0 0)"
check "no flash without NoticeFlash" test "$(distinct flashing 8 640 0)" -eq 1
check "no flash without [Desktop]" test "$(distinct flashing 8 640 400)" -eq 1
for name in flash plain off none; do
  check "$name: still running" alive "$name"
  check "$name: nothing on stderr" test ! -s "$work/$name.err"
done

# 2. A restart past the target sends nothing.
stop_pid "${pid[flash]}"
logged=$(lines "$log")
start_board flash
wait_windows flash
sleep 3
check "no notice from a restart past the target" test "$(lines "$log")" -eq "$logged"
for p in "${boards[@]}"; do stop_pid "$p"; done
boards=()

# 3. Under a window manager, no notification service and then no bus at all:
# the board goes on, one line on stderr, no error box.
stop_pid "$fake_pid"
fake_pid=""
for _ in $(seq 1 50); do service_on_bus || break; sleep 0.1; done
check "the service has left the bus" service_gone
wm_start || exit 1
target_s=$(($(date +%s) + 5))
target=$(at_time "$target_s")
write_board "$work/noservice.ini" "$target" "$caption" 0 0 'Notice=1'
write_board "$work/nobus.ini" "$target" "$caption" 640 400 'Notice=1'
start_board noservice
start_board nobus DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
wait_windows noservice nobus
for _ in $(seq 1 75); do # up to 10 s after the target
  grep -q notification "$work/noservice.err" && grep -q notification "$work/nobus.err" && break
  [ "$(date +%s)" -gt $((target_s + 10)) ] && break
  sleep 0.2
done
sleep 1.5
import -window root "$work/unserved.png"
for name in noservice nobus; do
  echo "   $name stderr:"
  sed 's/^/     /' "$work/$name.err"
  check "$name: still running" alive "$name"
  check "$name: its window still mapped" mapped "${wid[$name]}"
  check "$name: one window, no error box" test "$(windows_of "$name")" -eq 1
  check "$name: one line on stderr" test "$(lines "$work/$name.err")" -eq 1
  check "$name: the program's, about the notification" \
    grep -q '^orvane: .*notification' "$work/$name.err"
done

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
  mkdir -p "$E2E_KEEP_SHOTS" && cp "$work"/before.png "$work"/flashing-*.png "$work"/after-1.png \
    "$work"/unserved.png "$E2E_KEEP_SHOTS"/ 2>/dev/null
fi
[ "$failures" -eq 0 ] && echo "e2e: all checks passed"
exit $((failures > 0))
