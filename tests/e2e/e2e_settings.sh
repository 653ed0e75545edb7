#!/usr/bin/env bash
# End to end: the command line, a first run seeded from the system default, and
# a board in a root-owned folder run by a normal user that saves, closes and
# comes back with what it saved.
# Usage: e2e_settings.sh <path of the built orvane>
set -uo pipefail
exe=${1:?path of the orvane executable}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool xwininfo xdpyinfo import identify

# 1. The command line, without a display: nothing here may need one.
# arguments | status | stream | text it holds | lines on stderr at most
cases=(
  "--help|0|out|--config <file>|0"
  "--version|0|out|orvane [0-9]|0"
  "-h|0|out|Usage: orvane|0"
  "--bogus|2|err|Unknown option 'bogus'|99"
  "--config|2|err|Missing value after '--config'|99"
  "stray|2|err|Usage: orvane|99"
  "--config /|2|err|--config names a folder|99"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args status stream text maxerr <<<"$row"
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" $args >"$work/out" 2>"$work/err"
  rc=$?
  check "'$args' exits $status" test "$rc" -eq "$status"
  check "'$args' prints '$text'" grep -q -- "$text" "$work/$stream"
  check "'$args' stderr within $maxerr lines" test "$(wc -l <"$work/err")" -le "$maxerr"
done
# No display at all, and a display nobody serves: one line, status 1.
for display in "" ":$((200 + RANDOM % 300))"; do
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$exe" >"$work/out" 2>"$work/err"
  rc=$?
  check "DISPLAY='$display': status 1" test "$rc" -eq 1
  check "DISPLAY='$display': one line" test "$(wc -l <"$work/err")" -eq 1
  check "DISPLAY='$display': says so" grep -q "display" "$work/err"
  cat "$work/err"
done

# The size the exam preset was made for: places on the screen are its own numbers.
xvfb_start 1920x1080 || exit 1

# The program as a package lays it out, in folders only root may write to; the
# system default is the exam preset alone, its picture with the presets.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/orvane" "$work/etc/xdg/orvane"
cp "$exe" "$prefix/bin/orvane"
cp -r "$src/presets" "$prefix/share/orvane/presets"
cp "$src/presets/exam/Orvane.ini" "$work/etc/xdg/orvane/Orvane.ini"
chmod -R go-w "$prefix"
user_home="$work/user"
mkdir -p "$user_home/run"
chmod 700 "$user_home/run"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$user_home" 2>/dev/null && chmod 755 "$work" && run_as=(su nobody -s /bin/sh -c)
fi
[ ${#run_as[@]} -gt 0 ] || echo "   not root: running as $(id -un), not as an unprivileged user"
conf="$user_home/.config/orvane"

start_user_board() {
  local cmd="cd / && exec env HOME='$user_home' XDG_CONFIG_HOME= XDG_CONFIG_DIRS='$work/etc/xdg' \
XDG_DATA_DIRS='$work/usr/share' XDG_RUNTIME_DIR='$user_home/run' DISPLAY='$DISPLAY' \
QT_LOGGING_RULES='$tick_rules' '$prefix/bin/orvane'"
  board_log=$work/board.log
  if [ ${#run_as[@]} -gt 0 ]; then
    "${run_as[@]}" "$cmd" >"$work/board.log" 2>&1 &
  else
    sh -c "$cmd" >"$work/board.log" 2>&1 &
  fi
  app_pid=$!
  wid=$(timeout "$e2e_wait" xdotool search --sync --onlyvisible --class orvane 2>/dev/null | head -n 1)
  [ -n "$wid" ] || { fail "no window of the board"; cat "$work/board.log"; return 1; }
  wait_for_ticks 3 # drawn, the picture too
}

menu_pick() { menu_pick_at 900 150 "$1"; } # right-click the board, go down n items, choose
ended() { ! kill -0 "$app_pid" 2>/dev/null; }

ini_has() { iconv -f GBK -t UTF-8 "$conf/Orvane.ini" | tr -d '\r' | grep -qx "$1=$2"; }

if start_user_board; then
  import -window root "$work/first.png"
  check "first run shows the picture" test "$(identify -format %k "$work/first.png")" -gt 2000
  check "seeded the user's file" ini_has Caption2 "距离高考还有"
  check "with its own copy of the picture" ini_has backjpg "$conf/exam.jpg"
  check "the picture copied" test -s "$conf/exam.jpg"
  check "nothing beside the program" test ! -e "$prefix/bin/Orvane.ini"

  # Adjust mode on, the date 10 pixels to the right, then close from the menu.
  menu_pick 3
  xdotool mousemove 150 440 click 1
  wait_for_ticks 1 # the date selected
  for _ in 1 2 3 4 5; do xdotool key ctrl+Right; done
  wait_for_ticks 1
  menu_pick 1
  check "closed by its menu" eventually ended
  check "the layout saved" ini_has NYRLeft 110
  [ ${#run_as[@]} -gt 0 ] &&
    check "the file is the user's" test "$(stat -c %U "$conf/Orvane.ini")" = nobody
  grep -q "Unable to write" "$work/board.log" && fail "a write failed"
  app_pid=""
fi

if start_user_board; then
  import -window root "$work/again.png"
  check "restarted with the picture" test "$(identify -format %k "$work/again.png")" -gt 2000
  check "the layout kept" ini_has NYRLeft 110
  stop_pid "$app_pid"
  app_pid=""
fi

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
  mkdir -p "$E2E_KEEP_SHOTS" && cp "$work"/*.png "$E2E_KEEP_SHOTS"/
fi
[ "$failures" -eq 0 ] && echo "e2e: all checks passed"
exit $((failures > 0))
