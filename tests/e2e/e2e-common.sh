# Sourced by the end-to-end scripts: the X session helpers, a work folder that
# is removed on exit with everything started, and the check bookkeeping.
# Usage: source e2e-common.sh TOOL...   (skips the test when a tool is missing)
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/install-deps)"; exit 77; }
done
# shellcheck source=../../scripts/xvfb-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-session.sh"

work=$(mktemp -d)
# A home and XDG folders of the test's own: the board never sees the real
# user's settings, nor a system default the machine installed.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc/xdg" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/usr/share" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_DIRS" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
app_pid=""
failures=0
cleanup() { stop_pid "$app_pid"; session_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# Waits. Every wait polls for the condition the next step needs (a window
# mapped, a property set, a file changed, a later tick of the board), bounded
# generously for a loaded machine; none waits for a fixed time. A check that
# something did not happen waits for a sign that the program got past the
# point where it would have (wait_for_ticks), then looks. So:
#   check "..." eventually COND ARGS      a state the program reaches (COND
#                                         reads it on each try: never pass it
#                                         a "$(...)", which is read only once)
#   wait_for_ticks N; check "..." COND    nothing happened, N ticks on
#   menu_pick_at, board_start, drag_by    return once the board has read them
# scripts/stress-e2e runs the tests on a busy machine; run it after a change.
e2e_wait=${E2E_WAIT:-30}

# wait_until [-t SECS] CMD...: runs CMD every tenth of a second until it
# succeeds, for at most SECS (default $e2e_wait); the last try runs with
# last_try=1, so CMD may say what it saw instead.
wait_until() {
  local secs=$e2e_wait
  [ "$1" = -t ] && { secs=$2; shift 2; }
  local deadline=$((SECONDS + secs))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.1
  done
  last_try=1 "$@"
}
eventually() { wait_until "$@"; }

# The board's ticks, logged by the orvane.tick category (board_start turns it
# on): each is a pass through the event loop after everything queued before.
# The orvane.menu category logs each menu the board asks for.
tick_rules="${QT_LOGGING_RULES:+$QT_LOGGING_RULES;}orvane.tick.debug=true;orvane.menu.debug=true"
ticks_in() { # log: how many ticks it holds
  local n
  n=$(grep -c '^orvane.tick: tick ' "$1" 2>/dev/null)
  echo "${n:-0}"
}
ticked_to() { [ "$(ticks_in "$1")" -ge "$2" ]; }
wait_for_ticks() { # [log] n: waits until the board has ticked n more times
  local log=$board_log
  [ $# -gt 1 ] && { log=$1; shift; }
  [ -n "$log" ] || { echo "wait_for_ticks: no board log" >&2; return 1; }
  local until=$(($(ticks_in "$log") + $1))
  wait_until -t $((e2e_wait + $1)) ticked_to "$log" "$until"
}

# A file's identity and contents, to see whether anyone wrote it.
file_stamp() { stat -c '%i %s %.9Y' "$1" 2>/dev/null; sha256sum <"$1" 2>/dev/null; }
stamp_changed() { [ "$(file_stamp "$1")" != "$2" ]; }
wait_for_file_change() { # file, its stamp before
  wait_until stamp_changed "$1" "$2"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# A menu is a visible override-redirect window of a type other than a tooltip
# (Qt marks its menus as normal windows); a window manager's own helper
# windows have no type.
menu_open() {
  local w type
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    type=$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null)
    [[ $type == *"= "* && $type != *_NET_WM_WINDOW_TYPE_TOOLTIP* ]] && return 0
  done
  return 1
}
menu_closed() { ! menu_open; }
# menu_pick_at SX SY N: opens the menu by a right-click at a screen point and
# picks its n-th item (separators do not count); returns once the menu is gone
# and, for a board started by board_start, the board has ticked since (it has
# let go of the pointer, so the next click reaches it).
menu_pick_at() {
  menu_open_at "$1" "$2" || return 1
  local i
  for i in $(seq 1 "$3"); do xdotool key Down; done
  xdotool key Return
  menu_gone
}
menu_open_at() { # SX SY: opens the menu there
  # A click can be lost on a loaded machine (seen once in many runs, with the
  # board ticking): it is made again, but only once the board ticked twice
  # since without asking for a menu. A menu that is only slow to show must not
  # get a second click: it would land on the menu's first item (close).
  local try asked ticks
  for try in 1 2 3; do
    menu_open && return 0
    asked=$(menus_asked)
    ticks=$(ticks_in "$board_log")
    xdotool mousemove "$1" "$2" click 3
    wait_until -t $((e2e_wait / 3 + 1)) menu_open && return 0
    wait_until menu_asked_or_lost "$asked" "$ticks" || break
    if [ "$(menus_asked)" -gt "$asked" ]; then
      wait_until menu_open && return 0
      break
    fi
  done
  echo "   no menu at $1,$2"
  return 1
}
# How many menus the board has asked for (0 without a log of its own).
menus_asked() {
  local n=0
  [ -n "$board_log" ] && n=$(grep -c '^orvane.menu: menu' "$board_log" 2>/dev/null)
  echo "${n:-0}"
}
menu_asked_or_lost() { [ "$(menus_asked)" -gt "$1" ] || menu_click_lost "$2"; }
# A click is lost once the board ticked twice after it (a board without a log
# of its own: at once, as before).
menu_click_lost() { [ -z "$board_log" ] || ticked_to "$board_log" $(($1 + 2)) || ! kill -0 "$app_pid" 2>/dev/null; }
menu_gone() {
  wait_until menu_closed || return 1
  [ -n "$board_log" ] || return 0
  local until=$(($(ticks_in "$board_log") + 1))
  wait_until ticked_or_ended "$until"
}
# The board has ticked so far, or its command (a close) has ended it.
ticked_or_ended() { ticked_to "$board_log" "$1" || ! kill -0 "$app_pid" 2>/dev/null; }

# Starts a board: a command and its arguments (env -C DIR ./orvane for a copy
# in DIR), its output in LOG (board_log). Sets app_pid and wid; fails, showing
# the board's output, when no window shows; then waits for SETTLE ticks
# (rounded up), so that it has drawn (0: for the window only).
board_log=""
board_start() { # log settle command...
  local log=$1 settle=$2
  shift 2
  board_log=$log
  QT_LOGGING_RULES=$tick_rules "$@" >"$log" 2>&1 &
  app_pid=$!
  wid=$(wait_for_window "$app_pid" "$e2e_wait")
  [ -n "$wid" ] || { fail "${name:+$name: }no board window"; cat "$log"; return 1; }
  [ "$settle" = 0 ] && return 0
  wait_for_ticks "$log" "$(awk -v s="$settle" 'BEGIN { n = int(s); if (n < s) n++; print n }')" ||
    { fail "${name:+$name: }the board does not tick"; cat "$log"; return 1; }
}
board_stop() { stop_pid "$app_pid"; app_pid=""; board_log=""; }

geometry_of() { # prints "x y w h" of the window on the root
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}

# Whether the window has the rectangle; on the last try of a wait, says what
# it has instead.
is_rect() { # wid "x y w h"
  local now
  now=$(geometry_of "$1")
  [ "$now" = "$2" ] && return 0
  [ -n "${last_try:-}" ] && echo "   window $1 is at $now, not $2"
  return 1
}

# The board's place and size into x, y, w, h (the caller's $wid).
at() { read -r x y w h < <(geometry_of "$wid"); }

# Presses the left button at a board point and moves by dx, dy in small steps,
# as a hand moves the mouse; with a fifth argument, takes a screenshot there
# while the button is still down, once the board has come to rest. Then lets
# go, and waits until the board has moved or changed its size.
drag_by() {
  local bx=$1 by=$2 dx=$3 dy=$4 shot=${5:-} sx sy i before
  at
  before="$x $y $w $h"
  sx=$((x + bx)); sy=$((y + by))
  xdotool mousemove "$sx" "$sy" mousedown 1
  # A system move or resize starts where the pointer is when the board reads
  # the press: it must have read it before the pointer goes on.
  [ -z "$board_log" ] || wait_for_ticks 2
  for i in $(seq 1 25); do
    xdotool mousemove $((sx + dx * i / 25)) $((sy + dy * i / 25))
  done
  if [ -n "$shot" ]; then
    wait_until geometry_changed "$before"
    [ -z "$board_log" ] || wait_until geometry_steady
    import -window root "$shot"
  fi
  xdotool mouseup 1
  wait_until geometry_changed "$before"
}
geometry_changed() { [ "$(geometry_of "$wid")" != "$1" ]; }
# The same place and size before and after a tick of the board.
geometry_steady() {
  local earlier
  earlier=$(geometry_of "$wid")
  wait_for_ticks 1 && [ "$(geometry_of "$wid")" = "$earlier" ]
}
