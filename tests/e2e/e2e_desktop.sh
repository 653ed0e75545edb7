#!/usr/bin/env bash
# End to end: sticky windows, the window opacity and the compositor check on a
# private X server, without a window manager and with one (openbox, which has
# four desktops and keeps a window on all of them through _NET_WM_DESKTOP).
# First desktop_probe drives the window-system functions on a window of its
# own, then the board is started with a settings file that asks for them.
# Usage: e2e_desktop.sh <path of the built orvane> <path of desktop_probe>
#                       [folder to keep the screenshots in]
set -uo pipefail
exe=${1:?path of the orvane executable}
probe=${2:?path of the desktop_probe executable}
keep=${3:-${E2E_KEEP_SHOTS:-}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" Xvfb openbox xdotool xprop xwininfo xdpyinfo import iconv

all_desktops=4294967295
# What Qt writes for a window opacity of one half: round(0.5 * 0xFFFFFFFF).
half_opacity=2147483648

cardinal_is() { # window, property, value
  local out
  out=$(xprop -id "$1" "$2" 2>&1)
  [ "$out" = "$2(CARDINAL) = $3" ] && return 0
  [ -n "${last_try:-}" ] && echo "   $out"
  return 1
}
absent() { xprop -id "$1" "$2" 2>&1 | grep -q 'not found'; }
not_all_desktops() { ! cardinal_is "$1" _NET_WM_DESKTOP "$all_desktops"; }
has_state() { xprop -id "$1" _NET_WM_STATE | grep -qw "$2"; }
hidden() { ! viewable "$1"; }
wm_supports() { xprop -root _NET_SUPPORTED | grep -qw "$1"; }
current_desktop() { xprop -root _NET_CURRENT_DESKTOP | sed 's/.*= //'; }
# Asks again on each try: a busy window manager switches later.
on_desktop() { [ "$(current_desktop)" = "$1" ]; }

# Whether the window is in sight (viewable) or not (hidden) when the user goes
# to desktop 2 (only a window manager has desktops), then back.
on_other_desktop() { # window, viewable|hidden
  local result=1
  xdotool set_desktop 1
  eventually on_desktop 1 || return 1
  eventually "$2" "$1" && result=0
  xdotool set_desktop 0
  eventually on_desktop 0
  return $result
}

# The sticky state, where the window manager has it; openbox has none and
# says so by leaving it out of _NET_SUPPORTED.
check_sticky_state() { # label, window
  if wm_supports _NET_WM_STATE_STICKY; then
    check "$1: _NET_WM_STATE holds _NET_WM_STATE_STICKY" eventually has_state "$2" _NET_WM_STATE_STICKY
  else
    echo "   (the window manager does not support _NET_WM_STATE_STICKY)"
  fi
}

probe_pid=""
trap 'stop_probe; cleanup' EXIT
stop_probe() {
  [ -n "$probe_pid" ] || return 0
  exec {probe_in}>&- {probe_out}<&-
  stop_pid "$probe_pid"
  probe_pid=""
}
start_probe() { # on|off before|after
  local fifo_in="$work/probe.in" fifo_out="$work/probe.out"
  rm -f "$fifo_in" "$fifo_out"
  mkfifo "$fifo_in" "$fifo_out"
  "$probe" window "$1" "$2" <"$fifo_in" >"$fifo_out" 2>"$work/probe.log" &
  probe_pid=$!
  exec {probe_in}>"$fifo_in" {probe_out}<"$fifo_out"
  pwid=$(wait_for_window "$probe_pid" "$e2e_wait")
  [ -n "$pwid" ] || { fail "desktop_probe: no window"; cat "$work/probe.log"; stop_probe; return 1; }
}
tell_probe() { # command: the probe answers "done <command>" once it is carried out
  local answer=""
  echo "$1" >&"$probe_in"
  read -r -t "$e2e_wait" answer <&"$probe_out"
  [ "$answer" = "done $1" ]
}

probe_scenario() { # session label, yes|no for a window manager
  local label mode
  for mode in before after; do
    label="$1: probe, sticky $mode the show"
    start_probe on "$mode" || continue
    check "$label: _NET_WM_DESKTOP is all desktops" \
      eventually cardinal_is "$pwid" _NET_WM_DESKTOP "$all_desktops"
    if [ "$2" = yes ]; then
      check_sticky_state "$label" "$pwid"
      check "$label: still in sight on desktop 2" on_other_desktop "$pwid" viewable
    fi

    check "$label: turned off" tell_probe off
    if [ "$2" = yes ]; then
      check "$label: off: on the current desktop" eventually cardinal_is "$pwid" _NET_WM_DESKTOP 0
      check "$label: off: out of sight on desktop 2" on_other_desktop "$pwid" hidden
    else
      check "$label: off: no _NET_WM_DESKTOP" eventually absent "$pwid" _NET_WM_DESKTOP
      check "$label: off: no sticky state" eventually absent "$pwid" _NET_WM_STATE
    fi

    check "$label: turned on again" tell_probe on
    check "$label: on again: all desktops" \
      eventually cardinal_is "$pwid" _NET_WM_DESKTOP "$all_desktops"

    # A window manager forgets both when the window is hidden: the next show
    # must bring them back.
    check "$label: hidden" tell_probe hide
    check "$label: shown again" tell_probe show
    check "$label: shown again: all desktops" \
      eventually cardinal_is "$pwid" _NET_WM_DESKTOP "$all_desktops"
    [ "$2" = yes ] && check "$label: shown again: in sight on desktop 2" \
      on_other_desktop "$pwid" viewable
    stop_probe
  done
}

compositor_is() { # expected 0|1, extra environment
  local got
  got=$(env "${@:2}" "$probe" compositor 2>/dev/null)
  [ "$got" = "$1" ] && return 0
  echo "   compositorRunning() said '$got'"
  return 1
}

compositor_scenario() { # session label
  check "$1: no compositor at first" compositor_is 0
  local owner_in="$work/cm.in" owner_out="$work/cm.out" ready="" owner_pid
  rm -f "$owner_in" "$owner_out"
  mkfifo "$owner_in" "$owner_out"
  "$probe" own-cm <"$owner_in" >"$owner_out" &
  owner_pid=$!
  exec {cm_in}>"$owner_in" {cm_out}<"$owner_out"
  read -r -t "$e2e_wait" ready <&"$cm_out"
  check "$1: a stand-in compositor owns the selection" test "$ready" = ready
  check "$1: a compositor runs while the selection is owned" compositor_is 1
  exec {cm_in}>&- {cm_out}<&-
  wait "$owner_pid" 2>/dev/null
  check "$1: none once the owner is gone" compositor_is 0
  check "$1: none on the offscreen platform" compositor_is 0 QT_QPA_PLATFORM=offscreen
}

# The settings file as the board's users have it: GBK text with CR LF lines.
write_config() { # file, lines...
  local file=$1
  shift
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK >"$file"
}

board_scenario() { # session label, yes|no for a window manager
  name="$1: board"
  dir="$work/$1"
  mkdir -p "$dir"
  local base=('[SYSTEM]' 'ShowMode=0' 'Width=640' 'Height=360' 'Left=80' 'Top=60' \
    'color_back=255' 'Caption1=桌面计时' 'Center1=0')

  write_config "$dir/desktop.ini" "${base[@]}" '[Desktop]' 'AllWorkspaces=1' 'Opacity=50'
  if board_start "$dir/out.log" 1.5 "$exe" --config "$dir/desktop.ini"; then
    check "$name: _NET_WM_DESKTOP is all desktops" \
      eventually cardinal_is "$wid" _NET_WM_DESKTOP "$all_desktops"
    check "$name: _NET_WM_WINDOW_OPACITY is one half" \
      eventually cardinal_is "$wid" _NET_WM_WINDOW_OPACITY "$half_opacity"
    import -window root "$dir/sticky.png"
    if [ "$2" = yes ]; then
      check_sticky_state "$name" "$wid"
      check "$name: still in sight on desktop 2" on_other_desktop "$wid" viewable
    fi
    board_stop
  fi

  write_config "$dir/plain.ini" "${base[@]}"
  if board_start "$dir/out.log" 1.5 "$exe" --config "$dir/plain.ini"; then
    import -window root "$dir/plain.png"
    check "$name, no [Desktop]: no _NET_WM_WINDOW_OPACITY" absent "$wid" _NET_WM_WINDOW_OPACITY
    if [ "$2" = yes ]; then
      check "$name, no [Desktop]: on the current desktop only" \
        eventually cardinal_is "$wid" _NET_WM_DESKTOP 0
      check "$name, no [Desktop]: out of sight on desktop 2" on_other_desktop "$wid" hidden
    else
      check "$name, no [Desktop]: no _NET_WM_DESKTOP" absent "$wid" _NET_WM_DESKTOP
    fi
    board_stop
  fi
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    for f in "$dir"/*.png; do cp "$f" "$keep/$1-$(basename "$f")"; done
  fi
}

session() { # label, yes|no for a window manager
  xvfb_start 1024x700 || { fail "$1: Xvfb"; return; }
  if [ "$2" = yes ]; then
    wm_start || { fail "$1: openbox"; session_stop; return; }
  fi
  compositor_scenario "$1"
  probe_scenario "$1" "$2"
  board_scenario "$1" "$2"
  session_stop
}

session bare no
session openbox yes

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all desktop checks passed"
