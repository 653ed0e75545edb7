# Sourced by the board's end-to-end test and scripts/run-board: a private X
# server (and optionally a window manager) with bounded waits and clean-up.
#   xvfb_start WIDTHxHEIGHT   sets DISPLAY, XVFB_PID
#   wm_start                  starts openbox, sets WM_PID
#   wait_for_window PID SECS  prints the id of PID's first visible window
#   session_stop              ends whatever was started here

XVFB_PID=""
WM_PID=""

xvfb_start() {
  # -displayfd lets the server pick a free display number itself, so two
  # sessions started at the same moment never share one.
  local size=$1 fifo n="" i
  fifo=$(mktemp -u)
  mkfifo "$fifo" || return 1
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client connecting just then (the window manager after the readiness
  # probe) is refused; the reset would also drop any RandR monitors set up.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ]; then
    echo "Xvfb did not start" >&2
    stop_pid "$XVFB_PID"
    XVFB_PID=""
    return 1
  fi
  export DISPLAY=":$n"
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb :$n does not answer" >&2
  return 1
}

wm_start() {
  local try i out log
  log=$(mktemp)
  for try in 1 2; do
    # The window manager reads its own configuration and theme from the
    # system's folders, whatever a test set for the board.
    XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share \
      openbox --sm-disable >"$log" 2>&1 &
    WM_PID=$!
    for i in $(seq 1 300); do # up to 30 s on a loaded machine
      out=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
      [[ $out == *"window id"* ]] && { rm -f "$log"; return 0; }
      kill -0 "$WM_PID" 2>/dev/null || break
      sleep 0.1
    done
    echo "window manager did not come up (try $try):" >&2
    cat "$log" >&2
    stop_pid "$WM_PID"
    WM_PID=""
  done
  rm -f "$log"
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
