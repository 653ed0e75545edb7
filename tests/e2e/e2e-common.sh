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

# Starts a board: a command and its arguments (env -C DIR ./orvane for a copy
# in DIR), its output in LOG. Sets app_pid and wid; fails, showing the
# board's output, when no window shows within 30 s; then lets it draw for
# SETTLE seconds.
board_start() { # log settle command...
  local log=$1 settle=$2
  shift 2
  "$@" >"$log" 2>&1 &
  app_pid=$!
  wid=$(wait_for_window "$app_pid" 30)
  [ -n "$wid" ] || { fail "${name:+$name: }no board window"; cat "$log"; return 1; }
  sleep "$settle"
}
board_stop() { stop_pid "$app_pid"; app_pid=""; }

geometry_of() { # prints "x y w h" of the window on the root
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}

# The board's place and size into x, y, w, h (the caller's $wid).
at() { read -r x y w h < <(geometry_of "$wid"); }

# Presses the left button at a board point and moves by dx, dy in small steps,
# as a hand moves the mouse; with a fifth argument, takes a screenshot there
# while the button is still down. Then lets go.
drag_by() {
  local bx=$1 by=$2 dx=$3 dy=$4 shot=${5:-} sx sy i
  at
  sx=$((x + bx)); sy=$((y + by))
  xdotool mousemove "$sx" "$sy" mousedown 1
  sleep 0.2
  for i in $(seq 1 25); do
    xdotool mousemove $((sx + dx * i / 25)) $((sy + dy * i / 25))
    sleep 0.03
  done
  if [ -n "$shot" ]; then
    sleep 0.5
    import -window root "$shot"
  else
    sleep 0.2
  fi
  xdotool mouseup 1
  sleep 0.4
}
