#!/usr/bin/env bash
# End to end: the board in Wayland sessions. Under headless sway with XWayland,
# run by an unprivileged user (sway refuses root) with Qt's wayland platform
# installed: the board picks X11 by itself and shows at its stored size; with
# the wayland platform forced, a layout save leaves the stored place alone.
# Under weston with XWayland on Xvfb (xdotool gives it input): an adjust-mode
# drag moves the board, and the file holds where it really is. And on the bare
# Xvfb: a stored place beyond X11's 16 bits is held to them.
# Usage: e2e_wayland.sh <orvane> <wayland_board> [folder to keep the screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
probe=${2:?path of the wayland_board helper}
keep=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb xdotool xwininfo xprop import convert sway swaymsg weston Xwayland
# shellcheck source=wayland-session.sh
source "$here/wayland-session.sh"
trap 'wayland_stop; cleanup' EXIT
qt_plugins=$(ls -d /usr/lib/*/qt6/plugins/platforms 2>/dev/null | head -n 1)
[ -e "$qt_plugins/libqwayland-generic.so" ] || { echo "SKIP: qt6-wayland missing (scripts/install-deps)"; exit 77; }
user=nobody
[ "$(id -u)" -eq 0 ] || user=$(id -un)
[ -n "$keep" ] && mkdir -p "$keep"

ini_value() { # file key: the stored value, CR dropped
  sed -n "s/^$2=//Ip" "$1" | tr -d '\r' | head -n 1
}
write_ini() { # file left top: a board of user size 400 x 300 with nothing on it but the count
  printf '[SYSTEM]\r\nShowMode=0\r\nLeft=%s\r\nTop=%s\r\nWidth=400\r\nHeight=300\r\n' "$2" "$3" >"$1"
  printf 'ShowClock=0\r\nShowNRY=0\r\nShowWeek=0\r\nShowSFM=0\r\nDiffTop=200\r\nDiffLeft=150\r\n' >>"$1"
}
geometry_on() { # display window: "x y w h"
  DISPLAY=$1 geometry_of "$2"
}

# The folder the unprivileged user works in; the programs copied where it may read them.
chmod 755 "$work"
mkdir -p "$work/bin"
cp "$exe" "$work/bin/orvane"
cp "$probe" "$work/bin/wayland_board"
chmod 755 "$work/bin" "$work/bin/orvane" "$work/bin/wayland_board"

# 1. sway.
name=sway
sway=$work/sway
if ! sway_start "$user" "$sway"; then
  fail "sway: compositor did not start"
else
  echo "sway: WAYLAND_DISPLAY=$SWAY_WAYLAND DISPLAY=$SWAY_X11"
  board_env=(env -i PATH="$PATH" HOME="$sway/home" XDG_RUNTIME_DIR="$sway/run"
    XDG_CONFIG_HOME="$sway/home/.config" XDG_CONFIG_DIRS="$work/etc/xdg"
    WAYLAND_DISPLAY="$SWAY_WAYLAND" DISPLAY="$SWAY_X11" LANG=C.UTF-8)
  # sway's X server lets in its own user only.
  on_sway_x11() { as_user "$user" env DISPLAY="$SWAY_X11" "$@"; }
  xwayland_view() { as_user "$user" env SWAYSOCK="$SWAYSOCK" swaymsg -t get_tree | grep -q '"shell": "xwayland"'; }

  # No platform chosen: an X11 window, through XWayland, at the stored size.
  write_ini "$sway/Orvane.ini" 100 60
  chown "$user" "$sway/Orvane.ini"
  as_user "$user" sh -c 'echo $$ >"$0"; exec "$@"' "$sway/board.pid" "${board_env[@]}" \
    "$work/bin/orvane" --config "$sway/Orvane.ini" >"$sway/board.log" 2>&1 &
  wid=$(on_sway_x11 timeout 30 xdotool search --sync --onlyvisible --name 'Orvane' | head -n 1)
  check "sway: the board is an X11 window" test -n "$wid"
  if [ -n "$wid" ]; then
    read -r x y w h < <(on_sway_x11 xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF}
      /Absolute upper-left Y/{y=$NF} /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}')
    echo "   at $x,$y, $w x $h"
    check "sway: at its stored size 400 x 300" test "$w,$h" = "400,300"
    check "sway: the compositor lists it as an XWayland view" wait_until 10 xwayland_view
    check "sway: says it cannot stay on top" \
      wait_until 10 grep -q 'cannot keep the board above' "$sway/board.log"
    if [ -n "$keep" ]; then
      on_sway_x11 import -window "$wid" "$sway/board.png" && cp "$sway/board.png" "$keep/sway-xwayland.png"
    fi
  fi
  stop_pid "$(cat "$sway/board.pid")"

  # The wayland platform forced: the place is the compositor's, and the save keeps the stored one.
  write_ini "$sway/Orvane.ini" 100 60
  chown "$user" "$sway/Orvane.ini"
  as_user "$user" "${board_env[@]}" QT_QPA_PLATFORM=wayland "$work/bin/wayland_board" \
    "$sway/Orvane.ini" >"$sway/probe.log" 2>&1
  cat "$sway/probe.log"
  check "sway: the forced board ran on wayland" grep -q '^platform wayland' "$sway/probe.log"
  check "sway: the readout does not make up a place" grep -q '^readout 上:?' "$sway/probe.log"
  check "sway: adjust mode went on and off" grep -q '^adjusting 0' "$sway/probe.log"
  check "sway: the save ran (element places written)" test -n "$(ini_value "$sway/Orvane.ini" ClockTop)"
  check "sway: Left stays 100" test "$(ini_value "$sway/Orvane.ini" Left)" = 100
  check "sway: Top stays 60" test "$(ini_value "$sway/Orvane.ini" Top)" = 60
  echo "   width=$(ini_value "$sway/Orvane.ini" width) height=$(ini_value "$sway/Orvane.ini" Height)"
  wayland_stop
fi

# 2. The bare X server: X11 keeps 16 bits of a place.
name=xvfb
xvfb_start 1280x800 || exit 1
x11=$DISPLAY
write_ini "$work/far.ini" 99999 60
board_start "$work/far.log" 0 env QT_QPA_PLATFORM= "$exe" --config "$work/far.ini" || true
if [ -n "${wid:-}" ]; then
  far_right() { at; [ "$x" = 32767 ]; }
  wait_until 10 far_right
  check "Left=99999 holds the board at x 32767 (was $x)" test "$x" = 32767
  board_stop
  check "the stored Left stays 99999" test "$(ini_value "$work/far.ini" Left)" = 99999
fi

# 3. weston's XWayland, with input through the X server it shows on.
name=weston
if ! weston_start "$work/weston.log"; then
  fail "weston: compositor did not start"
else
  # Where weston shows its output on the X server: its log names the window.
  output=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
  cx=0 cy=0
  [ -n "$output" ] && read -r cx cy _ _ < <(geometry_of "$output")
  echo "weston: WAYLAND_DISPLAY=$WESTON_WAYLAND DISPLAY=$WESTON_X11, output at $cx,$cy"
  write_ini "$work/weston.ini" 100 60
  env DISPLAY="$WESTON_X11" WAYLAND_DISPLAY="$WESTON_WAYLAND" "$exe" --config "$work/weston.ini" \
    >"$work/weston-board.log" 2>&1 &
  app_pid=$!
  wid=$(DISPLAY=$WESTON_X11 timeout 30 xdotool search --sync --onlyvisible --name 'Orvane' | head -n 1)
  check "weston: the board is an X11 window" test -n "$wid"
  if [ -n "$wid" ]; then
    read -r x0 y0 w h < <(geometry_on "$WESTON_X11" "$wid")
    echo "   shown at $x0,$y0, $w x $h"
    shown() { # the board's top-left, as weston's X server has it
      read -r bx by _ _ < <(geometry_on "$WESTON_X11" "$wid")
      echo "$bx $by"
    }
    # The pointer onto a board point, entering weston's output from outside so
    # that weston hears of it; done once the board's X server has it there.
    point_at() { # bx by: a point of the board
      xdotool mousemove 1270 790
      xdotool mousemove $((cx + $1)) $((cy + $2))
      wait_until 10 pointer_on "$1" "$2"
    }
    pointer_on() { DISPLAY=$WESTON_X11 xdotool getmouselocation | grep -q "^x:$1 y:$2 "; }
    board_at_x() { local bx by; read -r bx by < <(shown); [ "$bx" -eq "$1" ]; }
    menu_open() { DISPLAY=$WESTON_X11 xdotool search --onlyvisible --class orvane | grep -vxq "$wid"; }
    # Adjust mode on through the menu, as a user does it; the readout (olive) shows.
    olive() {
      import -window root "$work/w.png" 2>/dev/null
      convert "$work/w.png" -crop "1x1+$((cx + x0 + w - 12))+$((cy + y0 + h - 12))" \
        -format '%[hex:p{0,0}]' info: 2>/dev/null | grep -qi '^808000'
    }
    point_at $((x0 + 60)) $((y0 + 60)) || fail "weston: the pointer never reached the board"
    xdotool click 3
    wait_until 10 menu_open
    xdotool key Down key Down key Down key Return
    check "weston: adjust mode on (the readout shows)" wait_until 15 olive
    import -window root "$work/weston-adjust.png"
    # A 200-px drag to the right on the bare board, in steps as a hand moves.
    # A point of the bare board: below the first title, left of the second.
    sx=$((cx + x0 + 40)); sy=$((cy + y0 + 150))
    point_at $((x0 + 40)) $((y0 + 150))
    xdotool mousedown 1
    followed=0
    for i in $(seq 1 20); do
      xdotool mousemove $((sx + 10 * i)) "$sy"
      # The next step once the board is under the pointer again; the first
      # steps may go by while the drag is handed to the compositor.
      wait_until 2 board_at_x $((x0 + 10 * i)) && followed=$((followed + 1))
    done
    echo "   the board was under the pointer after $followed of 20 steps"
    import -window root "$work/weston-drag.png"
    xdotool mouseup 1
    read -r x1 y1 < <(shown)
    echo "   after the drag at $x1,$y1 (from $x0,$y0)"
    check "weston: the board moved 200 px right" test "$x1" -eq $((x0 + 200))
    check "weston: and not up or down" test "$y1" -eq "$y0"
    # Adjust mode off: the save writes where the board is.
    point_at $((x1 + 60)) $((y1 + 60))
    xdotool click 3
    wait_until 10 menu_open
    xdotool key Down key Down key Down key Return
    # The save writes the window's rectangle last: wait for it, not for the first keys.
    read -r x2 y2 < <(shown)
    holds() { [ "$(ini_value "$work/weston.ini" Left),$(ini_value "$work/weston.ini" Top)" = "$x2,$y2" ]; }
    check "weston: the file holds where the board is ($x2,$y2)" wait_until 15 holds
    echo "   stored Left=$(ini_value "$work/weston.ini" Left) Top=$(ini_value "$work/weston.ini" Top)"
    saved() { grep -qi '^ClockTop=' "$work/weston.ini"; }
    check "weston: the whole layout was saved" saved
    import -window root "$work/weston-after.png"
    if [ -n "$keep" ]; then
      cp "$work/weston-adjust.png" "$work/weston-drag.png" "$work/weston-after.png" "$keep/"
    fi
  fi
  board_stop
fi

[ "$failures" -eq 0 ] && echo "wayland e2e: all checks passed"
[ "$failures" -eq 0 ]
