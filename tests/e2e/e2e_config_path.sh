#!/usr/bin/env bash
# End to end: the board reads and saves the settings file that --config names,
# byte for byte (a backslash in a folder's name, a folder named in GBK, a
# folder that does not exist yet), and shows at once on a session bus that
# does not answer. Without a window manager and under openbox.
# Usage: e2e_config_path.sh <path of the built orvane> [folder for screenshots]
set -uo pipefail
exe=${1:?path of the orvane executable}
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool xwininfo xdpyinfo import dbus-daemon
bus_pid=""
live_pid=""
trap 'kill -CONT "$bus_pid" 2>/dev/null; stop_pid "$bus_pid"; stop_pid "$live_pid"; cleanup' EXIT

settings() { # left top width height
  printf '[SYSTEM]\r\nShowMode=0\r\nLeft=%s\r\nTop=%s\r\nWidth=%s\r\nHeight=%s\r\nShowClock=0\r\n' "$@"
}
# Adjust mode on and off through the menu: leaving it saves the layout.
save_layout() {
  local i
  for i in 1 2; do
    at
    menu_pick_at $((x + 40)) $((y + h - 20)) 3
  done
}
has_key() { # file key
  grep -q "^$2=" "$1" 2>/dev/null && return 0
  [ -n "${last_try:-}" ] && echo "   $1 has no $2"
  return 1
}

# A session bus whose daemon is stopped: it takes connections and never answers.
read -r bus_address bus_pid < <(dbus-daemon --session --fork --nopidfile --print-address=1 \
  --print-pid=1 | paste -s -d ' ')
kill -STOP "$bus_pid"
read -r live_address live_pid < <(dbus-daemon --session --fork --nopidfile --print-address=1 \
  --print-pid=1 | paste -s -d ' ')

xvfb_start 1024x768 || exit 1
for wm in none openbox; do
  if [ "$wm" = openbox ]; then
    wm_start || { fail "openbox did not start"; break; }
  fi
  dir="$work/$wm"
  mkdir -p "$dir"
  # A backslash is part of a folder's name on this system; a GBK name is bytes.
  n=0
  for folder in 'a\b' $'\xb0\xe5\xbc\xb6'; do
    n=$((n + 1))
    mkdir -p "$dir/$folder"
    settings $((100 + n)) 50 300 200 >"$dir/$folder/Orvane.ini"
    if board_start "$dir/board.log" 1 "$exe" --config "$dir/$folder/Orvane.ini"; then
      check "$wm: folder $n: the board reads the file named" eventually is_rect "$wid" "$((100 + n)) 50 300 200"
      save_layout
      check "$wm: folder $n: the board saves into the file named" \
        eventually has_key "$dir/$folder/Orvane.ini" Title1Top
      board_stop
    fi
  done
  check "$wm: no folder a/b was made" test ! -e "$dir/a/b"
  check "$wm: nothing else was made" test "$(find "$dir" -name Orvane.ini | wc -l)" -eq 2

  # A folder that does not exist yet is made by the first save.
  new="$dir/new/boards/Orvane.ini"
  if board_start "$dir/board.log" 1 "$exe" --config "$new"; then
    check "$wm: nothing made at start" test ! -e "$dir/new"
    save_layout
    check "$wm: the first save makes the folder and the file" eventually has_key "$new" Title1Top
    wait_for_ticks 2 # an error box would be up by now
    check "$wm: the save reports no error" test "$(xdotool search --onlyvisible --pid "$app_pid" | wc -l)" -eq 1
    board_stop
  fi

  # Another user's board (1001, a member of group 2000) saves a file of
  # 1002:2000, mode 0664: the group and mode stay, so its owner keeps it. In a
  # folder that user may write but not read (0333), the save takes a lock all
  # the same. Root passes every permission check, so only root can act as them.
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid=1001 --regid=1001 --groups=2000 env XDG_RUNTIME_DIR="$dir/run1001")
    mkdir -p "$dir/run1001" "$dir/shared" "$dir/drop"
    chown 1001:1001 "$dir/run1001" && chmod 700 "$dir/run1001"
    chmod 755 "$work" "$dir"
    chmod 777 "$dir/shared"
    settings 80 90 300 200 >"$dir/shared/Orvane.ini"
    chown 1002:2000 "$dir/shared/Orvane.ini" && chmod 664 "$dir/shared/Orvane.ini"
    if board_start "$dir/user.log" 1 "${as_user[@]}" "$exe" --config "$dir/shared/Orvane.ini"; then
      save_layout
      check "$wm: a group member saves the shared file" eventually has_key "$dir/shared/Orvane.ini" Title1Top
      check "$wm: the shared file keeps its group and mode" \
        test "$(stat -c '%g %a' "$dir/shared/Orvane.ini")" = "2000 664"
      board_stop
    fi
    settings 80 90 300 200 >"$dir/drop/Orvane.ini"
    chown -R 1001:1001 "$dir/drop" && chmod 333 "$dir/drop"
    if board_start "$dir/user.log" 1 "${as_user[@]}" "$exe" --config "$dir/drop/Orvane.ini"; then
      save_layout
      check "$wm: the board saves into a write-only folder" eventually has_key "$dir/drop/Orvane.ini" Title1Top
      check "$wm: under a lock of its own" test -e "$dir/drop/.orvane-lock"
      board_stop
    fi
    chmod 755 "$dir/drop"
  fi

  # The stopped bus: the board shows all the same, and says why it goes on without it.
  settings 60 70 320 240 >"$dir/bus.ini"
  if DBUS_SESSION_BUS_ADDRESS=$bus_address board_start "$dir/bus.log" 1 \
    "$exe" --config "$dir/bus.ini"; then
    check "$wm: on a silent bus the board shows where the file puts it" \
      eventually is_rect "$wid" "60 70 320 240"
    check "$wm: the board says it goes on without the bus" grep -q 'does not answer' "$dir/bus.log"
    [ -n "$shots" ] && import -window root "$shots/silent-bus-$wm.png"
    board_stop
  fi
  # A bus that answers is left to Qt (accessibility, the notice) as it is.
  if DBUS_SESSION_BUS_ADDRESS=$live_address board_start "$dir/live.log" 1 \
    "$exe" --config "$dir/bus.ini"; then
    check "$wm: on a live bus the board shows" eventually is_rect "$wid" "60 70 320 240"
    check "$wm: and keeps the bus" bash -c "! grep -q 'does not answer' '$dir/live.log'"
    board_stop
  fi
done

[ "$failures" -eq 0 ] && echo "PASS" || { echo "FAILED: $failures"; exit 1; }
