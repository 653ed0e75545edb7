# Sourced by the board's end-to-end test and scripts/run-board: a private X
# server (and optionally a window manager) with bounded waits and clean-up.
#   xvfb_start WIDTHxHEIGHT   sets DISPLAY, XVFB_PID
#   wm_start                  starts openbox, sets WM_PID
#   wait_for_window PID SECS  prints the id of PID's first visible window
#   session_stop              ends whatever was started here

XVFB_PID=""
WM_PID=""

xvfb_start() {
  local size=$1 n
  for n in $(seq 91 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
      if [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break # lost a race for the number: try the next
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "no free X display number" >&2
  return 1
}

wm_start() {
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  local i out
  for i in $(seq 1 200); do # up to 20 s on a loaded machine
    out=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
    [[ $out == *"window id"* ]] && return 0
    sleep 0.1
  done
  echo "window manager did not come up" >&2
  return 1
}

wait_for_window() {
  local pid=$1 secs=$2
  timeout "$secs" xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1
}

stop_pid() {
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for i in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  return 0
}

session_stop() {
  stop_pid "$WM_PID"
  WM_PID=""
  stop_pid "$XVFB_PID"
  XVFB_PID=""
}
